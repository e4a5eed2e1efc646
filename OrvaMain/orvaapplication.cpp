/*
 * Carries the application from its single-instance check to an ordered teardown. create() first
 * lets bindDataHandler() make the notify handler, the task hub and the model factory, then lets
 * loadqml() build the window manager on that factory; show() does nothing until this has happened.
 * notify() runs alongside all of it and reads the shared factory pointer for events. freeAll()
 * also follows a failed create(), so it copes with a missing factory or window, and it has to run
 * before the application object is deleted, because the destructor takes the factory away.
 */
#include "OrvaMain/orvaapplication.h"

#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "OrvaMain/cprocessmanager.h"
#include "OrvaMain/orvaviewmanager.h"
#include "OrvaMain/platform/iconfonts.h"
#include "OrvaMain/platform/instancelock.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvatasknotifyhandler.h"
#include "TaskHub/itaskhub.h"
#include "TrackLib/reportsender.h"
#include "WidgetKit/cmonitorevent.h"

#include <QDebug>
#include <QDir>
#include <QScreen>
#include <exception>

namespace {

// Empty until setTaskHubMaker() fills it; bindDataHandler() then falls back to
// create_taskmanager(). A maker therefore has to be set before create().
OrvaApplication::TaskHubMaker &taskHubMaker()
{
    static OrvaApplication::TaskHubMaker maker;
    return maker;
}

// An empty box makes bindDataHandler() report a failure through ComTool::handleOutOfMemory()
// instead.
OrvaApplication::FailureBox &failureBox()
{
    static OrvaApplication::FailureBox box;
    return box;
}

} // namespace

OrvaApplication::OrvaApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), m_appId(appId)
{
    qDebug() << "OrvaMain Destruct" << "[" << "OrvaApplication" << "]";
    // Relative paths resolve in the user-data folder from here on.
    QDir::setCurrent(ComConfig::instance()->getUserDataDir());
    registerIconFonts();
}

OrvaApplication::~OrvaApplication()
{
    // The pointer is cleared before the models are destroyed, so an event that reaches notify()
    // during their destruction finds null and not a half-destroyed factory. Deleting the factory
    // here also takes it off this object's child list, so QObject does not delete it again.
    delete m_factory.exchange(nullptr);
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaApplication" << "]";
}

void OrvaApplication::setTaskHubMaker(TaskHubMaker maker)
{
    taskHubMaker() = std::move(maker);
}

void OrvaApplication::setFailureBox(FailureBox box)
{
    failureBox() = std::move(box);
}

bool OrvaApplication::isRunning()
{
    // -1 means not asked yet, 0 that this process holds the lock, 1 that it does not. A lock file
    // that cannot be made also gives 1, so the caller has to look at lockUnavailable() before it
    // takes 1 for a second instance.
    if (m_running >= 0)
        return m_running == 1;
    // Held until the application object goes, at the very end of the run.
    m_lock = std::make_unique<InstanceLock>(ComConfig::instance()->getUserDataDir() + QStringLiteral("Orva.lock"));
    m_running = m_lock->acquire() ? 0 : 1;
    return m_running == 1;
}

QString OrvaApplication::lockUnavailable() const
{
    // Before the first isRunning() there is no lock object, and the answer is empty.
    return m_lock ? m_lock->unavailable() : QString();
}

bool OrvaApplication::notify(QObject *receiver, QEvent *event)
{
    // Qt does not support exceptions thrown through its event loop, so they end here. The event
    // then counts as handled and the program runs on.
    try {
        // The task handler has the first look at an event; true means it took the event, and Qt's
        // own delivery is skipped.
        if (OrvaTaskNotifyHandler::routeEvent(receiver, event, m_factory))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "exception:" << error.what();
    } catch (...) {
        logSwallowed("OrvaApplication::notify");
    }
    return true;
}

bool OrvaApplication::create()
{
    if (!bindDataHandler())
        return false;
    playtrace::mark("start", "task hub and models made");
    // Without a screen the empty rectangle reports a size of 0 by 0.
    const QScreen *screen = primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    modelFactory()->createPlayerOtherInfoModel()->reqLanuchStatistic(geometry.width(), geometry.height());
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Init server";
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Load qml start";
    loadqml();
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "Load qml success";
    return true;
}

bool OrvaApplication::bindDataHandler()
{
    // The handler is given to the hub before the factory is made and initialised on that hub.
    m_handler = new OrvaTaskNotifyHandler(this);
    m_taskHub = taskHubMaker() ? taskHubMaker()() : create_taskmanager();
    if (m_taskHub) {
        m_taskHub->setMessageHandle(m_handler);
        auto *factory = new OrvaMainViewModelDao(m_taskHub, this);
        // Stored before Init(), so that notify() already has the factory while Init() runs, and
        // freeAll() can still find it when Init() fails.
        m_factory = factory;
        if (factory->Init()) {
            factory->createPlayListAdvertModel()->reqStartPageAdInfo();
            return true;
        }
    }
    // Reached both without a task hub and after a failed Init(); the user sees the same text for
    // either.
    const QString title = QStringLiteral("Error");
    const QString text = QStringLiteral("Out of memory!");
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << title << text;
    if (failureBox())
        failureBox()(title, text);
    else
        ComTool::handleOutOfMemory(true);
    return false;
}

void OrvaApplication::loadqml()
{
    // Needs the factory from bindDataHandler(), which create() has checked by now.
    OrvaMainViewModelDao *factory = modelFactory();
    ComMediaData *media = factory->createComMediaDataModel();
    if (isHaveNetWork())
        media->setHasCmsAd(ComServerConfig::instance()->getCmsAd());
    media->setArguments(arguments());
    m_viewManager = new OrvaViewManager(factory, this, nullptr);
    // With no process manager the signal stays unconnected and the window manager is handed null.
    if (m_processManager)
        connect(m_processManager, &CProcessManager::sigActiveWindow, factory->createPlayListAdvertModel(),
                &OrvaPlayListAdvertModel::sigActiveWindow);
    m_viewManager->setProcessManager(m_processManager);
}

void OrvaApplication::show(bool)
{
    // Shown the same way whether or not the system started the program.
    if (!m_viewManager)
        return;
    // The window is shown first and init() follows.
    m_viewManager->showWindow();
    m_viewManager->init();
}

void OrvaApplication::freeAll()
{
    // The name is spelled out because __FUNCTION__ inside a lambda gives the lambda's own operator
    // name.
    auto done = [](const char *message) {
        qDebug() << "[OrvaMain]" << "freeAll" << " line: " << __LINE__ << message;
    };
    // The models outlive the task hub until the application object goes.
    OrvaMainViewModelDao *factory = modelFactory();
    // The models must let go of the hub before it is freed. The factory is null when
    // bindDataHandler() got no hub, as after a failed start.
    if (factory)
        factory->forgetTaskHub();
    free_taskmanager(m_taskHub);
    done("Free TaskManager success");
    if (factory) {
        OrvaPlayerControlModel *player = factory->createPlayerControlModel();
        if (player) {
            // Listeners hear of the closing while the player still exists; freePlayer() comes
            // after.
            emit player->sigCloseWindow();
            player->freePlayer();
        }
    }
    done("Free PlayerManager success");
    // The analytics workers read the settings and version objects freed next; with the
    // player gone nothing reports any more, and a report to a silent collector waits a short
    // bound at most.
    ReportSender::shutdownShared();
    // A clock measurement on its worker reads the settings freed next.
    ComNetTool::WaitForServerClockMeasurement();
    ComConfig::freeinstance();
    done("Free CONFIG_FREE success");
    LiveConfig::freeinstance();
    done("Free LIVE_CONFIG_FREE success");
    ComVersionInfo::freeinstance();
    done("Free COMVERSIONINFO_FREE success");
    CMonitorEvent::freeinstance();
    done("Free COMMONITOR_FREE success");
    ComNetServer::freeinstance();
    done("Free NETSERVER_FREE success");
    // The window manager was built on the factory, so it goes while the factory still lives; the
    // destructor deletes that later. After a failed create() this is null, and the delete does
    // nothing.
    delete m_viewManager;
    m_viewManager = nullptr;
    done("Free MainView success");
    delete m_processManager;
    m_processManager = nullptr;
    done("Free ProcessManager success");
}
