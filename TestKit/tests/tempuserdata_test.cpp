#include "tempuserdata.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(TempUserData, PointsHomeAtAFreshFolderAndRestoresIt)
{
    const QByteArray homeBefore = qgetenv("HOME");
    QString folder;
    {
        testkit::TempUserData data;
        ASSERT_TRUE(data.isValid());
        folder = data.home();
        EXPECT_EQ(qgetenv("HOME"), folder.toLocal8Bit());
        EXPECT_EQ(qgetenv("XDG_DATA_HOME"), data.dataHome().toLocal8Bit());
        EXPECT_TRUE(QFileInfo(data.dataHome()).isDir());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(qgetenv("HOME"), homeBefore);
    EXPECT_FALSE(QFileInfo::exists(folder));
}
