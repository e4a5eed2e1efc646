/*
 * Stands between the player page and the engine wrapper. Requests are stored in the strategy,
 * which also handles retries, and media go through play or appendMedia to the wrapper. The
 * wrapper's signals come back to the sltRecv slots, which typically update the status, tell the
 * statistics and then signal the page. setMediaPlayerData has to come before play, because play
 * stamps the media with the session key of the stored data. The current media is also read by the
 * statistics thread, so it is written under a lock.
 */
#include "OrvaPlayer/playermanager.h"

#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "Common/log/comlog.h"
#include "Common/net/httpdnsthread.h"
#include "Common/playlist/playlistsyntax.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"
#include "OrvaPlayer/lookbackaddress.h"
#include "OrvaPlayer/p2pcreateurlthread.h"
#include "OrvaPlayer/statisticsmanager.h"
#include "OrvaPlayer/strategy/playerstrategy.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

// Shorter look-backs restart at a seek instead of seeking in the stream.
constexpr qint64 kShortLookBackMs = 120000;

// Both look-back types count; a null media is neither.
bool isLookBackType(const std::shared_ptr<OrvaMedia> &media)
{
    return media && (media->type == OrvaMedia::Type_LookBack || media->type == OrvaMedia::Type_LookBackSeek);
}

} // namespace

PlayerManager::PlayerManager(std::shared_ptr<IOrvaMediaPlayer> player, QObject *parent)
    : IPlayerManager(parent)
    , m_mediaPlayer(std::move(player))
    , m_strategy(std::make_shared<PlayerStrategy>())
    , m_p2pThread(std::make_shared<P2pCreateUrlThread>())
    , m_statisticsManager(std::make_shared<StatisticsManager>())
{
    // Qt finds the argument types of queued signals by name, and drops a queued call whose type is
    // not registered.
    qRegisterMetaType<IPlayerManager::Status>("IPlayerManager::Status");
    qRegisterMetaType<OrvaError>("OrvaError");
    qRegisterMetaType<std::shared_ptr<OrvaMedia>>("std::shared_ptr<OrvaMedia>");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<int64_t>("int64_t");
    // With no player nothing gets connected, which is why the methods below test their pointers
    // before use.
    if (!m_mediaPlayer || !m_strategy) {
        ComTool::handleOutOfMemory(true);
        return;
    }
    m_strategy->setPlayerManager(this);
    statusChanged(Status_NoMedia);
    connectPlayer();
    m_statisticsManager->setPlayerManager(this);
    m_mediaPlayer->setP2pThread(m_p2pThread);
    // Process-wide, started here and released again in the destructor.
    HttpDnsThread::instance()->start(QThread::InheritPriority);
}

PlayerManager::~PlayerManager()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~PlayerManager" << "]";
    // The statistics thread reads the play through this manager: it lets go before anything here goes.
    if (m_statisticsManager)
        m_statisticsManager->detachPlayerManager();
    // Gone before the player is stopped, so a slot run during that stop finds no strategy and
    // starts no retry.
    m_strategy.reset();
    if (m_mediaPlayer) {
        // This kind of stop makes the wrapper ignore the engine's report, so no sigStop comes from
        // a manager that is going away.
        m_mediaPlayer->stopNoReturn();
        m_mediaPlayer.reset();
    }
    m_p2pThread.reset();
    setCurrentMedia(nullptr);
    m_statisticsManager.reset();
    BitrateConfig::freeinstance();
    HttpDnsThread::freeinstance();
}

// Reports the manager has nothing to add to are connected signal to signal; the others pass
// through a slot that updates the status or the statistics first.
void PlayerManager::connectPlayer()
{
    IOrvaMediaPlayer *p = m_mediaPlayer.get();
    connect(p, &IOrvaMediaPlayer::sigLoading, this, &PlayerManager::sltRecvLoading);
    connect(p, &IOrvaMediaPlayer::sigLoaded, this, &PlayerManager::sltRecvOpen);
    connect(p, &IOrvaMediaPlayer::sigErrorInfo, this, &PlayerManager::sltRecvErrorInfo);
    connect(p, &IOrvaMediaPlayer::sigPlay, this, &PlayerManager::sltRecvPlay);
    connect(p, &IOrvaMediaPlayer::sigPause, this, &PlayerManager::sltRecvPause);
    connect(p, &IOrvaMediaPlayer::sigStopped, this, &PlayerManager::sltRecvStop);
    connect(p, &IOrvaMediaPlayer::sigEnd, this, &PlayerManager::sltRecvEnd);
    connect(p, &IOrvaMediaPlayer::sigPositionChanged, this, &PlayerManager::sltRecvPositionChanged);
    connect(p, &IOrvaMediaPlayer::sigBufferProgress, this, &PlayerManager::sltRecvBufferProgress);
    connect(p, &IOrvaMediaPlayer::sigSeekFinished, this, &PlayerManager::sltRecvSeekFinished);
    connect(p, &IOrvaMediaPlayer::sigDurationChanged, this, &PlayerManager::sltRecvDurationChanged);
    connect(p, &IOrvaMediaPlayer::sigMediaChanged, this, &PlayerManager::sltRecvMediaChanged);
    connect(p, &IOrvaMediaPlayer::sigNextMediaError, this, &PlayerManager::sltRecvNextMediaError);
    connect(p, &IOrvaMediaPlayer::sigChangeBitrateSuccess, this, &PlayerManager::sltRecvChangeBitrateSuccess);
    connect(p, &IOrvaMediaPlayer::sigChangeBitrateFailed, this, &IPlayerManager::sigChangeBitrateFailed);
    connect(p, &IOrvaMediaPlayer::sigBitrateChanged, this, &PlayerManager::sltRecvBitrateChanged);
    connect(p, &IOrvaMediaPlayer::sigEncodedFramerateChanged, this, &PlayerManager::sltRecvEncodedFramerateChanged);
    connect(p, &IOrvaMediaPlayer::sigCachedPositionChanged, this, &IPlayerManager::sigCachedPositionChanged);
    connect(p, &IOrvaMediaPlayer::sigCaptureSaved, this, &IPlayerManager::sigCaptureSaved);
    connect(p, &IOrvaMediaPlayer::sigAdEnd, this, &PlayerManager::sltAdEnd);
    connect(p, &IOrvaMediaPlayer::sigFirstAdOpened, this, &PlayerManager::sltFirstAdOpened);
    connect(p, &IOrvaMediaPlayer::sigCaptureFailed, this, &IPlayerManager::sigCaptureFailed);
    connect(p, &IOrvaMediaPlayer::sigVodPtsErrEnt, this, &PlayerManager::sltRecvVodPtsErrEnt);
    connect(p, &IOrvaMediaPlayer::sigGetXP2PUrlErrEnt, this, &PlayerManager::sltSendVodXP2PErrEnt);
    connect(p, &IOrvaMediaPlayer::sigNotifyLogin, this, &IPlayerManager::sigNotifyLogin);
    // Login changes travel the other way, down to the player, and also into this manager's own
    // flag.
    connect(this, &IPlayerManager::sigLoginStatusChanged, p, &IOrvaMediaPlayer::sigLoginStatusChanged);
    connect(this, &IPlayerManager::sigLoginStatusChanged, this, &PlayerManager::slotLoginStatusChanged);
    connect(p, &IOrvaMediaPlayer::sigEventError, this, &PlayerManager::sltEventError);
    connect(this, &IPlayerManager::sigCaptureSaved, this, &PlayerManager::sltRecvCaptureSaved_Test);
    connect(this, &IPlayerManager::sigCaptureFailed, this, &PlayerManager::sltRecvCaptureFailed_Test);
}

// The pointer leads to the strategy's own record and is null without a strategy. Changes go
// through editMediaPlayerData; the statistics thread takes a copy through statisticsSnapshot.
const MediaPlayerData *PlayerManager::getMediaPlayerData() const
{
    return m_strategy ? m_strategy->getMediaPlayerData() : nullptr;
}

PlayerStatisticsSnapshot PlayerManager::statisticsSnapshot() const
{
    // Guards the media pointer against setCurrentMedia. The media itself is shared with the
    // snapshot, while the play data is copied by value.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    PlayerStatisticsSnapshot snapshot;
    snapshot.currentMedia = m_currentMedia;
    if (m_strategy) {
        // Set only together with the copy, so a reader can tell real play data from an untouched
        // record.
        snapshot.hasPlayData = true;
        snapshot.playData = *m_strategy->getMediaPlayerData();
    }
    return snapshot;
}

// Changes to m_currentMedia belong here, or the statistics thread could read the pointer while it
// is being replaced. Do not call this with m_stateMutex held: a std::mutex cannot be locked twice
// by one thread.
void PlayerManager::setCurrentMedia(const std::shared_ptr<OrvaMedia> &media)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_currentMedia = media;
}

bool PlayerManager::isCurrentType(OrvaMedia::Type type) const
{
    return m_currentMedia && m_currentMedia->type == type;
}

bool PlayerManager::isCurrentLookBack() const
{
    return isLookBackType(m_currentMedia);
}

// What the page asked for, which can differ from the type of the media now playing, for instance
// while an advert runs before a live programme. Without data the answer is live.
MediaVideoType PlayerManager::requestKind() const
{
    const MediaPlayerData *data = getMediaPlayerData();
    return data ? data->mediaVideoType : MediaVideoType_Live;
}

// --- Play entry points ---

void PlayerManager::setMediaPlayerData(const MediaPlayerData &data)
{
    playtrace::mark("player manager data");
    ComFile::clearStatisticsData();
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__;
    if (!m_strategy)
        return;
    if (ComLog *log = ComLog::instance())
        log->setMediaDataTime();
    // Comes before the strategy gets the new data, so the old play is stopped while its own record
    // is still in place.
    stopNoReturn();

    // The caller's data is const, so the look-back address goes into a copy.
    MediaPlayerData copy = data;
    if (copy.mediaVideoType == MediaVideoType_LookBack) {
        // The bounds are in seconds and gain three zeros. With a base that has no question mark,
        // begin 1000 and end 4600, the address ends in "?begintimeabs=1000000&endtimeabs=4600000".
        const std::string address = lookBackAddress(copy.hls4Url, copy.lookBackBeginTime, copy.lookBackEndTime);
        copy.currentPlayUrl = address;
        // Filed under the requested bitrate as well, so a lookup by bitrate finds the bounded
        // address and not the bare one.
        copy.bitrateUrlMap.insert(data.bitrateType, address);
    }
    m_strategy->clearRetryCount();
    // Only stores the request. The call without arguments at the end acts on it, so the data and
    // the cleared retry count have to be in place by then.
    m_strategy->setMediaPlayerDataWithoutVdnInfo(copy);
    m_strategy->setIsLiveSingleBitrateMedia(false);
    // A time shift is only stored: timeshiftPlay starts it.
    if (data.mediaVideoType < MediaVideoType_TimeShift)
        m_strategy->setMediaPlayerData();
}

void PlayerManager::auth_play(std::shared_ptr<OrvaMedia> media)
{
    // The media becomes the current one when the player reports it to sltRecvMediaChanged.
    statusChanged(Status_Loading);
    if (m_mediaPlayer)
        m_mediaPlayer->play(media);
}

void PlayerManager::startAd(std::shared_ptr<OrvaMedia> media)
{
    // Adverts take the same way as programmes; the slots tell them apart later by the media's
    // type.
    play(std::move(media));
}

// True means the media was refused and the failure already reported, so the caller has only to
// return. queued says that another media may be playing in front of this one.
bool PlayerManager::refusedLocalAddress(const std::shared_ptr<OrvaMedia> &media, bool queued)
{
    if (media->isLocalFile)
        return false;
    // An empty address does not count as local and is left for later steps to deal with.
    const auto local = [](const OrvaMediaSlice &slice) {
        return !slice.url.isEmpty() && !playlistsyntax::isNetworkAddress(slice.url);
    };
    // One local slice is enough to refuse the whole media, even if the others are network
    // addresses.
    if (std::none_of(media->slices.cbegin(), media->slices.cend(), local))
        return false;
    // The service names the address; a local one (a file: URL, a bare path) would have the
    // player read the viewer's files, and its failure tell the service which of them exist.
    // Nothing of it is opened, and the failure is the same for every such address.
    qWarning() << "[OrvaPlayer]" << __FUNCTION__ << "a play address that is no network address is not played";
    // Every slice is emptied, network ones included, because the media becomes the current one
    // below and is read by others from then on.
    for (OrvaMediaSlice &slice : media->slices)
        slice.url.clear();
    // The error code knows two cases only: types other than VOD all get the live code.
    const bool vod = media->type == OrvaMedia::Type_Vod;
    // Queued behind an advert: that advert does not play on before a failure.
    if (queued)
        stopNoReturn();
    playMediaFailedBeforePlayer(media, OrvaError(vod ? ORVA_ERR_VDN_VOD_LACK_PARAMS : ORVA_ERR_VDN_LIVE_LACK_PARAMS,
                                                 QStringLiteral("play address is not a network address")));
    return true;
}

void PlayerManager::play(std::shared_ptr<OrvaMedia> media)
{
    if (!media || !m_mediaPlayer || !m_strategy)
        return;
    playtrace::mark("player manager play");
    // Keyed before it is published: the statistics thread may read it from then on.
    media->sessionKey = QString::fromStdString(m_strategy->getMediaPlayerData()->playSessionKey);
    // Also done for a media that is refused further down, so the failure is reported against this
    // media and not the previous one.
    setCurrentMedia(media);
    if (media->type == OrvaMedia::Type_TimeShift) {
        // A media without slices gives an empty address. That fails the length test below, where
        // 13 is the length of "begintimeabs=".
        const QString url = media->slices.isEmpty() ? QString() : media->slices.first().url;
        // Recorded before the check, so the play data shows the address even when it is turned
        // down.
        m_strategy->editMediaPlayerData([&url](MediaPlayerData &d) { d.currentPlayUrl = url.toStdString(); });
        // The engine cannot place a time shift without its begin time: a failure, not silence.
        if (url.size() < 13 || !url.contains(QLatin1String("begintimeabs="))) {
            playFailed(OrvaError(QStringLiteral("Timeshift address has no begin time")));
            return;
        }
    }
    if (refusedLocalAddress(media, false))
        return;
    // A retry or a look-back seek goes on with a play the page already knows, so no new loading is
    // announced for it.
    if (!m_strategy->isVpfReTrying() && media->type != OrvaMedia::Type_LookBackSeek)
        statusChanged(Status_Loading);
    m_mediaPlayer->play(media);
}

void PlayerManager::appendMedia(std::shared_ptr<OrvaMedia> media)
{
    // With queued set, a refusal also stops whatever is playing in front.
    if (!m_mediaPlayer || !media || refusedLocalAddress(media, true))
        return;
    // Stamped before the player gets it, as in play. The media is not made current here;
    // sltRecvMediaChanged does that when the player reaches it.
    if (m_strategy)
        media->sessionKey = QString::fromStdString(m_strategy->getMediaPlayerData()->playSessionKey);
    m_mediaPlayer->appendMedia(media);
}

void PlayerManager::stopAd()
{
    // The advert test keeps a late call from reaching the programme that has followed the advert.
    if (isCurrentAdvert() && m_mediaPlayer)
        m_mediaPlayer->stopAd();
}

void PlayerManager::pauseAd(bool pause)
{
    // Tested for the same reason: a late call must not pause or resume the programme.
    if (isCurrentAdvert() && m_mediaPlayer)
        m_mediaPlayer->togglePause(pause);
}

void PlayerManager::slotLoginStatusChanged(bool nStatus, bool bVip)
{
    Q_UNUSED(bVip)
    m_isLogin = nStatus;
}

// --- Status ---

void PlayerManager::statusChanged(const IPlayerManager::Status &status, QString parameter)
{
    // Listeners hear of changes only. Two buffer reports of 40 and 60 give one Status_Buffering,
    // not two.
    if (status == m_status)
        return;
    if (playtrace::on())
        playtrace::mark("player manager status", std::to_string(int(status)).c_str());
    if (status == Status_Loaded)
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Video loaded succeed";
    if (status == Status_Loading && m_statisticsManager && m_currentMedia && !isCurrentAdvert())
        emit m_statisticsManager->sigOnLoaded();
    // Stored before the signal, so a slot that calls statusChanged again is compared with the new
    // value.
    m_status = status;
    emit sigStatusChanged(status, parameter);
}

void PlayerManager::playFailed(const OrvaError &error)
{
    clearTimeshiftStart();
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Play failed. Error message:" << error;
    // The error code travels as the status parameter. If the status is already Status_Error the
    // call changes nothing, so of two failures in a row the page hears the first code.
    statusChanged(Status_Error, error.getErrCode());
}

void PlayerManager::playMediaFailedBeforePlayer(std::shared_ptr<OrvaMedia> media, const OrvaError &error)
{
    // The player never sees this media and will not announce it, so it is made current by hand.
    // The statistics hear of the failure before the page does.
    setCurrentMedia(media);
    if (m_statisticsManager)
        m_statisticsManager->setPlayFailedBeforePlayer(error);
    playFailed(error);
}

void PlayerManager::statisticsUpdateMediaData(std::shared_ptr<OrvaMedia> media)
{
    if (!media)
        return;
    // A local VOD keeps the bitrate in its play data, which sltRecvBitrateChanged uses when the
    // data marks the video as local.
    if (m_strategy && !(media->type == OrvaMedia::Type_Vod && media->isLocalFile)) {
        const int32_t ceiling = media->maxBitrate;
        m_strategy->editMediaPlayerData([ceiling](MediaPlayerData &d) { d.bitrate = ceiling; });
    }
    // The statistics thread reads its own copy: the player goes on changing the media it plays
    // (its duration, state and slice) on this thread.
    if (m_statisticsManager)
        m_statisticsManager->mediaChangeOnStarting(*media);
}

void PlayerManager::sendStatisticsLoadedEvent()
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnLoaded();
}

void PlayerManager::sendStatisticsLoadingEvent()
{
    if (m_statisticsManager && m_strategy)
        emit m_statisticsManager->sigOnLoading(QString::fromStdString(m_strategy->getMediaPlayerData()->playSessionKey));
}

void PlayerManager::bitrateListChanged(const QVector<QString> &names, bool isVod)
{
    QJsonArray list;
    // Walked from the end, so the last name heads the list: LD, HD becomes hd, then ld.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        QJsonObject entry;
        // The page gets the key in lower case, while the title is looked up with the name as
        // given.
        entry.insert(QStringLiteral("bit"), it->toLower());
        entry.insert(QStringLiteral("btTitle"),
                     BitrateConfig::instance()->GetBitrateName(*it, isVod ? OrvaMedia::Type_Vod : OrvaMedia::Type_Live));
        list.append(entry);
    }
    // Sent even when there are no names, as an empty array, so the page can drop the list of the
    // previous media.
    emit sigMediaBitrateListChanged(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

// --- Engine events ---

void PlayerManager::sltRecvLoading()
{
    // Written directly, so no sigStatusChanged goes out and a retry stays hidden from the page. It
    // still moves the status off Status_Error, so if the retry fails too, that failure counts as a
    // change and is told.
    m_status = Status_Loading;
    if (m_statisticsManager)
        emit m_statisticsManager->sigUpdateData();
}

void PlayerManager::sltRecvOpen()
{
    if (m_currentMedia && m_strategy && m_mediaPlayer) {
        const bool programme = !isCurrentAdvert();
        // An advert's opening does not count: the flag speaks of the programme only.
        if (programme)
            m_isOpened = true;
        // Measured on the opened stream: a look-back of 90000 ms is marked short, one of 120000 ms
        // is not.
        if (isCurrentType(OrvaMedia::Type_LookBack) && m_mediaPlayer->getDuration() < kShortLookBackMs)
            m_strategy->editMediaPlayerData([](MediaPlayerData &d) { d.isShortLookBack = true; });
        // Adverts, time shifts, look-backs and local files offer no choice of bitrate.
        const bool listsBitrates = isCurrentType(OrvaMedia::Type_Live)
            || (isCurrentType(OrvaMedia::Type_Vod) && !m_currentMedia->isLocalFile);
        if (listsBitrates && !m_mediaPlayer->getBitrateInfos().isEmpty())
            m_strategy->initBitrateList();
        statusChanged(Status_Loaded);
        emit sigOpen();
        // Comes last, after the page has heard of the opening. An advert says nothing about
        // whether the requested programme plays, so it is left out.
        if (programme)
            m_strategy->playSuccess();
    }
}

void PlayerManager::sltRecvErrorInfo(OrvaError error)
{
    // The statistics are told first, because a slot run by playFailed may already start another
    // play.
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnError(error, true);
    playFailed(error);
}

void PlayerManager::sltRecvPlay()
{
    statusChanged(Status_Play);
    // A play that has really started ends the failure the strategy remembers from before.
    if (m_strategy)
        m_strategy->clearLastPlayFailedState();
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnPlay();
    emit sigPlay();
    ComFile::writeMemoryContent("Statistics/lastcdnid", std::string());
}

void PlayerManager::sltRecvPause()
{
    statusChanged(Status_Pause);
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnPause();
    emit sigPause();
}

void PlayerManager::sltRecvStop()
{
    statusChanged(Status_Stop);
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnStopped();
    emit sigStop();
}

void PlayerManager::sltRecvEnd()
{
    clearTimeshiftStart();
    // Lowered before any signal goes out, since a slot on sigEnd may start the next play.
    m_isOpened = false;
    if (m_strategy)
        m_strategy->clearLastPlayFailedState();
    statusChanged(Status_End);
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnEnd();
    emit sigEnd();
}

// Brings the engine's position onto the programme's scale and ends look-backs. With a look-back
// duration of 3600000, the first position of 3599000 or more triggers endLookBack; that position
// is still passed to the statistics and the page.
void PlayerManager::sltRecvPositionChanged(qint64 pos)
{
    if (!m_currentMedia || !m_mediaPlayer)
        return;
    // For VOD and adverts the page never sees a position beyond the duration. At or past it the
    // duration itself is sent, and neither m_position nor the statistics are touched. While
    // m_duration is 0, a position of 500 is therefore sent as 0.
    if (isCurrentType(OrvaMedia::Type_Vod) || isCurrentAdvert()) {
        if (m_duration <= pos) {
            emit sigPositionChanged(m_duration);
            return;
        }
    }
    m_position = pos;
    // After a look-back seek the stream counts from the seek point. A startTime of 600 seconds and
    // a pos of 5000 give 605000.
    if (isCurrentType(OrvaMedia::Type_LookBackSeek) && m_strategy)
        m_position = qint64(m_strategy->getMediaPlayerData()->startTime) * 1000 + pos;
    // A look-back ends a second early: the stream behind it is live and never ends itself.
    if (isCurrentLookBack() && m_duration - 1000 <= m_position)
        m_mediaPlayer->endLookBack();
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnPositionChanged(uint64_t(m_position));
    emit sigPositionChanged(m_position);
}

void PlayerManager::sltRecvBufferProgress(uint32_t progress)
{
    if (progress > 100)
        return;
    // Only exactly 100 counts as buffered. sigBufferProgress below goes out for each accepted
    // value, even when the status does not change.
    statusChanged(progress == 100 ? Status_Buffered : Status_Buffering);
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnBuffering(progress);
    emit sigBufferProgress(int(progress));
}

void PlayerManager::sltRecvSeekFinished()
{
    statusChanged(Status_SeekFinish);
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnSeekFinished();
    emit sigSeekFinished();
}

// Shared by lengths the engine reports and lengths taken from the request data in
// sltRecvMediaChanged.
void PlayerManager::reportDuration(qint64 duration)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnDurationChanged(uint64_t(duration));
    emit sigDurationChanged(duration);
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "duration:" << duration;
}

void PlayerManager::sltRecvDurationChanged(qint64 duration)
{
    // A look-back's length is the programme's, not the stream's.
    if (isCurrentLookBack())
        return;
    // Stored before it is told, as sltRecvPositionChanged limits positions by it.
    m_duration = duration;
    reportDuration(duration);
}

void PlayerManager::sltRecvMediaChanged(std::shared_ptr<OrvaMedia> media)
{
    if (!media)
        return;
    // Published before the signals below, so that slots asking for the current type get the new
    // media's.
    setCurrentMedia(media);
    // A media has arrived, so an earlier failure of the next media no longer holds.
    if (m_strategy)
        m_strategy->setIsNextMediaError(false);
    const bool retrying = m_strategy && m_strategy->isVpfReTrying();
    // As in play, a retry and a look-back seek are kept from the page.
    if (!retrying && media->type != OrvaMedia::Type_LookBackSeek) {
        if (media->state == 0)
            statusChanged(Status_Loading);
        const bool listsBitrates = media->type == OrvaMedia::Type_Live || media->type == OrvaMedia::Type_Vod;
        // Covers a media that is already past loading when it becomes current. For one that is
        // still loading, sltRecvOpen lists the bitrates once it has opened.
        if (m_status != Status_Loading && listsBitrates && m_strategy && m_mediaPlayer
            && !m_mediaPlayer->getBitrateInfos().isEmpty())
            m_strategy->initBitrateList();
        emit sigMediaChanged(media);
    }
    // Type and request must agree. An advert in front of a live programme fails the test and keeps
    // the length reported through sltRecvDurationChanged.
    const MediaVideoType kind = requestKind();
    const bool lookBack = media->type == OrvaMedia::Type_LookBack && kind == MediaVideoType_LookBack;
    const bool live = media->type == OrvaMedia::Type_Live && kind == MediaVideoType_Live;
    if ((lookBack || live) && m_strategy) {
        // Taken from the request data because sltRecvDurationChanged ignores the stream's length
        // for look-backs. Seconds become milliseconds: 1800 gives 1800000.
        m_duration = qint64(m_strategy->getMediaPlayerData()->videoDuration) * 1000;
        reportDuration(m_duration);
    }
}

void PlayerManager::sltRecvNextMediaError(std::shared_ptr<OrvaMedia> media)
{
    if (!media)
        return;
    // While a VOD may still be retried only its last failure counts.
    const bool vodRetryOpen = isCurrentType(OrvaMedia::Type_Vod) && m_strategy && !m_strategy->isVodPlayretryCountMax()
        && !m_strategy->getMediaPlayerData()->isLocalVideo;
    if (!vodRetryOpen && m_statisticsManager)
        emit m_statisticsManager->sigOnError(OrvaError(ORVA_ERR_UNKNOWN, QString()), true);
    // The strategy is asked in either case; the test above only decides whether the statistics
    // count this failure.
    if (m_strategy)
        m_strategy->nextMediaErrorPlayRetry(media);
}

void PlayerManager::sltRecvChangeBitrateSuccess(int index)
{
    if (!m_strategy || !m_currentMedia)
        return;
    const QString key = m_strategy->index2BitrateType(index);
    // An empty key means the index has no bitrate type; an advert's entry is of no interest to the
    // page either.
    if (key.isEmpty() || key == QLatin1String("AD"))
        return;
    if (m_statisticsManager) {
        const bool live = isCurrentType(OrvaMedia::Type_Live) && m_strategy->getCurrentBitrateType() != QLatin1String("AD");
        if (live || isCurrentType(OrvaMedia::Type_Vod))
            emit m_statisticsManager->sigOnChangeBitrateType(key);
    }
    // The page gets a description that depends on the media's type, whereas the statistics got the
    // bare key.
    emit sigMediaCurrentBitrateChanged(BitrateConfig::instance()->getBottomBarBitrateDesc(key, m_currentMedia->type));
}

void PlayerManager::sltRecvBitrateChanged(uint64_t bitrate)
{
    if (!m_statisticsManager)
        return;
    // The engine's figure is replaced where a fixed or stored one is to be counted. A live SHD at
    // 1800000 is sent as 4000000, while one at 2500000 goes through unchanged.
    uint64_t value = bitrate;
    if (m_currentMedia && m_strategy) {
        const OrvaMedia::Type type = m_currentMedia->type;
        if (type == OrvaMedia::Type_Live && m_strategy->getCurrentBitrateType() == QLatin1String("SHD") && bitrate < 2500000)
            value = 4000000;
        // A range test that rests on the order of the enumerators: a type added between these two
        // would be counted with them.
        if (type >= OrvaMedia::Type_TimeShift && type <= OrvaMedia::Type_LookBackSeek)
            value = 2000000;
        // For a local video the figure comes from the play data and not from the engine.
        if (type == OrvaMedia::Type_Vod && m_strategy->getMediaPlayerData()->isLocalVideo)
            value = uint64_t(m_strategy->getMediaPlayerData()->bitrate);
    }
    emit m_statisticsManager->sigOnBitrateChanged(value);
}

void PlayerManager::sltRecvEncodedFramerateChanged(uint32_t frame)
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnEncodedFramerateChanged(frame);
}

void PlayerManager::sltAdEnd()
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnAdEnd();
    if (ComLog *log = ComLog::instance())
        log->endAdMediaTime();
}

void PlayerManager::sltFirstAdOpened()
{
    if (m_statisticsManager)
        emit m_statisticsManager->sigOnAdStart();
}

void PlayerManager::sltRecvVodPtsErrEnt(QString strErr, QString other)
{
    Q_UNUSED(other)
    if (m_statisticsManager)
        emit m_statisticsManager->sigSendEvent(OrvaError(ORVA_ERR_CDN_VIDEO_PTS, strErr));
}

void PlayerManager::sltSendVodXP2PErrEnt(const QString &strErr, const QString &other)
{
    Q_UNUSED(other)
    const MediaVideoType kind = requestKind();
    // Judged by the request and not by the current media, whose type may be an advert's at that
    // moment.
    if ((kind == MediaVideoType_Live || kind == MediaVideoType_Vod) && m_statisticsManager)
        emit m_statisticsManager->sigSendEvent(OrvaError(ORVA_ERR_P2P_GET_URL, strErr));
}

void PlayerManager::sltEventError(const OrvaError &error)
{
    // Passed on as an event and not to playFailed: a stream that ended too early, as reported by
    // the wrapper, arrives this way.
    sendEvent(error);
}

void PlayerManager::sltRecvCaptureSaved_Test(const QString &path)
{
    // Writes the path to the log only; the page receives it from the same signal.
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << path;
}

void PlayerManager::sltRecvCaptureFailed_Test()
{
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__;
}
