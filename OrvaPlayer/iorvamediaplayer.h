/*
 * Defines an abstract Qt object between a player manager and a playback engine. Commands go in
 * through slots without a return value, state is read through ordinary methods, and what happens
 * in playback comes back as signals. An implementation has to override all the pure virtual
 * methods before it can be created.
 */
#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaPlayer/orvaplayer_global.h"
#include "StreamCore/istreamcore.h"
#include "StreamCore/orvamedia.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

// A declaration is enough here, since the interface only passes this type in a shared_ptr; code
// that creates or uses the object needs the full definition.
class P2pCreateUrlThread;
class QWidget;

// The player manager's only road to the playback engine. The manager connects to these
// signals by name, so their names and argument types are part of the interface.
class ORVAPLAYER_EXPORT IOrvaMediaPlayer : public QObject
{
    Q_OBJECT

public:
    explicit IOrvaMediaPlayer(QObject *parent = nullptr);
    ~IOrvaMediaPlayer() override;

public slots:
    // The pointer is passed by value, so a call queued to another thread holds its own reference
    // and keeps the media alive until it runs.
    virtual void play(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void appendMedia(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void togglePause(bool pause) = 0;
    virtual void stop() = 0;
    virtual void stopNoReturn() = 0;
    virtual void endLookBack() = 0;
    virtual void seek(qint64 pos) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setVolume(int volume) = 0;
    // A default argument of a virtual method is taken from the type the call is made through, so
    // an override with another default would act differently when called directly.
    virtual void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) = 0;
    virtual void changeBitrate(int index) = 0;
    virtual void toggleSaveImage() = 0;
    virtual void capture(QString path, QString fmt = QStringLiteral("png")) = 0;
    virtual void setSpeed(QString speed) = 0;
    virtual void setP2pThread(std::shared_ptr<P2pCreateUrlThread> provider) = 0;
    virtual void stopAd() = 0;

public:
    virtual bool isMute() = 0;
    virtual int getVolume() = 0;
    virtual QList<OrvaMediaBitrateInfo> getBitrateInfos() = 0;
    virtual int getCurrentBitrateInfoIndex() = 0;
    virtual QWidget *getRenderWidget() = 0;
    virtual qint64 getDuration() = 0;
    virtual void setVideoRender(QObject *renderer) = 0;
    // These two have empty bodies, so an implementation may leave them out.
    virtual void TestStopUpdate() {}
    virtual void TestContinueUpdate() {}

signals:
    void sigLoading();
    void sigLoaded();
    // Over a queued connection Qt copies the arguments, so OrvaError and the other non-Qt types
    // below must be known to its meta-type system.
    void sigErrorInfo(OrvaError error);
    void sigPlay();
    void sigPause();
    void sigStopping();
    void sigStopped();
    void sigEnd();
    void sigPositionChanged(qint64 pos);
    void sigBufferProgress(uint32_t progress);
    void sigSeeking();
    void sigSeekFinished();
    void sigDurationChanged(qint64 duration);
    void sigMediaChanged(std::shared_ptr<OrvaMedia> media);
    void sigNextMediaError(std::shared_ptr<OrvaMedia> media);
    void sigBitrateChanged(uint64_t bitrate);
    void sigEncodedFramerateChanged(uint32_t frame);
    void sigChangeBitrateSuccess(int index);
    void sigChangeBitrateFailed();
    // A connection by name compares the types as written: int64_t here and the qint64 of
    // sigPositionChanged do not match each other, even where both are the same type.
    void sigCachedPositionChanged(int64_t pos);
    void sigCaptureSaved(QString path);
    void sigCaptureFailed();
    void sigAdEnd();
    void sigFirstAdOpened();
    // The default argument makes Qt register a second form with one QString, so a receiver can
    // connect by name to either.
    void sigVodPtsErrEnt(QString strErr, QString other = QString());
    void sigGetXP2PUrlErrEnt(QString strErr, QString other = QString());
    void sigEventError(OrvaError error);
    void sigLoginStatusChanged(bool nStatus, bool bVip);
    void sigNotifyLogin();
};
