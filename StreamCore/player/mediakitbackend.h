/*
 * Declares the PlayerBackend that SinglePlayer creates when it is given no factory. Control comes
 * in through the overrides, mostly from the core's thread, and goes to one MediaKit player; that
 * player's signals come back as the base class's signals, which the core connects to.
 */
#pragma once

#include "StreamCore/player/playerbackend.h"

namespace mediakit {
// A declaration is enough here, since the header uses the class by pointer.
class MediaPlayer;
}

// The production backend: a MediaKit player, its child, whose signals are forwarded directly.
class STREAMCORE_EXPORT MediaKitBackend : public PlayerBackend
{
    Q_OBJECT
public:
    // `mpvOptions` go to the player (for example {"ao", "null"} in tests).
    explicit MediaKitBackend(QObject *parent = nullptr, const QVariantHash &mpvOptions = QVariantHash());
    ~MediaKitBackend() override;

    // The backend keeps ownership: the player is its child, so the pointer is valid as long as the
    // backend lives.
    mediakit::MediaPlayer *player() const { return m_player; }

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
    // Replaces the empty default. SinglePlayer::sendOrder() calls it on the sender's thread, so it
    // can run while the core's thread is inside another method.
    void holdPlaylists() override;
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
    // Takes 0 to 1; the core divides its percentage by 100 first.
    void setVolume(double volume) override;
    bool isMute() const override;
    void setMute(bool mute) override;
    bool hasVideoCapture() const override;
    bool addVideoRenderer(mediakit::VideoItem *item) override;

private:
    mediakit::MediaPlayer *m_player;
};
