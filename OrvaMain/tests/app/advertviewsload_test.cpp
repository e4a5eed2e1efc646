#include "OrvaMain/tests/app/appfixture.h"
#include "OrvaMain/tests/app/qmlload.h"

#include <QQuickView>

namespace {

using AdvertViewsLoad = apptest::WindowTest;

// The advert views, made in the program's own engine with its real models and put through a
// first call: none may report a QML warning on the way.
TEST_F(AdvertViewsLoad, WithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    apptest::expectLoadsWithoutQmlWarnings(w->view()->engine(), root, QStringLiteral("qrc:/qml/ad/"), {
        {"OrvaADBase.qml", nullptr, {}},
        {"OrvaAdBanner.qml", nullptr, {}},
        {"OrvaAdCorner.qml", nullptr, {}},
        {"OrvaAdPlayListBanner.qml", nullptr, {}},
        {"OrvaAdPause.qml", "closePauseView", {}},
        {"OrvaAdManager.qml", "showAd", 100},
        {"OrvaAdTimer.qml", nullptr, {}},
        {"OrvaAdPop.qml", nullptr, {}},
    });
}

} // namespace
