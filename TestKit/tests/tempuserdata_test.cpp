/*
 * Checks that a TempUserData object redirects the home, data and runtime folders while it lives,
 * and that its end restores the variables and deletes the folder.
 */
#include "TestKit/tempuserdata.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(TempUserData, PointsHomeAtAFreshFolderAndRestoresIt)
{
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    QString folder;
    {
        // The inner block ends this object's life before the restore checks below.
        testkit::TempUserData data;
        ASSERT_TRUE(data.isValid());
        folder = data.home();
        EXPECT_EQ(qgetenv("HOME"), folder.toLocal8Bit());
        EXPECT_EQ(qgetenv("XDG_DATA_HOME"), data.dataHome().toLocal8Bit());
        EXPECT_TRUE(QFileInfo(data.dataHome()).isDir());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), data.runtimeDir().toLocal8Bit());
        // 0x0077 covers the group and other permission bits, so only the owner may have access.
        EXPECT_EQ(QFileInfo(data.runtimeDir()).permissions() & 0x0077, QFileDevice::Permissions());
    }
    EXPECT_EQ(qgetenv("HOME"), homeBefore);
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), runtimeBefore);
    EXPECT_FALSE(QFileInfo::exists(folder));
}
