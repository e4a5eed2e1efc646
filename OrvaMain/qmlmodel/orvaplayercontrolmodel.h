#pragma once

#include "commodel.h"
#include "idisplaysleepguard.h"
#include "iplayermanager.h"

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

    OrvaPlayerControlModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaPlayerControlModel() override;

    bool Init();
    // Makes the player manager and the media tool and makes every connection; the shared
    // media data must be set first.
    void initialize();
    // Where initialize() gets its player manager from, and how freePlayer() gives it back;
    // by default the player library's exports. Set before initialize().
    void setPlayerManagerSeam(PlayerManagerMaker make, PlayerManagerDestroyer destroy);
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

    // --- Properties ---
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
    Q_INVOKABLE void reqVideoCopyrightOneDay(QString channelInfo, QString programDate);

public slots:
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

    void playOrPause();
    void stop();
    void stepForward();
    void stepBackward();
    void increaseVolume();
    void decreaseVolume();
    void reqNextVideo();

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
    void sigHasNextOrPreVideo(bool hasPreVIdeo, bool hasNextVideo);
    void sigCaptureSaved(QString path);

private:
    void initPlayer();
    void connectSelfSlots();
    void initMediaComponent();
    // One connection by signature text; a failed one is logged.
    void link(const QObject *sender, const char *signal, const QObject *receiver, const char *method);
    // The manager, or null after one log line per missing spell.
    IPlayerManager *player(const char *function);
    void openedByKind(int kind);
    void playedByKind(int kind);
    void takeDisplaySleep();
    void releaseDisplaySleep();
    IDisplaySleepGuard &guard();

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
    QString m_currentSpeed = QStringLiteral("1.0X");
    quint32 m_displaySleepAssertion = 0;
    int m_lastAssertionResult = 0;
    // The 20-second mark of the last activity ping, -1 before the first.
    qint64 m_lastPingMark = -1;

    static bool s_programmeOpened;
    static qint64 s_lastRightsCheckTime;
    static int s_rightsHitCount;
};
