/*
 * Puts a QML scene inside a widget window and ties the two together. The constructor prepares the
 * window and its hidden menu bar, creates the view, registers types and context objects, loads the
 * page and then connects the page's signals; later steps rely on that order. At run time, requests
 * come from the page, the common model and the shortcut actions; many end in shared slots, which
 * change the window and sometimes report back to a model. The view models are fetched from the
 * factory on demand, so the factory must outlive the window.
 */
#include "OrvaMain/orvaviewmanager.h"

#include "Common/log/comlog.h"
#include "OrvaMain/orvaapplication.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvathirdloadobject.h"
#ifdef ORVA_E2E_HOOKS
#include "OrvaMain/e2e/e2edriverhost.h"
#endif
#include "Common/config/urlmanager.h"
#include "Common/trace/playtrace.h"
#include "Common/web/orvawebengineobject.h"
#include "MediaKit/playerlibrary.h"
#include "MediaKit/qmlregistration.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/windowabove.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QMenuBar>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <QVariant>
#include <memory>

namespace {

// Holds the replaceable source in a function-local static, so it is constructed on first use,
// whatever the order of static initialisation. It starts as an empty function.
OrvaViewManager::AvailableArea &areaSource()
{
    static OrvaViewManager::AvailableArea source;
    return source;
}

constexpr int kMargin = 3;
constexpr int kMaximiseMinWidth = 1280;

} // namespace

void OrvaViewManager::setAvailableAreaSource(AvailableArea source)
{
    // Passing an empty function brings back the primary screen as the source.
    areaSource() = std::move(source);
}

QRect OrvaViewManager::availableArea()
{
    if (areaSource())
        return areaSource()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the result is a null rectangle of width and height 0, which callers must be
    // able to take.
    return screen ? screen->availableGeometry() : QRect();
}

OrvaViewManager::OrvaViewManager(OrvaMainViewModelDao *factory, OrvaApplication *application, QWidget *parent)
    : QMainWindow(parent), m_factory(factory), m_application(application)
{
    // Runs while m_view is still null, so nothing reached from initUI() may touch the view.
    initUI();

    m_view = new QQuickView();
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Load mainWin.qml start";
    QSurfaceFormat format = m_view->format();
    // The surface format has to be set before the view's native window is created; a later change
    // would have no effect on it.
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    m_view->setFormat(format);
    m_view->setCursor(Qt::ArrowCursor);
    // Connected before the page is loaded, so that warnings raised during loading reach the log
    // too.
    connect(m_view->engine(), &QQmlEngine::warnings, this, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            qDebug() << "[OrvaMain]" << "qml" << warning.toString();
    });
    // Types and context objects must be in place before setSource(): the page resolves its imports
    // and names while it loads.
    registerPlugin();
    registerModel();
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    playtrace::mark("start", "main scene loads");
    m_view->setSource(QUrl(QStringLiteral("qrc:/qml/main/mainMac.qml")));
    playtrace::mark("start", "main scene loaded");
    // A page that fails to load is only logged; the constructor goes on, and rootObject() is then
    // null.
    for (const QQmlError &error : m_view->errors())
        qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "qml error:" << error.toString();

    // Must follow setSource(), because the root object whose signals are connected does not exist
    // earlier.
    connectRootSignals();
    // The player library opens once the window has drawn: opening, it holds the dynamic loader,
    // and with it every library the window still loads before its first frame.
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = connect(
        m_view, &QQuickWindow::frameSwapped, this,
        [firstFrame] {
            // The connection disconnects itself. Its handle lives in shared storage because the
            // lambda has to be built before connect() can return the handle. The queued connection
            // runs this on the window's thread even when a render thread emits frameSwapped.
            QObject::disconnect(*firstFrame);
            mediakit::preloadPlayerLibrary();
        },
        Qt::QueuedConnection);
#ifdef ORVA_E2E_HOOKS
    E2eDriverHost::loadDriver(m_view->engine(), m_view->rootObject());
#endif

    // The container takes ownership of the view, and setCentralWidget() hands the container to
    // this window, so the destructor has no view to delete.
    QWidget *container = QWidget::createWindowContainer(m_view, parent);
    setCentralWidget(container);
    m_view->requestActivate();
    // A window manager gives the keyboard to the frame on every click; the scene inside is where
    // it is used, so it is handed on at once.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        // Matches the outer frame only. The inner view is a different QWindow, so activating it
        // does not trigger this branch again. The null test matters because both sides can be null
        // when focus leaves the program before the frame has a native window.
        if (focused && focused == windowHandle())
            m_view->requestActivate();
    });
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Load mainWin.qml finish";
}

OrvaViewManager::~OrvaViewManager()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaViewManager" << "]";
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "free main window : OrvaViewManager";
}

OrvaComModel *OrvaViewManager::commonModel() const
{
    return m_factory->createCommonModel();
}

void OrvaViewManager::initUI()
{
    setWindowTitle(QStringLiteral("凯途影音"));
    // Kept as a snapshot for the limits in on_moveWindow(); on_changeWindowSize() asks for the
    // area afresh instead.
    m_availableArea = availableArea();
    // Takes at most 1300x700 and shrinks to a smaller desktop: an area of 1920x1040 gives
    // 1300x700, one of 1280x680 gives 1280x680. The same size is also the minimum, so the user
    // cannot make the window smaller than it starts.
    const QSize first(qMin(m_availableArea.width(), 1300), qMin(m_availableArea.height(), 700));
    setMinimumSize(first);
    resize(first);
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(QStringLiteral("#282B33")));
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setProperty("CanMove", true);
    setProperty("CanResize", true);
    createMenubar();
    // Changing the flags hides a visible window; here it has not been shown yet, so no show() is
    // needed, unlike in timerEvent().
    setWindowFlags(Qt::CustomizeWindowHint);
}

void OrvaViewManager::registerPlugin()
{
    // Once per process: every window of a run (and of a test program) shares the types.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<OrvaWebEngineObject>("Orva.qmlplugin", 1, 0, "OrvaWebObject");
    qmlRegisterType<OrvaThirdLoadObject>("Orva.userregister", 1, 0, "OrvaLoadObject");
    mediakit::registerQmlTypes();
    qmlRegisterType<UrlManager>("UrlManager", 1, 0, "UrlManager");
    qmlRegisterType<ComMediaData>("ComMediaData", 1, 0, "ComMediaData");
    qmlRegisterType<OrvaComModel>("OrvaComModel", 1, 0, "OrvaComModel");
    WindowAbove::registerQmlType();
}

void OrvaViewManager::registerModel()
{
    // These names are the contract with the QML pages: renaming one here breaks the pages that use
    // it, and only at run time. The context does not take ownership of the models.
    QQmlContext *context = m_view->rootContext();
    context->setContextProperty(QStringLiteral("media_server"), m_factory->createComMediaDataModel());
    context->setContextProperty(QStringLiteral("data_server"), m_factory->createComBufferDataModel());
    context->setContextProperty(QStringLiteral("cm_server"), m_factory->createCommonModel());
    context->setContextProperty(QStringLiteral("pc_server"), m_factory->createPlayerControlModel());
    context->setContextProperty(QStringLiteral("pa_server"), m_factory->createPlayListAdvertModel());
    context->setContextProperty(QStringLiteral("uc_server"), m_factory->createUserCenterModel());
    context->setContextProperty(QStringLiteral("vl_server"), m_factory->createVideolibraryModel());
    context->setContextProperty(QStringLiteral("po_server"), m_factory->createPlayerOtherInfoModel());
}

void OrvaViewManager::connectRootSignals()
{
    connect(m_factory->createPlayerControlModel(), &OrvaPlayerControlModel::sigHasNextOrPreVideo, this,
            &OrvaViewManager::on_hasPreOrNextVideoChanged);
    // The page's own signals are declared in QML, so only their names reach them.
    if (QQuickItem *root = m_view->rootObject()) {
        // Connections by name are checked at run time, not by the compiler. A signal renamed in
        // the QML leaves its request without effect and only prints a warning.
        connect(root, SIGNAL(showNormal()), this, SLOT(on_showNormal()));
        connect(root, SIGNAL(changeWindowSize()), this, SLOT(on_changeWindowSize()));
        connect(root, SIGNAL(showMinimized()), this, SLOT(on_showMinimized()));
        connect(root, SIGNAL(showMaximized()), this, SLOT(on_showMaximized()));
        connect(root, SIGNAL(hideWindow()), this, SLOT(on_hideWindow()));
        connect(root, SIGNAL(closeWindow()), this, SLOT(on_closeWindow()));
        connect(root, SIGNAL(moveWindow(int, int)), this, SLOT(on_moveWindow(int, int)));
        connect(root, SIGNAL(showMainWin()), this, SLOT(showWindow()));
    }
    // Outside the test for the root object, so the model can still show or quit the window when
    // the page did not load.
    OrvaComModel *common = commonModel();
    connect(common, &OrvaComModel::sigShowNormalOrva, this, &OrvaViewManager::on_showNormal);
    connect(common, &OrvaComModel::sigShowMainWin, this, &OrvaViewManager::showWindow);
    connect(common, &OrvaComModel::sigQuitOrva, this, &OrvaViewManager::on_quitWindow);
    connect(common, &OrvaComModel::sigSetNormalPlayerTop, this, &OrvaViewManager::on_setTopFlag);
}

void OrvaViewManager::createMenubar()
{
    // Called from initUI(), before the view exists: slots may be connected here, but none may run
    // yet.
    OrvaComModel *common = commonModel();
    OrvaPlayerControlModel *player = m_factory->createPlayerControlModel();
    QMenuBar *bar = menuBar();
    auto add = [this](QMenu *menu, const QString &text, const char *shortcut) {
        QAction *action = menu->addAction(text);
        if (shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        // The bar is never shown: the window carries the actions so their keys still work.
        addAction(action);
        return action;
    };

    QMenu *app = bar->addMenu(QStringLiteral("app"));
    connect(add(app, QStringLiteral("&About"), nullptr), &QAction::triggered, common,
            &OrvaComModel::reqMenuShowSystemAboutDialog);
    connect(add(app, QStringLiteral("&Exit"), nullptr), &QAction::triggered, this, &OrvaViewManager::on_closeWindow);

    QMenu *play = bar->addMenu(QStringLiteral("播放控制"));
    // The actions kept in members are those that other slots enable or disable later; the rest are
    // left to the menu that owns them.
    m_playPause = add(play, QStringLiteral("播放／暂停"), "Space");
    connect(m_playPause, &QAction::triggered, this, &OrvaViewManager::on_playorPause);
    m_forward = add(play, QStringLiteral("前进"), "Right");
    connect(m_forward, &QAction::triggered, player, &OrvaPlayerControlModel::stepForward);
    m_backward = add(play, QStringLiteral("后退"), "Left");
    connect(m_backward, &QAction::triggered, player, &OrvaPlayerControlModel::stepBackward);
    m_volumeUp = add(play, QStringLiteral("增加音量"), "Up");
    connect(m_volumeUp, &QAction::triggered, player, &OrvaPlayerControlModel::increaseVolume);
    m_volumeDown = add(play, QStringLiteral("减少音量"), "Down");
    connect(m_volumeDown, &QAction::triggered, player, &OrvaPlayerControlModel::decreaseVolume);
    m_nextEpisode = add(play, QStringLiteral("下一集"), "Alt+Right");
    connect(m_nextEpisode, &QAction::triggered, player, &OrvaPlayerControlModel::reqNextVideo);
    play->addSeparator();
    m_exitFullScreen = add(play, QStringLiteral("退出全屏"), "Esc");
    connect(m_exitFullScreen, &QAction::triggered, this, &OrvaViewManager::on_exitFullScreen);

    QMenu *window = bar->addMenu(QStringLiteral("窗口"));
    connect(add(window, QStringLiteral("最小化"), "Ctrl+M"), &QAction::triggered, this,
            &OrvaViewManager::on_showMinimized);
    connect(add(window, QStringLiteral("缩放"), "Ctrl+Up"), &QAction::triggered, this,
            &OrvaViewManager::on_showMaximized);
    connect(add(window, QStringLiteral("关闭"), "Ctrl+W"), &QAction::triggered, this,
            &OrvaViewManager::on_closeWindow);
    m_showMainWindow = add(window, QStringLiteral("显示主窗口"), nullptr);
    connect(m_showMainWindow, &QAction::triggered, this, &OrvaViewManager::on_showNormal);

    QMenu *help = bar->addMenu(QStringLiteral("帮助"));
    connect(add(help, QStringLiteral("帮助"), nullptr), &QAction::triggered, common,
            &OrvaComModel::reqOpenOrvaHelpPage);
    connect(add(help, QStringLiteral("意见反馈"), nullptr), &QAction::triggered, common,
            &OrvaComModel::reqOpenOrvaReportPage);

    // The QML title bar is the window's top; the bar only holds the actions.
    bar->setVisible(false);
}

QAction *OrvaViewManager::action(const QString &text) const
{
    // Searches the actions that the helper in createMenubar() added to the window. The text must
    // match exactly, including a mnemonic mark: "&About" is found, "About" is not. No match gives
    // null.
    for (QAction *candidate : actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

void OrvaViewManager::init()
{
    OrvaComModel *common = commonModel();
    // The delay lets the caller return to the event loop before the signal goes out. With the
    // model as context object, the call is dropped if the model is destroyed first.
    QTimer::singleShot(10, common, [common] { emit common->sigShowMainView(); });
    OrvaUserCenterModel *userCenter = m_factory->createUserCenterModel();
    userCenter->reqGetAutoLogInfo();
    userCenter->reqInitDownloadControler();
    userCenter->reqIsRunBookTimer();
    common->reqMainConfig();
}

void OrvaViewManager::showWindow()
{
    if (isMinimized()) {
        // A window can be minimised and maximised at once: the maximised state is remembered while
        // it is minimised. Testing it here brings such a window back maximised instead of at its
        // normal size.
        if (isMaximized()) {
            m_view->requestActivate();
            showMaximized();
        } else {
            showNormal();
        }
    }
    show();
    activateWindow();
    raise();
    // The scene needs the focus as well as the frame, otherwise keys would not reach the QML.
    m_view->requestActivate();
}

// Also serves as the way back from the maximised state, called by on_changeWindowSize(). It sets
// the margins again and updates the two actions that depend on the window's state.
void OrvaViewManager::on_showNormal()
{
    showNormal();
    setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    activateWindow();
    m_view->requestActivate();
    m_exitFullScreen->setEnabled(false);
    m_showMainWindow->setEnabled(true);
}

void OrvaViewManager::on_showMaximized()
{
    m_view->requestActivate();
    showMaximized();
}

void OrvaViewManager::on_showMinimized()
{
    showMinimized();
}

void OrvaViewManager::on_hideWindow()
{
    hide();
}

void OrvaViewManager::on_closeWindow()
{
    // Does not close the window itself. The request goes to the model, and the shutdown steps are
    // in on_quitWindow(), which is connected to the model's sigQuitOrva.
    commonModel()->reqQuitOrva();
}

void OrvaViewManager::on_quitWindow()
{
    // The log may be absent, and quitting must go on without it.
    if (ComLog *log = ComLog::instance())
        log->startQuitAppTime();
    // No reminder update may start while the program quits.
    m_factory->createUserCenterModel()->bookUpdateEnabled = false;
    hide();
    QCoreApplication::quit();
    // Still reached: quit() tells the event loop to end and returns to its caller.
    m_factory->createPlayerControlModel()->resetScreenSaveActive(false);
}

void OrvaViewManager::on_moveWindow(int x, int y)
{
    // The arguments are offsets from the present position, not screen coordinates.
    const int top = this->y() + y;
    // A step outside the limits is dropped whole, its horizontal part included. With an available
    // height of 1040, tops from -10 to 1030 are accepted, while -11 and 1031 are refused. There is
    // no horizontal limit.
    if (top < -10 || top + 10 > m_availableArea.height())
        return;
    move(this->x() + x, top);
    // Reads the position back after the move, so that the model gets where the window is rather
    // than the offset.
    commonModel()->setOrvaAppXY(this->x(), this->y());
}

void OrvaViewManager::on_setTopFlag(bool)
{
    show();
    activateWindow();
}

// Toggles between maximised and normal, and tells the model the new state after the window has
// been changed. A refused change returns early and leaves the model as it was.
void OrvaViewManager::on_changeWindowSize()
{
    OrvaComModel *common = commonModel();
    if (isMaximized()) {
        on_showNormal();
        common->setIsMainAppMax(false);
        return;
    }
    // Guards only the way to maximised: a width of 1280 passes, 1279 does not. Restoring is
    // handled above, so a window already maximised can always return.
    if (availableArea().width() < kMaximiseMinWidth)
        return;
    m_view->requestActivate();
    showMaximized();
    common->setIsMainAppMax(true);
}

void OrvaViewManager::slotActiveWindow()
{
    show();
    activateWindow();
}

void OrvaViewManager::on_exitFullScreen()
{
    commonModel()->setIsFullScreen(false);
    // Pressing again within the 300 ms replaces the pending timer, so the wait starts over and the
    // flags are applied after the last press. An id of 0 means that no timer is pending.
    if (m_reflagTimer)
        killTimer(m_reflagTimer);
    m_reflagTimer = startTimer(300, Qt::CoarseTimer);
}

void OrvaViewManager::on_changePlayerTab(bool isPlayerTab)
{
    for (QAction *action : {m_playPause, m_forward, m_backward, m_volumeUp, m_volumeDown})
        action->setEnabled(isPlayerTab);
}

void OrvaViewManager::on_haveNextMediaChanged(bool isHaveNextMedia)
{
    // Needs the player tab as well as a next item, while on_hasPreOrNextVideoChanged() looks at
    // the video alone. Both set the same action, so the later call decides.
    m_nextEpisode->setEnabled(commonModel()->isPlayerTab() && isHaveNextMedia);
}

void OrvaViewManager::on_hasPreOrNextVideoChanged(bool, bool hasNextVideo)
{
    m_nextEpisode->setEnabled(hasNextVideo);
}

void OrvaViewManager::on_playorPause()
{
    OrvaComModel *common = commonModel();
    // The shortcut belongs to the whole window, so the key is ignored unless the player is in use,
    // as the mini player or on its own tab.
    if (common->isMiniMode() || common->isPlayerTab())
        m_factory->createPlayerControlModel()->playOrPause();
}

void OrvaViewManager::closeEvent(QCloseEvent *event)
{
    // Playback is stopped before the base class handles the event, so closing the window does not
    // leave the player running.
    m_factory->createPlayerControlModel()->stop();
    QMainWindow::closeEvent(event);
}

void OrvaViewManager::focusInEvent(QFocusEvent *event)
{
    activateWindow();
    QMainWindow::focusInEvent(event);
}

void OrvaViewManager::timerEvent(QTimerEvent *event)
{
    // Ids of other timers are ignored, and 0 never counts as a pending one.
    if (event->timerId() != m_reflagTimer || m_reflagTimer == 0)
        return;
    // Leaving full screen can bring the system's title bar back: apply the flags again.
    hide();
    setWindowFlags(Qt::CustomizeWindowHint);
    show();
    // startTimer() repeats until killed; without this the window would be hidden and shown again
    // every 300 ms. Clearing the id tells on_exitFullScreen() that nothing is pending.
    killTimer(m_reflagTimer);
    m_reflagTimer = 0;
}
