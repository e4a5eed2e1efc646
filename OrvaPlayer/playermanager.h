#pragma once

#include "OrvaPlayer/iorvamediaplayer.h"
#include "OrvaPlayer/iplayermanager.h"
#include "OrvaPlayer/strategy/medialivevdninfo.h"

#include <QJsonObject>
#include <QVector>
#include <memory>
#include <mutex>

class P2pCreateUrlThread;
class PlayerStrategy;
class StatisticsManager;

// What the statistics thread may know of the play: copies taken under the manager's lock.
struct PlayerStatisticsSnapshot
{
    std::shared_ptr<OrvaMedia> currentMedia;
    bool hasPlayData = false;
    MediaPlayerData playData;
};

// The player manager: plays requests of every kind through its engine wrapper, keeps the
// status, relays the wrapper's events and raises the statistics events.
// Members defined beyond playermanager.cpp: playermanagercommands.cpp (`isTimeshiftStart`,
// `setTimeshiftStart`, `clearTimeshiftStart`, `timeshiftPlay`, ...).
class ORVAPLAYER_EXPORT PlayerManager : public IPlayerManager
{
    Q_OBJECT

public:
    // The manager keeps the wrapper for its whole life.
    explicit PlayerManager(std::shared_ptr<IOrvaMediaPlayer> player, QObject *parent = nullptr);
    ~PlayerManager() override;

    Status getStatus() const override { return m_status; }
    const MediaPlayerData *getMediaPlayerData() const override;
    bool isMute() const override;
    int getVolume() const override;
    qint64 getDuration() const override { return m_duration; }
    QWidget *getRenderWidget() override;
    void setBitrateRange(const std::string &range) override;
    void vodVdnRequestFailed(const OrvaError &error) override;
    void ProduceAttrAndSendNoCopyrightEvent() override;
    bool init() override;
    void stopAd() override;
    void pauseAd(bool pause) override;
    bool getUserLoginStatus() const override { return m_isLogin; }

    // Services of the strategy.
    void startAd(std::shared_ptr<OrvaMedia> media);
    void statusChanged(const IPlayerManager::Status &status, QString parameter = QString());
    void playMediaFailedBeforePlayer(std::shared_ptr<OrvaMedia> media, const OrvaError &error);
    void statisticsUpdateMediaData(std::shared_ptr<OrvaMedia> media);
    void sendStatisticsLoadedEvent();
    void sendStatisticsLoadingEvent();
    void stopNoReturnWithChangeBitrate();
    void bitrateListChanged(const QVector<QString> &names, bool isVod);
    std::shared_ptr<OrvaMedia> getCurrentMedia() const { return m_currentMedia; }
    std::shared_ptr<IOrvaMediaPlayer> getPlayer() const { return m_mediaPlayer; }
    std::shared_ptr<StatisticsManager> statisticsManager() const { return m_statisticsManager; }
    std::shared_ptr<PlayerStrategy> strategy() const { return m_strategy; }
    bool isOpened() const { return m_isOpened; }

    // The one lock under which the current media and the play data are replaced (a standard
    // mutex: the thread sanitizer sees it).
    std::mutex &stateMutex() const { return m_stateMutex; }
    // Safe from any thread.
    PlayerStatisticsSnapshot statisticsSnapshot() const;

public slots:
    void setMediaPlayerData(const MediaPlayerData &data) override;
    void auth_play(std::shared_ptr<OrvaMedia> media) override;
    void play(std::shared_ptr<OrvaMedia> media) override;
    void appendMedia(std::shared_ptr<OrvaMedia> media) override;
    void togglePause(bool pause) override;
    void timeshiftPlay(const std::string &startTime, long begineTime = 0) override;
    void stop() override;
    void TestStopUpdate() override;
    void TestContinueUpdate() override;
    void stopNoReturn() override;
    void seek(qint64 pos) override;
    void setMute(bool mute) override;
    void setVolume(int volume) override;
    void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) override;
    void changeBitrate(const QString &bit) override;
    void toggleSaveImage() override;
    void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &attribute) override;
    void sendEvent(OrvaError errInfo) override;
    void sltResposeCopyright(bool isHasCopyright);
    void sltAdEnd();
    void sltFirstAdOpened();
    void sltSetVideoRender(QObject *pRender) override;
    void capture(const QString &path, QString fmt = QStringLiteral("png")) override;
    void mediaTypeChanged(int mediaType) override;
    void setSpeed(const QString &speed) override;
    void slotPlayerinsightEvent(OrvaError errInfo) override;
    void slotSetFullScreen(bool fullScreen) override;
    void slotPlayerAction(QJsonObject action) override;
    void playFailed(const OrvaError &error) override;
    void sltRecvLoading();
    void sltRecvOpen();
    void sltRecvErrorInfo(OrvaError error);
    void sltRecvPlay();
    void sltRecvPause();
    void sltRecvStop();
    void sltRecvEnd();
    void sltRecvPositionChanged(qint64 pos);
    void sltRecvBufferProgress(uint32_t progress);
    void sltRecvSeekFinished();
    void sltRecvDurationChanged(qint64 duration);
    void sltRecvMediaChanged(std::shared_ptr<OrvaMedia> media);
    void sltRecvNextMediaError(std::shared_ptr<OrvaMedia> media);
    void sltUpdateMediaLiveVdnInfo(bool ok, MediaLiveVdnInfo live);
    void sltRecvChangeBitrateSuccess(int index);
    void sltRecvBitrateChanged(uint64_t bitrate);
    void sltRecvEncodedFramerateChanged(uint32_t frame);
    void sltRecvCaptureSaved_Test(const QString &path);
    void sltRecvCaptureFailed_Test();
    void sltRecvVodPtsErrEnt(QString strErr, QString other = QString());
    void sltSendVodXP2PErrEnt(const QString &strErr, const QString &other = QString());
    void sltEventError(const OrvaError &error);
    void slotLoadingNewMedia(const QString &data = QString()) override;
    void slotClickEvent(const QString &data) override;
    void slotLoginStatusChanged(bool nStatus, bool bVip);

private:
    // Fails the play of a media whose address is not a network one, unless it is the
    // program's own local file (a download): true when refused. `queued`: it was to play after
    // what plays now.
    bool refusedLocalAddress(const std::shared_ptr<OrvaMedia> &media, bool queued);
    enum class StopKind { Stop, NoReturn, ForBitrateChange };
    void stopPlay(StopKind kind);
    void connectPlayer();
    void setCurrentMedia(const std::shared_ptr<OrvaMedia> &media);
    bool isCurrentType(OrvaMedia::Type type) const;
    bool isCurrentAdvert() const { return isCurrentType(OrvaMedia::Type_Ad); }
    bool isCurrentLookBack() const;
    MediaVideoType requestKind() const;
    void reportDuration(qint64 duration);
    // The start time of the time shift now playing: one text for the whole process.
    static bool isTimeshiftStart(const std::string &startTime);
    static void setTimeshiftStart(const std::string &startTime);
    static void clearTimeshiftStart();

    std::shared_ptr<IOrvaMediaPlayer> m_mediaPlayer;
    std::shared_ptr<PlayerStrategy> m_strategy;
    std::shared_ptr<P2pCreateUrlThread> m_p2pThread;
    std::shared_ptr<OrvaMedia> m_currentMedia;
    std::shared_ptr<StatisticsManager> m_statisticsManager;
    Status m_status = Status_Null;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    bool m_isOpened = false;
    bool m_isLogin = false;
    mutable std::mutex m_stateMutex;
};
