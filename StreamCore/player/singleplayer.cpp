/*
 * Runs one media player through a queue of orders on a thread of its own. sendOrder() queues an
 * order from the caller's thread; run() waits until the current order has ended, takes the next
 * one and hands it to the backend. An order ends when it is finished, found unnecessary, aborted
 * by a stop or timed out, and ending it wakes the loop. The mutex guards the current order and the
 * media state shared between the threads, and is released before signals are emitted. Init() must
 * come before the thread starts, because the loop uses the queue it creates.
 */
#include "StreamCore/player/singleplayer.h"

#include "Common/log/comlog.h"
#include "Common/trace/playtrace.h"
#include "StreamCore/istreamcore.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/settings.h"

#include <QDebug>
#include <QDir>
#include <QVariantHash>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// The longest the loop sleeps before it looks again: an order's timeout, the running flag.
constexpr std::chrono::milliseconds kPoll(50);
// Rarely approached: sendOrder() removes queued orders of the same type before it adds one, so a
// single sender leaves at most one of each type waiting.
constexpr int kQueueCapacity = 50;
}

SinglePlayer::SinglePlayer(int playerId, QObject *parent)
    : QThread(parent)
    , m_playerId(playerId)
{
    // Signal arguments of these types can cross threads in queued connections only once they are
    // registered.
    registerStreamCoreMetaTypes();
    mediakit::registerMetaTypes();
}

// The order matters: tell the loop to end, wake it, join the thread, and only then delete the
// player the loop was using.
SinglePlayer::~SinglePlayer()
{
    m_running = false;
    {
        // Taken and released for its timing: a loop that has already tested m_running is in its
        // wait by now and hears the wake, instead of sleeping out its poll.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_wake.notify_all();
    wait();
    {
        // Pairs with the lock that ends run(): what the loop wrote is seen here, also by tools
        // that cannot see QThread's own join.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    if (m_player) {
        // The player goes before the core's members so that none of its last signals reaches
        // a half-destroyed core.
        disconnect(m_player, nullptr, this, nullptr);
        delete m_player;
        m_player = nullptr;
    }
    qDebug() << "StreamCore Destruct" << "[~SinglePlayer]";
}

// Takes effect in Init(), which calls the factory with this core as the argument.
void SinglePlayer::setBackendFactory(BackendFactory factory)
{
    m_factory = std::move(factory);
}

// The clock must count milliseconds of a day, as elapsedSince() wraps at 24 hours. It is also
// called with m_mutex held, so it must not call back into members that lock it.
void SinglePlayer::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// Applies to orders taken from now on; the one already running keeps the limit it was given in
// takeNextOrder().
void SinglePlayer::setOrderTimeout(int64_t ms)
{
    m_orderTimeout = ms;
}

int64_t SinglePlayer::now() const
{
    return m_clock ? m_clock() : OrderQueue::getRelativeTime();
}

void SinglePlayer::log(const QString &text) const
{
    if (m_logOn)
        qDebug().noquote() << QStringLiteral("[Playerorder]") + m_logPrefix + text;
}

bool SinglePlayer::Init()
{
    // Created before the player and before the thread runs. Until then sendOrder() returns without
    // doing anything.
    m_queue = std::make_unique<OrderQueue>(kQueueCapacity, static_cast<unsigned int>(m_playerId));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_current = Order();
    }
    ComLog *comLog = ComLog::instance();
    // Logging is decided once here: opening the log later does not change m_logOn until Init()
    // runs again.
    m_logOn = comLog && comLog->isOpenLog();
    if (m_logOn) {
        QDir().mkpath(comLog->getLogPath());
        m_logPrefix = QStringLiteral("[Player%1] -- ").arg(m_playerId);
    }
    initPlayer();
    return true;
}

bool SinglePlayer::initPlayer()
{
    m_player = m_factory ? m_factory(this) : new MediaKitBackend(this);
    if (!m_player)
        return false;
    const OrvaMediaPlayerSettings &s = Settings::instance()->getOrvaMediaPlayerSettings();
    mediakit::AutoBitrateParameters p;
    p.ignoreTimeUp = s.ignoreTimeUp;
    p.ignoreTimeDown = s.ignoreTimeDown;
    p.testTimeUp = s.testTimeUp;
    p.testTimeDown = s.testTimeDown;
    p.criticalBufferUp = s.criticalBufferUp;
    p.criticalBufferDown = s.criticalBufferDown;
    p.extraParameter = s.extraParameter;
    m_player->setAutoBitrate_Parameters(p);

    // This object belongs to the thread that created it, not to the one it runs, so signals
    // emitted on another thread are queued to its owner's.
    connect(m_player, &PlayerBackend::mediaStatusChanged, this, &SinglePlayer::sltRecvStateChanged);
    connect(m_player, &PlayerBackend::bufferProgressChanged, this, &SinglePlayer::sltRecvBufferProgressChanged);
    connect(m_player, &PlayerBackend::error, this, &SinglePlayer::sltRecvError);
    connect(m_player, &PlayerBackend::started, this, &SinglePlayer::sltRecvOpening);
    connect(m_player, &PlayerBackend::stopped, this, &SinglePlayer::sltRecvStopped);
    connect(m_player, &PlayerBackend::paused, this, &SinglePlayer::sltRecvPaused);
    connect(m_player, &PlayerBackend::positionChanged, this, &SinglePlayer::sltRecvPositionChanged);
    connect(m_player, &PlayerBackend::seekFinished, this, &SinglePlayer::sltRecvSeekFinished);
    connect(m_player, &PlayerBackend::speedChanged, this, &SinglePlayer::sltRecvSpeedChanged);
    connect(m_player, &PlayerBackend::sigChangeBitrateSuccess, this, &SinglePlayer::sigChangeBitrateSuccess);
    connect(m_player, &PlayerBackend::sigCurrentSegNo, this, &SinglePlayer::sltRecvCurSegNo);
    connect(m_player, &PlayerBackend::sigVodPtsErrEnt, this, &SinglePlayer::sigVodPtsErrEnt);
    // Connected to itself to change threads: emitted on the core's thread, the signal runs the
    // slot on the owner's thread.
    connect(this, &SinglePlayer::sigNotifySegmentNoToFFmpeg, this, &SinglePlayer::sltNotifySegmentNoToFFmpeg);
    // Asked once, during setup; without an audio output the two signals stay unconnected.
    if (m_player->hasAudioOutput()) {
        connect(m_player, &PlayerBackend::volumeChanged, this, &SinglePlayer::sltRecvVolumeChanged);
        connect(m_player, &PlayerBackend::muteChanged, this, &SinglePlayer::sltRecvMuteChanged);
    }
    if (m_player->hasVideoCapture()) {
        connect(m_player, &PlayerBackend::captureSaved, this, &SinglePlayer::sigCaptureSaved);
        connect(m_player, &PlayerBackend::captureFailed, this, &SinglePlayer::sigCaptureFailed);
    }
    return true;
}

// A stop replaces everything waiting and ends the running order; any other order replaces just the
// waiting ones of its own type. Three seeks sent while an open runs thus leave the last one
// queued. The caller's order receives the player id, and its queue id and status if it was queued.
void SinglePlayer::sendOrder(Order &order)
{
    if (!m_queue)
        return;
    order.playerId = m_playerId;
    if (order.type == Order::Type_Stop) {
        // At once, on the sender's thread: what the sender does next (a seek through the local
        // HLS proxy) may reach the proxy before this core's thread has taken the order.
        if (m_player)
            m_player->holdPlaylists();
        // Emptied before the abort, because the abort wakes the loop, which could otherwise take
        // an old order ahead of the stop.
        m_queue->clear();
        abortCurrent(QStringLiteral("Meet stop order"));
    } else {
        m_queue->clearOrders(order.type);
    }
    m_queue->push(order);
    {
        // Taken so that a loop between its look at the queue and its wait cannot miss the wake.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_wake.notify_all();
}

QList<OrvaMediaBitrateInfo> SinglePlayer::getBitrateInfos() const
{
    // The list is copied under the lock, so the caller's copy stays unchanged when a stop clears
    // the original.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bitrateInfos;
}

int SinglePlayer::getCurrentBitrateInfoIndex() const
{
    return m_player ? m_player->getCurrentBitrateInfoIndex() : 0;
}

OrvaError SinglePlayer::getErrorInfo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorInfo;
}

void SinglePlayer::setErrorInfo(const OrvaError &error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errorInfo = error;
}

qint64 SinglePlayer::getDuration() const
{
    return m_player ? m_player->duration() : 0;
}

qint64 SinglePlayer::getPostion() const
{
    return m_player ? m_player->position() : 0;
}

bool SinglePlayer::isMute() const
{
    // Without a player or an audio output nothing can be heard, which counts as mute.
    return !m_player || !m_player->hasAudioOutput() || m_player->isMute();
}

int SinglePlayer::getVolume() const
{
    if (!m_player || !m_player->hasAudioOutput())
        return 0;
    // From the backend's 0 to 1 to the 0 to 100 that orders use: 0.5 gives 50.
    return static_cast<int>(m_player->volume() * 100);
}

bool SinglePlayer::isPaused() const
{
    return m_player && m_player->isPaused();
}

bool SinglePlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Says that a media was handed to the player and not stopped since. One that is paused or
    // still opening counts too.
    return m_player && m_hasMedia;
}

QString SinglePlayer::getAddress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url;
}

bool SinglePlayer::hasMedia() const
{
    // Under the core's lock, which also covers an order's move from the queue to the current
    // order: an open on its way to the player is always seen somewhere.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked before the stop, as a stop empties the queue when it is sent: an open found next to
    // one was sent after it and will still run. The queue's own mutex is taken inside m_mutex here
    // and in takeNextOrder(), so code holding the queue's lock must not ask for m_mutex.
    if (m_queue && m_queue->contains(Order::Type_OpenMedia))
        return true;
    // A stop empties the queue before it waits there: nothing before it is left, and what a
    // starved core still holds is on its way out. An open sent now runs after the stop.
    if (m_queue && m_queue->contains(Order::Type_Stop))
        return false;
    // Covers the gap between taking an open order and play() setting m_hasMedia.
    return m_hasMedia || (m_current.type == Order::Type_OpenMedia && m_current.status == Order::Status_executing);
}

void SinglePlayer::setChangeBitrateEndSegNo(int index, int segNo)
{
    if (m_player)
        m_player->setChangeBitrateEndSegNo(index, segNo);
}

bool SinglePlayer::addRenderer(mediakit::VideoItem *renderer)
{
    return m_player && m_player->addVideoRenderer(renderer);
}

// Returns a snapshot: a stop sent from another thread may end the order right after the copy is
// made.
Order SinglePlayer::currentOrder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

// ---- the core's thread ----------------------------------------------------------------------

void SinglePlayer::run()
{
    while (m_running) {
        // Orders run strictly one after another: handling one often just starts the work, and the
        // loop stays here until the order has ended or its time is up.
        waitCurrentOrder();
        Order next;
        if (!takeNextOrder(next))
            break;
        handleOrder(next);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
}

// Returns when the current order is no longer executing, when its time has run out, or when the
// core is shutting down.
void SinglePlayer::waitCurrentOrder()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_current.status == Order::Status_executing && m_running) {
        const int64_t elapsed = OrderQueue::elapsedSince(m_current.beginTime, now());
        if (elapsed >= m_current.timeout) {
            endCurrentLocked(Order::Status_timeout);
            // Copied before unlocking, so that the log and the signal describe this order without
            // holding the mutex. A directly connected receiver may call a getter that locks it.
            const Order ended = m_current;
            lock.unlock();
            qWarning() << "======warning: order time out, order type = " << ended.type
                       << ", timeout = " << ended.timeout;
            // A stop that got no answer is still announced, so whoever waits for the stop can go
            // on.
            if (ended.type == Order::Type_Stop)
                emit sigStop();
            log(QStringLiteral(" --Timeout-- ") + ended.toString());
            return;
        }
        const auto left = std::chrono::milliseconds(std::max<int64_t>(1, m_current.timeout - elapsed));
        // Sleeps for the shorter of the two: with a timeout of 10000 ms and 9980 gone it waits 20
        // ms, not 50, and so does not overrun the limit by a whole poll.
        m_wake.wait_for(lock, std::min(kPoll, left));
    }
}

bool SinglePlayer::takeNextOrder(Order &next)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_running) {
        // Taken with m_mutex held until m_current is set, so hasMedia() finds an order either in
        // the queue or as the current one, never in neither.
        if (m_queue->takeFirst(next)) {
            m_current = next;
            m_current.status = Order::Status_executing;
            m_current.beginTime = now();
            m_current.endTime = 0;
            // Replaces the timeout the order came with; the core's setting is the one that counts.
            m_current.timeout = m_orderTimeout;
            return true;
        }
        m_wake.wait_for(lock, kPoll);
    }
    return false;
}

// Works on the loop's own copy, so a stop that aborts m_current meanwhile does not alter the
// parameters being used. The abort changes the record of the order; the call already made to the
// player goes on.
void SinglePlayer::handleOrder(const Order &order)
{
    if (playtrace::on())
        playtrace::mark("core order", (std::to_string(m_playerId) + " " + std::to_string(int(order.type))).c_str());
    // Logs m_current instead of the argument, which still has the queued status and no begin time.
    log(QStringLiteral(" --Execute-- ") + currentOrder().toString());

    switch (order.type) {
    case Order::Type_OpenMedia: {
        const QString url = order.urlText();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_url = url;
            m_sessionKey = order.sessionKey;
        }
        play(url, order.startPosition, order.maxBitrate, order);
        break;
    }
    case Order::Type_Play:
        togglePause(false);
        break;
    case Order::Type_Pause:
        togglePause(true);
        break;
    case Order::Type_Stop:
        stopPlayer();
        break;
    case Order::Type_Seek:
        seek(order.seekPosition);
        break;
    case Order::Type_SetVolume:
        setVolume(order.volume);
        break;
    case Order::Type_SetMute:
        setMute(order.mute);
        break;
    case Order::Type_ChangeBitrate:
        if (m_player) {
            m_player->changeBitrate(order.bitrateIndex, true);
            // Ended as soon as the request is passed on, so the next order need not wait for the
            // switch. Success is reported separately by sigChangeBitrateSuccess.
            finishCurrent();
        }
        break;
    case Order::Type_SetSpeed:
        setSpeed(order.speedText);
        break;
    default:
        // Declared but never sent: such an order ends by its timeout.
        break;
    }
}

// Sets up the player for this media and opens it last, since the start position, the options and
// the paused flag must be in place by then. The order is still executing when this returns.
void SinglePlayer::play(const QString &url, int64_t startPosition, int64_t maxBitrate, const Order &order)
{
    mediakit::setStopShowBackground(true);
    // An empty address is also what Order::setUrl() leaves after refusing one that is too long.
    // Nothing is opened, and nothing here ends the order.
    if (url.isEmpty() || !m_player)
        return;
    log(QStringLiteral("Media url:") + url);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Drops the error of the previous media, so getErrorInfo() does not blame the new one for
        // it.
        m_errorInfo = OrvaError();
    }
    m_player->setBufferMode(mediakit::BufferPackets);
    m_player->setBufferValueAndBufferMax(50, 3.0);
    m_player->setStartPosition(startPosition);
    // 0, the default, means the order asks for no speed and the player's setting is left alone.
    if (order.speed > 0)
        m_player->setSpeed(order.speed);
    m_useHlsCache = order.useHlsCache;
    QVariantHash options;
    options.insert(QStringLiteral("nMaxSegments"), 0);
    m_player->setOptionsForFormat(options);
    mediakit::HlsCacheParam cache;
    cache.useHlsCache = order.useHlsCache;
    cache.contentId = order.contentId;
    cache.isLocalFile = order.isLocalFile;
    {
        // Set before the player opens the media, because its signals are handled on another thread
        // and may arrive before play() returns. m_openUnannounced keeps reportPauseState() quiet
        // in the meantime.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = order.openPaused;
        m_hasMedia = true;
        m_openUnannounced = true;
    }
    m_player->setOpenPaused(order.openPaused);
    m_player->play(url, static_cast<int>(maxBitrate), order.isVod, cache);
}

void SinglePlayer::togglePause(bool pause)
{
    if (!m_player)
        return;
    // Compares with the player's real state, not with m_paused, which holds what was last asked
    // for.
    const bool already = m_player->isPaused() == pause;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored even when nothing needs to change: ignoreCurrent() queues reportPauseState(),
        // which reads this value later.
        m_paused = pause;
    }
    if (already)
        ignoreCurrent(QStringLiteral("current status is already %1")
                          .arg(pause ? QStringLiteral("pause") : QStringLiteral("play")));
    else
        m_player->pause(pause);
}

void SinglePlayer::seek(int64_t pos)
{
    if (!m_player)
        return;
    // Both ends are allowed: with a duration of 60000, 60000 is passed on while 60001 and -1 are
    // ignored. An ignored seek still emits sigSeekFinished, so the sender is not left waiting.
    if (pos >= 0 && m_player->isPlaying() && m_player->duration() >= pos)
        m_player->seek(pos);
    else
        ignoreCurrent(QStringLiteral("no need to seek"));
}

void SinglePlayer::setMute(bool mute)
{
    if (!m_player || !m_player->hasAudioOutput())
        return;
    if (m_player->isMute() != mute) {
        m_player->setMute(mute);
        return;
    }
    // ignoreCurrent() ends whichever order is running, so a call made outside a mute order must
    // not reach it.
    if (currentOrder().type == Order::Type_SetMute)
        ignoreCurrent(QStringLiteral("current mute is already %1")
                          .arg(mute ? QStringLiteral("true") : QStringLiteral("false")));
}

void SinglePlayer::setVolume(int volume)
{
    if (!m_player || !m_player->hasAudioOutput())
        return;
    const double target = volume / 100.0;
    // Volumes are doubles and seldom match exactly, so less than one percent apart counts as
    // equal. With the player at 0.5, an order for 50 is ignored and one for 60 is passed on.
    if (std::fabs(m_player->volume() - target) >= 0.01)
        m_player->setVolume(target);
    else
        ignoreCurrent(QStringLiteral("current volume is already %1").arg(volume));
}

void SinglePlayer::stopPlayer()
{
    if (!m_player)
        return;
    {
        // Cleared before the player is asked to stop, so getters on other threads already see a
        // core without media. The lock is released again because stopping may take a while.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errorInfo = OrvaError();
        m_bitrateInfos.clear();
        m_hasMedia = false;
        m_openUnannounced = false;
    }
    const mediakit::MediaStatus status = m_player->mediaStatus();
    // A media that is loading or just loaded is not playing yet but still has to be stopped, hence
    // the look at the status. In the other case ignoreCurrent() still emits sigStop.
    if (!m_player->isPlaying() && status != mediakit::LoadingMedia && status != mediakit::LoadedMedia) {
        ignoreCurrent(QStringLiteral("No media is playing, no need to stop."));
    } else {
        log(QStringLiteral("Stop player"));
        m_player->stop();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    resetPositionLocked();
    m_sessionKey.clear();
}

// Unlike the other setters it finishes its order itself, whether or not the text held a usable
// speed.
void SinglePlayer::setSpeed(const QString &speed)
{
    if (!m_player)
        return;
    // "1.5X" gives 1.5. Text without a leading number gives 0, which like a negative speed is
    // logged and not passed on.
    const double value = speedOf(speed);
    if (value > 0)
        m_player->setSpeed(value);
    else
        qWarning() << "[OrvaPlayer]" << __func__ << "line:" << __LINE__ << "speed is no positive number:" << speed;
    std::unique_lock<std::mutex> lock(m_mutex);
    // A stop may have aborted the order in the meantime, and an ended order must keep its status.
    if (m_current.type != Order::Type_SetSpeed || m_current.status != Order::Status_executing)
        return;
    endCurrentLocked(Order::Status_finished);
    const Order ended = m_current;
    lock.unlock();
    afterEnd(ended, QStringLiteral(" --Finished-- "));
}

// ---- ending orders ----------------------------------------------------------------------------

void SinglePlayer::endCurrentLocked(Order::Status status, const QString &reason)
{
    if (playtrace::on())
        playtrace::mark("core order ends", (std::to_string(m_playerId) + " " + std::to_string(int(m_current.type)) + " "
                                            + std::to_string(int(status))).c_str());
    // The caller holds m_mutex and has made sure that the order is executing. It copies m_current
    // before unlocking, since the loop may then replace it with the next order.
    m_current.status = status;
    if (!reason.isEmpty())
        m_current.reason = reason;
    m_current.endTime = now();
}

void SinglePlayer::afterEnd(const Order &ended, const QString &tag)
{
    // Called without the lock. The loop cannot miss this wake: the status changed under m_mutex,
    // which the loop holds from its test until it waits.
    m_wake.notify_all();
    log(tag + ended.toString());
}

void SinglePlayer::finishCurrent()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An order ends once: a confirmation that comes after a timeout or an abort finds nothing
    // executing and changes nothing.
    if (m_current.status != Order::Status_executing)
        return;
    endCurrentLocked(Order::Status_finished);
    const Order ended = m_current;
    lock.unlock();
    afterEnd(ended, QStringLiteral(" --Finished-- "));
}

// Ends an order that needed no work. Its usual signal is sent first, so listeners cannot tell it
// from one that was carried out.
void SinglePlayer::ignoreCurrent(const QString &reason)
{
    switch (currentOrder().type) {
    case Order::Type_Play:
    case Order::Type_Pause:
        // Told from the engine's thread, after what the player reported meanwhile: a pause found
        // already done here may be followed there by the play of the next order, and must not
        // arrive after it.
        QMetaObject::invokeMethod(this, &SinglePlayer::reportPauseState, Qt::QueuedConnection);
        break;
    // Emitted directly on the calling thread and before the order ends, so the loop does not start
    // the next order until the receivers called directly have returned.
    case Order::Type_Stop: emit sigStop(); break;
    case Order::Type_Seek: emit sigSeekFinished(); break;
    default: break;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_current.status != Order::Status_executing)
        return;
    endCurrentLocked(Order::Status_ignore, reason);
    const Order ended = m_current;
    lock.unlock();
    afterEnd(ended, QStringLiteral(" --Ignore-- "));
}

// Runs later, from the owner thread's event loop, and so reports the state wanted by then: if a
// play order followed an ignored pause, it emits sigPlay.
void SinglePlayer::reportPauseState()
{
    bool paused;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A media still opening says nothing yet: its open tells whether it plays.
        if (m_openUnannounced)
            return;
        // Copied out so that the signal is emitted without the lock, which its receivers may need.
        paused = m_paused;
    }
    if (paused)
        emit sigPause();
    else
        emit sigPlay();
}

// Runs on the thread that sends a stop. It closes the order's record and frees the loop; the
// player itself is stopped when the stop order is handled.
void SinglePlayer::abortCurrent(const QString &reason)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_current.status != Order::Status_executing)
        return;
    endCurrentLocked(Order::Status_abort, reason);
    const Order ended = m_current;
    lock.unlock();
    afterEnd(ended, QStringLiteral(" --Abort-- "));
}

// Call with m_mutex held, as stopPlayer() does. The four values return to 0 together, so the next
// media does not start from offsets left by the last one.
void SinglePlayer::resetPositionLocked()
{
    m_reportedBase = 0;
    m_lastRaw = 0;
    m_rawBase = 0;
    m_lastReported = 0;
}
