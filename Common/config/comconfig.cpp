#include "Common/config/comconfig.h"
#include "Common/base/privatefiles.h"

#include "Common/base/comfile.h"
#include "Common/config/comsettingsstore.h"
#include "Common/toolkit/comtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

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
    m_userCenterAppId = QString::fromLatin1(setting::UserCenterAppId.fallback);
    m_userRsaPublicKey = QString::fromLatin1(setting::UserRsaPublicKey.fallback);
    m_enableNotifyMsg = setting::EnableNotifyMsg.fallback;

    m_settingStore = openStore(setting::File::Main);
    loadServerHosts(getUserDataDir() + setting::fileName(setting::File::Main));
    const ComSettingsStore &s = *m_settingStore;
    m_lastRun = setting::read(s, setting::LastRun);
    m_userIp = setting::read(s, setting::UserIp);
    m_isFirstRun = setting::read(s, setting::FirstRun);
    m_isDebug = setting::read(s, setting::DebugCode) == QLatin1String(debugAccessCode());
    m_fiddlerCapture = setting::read(s, setting::FiddlerCapture);
    m_bitrateUrl = setting::read(s, setting::BitrateUrl);
    m_crashTestEnable = setting::read(s, setting::CrashTestEnable);
    m_volume = setting::read(s, setting::Volume);
    m_isMute = setting::read(s, setting::Mute);
    m_logType = setting::read(s, setting::LogType);
    m_logModule = setting::read(s, setting::LogModule);
    m_adCookie = setting::read(s, setting::AdCookie);
    m_synchroPlayMedia = setting::read(s, setting::SynchroPlayMedia);
    m_logEnable = setting::read(s, setting::LogEnable);
    m_ispCode = setting::read(s, setting::IspCode);
    m_publicIp = setting::read(s, setting::PublicIp);
    m_lastVodBitrate = setting::read(s, setting::LastVodBitrate);
    m_lastLiveBitrate = setting::read(s, setting::LastLiveBitrate);
    m_showOpenglVersion = setting::read(s, setting::ShowOpenglVersion);
    m_disableWebSecurity = setting::read(s, setting::DisableWebSecurity);
    m_channelListUrl = setting::read(s, setting::ChannelListUrl);
    m_netProbeHosts.clear();
    const QString probeHosts = setting::read(s, setting::NetProbeHosts);
    for (const QString &host : probeHosts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!host.trimmed().isEmpty())
            m_netProbeHosts << host.trimmed();
    }
    m_netServiceHost = setting::read(s, setting::NetServiceHost).trimmed();
    m_netProbeTimeoutMs = setting::read(s, setting::NetProbeTimeoutMs);
    m_netOnlinePeriodMs = setting::read(s, setting::NetOnlinePeriodMs);
    m_netOfflinePeriodMs = setting::read(s, setting::NetOfflinePeriodMs);

    m_firstUseStore = openStore(setting::File::FirstUse);
    m_isFirstUse = setting::read(*m_firstUseStore, setting::FirstUse);

    m_debugChannel = setting::read(s, setting::DebugChannel);
    m_debugVideoId = setting::read(s, setting::DebugVideoId);
    m_debugRightsUrl = setting::read(s, setting::DebugRightsUrl);
    m_playerIp = setting::read(s, setting::PlayerIp);
    m_checkOrvaTime = setting::read(s, setting::CheckOrvaTime);
    m_updateOrvaTime = setting::read(s, setting::UpdateOrvaTime);
    m_checkSilentTime = setting::read(s, setting::CheckSilentTime);
    m_updateUrl = setting::read(s, setting::UpdateUrl);
    m_liveUrl = setting::read(s, setting::LiveUrl);
    m_vodUrl = setting::read(s, setting::VodUrl);
    m_lookbackUrl = setting::read(s, setting::LookbackUrl);
    m_timeshiftUrl = setting::read(s, setting::TimeshiftUrl);
    m_redpacketKetu1 = setting::read(s, setting::RedpacketKetu1);
    m_redpacketKetu3 = setting::read(s, setting::RedpacketKetu3);
    m_redpacketKetu4y = setting::read(s, setting::RedpacketKetu4y);
    m_redpacketKetu4o = setting::read(s, setting::RedpacketKetu4o);
    m_redpacketKetu4m = setting::read(s, setting::RedpacketKetu4m);
    m_currentTimequantum = setting::read(s, setting::CurrentTimequantum);
    m_shutdownTime = setting::read(s, setting::ShutdownTime);

    loadLogKeys();
}

ComConfig::~ComConfig()
{
    Guard lock(m_mutex);
    ComSettingsStore &s = *m_settingStore;
    setting::stage(s, setting::AdCookie, m_adCookie);
    setting::stage(s, setting::Volume, m_volume);
    setting::stage(s, setting::Mute, m_isMute);
    setting::stage(s, setting::LastVodBitrate, m_lastVodBitrate);
    setting::stage(s, setting::LastLiveBitrate, m_lastLiveBitrate);
    s.write();
}

ComSettingsStore &ComConfig::shortcutStore()
{
    if (!m_shortcutStore) {
        const QString path = getUserDataDir() + setting::fileName(setting::File::Shortcut);
        if (!QFile::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            ComFile::makePrivateFile(path);
            m_shortcutFileMade = QFile::exists(path);
        }
        m_shortcutStore = openStore(setting::File::Shortcut);
    }
    return *m_shortcutStore;
}

void ComConfig::dropUnwrittenShortcutFile()
{
    Guard lock(m_mutex);
    const QString path = getUserDataDir() + setting::fileName(setting::File::Shortcut);
    const QFileInfo file(path);
    if (m_shortcutFileMade && file.isFile() && !file.isSymLink() && file.size() == 0)
        QFile::remove(path);
    m_shortcutFileMade = false;
}

std::unique_ptr<ComSettingsStore> ComConfig::openStore(setting::File file)
{
    // The program writes the main settings file at every exit, so it is never empty; the
    // shortcut file is made empty before its first setting.
    return std::make_unique<ComSettingsStore>(getUserDataDir() + setting::fileName(file), file == setting::File::Main);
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
    const ComSettingsStore &s = *m_settingStore;
    m_adUrl = setting::read(s, setting::AdUrl);
    m_adStartpageDetail = setting::read(s, setting::AdStartpageDetail);

    const ComSettingsStore &k = shortcutStore();
    m_cutPlay = setting::read(k, setting::CutPlay);
    m_cutStop = setting::read(k, setting::CutStop);
    m_cutNext = setting::read(k, setting::CutNext);
    m_cutSoundAdd = setting::read(k, setting::CutSoundAdd);
    m_cutSoundSub = setting::read(k, setting::CutSoundSub);
    m_cutFullScreen = setting::read(k, setting::CutFullScreen);
    m_cutBossKey = setting::read(k, setting::CutBossKey);

    if (setting::holds(k, setting::AutoStart))
        m_autoStart = setting::read(k, setting::AutoStart);
    else
        m_autoStart = autoStartEntryExists();
    m_minScaleDownSysTray = setting::read(k, setting::MinScaleDownSysTray);
    m_closeScaleDownSysTray = setting::read(k, setting::CloseScaleDownSysTray);
    m_playerMode = setting::read(k, setting::PlayerMode);
    m_enableHightScaling = setting::read(k, setting::EnableHightScaling);
    m_enableNotifyMsg = setting::read(k, setting::EnableNotifyMsg);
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
    m_settingStore->put(setting::LastRun, date);
}

void ComConfig::setIsFirstRun(bool firstRun)
{
    Guard lock(m_mutex);
    m_isFirstRun = firstRun;
    m_settingStore->put(setting::FirstRun, firstRun);
}

void ComConfig::setIsFirstUse(bool firstUse)
{
    Guard lock(m_mutex);
    m_isFirstUse = firstUse;
    m_firstUseStore->put(setting::FirstUse, firstUse);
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
    m_settingStore->put(setting::UserIp, ip);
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
    const int port = setting::read(*m_settingStore, setting::ListenPort);
    if (port == 0 && useDefault) {
        m_settingStore->put(setting::ListenPort, kDefaultListenPort);
        return kDefaultListenPort;
    }
    return port;
}

bool ComConfig::setListenPort(int port)
{
    Guard lock(m_mutex);
    if (setting::read(*m_settingStore, setting::ListenPort) == port)
        return true;
    m_settingStore->put(setting::ListenPort, port);
    return true;
}

void ComConfig::setPublicIp(QString ip)
{
    Guard lock(m_mutex);
    m_publicIp = ip;
    m_settingStore->put(setting::PublicIp, ip);
}

QString ComConfig::getPublicIp()
{
    Guard lock(m_mutex);
    return m_publicIp;
}

// A setter that keeps the value and writes its entry at once.
#define ORVA_STORED_SETTER(name, Type, member, store, entry)                                                           \
    void ComConfig::name(Type value)                                                                                   \
    {                                                                                                                  \
        Guard lock(m_mutex);                                                                                           \
        member = value;                                                                                                \
        store.put(setting::entry, value);                                                                              \
    }

ORVA_STORED_SETTER(setCutPlay, const QString &, m_cutPlay, shortcutStore(), CutPlay)
ORVA_STORED_SETTER(setCutStop, const QString &, m_cutStop, shortcutStore(), CutStop)
ORVA_STORED_SETTER(setCutNext, const QString &, m_cutNext, shortcutStore(), CutNext)
ORVA_STORED_SETTER(setCutSoundAdd, const QString &, m_cutSoundAdd, shortcutStore(), CutSoundAdd)
ORVA_STORED_SETTER(setCutSoundSub, const QString &, m_cutSoundSub, shortcutStore(), CutSoundSub)
ORVA_STORED_SETTER(setCutFullScreen, const QString &, m_cutFullScreen, shortcutStore(), CutFullScreen)
ORVA_STORED_SETTER(setCutBoxKey, const QString &, m_cutBossKey, shortcutStore(), CutBossKey)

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
    return setting::read(shortcutStore(), setting::EnableNotifyMsg);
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
    shortcutStore().put(setting::AutoStart, on);
}

ORVA_STORED_SETTER(setMinScaleDownSysTray, bool, m_minScaleDownSysTray, shortcutStore(), MinScaleDownSysTray)
ORVA_STORED_SETTER(setCloseScaleDownSysTray, bool, m_closeScaleDownSysTray, shortcutStore(), CloseScaleDownSysTray)
ORVA_STORED_SETTER(setPlayerMode, bool, m_playerMode, shortcutStore(), PlayerMode)
ORVA_STORED_SETTER(setEnableHightScaling, bool, m_enableHightScaling, shortcutStore(), EnableHightScaling)
ORVA_STORED_SETTER(setEnableNotifyMsg, bool, m_enableNotifyMsg, shortcutStore(), EnableNotifyMsg)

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

ORVA_STORED_SETTER(setRedpacket_ketu1, bool, m_redpacketKetu1, (*m_settingStore), RedpacketKetu1)
ORVA_STORED_SETTER(setRedpacket_ketu3, bool, m_redpacketKetu3, (*m_settingStore), RedpacketKetu3)
ORVA_STORED_SETTER(setRedpacket_ketu4y, bool, m_redpacketKetu4y, (*m_settingStore), RedpacketKetu4y)
ORVA_STORED_SETTER(setRedpacket_ketu4o, bool, m_redpacketKetu4o, (*m_settingStore), RedpacketKetu4o)
ORVA_STORED_SETTER(setRedpacket_ketu4m, bool, m_redpacketKetu4m, (*m_settingStore), RedpacketKetu4m)
#undef ORVA_STORED_SETTER

void ComConfig::setCurrentTimequantum(int quantum)
{
    Guard lock(m_mutex);
    m_currentTimequantum = quantum;
    m_settingStore->put(setting::CurrentTimequantum, quantum);
}

void ComConfig::setShutDownTime(qint64 seconds)
{
    Guard lock(m_mutex);
    m_shutdownTime = seconds;
    m_settingStore->put(setting::ShutdownTime, seconds);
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
    m_settingStore->put(setting::IspCode, code);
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

QString ComConfig::mainText(const setting::Text &entry)
{
    Guard lock(m_mutex);
    return setting::read(*m_settingStore, entry);
}

QString ComConfig::getUserRsaPublicKey()
{
    return mainText(setting::UserRsaPublicKey);
}

QString ComConfig::getUserCenterAppId()
{
    return mainText(setting::UserCenterAppId);
}

QString ComConfig::getUSerRsaPrivateKey()
{
    return getUserDataDir() + QStringLiteral("config/rsa_private.key");
}
