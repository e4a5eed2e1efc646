#pragma once

#include "OrvaMain/platform/idisplaysleepguard.h"
#include "OrvaMain/qmlmodel/commodel.h"
#include "OrvaPlayer/iplayermanager.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class MediaManager;

// The view model the player page controls playback through ("pc_server"). It makes and
// owns the player manager, wires it to itself and to the media data model, turns the
// manager's status into the play-state codes every page reads, and keeps the display
// awake while a media plays. Main thread only.
class OrvaPlayerControlModel : public ComModel
{
    Q_OBJECT
    Q_PROPERTY(qint64 duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool isMuted READ isMuted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(int playstate READ playstate WRITE setPlaystate NOTIFY playstateChanged)
    Q_PROPERTY(int bufferprocess READ bufferprocess WRITE setBufferprocess NOTIFY bufferprocessChanged)
    Q_PROPERTY(QString currentSpeed READ currentSpeed WRITE setCurrentSpeed NOTIFY currentSpeedChanged)
    Q_PROPERTY(bool bPlayOrPause READ isPlayOrPause WRITE setPlayOrPause NOTIFY sigPlayOrPauseChanged)
    Q_PROPERTY(QString currentAspectRatio READ currentAspectRatio WRITE setCurrentAspectRatio
                   NOTIFY currentAspectRatioChanged)

public:
    using PlayerManagerMaker = std::function<IPlayerManager *(QObject *parent)>;
    using PlayerManagerDestroyer = std::function<void(IPlayerManager *&manager)>;
    using LocalClock = std::function<QDateTime()>;

    // Set-up, seams and process state (orvaplayercontrolmodel.cpp).
    OrvaPlayerControlModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaPlayerControlModel() override;

    bool Init();
    // Makes the player manager and the media tool and makes every connection; the shared
    // media data must be set first.
    void initialize();
    // Where initialize() gets its player manager from, and how freePlayer() gives it back;
    // by default the player library's exports. Set before initialize().
    void setPlayerManagerSeam(PlayerManagerMaker make, PlayerManagerDestroyer destroy);
    // The local date and time a snapshot is named after; by default the machine's clock.
    void setLocalClock(LocalClock clock) { m_localClock = std::move(clock); }
    // The display-sleep guard; by default the desktop's screen saver, made on first need.
    void setDisplaySleepGuard(std::unique_ptr<IDisplaySleepGuard> guard);
    // True takes the display-sleep hold, false releases it.
    void resetScreenSaveActive(bool active);

    IPlayerManager *playerManager() const { return m_player; }
    MediaManager *mediaTool() const { return m_mediaTool; }
    // How many of the signature connections of initialize() were made.
    int connectionCount() const { return m_connectionCount; }
    quint32 displaySleepAssertion() const { return m_displaySleepAssertion; }
    int lastAssertionResult() const { return m_lastAssertionResult; }

    // Process-wide: a programme (not an advert) opened since the last loading.
    static bool programmeOpened() { return s_programmeOpened; }
    // The time the rights check last examined and the hits in a row inside one rights
    // window, shared by every instance.
    static qint64 lastRightsCheckTime() { return s_lastRightsCheckTime; }
    static int rightsHitCount() { return s_rightsHitCount; }
    // Back to the start-of-process values.
    static void resetProcessState();

    // --- Properties and play control (orvaplayercontrolmodel.cpp) ---
    int duration() const { return static_cast<int>(m_duration); }
    qint64 position() const { return m_position; }
    Q_INVOKABLE bool isMuted() const { return m_isMuted; }
    int playstate() const { return m_playstate; }
    int bufferprocess() const { return m_bufferprocess; }
    QString currentSpeed() const { return m_currentSpeed; }
    QString currentAspectRatio() const { return m_currentAspectRatio; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void replayCurrentMedia();
    Q_INVOKABLE void userClickStop();
    Q_INVOKABLE void stopNoReturn();
    Q_INVOKABLE void stopUpdate();
    Q_INVOKABLE void continueUpdate();
    Q_INVOKABLE int getPlayerStatus();
    Q_INVOKABLE bool isPlayOrPause() const { return m_bPlayOrPause; }
    Q_INVOKABLE bool isStop() const { return m_isStop; }
    Q_INVOKABLE void setVideoRender(QObject *renderer);
    Q_INVOKABLE bool initP2p();
    Q_INVOKABLE QVariant livePlayTime() const;
    Q_INVOKABLE void resetActiveOrva();
    Q_INVOKABLE bool getScreenSaveActive() const { return false; }
    Q_INVOKABLE void freePlayer();

    // --- Volume, picture, speed, bitrate, seeking, snapshots, neighbours, adverts (orvaplayercontrolmodel_ops.cpp) ---
    Q_INVOKABLE void initVolumeInfo();
    Q_INVOKABLE void setVolume(int nVolume);
    Q_INVOKABLE int getVolume() const { return m_volume; }
    Q_INVOKABLE void setAdVolume(int nVolume);
    Q_INVOKABLE void setAdMuted(bool muted);
    Q_INVOKABLE void reqSetAspectRatio(QString strRatio);
    Q_INVOKABLE void reqSetSpeed(QString speed);
    Q_INVOKABLE QString getCurrentSpeed() const { return m_currentSpeed; }
    Q_INVOKABLE void reqChangeBitrate(QString bit);
    Q_INVOKABLE void reportChangeBitrate(QString bit);
    Q_INVOKABLE void seek(int offset);
    Q_INVOKABLE void reqCaptureImage();
    Q_INVOKABLE QString getCaptureImagePath() const { return m_capturePath; }
    Q_INVOKABLE QString getCaptureImageName() const { return m_captureName; }
    Q_INVOKABLE QString getImageDefaultPath() const;
    Q_INVOKABLE bool saveCaptureImage(QString savePath, QString imgName, QString imgType = QStringLiteral("png"));
    Q_INVOKABLE void hasPreOrNextVideo(bool hasPreVideo = false, bool hasNextVideo = false);
    Q_INVOKABLE void reqSetPreOrNextBtnStatus();
    Q_INVOKABLE void reqPreVideo();
    Q_INVOKABLE void reqEnablePlay(bool bEnabled = true);
    Q_INVOKABLE void reqPauseAd(bool pause);
    Q_INVOKABLE void reqSkipAd();

    // --- Time shift, programme window and broadcast rights (orvaplayercontrolmodel_timeshift.cpp) ---
    Q_INVOKABLE QString reqLiveProgram(QString strTime, QString strChannel, bool bNextDay = false);
    Q_INVOKABLE void reqPlayerTimeShiftOneProgramByChannelInfo(QString channelInfo, QString programDate,
                                                               bool bAddOneDay = false);
    Q_INVOKABLE void setUpdateLiveProgramStatus(bool bUpdate) { m_updateLiveProgramStatus = bUpdate; }
    bool updateLiveProgramStatus() const { return m_updateLiveProgramStatus; }
    Q_INVOKABLE void reqRefreshSliderStatus(qint64 timeSecond);
    Q_INVOKABLE void reqCurrentLiveProgramTitle(qint64 second);
    Q_INVOKABLE void reqPlayerTimeShiftSeek(qint64 timeSecond);
    Q_INVOKABLE void reqCheckLiveCopyright(qint64 timeSecond);
    Q_INVOKABLE void reqPlayingShiftTimeProgramInfo(qint64 timeSecond);
    // The play type as an int (0 live, 1 look-back, 3 time shift) so that QML can pass it.
    Q_INVOKABLE void reqCheckVideoCopyright(int videoType, qint64 timeSecond = 0);
    Q_INVOKABLE bool boolHitDetectCopyrightTime(qint64 programDate, int videoType);
    Q_INVOKABLE void reqVideoCopyrightOneDay(QString channelInfo, QString programDate);

public slots:
    // orvaplayercontrolmodel.cpp, but setMuted (orvaplayercontrolmodel_ops.cpp).
    void setPlayOrPause(bool play);
    void setPlaystate(int state, QString parameter = QString());
    void slotStatusChanged(IPlayerManager::Status status, QString parameter = QString());
    void slotLoadDataChanged(int nStatus, QString errCode);
    void slotMediaChanged(std::shared_ptr<OrvaMedia> media);
    void playMediaInfo(const MediaPlayerData *data);
    void slotAppendMedia(std::shared_ptr<OrvaMedia> media);
    void sltVodVdnRequestFailed(OrvaError error);
    void setIsHaveCopyRight(bool haveCopyRight);
    void setDuration(qint64 duration);
    void setPosition(qint64 position);
    void setBufferprocess(int percent);
    void slotCachedPositionChanged(int64_t pos);
    void slotCaptureSaved(const QString &path);
    void setMuted(bool muted);
    void setCurrentSpeed(QString speed);
    void setCurrentAspectRatio(QString ratio);

    // playOrPause and stop in orvaplayercontrolmodel.cpp; steps, volume and reqNextVideo in _ops.cpp;
    // slotReturnLivePlay in _timeshift.cpp.
    void playOrPause();
    void stop();
    void stepForward();
    void stepBackward();
    void increaseVolume();
    void decreaseVolume();
    void reqNextVideo();
    void slotReturnLivePlay();

signals:
    void durationChanged(int duration);
    void positionChanged(int position);
    void mutedChanged(bool muted);
    void playstateChanged(int playstate, QString strParameter = QString());
    void bufferprocessChanged(int bufferprocess);
    void currentSpeedChanged(QString currentSpeed);
    void sigPlayOrPauseChanged(bool bPlay);
    void currentAspectRatioChanged(QString currentAspectRatio);
    void paused();
    void stopped();
    void playing();
    void playend();
    void seekFinished();
    void sigChangeBitrateFailed();
    void sigCaptureFailed();
    void sigNotifyLogin();
    void sigCachedPositionChanged(qint64 pos);
    void sigCloseWindow();
    void sigHasNextOrPreVideo(bool hasPreVIdeo = false, bool hasNextVideo = false);
    void sigCaptureSaved(QString path);
    void sigVolumeChanged(int vol);
    void sigSetControlContainerStatus(bool bVisible);
    void sigPlayPreVideo();
    void sigPlayNextVideo();
    void sigEnablePlay(bool bEnabled);
    void sigTimeShiftOneDayProgramByChannelInfo(QString arrayStr, QString strDate);

private:
    // Set-up, play states and display sleep (orvaplayercontrolmodel.cpp).
    void initPlayer();
    void connectSelfSlots();
    void initMediaComponent();
    // One counted connection; a missing manager or media model was said once where it was found missing.
    template <typename Sender, typename Signal, typename Receiver, typename Method>
    void link(const Sender *sender, Signal signal, const Receiver *receiver, Method method)
    {
        if (sender && receiver && connect(sender, signal, receiver, method))
            ++m_connectionCount;
    }
    // The manager, or null after one log line per missing spell.
    IPlayerManager *player(const char *function);
    void openedByKind(int kind);
    void playedByKind(int kind);
    void takeDisplaySleep();
    void releaseDisplaySleep();
    IDisplaySleepGuard &guard();
    // Operations (orvaplayercontrolmodel_ops.cpp).
    void emitPlayerAction(const QJsonObject &action);
    // Mutes or unmutes everywhere the flag lives, without touching the volume.
    void applyMute(bool muted);
    void step(qint64 deltaMs);
    bool convertImage(const QString &target, const QString &format) const;
    // Time shift and rights (orvaplayercontrolmodel_timeshift.cpp).
    void registerTimeShiftHandlers();
    void replyTimeShiftOneDayProgramData(CommandResult result);
    void resCopyrightStatus(CommandResult result);
    void replyVideoCopyrightOneDay(CommandResult result);
    qint64 getShiftProgramStartTime(qint64 timeSecond);
    void checkCopyRight(int videoType, qint64 timeSecond);
    QString channelForType(int videoType) const;

    PlayerManagerMaker m_makePlayer;
    PlayerManagerDestroyer m_destroyPlayer;
    IPlayerManager *m_player = nullptr;
    bool m_missingPlayerLogged = false;
    MediaManager *m_mediaTool = nullptr;
    std::unique_ptr<IDisplaySleepGuard> m_guard;
    int m_connectionCount = 0;

    bool m_bPlayOrPause = false;
    bool m_isStop = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_livePlayStartTime = 0;
    int m_playstate = 0;
    int m_bufferprocess = 0;
    bool m_isMuted = false;
    QString m_currentAspectRatio = QStringLiteral("screen_default");
    QString m_capturePath;
    QString m_captureName;
    LocalClock m_localClock;
    int m_volume = 100;
    bool m_hasPreVideo = false;
    bool m_hasNextVideo = false;
    bool m_updateLiveProgramStatus = false;
    QString m_currentSpeed = QStringLiteral("1.0X");
    quint32 m_displaySleepAssertion = 0;
    int m_lastAssertionResult = 0;
    // The 20-second mark of the last activity ping, -1 before the first.
    qint64 m_lastPingMark = -1;

    static bool s_programmeOpened;
    static qint64 s_lastRightsCheckTime;
    static int s_rightsHitCount;
};
