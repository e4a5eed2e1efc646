#pragma once

#include "StreamCore/player/playerbackend.h"

#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace coretest {

// A media player for core tests. Calls are recorded; each call's usual answer (an open running
// up to Buffered, paused, stopped, seekFinished, volume and mute changes) is reported on the
// thread that owns the fake, after the call returns, as MediaKit does. A test switches single
// answers off to hold an order open, and reports events itself.
class ScriptedBackend : public PlayerBackend
{
    Q_OBJECT
public:
    explicit ScriptedBackend(QObject *parent = nullptr);

    std::atomic<bool> answerOpen{true};
    std::atomic<bool> answerPause{true};
    std::atomic<bool> answerStop{true};
    std::atomic<bool> answerSeek{true};
    std::atomic<bool> answerVolume{true};
    std::atomic<bool> answerMute{true};
    std::atomic<bool> audioOutput{true};
    // How often the playlists were held: on the sender's thread, so not one of calls().
    std::atomic<int> holds{0};
    // While set, a volume change waits (10 s at most) for it to clear: the core's thread stays
    // inside that order, as a starved thread would, and what is sent to the core waits.
    std::atomic<bool> holdInVolume{false};
    std::atomic<bool> heldInVolume{false};

    // Every call as "name args", in order.
    QStringList calls() const;
    int count(const QString &prefix) const;
    mediakit::AutoBitrateParameters autoBitrate() const;
    QVariantHash formatOptions() const;
    double currentSpeed() const;
    mediakit::HlsCacheParam lastCache() const;

    // State the core reads.
    void setState(mediakit::MediaStatus status, bool playing, bool paused);
    void setDuration(qint64 ms);
    void setAudio(double volume, bool mute);
    void setBitrates(const QList<mediakit::BitrateInfo> &list);

    // Events a test reports (on the owner thread).
    void reportStatus(mediakit::MediaStatus status);
    void reportError(const mediakit::PlayerError &e) { emit error(e); }
    void reportPosition(qint64 ms) { emit positionChanged(ms); }
    void reportBuffer(double fraction) { emit bufferProgressChanged(fraction); }
    void reportPaused(bool p) { emit paused(p); }
    void reportStopped() { emit stopped(); }
    void reportStarted() { emit started(); }

    void setAutoBitrate_Parameters(const mediakit::AutoBitrateParameters &parameters) override;
    void setBufferMode(mediakit::BufferMode mode) override;
    void setBufferValueAndBufferMax(qint64 value, double max) override;
    void setStartPosition(qint64 ms) override;
    void setSpeed(double speed) override;
    void setOptionsForFormat(const QVariantHash &options) override;
    void setOpenPaused(bool paused) override;
    void play(const QString &url, int maxBitrate, bool isVod, const mediakit::HlsCacheParam &cache) override;
    void pause(bool pause) override;
    bool isPaused() const override;
    bool isPlaying() const override;
    void stop() override;
    void holdPlaylists() override { ++holds; }
    void seek(qint64 ms) override;
    mediakit::MediaStatus mediaStatus() const override;
    qint64 duration() const override;
    qint64 position() const override;
    QList<mediakit::BitrateInfo> getBitrateInfos() const override;
    int getCurrentBitrateInfoIndex() const override;
    void changeBitrate(int index, bool immediately) override;
    void setChangeBitrateEndSegNo(int index, int segNo) override;
    void notifySegmentNoToFFmpeg(int segNo) override;
    bool hasAudioOutput() const override;
    double volume() const override;
    void setVolume(double volume) override;
    bool isMute() const override;
    void setMute(bool mute) override;
    bool hasVideoCapture() const override { return false; }
    bool addVideoRenderer(mediakit::VideoItem *) override { return false; }

private slots:
    void drain();

private:
    void record(const QString &call);
    // Runs `f` on the owner thread after the caller returns. The answers wait in a list of the
    // fake's own, so the hand-over between threads stays visible to the thread sanitizer.
    void later(std::function<void()> f);

    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_answers;
    QStringList m_calls;
    mediakit::AutoBitrateParameters m_autoBitrate;
    QVariantHash m_formatOptions;
    mediakit::HlsCacheParam m_cache;
    mediakit::MediaStatus m_status = mediakit::NoMedia;
    bool m_playing = false;
    bool m_paused = false;
    bool m_openPaused = false;
    qint64 m_duration = 0;
    double m_volume = 1.0;
    bool m_mute = false;
    double m_speed = 1.0;
    QList<mediakit::BitrateInfo> m_bitrates;
};

} // namespace coretest
