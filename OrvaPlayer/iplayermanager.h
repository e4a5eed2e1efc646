#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaPlayer/orvaplayer_global.h"
#include "PlayMetrics/convivaplayerinsightevent.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/istreamcore.h"
#include "StreamCore/orvamedia.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

// The one object the player page plays through; the page connects to its signals and slots
// by member, so their names and argument types are part of the interface.
class ORVAPLAYER_EXPORT IPlayerManager : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Status_Null,
        Status_NoMedia,
        Status_Error,
        Status_Loading,
        Status_Loaded,
        Status_Play,
        Status_Pause,
        Status_End,
        Status_Stoping,
        Status_Stop,
        Status_Buffering,
        Status_Buffered,
        Status_Seeking,
        Status_SeekFinish
    };
    Q_ENUM(Status)

    explicit IPlayerManager(QObject *parent);
    ~IPlayerManager() override;

    virtual Status getStatus() const = 0;
    // The name of the current status; empty for a value outside the table.
    virtual QString getStatusName() const;
    virtual const MediaPlayerData *getMediaPlayerData() const = 0;
    virtual bool isMute() const = 0;
    virtual int getVolume() const = 0;
    virtual qint64 getDuration() const = 0;
    virtual QWidget *getRenderWidget() = 0;
    virtual void setBitrateRange(const std::string &range) = 0;
    virtual void vodVdnRequestFailed(const OrvaError &error) = 0;
    virtual void ProduceAttrAndSendNoCopyrightEvent() = 0;
    virtual bool init() = 0;
    virtual void stopAd() = 0;
    virtual void pauseAd(bool pause) = 0;
    virtual bool getUserLoginStatus() const = 0;

    // The name table entry of a status value.
    static QString statusName(int status);

public slots:
    virtual void setMediaPlayerData(const MediaPlayerData &data) = 0;
    virtual void auth_play(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void play(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void appendMedia(std::shared_ptr<OrvaMedia> media) = 0;
    virtual void togglePause(bool pause) = 0;
    virtual void stop() = 0;
    virtual void TestStopUpdate() {}
    virtual void TestContinueUpdate() {}
    virtual void stopNoReturn() = 0;
    virtual void seek(qint64 pos) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setVolume(int volume) = 0;
    virtual void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) = 0;
    virtual void changeBitrate(const QString &bit) = 0;
    virtual void toggleSaveImage() = 0;
    virtual void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &attribute) = 0;
    virtual void sendEvent(OrvaError errInfo) { Q_UNUSED(errInfo) }
    virtual void slotPlayerinsightEvent(OrvaError errInfo) { Q_UNUSED(errInfo) }
    virtual void timeshiftPlay(const std::string &startTime, long begineTime = 0) = 0;
    virtual void sltSetVideoRender(QObject *pRender) = 0;
    virtual void capture(const QString &path, QString fmt = QStringLiteral("png")) = 0;
    virtual void mediaTypeChanged(int mediaType) = 0;
    virtual void setSpeed(const QString &speed) = 0;
    virtual void slotLoadingNewMedia(const QString &data) = 0;
    virtual void slotClickEvent(const QString &data) = 0;
    virtual void slotSetFullScreen(bool fullScreen) = 0;
    virtual void slotPlayerAction(QJsonObject action) = 0;
    virtual void playFailed(const OrvaError &error) = 0;

signals:
    void sigOpen();
    void sigError(const OrvaError &error);
    void sigPlay();
    void sigPause();
    void sigStoping();
    void sigStop();
    void sigEnd();
    void sigPositionChanged(qint64 pos);
    void sigBufferProgress(int progress);
    void sigSeeking();
    void sigSeekFinished();
    void sigDurationChanged(qint64 duration);
    void sigStatusChanged(IPlayerManager::Status status, QString strParameter);
    void sigMediaChanged(std::shared_ptr<OrvaMedia> media);
    void sigLoginStatusChanged(bool nStatus, bool bVip);
    void sigIsSupportShifting(bool support);
    void sigMediaCopyRightChanged(bool copyRight);
    void sigMediaBitrateListChanged(const QString &bits);
    void sigMediaCurrentBitrateChanged(const QString &bit);
    void sigChangeBitrateFailed();
    void sigCachedPositionChanged(int64_t pos);
    void sigCaptureSaved(const QString &path);
    void sigCaptureFailed();
    void sigNotifyLogin();
};

// A new manager on a new engine wrapper (which takes or makes the process-wide engine); the
// caller owns it and gives it back through destroyPlayerManager.
ORVAPLAYER_EXPORT IPlayerManager *createPlayerManager();
// Deletes a manager and leaves the caller's pointer null; a null pointer is left alone.
ORVAPLAYER_EXPORT void destroyPlayerManager(IPlayerManager *&manager);
