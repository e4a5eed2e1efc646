/*
 * Checks the main window from its construction to the end of the event loop: size, flags, QML
 * context and types, menus, moving, maximising, full screen and closing. Tests set the fixture's
 * screen area, have makeWindow build the window, then act through its slots, its named actions or
 * signals of the factory's models. Results are read from the window, the shared models or the
 * captured log. Since window and models work on the same state, a change made through one is often
 * checked on the other.
 */
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/logcapture.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTimer>

namespace {

using MainWindow = apptest::WindowTest;

TEST_F(MainWindow, FramelessWindowSizedToTheScreen)
{
    struct Case
    {
        QRect area;
        QSize size;
    };
    // The expected sizes follow the smaller of 1300 and the area's width, and of 700 and its
    // height: 1440x900 gives 1300x700, while 1024x600 is used in full.
    const Case cases[] = {{{0, 0, 1280, 800}, {1280, 700}}, {{0, 0, 1440, 900}, {1300, 700}}, {{0, 0, 1024, 600}, {1024, 600}}};
    for (const Case &c : cases) {
        // The area has to be set before makeWindow, because the size is checked right after
        // construction.
        area = c.area;
        OrvaViewManager *w = makeWindow();
        EXPECT_EQ(w->size(), c.size) << c.area.width();
        EXPECT_EQ(w->minimumSize(), c.size) << c.area.width();
    }
    // The fixture still holds the window of the last case, so the remaining checks run on the one
    // made for 1024x600.
    OrvaViewManager *w = window.get();
    EXPECT_EQ(w->windowTitle(), "凯途影音");
    // The window type shares the same integer as the hints; masking it out leaves the hints alone,
    // and any extra hint would fail the comparison.
    EXPECT_EQ(w->windowFlags() & ~Qt::WindowType_Mask, Qt::CustomizeWindowHint);
    EXPECT_EQ(w->contentsMargins(), QMargins(3, 3, 3, 3));
    EXPECT_TRUE(w->property("CanMove").toBool());
    EXPECT_TRUE(w->property("CanResize").toBool());
    EXPECT_EQ(w->palette().color(QPalette::Inactive, QPalette::Window), QColor("#282B33"));
    EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->view()->resizeMode(), QQuickView::SizeRootObjectToView);
    EXPECT_EQ(w->view()->status(), QQuickView::Ready);
}

TEST_F(MainWindow, TheContextObjectsAreTheFactorysModels)
{
    OrvaViewManager *w = makeWindow();
    QQmlContext *context = w->view()->rootContext();
    const std::pair<const char *, QObject *> expected[] = {
        {"media_server", factory->createComMediaDataModel()},
        {"data_server", factory->createComBufferDataModel()},
        {"cm_server", factory->createCommonModel()},
        {"pc_server", factory->createPlayerControlModel()},
        {"pa_server", factory->createPlayListAdvertModel()},
        {"uc_server", factory->createUserCenterModel()},
        {"vl_server", factory->createVideolibraryModel()},
        {"po_server", factory->createPlayerOtherInfoModel()},
    };
    // Pointers are compared, so a second instance of the right class under the same name would
    // fail: QML and C++ must share one model.
    for (const auto &e : expected)
        EXPECT_EQ(context->contextProperty(e.first).value<QObject *>(), e.second) << e.first;
}

TEST_F(MainWindow, TheSixTypesAreCreatableFromQml)
{
    OrvaViewManager *w = makeWindow();
    const char *sources[] = {
        "import Orva.qmlplugin 1.0\nOrvaWebObject {}",
        "import Orva.userregister 1.0\nOrvaLoadObject {}",
        "import QtAV 1.6\nVideoOutput2 {}",
        "import UrlManager 1.0\nUrlManager {}",
        "import ComMediaData 1.0\nComMediaData {}",
        "import OrvaComModel 1.0\nimport QtQml 2.2\nQtObject { property int vip: OrvaComModel.VIP }",
    };
    // Each source has its own component, so an import that fails is reported with its own error
    // text and does not stop the others.
    for (const char *source : sources) {
        QQmlComponent component(w->view()->engine());
        component.setData(source, QUrl("qrc:/probe.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_NE(object, nullptr) << source << component.errorString().toStdString();
    }
    // Creating the object alone does not prove the enum's value, so it is read back through a
    // property: VIP must reach QML as 2.
    QQmlComponent probe(w->view()->engine());
    probe.setData("import OrvaComModel 1.0\nimport QtQml 2.2\nQtObject { property int vip: OrvaComModel.VIP }",
                  QUrl("qrc:/enum.qml"));
    std::unique_ptr<QObject> object(probe.create());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->property("vip").toInt(), 2);
}

TEST_F(MainWindow, TheMenusAreBuiltButTheBarIsHidden)
{
    OrvaViewManager *w = makeWindow();
    w->show();
    EXPECT_FALSE(w->menuBar()->isVisible());
    struct Row
    {
        const char *menu;
        const char *text;
        const char *shortcut;
    };
    const Row rows[] = {
        {"app", "&About", ""},          {"app", "&Exit", ""},
        {"播放控制", "播放／暂停", "Space"}, {"播放控制", "前进", "Right"},      {"播放控制", "后退", "Left"},
        {"播放控制", "增加音量", "Up"},     {"播放控制", "减少音量", "Down"},    {"播放控制", "下一集", "Alt+Right"},
        {"播放控制", "", ""},              {"播放控制", "退出全屏", "Esc"},
        {"窗口", "最小化", "Ctrl+M"},       {"窗口", "缩放", "Ctrl+Up"},       {"窗口", "关闭", "Ctrl+W"},
        {"窗口", "显示主窗口", ""},
        {"帮助", "帮助", ""},              {"帮助", "意见反馈", ""},
    };
    // Menus are flattened to "menu|text|shortcut" strings, for example "窗口|关闭|Ctrl+W". Comparing
    // whole vectors also checks the order and the number of entries, so a new menu item needs its
    // row at the same place. The row without text or shortcut stands for an entry that has
    // neither.
    std::vector<std::string> seen;
    std::vector<std::string> wanted;
    for (QAction *menuAction : w->menuBar()->actions()) {
        for (QAction *item : menuAction->menu()->actions()) {
            seen.push_back((menuAction->text() + "|" + item->text() + "|" + item->shortcut().toString()).toStdString());
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        }
    }
    for (const Row &r : rows)
        wanted.push_back(std::string(r.menu) + "|" + r.text + "|" + r.shortcut);
    EXPECT_EQ(seen, wanted);

    QAction *next = w->action("下一集");
    QAction *exitFull = w->action("退出全屏");
    ASSERT_NE(next, nullptr);
    // The two flags are swapped between the emits: (true, false) must disable the next-episode
    // item and (false, true) must enable it again.
    emit factory->createPlayerControlModel()->sigHasNextOrPreVideo(true, false);
    EXPECT_FALSE(next->isEnabled());
    emit factory->createPlayerControlModel()->sigHasNextOrPreVideo(false, true);
    EXPECT_TRUE(next->isEnabled());
    w->on_showNormal();
    EXPECT_FALSE(exitFull->isEnabled());
    EXPECT_TRUE(w->action("显示主窗口")->isEnabled());
}

TEST_F(MainWindow, PlayPauseActsOnlyOnThePlayerOrTheMiniPlayer)
{
    OrvaViewManager *w = makeWindow();
    // One capture spans both triggers, so the final count of 1 also shows that the first trigger,
    // made before the player tab was chosen, added nothing.
    LogCapture log;
    w->action("播放／暂停")->trigger();
    EXPECT_EQ(log.countContaining("User click play button"), 0);
    factory->createCommonModel()->changePlayerTab(true);
    w->action("播放／暂停")->trigger();
    EXPECT_EQ(log.countContaining("User click play button"), 1);
}

TEST_F(MainWindow, MovesStayWithinTheScreensHeight)
{
    area = QRect(0, 0, 1440, 900);
    OrvaViewManager *w = makeWindow();
    w->move(100, 100);
    w->show();
    struct Case
    {
        QPoint start;
        QPoint offset;
        QPoint end;
    };
    // With a height of 900 the top edge may lie from -10 to 890: 100 - 110 = -10 and 100 + 790 =
    // 890 are accepted. A refused move is dropped whole, so the offset {5, -111} leaves x at 100
    // and not 105. The left edge may go negative, as the third case ends at x = -200.
    const Case cases[] = {
        {{100, 100}, {5, -110}, {105, -10}},  // the top edge may go 10 pixels above the screen
        {{100, 100}, {5, -111}, {100, 100}},  // but not 11
        {{100, 100}, {-300, 790}, {-200, 890}}, // 10 pixels above the bottom
        {{100, 100}, {0, 791}, {100, 100}},
    };
    for (const Case &c : cases) {
        // Each case starts from its own position, or an accepted move would shift the next one.
        w->move(c.start);
        w->on_moveWindow(c.offset.x(), c.offset.y());
        EXPECT_EQ(w->pos(), c.end) << c.offset.x() << "," << c.offset.y();
    }
    // Starting from the origin makes the offset equal to the new position, which the common model
    // must then report.
    w->move(0, 0);
    w->on_moveWindow(7, 8);
    EXPECT_EQ(factory->createCommonModel()->getOrvaAppX(), 7);
    EXPECT_EQ(factory->createCommonModel()->getOrvaAppY(), 8);
}

TEST_F(MainWindow, MaximiseNeedsAWideScreenButRestoreAlwaysWorks)
{
    // 1279 is one pixel short of the width at which the slot agrees to maximise; 1280 is tried at
    // the end.
    area = QRect(0, 0, 1279, 800);
    OrvaViewManager *w = makeWindow();
    w->show();
    OrvaComModel *common = factory->createCommonModel();
    QSignalSpy max(common, &OrvaComModel::isMainAppMaxChanged);
    w->on_changeWindowSize();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(max.count(), 0);

    // Maximising directly goes round the width test, which gives a maximised window on the narrow
    // screen. The same slot must now restore it and signal false once.
    w->showMaximized();
    w->on_changeWindowSize();
    EXPECT_FALSE(w->isMaximized());
    ASSERT_EQ(max.count(), 1);
    EXPECT_FALSE(max.at(0).at(0).toBool());

    // The window is kept while the area changes, so the slot has to consult the current width when
    // called and not one remembered from construction.
    area = QRect(0, 0, 1280, 800);
    w->on_changeWindowSize();
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(common->isMainAppMax());
}

TEST_F(MainWindow, LeavingFullScreenShowsTheWindowAgainWithItsFlags)
{
    OrvaViewManager *w = makeWindow();
    w->show();
    OrvaComModel *common = factory->createCommonModel();
    common->setIsFullScreen(true);
    // Changing window flags hides a widget in Qt, so it needs a second show. The plain flags stand
    // in for the full-screen state that the action has to undo.
    w->setWindowFlags(Qt::Window);
    w->show();
    w->action("退出全屏")->trigger();
    EXPECT_FALSE(common->isFullScreen());
    // The flags may come back only after events have run, hence a wait of up to two seconds
    // instead of an immediate check.
    EXPECT_TRUE(testkit::waitUntil([w] { return (w->windowFlags() & ~Qt::WindowType_Mask) == Qt::CustomizeWindowHint; }, 2000));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindow, ClosingStopsPlaybackAndKeepsTheEventLoop)
{
    OrvaViewManager *w = makeWindow();
    w->show();
    // Qt would otherwise ask for a quit by itself when the last window closes, and the test could
    // not tell that from a quit requested by the window.
    QApplication::setQuitOnLastWindowClosed(false);
    LogCapture log;
    bool quitSeen = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [&quitSeen] { quitSeen = true; });
    w->close();
    // The predicate never holds, so this just lets events run for 100 ms in which a posted quit
    // could show up.
    testkit::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(quitSeen);
    EXPECT_EQ(log.count("logkey_player_detail stop stop"), 1);
}

TEST_F(MainWindow, QuittingHidesTheWindowAndEndsTheEventLoop)
{
    // The common model's request, and the menu items that close the window through it.
    const QString routes[] = {"reqQuitOrva", "关闭", "&Exit"};
    for (const QString &route : routes) {
        SCOPED_TRACE(route.toStdString());
        // The previous route's window goes first, so each route starts with a fresh one and with
        // book updates enabled, as asserted below.
        window.reset();
        OrvaViewManager *w = makeWindow();
        w->show();
        OrvaUserCenterModel *userCenter = factory->createUserCenterModel();
        ASSERT_TRUE(userCenter->bookUpdateEnabled);
        bool requested = false;
        // The request is queued so that it runs inside exec; a quit made before the loop starts
        // would have no effect on it.
        QTimer::singleShot(0, [&] {
            requested = true;
            if (route == "reqQuitOrva")
                factory->createCommonModel()->reqQuitOrva();
            else
                w->action(route)->trigger();
        });
        // A bound in case the quit never comes.
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 7 sets a timeout apart from a normal quit, which returns 0.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(5000);
        const int code = QApplication::exec();
        EXPECT_TRUE(requested);
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(userCenter->bookUpdateEnabled);
    }
}

TEST_F(MainWindow, AWindowClosedWhileThePlayerWindowStillLoadsLeavesNoScriptError)
{
    // A quit right after the start: the player window's files are still on their way.
    makeWindow();
    // The capture starts after the window is built, so just the loading and the teardown are
    // judged.
    LogCapture log;
    emit factory->createCommonModel()->sigShowMainView();
    // Destroying the window right after the signal leaves the load unfinished; the second of event
    // handling that follows gives late callbacks time to log an error.
    window.reset();
    testkit::waitUntil([] { return false; }, 1000);
    EXPECT_EQ(log.countContaining("qrc:/qml/"), 0) << log.lines().filter("qrc:/qml/").join('\n').toStdString();
}

} // namespace
