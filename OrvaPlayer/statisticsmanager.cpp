#include "statisticsmanager.h"

#include "comlog.h"
#include "iplaymetrics.h"
#include "iplaysessionmanager.h"
#include "playermanager.h"
#include "statisticsworker.h"

#include <QDebug>
#include <QThread>
#include <atomic>
#include <mutex>

namespace {

std::atomic<int> g_stopTimeoutMs{3000};

std::mutex g_errorLogMutex;
StatisticsManager::ErrorLog g_errorLog;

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
    m_worker = new StatisticsWorker(m_source, analytics, IPlaySessionManager::Instance(), errorLog());
    m_worker->moveToThread(m_thread);
    // The worker goes with its thread, there, whether or not the destructor waited for it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connectWorker();
    m_thread->start(QThread::InheritPriority);
    emit sigOnSoftwareStart();
}

StatisticsManager::~StatisticsManager()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~StatisticsManager" << "]";
    detachPlayerManager();
    disconnect(this, nullptr, m_worker, nullptr);
    QMetaObject::invokeMethod(m_worker, "finish", Qt::QueuedConnection);
    if (m_thread->wait(unsigned(qMax(0, m_stopTimeoutMs)))) {
        delete m_thread;
        return;
    }
    // A back-end call is stuck: the thread ends after it, and its object goes then.
    qWarning() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "statistics thread still busy, left to finish";
    QThread *thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        delete thread;
}

void StatisticsManager::connectWorker()
{
    StatisticsWorker *w = m_worker;
    const auto q = Qt::QueuedConnection;
    connect(this, &StatisticsManager::sigOnLoading, w, &StatisticsWorker::sltOnLoading, q);
    connect(this, &StatisticsManager::sigOnLoaded, w, &StatisticsWorker::sltOnLoaded, q);
    connect(this, &StatisticsManager::sigOnPlay, w, &StatisticsWorker::sltOnPlay, q);
    connect(this, &StatisticsManager::sigOnPause, w, &StatisticsWorker::sltOnPause, q);
    connect(this, &StatisticsManager::sigOnSeeking, w, &StatisticsWorker::sltOnSeeking, q);
    connect(this, &StatisticsManager::sigOnSeekFinished, w, &StatisticsWorker::sltOnSeekFinished, q);
    connect(this, &StatisticsManager::sigOnBuffering, w, &StatisticsWorker::sltOnBuffering, q);
    connect(this, &StatisticsManager::sigOnStopping, w, &StatisticsWorker::sltOnStopping, q);
    connect(this, &StatisticsManager::sigOnStopped, w, &StatisticsWorker::sltOnStopped, q);
    connect(this, &StatisticsManager::sigOnEnd, w, &StatisticsWorker::sltOnEnd, q);
    connect(this, &StatisticsManager::sigOnError, w, &StatisticsWorker::sltOnError, q);
    connect(this, &StatisticsManager::sigOnPositionChanged, w, &StatisticsWorker::sltOnPositionChanged, q);
    connect(this, &StatisticsManager::sigOnDurationChanged, w, &StatisticsWorker::sltOnDurationChanged, q);
    connect(this, &StatisticsManager::sigOnBitrateChanged, w, &StatisticsWorker::sltOnBitrateChanged, q);
    connect(this, &StatisticsManager::sigOnEncodedFramerateChanged, w, &StatisticsWorker::sltOnEncodedFramerateChanged, q);
    connect(this, &StatisticsManager::sigSendNoCopyrightEvent, w, &StatisticsWorker::sltSendNoCopyrightEvent, q);
    connect(this, &StatisticsManager::sigSendEvent, w, &StatisticsWorker::sltSendEvent, q);
    connect(this, &StatisticsManager::sigSendVdnRequireFailedEvent, w, &StatisticsWorker::sltSendVdnRequireFailedEvent, q);
    connect(this, &StatisticsManager::sigOnMediaChangeOnStarting, w, &StatisticsWorker::sltOnMediaChangeOnStarting, q);
    connect(this, &StatisticsManager::sigOnAdEnd, w, &StatisticsWorker::sltOnAdEnd, q);
    connect(this, &StatisticsManager::sigOnAdStart, w, &StatisticsWorker::sltOnAdStart, q);
    connect(this, &StatisticsManager::sigOnChangeBitrateType, w, &StatisticsWorker::sltOnChangeBitrateType, q);
    connect(this, &StatisticsManager::sigOnSoftwareStart, w, &StatisticsWorker::sltOnSoftwareStart, q);
    connect(this, &StatisticsManager::sigPlayerinsightEvent, w, &StatisticsWorker::sltSendEvent, q);
    connect(this, &StatisticsManager::sigUpdateData, w, &StatisticsWorker::sltUpdateData, q);
    connect(this, &StatisticsManager::sigClickEvent, w, &StatisticsWorker::sltClickEvent, q);
    connect(this, &StatisticsManager::sigSetFullScreen, w, &StatisticsWorker::sltSetFullScreen, q);
    connect(this, &StatisticsManager::sigPlayerAction, w, &StatisticsWorker::sltPlayerAction, q);
}

void StatisticsManager::setPlayerManager(PlayerManager *manager)
{
    if (manager && manager->getPlayer())
        m_source->attach(manager);
}

void StatisticsManager::detachPlayerManager()
{
    m_source->detach();
}

bool StatisticsManager::hasPlayerManager() const
{
    return m_source->attached();
}

void StatisticsManager::setPlayFailedBeforePlayer(const OrvaError &error)
{
    emit sigOnError(error, true);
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
    g_errorLog = std::move(log);
}
