/*
 * Turns the events of one play into analytics reports. onLoading resets the session, asks the
 * query function for the video's identity and sends the first report; later events update the play
 * time and flags, then send their own. Play time is gathered in spans: m_playTimerStart marks the
 * open one, addPlayTime adds it to the total, and -1 means none is open. The heartbeat clock
 * supplies the time and triggers the periodic report.
 */
#include "TrackLib/rizazeriroro.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "TrackLib/heartbeatclock.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

constexpr int kDefaultHeartbeatMs = 20000;

} // namespace

IDivOvuduvoziz *CreateSession()
{
    auto *session = new RizAzeriroro();
    // The event methods use m_heartbeatTimer without a null check, so Init has to install a clock
    // before the session is handed out.
    if (!session->Init()) {
        delete session;
        ComTool::handleOutOfMemory(true);
        return nullptr;
    }
    return session;
}

void DestorySession(IDivOvuduvoziz *&session)
{
    if (!session)
        return;
    session->deleteLater();
    session = nullptr;
}

RizAzeriroro::RizAzeriroro(QObject *parent)
    : IDivOvuduvoziz(parent)
{
}

RizAzeriroro::~RizAzeriroro()
{
    qDebug() << "TrackLib Destruct" << "[" << "~RizAzeriroro" << "]";
}

bool RizAzeriroro::Init()
{
    setHeartbeatClock(new HeartbeatClock(this));
    return true;
}

// Replaces the clock and takes ownership of the new one, carrying over the interval but not the
// running state. Passing the current clock again does nothing, which keeps it from being deleted
// and then used.
void RizAzeriroro::setHeartbeatClock(HeartbeatClock *clock)
{
    if (!clock || clock == m_heartbeatTimer)
        return;
    const int interval = m_heartbeatTimer ? m_heartbeatTimer->interval() : kDefaultHeartbeatMs;
    delete m_heartbeatTimer;
    m_heartbeatTimer = clock;
    clock->setParent(this);
    clock->setInterval(interval);
    connect(clock, &HeartbeatClock::tick, this, &RizAzeriroro::slotTimeout);
    // The old start was read from another clock's zero point and cannot be compared with the new
    // clock's time.
    m_playTimerStart = -1;
}

void RizAzeriroro::setPlaySessionQueryFunc(PlaySessionQueryFunc func)
{
    m_funcQuery = std::move(func);
}

// Adds the open span without closing it, so each caller must then restart or clear the start, or
// the same time is counted twice. With a start of 1000 and a clock at 4500 it adds 3500.
void RizAzeriroro::addPlayTime()
{
    if (playTimerValid())
        m_statisticsData.playTime += qMax<qint64>(0, m_heartbeatTimer->nowMs() - m_playTimerStart);
}

void RizAzeriroro::restartPlayTimer()
{
    m_playTimerStart = m_heartbeatTimer->nowMs();
}

void RizAzeriroro::setCreateTimeNow()
{
    m_createTime = QString::number(ComNetTool::GetServiceMTime(false));
}

void RizAzeriroro::onLoading(std::string sessionKey)
{
    m_sessionKey = QString::fromStdString(sessionKey);
    m_playReported = false;
    m_position = 0;
    if (!playTimerValid())
        restartPlayTimer();
    setCreateTimeNow();

    // The query function fills these values in place. Without one they stay empty, so no video
    // info is fetched and the heartbeat interval stays as it is.
    std::map<std::string, std::string> identity{{"videoId", ""}, {"videoType", ""}, {"videoTitle", ""}};
    if (m_funcQuery)
        m_funcQuery(m_sessionKey.toStdString(), identity);
    m_videoId = QString::fromStdString(identity["videoId"]);
    m_videoType = QString::fromStdString(identity["videoType"]);
    m_videoTitle = QString::fromStdString(identity["videoTitle"]);
    if (m_videoType == QLatin1String("VOD"))
        fetchVideoInfo();
    // The adapter hands the statistics over before the loading, while the play type is unknown;
    // the configured heartbeat of the play's type applies from here.
    applyHeartbeatInterval();
    sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_3_URL);
}

void RizAzeriroro::fetchVideoInfo()
{
    if (m_videoId.isEmpty())
        return;
    const QByteArray reply = QByteArray::fromStdString(ComNetTool::GetVideoInfo(m_videoId.toStdString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error == QJsonParseError::NoError)
        m_videoInfo = document.object();
}

void RizAzeriroro::onLoaded()
{
    // onLoading set the position to 0, so a value above 1 means play has already moved on, and no
    // loaded report is sent.
    if (m_position > 1)
        return;
    if (m_createTime.isEmpty())
        setCreateTimeNow();
    m_statisticsData.playTime = 0;
    sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_6_URL);
}

void RizAzeriroro::onPlay()
{
    m_firstFramePlayed = true;
    m_suppressBuffering = false;
    m_heartbeatTimer->start();
    // Sent once per loading: resuming after a pause finds m_playReported set, and only onLoading
    // clears it.
    if (!m_playReported)
        sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_1_URL);
    if (!playTimerValid())
        restartPlayTimer();
    m_playReported = true;
}

void RizAzeriroro::onPause()
{
    // The span is added before the report goes out, so the total is up to date when the report is
    // made.
    addPlayTime();
    m_playTimerStart = -1;
    sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_7_URL);
    m_heartbeatTimer->stop();
}

void RizAzeriroro::onSeeking(uint64_t)
{
    // Buffering caused by a seek is not reported. onPlay lifts this, not onSeeked.
    m_suppressBuffering = true;
    addPlayTime();
    m_playTimerStart = -1;
}

void RizAzeriroro::onSeeked()
{
    if (!playTimerValid())
        restartPlayTimer();
}

void RizAzeriroro::onBuffering(uint32_t percent)
{
    if (!m_firstFramePlayed || m_suppressBuffering)
        return;
    // Only the edges are reported: 0, 40, 100, 100 sends one start report at 0 and one end report
    // at the first 100. Values above 100 are ignored.
    if (percent < 100) {
        if (m_isBuffering)
            return;
        addPlayTime();
        m_playTimerStart = -1;
        m_isBuffering = true;
        m_heartbeatTimer->stop();
        sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_18_URL);
    } else if (percent == 100) {
        if (!m_isBuffering)
            return;
        restartPlayTimer();
        m_isBuffering = false;
        sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_19_URL);
    }
}

void RizAzeriroro::onStopped()
{
    onEnd();
}

void RizAzeriroro::onEnd()
{
    // With this cleared, buffering events are ignored until the next onPlay.
    m_firstFramePlayed = false;
    m_suppressBuffering = true;
    addPlayTime();
    m_playTimerStart = -1;
    sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_5_URL);
    m_heartbeatTimer->stop();
}

void RizAzeriroro::onError(const OrvaError &error)
{
    sendPlayException(UrlManager::ALI_VV_STATISTIC_PLAY1_4_URL, error);
}

void RizAzeriroro::onPostionChanged(uint64_t position)
{
    m_position = position;
}

void RizAzeriroro::onDurationChanged(uint64_t) {}

void RizAzeriroro::onBitrateChanged(uint64_t bitrate)
{
    // Keeps the low 32 bits: 4294967297 is stored as 1.
    m_statisticsData.bitrate = static_cast<int32_t>(static_cast<uint32_t>(bitrate));
}

void RizAzeriroro::onEncodedFramerateChanged(uint32_t) {}
void RizAzeriroro::onAdEnd() {}
void RizAzeriroro::onAdStart() {}

void RizAzeriroro::sendNoCopyrightEvent(const _eventparam &param)
{
    sendPlayException(UrlManager::ALI_VV_STATISTIC_PLAY1_24_URL, param.error);
}

void RizAzeriroro::sendVdnRequireFailedEvent(const OrvaError &error)
{
    onError(error);
}

void RizAzeriroro::sendEvent(OrvaError error)
{
    // An event can come before any loading, when no creation time has been set.
    if (m_createTime.isEmpty())
        setCreateTimeNow();
    sendPlayException(UrlManager::ALI_VV_STATISTIC_PLAY1_24_URL, error);
}

void RizAzeriroro::setStatisticsData(const _rizazerirorodata &)
{
    applyHeartbeatInterval();
}

// Takes the interval for the play's type from the server configuration; for other types the clock
// is left alone. A setting of 30 gives 30000 ms, while 0 or 1001 lies outside 1 to 1000 and gives
// the default of 20000 ms.
void RizAzeriroro::applyHeartbeatInterval()
{
    int seconds = 0;
    if (m_videoType == QLatin1String("LIVE"))
        seconds = ComServerConfig::instance()->get_ali_heart_live_timer();
    else if (m_videoType == QLatin1String("VOD"))
        seconds = ComServerConfig::instance()->get_ali_heart_vod_time();
    else
        return;
    const int interval = (seconds >= 1 && seconds <= 1000) ? seconds * 1000 : kDefaultHeartbeatMs;
    // A clock that was running goes on with the new interval; a stopped one is not started here.
    const bool running = m_heartbeatTimer->isActive();
    m_heartbeatTimer->setInterval(interval);
    if (running)
        m_heartbeatTimer->start();
}

void RizAzeriroro::slotTimeout()
{
    // Closing the span and opening a new one at each beat makes the next beat add only the time
    // since this one. The report is sent even when no span is open.
    if (playTimerValid()) {
        addPlayTime();
        restartPlayTimer();
    }
    sendPlayActionRequest(UrlManager::ALI_VV_STATISTIC_PLAY1_2_URL);
}

void RizAzeriroro::setFullScreen(bool on)
{
    sendRequest(on ? UrlManager::ALI_VV_STATISTIC_PLAY1_8_URL : UrlManager::ALI_VV_STATISTIC_PLAY1_9_URL,
                OrvaError(), QString());
}

// Routes a type to the method that builds its report; error matters only for the two exception
// types and text only for clicks.
void RizAzeriroro::sendRequest(UrlManager::URL_TYPE type, const OrvaError &error, const QString &text)
{
    switch (type) {
    case UrlManager::ALI_VV_STATISTIC_PLAY1_4_URL:
    case UrlManager::ALI_VV_STATISTIC_PLAY1_24_URL:
        sendPlayException(type, error);
        return;
    case UrlManager::ALI_VV_STATISTIC_CLICK_EVENT_URL:
        sendClickReport(text);
        return;
    case UrlManager::ALI_VV_STATISTIC_VGIF_LAUNCH_URL:
        onLaunch();
        return;
    case UrlManager::ALI_VV_STATISTIC_VGIF_SETUP_URL:
        onSetupInst();
        return;
    case UrlManager::ALI_VV_STATISTIC_VGIF_UNINST_URL:
        onUninst();
        return;
    case UrlManager::ALI_VV_STATISTIC_VGIF_UPDATE_URL:
        onUpdateSetup();
        return;
    case UrlManager::ALI_VV_STATISTIC_VGIF_RELAUNCH_URL:
        onReLaunch();
        return;
    default:
        break;
    }
    // Relies on the play action types lying together in the enum. A type outside the range sends
    // nothing.
    if (type >= UrlManager::ALI_VV_STATISTIC_PLAY1_1_URL && type <= UrlManager::ALI_VV_STATISTIC_PLAY1_26_URL)
        sendPlayActionRequest(type);
}

QString RizAzeriroro::getOrvaVersion()
{
    // Read anew on each call, so the suffix is not appended twice.
    m_version = QString::fromStdString(ComNetTool::GetOrvaFileVersion());
    if (ComConfig::instance()->isDebugMode())
        m_version += QStringLiteral("_test");
    return m_version;
}
