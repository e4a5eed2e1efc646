#include "MediaKit/mediaplayer.h"

#include "Common/trace/playtrace.h"
#include "MediaKit/audiooutput.h"
#include "MediaKit/ffmpeglogrouter.h"
#include "MediaKit/mediakittrace.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/mpvlibrary.h"
#include "MediaKit/mpvlogfact.h"
#include "MediaKit/mpvnode.h"
#include "MediaKit/mpvtags.h"
#include "MediaKit/playlistrelay.h"
#include "MediaKit/segmenttracker.h"
#include "MediaKit/videocapture.h"
#include "MediaKit/videoitem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <mpv/client.h>
#include <system_error>

namespace mediakit {

namespace {

// Highest ceiling callers use to mean "no ceiling" for on-demand media.
constexpr qint64 UnlimitedBitrate = 200000000;

// What the demuxer may hold ahead of the play position at most (the buffer settings usually
// stop it sooner), and behind it for a seekable medium: a desktop client keeps a web engine
// and a second player beside this one.
constexpr qint64 kReadAheadBytes = 32 << 20;
constexpr qint64 kSeekBackBytes = 16 << 20;

// A network read that brings nothing for this long fails, and the HLS demuxer goes on to the
// next segment: libmpv's own 60 s let one answer that sends less than it announces hold the
// picture until the server gave up on the connection (half a minute on common servers). A slow
// network may take seconds to begin each answer and still keep up (6 s for a 4-s segment with
// the read-ahead): 5 s failed every segment of such a play.
constexpr double kNetworkTimeoutSeconds = 8.0;

// Each of FFmpeg's frame threads holds a picture it has not given out yet: libmpv's own count
// (one a core, up to 16) held 1.6 s of a 10-picture-a-second stream inside the decoder, so a
// play stood still with that much in hand while the next segment came. Four decode any of the
// service's streams in time.
constexpr int kMaxDecoderThreads = 4;

const char *const CaBundle = "/etc/ssl/certs/ca-certificates.crt";

// The local HLS proxy serves only players whose User-Agent names "Orva".
QString defaultUserAgent()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("Orva (libmpv)") : QStringLiteral("Orva/%1 (libmpv)").arg(version);
}

QVariantHash defaultOptions(const QString &userAgent)
{
    QVariantHash o;
    // Without a renderer's context the picture goes nowhere rather than failing the media.
    o.insert(QStringLiteral("vo"), QStringLiteral("libmpv,null"));
    o.insert(QStringLiteral("idle"), QStringLiteral("yes"));
    o.insert(QStringLiteral("keep-open"), QStringLiteral("no"));
    o.insert(QStringLiteral("force-window"), QStringLiteral("no"));
    // libmpv's video thread waits for a frame's time itself, instead of the renderer: Qt's
    // GUI thread waits for its render thread at every frame, and would wait with it.
    o.insert(QStringLiteral("video-timing-offset"), 0.0);
    // Decoding is in software: no hardware interop to probe when a renderer starts.
    o.insert(QStringLiteral("gpu-hwdec-interop"), QStringLiteral("no"));
    o.insert(QStringLiteral("terminal"), false);
    o.insert(QStringLiteral("input-default-bindings"), false);
    o.insert(QStringLiteral("input-vo-keyboard"), false);
    o.insert(QStringLiteral("osc"), false);
    o.insert(QStringLiteral("ytdl"), false);
    o.insert(QStringLiteral("load-scripts"), false);
    o.insert(QStringLiteral("load-stats-overlay"), false);
    o.insert(QStringLiteral("load-osd-console"), false);
    o.insert(QStringLiteral("load-auto-profiles"), QStringLiteral("no"));
    o.insert(QStringLiteral("sub-auto"), QStringLiteral("no"));
    o.insert(QStringLiteral("audio-file-auto"), QStringLiteral("no"));
    o.insert(QStringLiteral("cover-art-auto"), QStringLiteral("no"));
    o.insert(QStringLiteral("audio-client-name"), QStringLiteral("Orva"));
    // The sound outputs libmpv drives itself, in its own order. SDL, next on its list, opens the
    // same servers and devices again: on a machine without sound it took up to a tenth of a
    // second of every open before the picture could start.
    o.insert(QStringLiteral("ao"), QStringLiteral("pipewire,pulse,alsa,jack"));
    o.insert(QStringLiteral("user-agent"), userAgent);
    o.insert(QStringLiteral("network-timeout"), kNetworkTimeoutSeconds);
    o.insert(QStringLiteral("vd-lavc-threads"), qBound(1, QThread::idealThreadCount(), kMaxDecoderThreads));
    o.insert(QStringLiteral("tls-verify"), true);
    if (QFileInfo::exists(QString::fromLatin1(CaBundle)))
        o.insert(QStringLiteral("tls-ca-file"), QString::fromLatin1(CaBundle));
    return o;
}

bool hasScheme(const QString &url)
{
    const int colon = url.indexOf(QLatin1Char(':'));
    return colon > 1 && !url.startsWith(QLatin1Char('/'));
}

QString localPathOf(const QString &url)
{
    if (url.startsWith(QLatin1String("file:")))
        return QUrl(url).toLocalFile();
    if (!hasScheme(url))
        return QFileInfo(url).absoluteFilePath();
    return QString();
}

bool isPlaylistAddress(const QString &url)
{
    const QString path = hasScheme(url) ? QUrl(url).path() : url;
    return path.endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive);
}

} // namespace

MediaPlayer::MediaPlayer(QObject *parent, const QVariantHash &mpvOptions) : QObject(parent)
{
    registerMetaTypes();
    m_userAgent = defaultUserAgent();
    m_segments = std::make_unique<SegmentTracker>();
    // Before the instance: whichever instance FFmpeg's lines go to, this player's reach it.
    FfmpegLogRouter::instance().enlist(this);
    m_audio = new AudioOutput(this);
    m_capture = new VideoCapture(this);
    watchStalls();

    QVariantHash options = defaultOptions(m_userAgent);
    for (auto it = mpvOptions.constBegin(); it != mpvOptions.constEnd(); ++it)
        options.insert(it.key(), it.value());
    if (options.contains(QStringLiteral("user-agent")))
        m_userAgent = options.value(QStringLiteral("user-agent")).toString();
    // The relay trusts what the demuxer trusts.
    if (mpvOptions.contains(QStringLiteral("tls-ca-file")))
        m_caFile = mpvOptions.value(QStringLiteral("tls-ca-file")).toString();
    m_coreOptions = options;
    // The instance waits for libmpv to open, unless it is open already: then it is made now, so
    // that a video item gets its render context before the first play. When the opening ends,
    // the instance is made on a thread of its own: libmpv's start takes tens of milliseconds,
    // frames the GUI thread would not draw.
    connect(MpvOpening::instance(), &MpvOpening::ended, this, &MediaPlayer::makeCoreAhead, Qt::QueuedConnection);
    if (MpvLibrary::processOpened())
        core();
}

void MediaPlayer::makeCoreAhead()
{
    if (m_coreMade.load(std::memory_order_acquire) || m_coreAhead.valid())
        return;
    MpvCore::useCNumbers();
    try {
        m_coreAhead = std::async(std::launch::async, [this] { core(); });
    } catch (const std::system_error &error) {
        qWarning() << "MediaPlayer: no thread for the player's core ahead (" << error.what() << "); made here";
        core();
    }
}

std::shared_ptr<MpvCore> MediaPlayer::core() const
{
    std::call_once(m_coreOnce, [this] { const_cast<MediaPlayer *>(this)->makeCore(); });
    return m_core;
}

std::shared_ptr<MpvCore> MediaPlayer::madeCore() const
{
    return m_coreMade.load(std::memory_order_acquire) ? m_core : nullptr;
}

void MediaPlayer::makeCore()
{
    QString failure;
    m_core = MpvCore::create(m_coreOptions, &failure);
    if (!m_core) {
        m_coreMade.store(true, std::memory_order_release);
        qWarning() << "[MediaKit]" << __func__ << failure;
        return;
    }
    mpv_handle *h = m_core->handle();
    // Only the lines the player's facts come from: the rest of libmpv's chatter, formatted by
    // libmpv and read here on the GUI thread, cost about a millisecond of every open. The trace
    // takes it all.
    const char *levels = MpvLogFact::kLevels;
    if (traceEnabled() || mpv_set_property(h, "msg-level", MPV_FORMAT_STRING, &levels) < 0)
        mpv_request_log_messages(h, "v");
    else
        mpv_request_log_messages(h, "terminal-default");
    mpv_observe_property(h, PropPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PropTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PropDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PropSpeed, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PropVolume, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PropMute, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PropPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PropCacheBuffering, "cache-buffering-state", MPV_FORMAT_INT64);
    mpv_observe_property(h, PropVid, "vid", MPV_FORMAT_NODE);
    mpv_observe_property(h, PropVoConfigured, "vo-configured", MPV_FORMAT_FLAG);
    mpv_observe_property(h, PropCurrentVo, "current-vo", MPV_FORMAT_STRING);
    mpv_observe_property(h, PropAudioPts, "audio-pts", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, PropSampleRate, "audio-params/samplerate", MPV_FORMAT_INT64);
    // Seen by other threads once it is set up (it may be made on a thread of its own), and
    // before the first wake-up, whose drain reads it.
    m_coreMade.store(true, std::memory_order_release);
    mpv_set_wakeup_callback(
        h,
        // On libmpv's thread: only queues the drain, which never blocks. The destructor
        // unsets this callback first, and Qt drops the drains still queued for a player
        // that is gone.
        [](void *ctx) {
            playtrace::mark("mpv wakeup");
            QMetaObject::invokeMethod(static_cast<MediaPlayer *>(ctx), &MediaPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
    // A video item given the player before the instance was there sets it up now.
    post([this] {
        for (const QPointer<VideoItem> &item : qAsConst(m_renderers)) {
            if (item)
                item->playerCoreMade(this);
        }
    });
}

MediaPlayer::~MediaPlayer()
{
    FfmpegLogRouter::instance().leave(this);
    if (m_coreAhead.valid())
        m_coreAhead.wait();
    if (const std::shared_ptr<MpvCore> core = madeCore()) {
        // No more calls into this object from libmpv's threads, and no more events to queue
        // up while a renderer keeps the instance a moment longer.
        mpv_set_wakeup_callback(core->handle(), nullptr, nullptr);
        mpv_request_log_messages(core->handle(), "no");
        command(mpvTag(TagStop, 0), {QStringLiteral("stop")});
    }
    for (const QPointer<VideoItem> &item : qAsConst(m_renderers)) {
        if (item)
            item->detachPlayer(this);
    }
    m_relay.reset();
    m_core.reset();
}

void MediaPlayer::command(quint64 t, const QVariantList &args)
{
    const std::shared_ptr<MpvCore> core = this->core();
    if (!core)
        return;
    NodeBuilder node(args);
    mpv_command_node_async(core->handle(), t, node.node());
}

// ---- opening ---------------------------------------------------------------------------------

void MediaPlayer::play(const QString &url, int maxBitrate, bool isVod, const HlsCacheParam &cache)
{
    const std::shared_ptr<MpvCore> core = this->core();
    if (!core)
        return;
    playtrace::mark("mediakit play");
    const QString localPath = localPathOf(url);
    const bool local = !localPath.isEmpty();
    const bool playlist = isPlaylistAddress(url);

    quint64 generation;
    bool openPaused;
    int staleSeeks;
    qint64 start;
    qreal speed;
    QString userAgent;
    QVariantHash formatOptions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = ++m_loadGeneration;
        m_url = url;
        m_isVod = isVod;
        m_cache = cache;
        m_status = LoadingMedia;
        m_entryId = -1;
        m_fileLoaded = false;
        m_announced = false;
        m_restartSeen = false;
        m_videoReady = false;
        m_buffered = false;
        m_readFailure = false;
        m_failedSegments = 0;
        m_gaveUp = false;
        m_stalledOutMs = 0;
        m_httpStatus = 0;
        m_networkError.clear();
        m_lastError = PlayerError();
        m_duration = 0;
        m_position = m_startPosition;
        m_bitrates.clear();
        m_variantTracks.clear();
        m_currentVariant = -1;
        m_pendingVariant = -1;
        m_currentSegment = -1;
        m_runStartMs = 0;
        m_nextRunStartMs = -1;
        openPaused = m_openPaused;
        m_openPaused = false;
        m_pausedRequested = openPaused;
        m_suppressUnpause = !openPaused && m_mpvPaused;
        staleSeeks = m_pendingSeeks;
        m_pendingSeeks = 0;
        start = m_startPosition;
        speed = m_speed;
        userAgent = m_userAgent;
        formatOptions = m_formatOptions;
    }

    QString address = local ? localPath : url;
    bool relayedOpen = false;
    std::unique_lock<std::mutex> relayLock(m_relayMutex);
    if (playlist && !local) {
        if (!m_relay) {
            m_relay = std::make_unique<PlaylistRelay>([this](const RelayEvent &e) { onRelayEvent(e); });
            m_relay->setTrustedCaFile(m_caFile);
            if (!m_relay->start())
                qWarning() << "[MediaKit]" << __func__ << "playlist relay unavailable, playing directly";
        }
        const QString relayed = m_relay->open(url, userAgent.toUtf8());
        if (!relayed.isEmpty())
            address = relayed;
        relayedOpen = !relayed.isEmpty();
    } else if (m_relay) {
        m_relay->reset();
    }
    if (m_relay)
        m_relayGeneration.store(m_relay->generation());
    relayLock.unlock();
    // After the relay moved on, so that nothing of the earlier open reaches the tracker.
    m_segments->reset(playlist && local ? localPath : QString(), generation);
    if (playlist && local) {
        FfmpegLogRouter::instance().takeLocalPlaylist(this, localPath);
        m_segments->reloadLocal();
    }

    post([this, staleSeeks, generation] {
        for (int i = 0; i < staleSeeks; ++i)
            emit seekFinished(position());
        // Unless the open has already moved on.
        if (mediaStatus() == LoadingMedia)
            setStatus(LoadingMedia, generation);
    });

    // A local playlist may list segments on http(s) (the cache's playlist does); FFmpeg only
    // lets a local playlist name local files unless told otherwise. What comes from the network
    // names network addresses only: a remote playlist's key, section or segment on a local file
    // is not read. So does a local file the caller does not vouch for as the program's own (the
    // cache's playlist, a download): its entries are no more than a remote playlist's.
    const bool ownLocal = local && (cache.useHlsCache || cache.isLocalFile);
    QVariantMap lavf;
    for (auto it = formatOptions.constBegin(); it != formatOptions.constEnd(); ++it)
        lavf.insert(it.key(), it.value().toString());
    lavf.insert(QStringLiteral("protocol_whitelist"), ownLocal ? QStringLiteral("file,http,https,tcp,tls,crypto,data")
                                                               : QStringLiteral("http,https,tcp,tls,crypto,data"));
    // A key written into the playlist (a data: address) is read by FFmpeg's HLS demuxer as a
    // file without a media extension, and refused, unless every extension is let through. The
    // list above still decides what may be opened: no file for what comes from the network.
    if (playlist) {
        // FFmpeg's second connection asks for the next segment before the demuxer reads the one
        // it has, and waits for that answer to begin: on a network slow to begin its answers the
        // play stood still at every segment with a whole one in hand, and an open of a master
        // playlist asked for two segments of every quality.
        lavf.insert(QStringLiteral("http_multiple"), QStringLiteral("0"));
        lavf.insert(QStringLiteral("allowed_extensions"), QStringLiteral("ALL"));
        // A live playlist's EXT-X-START chooses where a live play begins, not FFmpeg's own three
        // segments from the end (an on-demand one is started by startWherePlaylistAsks).
        lavf.insert(QStringLiteral("prefer_x_start"), QStringLiteral("1"));
    }

    m_audio->resetPlayed();
    // Before the load, so that not one sample or picture of a paused open goes out.
    core->setAsync("pause", openPaused);
    core->setAsync("speed", double(speed));
    core->setAsync("user-agent", userAgent);
    core->setAsync("demuxer-lavf-o", lavf);
    applyBufferOptions(*core);

    QVariantMap fileOptions;
    if (start > 0)
        fileOptions.insert(QStringLiteral("start"), QString::number(start / 1000.0, 'f', 3));
    fileOptions.insert(QStringLiteral("hls-bitrate"), maxBitrate > 0 && maxBitrate < UnlimitedBitrate
                                                          ? QString::number(maxBitrate)
                                                          : QStringLiteral("max"));
    // A playlist address is HLS: skip libmpv's probing of every other demuxer first.
    if (playlist) {
        fileOptions.insert(QStringLiteral("demuxer"), QStringLiteral("lavf"));
        fileOptions.insert(QStringLiteral("demuxer-lavf-format"), QStringLiteral("hls"));
        // libmpv holds a master playlist unseekable and then ignores every start and seek in it,
        // EXT-X-START's too; FFmpeg's HLS demuxer seeks an on-demand one by its segments.
        if (isVod && !local)
            fileOptions.insert(QStringLiteral("force-seekable"), QStringLiteral("yes"));
    }
    // The cache lists one segment at a time: read it whole at once so that the demuxer asks
    // for the next one early.
    if (cache.useHlsCache || (playlist && local))
        fileOptions.insert(QStringLiteral("cache"), QStringLiteral("yes"));
    const QVariantList load = {QStringLiteral("loadfile"), address, QStringLiteral("replace"), fileOptions};

    // libmpv makes the video output when the first picture is decoded and cannot give a media
    // one later: when a video item was given but has not drawn yet, wait for it a little.
    int wait = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_openLoad = load;
        m_openUserAgent = userAgent.toUtf8();
        m_relayed = relayedOpen;
        m_deferredGeneration = 0;
        m_deferredLoad.clear();
        if (m_rendererCount.load() > 0 && !core->hasRenderer()) {
            m_deferredGeneration = generation;
            m_deferredLoad = load;
            wait = m_rendererWaitMs;
        }
    }
    if (wait > 0) {
        playtrace::mark("mediakit waits for its renderer");
        post([this, generation, wait] {
            QTimer::singleShot(wait, this, [this, generation] { startLoad(generation); });
        });
        return;
    }
    sendLoad(generation, load);
}

void MediaPlayer::sendLoad(quint64 generation, const QVariantList &load)
{
    {
        std::lock_guard<std::mutex> relayLock(m_relayMutex);
        if (m_relay && m_relay->generation() == m_relayGeneration.load())
            m_relay->fetchOpened();
    }
    playtrace::mark("mediakit loadfile");
    command(mpvTag(TagLoad, generation), load);
}

void MediaPlayer::startLoad(quint64 generation)
{
    QVariantList load;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deferredGeneration != generation || m_deferredLoad.isEmpty())
            return;
        load = m_deferredLoad;
        m_deferredGeneration = 0;
        m_deferredLoad.clear();
    }
    sendLoad(generation, load);
}

void MediaPlayer::applyBufferOptions(MpvCore &core)
{
    BufferMode mode;
    qint64 value;
    qreal max;
    bool seekable;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        mode = m_bufferMode;
        value = m_bufferValue;
        max = m_bufferMax;
        seekable = m_isVod;
    }
    // libmpv keeps what has played for seeks back into it: 50 MiB by default, and what the
    // forward buffer leaves unused besides. A live stream is never sought in (time shift opens
    // an address of its own) and grew by its bitrate for the first half hour of every play; a
    // seekable one keeps a short step back. Sizes as text: libmpv parses them as a command line's.
    core.setAsync("demuxer-max-back-bytes", QString::number(seekable ? kSeekBackBytes : 0));
    core.setAsync("demuxer-donate-buffer", false);
    const bool bytes = mode == BufferBytes && value > 0 && max > 0;
    core.setAsync("demuxer-max-bytes",
                  QString::number(bytes ? qMax<qint64>(1 << 20, qint64(value * max)) : kReadAheadBytes));
    if (bytes || value <= 0 || max <= 0)
        return;
    // Packets are counted as frames at 25 per second.
    const double seconds = mode == BufferTime ? value / 1000.0 : value / 25.0;
    const double ahead = qMax(1.0, seconds * max);
    core.setAsync("cache-pause-wait", qMax(0.1, seconds));
    core.setAsync("demuxer-readahead-secs", ahead);
    // With the cache on (every network stream, the local cache's playlist) libmpv reads ahead
    // as far as this says instead, by default until the bytes above are full.
    core.setAsync("cache-secs", ahead);
}

void MediaPlayer::startWherePlaylistAsks(double offsetSeconds)
{
    // FFmpeg's HLS demuxer reads EXT-X-START of live playlists only. Set while the relay still
    // holds the playlist back, so before libmpv takes the file's start; an open that names its own
    // start keeps it.
    const std::shared_ptr<MpvCore> core = this->core();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!core || !m_isVod || m_fileLoaded || m_startPosition > 0 || m_playlistStartGeneration == m_loadGeneration)
            return;
        m_playlistStartGeneration = m_loadGeneration;
    }
    core->set("file-local-options/start", QString::number(offsetSeconds, 'f', 3));
}

void MediaPlayer::onRelayEvent(const RelayEvent &event)
{
    // Runs on the relay's thread. The relay counts opens its own way; the player's open that
    // owns this one is the current one when the relay's count still matches.
    if (event.generation != m_relayGeneration.load())
        return;
    const int key = event.variantIndex >= 0 ? event.variantIndex
                    : event.variantIndex == -2 ? SegmentTracker::RenditionKey
                                               : SegmentTracker::MasterKey;
    m_segments->addPlaylist(key, event.playlist, generation());
    if (event.playlist.hasStartOffset())
        startWherePlaylistAsks(event.playlist.startOffset());
    if (event.httpStatus >= 400 || !event.networkError.isEmpty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event.httpStatus >= 400)
            m_httpStatus = event.httpStatus;
        else
            m_networkError = event.networkError;
    }
}

QString MediaPlayer::url() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_url;
}

// ---- settings --------------------------------------------------------------------------------

void MediaPlayer::setStartPosition(qint64 ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startPosition = qMax<qint64>(0, ms);
}

void MediaPlayer::setOpenPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openPaused = paused;
}

qint64 MediaPlayer::startPosition() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_startPosition;
}

void MediaPlayer::setSpeed(qreal speed)
{
    if (!(speed > 0))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_speed = speed;
    }
    if (const std::shared_ptr<MpvCore> core = this->core())
        core->setAsync("speed", double(speed));
}

qreal MediaPlayer::speed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speed;
}

void MediaPlayer::setBufferMode(BufferMode mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bufferMode = mode;
}

BufferMode MediaPlayer::bufferMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bufferMode;
}

void MediaPlayer::setBufferValueAndBufferMax(qint64 value, qreal max)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bufferValue = value;
    m_bufferMax = max;
}

qint64 MediaPlayer::bufferValue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bufferValue;
}

qreal MediaPlayer::bufferMax() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bufferMax;
}

void MediaPlayer::setOptionsForFormat(const QVariantHash &options)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_formatOptions = options;
}

QVariantHash MediaPlayer::optionsForFormat() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_formatOptions;
}

void MediaPlayer::setAutoBitrate_Parameters(const AutoBitrateParameters &parameters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoBitrate = parameters;
}

AutoBitrateParameters MediaPlayer::autoBitrateParameters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_autoBitrate;
}

void MediaPlayer::setUserAgent(const QString &userAgent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userAgent = userAgent;
}

QString MediaPlayer::userAgent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userAgent;
}

void MediaPlayer::setNotifyInterval(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notifyInterval = qMax(1, ms);
}

int MediaPlayer::notifyInterval() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notifyInterval;
}

void MediaPlayer::setRendererWait(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rendererWaitMs = qMax(0, ms);
}

void MediaPlayer::setStallThreshold(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallThresholdMs = qMax(1, ms);
}

void MediaPlayer::setStillThreshold(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stillThresholdMs = qMax(1, ms);
}

void MediaPlayer::setStallGiveUp(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stallGiveUpMs = qMax(1, ms);
}

// ---- control ---------------------------------------------------------------------------------

void MediaPlayer::pause(bool pause)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pausedRequested = pause;
        m_suppressUnpause = false;
    }
    if (const std::shared_ptr<MpvCore> core = this->core())
        core->setAsync("pause", pause);
}

bool MediaPlayer::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pausedRequested;
}

bool MediaPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return isOpenStatus(m_status);
}

void MediaPlayer::stop()
{
    quint64 generation;
    bool active;
    bool deferred;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_loadGeneration;
        active = isOpenStatus(m_status);
        // An open still waiting for its renderer never reaches libmpv.
        deferred = m_deferredGeneration == generation && !m_deferredLoad.isEmpty();
        if (deferred) {
            m_deferredGeneration = 0;
            m_deferredLoad.clear();
            m_status = NoMedia;
        } else if (active) {
            ++m_stopsByGeneration[generation];
        }
    }
    if (deferred) {
        post([this, generation] {
            if (generation == this->generation())
                finishStop(1, true, generation);
            else
                emit stopped();
        });
        return;
    }
    if (!active) {
        post([this] { emit stopped(); });
        return;
    }
    command(mpvTag(TagStop, generation), {QStringLiteral("stop")});
}

void MediaPlayer::holdPlaylists()
{
    std::lock_guard<std::mutex> relayLock(m_relayMutex);
    if (m_relay)
        m_relay->hold();
}

void MediaPlayer::seek(qint64 ms)
{
    const qint64 target = qMax<qint64>(0, ms);
    const double run = m_segments->runStart(target / 1000.0);
    const qint64 runMs = std::llround(run * 1000.0);
    bool loaded;
    bool reopen = false;
    qint64 playingRunMs = 0;
    QString url;
    QByteArray userAgent;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loaded = m_fileLoaded && isOpenStatus(m_status);
        if (loaded) {
            ++m_pendingSeeks;
            m_timelineSeek = true;
            m_position = target;
            // FFmpeg's HLS demuxer finds the segment by the playlist's durations, then drops
            // every packet whose timestamp lies before the target counted from the stream's first
            // timestamp. Past a discontinuity the timestamps begin again, and it drops the rest of
            // the stream or lands elsewhere: a target in another run than the file's first one
            // is reached by opening the playlist again from that run.
            playingRunMs = m_nextRunStartMs >= 0 ? m_nextRunStartMs : m_runStartMs;
            reopen = m_isVod && m_relayed && m_announced && (m_nextRunStartMs >= 0 || runMs != playingRunMs);
            url = m_url;
            userAgent = m_openUserAgent;
        }
    }
    if (!loaded) {
        // Nothing to move: the seek is over at once.
        post([this] { emit seekFinished(position()); });
        return;
    }
    m_segments->restartReporting();
    if (reopen && openInRun(target, run, url, userAgent))
        return;
    command(mpvTag(TagSeek, 0), {QStringLiteral("seek"), (target - playingRunMs) / 1000.0, QStringLiteral("absolute")});
}

bool MediaPlayer::openInRun(qint64 targetMs, double runSeconds, const QString &url, const QByteArray &userAgent)
{
    QString address;
    {
        std::lock_guard<std::mutex> relayLock(m_relayMutex);
        if (m_relay) {
            address = m_relay->open(url, userAgent, runSeconds);
            m_relayGeneration.store(m_relay->generation());
        }
    }
    if (address.isEmpty())
        return false;
    const qint64 runMs = std::llround(runSeconds * 1000.0);
    quint64 generation;
    QVariantList load;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_loadGeneration;
        load = m_openLoad;
        m_nextRunStartMs = runMs;
        // The file this one replaces ends for nobody: its end is no end of the open.
        if (m_entryId >= 0)
            m_entryGeneration.insert(m_entryId, 0);
    }
    QVariantMap options = load.value(3).toMap();
    options.insert(QStringLiteral("start"), QString::number((targetMs - runMs) / 1000.0, 'f', 3));
    load[1] = address;
    load[3] = options;
    playtrace::mark("mediakit opens a later run");
    sendLoad(generation, load);
    return true;
}

// ---- state -----------------------------------------------------------------------------------

MediaStatus MediaPlayer::mediaStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

qint64 MediaPlayer::duration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duration;
}

qint64 MediaPlayer::position() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_position;
}

PlayerError MediaPlayer::lastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

bool MediaPlayer::hasVideoOutput() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_voConfigured && m_renderVo;
}

// ---- variants and segments -------------------------------------------------------------------

QList<BitrateInfo> MediaPlayer::getBitrateInfos() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bitrates;
}

int MediaPlayer::getCurrentBitrateInfoIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return qMax(0, m_currentVariant);
}

void MediaPlayer::changeBitrate(int index, bool immediately)
{
    Q_UNUSED(immediately); // libmpv switches tracks at once either way
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_announced) {
            // The variants are not known yet: switch once they are.
            m_pendingVariant = index;
            return;
        }
        if (index < 0 || index >= m_variantTracks.size())
            return;
        if (index == m_currentVariant) {
            post([this, index] { emit sigChangeBitrateSuccess(index); });
            return;
        }
        m_pendingVariant = index;
    }
    selectVariant(index);
}

void MediaPlayer::selectVariant(int index)
{
    VariantTracks tracks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || index >= m_variantTracks.size())
            return;
        tracks = m_variantTracks.at(index);
    }
    const std::shared_ptr<MpvCore> core = this->core();
    if (!core)
        return;
    if (tracks.videoId > 0)
        core->setAsync("vid", tracks.videoId);
    if (tracks.audioId > 0)
        core->setAsync("aid", tracks.audioId);
}

void MediaPlayer::setChangeBitrateEndSegNo(int index, int segNo)
{
    m_segments->setChangeBitrateEnd(index, segNo);
    post([this] { updateSegments(); });
}

void MediaPlayer::notifySegmentNoToFFmpeg(int segNo)
{
    Q_UNUSED(segNo); // the playlist itself says what it lists now
    post([this] {
        if (m_segments->hasLocalPlaylist())
            m_segments->reloadLocal();
        updateSegments();
    });
}

quint64 MediaPlayer::generation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadGeneration;
}

int MediaPlayer::currentSegmentNo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentSegment;
}

// ---- renderers -------------------------------------------------------------------------------

void MediaPlayer::addVideoRenderer(VideoItem *item)
{
    if (!item)
        return;
    for (const QPointer<VideoItem> &existing : qAsConst(m_renderers)) {
        if (existing == item)
            return;
    }
    m_renderers.append(item);
    m_rendererCount.store(m_renderers.size());
    item->attachPlayer(this);
}

void MediaPlayer::removeVideoRenderer(VideoItem *item)
{
    for (int i = m_renderers.size() - 1; i >= 0; --i) {
        if (!m_renderers.at(i) || m_renderers.at(i) == item)
            m_renderers.removeAt(i);
    }
    m_rendererCount.store(m_renderers.size());
    if (item)
        item->detachPlayer(this);
}

QList<VideoItem *> MediaPlayer::videoOutputs() const
{
    QList<VideoItem *> out;
    for (const QPointer<VideoItem> &item : m_renderers) {
        if (item)
            out.append(item);
    }
    return out;
}

void MediaPlayer::renderContextAttached()
{
    quint64 generation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_deferredGeneration;
    }
    if (generation)
        post([this, generation] { startLoad(generation); });
}

void MediaPlayer::requestScreenshot(quint64 id, const QString &path)
{
    command(mpvTag(TagShot, id), {QStringLiteral("screenshot-to-file"), path, QStringLiteral("video")});
}

} // namespace mediakit
