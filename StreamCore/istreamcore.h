#pragma once

#include "Common/base/orvaerror.h"
#include "StreamCore/orvamedia.h"
#include "StreamCore/streamcore_global.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

// How the video fills its render area. Other values are ignored.
enum AspectRatioMode {
    AspectRatio_Fill = 0,   // stretch to the render area
    AspectRatio_Video = 1,  // the video's own ratio
    AspectRatio_Custom = 2, // the ratio given with the call
    AspectRatio_4_3 = 3,
    AspectRatio_16_9 = 4
};
Q_DECLARE_METATYPE(AspectRatioMode)

// The playback engine as the player manager sees it. Its slots and signals are called and
// connected by name, so names, argument types and order are part of the interface.
class STREAMCORE_EXPORT IStreamCore : public QObject
{
    Q_OBJECT
public:
    explicit IStreamCore(QObject *parent = nullptr);
    ~IStreamCore() override;

    virtual void init(const OrvaMediaPlayerSettings &settings) = 0;
    virtual QList<OrvaMediaBitrateInfo> getBitrateInfos() = 0;
    virtual int getCurrentBitrateInfoIndex() = 0;

public slots:
    virtual void play(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void appendMedia(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void togglePause(bool pause) = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 pos) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setVolume(int volume) = 0;
    virtual void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) = 0;
    virtual void changeBitrate(int index) = 0;
    // Taking an image and the two test hooks do nothing in this engine.
    virtual void toggleSaveImage() {}
    virtual void capture(const QString &path, QString fmt = QStringLiteral("png"))
    {
        Q_UNUSED(path)
        Q_UNUSED(fmt)
    }
    virtual void testStopUpdate() {}
    virtual void testContinueUpdate() {}
    virtual void setSpeed(const QString &speed) = 0;
    virtual void skipAd() = 0;
    virtual void slotLoginStatusChanged(bool nStatus, bool bVip) = 0;

public:
    virtual bool isMute() = 0;
    virtual int getVolume() = 0;
    virtual QWidget *getRenderWidget() = 0;
    virtual qint64 getDuration() const = 0;
    virtual qint64 getPosition() const = 0;
    virtual void setVideoRender(QObject *render) = 0;

signals:
    void sigOpen();
    void sigError(const OrvaError &error);
    void sigPlay();
    void sigPause();
    void sigStop();
    void sigEnd();
    void sigPositionChanged(qint64 pos);
    void sigBufferProgress(int progress);
    void sigSeekFinished();
    void sigDurationChanged(qint64 duration);
    void sigMediaChanged(std::shared_ptr<OrvaMedia> media);
    void sigNextMediaError(std::shared_ptr<OrvaMedia> media);
    void sigChangeBitrateSuccess(int index);
    void sigChangeBitrateFailed();
    void sigCachedPositionChanged(int64_t pos);
    void sigCaptureSaved(const QString &path);
    void sigCaptureFailed();
    void sigAdEnd();
    void sigFirstAdOpened();
    void sigVodPtsErrEnt(QString strErr, QString other = QString());
    void sigEventError(const OrvaError &error);
    void sigGetXP2PUrlErrEnt(QString strErr, QString other = QString());
    void sigNotifyLogin();
};

// Registers the engine's types for queued signals; harmless to call again.
STREAMCORE_EXPORT void registerStreamCoreMetaTypes();

// The process-wide engine. createStreamCore makes a new one (a MultiCorePlayer) that the caller
// owns; the published pointer does not own it; destoryStreamCore deletes it and forgets it
// when it is the published one.
STREAMCORE_EXPORT IStreamCore *createStreamCore();
STREAMCORE_EXPORT void destoryStreamCore(IStreamCore *&player);
STREAMCORE_EXPORT IStreamCore *getStreamCore();
STREAMCORE_EXPORT IStreamCore *setStreamCore(IStreamCore *&player);
