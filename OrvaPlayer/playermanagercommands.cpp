/*
 * Carries out the user's commands on the current play: time shift, bitrate change, stop, pause,
 * seek, and the plain engine settings. A command usually updates the manager's own state and
 * raises its signals first, then tells the statistics manager, and only then calls the engine
 * wrapper. The strategy holds the play data and takes over where the engine cannot act alone, as
 * in look-back seeks and some bitrate changes. The engine, strategy and statistics pointers are
 * tested before use, so a command lacking one of them skips that part. The stop variants share one
 * routine, which also forgets the time shift start that is kept for the whole process.
 */
#include "OrvaPlayer/playermanager.h"

#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "Common/log/comlog.h"
#include "Common/nettool/comnettool.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "OrvaPlayer/p2pcreateurlthread.h"
#include "OrvaPlayer/statisticsmanager.h"
#include "OrvaPlayer/strategy/playerstrategy.h"

#include <QDebug>
#include <mutex>

namespace {

std::mutex g_timeshiftLock;
// Empty means that no time shift is on record. It is a process-wide text, so a stop in one manager
// clears it for every other.
std::string g_timeshiftStart; // guarded by g_timeshiftLock

} // namespace

// An empty start never matches, even when nothing is on record, so timeshiftPlay does not take it
// for a repeat.
bool PlayerManager::isTimeshiftStart(const std::string &startTime)
{
    std::lock_guard<std::mutex> lock(g_timeshiftLock);
    return !g_timeshiftStart.empty() && g_timeshiftStart == startTime;
}

void PlayerManager::setTimeshiftStart(const std::string &startTime)
{
    std::lock_guard<std::mutex> lock(g_timeshiftLock);
    g_timeshiftStart = startTime;
}

void PlayerManager::clearTimeshiftStart()
{
    std::lock_guard<std::mutex> lock(g_timeshiftLock);
    g_timeshiftStart.clear();
}

// Stops the current play, moves the session to a new key, asks for the rights, then builds a
// one-slice media and hands it to the engine. Each failure on the way returns before the engine is
// called.
void PlayerManager::timeshiftPlay(const std::string &startTime, long begineTime)
{
    Q_UNUSED(begineTime)
    // The time shift already playing from this start goes on undisturbed.
    if (isTimeshiftStart(startTime)) {
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "same timeshift start:"
                 << QString::fromStdString(startTime);
        return;
    }
    // This must come before setTimeshiftStart, because stopping clears the recorded start. In the
    // other order the new start would be lost and a repeated click would restart the play.
    stopNoReturn();
    if (ComLog *log = ComLog::instance())
        log->startMediaTime();
    ComFile::clearStatisticsData();
    setTimeshiftStart(startTime);
    qDebug() << "[UserAction]" << "User click timeshift, seek time :" << QString::fromStdString(startTime);
    if (!m_strategy)
        return;

    std::string newKey;
    // Zero means success, and only then does the play data take the new key. The loading event
    // below reads the key back from the strategy, so it reports the one in force.
    if (IPlaySessionManager::Instance()->CloneLiveToShift(m_strategy->getMediaPlayerData()->playSessionKey, newKey) == 0)
        m_strategy->editMediaPlayerData([&newKey](MediaPlayerData &d) { d.playSessionKey = newKey; });
    slotLoadingNewMedia(QString::fromStdString(m_strategy->getMediaPlayerData()->playSessionKey));

    const MediaPlayerData &data = *m_strategy->getMediaPlayerData();
    const auto rights = ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(ComNetTool::VDN_SHIFT, data.channelId, startTime);
    if (!rights.first) {
        // The start was recorded before the rights were known. Left in place, it would make the
        // next request for the same start return early as already playing.
        clearTimeshiftStart();
        if (rights.second.getErrType() == ORVA_ERR_META_NO_COPYRIGHT)
            emit sigMediaCopyRightChanged(false);
        else
            playFailed(rights.second);
        return;
    }

    auto media = std::make_shared<OrvaMedia>();
    media->type = OrvaMedia::Type_TimeShift;
    media->sessionKey = QString::fromStdString(newKey);
    OrvaMediaSlice slice;
    // The joining sign depends on whether the address already has a query. With "a.m3u8?x=1" and
    // start "1500" the result is "a.m3u8?x=1&begintimeabs=1500000"; with plain "a.m3u8" the sign
    // is "?". The zeros are appended as text, so startTime must be plain digits for the value to
    // stay a number.
    const std::string url = data.hls4Url + (data.hls4Url.find('?') != std::string::npos ? "&" : "?")
        + "begintimeabs=" + startTime + "000";
    slice.url = QString::fromStdString(url);
    media->slices.append(slice);
    if (refusedLocalAddress(media, false))
        return;
    m_strategy->editMediaPlayerData([&url](MediaPlayerData &d) { d.currentPlayUrl = url; });
    // The statistics data and the Loading status are set before the engine gets the media, so
    // whatever it reports comes after them.
    statisticsUpdateMediaData(media);
    statusChanged(Status_Loading);
    if (m_mediaPlayer)
        m_mediaPlayer->play(media);
}

// Takes one of three routes: live switched inside the engine, network video on demand switched
// inside the engine, or a switch made by the strategy. Each route resets the retry strategy for
// the new key before switching. Other media types, adverts and time shifts among them, are
// ignored.
void PlayerManager::changeBitrate(const QString &bit)
{
    if (!m_mediaPlayer || !m_strategy || !m_currentMedia)
        return;
    const OrvaMedia::Type type = m_currentMedia->type;
    if (type != OrvaMedia::Type_Vod && type != OrvaMedia::Type_Live)
        return;
    const QString key = BitrateConfig::instance()->GetBitrateTypeFromName(bit, type == OrvaMedia::Type_Vod ? 5 : 1);
    if (key.isEmpty())
        return;
    const int index = m_strategy->bitrateType2Index(key);
    const MediaVideoType kind = requestKind();
    const QList<OrvaMediaBitrateInfo> infos = m_mediaPlayer->getBitrateInfos();
    const int current = m_mediaPlayer->getCurrentBitrateInfoIndex();
    // The clamping only keeps the list lookup in range. With three entries and index 7, the log
    // shows the bitrate of entry 0 followed by the raw 7.
    auto trace = [&]() {
        const int from = current >= 0 && current < infos.size() ? current : 0;
        const int to = index >= 0 && index < infos.size() ? index : 0;
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Change bitate from "
                 << infos.value(from).bitrate << from << ", to " << infos.value(to).bitrate << index;
    };

    // A live switch inside the engine needs a known bitrate, a media with more than one, and an
    // index. "AD" is excepted from the index because it is passed to the engine as -1.
    if (type == OrvaMedia::Type_Live && kind == MediaVideoType_Live && m_strategy->hasBitrate(key)
        && !m_strategy->getIsLiveSingleBitrateMedia() && (index >= 0 || key == QLatin1String("AD"))) {
        if (key == QLatin1String("AD")) {
            emit sigMediaCurrentBitrateChanged(BitrateConfig::instance()->getBottomBarBitrateDesc(key, type));
            m_strategy->resetRetryStrategy(key);
            if (m_statisticsManager)
                emit m_statisticsManager->sigOnChangeBitrateType(key);
            m_mediaPlayer->changeBitrate(-1);
            return;
        }
        // Unlike the "AD" case, no display signal is raised here for the chosen bitrate.
        trace();
        m_strategy->resetRetryStrategy(key);
        m_mediaPlayer->changeBitrate(index);
        return;
    }
    if (type == OrvaMedia::Type_Vod && !m_currentMedia->isLocalFile && kind == MediaVideoType_Vod) {
        // With three entries, 0 to 2 are valid. If 1 is in use, asking for 1 or 3 changes nothing
        // and leaves the retry strategy as it was.
        if (index < 0 || index >= infos.size() || index == current) {
            qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "no change of bitrate to" << key << "at" << index << "of"
                     << infos.size() << "(in use:" << current << ")";
            return;
        }
        trace();
        m_strategy->resetRetryStrategy(key);
        m_mediaPlayer->changeBitrate(index);
        return;
    }
    // Reached by local files, by live media with a single bitrate or no index for the key, and
    // when the requested kind differs from the type of the current media. The display is updated
    // before the strategy makes the switch.
    if (m_strategy->hasBitrate(key)) {
        emit sigMediaCurrentBitrateChanged(BitrateConfig::instance()->getBottomBarBitrateDesc(key, type));
        m_strategy->resetRetryStrategy(key);
        m_strategy->changeBitrate(key);
    } else {
        // An unknown name: the display returns to the bitrate in use.
        emit sigMediaCurrentBitrateChanged(
            BitrateConfig::instance()->getBottomBarBitrateDesc(m_strategy->getCurrentBitrateType(), type));
    }
}

// Common body of the three stops. The kind decides two things: a bitrate change keeps m_isOpened
// as it is, and only a full stop calls the engine's stop() instead of stopNoReturn().
void PlayerManager::stopPlay(StopKind kind)
{
    clearTimeshiftStart();
    if (kind == StopKind::Stop)
        qDebug() << "[OrvaPlayer]" << "logkey_player_detail" << __FUNCTION__ << " line: " << __LINE__ << "stop";
    if (kind != StopKind::ForBitrateChange)
        m_isOpened = false;
    // The Stoping status and both signals go out before the duration and position are reset and
    // before the engine is told to stop.
    statusChanged(Status_Stoping);
    emit sigStoping();
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnStopping();
    // A look-back keeps its programme's length.
    if (!isCurrentLookBack())
        m_duration = 0;
    m_position = 0;
    if (m_mediaPlayer) {
        if (kind == StopKind::Stop)
            m_mediaPlayer->stop();
        else
            m_mediaPlayer->stopNoReturn();
    }
    if (m_strategy)
        m_strategy->clearLastPlayFailedState();
}

void PlayerManager::stop()
{
    stopPlay(StopKind::Stop);
}

void PlayerManager::stopNoReturn()
{
    stopPlay(StopKind::NoReturn);
}

void PlayerManager::stopNoReturnWithChangeBitrate()
{
    stopPlay(StopKind::ForBitrateChange);
}

void PlayerManager::togglePause(bool pause)
{
    qDebug() << "[OrvaPlayer]" << "logkey_player_detail" << __FUNCTION__ << " line: " << __LINE__ << "togglePause";
    if (!m_currentMedia)
        return;
    // An advert is never paused by the user: pausing it ends it.
    if (isCurrentAdvert()) {
        stop();
        return;
    }
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__
             << (pause ? "User click the pause button" : "User click the play button");
    if (m_mediaPlayer)
        m_mediaPlayer->togglePause(pause);
}

// Live, time shift and advert plays cannot be sought, so the request is dropped without a signal.
// With no current media the guard lets the request through to the engine.
void PlayerManager::seek(qint64 pos)
{
    if (m_currentMedia && !isCurrentLookBack() && !isCurrentType(OrvaMedia::Type_Vod))
        return;
    emit sigSeeking();
    // For a short look-back or a look-back already sought, the strategy acts first, and the engine
    // then seeks as well.
    const bool shortLookBack = isCurrentType(OrvaMedia::Type_LookBack) && m_strategy
        && m_strategy->getMediaPlayerData()->isShortLookBack;
    if ((shortLookBack || isCurrentType(OrvaMedia::Type_LookBackSeek)) && m_strategy) {
        m_strategy->lookBackSeek(pos);
        // A restart that could not be played leaves nothing to seek in.
        if (m_status == Status_Error)
            return;
    }
    if (m_mediaPlayer) {
        if (m_statisticsManager)
            emit m_statisticsManager->sigOnSeeking(uint64_t(pos));
        statusChanged(Status_Seeking);
        m_mediaPlayer->seek(pos);
    }
}

// The setters from here on store nothing: without an engine wrapper the value is dropped, and
// isMute and getVolume then report false and 0.
void PlayerManager::setMute(bool mute)
{
    if (m_mediaPlayer)
        m_mediaPlayer->setMute(mute);
}

void PlayerManager::setVolume(int volume)
{
    if (m_mediaPlayer)
        m_mediaPlayer->setVolume(volume);
}

void PlayerManager::setAspectRatio(AspectRatioMode mode, double ratio)
{
    if (m_mediaPlayer)
        m_mediaPlayer->setAspectRatio(mode, ratio);
}

void PlayerManager::toggleSaveImage()
{
    if (m_mediaPlayer)
        m_mediaPlayer->toggleSaveImage();
}

void PlayerManager::capture(const QString &path, QString fmt)
{
    if (m_mediaPlayer)
        m_mediaPlayer->capture(path, fmt);
}

void PlayerManager::TestStopUpdate()
{
    if (m_mediaPlayer)
        m_mediaPlayer->TestStopUpdate();
}

void PlayerManager::TestContinueUpdate()
{
    if (m_mediaPlayer)
        m_mediaPlayer->TestContinueUpdate();
}

void PlayerManager::sltSetVideoRender(QObject *pRender)
{
    if (m_mediaPlayer)
        m_mediaPlayer->setVideoRender(pRender);
}

// The speed is passed on only while a strategy and a current media exist. A speed set earlier is
// not remembered for the next play.
void PlayerManager::setSpeed(const QString &speed)
{
    if (m_mediaPlayer && m_strategy && m_currentMedia)
        m_mediaPlayer->setSpeed(speed);
}

// The number is cast unchecked, so callers must pass a value of MediaVideoType.
void PlayerManager::mediaTypeChanged(int mediaType)
{
    if (m_strategy)
        m_strategy->setMediaType(static_cast<MediaVideoType>(mediaType));
}

bool PlayerManager::isMute() const
{
    return m_mediaPlayer ? m_mediaPlayer->isMute() : false;
}

int PlayerManager::getVolume() const
{
    return m_mediaPlayer ? m_mediaPlayer->getVolume() : 0;
}

QWidget *PlayerManager::getRenderWidget()
{
    return m_mediaPlayer ? m_mediaPlayer->getRenderWidget() : nullptr;
}

void PlayerManager::setBitrateRange(const std::string &range)
{
    Q_UNUSED(range)
}

// Without a P2P thread there is nothing to start, and that counts as success.
bool PlayerManager::init()
{
    return m_p2pThread ? m_p2pThread->init() : true;
}

void PlayerManager::vodVdnRequestFailed(const OrvaError &error)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnError(error, true);
    playFailed(error);
}

void PlayerManager::slotPlayerinsightEvent(OrvaError errInfo)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigPlayerinsightEvent(errInfo);
    if (!errInfo.getHttpDnsIpStatus() && errInfo.getErrType() != ORVA_ERR_META_NO_COPYRIGHT)
        playFailed(errInfo);
}

void PlayerManager::sendEvent(OrvaError errInfo)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigSendEvent(errInfo);
}

void PlayerManager::sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &attribute)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigSendNoCopyrightEvent(attribute);
}

void PlayerManager::ProduceAttrAndSendNoCopyrightEvent()
{
    const MediaPlayerData *data = getMediaPlayerData();
    if (!data)
        return;
    ConvivaPlayerinsightEvent event;
    event.eventName = "NO_COPYRIGHT_EVENT";
    // Only the title depends on the kind of play; the region and address fields below are filled
    // for all kinds.
    switch (data->mediaVideoType) {
    case MediaVideoType_Live:
    case MediaVideoType_TimeShift:
        event.title = data->channelId;
        break;
    case MediaVideoType_LookBack: {
        // Drops everything up to the first closing bracket. Channel "c1" with title "[x]News"
        // gives "c1 News", and a title without a bracket is used whole.
        const size_t bracket = data->title.find(']');
        event.title = data->channelId + " " + (bracket == std::string::npos ? data->title : data->title.substr(bracket + 1));
        break;
    }
    case MediaVideoType_Vod:
        event.title = "[" + data->videoId + "]" + data->title;
        break;
    }
    event.isp = data->ispCode;
    event.city = data->cityCode;
    event.province = data->provinceCode;
    event.country = data->countryCode;
    event.ip = data->userIp;
    sendNoCopyrightEvent(event);
}

// Also called directly by timeshiftPlay, with the session key as the data.
void PlayerManager::slotLoadingNewMedia(const QString &data)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnLoading(data);
}

void PlayerManager::slotClickEvent(const QString &data)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigClickEvent(data);
}

void PlayerManager::slotSetFullScreen(bool fullScreen)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigSetFullScreen(fullScreen);
}

void PlayerManager::slotPlayerAction(QJsonObject action)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigPlayerAction(action);
}

// A failed request fails the play, and the live information that came with it is not used.
void PlayerManager::sltUpdateMediaLiveVdnInfo(bool ok, MediaLiveVdnInfo live)
{
    if (!ok) {
        playFailed(OrvaError(QStringLiteral("require vdn failed!")));
        return;
    }
    if (m_strategy)
        m_strategy->updateMediaLiveVdnInfo(live);
}

void PlayerManager::sltResposeCopyright(bool isHasCopyright)
{
    emit sigMediaCopyRightChanged(isHasCopyright);
}
