#include "Common/config/comconfig.h"
#include "Common/base/privatefiles.h"

#include "Common/base/comfile.h"
#include "Common/config/comsettingsstore.h"
#include "Common/toolkit/comtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// Deployment values: the identifier the user-center requests carry and the public key that
// encrypts login passwords. A build overrides them with -D..., an installation with the
// settings Service/usercenter_app_id and Service/user_rsa_public_key.
#ifndef ORVA_USERCENTER_APP_ID
#define ORVA_USERCENTER_APP_ID "OrvaDesktopApp01"
#endif
#ifndef ORVA_USER_RSA_PUBLIC_KEY
#define ORVA_USER_RSA_PUBLIC_KEY                                                                   \
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDIfVJjy4StENfYG5/ufvU3zo0A\n"                          \
    "mohyBGxH7iaQab+iEZ9m1cj1vgpEMaWa11+AhUInKPV6Mgu9RxKSVeLVdWCGIsKb\n"                          \
    "W0lwAzURQxTkpddoFrFqoqHRfXkgaG6b+XiqfH0A5iSweJzSrhk8SMoMqMoyvwYm\n"                          \
    "7ZwlC6otG2pr/Py6kQIDAQAB"
#endif

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

const QString kSettingFile = QStringLiteral("config/setting.ini");
const QString kShortcutFile = QStringLiteral("config/shortcut.ini");
const QString kFirstUseFile = QStringLiteral("VODOREZOZUVA.ini");
const QString kAutoStartName = QStringLiteral("Ravo-Orva");
constexpr int kDefaultListenPort = 51081;

QString envPath(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QString homeFolder()
{
    const QString home = envPath("HOME");
    return home.isEmpty() ? QDir::currentPath() : home;
}

// A flag of shortcut.ini is on only when its text is exactly "true".
bool exactTrue(const ComSettingsStore &store, const QString &key, const char *defaultText)
{
    return store.text(key, QString::fromLatin1(defaultText)) == QLatin1String("true");
}

QString trueFalse(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString oneZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Desktop-entry quoting of one Exec argument.
QString desktopExecArgument(const QString &arg)
{
    QString escaped;
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped.replace(QLatin1String("%"), QLatin1String("%%"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString executablePath()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.symLinkTarget();
}

} // namespace

const char *ComConfig::debugAccessCode()
{
    return "pzqm_tvlah";
}

ComConfig::ComConfig()
{
    m_lastVodBitrate = QStringLiteral("HD");
    m_lastLiveBitrate = QStringLiteral("AD");
    m_userCenterAppId = QStringLiteral(ORVA_USERCENTER_APP_ID);
    m_userRsaPublicKey = QStringLiteral(ORVA_USER_RSA_PUBLIC_KEY);
    m_ispCode = -1;
    m_enableNotifyMsg = true;

    m_settingStore = openStore(kSettingFile);
    loadServerHosts(getUserDataDir() + kSettingFile);
    ComSettingsStore &s = *m_settingStore;
    m_lastRun = s.text(QStringLiteral("UPDATE/last_run"), QStringLiteral("1900/01/01"));
    m_userIp = s.text(QStringLiteral("USERIP/IP"));
    m_isFirstRun = s.value(QStringLiteral("FIRST_RUN/first_run"), true).toBool();
    m_isDebug = s.text(QStringLiteral("Debug/debug"), QStringLiteral("false"))
                == QLatin1String(debugAccessCode());
    m_fiddlerCapture = s.value(QStringLiteral("Debug/fiddler_capture"), false).toBool();
    m_bitrateUrl = s.text(QStringLiteral("Debug/bitrate_url"));
    m_crashTestEnable = s.text(QStringLiteral("Debug/crash_test_enable"), QStringLiteral("0"));
    m_volume = s.value(QStringLiteral("VOLUME/vol_value"), 100).toInt();
    m_isMute = s.value(QStringLiteral("VOLUME/vol_mute"), false).toBool();
    m_logType = s.value(QStringLiteral("Log/log_type"), 0).toInt();
    m_logModule = s.text(QStringLiteral("Log/log_module"));
    m_adCookie = s.text(QStringLiteral("AD/cookie"));
    m_synchroPlayMedia = s.value(QStringLiteral("Debug/synchro_play_media"), false).toBool();
    m_logEnable = s.value(QStringLiteral("Log/log_enable"), false).toBool();
    m_ispCode = s.value(QStringLiteral("Service/ispCode"), -1).toInt();
    m_publicIp = s.text(QStringLiteral("Service/publicIp"));
    m_lastVodBitrate = s.text(QStringLiteral("Service/lastVodBitrate"), QStringLiteral("HD"));
    m_lastLiveBitrate = s.text(QStringLiteral("Service/lastLiveBitrate"), QStringLiteral("AD"));
    m_showOpenglVersion = s.value(QStringLiteral("Debug/show_opengl_version"), false).toBool();
    m_disableWebSecurity = s.text(QStringLiteral("Debug/disable_web_security")) == QLatin1String("true");
    m_channelListUrl = s.text(QStringLiteral("MultiChannel/channel_list_url"));
    m_netProbeHosts.clear();
    const QString probeHosts = s.text(QStringLiteral("NetworkWatch/probe_hosts"),
                                      QStringLiteral("www.baidu.com,www.qq.com,www.163.com"));
    for (const QString &host : probeHosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!host.trimmed().isEmpty())
            m_netProbeHosts << host.trimmed();
    }
    m_netServiceHost = s.text(QStringLiteral("NetworkWatch/service_host"),
                              QStringLiteral("portal.orva.example")).trimmed();
    m_netProbeTimeoutMs = s.value(QStringLiteral("NetworkWatch/probe_timeout_ms"), 2000).toInt();
    m_netOnlinePeriodMs = s.value(QStringLiteral("NetworkWatch/online_period_ms"), 10000).toInt();
    m_netOfflinePeriodMs = s.value(QStringLiteral("NetworkWatch/offline_period_ms"), 2000).toInt();

    m_firstUseStore = openStore(kFirstUseFile);
    m_isFirstUse = m_firstUseStore->value(QStringLiteral("FIRSTUSE/isFirstUse"), true).toBool();

    m_debugChannel = s.text(QStringLiteral("CopyRightDebug/channel"), QStringLiteral("ERROR_CHANNEL"));
    m_debugVideoId = s.text(QStringLiteral("CopyRightDebug/vodVideoId"), QStringLiteral("ERROR_VIDEOID"));
    m_debugRightsUrl = s.text(QStringLiteral("CopyRightDebug/copyright_url"));
    m_playerIp = s.text(QStringLiteral("Player/ip"));
    m_checkOrvaTime = s.value(QStringLiteral("UPDATE/checkorvatime"), 1800).toInt();
    m_updateOrvaTime = s.value(QStringLiteral("UPDATE/updateorvatime"), 120).toInt();
    m_checkSilentTime = s.value(QStringLiteral("UPDATE/checksilenttime"), 150).toInt();
    m_updateUrl = s.text(QStringLiteral("UPDATE/update_url"), builtInServerAddress(ServerAddress::UpdateUrl));
    m_liveUrl = s.text(QStringLiteral("PLAY_URL/live_url"));
    m_vodUrl = s.text(QStringLiteral("PLAY_URL/vod_url"));
    m_lookbackUrl = s.text(QStringLiteral("PLAY_URL/lookback_url"));
    m_timeshiftUrl = s.text(QStringLiteral("PLAY_URL/timeshift_url"));
    m_redpacketKetu1 = s.value(QStringLiteral("REDPACKET/Channel_ketu1"), false).toBool();
    m_redpacketKetu3 = s.value(QStringLiteral("REDPACKET/Channel_ketu3"), false).toBool();
    m_redpacketKetu4y = s.value(QStringLiteral("REDPACKET/Channel_ketu4y"), false).toBool();
    m_redpacketKetu4o = s.value(QStringLiteral("REDPACKET/Channel_ketu4o"), false).toBool();
    m_redpacketKetu4m = s.value(QStringLiteral("REDPACKET/Channel_ketu4m"), false).toBool();
    m_currentTimequantum = s.value(QStringLiteral("REDPACKET/current_timequantum"), 0).toInt();
    m_shutdownTime = s.value(QStringLiteral("Service/shutdowntime"), 0).toLongLong();

    loadLogKeys();
}

ComConfig::~ComConfig()
{
    Guard lock(m_mutex);
    ComSettingsStore &s = *m_settingStore;
    s.setValue(QStringLiteral("AD/cookie"), m_adCookie);
    s.setValue(QStringLiteral("VOLUME/vol_value"), m_volume);
    s.setValue(QStringLiteral("VOLUME/vol_mute"), trueFalse(m_isMute));
    s.setValue(QStringLiteral("Service/lastVodBitrate"), m_lastVodBitrate);
    s.setValue(QStringLiteral("Service/lastLiveBitrate"), m_lastLiveBitrate);
    s.write();
}

ComSettingsStore &ComConfig::shortcutStore()
{
    if (!m_shortcutStore) {
        const QString path = getUserDataDir() + kShortcutFile;
        if (!QFile::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            ComFile::makePrivateFile(path);
            m_shortcutFileMade = QFile::exists(path);
        }
        m_shortcutStore = openStore(kShortcutFile);
    }
    return *m_shortcutStore;
}

void ComConfig::dropUnwrittenShortcutFile()
{
    Guard lock(m_mutex);
    const QString path = getUserDataDir() + kShortcutFile;
    const QFileInfo file(path);
    if (m_shortcutFileMade && file.isFile() && !file.isSymLink() && file.size() == 0)
        QFile::remove(path);
    m_shortcutFileMade = false;
}

std::unique_ptr<ComSettingsStore> ComConfig::openStore(const QString &relativePath)
{
    // The program writes the main settings file at every exit, so it is never empty; the
    // shortcut file is made empty before its first setting.
    return std::make_unique<ComSettingsStore>(getUserDataDir() + relativePath, relativePath == kSettingFile);
}

void ComConfig::loadLogKeys()
{
    ComSettingsStore &s = *m_settingStore;
    const QStringList groups = s.childGroups();
    for (const QString &group : groups) {
        s.beginGroup(group);
        const QStringList keys = s.childKeys();
        for (const QString &key : keys) {
            if (key.contains(QLatin1String("logkey")))
                m_logKeys[key] = s.value(key).toBool();
        }
        s.endGroup();
    }
}

void ComConfig::init()
{
    Guard lock(m_mutex);
    ComSettingsStore &s = *m_settingStore;
    m_adUrl = s.text(QStringLiteral("AD/ad_url"));
    m_adStartpageDetail = s.text(QStringLiteral("AD/ad_startpage_detail"),
                                 builtInServerAddress(ServerAddress::AdStartpageDetail));

    ComSettingsStore &k = shortcutStore();
    m_cutPlay = k.text(QStringLiteral("ShortCut/cutplay"), QStringLiteral("Space"));
    m_cutStop = k.text(QStringLiteral("ShortCut/cutstop"), QStringLiteral("Ctrl+S"));
    m_cutNext = k.text(QStringLiteral("ShortCut/cutnext"), QStringLiteral("Alt+Right"));
    m_cutSoundAdd = k.text(QStringLiteral("ShortCut/cutsoundadd"), QStringLiteral("Up"));
    m_cutSoundSub = k.text(QStringLiteral("ShortCut/cutsoundsub"), QStringLiteral("Down"));
    m_cutFullScreen = k.text(QStringLiteral("ShortCut/cutfullscreen"), QStringLiteral("Alt+Enter"));
    m_cutBossKey = k.text(QStringLiteral("ShortCut/cutbosskey"), QStringLiteral("Alt+L"));

    if (k.contains(QStringLiteral("NormalSetting/AUTOSTART")))
        m_autoStart = exactTrue(k, "NormalSetting/AUTOSTART", "false");
    else
        m_autoStart = autoStartEntryExists();
    m_minScaleDownSysTray = exactTrue(k, "NormalSetting/MINSCALEDOWNSYSTRAY", "false");
    m_closeScaleDownSysTray = exactTrue(k, "NormalSetting/CLOSESCALEDOWNSYSTRAY", "true");
    m_playerMode = exactTrue(k, "NormalSetting/PLAYERMODE", "false");
    m_enableHightScaling = exactTrue(k, "NormalSetting/ENABLEHIGHTSCALING", "false");
    m_enableNotifyMsg = exactTrue(k, "NormalSetting/ENABLENOTIFYMSG", "true");
}

QString &ComConfig::getUserDataDir()
{
    Guard lock(m_mutex);
    if (!m_userDataDir.isEmpty())
        return m_userDataDir;

    // Linux stand-in for the sandbox container: the XDG data folder.
    QString dataHome = envPath("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = homeFolder() + QStringLiteral("/.local/share");
    const QString userData = QDir::cleanPath(dataHome + QStringLiteral("/Orva/userdata")) + QLatin1Char('/');

    const QString seed = g_appPath + QStringLiteral("/userdata");
    QDir dir(userData);
    if (!dir.exists() && QDir(seed).exists()) {
        std::printf("%s\n", seed.toLocal8Bit().constData());
        std::fflush(stdout);
        QDir().mkpath(userData);
        ComTool::copyDirectoryFiles(seed, userData, true, "tmp");
    }
    if (!dir.exists())
        QDir().mkpath(userData);
    const QString seedDatabase = seed + QStringLiteral("/userdata.db");
    if (dir.exists() && QFile::exists(seedDatabase) && !QFile::exists(userData + QStringLiteral("userdata.db")))
        ComTool::copyFileToPath(seedDatabase, userData + QStringLiteral("userdata.db"), true);

    // Seeded copies keep their source's mode, and earlier versions wrote 0644: narrowed once a
    // run, before anything reads or adds to the folder.
    privatefiles::narrowToOwner(QDir::cleanPath(dataHome + QStringLiteral("/Orva")));
    m_userDataDir = userData;
    return m_userDataDir;
}

std::string ComConfig::getCopyRightUrl()
{
    Guard lock(m_mutex);
    m_debugRightsUrl.remove(QLatin1Char('"'));
    return m_debugRightsUrl.toStdString();
}

bool ComConfig::isDebugMode()
{
    Guard lock(m_mutex);
    return m_isDebug;
}

bool ComConfig::IsDebugChannel(const std::string &channel)
{
    Guard lock(m_mutex);
    if (!m_isDebug)
        return false;
    return channel.find(m_debugChannel.toStdString()) != std::string::npos;
}

bool ComConfig::IsDebugVideoId(const std::string &videoId)
{
    Guard lock(m_mutex);
    if (!m_isDebug)
        return false;
    return videoId.find(m_debugVideoId.toStdString()) != std::string::npos;
}

void ComConfig::setUpdate_lastRun(const QString &date)
{
    Guard lock(m_mutex);
    m_lastRun = date;
    m_settingStore->put(QStringLiteral("UPDATE/last_run"), date);
}

void ComConfig::setIsFirstRun(bool firstRun)
{
    Guard lock(m_mutex);
    m_isFirstRun = firstRun;
    m_settingStore->put(QStringLiteral("FIRST_RUN/first_run"), oneZero(firstRun));
}

void ComConfig::setIsFirstUse(bool firstUse)
{
    Guard lock(m_mutex);
    m_isFirstUse = firstUse;
    m_firstUseStore->put(QStringLiteral("FIRSTUSE/isFirstUse"), oneZero(firstUse));
}

void ComConfig::setIsMute(bool mute)
{
    Guard lock(m_mutex);
    m_isMute = mute;
}

void ComConfig::setUserIP(const QString &ip)
{
    Guard lock(m_mutex);
    m_userIp = ip;
    m_settingStore->put(QStringLiteral("USERIP/IP"), ip);
}

void ComConfig::setOrvaVolume(int volume)
{
    Guard lock(m_mutex);
    m_volume = volume;
}

void ComConfig::setAdCookie(const QString &cookie)
{
    Guard lock(m_mutex);
    m_adCookie = cookie;
}

QString ComConfig::getAdCookie()
{
    Guard lock(m_mutex);
    return m_adCookie;
}

QStringList ComConfig::getLogModule()
{
    Guard lock(m_mutex);
    if (m_logModule.isEmpty())
        return QStringList();
    return m_logModule.simplified().split(QLatin1Char(' '));
}

int ComConfig::getListenPort(bool useDefault)
{
    Guard lock(m_mutex);
    m_settingStore->reload();
    const int port = m_settingStore->value(QStringLiteral("Network/port")).toInt();
    if (port == 0 && useDefault) {
        m_settingStore->put(QStringLiteral("Network/port"), kDefaultListenPort);
        return kDefaultListenPort;
    }
    return port;
}

bool ComConfig::setListenPort(int port)
{
    Guard lock(m_mutex);
    if (m_settingStore->value(QStringLiteral("Network/port")).toInt() == port)
        return true;
    m_settingStore->put(QStringLiteral("Network/port"), port);
    return true;
}

void ComConfig::setPublicIp(QString ip)
{
    Guard lock(m_mutex);
    m_publicIp = ip;
    m_settingStore->put(QStringLiteral("Service/publicIp"), ip);
}

QString ComConfig::getPublicIp()
{
    Guard lock(m_mutex);
    return m_publicIp;
}

#define ORVA_SHORTCUT_SETTER(name, member, key)                                                     \
    void ComConfig::name(const QString &keys)                                                      \
    {                                                                                              \
        Guard lock(m_mutex);                                                                       \
        member = keys;                                                                             \
        shortcutStore().put(QStringLiteral(key), keys);                                           \
    }

ORVA_SHORTCUT_SETTER(setCutPlay, m_cutPlay, "ShortCut/cutplay")
ORVA_SHORTCUT_SETTER(setCutStop, m_cutStop, "ShortCut/cutstop")
ORVA_SHORTCUT_SETTER(setCutNext, m_cutNext, "ShortCut/cutnext")
ORVA_SHORTCUT_SETTER(setCutSoundAdd, m_cutSoundAdd, "ShortCut/cutsoundadd")
ORVA_SHORTCUT_SETTER(setCutSoundSub, m_cutSoundSub, "ShortCut/cutsoundsub")
ORVA_SHORTCUT_SETTER(setCutFullScreen, m_cutFullScreen, "ShortCut/cutfullscreen")
ORVA_SHORTCUT_SETTER(setCutBoxKey, m_cutBossKey, "ShortCut/cutbosskey")
#undef ORVA_SHORTCUT_SETTER

bool ComConfig::getAutoStart()
{
    Guard lock(m_mutex);
    return m_autoStart;
}

bool ComConfig::getMinScaleDownSysTray()
{
    Guard lock(m_mutex);
    return m_minScaleDownSysTray;
}

bool ComConfig::getCloseScaleDownSysTray()
{
    Guard lock(m_mutex);
    return m_closeScaleDownSysTray;
}

bool ComConfig::getPlayerMode()
{
    Guard lock(m_mutex);
    return m_playerMode;
}

bool ComConfig::getEnableHightScaling()
{
    Guard lock(m_mutex);
    return m_enableHightScaling;
}

bool ComConfig::getEnableNotifyMsg()
{
    Guard lock(m_mutex);
    shortcutStore().reload();
    return exactTrue(shortcutStore(), "NormalSetting/ENABLENOTIFYMSG", "true");
}

QString ComConfig::autoStartEntryPath()
{
    QString configHome = envPath("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = homeFolder() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/autostart/") + kAutoStartName + QStringLiteral(".desktop");
}

bool ComConfig::autoStartEntryExists() const
{
    return QFile::exists(autoStartEntryPath());
}

void ComConfig::setAutoStart(bool on)
{
    Guard lock(m_mutex);
    // Linux stand-in for the per-user Run entry: an XDG autostart desktop entry.
    const QString entry = autoStartEntryPath();
    if (on) {
        QDir().mkpath(QFileInfo(entry).absolutePath());
        const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Orva\nExec=")
                             + desktopExecArgument(executablePath()) + QStringLiteral(" -autostart\n")
                             + QStringLiteral("X-GNOME-Autostart-enabled=true\n");
        ComFile::writeContent(entry, text, false);
    } else {
        QFile::remove(entry);
    }
    m_autoStart = on;
    shortcutStore().put(QStringLiteral("NormalSetting/AUTOSTART"), trueFalse(on));
}

#define ORVA_NORMAL_SETTER(name, member, key)                                                      \
    void ComConfig::name(bool on)                                                                  \
    {                                                                                              \
        Guard lock(m_mutex);                                                                       \
        member = on;                                                                               \
        shortcutStore().put(QStringLiteral(key), trueFalse(on));                                  \
    }

ORVA_NORMAL_SETTER(setMinScaleDownSysTray, m_minScaleDownSysTray, "NormalSetting/MINSCALEDOWNSYSTRAY")
ORVA_NORMAL_SETTER(setCloseScaleDownSysTray, m_closeScaleDownSysTray, "NormalSetting/CLOSESCALEDOWNSYSTRAY")
ORVA_NORMAL_SETTER(setPlayerMode, m_playerMode, "NormalSetting/PLAYERMODE")
ORVA_NORMAL_SETTER(setEnableHightScaling, m_enableHightScaling, "NormalSetting/ENABLEHIGHTSCALING")
ORVA_NORMAL_SETTER(setEnableNotifyMsg, m_enableNotifyMsg, "NormalSetting/ENABLENOTIFYMSG")
#undef ORVA_NORMAL_SETTER

bool ComConfig::isLogEnable()
{
    Guard lock(m_mutex);
    return m_logEnable;
}

bool ComConfig::isShowOpenglDialogEnable()
{
    Guard lock(m_mutex);
    return m_showOpenglVersion;
}

bool ComConfig::isWebSecurityDisabled()
{
    Guard lock(m_mutex);
    return m_isDebug && m_disableWebSecurity;
}

bool ComConfig::isSynchroPlayMedia()
{
    Guard lock(m_mutex);
    return m_synchroPlayMedia;
}

bool ComConfig::IsOutPutLog()
{
    Guard lock(m_mutex);
    return m_outPutLog;
}

#define ORVA_REDPACKET_SETTER(name, member, key)                                                   \
    void ComConfig::name(bool on)                                                                  \
    {                                                                                              \
        Guard lock(m_mutex);                                                                       \
        member = on;                                                                               \
        m_settingStore->put(QStringLiteral(key), on ? 1 : 0);                                      \
    }

ORVA_REDPACKET_SETTER(setRedpacket_ketu1, m_redpacketKetu1, "REDPACKET/Channel_ketu1")
ORVA_REDPACKET_SETTER(setRedpacket_ketu3, m_redpacketKetu3, "REDPACKET/Channel_ketu3")
ORVA_REDPACKET_SETTER(setRedpacket_ketu4y, m_redpacketKetu4y, "REDPACKET/Channel_ketu4y")
ORVA_REDPACKET_SETTER(setRedpacket_ketu4o, m_redpacketKetu4o, "REDPACKET/Channel_ketu4o")
ORVA_REDPACKET_SETTER(setRedpacket_ketu4m, m_redpacketKetu4m, "REDPACKET/Channel_ketu4m")
#undef ORVA_REDPACKET_SETTER

void ComConfig::setCurrentTimequantum(int quantum)
{
    Guard lock(m_mutex);
    m_currentTimequantum = quantum;
    m_settingStore->put(QStringLiteral("REDPACKET/current_timequantum"), quantum);
}

void ComConfig::setShutDownTime(qint64 seconds)
{
    Guard lock(m_mutex);
    m_shutdownTime = seconds;
    m_settingStore->put(QStringLiteral("Service/shutdowntime"), seconds);
}

int ComConfig::getIspCode()
{
    Guard lock(m_mutex);
    return m_ispCode;
}

void ComConfig::setIspCode(int code)
{
    Guard lock(m_mutex);
    if (code == m_ispCode)
        return;
    m_ispCode = code;
    m_settingStore->put(QStringLiteral("Service/ispCode"), code);
}

QString ComConfig::getLastVodBitrate()
{
    Guard lock(m_mutex);
    return m_lastVodBitrate;
}

QString ComConfig::getLastLiveBitrate()
{
    Guard lock(m_mutex);
    return m_lastLiveBitrate;
}

void ComConfig::setLastVodBitrate(const QString &bitrate)
{
    Guard lock(m_mutex);
    m_lastVodBitrate = bitrate;
}

void ComConfig::setLastLiveBitrate(const QString &bitrate)
{
    Guard lock(m_mutex);
    m_lastLiveBitrate = bitrate;
}

QString ComConfig::getUserRsaPublicKey()
{
    Guard lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/user_rsa_public_key"), m_userRsaPublicKey);
}

QString ComConfig::getUserCenterAppId()
{
    Guard lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/usercenter_app_id"), m_userCenterAppId);
}

QString ComConfig::getUSerRsaPrivateKey()
{
    return getUserDataDir() + QStringLiteral("config/rsa_private.key");
}
