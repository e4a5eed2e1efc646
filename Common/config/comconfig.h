#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <string>

class ComSettingsStore;
namespace setting {
enum class File;
struct Text;
} // namespace setting

// One candidate root for the default download folder.
struct ORVACOMMON_EXPORT DownloadRootInfo
{
    QString path; // ends in "/"
    bool readable = false;
    bool writable = false;
    qint64 bytesFree = 0;
};

// The process-wide local settings: the user-data folder, config/setting.ini,
// config/shortcut.ini and VODOREZOZUVA.ini. Other libraries read several public members
// directly, so the members are part of the interface. The getters and setters share one
// mutex, so any thread may call them.
// Every key, its file, type and default is an entry of settingkeys.h (`setting::Volume`).
// Members defined beyond comconfig.cpp: comconfigdownload.cpp (the download folder and the
// download settings of ComConfig); comconfigserver.cpp (`loadServerHosts`,
// `getComServerConfigAdd`, `setIsLogEnable`).
class ORVACOMMON_EXPORT ComConfig : public Singleton<ComConfig>
{
    friend class Singleton<ComConfig>;

public:
    // Debug/debug holding exactly this text switches debug mode on (plain-text log lines and
    // the other debug behaviour of the libraries).
    static const char *debugAccessCode();

    void init();

    QString &getUserDataDir();

    std::string getCopyRightUrl();
    // Whether Debug/debug held the access code when the settings were read.
    bool isDebugMode();
    bool IsDebugChannel(const std::string &channel);
    bool IsDebugVideoId(const std::string &videoId);

    void setUpdate_lastRun(const QString &date);
    void setIsFirstRun(bool firstRun);
    void setIsFirstUse(bool firstUse);
    void setIsMute(bool mute);
    void setUserIP(const QString &ip);
    void setOrvaVolume(int volume);
    void setAdCookie(const QString &cookie);
    QString getAdCookie();
    QStringList getLogModule();

    int getListenPort(bool useDefault);
    bool setListenPort(int port);

    void setPublicIp(QString ip);
    QString getPublicIp();

    void setCutPlay(const QString &keys);
    void setCutStop(const QString &keys);
    void setCutNext(const QString &keys);
    void setCutSoundAdd(const QString &keys);
    void setCutSoundSub(const QString &keys);
    void setCutFullScreen(const QString &keys);
    void setCutBoxKey(const QString &keys);

    bool getAutoStart();
    bool getMinScaleDownSysTray();
    bool getCloseScaleDownSysTray();
    bool getPlayerMode();
    bool getEnableHightScaling();
    bool getEnableNotifyMsg();
    void setAutoStart(bool on);
    void setMinScaleDownSysTray(bool on);
    void setCloseScaleDownSysTray(bool on);
    void setPlayerMode(bool on);
    void setEnableHightScaling(bool on);
    void setEnableNotifyMsg(bool on);

    bool isLogEnable();
    bool isShowOpenglDialogEnable();
    // Debug mode together with Debug/disable_web_security "true": the web engine is started
    // without its same-origin checks, for debugging web pages only.
    bool isWebSecurityDisabled();
    bool isSynchroPlayMedia();
    bool IsOutPutLog();
    // Copies the main configuration's local-log switch into the log switch.
    void setIsLogEnable();
    // The full address, with its query, of the main configuration.
    QString getComServerConfigAdd();

    void setRedpacket_ketu1(bool on);
    void setRedpacket_ketu3(bool on);
    void setRedpacket_ketu4y(bool on);
    void setRedpacket_ketu4o(bool on);
    void setRedpacket_ketu4m(bool on);
    void setCurrentTimequantum(int quantum);
    void setShutDownTime(qint64 seconds);

    int getIspCode();
    void setIspCode(int code);
    QString getLastVodBitrate();
    QString getLastLiveBitrate();
    void setLastVodBitrate(const QString &bitrate);
    void setLastLiveBitrate(const QString &bitrate);

    // Origins of the web pages that may reach the web-page bridge: the setting
    // "WebBridge/allowed_origins" (entries separated by commas or blanks), the service's own
    // web sites when it is absent (comconfigwebbridge.cpp).
    QStringList getWebBridgeOrigins();

    // The body of the login public key (Base64, no PEM lines) and the user-center app id:
    // settings of their own, defaulting to the values built in.
    QString getUserRsaPublicKey();
    QString getUserCenterAppId();
    QString getUSerRsaPrivateKey();
    // The outside-login deployment values (comconfigoauth.cpp): this client's application id
    // at QQ, Weibo and WeChat, and the registration site's return page that their sign-in
    // pages send the browser back to.
    QString getOauthAppIdQQ();
    QString getOauthAppIdWeibo();
    QString getOauthAppIdWeixin();
    QString getOauthBackUrl();

    // Deployment values of the service's signed requests (comconfigsigning.cpp): settings of
    // their own, defaulting to the values built in. Never logged.
    QString getVdnSigningKey();
    QString getServiceAppKey();
    QString getServiceClientId();
    // The application key of the QQ Weibo share link.
    QString getShareAppKey();
    // The search-suggestion service's application key and its signing secret.
    QString getSuggestAppKey();
    QString getSuggestSecret();
    // The P2P engine's deployment values (comconfigp2p.cpp): group "P2P" of setting.ini,
    // defaulting to the values built in. The key deciphers the server's P2P configuration
    // and is its initialisation vector too. Never logged.
    QString getP2PAesKey();
    QString getP2PAppId();
    QString getP2PAppKey();
    QString getP2PSecretKey();
    QString getP2PPackage();
    // The start-page experience page address, empty when none is set.
    QString getExperiencePage();
    // The prefix and the salt of the media-account like signature.
    QString getLikeKeyPre();
    QString getLikeKeyCode();
    // The HTTP-DNS service's own host name, checked against its certificate.
    QString getHttpDnsServiceHost();
    // The analytics collector's account identifiers (comconfiganalytics.cpp): visitor and
    // page ids of the play and lifecycle reports, the app key, and the click reports' own
    // visitor and page ids.
    QString getAnalyticsVisitorId();
    QString getAnalyticsPageId();
    QString getAnalyticsAppKey();
    QString getAnalyticsClickVisitorId();
    QString getAnalyticsClickPageId();

    // Download folder and download settings.
    QString &getMacDownloadDir();
    QString getUserDownloadDir();
    QString getUserDefaultDownloadDir();
    std::string getDownloadSetParam();
    bool IsDiskWriteable(const std::string &path);
    // The default download folder for a list of roots: the last qualifying root after the
    // first, else the home folder's Documents/Ravo/Download.
    static QString defaultDownloadDirFor(const QList<DownloadRootInfo> &roots, const QString &home);

    // The XDG autostart entry that setAutoStart writes or removes.
    static QString autoStartEntryPath();

    // --- Members read directly by other libraries ---
    QString m_lastRun;
    QString m_userIp;
    QString m_adCookie;
    QString m_adUrl;
    QString m_channelListUrl;
    bool m_isFirstRun = false;
    bool m_isFirstUse = false;
    bool m_isDebug = false;
    bool m_isMute = false;
    bool m_p2pInitNotify = false; // no setting; nothing in the program sets it
    int m_volume = 0;
    int m_logType = 0;
    QString m_logModule;
    QString m_debugChannel;
    QString m_debugVideoId;
    QString m_debugRightsUrl;
    QString m_playerIp;
    QString m_publicIp;
    bool m_synchroPlayMedia = false;
    bool m_logEnable = false;
    bool m_outPutLog = false;
    bool m_redpacketKetu1 = false;
    bool m_redpacketKetu3 = false;
    bool m_redpacketKetu4y = false;
    bool m_redpacketKetu4o = false;
    bool m_redpacketKetu4m = false;
    int m_currentTimequantum = 0;
    int m_checkOrvaTime = 0;
    int m_updateOrvaTime = 0;
    int m_checkSilentTime = 0;
    QString m_crashTestEnable;
    bool m_showOpenglVersion = false;
    bool m_disableWebSecurity = false;
    qint64 m_shutdownTime = 0;
    bool m_fiddlerCapture = false;
    QString m_liveUrl;
    QString m_vodUrl;
    QString m_lookbackUrl;
    QString m_timeshiftUrl;
    QString m_cutPlay;
    QString m_cutStop;
    QString m_cutNext;
    QString m_cutSoundAdd;
    QString m_cutSoundSub;
    QString m_cutFullScreen;
    QString m_cutBossKey;
    QString m_userDataDir;
    QString m_downloadDir;
    QString m_adStartpageDetail;
    QString m_updateUrl;
    int m_ispCode = 0;
    bool m_autoStart = false;
    bool m_minScaleDownSysTray = false;
    bool m_closeScaleDownSysTray = false;
    bool m_playerMode = false;
    bool m_enableHightScaling = false;
    bool m_enableNotifyMsg = false;
    QMap<QString, bool> m_logKeys;
    QString m_bitrateUrl;
    QString m_lastVodBitrate;
    QString m_lastLiveBitrate;
    QString m_userCenterAppId;
    QString m_userRsaPublicKey;
    // Network watch (NetworkWatch/...): probe targets, "host" or "host:port", and periods.
    QStringList m_netProbeHosts;
    QString m_netServiceHost;
    int m_netProbeTimeoutMs = 0;
    int m_netOnlinePeriodMs = 0;
    int m_netOfflinePeriodMs = 0;

    // A start that ends before it could write anything (a full disk) leaves behind no empty
    // shortcut file it made itself.
    void dropUnwrittenShortcutFile();

protected:
    ComConfig();
    ~ComConfig() override;

private:
    // The service's host names are deployment settings of setting.ini's [Hosts] group.
    static void loadServerHosts(const QString &settingsPath);

    std::unique_ptr<ComSettingsStore> openStore(setting::File file);
    // The entry's value in config/setting.ini, under the lock.
    QString mainText(const setting::Text &entry);
    // Opened by init; a setter called before init opens it too.
    ComSettingsStore &shortcutStore();
    void loadLogKeys();
    bool autoStartEntryExists() const;

    std::recursive_mutex m_mutex;
    std::unique_ptr<ComSettingsStore> m_settingStore;
    std::unique_ptr<ComSettingsStore> m_shortcutStore;
    bool m_shortcutFileMade = false;
    std::unique_ptr<ComSettingsStore> m_firstUseStore;
};
