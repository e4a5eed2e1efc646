/*
 * Stands between one player manager, the shared media data and the pages. Manager signals arrive
 * in slots such as slotStatusChanged(), which turn them into play-state codes, flags and signals
 * for the pages; page commands go the other way through player(), which yields null when there is
 * no manager. initialize() must follow the handover of the media data and runs once per model,
 * since it makes the manager and all links. Playback also drives a single display-sleep hold,
 * taken on load or play and given back on pause, stop or destruction.
 */
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/log/comlog.h"
#include "Common/nettool/comnettool.h"
#include "Common/trace/playtrace.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/mediamanager.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>
#include <algorithm>

// True once a live, time-shift, look-back or on-demand item has opened; Status_Loaded is then
// ignored until Status_Loading clears the flag. An advert leaves it false, so the programme that
// loads after the advert is still announced.
bool OrvaPlayerControlModel::s_programmeOpened = false;
qint64 OrvaPlayerControlModel::s_lastRightsCheckTime = -1;
int OrvaPlayerControlModel::s_rightsHitCount = 0;

namespace {

// The system is told the user is active once per this many seconds of playing position.
constexpr qint64 kActivityPingSeconds = 20;

// The play-state codes every page reads.
enum PlayState {
    // slotLoadDataChanged() compares incoming states with this value and passes them to
    // setPlaystate() unchanged, so its sender has to use the same numbering.
    LOADING_MEDIA_STATUS = 11,
    OPEN_MEDIA = 12,
    PLAY_MEDIA = 13,
    OPEN_AD_MEDIA = 14,
    OPEN_VOD_MEDIA = 15,
    OPEN_LIVE_MEDIA = 16,
    OPEN_SHIFTTIME_MEDIA = 17,
    OPEN_BACKPLAY_MEDIA = 18,
    PAUSE_MEDIA = 19,
    STOP_MEDIA = 20,
    PLAY_ERROR = 21,
    PLAY_END = 22,
    // Each code from here on is the matching open code plus 10: an advert opens as 14 and plays as
    // 24, a look-back opens as 18 and plays as 28.
    PLAY_AD_MEDIA = 24,
    PLAY_VOD_MEDIA = 25,
    PLAY_LIVE_MEDIA = 26,
    PLAY_SHIFTTIME_MEDIA = 27,
    PLAY_LOOKBACK_MEDIA = 28
};

// Tells play() that unpausing is not enough and a replay is needed. Status_Null is not in the set,
// so a manager reporting it is treated like a paused one.
bool endedOrStopped(int status)
{
    return status == IPlayerManager::Status_Stop || status == IPlayerManager::Status_Stoping
        || status == IPlayerManager::Status_End || status == IPlayerManager::Status_Error;
}

// The play-timing probes of the log; none once the log is gone at exit.
template <typename Probe>
void timing(Probe probe)
{
    if (ComLog *log = ComLog::instance())
        probe(*log);
}

// The player library's own maker; the model is the manager's Qt parent, as the player page
// expects, while destroyPlayerManager still gives it back.
IPlayerManager *makePlayerManager(QObject *parent)
{
    IPlayerManager *manager = createPlayerManager();
    if (manager)
        manager->setParent(parent);
    return manager;
}

} // namespace

OrvaPlayerControlModel::OrvaPlayerControlModel(ITaskHub *taskHub, QObject *parent)
    : ComModel(taskHub, parent), m_makePlayer(&makePlayerManager), m_destroyPlayer(&destroyPlayerManager),
      m_localClock(&QDateTime::currentDateTime)
{
    registerTimeShiftHandlers();
}

OrvaPlayerControlModel::~OrvaPlayerControlModel()
{
    // The manager, a Qt child, goes with this object when freePlayer() did not run.
    ControlTool::forgetPlayer(m_player);
    // Gives back a hold still open when the model goes during playback. With no hold it returns
    // early, so no guard is created just for the destructor.
    releaseDisplaySleep();
    qDebug() << "OrvaMain Destruct" << QStringLiteral("[%1]").arg(QLatin1String("~OrvaPlayerControlModel"));
    qDebug() << "[OrvaMain]" << "~OrvaPlayerControlModel" << "line:" << __LINE__ << "Free OrvaPlayerControlModel";
}

bool OrvaPlayerControlModel::Init()
{
    return true;
}

// Must be called before initialize(), where the maker is used. Maker and destroyer belong
// together, since freePlayer() hands the made manager to the stored destroyer.
void OrvaPlayerControlModel::setPlayerManagerSeam(PlayerManagerMaker make, PlayerManagerDestroyer destroy)
{
    m_makePlayer = std::move(make);
    m_destroyPlayer = std::move(destroy);
}

// Set the guard while no hold is open: releaseDisplaySleep() gives its cookie to whichever guard
// is current. A guard set before first use also keeps guard() from creating the default one.
void OrvaPlayerControlModel::setDisplaySleepGuard(std::unique_ptr<IDisplaySleepGuard> guard)
{
    m_guard = std::move(guard);
}

// The statics belong to the process, not to a model, so without this reset a new model would start
// with the opened flag left by the previous one.
void OrvaPlayerControlModel::resetProcessState()
{
    s_programmeOpened = false;
    s_lastRightsCheckTime = -1;
    s_rightsHitCount = 0;
}

// The order matters: initPlayer() makes the manager that connectSelfSlots() links to and that
// initMediaComponent() registers with ControlTool.
void OrvaPlayerControlModel::initialize()
{
    initPlayer();
    connectSelfSlots();
    initMediaComponent();
}

void OrvaPlayerControlModel::initPlayer()
{
    // A missing manager or missing media data is logged but does not end the setup. The command
    // methods cope later by testing for null.
    m_player = m_makePlayer ? m_makePlayer(this) : nullptr;
    if (!m_player)
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "no player manager was made";
    if (!m_mediaData)
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "no media data model";
    ComMediaData *media = m_mediaData;
    IPlayerManager *manager = m_player;
    link(manager, &IPlayerManager::sigPositionChanged, this, &OrvaPlayerControlModel::setPosition);
    link(manager, &IPlayerManager::sigBufferProgress, this, &OrvaPlayerControlModel::setBufferprocess);
    link(manager, &IPlayerManager::sigDurationChanged, this, &OrvaPlayerControlModel::setDuration);
    link(manager, &IPlayerManager::sigStatusChanged, this, &OrvaPlayerControlModel::slotStatusChanged);
    link(manager, &IPlayerManager::sigIsSupportShifting, media, &ComMediaData::setIsSupportShifttime);
    link(manager, &IPlayerManager::sigMediaCopyRightChanged, this, &OrvaPlayerControlModel::setIsHaveCopyRight);
    link(manager, &IPlayerManager::sigMediaBitrateListChanged, media, &ComMediaData::reqSetMediaListBitrates);
    link(manager, &IPlayerManager::sigMediaCurrentBitrateChanged, media, &ComMediaData::setMediaCurrentBitrate);
    link(manager, &IPlayerManager::sigChangeBitrateFailed, this, &OrvaPlayerControlModel::sigChangeBitrateFailed);
    link(manager, &IPlayerManager::sigMediaChanged, this, &OrvaPlayerControlModel::slotMediaChanged);
    // Passes through a slot of this model instead of going straight to the page signal, because
    // the server configuration decides whether the cached position is shown.
    link(manager, &IPlayerManager::sigCachedPositionChanged, this, &OrvaPlayerControlModel::slotCachedPositionChanged);
    link(manager, &IPlayerManager::sigCaptureSaved, this, &OrvaPlayerControlModel::slotCaptureSaved);
    link(manager, &IPlayerManager::sigCaptureFailed, this, &OrvaPlayerControlModel::sigCaptureFailed);
    link(manager, &IPlayerManager::sigNotifyLogin, this, &OrvaPlayerControlModel::sigNotifyLogin);
    link(this, &OrvaPlayerControlModel::playstateChanged, media, &ComMediaData::sigPlayerStatusChanged);
    link(this, &OrvaPlayerControlModel::playstateChanged, media, &ComMediaData::slotPlayerStatusChanged);
    // From here the direction turns: events of the media data go to the manager without passing
    // through a method of this model.
    link(media, &ComMediaData::mediaTypeChanged, manager, &IPlayerManager::mediaTypeChanged);
    link(media, &ComMediaData::sigLoadingNewMedia, manager, &IPlayerManager::slotLoadingNewMedia);
    link(media, &ComMediaData::sigClickEvent, manager, &IPlayerManager::slotClickEvent);
    link(media, &ComMediaData::sigSetFullScreen, manager, &IPlayerManager::slotSetFullScreen);
    link(media, &ComMediaData::sigPlayerAction, manager, &IPlayerManager::slotPlayerAction);
    link(media, &ComMediaData::sigPlayFailed, manager, &IPlayerManager::playFailed);
    link(media, &ComMediaData::sigLoginStatusChanged, manager, &IPlayerManager::sigLoginStatusChanged);
}

void OrvaPlayerControlModel::connectSelfSlots()
{
    ComMediaData *media = m_mediaData;
    link(media, &ComMediaData::sigPlayMedia, this, &OrvaPlayerControlModel::playMediaInfo);
    link(media, &ComMediaData::sigLoadingDataState, this, &OrvaPlayerControlModel::slotLoadDataChanged);
    link(media, &ComMediaData::sigAppendMedia, this, &OrvaPlayerControlModel::slotAppendMedia);
    link(media, &ComMediaData::vodVdnRequestFailed, this, &OrvaPlayerControlModel::sltVodVdnRequestFailed);
    link(media, &ComMediaData::sigVodPlayerinsightEvent, m_player, &IPlayerManager::slotPlayerinsightEvent);
}

void OrvaPlayerControlModel::initMediaComponent()
{
    m_mediaTool = new MediaManager(this, this);
    ControlTool::setPlayer(m_player);
    // The tool is the context object of the connection, so Qt drops the lambda when the tool is
    // destroyed and the captured pointer is not used afterwards.
    connect(this, &OrvaPlayerControlModel::playstateChanged, m_mediaTool,
            [tool = m_mediaTool](int state, QString) { tool->slotSetMediaPlayerStatus(state); });
}

// The common way to the manager for commands. The first miss is logged with the caller's name and
// further misses stay quiet; finding a manager clears the flag, so a later loss is logged again.
IPlayerManager *OrvaPlayerControlModel::player(const char *function)
{
    if (m_player) {
        m_missingPlayerLogged = false;
        return m_player;
    }
    if (!m_missingPlayerLogged) {
        qDebug() << "[OrvaMain]" << function << "line:" << __LINE__ << "no player manager: nothing done";
        m_missingPlayerLogged = true;
    }
    return nullptr;
}

void OrvaPlayerControlModel::freePlayer()
{
    if (!m_player)
        return;
    // ControlTool lets go of the pointer before the manager is destroyed, so it does not keep a
    // dangling one. Clearing m_player at the end turns a second call into a no-op.
    ControlTool::forgetPlayer(m_player);
    if (m_destroyPlayer)
        m_destroyPlayer(m_player);
    m_player = nullptr;
}

void OrvaPlayerControlModel::setPlaystate(int state, QString parameter)
{
    // The start time is stored before the signal goes out, so a listener that asks livePlayTime()
    // at once gets the new programme's time. Repeated states are emitted again, unlike in
    // setPlayOrPause().
    if (state == OPEN_LIVE_MEDIA)
        m_livePlayStartTime = ComNetTool::GetServiceTime(false);
    if (playtrace::on())
        playtrace::mark("page play state", std::to_string(state).c_str());
    m_playstate = state;
    emit playstateChanged(state, parameter);
}

void OrvaPlayerControlModel::setPlayOrPause(bool play)
{
    if (m_bPlayOrPause == play)
        return;
    m_bPlayOrPause = play;
    emit sigPlayOrPauseChanged(play);
}

void OrvaPlayerControlModel::slotStatusChanged(IPlayerManager::Status status, QString parameter)
{
    ComMediaData *media = m_mediaData;
    // Read once before any signal is emitted. A listener of the general code may change the
    // current type, and the specific code that follows must still describe the item this status
    // was about. Without media data the kind is -1, which gets no specific code.
    const int kind = media ? media->currentMediaType() : -1;
    switch (status) {
    case IPlayerManager::Status_Error:
        qDebug() << "slotStatusChanged" << "line:" << __LINE__ << "state = PLAY_ERROR";
        setPlaystate(PLAY_ERROR, parameter);
        break;
    case IPlayerManager::Status_Loading:
        s_programmeOpened = false;
        // Clears the kind until slotMediaChanged() brings the type of the new item.
        if (media)
            media->setCurrentMediaType(-1);
        timing([](ComLog &log) {
            log.startLoadMediaTime();
            log.getT2();
        });
        break;
    case IPlayerManager::Status_Loaded:
        if (s_programmeOpened)
            break;
        // The general code goes out first and openedByKind() adds the specific one. A live
        // programme thus gives 12 and 16 when loaded, then 13 and 26 when it plays.
        setPlaystate(OPEN_MEDIA);
        if (kind != OrvaMedia::Type_Ad) {
            const int playType = media ? media->getMediaType() : -1;
            timing([playType](ComLog &log) {
                log.openMediaTime();
                log.setMediaType(playType);
                log.getT3();
            });
        } else {
            timing([](ComLog &log) { log.openAdMediaTime(); });
        }
        openedByKind(kind);
        takeDisplaySleep();
        break;
    case IPlayerManager::Status_Play:
        setPlayOrPause(true);
        // Cleared before the signals below, so a listener that calls playOrPause() in response
        // finds the player running and pauses it.
        m_isStop = false;
        setPlaystate(PLAY_MEDIA);
        playedByKind(kind);
        emit playing();
        takeDisplaySleep();
        break;
    case IPlayerManager::Status_Pause:
        setPlayOrPause(false);
        setPlaystate(PAUSE_MEDIA);
        emit paused();
        releaseDisplaySleep();
        break;
    case IPlayerManager::Status_End:
        // playOrPause() ignores clicks while the advert flag is set, so it is cleared before
        // PLAY_END reaches the pages. The display hold is left alone here; pause and stop are the
        // states that return it.
        if (media && media->isPlayingAd())
            media->setIsPlayingAd(false);
        setPlayOrPause(false);
        m_isStop = true;
        setPlaystate(PLAY_END);
        emit playend();
        break;
    case IPlayerManager::Status_Stop:
        if (kind != OrvaMedia::Type_Ad)
            timing([](ComLog &log) { log.endMediaTime(); });
        m_isStop = true;
        // The programme times are gone before STOP_MEDIA is announced, whereas the title is
        // cleared only after it, so a listener can still read the title.
        if (media)
            media->clearProgramTimeInfo();
        setPlaystate(STOP_MEDIA);
        setPlayOrPause(false);
        if (media)
            media->setMediaTitleInfo(QString());
        emit stopped();
        releaseDisplaySleep();
        break;
    case IPlayerManager::Status_Buffering:
        timing([](ComLog &log) { log.startBuffer(); });
        break;
    case IPlayerManager::Status_Buffered:
        timing([](ComLog &log) { log.bufferedDurationTime(); });
        break;
    case IPlayerManager::Status_SeekFinish:
        emit seekFinished();
        break;
    default:
        break;
    }
}

void OrvaPlayerControlModel::openedByKind(int kind)
{
    ComMediaData *media = m_mediaData;
    switch (kind) {
    case OrvaMedia::Type_Ad:
        setPlaystate(OPEN_AD_MEDIA);
        break;
    case OrvaMedia::Type_Live:
        s_programmeOpened = true;
        // Set before the signal, so a page reacting to OPEN_LIVE_MEDIA already reads the live
        // type.
        if (media)
            media->setMediaType(MediaVideoType_Live);
        setPlaystate(OPEN_LIVE_MEDIA);
        break;
    case OrvaMedia::Type_TimeShift:
    case OrvaMedia::Type_LookBack:
        s_programmeOpened = true;
        setPlaystate(kind == OrvaMedia::Type_TimeShift ? OPEN_SHIFTTIME_MEDIA : OPEN_BACKPLAY_MEDIA);
        if (media) {
            // The old check time is cleared before the new request is made. Both kinds ask with
            // the programme's begin time as decimal text; they differ in the channel, the current
            // one for time shift and the look-back one otherwise.
            media->clearTimeCheckCopyright();
            reqVideoCopyrightOneDay(kind == OrvaMedia::Type_TimeShift ? media->getCurrentChannel()
                                                                     : media->getBackChannel(),
                                    QString::number(media->getCurrentProgramBeginTime()));
        }
        break;
    case OrvaMedia::Type_Vod:
        s_programmeOpened = true;
        setPlaystate(OPEN_VOD_MEDIA);
        if (media)
            media->reqCurPlayingItemId();
        break;
    default:
        break;
    }
}

void OrvaPlayerControlModel::playedByKind(int kind)
{
    switch (kind) {
    case OrvaMedia::Type_Ad:
        setPlaystate(PLAY_AD_MEDIA);
        break;
    case OrvaMedia::Type_Live:
        setPlaystate(PLAY_LIVE_MEDIA);
        break;
    case OrvaMedia::Type_TimeShift:
        setPlaystate(PLAY_SHIFTTIME_MEDIA);
        break;
    case OrvaMedia::Type_LookBack:
        setPlaystate(PLAY_LOOKBACK_MEDIA);
        break;
    case OrvaMedia::Type_Vod:
        setPlaystate(PLAY_VOD_MEDIA);
        break;
    default:
        break;
    }
}

// Unpauses a player that is merely held. After an end, stop or error there is nothing to unpause,
// so the media data is asked to start the item again by its session key.
void OrvaPlayerControlModel::play()
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User click play button";
    IPlayerManager *manager = player(__FUNCTION__);
    if (!manager)
        return;
    if (endedOrStopped(manager->getStatus())) {
        if (m_mediaData) {
            // A copy, because handlers of the signal may load new player data while the key is
            // still in use.
            const MediaPlayerData copy = m_mediaData->mediaPlayerData();
            emit m_mediaData->sigReplayCurrentMedia(QString::fromStdString(copy.playSessionKey));
        }
        return;
    }
    manager->togglePause(false);
}

void OrvaPlayerControlModel::pause()
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User click pause button";
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->togglePause(true);
    // Independent of the manager: the pause advert is requested even when there was no player to
    // pause.
    if (m_taskHub) {
        Poco::DynamicStruct params;
        m_taskHub->addTask(cmd::GetPauseAdInfo, &params);
    }
}

void OrvaPlayerControlModel::playOrPause()
{
    if (m_mediaData && m_mediaData->isPlayingAd())
        return;
    // m_isStop is tested as well because Status_Stop sets it and announces STOP_MEDIA before it
    // clears m_bPlayOrPause; a click in between must start playback, not pause it.
    if (!m_bPlayOrPause || m_isStop)
        play();
    else
        pause();
}

// The counterpart of play(): it restarts an item that is still active and does nothing after an
// end, stop or error, where play() does the replay.
void OrvaPlayerControlModel::replayCurrentMedia()
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "replay the current media";
    IPlayerManager *manager = player(__FUNCTION__);
    if (!manager || endedOrStopped(manager->getStatus()) || !m_mediaData)
        return;
    const MediaPlayerData copy = m_mediaData->mediaPlayerData();
    emit m_mediaData->sigReplayCurrentMedia(QString::fromStdString(copy.playSessionKey));
}

void OrvaPlayerControlModel::stop()
{
    qDebug() << "logkey_player_detail" << __FUNCTION__ << "stop";
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->stop();
}

void OrvaPlayerControlModel::userClickStop()
{
    qDebug() << "[UserAction]" << __FUNCTION__ << "User click stop button";
}

void OrvaPlayerControlModel::stopNoReturn()
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->stopNoReturn();
}

void OrvaPlayerControlModel::stopUpdate()
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->TestStopUpdate();
}

void OrvaPlayerControlModel::continueUpdate()
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->TestContinueUpdate();
}

int OrvaPlayerControlModel::getPlayerStatus()
{
    IPlayerManager *manager = player(__FUNCTION__);
    return manager ? manager->getStatus() : IPlayerManager::Status_Null;
}

void OrvaPlayerControlModel::slotLoadDataChanged(int nStatus, QString errCode)
{
    // New media is being fetched, so the old item is stopped and its title cleared before the page
    // hears of the loading state. The position is reset without a positionChanged signal. Other
    // states are only passed on, with the error code as parameter.
    if (nStatus == LOADING_MEDIA_STATUS) {
        stopNoReturn();
        if (m_mediaData)
            m_mediaData->setMediaTitleInfo(QString());
        m_position = 0;
    }
    setPlaystate(nStatus, errCode);
}

void OrvaPlayerControlModel::slotMediaChanged(std::shared_ptr<OrvaMedia> media)
{
    if (!media || !m_mediaData)
        return;
    // Worked out before the current type is overwritten. It holds only when an advert was playing
    // and the new item is something else; the countdown is then moved to its end, so a duration of
    // 15 sets the time to 15000.
    const bool advertEnded = m_mediaData->isPlayingAd() && media->type != OrvaMedia::Type_Ad;
    m_mediaData->setCurrentMediaType(media->type);
    if (!advertEnded)
        return;
    // The advert's countdown ends with the advert, also when the programme is still opening (a
    // slow network): the page then shows that it loads instead of the advert's last second.
    m_mediaData->setCurrentAdTime(m_mediaData->getAdDuration() * 1000LL);
}

void OrvaPlayerControlModel::playMediaInfo(const MediaPlayerData *data)
{
    IPlayerManager *manager = player(__FUNCTION__);
    if (manager && data)
        manager->setMediaPlayerData(*data);
}

void OrvaPlayerControlModel::slotAppendMedia(std::shared_ptr<OrvaMedia> media)
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->appendMedia(media);
}

void OrvaPlayerControlModel::sltVodVdnRequestFailed(OrvaError error)
{
    if (IPlayerManager *manager = player(__FUNCTION__))
        manager->vodVdnRequestFailed(error);
}

void OrvaPlayerControlModel::setIsHaveCopyRight(bool haveCopyRight)
{
    if (m_mediaData)
        m_mediaData->setIsHaveCopyRight(haveCopyRight);
    // Uses m_player directly, so a missing manager is not logged. The event is sent for a refusal
    // even when there is no media data to store it in.
    if (!haveCopyRight && m_player)
        m_player->ProduceAttrAndSendNoCopyrightEvent();
}

void OrvaPlayerControlModel::setDuration(qint64 duration)
{
    m_duration = duration;
    emit durationChanged(static_cast<int>(duration));
}

void OrvaPlayerControlModel::setPosition(qint64 position)
{
    m_position = position;
    // The member keeps 64 bits but the signal carries an int, which is enough for positions in
    // milliseconds up to about 24.8 days.
    emit positionChanged(static_cast<int>(position));
    if (m_mediaTool)
        m_mediaTool->slotPositionChanged(position);
    // Positions arrive several times a second: one ping per 20-second mark is enough.
    const qint64 seconds = position / 1000;
    // Position 40250 is second 40 and gives mark 2, which pings; 40500 gives mark 2 again and is
    // dropped, and 41000 is not on a mark. Seeking back to second 20 gives mark 1 and pings again.
    if (seconds % kActivityPingSeconds != 0)
        return;
    const qint64 mark = seconds / kActivityPingSeconds;
    if (mark == m_lastPingMark)
        return;
    m_lastPingMark = mark;
    guard().pokeActivity();
}

void OrvaPlayerControlModel::resetActiveOrva()
{
    guard().pokeActivity();
}

void OrvaPlayerControlModel::setBufferprocess(int percent)
{
    m_bufferprocess = percent;
    emit bufferprocessChanged(percent);
}

void OrvaPlayerControlModel::slotCachedPositionChanged(int64_t pos)
{
    if (ComServerConfig::instance()->get_vod_cache_enable())
        emit sigCachedPositionChanged(pos);
}

void OrvaPlayerControlModel::slotCaptureSaved(const QString &path)
{
    // Stored before the signal, so a listener that reads the path back gets the new one.
    m_capturePath = path;
    emit sigCaptureSaved(path);
}

void OrvaPlayerControlModel::setCurrentSpeed(QString speed)
{
    m_currentSpeed = speed;
    emit currentSpeedChanged(speed);
}

void OrvaPlayerControlModel::setCurrentAspectRatio(QString ratio)
{
    m_currentAspectRatio = ratio;
    emit currentAspectRatioChanged(ratio);
}

void OrvaPlayerControlModel::setVideoRender(QObject *renderer)
{
    if (m_player)
        m_player->sltSetVideoRender(renderer);
}

// False means either that there is no manager or that its init() failed; the caller cannot tell
// the two apart.
bool OrvaPlayerControlModel::initP2p()
{
    IPlayerManager *manager = player(__FUNCTION__);
    return manager && manager->init();
}

QVariant OrvaPlayerControlModel::livePlayTime() const
{
    // Zero stands for no live programme opened yet and gives an invalid QVariant, not a time of 0.
    // Otherwise seconds become milliseconds: 90 seconds after the start the result is 90000. If
    // the service time falls behind the start, the result is 0.
    if (m_livePlayStartTime == 0)
        return QVariant();
    return QVariant(std::max<qint64>(0, (ComNetTool::GetServiceTime(false) - m_livePlayStartTime) * 1000));
}

// Created on first use and then kept. The result is dereferenced at once, so
// createDisplaySleepGuard() has to return an object.
IDisplaySleepGuard &OrvaPlayerControlModel::guard()
{
    if (!m_guard)
        m_guard = createDisplaySleepGuard();
    return *m_guard;
}

// Works on the same hold as the play states. There is one hold and no count, so a call with false
// also ends the one that playback took.
void OrvaPlayerControlModel::resetScreenSaveActive(bool active)
{
    if (active)
        takeDisplaySleep();
    else
        releaseDisplaySleep();
}

void OrvaPlayerControlModel::takeDisplaySleep()
{
    // Loaded and Play both come here for one item, and the second call must not take another hold
    // whose cookie would replace the first. A take that yields cookie 0 leaves the way open for a
    // new try.
    if (m_displaySleepAssertion != 0)
        return;
    const IDisplaySleepGuard::Taken taken = guard().take();
    m_lastAssertionResult = taken.result;
    m_displaySleepAssertion = taken.cookie;
}

void OrvaPlayerControlModel::releaseDisplaySleep()
{
    // Releases only a hold that was really obtained: the last guard call reported 0 and there is a
    // cookie.
    if (m_lastAssertionResult != 0 || m_displaySleepAssertion == 0)
        return;
    m_lastAssertionResult = guard().release(m_displaySleepAssertion);
    // Cleared whatever release() reported, so the same cookie is not given back twice and the next
    // takeDisplaySleep() starts afresh.
    m_displaySleepAssertion = 0;
}
