/*
 * Drives the shared stream engine on behalf of the player manager. Commands go down to the engine,
 * and its signals come back through the sltRecv slots, which turn them into the wrapper's own
 * signals by looking at the last command and the current media. The engine pointer is guarded, so
 * code that uses it tests it first and does nothing, or answers with a neutral value, once the
 * engine is gone. The user's mute and volume are kept apart from the engine's, since changes made
 * during an advert must not reach the programme after it.
 */
#include "OrvaPlayer/orvamediaplayer.h"

#include "Common/config/comserverconfig.h"
#include "OrvaPlayer/p2pcreateurlthread.h"

#include <QDebug>

namespace {

// A live-kind media that ends sooner than this was cut off, not finished.
constexpr qint64 kShortestRealEndMs = 120000;
// Reported when the engine knows no bitrate entry for what plays.
constexpr uint32_t kDefaultFrameRate = 25;
constexpr uint64_t kDefaultBitrate = 500000;

// A function-local static, so the maker is built before its first use, whatever order other static
// objects are built in.
OrvaMediaPlayer::EngineMaker &engineMaker()
{
    static OrvaMediaPlayer::EngineMaker maker;
    return maker;
}

// The text sltRecvEnd sends and logs when a media ends too early; both look-back kinds share one
// text.
QString endText(int type)
{
    switch (type) {
    case OrvaMedia::Type_LookBack:
    case OrvaMedia::Type_LookBackSeek:
        return QStringLiteral("Lookback type media with live stream receive end message");
    case OrvaMedia::Type_TimeShift:
        return QStringLiteral("Timeshift type receive end message");
    case OrvaMedia::Type_Live:
        return QStringLiteral("Live type receive end message");
    default:
        return QStringLiteral("Unknown type media receive end message");
    }
}

} // namespace

OrvaMediaPlayer::OrvaMediaPlayer()
{
    // The result is dropped: a wrapper may live without an engine, and its methods test m_player
    // for that.
    initPlayer();
}

OrvaMediaPlayer::~OrvaMediaPlayer()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~OrvaMediaPlayer" << "]";
    // The raw copy outlives the clearing of m_player. It is null if another wrapper has already
    // destroyed the engine.
    IStreamCore *engine = m_player.data();
    m_player.clear();
    // Also forgets the published pointer, so a later wrapper makes a fresh engine.
    destoryStreamCore(engine);
    m_p2pThread.reset();
    m_currentMedia.reset();
}

// Stored for the whole process. It takes effect at the next initPlayer that finds no published
// engine; engines already made are left alone.
void OrvaMediaPlayer::setEngineMaker(EngineMaker maker)
{
    engineMaker() = std::move(maker);
}

bool OrvaMediaPlayer::initPlayer()
{
    IStreamCore *engine = getStreamCore();
    if (!engine) {
        // An empty std::function tests as false, which is how a null maker selects
        // createStreamCore.
        engine = engineMaker() ? engineMaker()() : createStreamCore();
        if (engine) {
            OrvaMediaPlayerSettings settings;
            parseAdaptiveBitrate(settings, ComServerConfig::instance()->get_adaptive_bitrate());
            engine->init(settings);
            // Published only after init, so a later wrapper that takes this engine finds it
            // already configured and skips the settings.
            setStreamCore(engine);
        }
    }
    m_player = engine;
    if (m_player)
        connectEngine();
    return !m_player.isNull();
}

// To be run once per wrapper: Qt keeps repeated connections apart, so a second run would deliver
// each report twice.
void OrvaMediaPlayer::connectEngine()
{
    IStreamCore *e = m_player.data();
    connect(e, &IStreamCore::sigOpen, this, &OrvaMediaPlayer::sltRecvOpening);
    connect(e, &IStreamCore::sigError, this, &OrvaMediaPlayer::sltRecvError);
    connect(e, &IStreamCore::sigPlay, this, &OrvaMediaPlayer::sltRecvPlay);
    connect(e, &IStreamCore::sigPause, this, &OrvaMediaPlayer::sltRecvPause);
    connect(e, &IStreamCore::sigStop, this, &OrvaMediaPlayer::sltRecvStopped);
    connect(e, &IStreamCore::sigEnd, this, &OrvaMediaPlayer::sltRecvEnd);
    connect(e, &IStreamCore::sigPositionChanged, this, &OrvaMediaPlayer::sltRecvPositionChanged);
    connect(e, &IStreamCore::sigBufferProgress, this, &OrvaMediaPlayer::sltRecvBufferProgressChanged);
    connect(e, &IStreamCore::sigSeekFinished, this, &OrvaMediaPlayer::sltRecvSeekFinished);
    connect(e, &IStreamCore::sigDurationChanged, this, &OrvaMediaPlayer::sltRecvDurationChanged);
    connect(e, &IStreamCore::sigMediaChanged, this, &OrvaMediaPlayer::sltRecvMediaChanged);
    connect(e, &IStreamCore::sigNextMediaError, this, &OrvaMediaPlayer::sltRecvNextMediaError);
    connect(e, &IStreamCore::sigChangeBitrateSuccess, this, &OrvaMediaPlayer::sltRecvChangeBitrateSuccess);
    // From here on most reports need no treatment and are passed signal to signal.
    connect(e, &IStreamCore::sigChangeBitrateFailed, this, &IOrvaMediaPlayer::sigChangeBitrateFailed);
    connect(e, &IStreamCore::sigCachedPositionChanged, this, &IOrvaMediaPlayer::sigCachedPositionChanged);
    connect(e, &IStreamCore::sigCaptureSaved, this, &IOrvaMediaPlayer::sigCaptureSaved);
    connect(e, &IStreamCore::sigAdEnd, this, &IOrvaMediaPlayer::sigAdEnd);
    connect(e, &IStreamCore::sigFirstAdOpened, this, &IOrvaMediaPlayer::sigFirstAdOpened);
    connect(e, &IStreamCore::sigCaptureFailed, this, &IOrvaMediaPlayer::sigCaptureFailed);
    connect(e, &IStreamCore::sigVodPtsErrEnt, this, &IOrvaMediaPlayer::sigVodPtsErrEnt);
    connect(e, &IStreamCore::sigNotifyLogin, this, &IOrvaMediaPlayer::sigNotifyLogin);
    connect(e, &IStreamCore::sigEventError, this, &IOrvaMediaPlayer::sigEventError);
    connect(e, &IStreamCore::sigGetXP2PUrlErrEnt, this, &IOrvaMediaPlayer::sigGetXP2PUrlErrEnt);
    // The one connection that runs the other way, from the wrapper down to the engine.
    connect(this, &IOrvaMediaPlayer::sigLoginStatusChanged, e, &IStreamCore::slotLoginStatusChanged);
}

// Times are multiplied by 1000 and buffer levels are taken as they are:
// "test_time_up:5;critical_buffer_up:0.5" gives testTimeUp 5000 and criticalBufferUp 0.5. Settings
// the text does not name keep their values.
void OrvaMediaPlayer::parseAdaptiveBitrate(OrvaMediaPlayerSettings &settings, QString text)
{
    if (text.isEmpty())
        return;
    const QStringList items = text.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        // Empty parts are skipped, so "test_time_up:" yields one part and the setting keeps its
        // value instead of becoming 0. A third part is ignored.
        const QStringList parts = item.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString key = parts.at(0).toLower();
        const QString &value = parts.at(1);
        // toInt/toFloat give 0 for a text that is not a number, as the format wants.
        if (key == QLatin1String("ignore_time_up"))
            settings.ignoreTimeUp = value.toInt() * 1000;
        else if (key == QLatin1String("ignore_time_down"))
            settings.ignoreTimeDown = value.toInt() * 1000;
        else if (key == QLatin1String("test_time_up"))
            settings.testTimeUp = value.toInt() * 1000;
        else if (key == QLatin1String("test_time_down"))
            settings.testTimeDown = value.toInt() * 1000;
        else if (key == QLatin1String("critical_buffer_up"))
            settings.criticalBufferUp = value.toFloat();
        else if (key == QLatin1String("critical_buffer_down"))
            settings.criticalBufferDown = value.toFloat();
    }
}

// play and appendMedia call this for its side effect, the hlsUrl written into the shared media,
// and drop the returned list. The list holds the P2P address, if there is one, before the slice's
// own.
QStringList OrvaMediaPlayer::getXp2pAddress(std::shared_ptr<OrvaMedia> media)
{
    QStringList addresses;
    if (!media || media->slices.isEmpty())
        return addresses;
    // A reference, so the address lands in the media the engine is about to receive; a copy would
    // lose it. Only the first slice is looked at.
    OrvaMediaSlice &first = media->slices.first();
    ComServerConfig *config = ComServerConfig::instance();
    const bool live = media->type == OrvaMedia::Type_Live;
    // P2P takes a started adapter, a media that is not a local file, the general switch and the
    // switch for its kind. Only live and VOD have such a switch, so adverts, time shifts and
    // look-backs do not qualify.
    const bool p2p = m_p2pThread && m_p2pThread->bInitSuccess() && !media->isLocalFile && config->getHasXP2p()
        && ((live && config->getHasLiveXP2p()) || (media->type == OrvaMedia::Type_Vod && config->getHasVodXP2p()));
    if (p2p) {
        const auto answer = m_p2pThread->getXP2pUrl(live, first.url.toUtf8().toStdString());
        // An empty address is the adapter's failure answer, with the reason in second. It is
        // reported as an event, and the slice's own address is still returned.
        if (answer.first.empty()) {
            emit sigGetXP2PUrlErrEnt(QString::fromStdString(answer.second), QString());
        } else {
            first.hlsUrl = QString::fromStdString(answer.first);
            addresses << first.hlsUrl;
        }
    }
    addresses << first.url;
    return addresses;
}

// --- Commands ---

void OrvaMediaPlayer::play(std::shared_ptr<OrvaMedia> media)
{
    if (!m_player || !media)
        return;
    // Goes straight to the engine, so no sigStopping is emitted when one media replaces another.
    m_player->stop();
    // An advert sounds even when the user has muted. m_userMute is left as it was, and
    // sltRecvMediaChanged applies it when the programme comes.
    if (media->type == OrvaMedia::Type_Ad) {
        m_player->setMute(false);
        m_player->setVolume(m_volume);
    } else {
        m_player->setMute(m_userMute);
        if (!m_userMute)
            m_player->setVolume(m_volume);
    }
    m_lastCommand = Play;
    // Told before the engine starts, so that whatever play reports back follows the loading.
    statusChanged(Status_Loading);
    // Must come before the engine gets the media, because it may fill in the first slice's hlsUrl.
    getXp2pAddress(media);
    m_player->play(media);
    m_currentMedia = media;
    // Each play resets the ratio, so one set for the previous media does not carry over.
    setAspectRatio(AspectRatio_Video, 0.0);
}

void OrvaMediaPlayer::appendMedia(std::shared_ptr<OrvaMedia> media)
{
    if (!m_player || !media)
        return;
    getXp2pAddress(media);
    m_player->appendMedia(media);
}

// Only passes the request on. The manager learns of the change when the engine reports it to
// sltRecvPlay or sltRecvPause.
void OrvaMediaPlayer::togglePause(bool pause)
{
    if (!m_player)
        return;
    m_player->togglePause(pause);
    m_lastCommand = pause ? Pause : Resume;
}

// The three stopping methods differ in the command they leave behind, by which sltRecvStopped
// judges the engine's report: stop leads to sigStopped, endLookBack to sigEnd, and stopNoReturn to
// neither.
void OrvaMediaPlayer::stop()
{
    if (!m_player)
        return;
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << " line: " << __LINE__ << "Stop player";
    emit sigStopping();
    m_player->stop();
    m_lastCommand = Stop;
}

void OrvaMediaPlayer::stopNoReturn()
{
    if (!m_player)
        return;
    emit sigStopping();
    m_player->stop();
    m_lastCommand = StopNoReturn;
}

void OrvaMediaPlayer::endLookBack()
{
    if (!m_player)
        return;
    emit sigStopping();
    m_player->stop();
    m_lastCommand = EndLookBack;
}

void OrvaMediaPlayer::seek(qint64 pos)
{
    if (!m_player || !m_currentMedia)
        return;
    // A request for any other type, LookBackSeek included, is ignored without a signal.
    if (m_currentMedia->type != OrvaMedia::Type_Vod && m_currentMedia->type != OrvaMedia::Type_LookBack)
        return;
    m_player->seek(pos);
    statusChanged(Status_Seeking);
    m_lastCommand = Seek;
}

void OrvaMediaPlayer::setMute(bool mute)
{
    if (!m_player)
        return;
    // An advert plays at full sound: the user's choice waits for the programme.
    if (!isCurrentAdvert())
        m_userMute = mute;
    // Compared with the engine's state and not with m_userMute, as the two can differ while an
    // advert plays.
    if (m_player->isMute() != mute)
        m_player->setMute(mute);
}

void OrvaMediaPlayer::setVolume(int volume)
{
    if (!m_player)
        return;
    // During an advert the new volume reaches the engine but is not kept. With 60 stored and 20
    // set during the advert, sltRecvMediaChanged brings the programme back at 60.
    if (!isCurrentAdvert())
        m_volume = volume;
    if (m_player->getVolume() != volume)
        m_player->setVolume(volume);
}

void OrvaMediaPlayer::setAspectRatio(AspectRatioMode mode, double ratio)
{
    if (m_player)
        m_player->setAspectRatio(mode, ratio);
}

void OrvaMediaPlayer::changeBitrate(int index)
{
    if (!m_player)
        return;
    // Kept so that sltRecvChangeBitrateSuccess can tell a requested switch from another one.
    // Stored before the call, so even an immediate answer finds it.
    m_requestedBitrateIndex = index;
    m_player->changeBitrate(index);
}

void OrvaMediaPlayer::toggleSaveImage()
{
    if (m_player)
        m_player->toggleSaveImage();
}

void OrvaMediaPlayer::capture(QString path, QString fmt)
{
    if (m_player)
        m_player->capture(path, fmt);
}

void OrvaMediaPlayer::TestStopUpdate()
{
    if (m_player)
        m_player->testStopUpdate();
}

void OrvaMediaPlayer::TestContinueUpdate()
{
    if (m_player)
        m_player->testContinueUpdate();
}

void OrvaMediaPlayer::setSpeed(QString speed)
{
    if (m_player)
        m_player->setSpeed(speed);
}

void OrvaMediaPlayer::setP2pThread(std::shared_ptr<P2pCreateUrlThread> provider)
{
    // A null provider is ignored and the earlier one stays.
    if (provider)
        m_p2pThread = std::move(provider);
}

void OrvaMediaPlayer::stopAd()
{
    if (m_player)
        m_player->skipAd();
}

// --- Getters ---

bool OrvaMediaPlayer::isMute()
{
    return m_player ? m_player->isMute() : false;
}

int OrvaMediaPlayer::getVolume()
{
    return m_player ? m_player->getVolume() : 0;
}

QList<OrvaMediaBitrateInfo> OrvaMediaPlayer::getBitrateInfos()
{
    return m_player ? m_player->getBitrateInfos() : QList<OrvaMediaBitrateInfo>();
}

int OrvaMediaPlayer::getCurrentBitrateInfoIndex()
{
    // Without an engine the answer is -1, the negative index that reportBitrateAndFrameRate takes
    // as nothing to report.
    return m_player ? m_player->getCurrentBitrateInfoIndex() : -1;
}

QWidget *OrvaMediaPlayer::getRenderWidget()
{
    if (!m_player)
        return nullptr;
    // More than a read: asking for the widget first takes away any renderer given through
    // setVideoRender.
    m_player->setVideoRender(nullptr);
    return m_player->getRenderWidget();
}

qint64 OrvaMediaPlayer::getDuration()
{
    return m_player ? m_player->getDuration() : 0;
}

void OrvaMediaPlayer::setVideoRender(QObject *renderer)
{
    if (m_player)
        m_player->setVideoRender(renderer);
}

// --- Engine reports ---

void OrvaMediaPlayer::statusChanged(OrvaMediaPlayer::Status status, void *param)
{
    Q_UNUSED(param)
    m_status = status;
    switch (status) {
    case Status_Loading:
        emit sigLoading();
        break;
    case Status_Loaded:
        emit sigLoaded();
        // The figures follow sigLoaded, so listeners hear of the opening first.
        reportBitrateAndFrameRate();
        break;
    case Status_Stopped:
        emit sigStopped();
        break;
    case Status_Seeking:
        emit sigSeeking();
        break;
    case Status_SeekFinished:
        emit sigSeekFinished();
        break;
    // These two are only stored. sltRecvError and sltRecvEnd emit the signals themselves, since
    // those carry an error or depend on the media.
    case Status_Error:
    case Status_End:
        break;
    }
}

// A negative index sends nothing. An index past the end of the list, such as 0 with an empty list,
// sends the defaults 25 and 500000.
void OrvaMediaPlayer::reportBitrateAndFrameRate()
{
    if (!m_player)
        return;
    const int index = m_player->getCurrentBitrateInfoIndex();
    if (index < 0)
        return;
    const QList<OrvaMediaBitrateInfo> infos = m_player->getBitrateInfos();
    if (index < infos.size()) {
        emit sigEncodedFramerateChanged(uint32_t(infos.at(index).frameRate));
        emit sigBitrateChanged(uint64_t(infos.at(index).bitrate));
    } else {
        emit sigEncodedFramerateChanged(kDefaultFrameRate);
        emit sigBitrateChanged(kDefaultBitrate);
    }
}

void OrvaMediaPlayer::sltRecvOpening()
{
    // An opening reported before there is a media to play is dropped.
    if (m_currentMedia)
        statusChanged(Status_Loaded);
}

void OrvaMediaPlayer::sltRecvError(OrvaError error)
{
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__ << error;
    statusChanged(Status_Error);
    emit sigErrorInfo(error);
}

void OrvaMediaPlayer::sltRecvStopped()
{
    // A stop ordered by endLookBack counts as the programme's natural end. Under any other command
    // than this and Stop, for example Play, the report is ignored.
    if (m_lastCommand == EndLookBack) {
        statusChanged(Status_End);
        emit sigEnd();
    } else if (m_lastCommand == Stop) {
        statusChanged(Status_Stopped);
    }
}

void OrvaMediaPlayer::sltRecvEnd()
{
    statusChanged(Status_End);
    if (!m_currentMedia)
        return;
    const int type = m_currentMedia->type;
    // Adverts and VOD may end at any length; the other types need at least 120000 ms. A live media
    // with a duration of 90000 therefore sends sigEventError and no sigEnd.
    if (type == OrvaMedia::Type_Ad || type == OrvaMedia::Type_Vod || m_currentMedia->duration >= kShortestRealEndMs) {
        emit sigEnd();
        return;
    }
    emit sigEventError(OrvaError(ORVA_ERR_CDN_OPEN_FILE, endText(type)));
    qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__ << endText(type);
}

void OrvaMediaPlayer::sltRecvPlay()
{
    emit sigPlay();
}

void OrvaMediaPlayer::sltRecvPause()
{
    emit sigPause();
}

void OrvaMediaPlayer::sltRecvPaused(bool is_paused)
{
    if (is_paused)
        emit sigPause();
    else
        emit sigPlay();
}

void OrvaMediaPlayer::sltRecvPositionChanged(qint64 pos)
{
    if (m_currentMedia)
        emit sigPositionChanged(pos);
}

void OrvaMediaPlayer::sltRecvSeekFinished()
{
    statusChanged(Status_SeekFinished);
}

void OrvaMediaPlayer::sltRecvBufferProgressChanged(int buffer)
{
    // Repeats are dropped, counting from the initial 100: reports of 100, 0, 40, 40 pass on only 0
    // and 40.
    if (buffer == int(m_lastBufferProgress))
        return;
    m_lastBufferProgress = uint8_t(buffer);
    emit sigBufferProgress(m_lastBufferProgress);
}

void OrvaMediaPlayer::sltRecvDurationChanged(qint64 duration)
{
    emit sigDurationChanged(duration);
}

void OrvaMediaPlayer::sltRecvMediaChanged(std::shared_ptr<OrvaMedia> media)
{
    if (!media || !m_player)
        return;
    m_currentMedia = media;
    // The new media's own level becomes the baseline, so its first report is not compared with the
    // previous media's.
    m_lastBufferProgress = media->bufferPercent;
    // This type becomes current silently: no signal goes out, and mute and volume stay as they
    // are.
    if (media->type == OrvaMedia::Type_LookBackSeek)
        return;
    emit sigMediaChanged(media);
    // State 1 is taken as already opened, so Loaded is told at once without waiting for
    // sltRecvOpening.
    if (media->state == 1) {
        statusChanged(Status_Loaded);
        if (media->paused)
            emit sigPause();
    } else {
        statusChanged(Status_Loading);
    }
    // The engine may have been left with an advert's full sound.
    if (!m_player)
        return;
    // The engine is tested a second time above because a slot run by these signals may have
    // destroyed it.
    m_player->setMute(isCurrentAdvert() ? false : m_userMute);
    m_player->setVolume(m_volume);
}

void OrvaMediaPlayer::sltRecvNextMediaError(std::shared_ptr<OrvaMedia> media)
{
    // Only a live session is retried by the manager; other kinds report their own failure.
    if (media && m_player && media->type == OrvaMedia::Type_Live)
        emit sigNextMediaError(media);
}

void OrvaMediaPlayer::sltRecvChangeBitrateSuccess(int index)
{
    // An index outside the engine's list is dropped, which also protects the at() call below.
    if (index < 0 || !m_player)
        return;
    const QList<OrvaMediaBitrateInfo> infos = m_player->getBitrateInfos();
    if (index >= infos.size())
        return;
    // Success is told only for the index asked for, the new bitrate for any valid one. If 2 was
    // requested and the engine reports 1, only sigBitrateChanged goes out.
    if (index == m_requestedBitrateIndex)
        emit sigChangeBitrateSuccess(index);
    emit sigBitrateChanged(uint64_t(infos.at(index).bitrate));
}
