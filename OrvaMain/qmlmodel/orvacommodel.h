/*
 * Declares the model through which separate QML pages share state and reach one another. A page
 * calls an invokable method or sets a property, the model stores what has to be remembered, and a
 * signal tells whoever listens, so pages need not know each other. Some values are plain flags
 * without a change signal and have to be asked for. Settings are held here as copies of the
 * configuration: they are read once by the full constructor and written back when the dialog
 * saves. Clock, shutdown and hot key can be replaced through setters.
 */
#pragma once

#include "OrvaMain/qmlmodel/commodel.h"

#include <QJsonArray>
#include <QString>
#include <functional>
#include <memory>

// Enough for the smart-pointer members below, but std::unique_ptr needs the full types to delete
// its object. The constructors and the destructor therefore stay in orvacommodel.cpp, which
// includes those headers.
class FreedHeapGiveBack;
class IGlobalHotKey;
class ISystemShutdown;
class QTimer;

// The window-wide view model ("cm_server"): the window states the pages share, the network
// state, relays between pages, the search history, the share QR image, update and web-page
// actions, the main-configuration refresh, the settings dialog's back end and the timed
// shutdown (orvacommodelsettings.cpp, orvacommodelshutdown.cpp).
class OrvaComModel : public ComModel
{
    Q_OBJECT
    Q_PROPERTY(bool isFullScreen READ isFullScreen WRITE setIsFullScreen NOTIFY isFullScreenChanged)
    Q_PROPERTY(bool isResetFocus READ isResetFocus WRITE setIsResetFocus NOTIFY isResetFocusChanged)
    Q_PROPERTY(bool isMiniMode READ isMiniMode WRITE setIsMiniMode NOTIFY isMiniModeChanged)
    Q_PROPERTY(bool isAppTop READ isAppTop WRITE setIsAppTop NOTIFY sigSetMiniPlayerTop)
    Q_PROPERTY(bool isAppMax READ isAppMax WRITE setIsAppMax NOTIFY isAppMaxChanged)
    Q_PROPERTY(bool isMainAppMax READ isMainAppMax WRITE setIsMainAppMax NOTIFY isMainAppMaxChanged)

public:
    // Q_ENUM makes the names known to the meta-object system. The numbers are written out, so
    // inserting a name does not shift the others.
    enum ChargeType { Free = 0, SingleCharge = 1, VIP = 2, TimeLimitedFree = 3 };
    Q_ENUM(ChargeType)

    // Local wall-clock milliseconds since 1970.
    using Clock = std::function<qint64()>;
    // Longest single wait of the shutdown timer; it re-reads the clock each time it fires.
    static constexpr int kShutdownRecheckMs = 60 * 1000;

    // The form QML's type registration makes: no network watch, settings or handlers.
    OrvaComModel();
    // reqMainConfig and updateCurrentNetwork test the hub before they add a task, so a null one
    // costs the task, not the call.
    OrvaComModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaComModel() override;

    bool Init();
    virtual void acceptCmd(unsigned long id);

    void setClock(Clock clock);
    void setShutdownRecheckLimit(int ms) { m_shutdownRecheckMs = ms; }
    void setSystemShutdown(std::shared_ptr<ISystemShutdown> shutdown);
    // Holds the stored boss key on `hotKey` from now on.
    void setGlobalHotKey(std::unique_ptr<IGlobalHotKey> hotKey);
    // Null as long as no timer has been made, so test the result before using it.
    QTimer *shutdownTimer() const { return m_shutdownTimer; }
    // Returns a copy; changing it leaves the model's list as it was.
    QJsonArray searchHistory() const { return m_searchHistory; }

    // The writers are called from QML as functions too (the player window sets them so).
    bool isFullScreen() const { return m_isFullScreen; }
    Q_INVOKABLE void setIsFullScreen(bool isFullScreen);
    bool isResetFocus() const { return m_isResetFocus; }
    // Emits at each call, even for an equal value: setting true twice signals twice, so focus can
    // be asked for again without passing through false.
    Q_INVOKABLE void setIsResetFocus(bool isResetFocus);
    bool isMiniMode() const { return m_isMiniMode; }
    // A change in either direction also clears isAppMax and signals that, even if it was false
    // already.
    Q_INVOKABLE void setIsMiniMode(bool isMiniMode);
    bool isAppTop() const { return m_isAppTop; }
    // The property's change signal is sigSetMiniPlayerTop, so bindings to isAppTop and handlers
    // that pin the mini player wake together, and only on a change of value.
    Q_INVOKABLE void setIsAppTop(bool isAppTop);
    bool isAppMax() const { return m_isAppMax; }
    Q_INVOKABLE void setIsAppMax(bool isAppMax);
    bool isMainAppMax() const { return m_isMainAppMax; }
    Q_INVOKABLE void setIsMainAppMax(bool isMainAppMax);

    Q_INVOKABLE void reqQuitOrva();
    Q_INVOKABLE void reqMiniToTray();
    Q_INVOKABLE void reqShowNormalOrva();
    Q_INVOKABLE void reqShowPlayer();
    Q_INVOKABLE void reqChangeCurrentTab(int maintab, int type, QString url = QString());
    Q_INVOKABLE void reqShowMediaLibTabPage();
    Q_INVOKABLE void reqShowMediaDetailTabPage();
    // The two arguments reach sigShowProgramInfoPage in reverse order: the flag first, then the
    // channel id.
    Q_INVOKABLE void reqShowProgramInfoPage(QString strChannelId, bool bFromPlayer = false);
    Q_INVOKABLE void reqShowDesktopPannel();
    Q_INVOKABLE void reqShowAdPop();
    Q_INVOKABLE void reqShowHeader();
    Q_INVOKABLE void reqHideHeader();
    Q_INVOKABLE void reqShowFeedBackDialog();
    Q_INVOKABLE void reqOpenOrvaReportPage();
    // What the program found wrong with the user's files, not yet shown: a JSON array of
    // {"title", "text"}, each notice once. sigDataNoticesWaiting says when more came.
    Q_INVOKABLE QString takeDataNotices();
    Q_INVOKABLE void reqFreshPage();
    Q_INVOKABLE void activeMiniPlayer();
    // Use this and showPlayerWin instead of emitting their signals directly: both also tell the
    // heap object, which counts the time the player stays closed.
    Q_INVOKABLE void hidePlayerWin();
    Q_INVOKABLE void showPlayerWin();
    Q_INVOKABLE void reqResizeEvent();
    Q_INVOKABLE void reqMoveMiniPlayer(int x, int y);
    Q_INVOKABLE void reqCloseBplayerAndType(bool m_bPlayer, int m_nType);
    Q_INVOKABLE void setPlayerMouseActive();
    Q_INVOKABLE void changePlayerTab(bool isPlayerTab);
    Q_INVOKABLE bool isPlayerTab() const { return m_isPlayerTab; }
    // A flag without a change signal: a QML binding to isInPopPannel() does not update by itself,
    // so callers ask when they need it.
    Q_INVOKABLE void setInPopPannel(bool isInPopPannel) { m_isInPopPannel = isInPopPannel; }
    Q_INVOKABLE bool isInPopPannel() const { return m_isInPopPannel; }
    Q_INVOKABLE void setOrvaAppXY(int x, int y);
    // 0 until setOrvaAppXY has been called, and then the last position it was given.
    Q_INVOKABLE int getOrvaAppX() const { return m_appX; }
    Q_INVOKABLE int getOrvaAppY() const { return m_appY; }
    Q_INVOKABLE void setChangeFristPageUrl(QString pageUrl);
    Q_INVOKABLE void reqSearchInfo(QString strInfo);
    Q_INVOKABLE void reqSaveHisSearchKeywords(QString strKeywords);
    // Call this before the first reqSaveHisSearchKeywords. Saving writes the list in memory over
    // the file without reading it first, so words not loaded yet would be lost; loading in turn
    // replaces the list in memory instead of merging.
    Q_INVOKABLE void readHistorySearchJson();
    Q_INVOKABLE void writeHistorySearchJson();
    Q_INVOKABLE void emptyHistorySearchJson();
    Q_INVOKABLE void reqTopbarShareMedia();
    Q_INVOKABLE void reqTopbarShortcut();
    // Returns the path of the new image. The next call deletes the folder, so a path from an
    // earlier call must not be used any more.
    Q_INVOKABLE QString getVideoUrlQRCode(QString strQrCode);
    Q_INVOKABLE void reqSetMiniPlayerTop(bool isTop);
    Q_INVOKABLE void reqSetNormalPlayerTop(bool isTop);
    Q_INVOKABLE void reqTopRedPacket(bool isShow);
    Q_INVOKABLE void setRedPacketisScan();
    Q_INVOKABLE void setRedPacketisClose();
    Q_INVOKABLE bool isNetworkConnected();
    // Seconds, not milliseconds, taken from the clock set by setClock.
    Q_INVOKABLE qlonglong reqGetServiceTime();
    Q_INVOKABLE QString getCurrentSystem();
    Q_INVOKABLE QString reqWebMainAddress();
    Q_INVOKABLE void reqOpenOrvaWebPage();
    Q_INVOKABLE void reqOpenOrvaHelpPage();
    Q_INVOKABLE void reqOpenWebKetu();
    Q_INVOKABLE void reqUpdateNewVersion();
    Q_INVOKABLE void reqWaitUpdateOrvaApp();
    Q_INVOKABLE QString getOrvaVersionStr();
    Q_INVOKABLE QString getCopyrightPublicInfo(int videoType, QString channel = QString());
    Q_INVOKABLE QString getExceptionInfo(QString strCode);
    Q_INVOKABLE bool isLogined();
    Q_INVOKABLE bool bFreeWebengine() { return false; }
    Q_INVOKABLE bool getIsUsedQuickView() { return true; }
    // Runs as the handler for the reply to reqMainConfig(), under the same command id.
    void replyMainConfig(CommandResult result);
    Q_INVOKABLE void reqMainConfig();
    Q_INVOKABLE void reqMenuShowSystemShutDownDialog();
    Q_INVOKABLE void reqMenuShowSystemAboutDialog();
    Q_INVOKABLE void reqMenuShowVersionCheckDialog();
    Q_INVOKABLE void reqMenuShowSystemSettingDialog();
    Q_INVOKABLE void logShowMainWin();

    // Settings dialog (orvacommodelsettings.cpp).
    Q_INVOKABLE void reqGetSystemNormalSetting(bool isDefualtSetting = true);
    Q_INVOKABLE void reqSaveSystemNormalSetting(bool isAutoStart, bool isMinToPanel, bool isCloseToPanel,
                                                bool enableHightHpiScaling, bool enableNotifyMsg);
    // Answers for closing the window, not for minimizing it; that switch is read by
    // getisMinScaleDownSysTray.
    Q_INVOKABLE bool getisEnterTray() const { return m_closeToTray; }
    Q_INVOKABLE bool getisMinScaleDownSysTray() const { return m_minToTray; }
    Q_INVOKABLE bool getEnableHightHpiScaling() const { return m_highDpiScaling; }
    // Called without an argument it sends the factory keys, not the user's, and leaves the stored
    // ones alone. Pass false to get the keys in use.
    Q_INVOKABLE void reqGetSystemShortCutSetting(bool isDefualtSetting = true);
    Q_INVOKABLE void reqSaveSystemShortCutSetting(QString strCutPlay, QString strCutStop, QString strCutNext,
                                                  QString strCutSoundAdd, QString strCutSoundSub,
                                                  QString strCutFullscreen, QString strCutBossKey);
    // True when the key is held afterwards, false when binding failed or there is no hot-key
    // object.
    Q_INVOKABLE bool setGlobalShortcut(const QString &strShortcut);
    Q_INVOKABLE QString translateKeyCode(int key);
    // The order is fixed: play, stop, next, sound up, sound down, full screen, boss key. Code that
    // indexes the list depends on it.
    QStringList shortcutTexts() const;

    // Timed shutdown (orvacommodelshutdown.cpp).
    Q_INVOKABLE void reqGetSystemTimeShutDownData();
    Q_INVOKABLE bool reqSaveSystemTimeShutDownData(bool isTrigger, qlonglong shutDownTime);
    Q_INVOKABLE void shutDownComputer();

public slots:
    void updateCurrentNetwork(bool isConnected);
    void slotShortcutWarning();
    void slotShutdownComputer();
    void slotShutDownSettingWarning();

signals:
    void sigQuitOrva();
    void sigMiniToTray();
    void sigShowNormalOrva();
    void sigShowMainWin();
    void sigShowPlayer();
    void sigCurrentTabChanged(int maintab, int type, QString url);
    void sigChangePlayerTab(bool isPlayerTab);
    void sigShowMediaLibTabPage();
    void sigShowMediaDetailTabPage();
    void sigShowProgramInfoPage(bool bFromPlayer, QString strChannelId);
    void sigShowShortcutPannel();
    void sigShowSharePanel(QString strShareUrl);
    void sigShowRedPacket(bool isShow);
    void sigShowAdPop();
    void isFullScreenChanged(bool isFullScreen);
    void sigCurrentNetWorkChanged(bool isConnected);
    void sigResizeEvent();
    void sigPlayerMouseActive();
    void sigSetMiniPlayerTop(bool isTop);
    void sigSetNormalPlayerTop(bool isTop);
    void sigSearchInfo(QString strInfo);
    void sigMenuShowSystemShutDownDialog();
    void sigGetSystemTimeShutDownData(bool isTrigger, qlonglong shutDownTime);
    void sigMenuShowSystemAboutDialog();
    void sigMenuShowVersionCheckDialog();
    void sigMenuShowSystemSettingDialog();
    // The defaults equal the factory values that reqGetSystemNormalSetting(true) sends and the
    // initial values of the members below. A new factory value has to be entered in all three
    // places.
    void sigGetSystemNormalSetting(bool isAutoStart = false, bool isMinToPanel = false,
                                   bool isCloseToPanel = true, bool enableHightDpiScaling = false,
                                   bool enableNotifyMsg = true);
    void sigGetSystemShortCutSetting(QString strCutPlay, QString strCutStop, QString strCutNext,
                                     QString strCutSoundAdd, QString strCutSoundSub,
                                     QString strCutFullscreen, QString strCutBossKey);
    void sigFristPageUrlChange(QString pageUrl);
    void isResetFocusChanged(bool isResetFocus);
    // Sent on each press of the boss key and carries no state, so the receiver decides whether to
    // hide or to show.
    void sigBossKeyStatus();
    void isMiniModeChanged(bool isMiniMode);
    void sigMoveMiniPlayer(int x, int y);
    void sigActiveMiniPlayer();
    void sigShowShutDownComputerDialog();
    void sigShowShotcutWarningDialog();
    void sigShutDownSettingWarnginDialog();
    void isAppMaxChanged(bool isAppMax);
    void isMainAppMaxChanged(bool isMainAppMax);
    void sigShowHeader();
    void sigHideHeader();
    void sigHideBackBtn(bool isFullScreen);
    void sigShowFeedBackDialog();
    void sigCloseRedPacket();
    void sigShowRedPacketScan();
    void sigReqFreshPage();
    void sigShowMainView();
    void sigHidePlayerWin();
    void sigShowPlayerWin();
    void sigSendHisSearchKeywords(QString keywords);
    void sigPlayerAndType(bool m_bPlayer, int m_nType);
    void sigDataNoticesWaiting();

private:
    void loadSettings();
    void sendPlayerAction(const QJsonObject &action);
    void openWebPage(int urlType);
    QString historyFilePath() const;
    qint64 nowSeconds() const;
    void armShutdown(qint64 shutdownTime);
    void scheduleShutdownCheck();

    // The state last passed on to QML; updateCurrentNetwork compares new reports with it.
    bool m_haveNetwork = false;
    bool m_isFullScreen = false;
    bool m_isAppMax = false;
    bool m_isMainAppMax = false;
    bool m_isResetFocus = true;
    bool m_isPlayerTab = false;
    bool m_isInPopPannel = false;
    bool m_isMiniMode = false;
    bool m_isAppTop = false;
    bool m_closeToTray = true;
    bool m_autoStart = false;
    bool m_minToTray = false;
    bool m_highDpiScaling = false;
    bool m_notifyMsg = true;
    int m_appX = 0;
    int m_appY = 0;
    QTimer *m_shutdownTimer = nullptr;
    // The shortcut texts in the case they were given. They are put into upper case on the way to
    // the dialog and to the configuration, not here.
    QString m_cutPlay;
    QString m_cutStop;
    QString m_cutNext;
    QString m_cutSoundAdd;
    QString m_cutSoundSub;
    QString m_cutFullScreen;
    QString m_cutBossKey;
    QJsonArray m_searchHistory;

    // Read once at construction: the destructor runs after the settings object is freed.
    QString m_userDataDir;
    Clock m_clock;
    qint64 m_shutdownTime = 0; // the armed time, seconds; 0 when nothing is armed
    int m_shutdownRecheckMs = kShutdownRecheckMs;
    std::shared_ptr<ISystemShutdown> m_systemShutdown;
    std::unique_ptr<FreedHeapGiveBack> m_heapGiveBack;
    // The bound handler captures this model. As the last member it is destroyed first, while the
    // members above still exist.
    std::unique_ptr<IGlobalHotKey> m_bossKey;
};
