#pragma once

#include "MediaKit/mediakit_global.h"
#include "MediaKit/mediatypes.h"
#include "MediaKit/playererror.h"
#include "MediaKit/playtimeline.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

struct mpv_event;

namespace mediakit {

class AudioOutput;
class MpvCore;
class PlaylistRelay;
class SegmentTracker;
class StallWatch;
class VideoCapture;
class VideoItem;
struct MpvLogFact;
struct RelayEvent;

// A media player on libmpv: opens an address (HLS over http(s), a local playlist or file),
// plays, pauses, seeks and stops it, and reports what happens as Qt signals.
//
// Threads: every public method may be called from any thread. Signals are emitted on the
// thread that owns the object (its event loop must run), where libmpv's events are handled.
//
// HLS: an http(s) playlist is read through a loopback relay (PlaylistRelay) so that the player
// knows the variants of a master playlist and the media-sequence numbers of the segments; a
// local playlist file is read directly. libmpv lists every variant as its own video and audio
// track; a bitrate change selects another pair.
class MEDIAKIT_EXPORT MediaPlayer : public QObject
{
    Q_OBJECT
public:
    // Segments that fail one after another, playback not moving on meanwhile, before the open
    // ends in an error.
    static constexpr int GiveUpAfterFailedSegments = 3;

    // The public members are in mediaplayer.cpp.
    // `mpvOptions` are libmpv options set before the player starts, over the player's own
    // defaults (for example {"ao", "null"} in tests, or {"vo", "null"} without a picture).
    explicit MediaPlayer(QObject *parent = nullptr, const QVariantHash &mpvOptions = QVariantHash());
    ~MediaPlayer() override;

    // False when libmpv could not be started; every call then does nothing.
    bool isValid() const { return core() != nullptr; }

    // Opens and plays `url`. `maxBitrate` caps the variant chosen (bits per second; -1 or 0:
    // the best); `isVod` says the media is seekable on demand; `cache` tells whether the address
    // is the local HLS cache's playlist or a downloaded file: only then may a local playlist
    // name local files.
    void play(const QString &url, int maxBitrate = -1, bool isVod = false,
              const HlsCacheParam &cache = HlsCacheParam());
    QString url() const;

    // Applied by the next open, in milliseconds.
    void setStartPosition(qint64 ms);
    qint64 startPosition() const;
    // The next open (only) loads the media paused: it reaches Buffered with its first picture
    // decoded, and nothing is heard or shown until pause(false).
    void setOpenPaused(bool paused);
    void setSpeed(qreal speed);
    qreal speed() const;
    void setBufferMode(BufferMode mode);
    BufferMode bufferMode() const;
    // The buffer wanted before playing on after running dry (`value` in the buffer mode's unit)
    // and how many times that the player reads ahead at most.
    void setBufferValueAndBufferMax(qint64 value, qreal max);
    qint64 bufferValue() const;
    qreal bufferMax() const;
    // Demuxer (FFmpeg format) options for the next open.
    void setOptionsForFormat(const QVariantHash &options);
    QVariantHash optionsForFormat() const;
    void setAutoBitrate_Parameters(const AutoBitrateParameters &parameters);
    AutoBitrateParameters autoBitrateParameters() const;
    // Sent with every HTTP request of the next open; contains "Orva" by default.
    void setUserAgent(const QString &userAgent);
    QString userAgent() const;
    // Smallest step of positionChanged, in milliseconds (default 250).
    void setNotifyInterval(int ms);
    int notifyInterval() const;
    // How long the player waits for data in mid-play before it reports StalledMedia (5000 ms).
    void setStallThreshold(int ms);
    // How long the position may stand still while libmpv says it plays before that counts as a
    // wait for data (3000 ms), and how long a stall goes on before the open ends in an error
    // (15000 ms after StalledMedia).
    void setStillThreshold(int ms);
    void setStallGiveUp(int ms);
    // How long an open waits for a video item that was given the player but has not drawn yet
    // (its window is still hidden), so that the picture has somewhere to go (500 ms).
    void setRendererWait(int ms);

    void pause(bool pause = true);
    bool isPaused() const;
    // An open is under way or the media is loaded (also while paused).
    bool isPlaying() const;
    void stop();
    // From any thread, ahead of a stop that is on its way: the open's playlists are no longer
    // fetched from their origin (see PlaylistRelay::hold), so what its player still reads cannot
    // take what a local HLS proxy hands out for the next open.
    void holdPlaylists();
    void seek(qint64 ms);

    MediaStatus mediaStatus() const;
    qint64 duration() const;
    qint64 position() const;
    PlayerError lastError() const;

    // The variants of the HLS master playlist playing, in playlist order.
    QList<BitrateInfo> getBitrateInfos() const;
    int getCurrentBitrateInfoIndex() const;
    // Switches to the variant at `index`; sigChangeBitrateSuccess follows.
    void changeBitrate(int index, bool immediately = true);
    // The local cache now lists variant `index` from segment `segNo` on: sigChangeBitrateSuccess
    // follows when playback reaches it.
    void setChangeBitrateEndSegNo(int index, int segNo);
    // The local cache has written segment `segNo` to its playlist.
    void notifySegmentNoToFFmpeg(int segNo);
    int currentSegmentNo() const;

    AudioOutput *audio() const { return m_audio; }
    VideoCapture *videoCapture() const { return m_capture; }

    // Adds a video item that shows this player's picture (an item may show several players,
    // the one playing). Call on the item's thread.
    void addVideoRenderer(VideoItem *item);
    void removeVideoRenderer(VideoItem *item);
    QList<VideoItem *> videoOutputs() const;

    // The player's libmpv instance; null when libmpv could not start. Made as soon as the
    // process's libmpv is open (see preloadPlayerLibrary()), or by the first call that needs it,
    // which then waits for libmpv to open.
    std::shared_ptr<MpvCore> core() const;
    // The instance if it was made, without waiting: for the render thread.
    std::shared_ptr<MpvCore> madeCore() const;
    // True while the picture goes to a video item (not nowhere).
    bool hasVideoOutput() const;
    // A video item made its render context for this player: an open that waited for it goes on.
    void renderContextAttached();

signals:
    void mediaStatusChanged(mediakit::MediaStatus status);
    void bufferProgressChanged(qreal progress);
    void error(const mediakit::PlayerError &error);
    void started();
    void stopped();
    void paused(bool paused);
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);
    void seekFinished(qint64 position);
    void speedChanged(qreal speed);
    void sigChangeBitrateSuccess(int index);
    void sigCurrentSegNo(int segNo);
    void sigVodPtsErrEnt(const QString &error);

private:
    friend class AudioOutput;
    friend class VideoCapture;
    friend class FfmpegLogRouter;

    struct VariantTracks {
        qint64 videoId = -1;
        qint64 audioId = -1;
    };

    // Runs `f` on the owner thread, after what is already queued there. The closure itself is
    // moved into Qt's queued slot object, the hand-over the thread sanitizer's suppressions name:
    // a std::function's own heap block would bear no frame of it.
    template <typename F>
    void post(F &&f)
    {
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
    }
    // mediaplayerevents.cpp, to flushSeeks, but generation (mediaplayer.cpp).
    // Queued to the owner thread by libmpv's wake-up (makeCore).
    void drainEvents();
    void handleEvent(const mpv_event *event);
    void handlePropertyChange(int id, const mpv_event *event);
    void handleReply(const mpv_event *event);
    void handleLog(const MpvLogFact &fact);
    // For the log router, from any thread: the address is one this player's demuxer reads (a
    // segment of its playlists or local playlist, or a playlist of its relay); and the line is
    // handled on this player's thread.
    bool claimsAddress(const QString &address) const;
    void postRoutedLog(const MpvLogFact &fact);
    // For the log router, from any thread: another player opened the local playlist `path`.
    void releaseLocalPlaylist(const QString &path);
    void handleStartFile(qint64 entryId);
    void handleFileLoaded();
    void handleTracks(const QVariant &trackList, quint64 generation);
    void handleRestart();
    void handleEndFile(qint64 entryId, int reason, int mpvError);
    void handleCacheState(bool pausedForCache);
    // mediaplayerstall.cpp.
    void watchStalls();
    bool playingOn() const;
    void giveUpStalled(int waitedMs);
    void handlePosition(double seconds);
    void handleDuration(double seconds, bool known, quint64 generation);
    void handleVid(const QVariant &vid);
    void updateSegments();
    // Applies `status` when no newer open began meanwhile.
    void setStatus(MediaStatus status, quint64 generation);
    quint64 generation() const;
    void flushSeeks();
    // mediaplayer.cpp, but errorForEnd (mediaplayerevents.cpp).
    void makeCore();
    void makeCoreAhead();
    void applyBufferOptions(MpvCore &core);
    PlayerError errorForEnd(int mpvError, bool loaded) const;
    void command(quint64 tag, const QVariantList &args);
    void sendLoad(quint64 generation, const QVariantList &load);
    void selectVariant(int index);
    void requestScreenshot(quint64 id, const QString &path);
    void startLoad(quint64 generation);
    // For a seek to `targetMs` in the run of segments beginning at `runSeconds`: opens the
    // playlist again through the relay from that run; false when the relay cannot.
    bool openInRun(qint64 targetMs, double runSeconds, const QString &url, const QByteArray &userAgent);
    void onRelayEvent(const RelayEvent &event);
    // Starts the open where its playlist asks (EXT-X-START), once; relay thread.
    void startWherePlaylistAsks(double offsetSeconds);
    // mediaplayerevents.cpp.
    void reachBuffered(quint64 generation);
    void endCurrent(int reason, int mpvError, quint64 generation);
    void finishStop(int count, bool interruptedOpen, quint64 generation);
    void countFailedSegment(bool unreadableFromNowOn);

    QVariantHash m_coreOptions;
    mutable std::once_flag m_coreOnce;
    std::atomic_bool m_coreMade{false};
    std::shared_ptr<MpvCore> m_core; // read through core() or madeCore()
    std::future<void> m_coreAhead;   // the making of the instance once libmpv opened
    AudioOutput *m_audio = nullptr;
    VideoCapture *m_capture = nullptr;
    std::unique_ptr<SegmentTracker> m_segments;
    mutable std::mutex m_relayMutex; // creating the relay and opening through it
    std::unique_ptr<PlaylistRelay> m_relay;
    std::atomic<quint64> m_relayGeneration{0};
    StallWatch *m_stall = nullptr;
    QList<QPointer<VideoItem>> m_renderers;
    std::atomic<int> m_rendererCount{0};
    QString m_caFile; // set only when the caller gave libmpv an authority file

    // Everything below is shared between the caller threads and the owner thread.
    mutable std::mutex m_mutex;
    QString m_url;
    bool m_isVod = false;
    HlsCacheParam m_cache;
    qint64 m_startPosition = 0;
    bool m_openPaused = false;
    qreal m_speed = 1.0;
    BufferMode m_bufferMode = BufferPackets;
    qint64 m_bufferValue = 50;
    qreal m_bufferMax = 3.0;
    QVariantHash m_formatOptions;
    AutoBitrateParameters m_autoBitrate;
    QString m_userAgent;
    int m_notifyInterval = 250;
    int m_stallThresholdMs = 5000;
    int m_stillThresholdMs = 3000;
    int m_stallGiveUpMs = 15000;
    int m_rendererWaitMs = 500;
    // An open waiting for a renderer: its generation and its loadfile command.
    quint64 m_deferredGeneration = 0;
    QVariantList m_deferredLoad;
    // The open's loadfile command and User-Agent, for a seek that opens it again (openInRun).
    QVariantList m_openLoad;
    QByteArray m_openUserAgent;
    bool m_relayed = false; // the open reads its playlist through the relay
    // Where the file libmpv plays begins in the programme (a seek opened it in a later run), and
    // the same for the file such a seek asked for until it is loaded (-1 none): libmpv's position
    // and duration are the file's own.
    qint64 m_runStartMs = 0;
    qint64 m_nextRunStartMs = -1;

    MediaStatus m_status = NoMedia;
    bool m_pausedRequested = false;
    bool m_mpvPaused = false;       // libmpv's pause as last reported
    bool m_suppressUnpause = false; // an open un-pauses libmpv without telling callers
    quint64 m_loadGeneration = 0;
    qint64 m_entryId = -1;      // libmpv's playlist entry of the current open; -1 unknown/none
    qint64 m_playingEntry = -1; // the entry libmpv started last
    bool m_fileLoaded = false;  // libmpv loaded the current entry
    quint64 m_playlistStartGeneration = 0; // the open that took its playlist's start
    bool m_announced = false;   // Loaded and started were emitted
    bool m_restartSeen = false; // libmpv started playing before the tracks were known
    bool m_videoReady = false;  // the first picture of the current media is decoded
    bool m_mpvPausedForCache = false;
    bool m_buffered = false;    // Buffered was reached once
    bool m_voConfigured = false;
    bool m_renderVo = false; // the video output is the render API's (not the null fallback)
    QHash<quint64, int> m_stopsByGeneration; // stop() calls waiting for their stopped()
    QHash<qint64, quint64> m_entryGeneration; // libmpv entry -> open
    int m_pendingSeeks = 0;
    bool m_readFailure = false;
    // Segments skipped since playback last moved on, and whether the open was given up for them.
    int m_failedSegments = 0;
    bool m_gaveUp = false;
    int m_stalledOutMs = 0; // the open was given up after a wait this long
    int m_httpStatus = 0;
    QString m_networkError;
    PlayerError m_lastError;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    QList<BitrateInfo> m_bitrates;
    QList<VariantTracks> m_variantTracks;
    int m_currentVariant = -1;
    int m_pendingVariant = -1;
    int m_currentSegment = -1;

    // Owner thread only.
    MediaStatus m_reportedStatus = NoMedia;
    bool m_reportedPaused = false;
    qint64 m_reportedPosition = -1;
    qreal m_reportedSpeed = 1.0;
    qint64 m_reportedDuration = -1;
    PlayTimeline m_timeline;
    quint64 m_timelineGeneration = 0; // the open m_timeline counts for
    // A seek was asked for: the first position after it ends is taken as it is. A seek that
    // ends before libmpv reports a position in between would otherwise read as a jump.
    bool m_timelineSeek = false;
    QElapsedTimer m_timelineClock;
    double m_lastBufferProgress = -1;
    QElapsedTimer m_ptsErrorClock;
};

} // namespace mediakit
