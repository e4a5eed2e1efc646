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

// By signature text, as the events are named everywhere else; queued, so every event reaches
// the statistics thread in the order it was raised.
void StatisticsManager::connectWorker()
{
    const char *const pairs[][2] = {
        {SIGNAL(sigOnLoading(QString)), SLOT(sltOnLoading(QString))},
        {SIGNAL(sigOnLoaded()), SLOT(sltOnLoaded())},
        {SIGNAL(sigOnPlay()), SLOT(sltOnPlay())},
        {SIGNAL(sigOnPause()), SLOT(sltOnPause())},
        {SIGNAL(sigOnSeeking(uint64_t)), SLOT(sltOnSeeking(uint64_t))},
        {SIGNAL(sigOnSeekFinished()), SLOT(sltOnSeekFinished())},
        {SIGNAL(sigOnBuffering(uint32_t)), SLOT(sltOnBuffering(uint32_t))},
        {SIGNAL(sigOnStopping()), SLOT(sltOnStopping())},
        {SIGNAL(sigOnStopped()), SLOT(sltOnStopped())},
        {SIGNAL(sigOnEnd()), SLOT(sltOnEnd())},
        {SIGNAL(sigOnError(OrvaError,bool)), SLOT(sltOnError(OrvaError,bool))},
        {SIGNAL(sigOnPositionChanged(uint64_t)), SLOT(sltOnPositionChanged(uint64_t))},
        {SIGNAL(sigOnDurationChanged(uint64_t)), SLOT(sltOnDurationChanged(uint64_t))},
        {SIGNAL(sigOnBitrateChanged(uint64_t)), SLOT(sltOnBitrateChanged(uint64_t))},
        {SIGNAL(sigOnEncodedFramerateChanged(uint32_t)), SLOT(sltOnEncodedFramerateChanged(uint32_t))},
        {SIGNAL(sigSendNoCopyrightEvent(ConvivaPlayerinsightEvent)), SLOT(sltSendNoCopyrightEvent(ConvivaPlayerinsightEvent))},
        {SIGNAL(sigSendEvent(OrvaError)), SLOT(sltSendEvent(OrvaError))},
        {SIGNAL(sigSendVdnRequireFailedEvent(OrvaError)), SLOT(sltSendVdnRequireFailedEvent(OrvaError))},
        {SIGNAL(sigOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia>)), SLOT(sltOnMediaChangeOnStarting(std::shared_ptr<OrvaMedia>))},
        {SIGNAL(sigOnAdEnd()), SLOT(sltOnAdEnd())},
        {SIGNAL(sigOnAdStart()), SLOT(sltOnAdStart())},
        {SIGNAL(sigOnChangeBitrateType(QString)), SLOT(sltOnChangeBitrateType(QString))},
        {SIGNAL(sigOnSoftwareStart()), SLOT(sltOnSoftwareStart())},
        {SIGNAL(sigPlayerinsightEvent(OrvaError)), SLOT(sltSendEvent(OrvaError))},
        {SIGNAL(sigUpdateData()), SLOT(sltUpdateData())},
        {SIGNAL(sigClickEvent(QString)), SLOT(sltClickEvent(QString))},
        {SIGNAL(sigSetFullScreen(bool)), SLOT(sltSetFullScreen(bool))},
        {SIGNAL(sigPlayerAction(QJsonObject)), SLOT(sltPlayerAction(QJsonObject))},
    };
    for (const auto &pair : pairs) {
        if (!connect(this, pair[0], m_worker, pair[1], Qt::QueuedConnection))
            qWarning() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "not connected:" << pair[0] + 1;
    }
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
