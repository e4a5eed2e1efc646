#include "appfixture.h"
#include "logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

namespace {

using AdvertViewsLoad = apptest::WindowTest;

// The advert views, made in the program's own engine with its real models and put through a
// first call: none may report a QML warning on the way.
TEST_F(AdvertViewsLoad, WithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    QQmlEngine *engine = w->view()->engine();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    const struct
    {
        const char *file;
        const char *call;
        QVariant argument;
    } cases[] = {
        {"OrvaADBase.qml", nullptr, {}},
        {"OrvaAdBanner.qml", nullptr, {}},
        {"OrvaAdCorner.qml", nullptr, {}},
        {"OrvaAdPlayListBanner.qml", nullptr, {}},
        {"OrvaAdPause.qml", "closePauseView", {}},
        {"OrvaAdManager.qml", "showAd", 100},
        {"OrvaAdTimer.qml", nullptr, {}},
        {"OrvaAdPop.qml", nullptr, {}},
    };
    for (const auto &c : cases) {
        LogCapture log;
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/ad/") + c.file));
        ASSERT_TRUE(component.isReady()) << c.file << component.errorString().toStdString();
        QObject *object = component.beginCreate(engine->rootContext());
        ASSERT_NE(object, nullptr) << c.file;
        std::unique_ptr<QObject> owner(object);
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(root);
        component.completeCreate();
        if (c.call) {
            const bool called = c.argument.isValid()
                                    ? QMetaObject::invokeMethod(object, c.call, Q_ARG(QVariant, c.argument))
                                    : QMetaObject::invokeMethod(object, c.call);
            EXPECT_TRUE(called) << c.file << " " << c.call;
        }
        QCoreApplication::processEvents();
        const QStringList qmlLines = log.lines().filter(QStringLiteral("qrc:/qml/"));
        EXPECT_TRUE(qmlLines.isEmpty()) << c.file << ": " << qmlLines.join('\n').toStdString();
    }
}

} // namespace
