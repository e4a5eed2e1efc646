/*
 * Builds each listed QML file in the main window's engine, under the window's root item, and reads
 * the captured log for lines that name a qrc:/qml/ path. Creation is split in two so that the
 * parent is in place before the bindings and completion handlers finish. An open call and one pass
 * of the event loop follow, so work that opening posts is logged before the check.
 */
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

namespace {

using DialogsLoad = apptest::WindowTest;

// The dialogs the managers load, made in the program's own engine with its real models: none
// may report a QML warning on the way.
TEST_F(DialogsLoad, WithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    QQmlEngine *engine = w->view()->engine();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    const char *files[] = {
        "UserLoginDialog.qml", "UserAuth.qml", "PicVerification.qml", "UserLoginPromptDialog.qml",
        "UserLoadWarningDialog.qml", "UserFeedbackWarningDialog.qml", "UserChatViewWarningDialog.qml",
        "DialogHaveNoNetworkTip.qml", "DialogInfoMessage.qml", "UserDeleteDialog.qml", "UserConfirmDialog.qml",
        "PromptMessage.qml", "DialogFeedback.qml", "UserFeedbackPanel.qml", "DialogWarning.qml",
        "DialogShorcutWarningMsg.qml", "DialogSystemSetting.qml", "DialogSystemAbout.qml",
        "DialogSystemVersionCheck.qml", "DialogSystemTimerShutDown.qml", "DialogShutDownComputerMsg.qml",
        "DialogShutDownWarning.qml", "DialogModifyUserPassword.qml", "DialogCaptureImage.qml",
        "DialogModifyUserData.qml", "DialogModifyUserLogo.qml", "DialogRegister.qml", "../usercenter/usernavgation/UserTaskManagerCom.qml",
        "UserDownSettingDialog.qml", "UserDownMediaMissDialog.qml", "DialogDownMsg.qml",
        "../usercenter/userdownload/UserDownDetialListDialog.qml", "../download/DownLoadListPage.qml",
        "../download/DownLoadEpisodePage.qml", "../download/DownLoadSingleVideoPage.qml",
        "../epg/OrvaProgramInfoPage.qml", "../chatview/OrvaChatView.qml", "../player/KtBuyChargePackagePopupDialog.qml",
        "../player/KtMessageBox.qml",
        "DialogBookMsg.qml", "DialogRegisterThirdLogin.qml", "../usercenter/userhistory/UserHistoryPage.qml",
        "../usercenter/usersave/UserSavePage.qml", "../usercenter/userbook/UserBookPage.qml",
        "../usercenter/usersave/UserSaveMediaSetDetailDialog.qml",
    };
    for (const char *file : files) {
        // A new capture for each file ties a warning to the file being loaded and keeps out what
        // the window logged while starting.
        LogCapture log;
        // Names resolve against the dialog folder, so "../player/KtMessageBox.qml" becomes
        // qrc:/qml/player/KtMessageBox.qml, while a bare name stays in qrc:/qml/dialog/.
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/dialog/")).resolved(QUrl(QString::fromUtf8(file))));
        ASSERT_TRUE(component.isReady()) << file << component.errorString().toStdString();
        QObject *object = component.beginCreate(engine->rootContext());
        ASSERT_NE(object, nullptr) << file;
        std::unique_ptr<QObject> owner(object);
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(root);
        component.completeCreate();
        // The result is ignored on purpose of the list's mix: a page without an open method passes
        // through unchanged, and Qt's own complaint about the missing method carries no qrc:/qml/
        // path for the filter to match.
        QMetaObject::invokeMethod(object, "open");
        QCoreApplication::processEvents();
        const QStringList qmlLines = log.lines().filter(QStringLiteral("qrc:/qml/"));
        EXPECT_TRUE(qmlLines.isEmpty()) << file << ": " << qmlLines.join('\n').toStdString();
    }
}

} // namespace
