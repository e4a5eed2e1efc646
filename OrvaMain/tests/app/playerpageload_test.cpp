/*
 * Creates the player window, the start page and the match view in the main window's engine and
 * calls their QML functions by name. A call fails its expectation when no function of that name
 * and argument list exists, while errors inside a function show up as log lines with a qrc:/qml/
 * path. Events are processed before the log is read, so deferred work counts too.
 */
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <memory>

namespace {

using PlayerPageLoad = apptest::WindowTest;

// The lines are filtered anew at each call, so a failure message can list the same warnings the
// check saw.
QStringList qmlWarnings(const LogCapture &log)
{
    return log.lines().filter(QStringLiteral("qrc:/qml/"));
}

// The player window with its page, made in the program's own engine with its real models, and
// put through every play state and its prompts: every call the page makes must exist there.
TEST_F(PlayerPageLoad, EveryPlayStateWithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    QQmlEngine *engine = w->view()->engine();
    LogCapture log;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/player/OrvaMiniPlayer.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // This local window hides the fixture's member of the same name, whose window stays alive and
    // owns the engine in use.
    std::unique_ptr<QObject> window(component.create(engine->rootContext()));
    ASSERT_NE(window, nullptr);
    QObject *page = window->findChild<QObject *>(QStringLiteral("playerPage"));
    ASSERT_NE(page, nullptr);
    // The states go to one page in this order, so each starts from what the previous one left
    // behind.
    const int states[] = {11, 12, 14, 24, 13, 15, 16, 17, 18, 25, 26, 27, 28, 19, 20, 21, 22, 10, -1};
    // QML functions with untyped parameters take QVariant, so both arguments are wrapped; a plain
    // int would not match the signature.
    for (int state : states)
        EXPECT_TRUE(QMetaObject::invokeMethod(page, "onPlayState", Q_ARG(QVariant, state), Q_ARG(QVariant, QString())));
    for (const char *call : {"openVipMessageBox", "reportProgress", "closeChargePackageDialog", "openAdToast"})
        EXPECT_TRUE(QMetaObject::invokeMethod(page, call)) << call;
    QCoreApplication::processEvents();
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

TEST_F(PlayerPageLoad, StartPageAndMatchViewWithoutQmlWarnings)
{
    OrvaViewManager *w = makeWindow();
    QQmlEngine *engine = w->view()->engine();
    auto *root = qobject_cast<QQuickItem *>(w->view()->rootObject());
    ASSERT_NE(root, nullptr);
    // One capture covers both files, including the destruction of the first object at the end of
    // its turn.
    LogCapture log;
    for (const char *file : {"qrc:/qml/startpage/OrvaStartPage.qml", "qrc:/qml/player/SportMatchView.qml"}) {
        QQmlComponent component(engine, QUrl(QString::fromLatin1(file)));
        ASSERT_TRUE(component.isReady()) << file << component.errorString().toStdString();
        QObject *object = component.beginCreate(engine->rootContext());
        ASSERT_NE(object, nullptr) << file;
        std::unique_ptr<QObject> owner(object);
        qobject_cast<QQuickItem *>(object)->setParentItem(root);
        component.completeCreate();
        // Each file has its own entry point: the match view is refreshed with a JSON text, the
        // start page gets a tick without arguments.
        if (QByteArray(file).endsWith("SportMatchView.qml"))
            EXPECT_TRUE(QMetaObject::invokeMethod(object, "refresh", Q_ARG(QVariant, QStringLiteral(
                R"({"gameStatus":1,"startTime":"2030-01-01 10:00:00","homeName":"A","liveList":[]})"))));
        else
            EXPECT_TRUE(QMetaObject::invokeMethod(object, "tick"));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

} // namespace
