#include "OrvaMain/platform/qttranslation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// What the download folder's dialog and the picture dialogs show a viewer.
TEST(QtTranslation, QtsOwnDialogsSpeakChinese)
{
    QTranslator translator;
    ASSERT_TRUE(installQtTranslation(translator));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), QStringLiteral("目录："));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
