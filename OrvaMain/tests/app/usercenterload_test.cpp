#include "OrvaMain/tests/app/appfixture.h"
#include "OrvaMain/tests/app/qmlload.h"

#include <QQuickView>

namespace {

using UserCenterLoad = apptest::WindowTest;

// The user center switched to its download tab, and the tab on its own, made in
// the program's own engine with its real models: none may report a QML warning on the way.
TEST_F(UserCenterLoad, DownloadTabWithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    apptest::expectLoadsWithoutQmlWarnings(w->view()->engine(), root, QStringLiteral("qrc:/qml/"), {
        {"main/OrvaUserCenter.qml", "switchPage", 4},
        {"usercenter/userdownload/KtUserCenterUserDownloadTabPage.qml", nullptr, {}},
    });
}

} // namespace
