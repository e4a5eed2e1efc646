// The owner-thread half of MediaPlayer: libmpv's events become the player's state and signals.

#include "MediaKit/mediaplayer.h"

#include "Common/base/threadhandover.h"
#include "Common/trace/playtrace.h"
#include "MediaKit/audiooutput.h"
#include "MediaKit/ffmpeglogrouter.h"
#include "MediaKit/mediakittrace.h"
#include "MediaKit/mpvcore.h"
#include "MediaKit/mpvlogfact.h"
#include "MediaKit/mpvnode.h"
#include "MediaKit/mpvtags.h"
#include "MediaKit/playlistrelay.h"
#include "MediaKit/segmenttracker.h"
#include "MediaKit/stallwatch.h"
#include "MediaKit/videocapture.h"

#include <QDebug>
#include <mpv/client.h>

#include <algorithm>
#include <cmath>

namespace mediakit {

namespace {

double doubleOf(const mpv_event_property *p, bool *ok)
{
    *ok = p->format == MPV_FORMAT_DOUBLE && p->data;
    return *ok ? *static_cast<double *>(p->data) : 0.0;
}

bool flagOf(const mpv_event_property *p, bool *ok)
{
    *ok = p->format == MPV_FORMAT_FLAG && p->data;
    return *ok && *static_cast<int *>(p->data) != 0;
}

} // namespace

void MediaPlayer::drainEvents()
{
    // Events come only from an instance that was made.
    const std::shared_ptr<MpvCore> core = madeCore();
    if (!core)
        return;
    QPointer<MediaPlayer> self(this);
    while (self) {
        mpv_event *event = mpv_wait_event(core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(event);
    }
}

void MediaPlayer::handleEvent(const mpv_event *event)
{
    if (playtrace::on() && event->event_id != MPV_EVENT_LOG_MESSAGE && event->event_id != MPV_EVENT_PROPERTY_CHANGE)
        playtrace::mark("mpv event", mpv_event_name(event->event_id));
    if (traceEnabled() && event->event_id != MPV_EVENT_LOG_MESSAGE && event->event_id != MPV_EVENT_PROPERTY_CHANGE)
        qDebug() << "[MediaKit]" << this << "event" << mpv_event_name(event->event_id) << event->error;
    switch (event->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *m = static_cast<const mpv_event_log_message *>(event->data);
        if (playtrace::on()) {
            const QByteArray text = QByteArray(m->prefix) + ": " + QByteArray(m->text).trimmed();
            playtrace::mark("mpv log", text.left(text.indexOf('?') < 0 ? text.size() : text.indexOf('?')).constData());
        }
        if (traceEnabled())
            qDebug().noquote() << "[MediaKit]" << this << m->prefix << QString::fromUtf8(m->text).trimmed();
        const MpvLogFact fact = MpvLogFact::classify(m->prefix, m->text);
        if (fact.kind == MpvLogFact::None)
            break;
        // FFmpeg's lines reach one instance for the whole process (ffmpeglogrouter.h).
        if (fact.fromFfmpeg && FfmpegLogRouter::instance().handOut(fact, this))
            break;
        handleLog(fact);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(static_cast<int>(event->reply_userdata), event);
        break;
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_GET_PROPERTY_REPLY:
        handleReply(event);
        break;
    case MPV_EVENT_START_FILE:
        handleStartFile(static_cast<const mpv_event_start_file *>(event->data)->playlist_entry_id);
        break;
    case MPV_EVENT_FILE_LOADED:
        handleFileLoaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        handleRestart();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *e = static_cast<const mpv_event_end_file *>(event->data);
        if (e->reason == MPV_END_FILE_REASON_REDIRECT) {
            // libmpv expanded a plain playlist into entries; follow the first.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (e->playlist_entry_id == m_entryId && e->playlist_insert_id > 0) {
                m_entryGeneration.insert(e->playlist_insert_id, m_loadGeneration);
                m_entryId = e->playlist_insert_id;
            }
            break;
        }
        handleEndFile(e->playlist_entry_id, e->reason, e->error);
        break;
    }
    default:
        break;
    }
}

void MediaPlayer::handleReply(const mpv_event *event)
{
    const quint64 t = event->reply_userdata;
    const quint64 value = mpvTagValue(t);
    switch (mpvTagKind(t)) {
    case TagLoad: {
        bool current;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            current = value == m_loadGeneration;
            if (event->error >= 0) {
                const auto *reply = static_cast<const mpv_event_command *>(event->data);
                const qint64 id = fromNode(&reply->result).toMap().value(QStringLiteral("playlist_entry_id")).toLongLong();
                m_entryGeneration.insert(id, value);
                // Entries replaced before they started never end: forget old ones.
                for (auto it = m_entryGeneration.begin(); it != m_entryGeneration.end();) {
                    if (it.value() + 8 < value)
                        it = m_entryGeneration.erase(it);
                    else
                        ++it;
                }
                if (current)
                    m_entryId = id;
            }
        }
        if (current && event->error < 0) {
            const PlayerError e(PlayerError::OpenError, QString::fromUtf8(mpv_error_string(event->error)));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_lastError = e;
            }
            setStatus(InvalidMedia, value);
            emit error(e);
        }
        break;
    }
    case TagStop: {
        // The stop reached libmpv. When no open of its generation is running any more (it
        // ended first, never started, or a newer open replaced it), no end event will answer
        // it: answer here.
        int count = 0;
        bool finish = false;
        bool interrupted = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const bool current = value == m_loadGeneration;
            const bool running = current && m_entryId >= 0 && m_playingEntry == m_entryId;
            if (running || !m_stopsByGeneration.contains(value))
                break;
            count = m_stopsByGeneration.take(value);
            if (current && isOpenStatus(m_status)) {
                finish = true;
                interrupted = !m_buffered;
                m_entryId = -1;
            }
        }
        if (finish) {
            finishStop(count, interrupted, value);
        } else {
            for (int i = 0; i < count; ++i)
                emit stopped();
        }
        break;
    }
    case TagSeek:
        if (event->error < 0) {
            bool finished = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_pendingSeeks > 0) {
                    --m_pendingSeeks;
                    finished = true;
                }
            }
            if (finished)
                emit seekFinished(position());
        }
        break;
    case TagShot:
        m_capture->finish(value, event->error >= 0);
        break;
    case TagTracks: {
        const auto *p = static_cast<const mpv_event_property *>(event->data);
        handleTracks(event->error >= 0 && p->format == MPV_FORMAT_NODE
                         ? fromNode(static_cast<const mpv_node *>(p->data))
                         : QVariant(),
                     value);
        break;
    }
    case TagDuration: {
        const auto *p = static_cast<const mpv_event_property *>(event->data);
        bool ok = false;
        const double seconds = event->error >= 0 ? doubleOf(p, &ok) : 0.0;
        if (ok)
            handleDuration(seconds, true, value);
        break;
    }
    case TagCacheTime: {
        const auto *p = static_cast<const mpv_event_property *>(event->data);
        bool ok = false;
        const double at = event->error >= 0 ? doubleOf(p, &ok) : 0.0;
        m_segments->setSegmentStart(static_cast<qint64>(value), ok ? at : position() / 1000.0);
        updateSegments();
        break;
    }
    default:
        break;
    }
}

void MediaPlayer::handleStartFile(qint64 entryId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playingEntry = entryId;
}

void MediaPlayer::handleFileLoaded()
{
    quint64 generation;
    bool laterRun;
    int variant;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entryId < 0 || m_playingEntry != m_entryId)
            return;
        m_fileLoaded = true;
        generation = m_loadGeneration;
        laterRun = m_nextRunStartMs >= 0;
        if (laterRun) {
            m_runStartMs = m_nextRunStartMs;
            m_nextRunStartMs = -1;
        }
        variant = m_currentVariant;
    }
    // A file that a seek opened in a later run goes on with the open announced, in its variant.
    if (laterRun) {
        if (variant >= 0)
            selectVariant(variant);
        return;
    }
    // The open is announced once the tracks, and with them the variants, are known. The length
    // is asked for first: libmpv answers in order, and the observed property's change may only
    // come after the announcement, when the player above has read the length already.
    mpv_handle *h = madeCore()->handle();
    mpv_get_property_async(h, mpvTag(TagDuration, generation), "duration", MPV_FORMAT_DOUBLE);
    mpv_get_property_async(h, mpvTag(TagTracks, generation), "track-list", MPV_FORMAT_NODE);
}

void MediaPlayer::handleDuration(double seconds, bool known, quint64 generation)
{
    const qint64 own = known ? std::llround(seconds * 1000.0) : 0;
    qint64 ms;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nor while the file of a seek into a later run replaces the one before it.
        if (generation != m_loadGeneration || (own == 0 && (!m_fileLoaded || m_nextRunStartMs >= 0)))
            return;
        ms = own > 0 ? own + m_runStartMs : 0;
        m_duration = ms;
    }
    if (ms != m_reportedDuration) {
        m_reportedDuration = ms;
        emit durationChanged(ms);
    }
}

void MediaPlayer::handleTracks(const QVariant &trackList, quint64 generation)
{
    struct Track {
        qint64 id;
        qint64 ffIndex;
        bool selected;
        double fps;
        QString size;
    };
    QList<Track> video;
    QList<Track> audio;
    for (const QVariant &entry : trackList.toList()) {
        const QVariantMap t = entry.toMap();
        Track track{t.value(QStringLiteral("id")).toLongLong(), t.value(QStringLiteral("ff-index"), -1).toLongLong(),
                    t.value(QStringLiteral("selected")).toBool(), t.value(QStringLiteral("demux-fps")).toDouble(),
                    QStringLiteral("%1x%2").arg(t.value(QStringLiteral("demux-w")).toInt()).arg(t.value(QStringLiteral("demux-h")).toInt())};
        const QString type = t.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("video") && !t.value(QStringLiteral("albumart")).toBool())
            video.append(track);
        else if (type == QLatin1String("audio"))
            audio.append(track);
    }
    const auto byIndex = [](const Track &a, const Track &b) { return a.ffIndex < b.ffIndex; };
    std::sort(video.begin(), video.end(), byIndex);
    std::sort(audio.begin(), audio.end(), byIndex);

    // Each variant of the master became one video track (and one audio track when the audio
    // is muxed in), in playlist order.
    const QList<HlsPlaylist::Variant> variants = m_segments->variants();
    QList<BitrateInfo> bitrates;
    QList<VariantTracks> tracks;
    int current = -1;
    if (!variants.isEmpty() && video.size() == variants.size()) {
        const bool audioPerVariant = audio.size() == variants.size();
        for (int i = 0; i < variants.size(); ++i) {
            const HlsPlaylist::Variant &v = variants.at(i);
            BitrateInfo info;
            info.bitrate = static_cast<qint32>(qBound<qint64>(0, v.bandwidth, INT32_MAX));
            const double fps = v.frameRate > 0 ? v.frameRate : video.at(i).fps;
            info.frameRate = static_cast<qint32>(std::lround(fps));
            info.resolution = v.resolution;
            bitrates.append(info);
            VariantTracks vt;
            vt.videoId = video.at(i).id;
            vt.audioId = audioPerVariant ? audio.at(i).id : -1;
            tracks.append(vt);
            if (video.at(i).selected)
                current = i;
        }
    }

    int pending;
    bool restartSeen;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_loadGeneration || !m_fileLoaded)
            return;
        m_restartSeen = m_restartSeen || m_videoReady;
        m_bitrates = bitrates;
        m_variantTracks = tracks;
        m_currentVariant = current;
        m_announced = true;
        pending = m_pendingVariant;
        restartSeen = m_restartSeen;
    }
    m_segments->setActiveVariant(current);
    setStatus(LoadedMedia, generation);
    emit started();
    if (pending >= 0)
        changeBitrate(pending);
    if (restartSeen)
        reachBuffered(generation);
    else if (mediaStatus() == LoadedMedia)
        setStatus(BufferingMedia, generation);
}

void MediaPlayer::handleRestart()
{
    bool announced;
    bool buffered;
    quint64 generation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_loadGeneration;
        // Until the file of a seek into a later run is loaded, a restart is the one it replaces.
        if (m_entryId < 0 || m_playingEntry != m_entryId || m_nextRunStartMs >= 0)
            return;
        if (!m_announced)
            m_restartSeen = true;
        announced = m_announced;
        buffered = m_buffered;
    }
    if (!announced)
        return;
    if (!buffered)
        reachBuffered(generation);
    flushSeeks();
}

void MediaPlayer::reachBuffered(quint64 generation)
{
    StallWatch::Thresholds thresholds;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_loadGeneration)
            return;
        m_buffered = true;
        thresholds.stillMs = m_stillThresholdMs;
        thresholds.stallMs = m_stallThresholdMs;
        thresholds.giveUpMs = m_stallGiveUpMs;
    }
    m_stall->arm(thresholds);
    setStatus(BufferedMedia, generation);
    m_lastBufferProgress = 1.0;
    emit bufferProgressChanged(1.0);
}

void MediaPlayer::flushSeeks()
{
    int count;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        count = m_pendingSeeks;
        m_pendingSeeks = 0;
    }
    for (int i = 0; i < count; ++i)
        emit seekFinished(position());
}

void MediaPlayer::handleEndFile(qint64 entryId, int reason, int mpvError)
{
    int stops = 0;
    bool current;
    bool interrupted = false;
    quint64 generation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_entryGeneration.take(entryId);
        current = entryId == m_entryId && generation == m_loadGeneration;
        stops = m_stopsByGeneration.take(generation);
        if (current) {
            interrupted = stops > 0 && !m_buffered;
            m_entryId = -1;
        }
    }
    if (!current) {
        // An earlier open that a new one replaced: only its stop() calls want an answer.
        for (int i = 0; i < stops; ++i)
            emit stopped();
        return;
    }
    m_stall->disarm();
    if (stops > 0) {
        finishStop(stops, interrupted, generation);
        return;
    }
    endCurrent(reason, mpvError, generation);
}

void MediaPlayer::finishStop(int count, bool interruptedOpen, quint64 generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation == m_loadGeneration)
            m_fileLoaded = false;
    }
    if (interruptedOpen) {
        const PlayerError e(PlayerError::OpenError, QStringLiteral("interrupted by user"), PlayerError::FfExit);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastError = e;
        }
        emit error(e);
    }
    setStatus(NoMedia, generation);
    flushSeeks();
    for (int i = 0; i < count; ++i)
        emit stopped();
}

void MediaPlayer::endCurrent(int reason, int mpvError, quint64 generation)
{
    bool loaded;
    bool readFailure;
    bool pictureShown;
    bool gaveUp;
    int stalledOutMs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_loadGeneration)
            return;
        loaded = m_fileLoaded;
        readFailure = m_readFailure;
        pictureShown = m_videoReady;
        gaveUp = m_gaveUp;
        stalledOutMs = m_stalledOutMs;
        m_fileLoaded = false;
    }
    // Without a sound device libmpv plays the picture alone and names the failed audio output
    // only when the file ends: a picture played to its end has ended, as it would with sound.
    const bool endedWithoutSound =
        reason == MPV_END_FILE_REASON_ERROR && mpvError == MPV_ERROR_AO_INIT_FAILED && loaded && pictureShown;
    if ((reason == MPV_END_FILE_REASON_EOF || endedWithoutSound) && !readFailure) {
        setStatus(EndOfMedia, generation);
        flushSeeks();
        return;
    }
    if (reason == MPV_END_FILE_REASON_EOF || reason == MPV_END_FILE_REASON_ERROR || gaveUp) {
        // A stream whose segments failed ends early; that is a read failure, not an end.
        const PlayerError e =
            stalledOutMs > 0
                ? PlayerError(PlayerError::ReadTimedout, QStringLiteral("no data for %1 s").arg(stalledOutMs / 1000))
                : errorForEnd(gaveUp ? MPV_ERROR_LOADING_FAILED : mpvError, loaded || readFailure);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lastError = e;
        }
        setStatus(InvalidMedia, generation);
        flushSeeks();
        emit error(e);
        return;
    }
    setStatus(NoMedia, generation);
    flushSeeks();
    emit stopped();
}

PlayerError MediaPlayer::errorForEnd(int mpvError, bool loaded) const
{
    int status;
    QString network;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        status = m_httpStatus;
        network = m_networkError;
    }
    const PlayerError::ErrorCode kind = loaded ? PlayerError::ReadError : PlayerError::OpenError;
    if (status >= 400)
        return PlayerError::fromHttpStatus(kind, status);
    if (!network.isEmpty())
        return PlayerError(loaded ? PlayerError::ReadError : PlayerError::NetworkError, network);
    if (loaded)
        return PlayerError(PlayerError::ReadError, mpvError < 0 ? QString::fromUtf8(mpv_error_string(mpvError))
                                                                : QStringLiteral("segments could not be read"));
    switch (mpvError) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return PlayerError(PlayerError::FormatError, QString::fromUtf8(mpv_error_string(mpvError)));
    case MPV_ERROR_NOTHING_TO_PLAY:
        return PlayerError(PlayerError::StreamNotFound, QString::fromUtf8(mpv_error_string(mpvError)),
                           PlayerError::FfStreamNotFound);
    case MPV_ERROR_AO_INIT_FAILED:
    case MPV_ERROR_VO_INIT_FAILED:
        return PlayerError(PlayerError::ResourceError, QString::fromUtf8(mpv_error_string(mpvError)));
    default:
        return PlayerError(PlayerError::OpenError, QString::fromUtf8(mpv_error_string(mpvError)));
    }
}

void MediaPlayer::setStatus(MediaStatus status, quint64 generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An open made meanwhile on another thread owns the status now.
        if (generation != m_loadGeneration)
            return;
        m_status = status;
    }
    if (status == m_reportedStatus)
        return;
    if (playtrace::on())
        playtrace::mark("mediakit status", std::to_string(int(status)).c_str());
    m_reportedStatus = status;
    emit mediaStatusChanged(status);
}

// ---- properties ------------------------------------------------------------------------------

void MediaPlayer::handlePropertyChange(int id, const mpv_event *event)
{
    const auto *p = static_cast<const mpv_event_property *>(event->data);
    if (playtrace::on() && id != PropTimePos && id != PropAudioPts)
        playtrace::mark("mpv property", p->name);
    if (traceEnabled() && id != PropTimePos)
        qDebug() << "[MediaKit]" << this << "property" << p->name << p->format;
    bool ok = false;
    switch (id) {
    case PropPause: {
        const bool value = flagOf(p, &ok);
        if (!ok)
            break;
        bool silent;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_mpvPaused = value;
            silent = !value && m_suppressUnpause;
            m_suppressUnpause = false;
        }
        if (value == m_reportedPaused)
            break;
        m_reportedPaused = value;
        if (!silent)
            emit paused(value);
        break;
    }
    case PropTimePos: {
        const double seconds = doubleOf(p, &ok);
        if (ok)
            handlePosition(seconds);
        break;
    }
    case PropDuration: {
        const double seconds = doubleOf(p, &ok);
        handleDuration(seconds, ok, generation());
        break;
    }
    case PropSpeed: {
        const double speed = doubleOf(p, &ok);
        if (ok && !qFuzzyCompare(speed, m_reportedSpeed)) {
            m_reportedSpeed = speed;
            emit speedChanged(speed);
        }
        break;
    }
    case PropVolume: {
        const double volume = doubleOf(p, &ok);
        if (ok)
            m_audio->applyVolume(volume);
        break;
    }
    case PropMute: {
        const bool mute = flagOf(p, &ok);
        if (ok)
            m_audio->applyMute(mute);
        break;
    }
    case PropAudioPts: {
        const double seconds = doubleOf(p, &ok);
        if (ok)
            m_audio->applyAudioPts(seconds, speed());
        break;
    }
    case PropSampleRate:
        if (p->format == MPV_FORMAT_INT64 && p->data)
            m_audio->applySampleRate(*static_cast<qint64 *>(p->data));
        break;
    case PropPausedForCache: {
        const bool waiting = flagOf(p, &ok);
        if (!ok)
            break;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_mpvPausedForCache = waiting;
        }
        handleCacheState(waiting);
        break;
    }
    case PropCacheBuffering: {
        if (p->format != MPV_FORMAT_INT64 || !p->data)
            break;
        const double progress = qBound<qint64>(0, *static_cast<qint64 *>(p->data), 100) / 100.0;
        const MediaStatus s = mediaStatus();
        if (s != LoadingMedia && s != LoadedMedia && s != BufferingMedia && s != StalledMedia)
            break;
        if (progress != m_lastBufferProgress) {
            m_lastBufferProgress = progress;
            if (s == BufferingMedia || s == StalledMedia) {
                // Data is still coming: not stalled yet.
                if (s == StalledMedia)
                    setStatus(BufferingMedia, generation());
                m_stall->dataCame();
            }
            emit bufferProgressChanged(progress);
        }
        break;
    }
    case PropVid:
        handleVid(p->format == MPV_FORMAT_NODE ? fromNode(static_cast<const mpv_node *>(p->data)) : QVariant());
        break;
    case PropVoConfigured: {
        const bool configured = flagOf(p, &ok) && ok;
        bool buffered = false;
        quint64 generation;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_voConfigured = configured;
            generation = m_loadGeneration;
            // The video output is made for the first decoded picture: the media is buffered
            // and ready to show, as far as the open is concerned; drawing it comes next.
            if (configured && m_fileLoaded && m_entryId >= 0 && m_playingEntry == m_entryId) {
                m_videoReady = true;
                buffered = m_announced && !m_buffered && !m_mpvPausedForCache;
            }
        }
        if (buffered)
            reachBuffered(generation);
        break;
    }
    case PropCurrentVo: {
        const bool render = p->format == MPV_FORMAT_STRING && p->data
                            && qstrcmp(*static_cast<char **>(p->data), "libmpv") == 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_renderVo = render;
        break;
    }
    default:
        break;
    }
}

void MediaPlayer::handleCacheState(bool waiting)
{
    bool buffered;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        buffered = m_buffered && m_entryId >= 0;
    }
    // Waiting before the first picture is part of the open; only a wait in mid-play counts.
    if (buffered)
        m_stall->cacheWait(waiting);
}

void MediaPlayer::handlePosition(double seconds)
{
    qint64 ms = std::llround(seconds * 1000.0);
    int interval;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The file a seek into a later run replaces plays no longer for the viewer.
        if (!m_fileLoaded || m_nextRunStartMs >= 0)
            return;
        // A live position is the stream's own clock, which the live segments are placed on.
        if (m_isVod) {
            if (m_timelineGeneration != m_loadGeneration || m_timelineSeek) {
                m_timelineGeneration = m_loadGeneration;
                m_timeline.restart();
                m_timelineSeek = m_pendingSeeks > 0;
            }
            if (!m_timelineClock.isValid())
                m_timelineClock.start();
            ms = m_timeline.place(ms, m_timelineClock.elapsed(), m_speed) + m_runStartMs;
        }
        if (ms > m_position)
            m_failedSegments = 0;
        m_position = ms;
        interval = m_notifyInterval;
    }
    m_stall->moved(ms);
    if (m_reportedPosition < 0 || ms < m_reportedPosition || ms - m_reportedPosition >= interval) {
        m_reportedPosition = ms;
        emit positionChanged(ms);
    }
    updateSegments();
}

void MediaPlayer::handleVid(const QVariant &vid)
{
    const qint64 id = vid.type() == QVariant::LongLong || vid.type() == QVariant::Int ? vid.toLongLong() : -1;
    int index = -1;
    bool success = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < m_variantTracks.size(); ++i) {
            if (m_variantTracks.at(i).videoId == id)
                index = i;
        }
        if (index < 0)
            return;
        m_currentVariant = index;
        if (m_pendingVariant == index) {
            m_pendingVariant = -1;
            success = true;
        }
    }
    m_segments->setActiveVariant(index);
    if (success)
        emit sigChangeBitrateSuccess(index);
}

void MediaPlayer::updateSegments()
{
    const double seconds = position() / 1000.0;
    const int number = m_segments->takeReport(seconds);
    if (number >= 0) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_currentSegment = number;
        }
        emit sigCurrentSegNo(number);
    }
    const int changed = m_segments->takeBitrateSuccess(seconds);
    if (changed >= 0)
        emit sigChangeBitrateSuccess(changed);
}

// ---- log -------------------------------------------------------------------------------------

void MediaPlayer::countFailedSegment(bool unreadableFromNowOn)
{
    // FFmpeg skips a segment it cannot read (and, without its key, reads the segment as noise) and
    // waits for the next one; on a live playlist it waits for ever, and a channel whose segments
    // all fail would stay black without a word.
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fileLoaded)
            m_readFailure = true;
        m_failedSegments = unreadableFromNowOn ? GiveUpAfterFailedSegments : m_failedSegments + 1;
        if (m_failedSegments >= GiveUpAfterFailedSegments && !m_gaveUp && m_entryId >= 0) {
            m_gaveUp = true;
            generation = m_loadGeneration;
        }
    }
    if (generation != 0)
        command(mpvTag(TagStop, generation), {QStringLiteral("stop")});
}

bool MediaPlayer::claimsAddress(const QString &address) const
{
    if (m_segments->recognises(address))
        return true;
    std::lock_guard<std::mutex> lock(m_relayMutex);
    return m_relay && m_relay->serves(address);
}

void MediaPlayer::releaseLocalPlaylist(const QString &path)
{
    m_segments->releaseLocal(path);
}

void MediaPlayer::postRoutedLog(const MpvLogFact &fact)
{
    // Qt's queue orders the hand-over, unseen by the thread sanitizer.
    handOver(this);
    QMetaObject::invokeMethod(
        this,
        [this, fact] {
            takeOver(this);
            handleLog(fact);
        },
        Qt::QueuedConnection);
}

void MediaPlayer::handleLog(const MpvLogFact &fact)
{
    switch (fact.kind) {
    case MpvLogFact::Opening: {
        if (playtrace::on())
            playtrace::mark("mpv opens", fact.text.section(QLatin1Char('?'), 0, 0).toUtf8().constData());
        const qint64 sequence = m_segments->segmentOpened(fact.text);
        if (sequence >= 0) {
            // A live segment starts where the demuxer's data ends now.
            mpv_get_property_async(madeCore()->handle(), mpvTag(TagCacheTime, quint64(sequence)), "demuxer-cache-time",
                                   MPV_FORMAT_DOUBLE);
        }
        updateSegments();
        break;
    }
    case MpvLogFact::HttpError: {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_httpStatus = fact.status;
        break;
    }
    case MpvLogFact::SegmentFailed:
    case MpvLogFact::KeyFailed:
        countFailedSegment(fact.kind == MpvLogFact::KeyFailed);
        break;
    case MpvLogFact::ReadFailed: {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fileLoaded)
            m_readFailure = true;
        break;
    }
    case MpvLogFact::NetworkFailed: {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_networkError = fact.text;
        break;
    }
    case MpvLogFact::TimestampError: {
        bool vod;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            vod = m_isVod;
        }
        if (!vod || (m_ptsErrorClock.isValid() && m_ptsErrorClock.elapsed() < 1000))
            break;
        m_ptsErrorClock.start();
        emit sigVodPtsErrEnt(fact.text);
        break;
    }
    case MpvLogFact::DrawWaited:
        qWarning() << "[MediaKit]" << this << "libmpv waited for a frame that was not drawn";
        break;
    case MpvLogFact::None:
        break;
    }
}

} // namespace mediakit
