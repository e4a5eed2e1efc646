#pragma once

#include "StreamCore/streamcore_global.h"

#include "MediaKit/mediatypes.h"
#include "MediaKit/playererror.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantHash>

namespace mediakit {
class VideoItem;
}

// The media player a core drives. Its methods may be called from the core's thread; its signals
// come on the thread that owns it (the engine's), as MediaKit's do.
class STREAMCORE_EXPORT PlayerBackend : public QObject
{
    Q_OBJECT
public:
    explicit PlayerBackend(QObject *parent = nullptr);
    ~PlayerBackend() override;

    virtual void setAutoBitrate_Parameters(const mediakit::AutoBitrateParameters &parameters) = 0;
    virtual void setBufferMode(mediakit::BufferMode mode) = 0;
    virtual void setBufferValueAndBufferMax(qint64 value, double max) = 0;
    virtual void setStartPosition(qint64 ms) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void setOptionsForFormat(const QVariantHash &options) = 0;
    // Whether the next open loads the media paused.
    virtual void setOpenPaused(bool paused) = 0;

    virtual void play(const QString &url, int maxBitrate, bool isVod, const mediakit::HlsCacheParam &cache) = 0;
    virtual void pause(bool pause) = 0;
    virtual bool isPaused() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // May be called from any thread, before the stop order is queued: what the stopping player
    // still reads of its playlists is answered without asking their origin again. A backend
    // that reads no playlist of its own has nothing to hold.
    virtual void holdPlaylists() {}
    virtual void seek(qint64 ms) = 0;
    virtual mediakit::MediaStatus mediaStatus() const = 0;
    virtual qint64 duration() const = 0;
    virtual qint64 position() const = 0;

    virtual QList<mediakit::BitrateInfo> getBitrateInfos() const = 0;
    virtual int getCurrentBitrateInfoIndex() const = 0;
    virtual void changeBitrate(int index, bool immediately) = 0;
    virtual void setChangeBitrateEndSegNo(int index, int segNo) = 0;
    virtual void notifySegmentNoToFFmpeg(int segNo) = 0;

    // The audio output: volume 0 to 1 and mute.
    virtual bool hasAudioOutput() const = 0;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool isMute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool hasVideoCapture() const = 0;

    // Call on the engine's thread.
    virtual bool addVideoRenderer(mediakit::VideoItem *item) = 0;

signals:
    void mediaStatusChanged(mediakit::MediaStatus status);
    void bufferProgressChanged(qreal progress);
    void error(const mediakit::PlayerError &error);
    void started();
    void stopped();
    void paused(bool paused);
    void positionChanged(qint64 position);
    void seekFinished(qint64 position);
    void speedChanged(qreal speed);
    void sigChangeBitrateSuccess(int index);
    void sigCurrentSegNo(int segNo);
    void sigVodPtsErrEnt(const QString &error);
    void volumeChanged(qreal volume);
    void muteChanged(bool mute);
    void captureSaved(const QString &path);
    void captureFailed();
};
