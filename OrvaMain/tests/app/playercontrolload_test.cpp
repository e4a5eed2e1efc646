#include "OrvaMain/tests/app/appfixture.h"
#include "OrvaMain/tests/app/qmlload.h"

#include <QQuickView>

namespace {

using PlayerControlsLoad = apptest::WindowTest;

// The player's bars and panels, made in the program's own engine with its real models and put
// through their first calls: none may report a QML warning on the way.
TEST_F(PlayerControlsLoad, WithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    apptest::expectLoadsWithoutQmlWarnings(w->view()->engine(), root, QStringLiteral("qrc:/qml/playercontrol/"), {
        {"OrvaPlayerBarManager.qml", "showChatView", true},
        {"OrvaPlayerControlBar.qml", "applyMediaType", {}},
        {"OrvaPlayerManageCore.qml", nullptr, {}},
        {"OrvaPlayerVolControl.qml", "setVolumeProgress", 0.5},
        {"OrvaPlayerSpeedPanel.qml", "open", {}},
        {"OrvaPlayerRatePanel.qml", "open", {}},
        {"OrvaPlayerWarmTip.qml", "hideTip", {}},
        {"OrvaPlayerMiniTopBar.qml", "updateTopbarState", 12},
        {"OrvaPlayerBackground.qml", "setErrorCode", QStringLiteral("X-1")},
        {"OrvaPlayerCopyrightPanel.qml", nullptr, {}},
        {"OrvaPlayerLoadingPannel.qml", nullptr, {}},
        {"OrvaPlayerMessagePanel.qml", "show", QStringLiteral("text")},
        {"OrvaPlayerNewSharePanel.qml", "open", QStringLiteral("https://a.test/x")},
        {"OrvaPlayerShortCut.qml", "bindings", QStringLiteral("CTRL+ENTER")},
        {"KtCompleteVIPOrTimeLimitedFreeTag.qml", nullptr, {}},
    });
}

} // namespace
