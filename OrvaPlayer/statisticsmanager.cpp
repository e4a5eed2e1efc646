/*
 * Turns calls and signals raised by the player into queued calls on a StatisticsWorker that lives
 * in its own thread. The two sides share a StatisticsSource: this side attaches or detaches the
 * player manager and posts starting media there, and the worker reads from it, so events carry no
 * manager pointer. Construction registers the argument types, moves and connects the worker, and
 * then starts the thread. Destruction goes the other way: detach, disconnect, queue the finish
 * call, then wait for a bounded time.
 */
#include "OrvaPlayer/statisticsmanager.h"

#include "Common/log/comlog.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/playermanager.h"
#include "OrvaPlayer/statisticsworker.h"
#include "PlayMetrics/iplaymetrics.h"

#include <QDebug>
#include <QThread>
#include <atomic>
#include <mutex>

namespace {

// Atomic because it may be set on one thread while a manager is being constructed on another.
std::atomic<int> g_stopTimeoutMs{3000};

std::mutex g_errorLogMutex;
StatisticsManager::ErrorLog g_errorLog;

// Returns a copy, so the log function later runs without this mutex held. The fallback looks up
// ComLog at each call and drops the line when there is no instance.
StatisticsManager::ErrorLog errorLog()
{
    std::lock_guard<std::mutex> lock(g_errorLogMutex);
    if (g_errorLog)
        return g_errorLog;
    return [](const QString &text) {
        if (ComLog *log = ComLog::instance())
            log->uploadLog(LOG_ERROR_PLAY, text);
    };
}

} // namespace

StatisticsManager::StatisticsManager()
    : StatisticsManager(createIPlayMetrics(PlayMetrics_Analytics))
{
}

StatisticsManager::StatisticsManager(IPlayMetrics *analytics)
    : m_source(std::make_shared<StatisticsSource>())
    , m_thread(new QThread)
    , m_stopTimeoutMs(g_stopTimeoutMs.load())
{
    // Queued delivery to the statistics thread copies the arguments by these names.
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<ConvivaPlayerinsightEvent>("ConvivaPlayerinsightEvent");
    qRegisterMetaType<StatisticsEventParam>("StatisticsEventParam");
    qRegisterMetaType<VdnRequireFailedAttributes>("VdnRequireFailedAttributes");
    qRegisterMetaType<std::shared_ptr<OrvaMedia>>("std::shared_ptr<OrvaMedia>");
    qRegisterMetaType<OrvaError>("OrvaError");

    m_thread->setObjectName(QStringLiteral("statistics"));
    // Created without a parent, since moveToThread refuses an object that has one.
    m_worker = new StatisticsWorker(m_source, analytics, IPlaySessionManager::Instance(), errorLog());
    m_worker->moveToThread(m_thread);
    // The worker goes with its thread, there, whether or not the destructor waited for it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connectWorker();
    m_thread->start(QThread::InheritPriority);
    // Raised last because the queued connection must already exist; no outside listener can be
    // connected this early, so only the worker receives it.
    emit sigOnSoftwareStart();
}

StatisticsManager::~StatisticsManager()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~StatisticsManager" << "]";
    // Comes first so that events still waiting in the queue find no manager and cannot read one
    // that is being destroyed.
    detachPlayerManager();
    // From here nothing raised by this object can be queued behind the finish call.
    disconnect(this, nullptr, m_worker, nullptr);
    // Queued so that it runs after the events already posted, and on the statistics thread, where
    // the back-ends are released.
    QMetaObject::invokeMethod(m_worker, &StatisticsWorker::finish, Qt::QueuedConnection);
    // The clamp matters: -5 becomes 0 and only polls, whereas converted directly to unsigned it
    // would wait for weeks.
    if (m_thread->wait(unsigned(qMax(0, m_stopTimeoutMs)))) {
        delete m_thread;
        return;
    }
    // A back-end call is stuck: the thread ends after it, and its object goes then.
    qWarning() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "statistics thread still busy, left to finish";
    QThread *thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread may have ended between the timed-out wait and the connect; its finished signal is
    // then already past and would not delete it.
    if (thread->isFinished())
        delete thread;
}

// Queued, so every event reaches the statistics thread in the order it was raised.
void StatisticsManager::connectWorker()
{
    const auto queue = [this](auto signal, auto slot) { connect(this, signal, m_worker, slot, Qt::QueuedConnection); };
    queue(&StatisticsManager::sigOnLoading, &StatisticsWorker::sltOnLoading);
    queue(&StatisticsManager::sigOnLoaded, &StatisticsWorker::sltOnLoaded);
    queue(&StatisticsManager::sigOnPlay, &StatisticsWorker::sltOnPlay);
    queue(&StatisticsManager::sigOnPause, &StatisticsWorker::sltOnPause);
    queue(&StatisticsManager::sigOnSeeking, &StatisticsWorker::sltOnSeeking);
    queue(&StatisticsManager::sigOnSeekFinished, &StatisticsWorker::sltOnSeekFinished);
    queue(&StatisticsManager::sigOnBuffering, &StatisticsWorker::sltOnBuffering);
    queue(&StatisticsManager::sigOnStopping, &StatisticsWorker::sltOnStopping);
    queue(&StatisticsManager::sigOnStopped, &StatisticsWorker::sltOnStopped);
    queue(&StatisticsManager::sigOnEnd, &StatisticsWorker::sltOnEnd);
    queue(&StatisticsManager::sigOnError, &StatisticsWorker::sltOnError);
    queue(&StatisticsManager::sigOnPositionChanged, &StatisticsWorker::sltOnPositionChanged);
    queue(&StatisticsManager::sigOnDurationChanged, &StatisticsWorker::sltOnDurationChanged);
    queue(&StatisticsManager::sigOnBitrateChanged, &StatisticsWorker::sltOnBitrateChanged);
    queue(&StatisticsManager::sigOnEncodedFramerateChanged, &StatisticsWorker::sltOnEncodedFramerateChanged);
    queue(&StatisticsManager::sigSendNoCopyrightEvent, &StatisticsWorker::sltSendNoCopyrightEvent);
    // sigPlayerinsightEvent further down leads to the same slot, so a back-end cannot tell the two
    // signals apart.
    queue(&StatisticsManager::sigSendEvent, &StatisticsWorker::sltSendEvent);
    queue(&StatisticsManager::sigSendVdnRequireFailedEvent, &StatisticsWorker::sltSendVdnRequireFailedEvent);
    // Carries no media itself: each emission makes the worker take one entry from the source's
    // queue.
    queue(&StatisticsManager::sigStartingMediaPosted, &StatisticsWorker::sltTakeStartingMedia);
    queue(&StatisticsManager::sigOnAdEnd, &StatisticsWorker::sltOnAdEnd);
    queue(&StatisticsManager::sigOnAdStart, &StatisticsWorker::sltOnAdStart);
    queue(&StatisticsManager::sigOnChangeBitrateType, &StatisticsWorker::sltOnChangeBitrateType);
    queue(&StatisticsManager::sigOnSoftwareStart, &StatisticsWorker::sltOnSoftwareStart);
    queue(&StatisticsManager::sigPlayerinsightEvent, &StatisticsWorker::sltSendEvent);
    queue(&StatisticsManager::sigUpdateData, &StatisticsWorker::sltUpdateData);
    queue(&StatisticsManager::sigClickEvent, &StatisticsWorker::sltClickEvent);
    queue(&StatisticsManager::sigSetFullScreen, &StatisticsWorker::sltSetFullScreen);
    queue(&StatisticsManager::sigPlayerAction, &StatisticsWorker::sltPlayerAction);
}

void StatisticsManager::setPlayerManager(PlayerManager *manager)
{
    if (manager && manager->getPlayer())
        m_source->attach(manager);
}

void StatisticsManager::detachPlayerManager()
{
    // Waits for a snapshot in progress, because both use the source's mutex; once this returns,
    // the worker no longer touches the manager.
    m_source->detach();
}

bool StatisticsManager::hasPlayerManager() const
{
    return m_source->attached();
}

void StatisticsManager::setPlayFailedBeforePlayer(const OrvaError &error)
{
    // The worker drops the error when no manager is attached or its snapshot has no play data.
    emit sigOnError(error, true);
}

void StatisticsManager::mediaChangeOnStarting(const OrvaMedia &media)
{
    // One copy is shared by the statistics thread and this thread's listeners, so neither side may
    // modify it without synchronisation.
    auto copy = std::make_shared<OrvaMedia>(media);
    // Must precede the signal: otherwise the worker could find the queue empty and this media
    // would stay behind until a later signal.
    m_source->postStartingMedia(copy);
    emit sigStartingMediaPosted();
    emit sigOnMediaChangeOnStarting(copy);
}

void StatisticsManager::sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event)
{
    emit sigSendNoCopyrightEvent(event);
}

void StatisticsManager::sendVdnRequireFailedEvent(const OrvaError &error, IPlayMetrics *backEnd)
{
    if (backEnd)
        backEnd->sendVdnRequireFailedEvent(error);
}

void StatisticsManager::setStopTimeoutMs(int ms)
{
    g_stopTimeoutMs = ms;
}

void StatisticsManager::setErrorLog(ErrorLog log)
{
    std::lock_guard<std::mutex> lock(g_errorLogMutex);
    // Storing an empty function brings back the ComLog default, since errorLog() tests for it.
    g_errorLog = std::move(log);
}
