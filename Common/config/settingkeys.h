#pragma once

#include "Common/base/common_global.h"

#include <QSettings>
#include <QString>

// Every local setting, declared once: its file, its "Group/key", its type and its default.
// Sites name the entry (`setting::Volume`) and read and write it through the functions
// below, so a key, a default or a stored form is never written twice. Keys and files are
// those that stored files already hold, and must not change.

// Deployment values: a build overrides them with -D..., an installation with the setting.
#ifndef ORVA_USERCENTER_APP_ID
#define ORVA_USERCENTER_APP_ID "OrvaDesktopApp01"
#endif
#ifndef ORVA_USER_RSA_PUBLIC_KEY
#define ORVA_USER_RSA_PUBLIC_KEY                                                                                       \
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDIfVJjy4StENfYG5/ufvU3zo0A\n"                                               \
    "mohyBGxH7iaQab+iEZ9m1cj1vgpEMaWa11+AhUInKPV6Mgu9RxKSVeLVdWCGIsKb\n"                                               \
    "W0lwAzURQxTkpddoFrFqoqHRfXkgaG6b+XiqfH0A5iSweJzSrhk8SMoMqMoyvwYm\n"                                               \
    "7ZwlC6otG2pr/Py6kQIDAQAB"
#endif
// The outside-login placeholders have the shape of the real values.
#ifndef ORVA_OAUTH_APPID_QQ
#define ORVA_OAUTH_APPID_QQ "100000000"
#endif
#ifndef ORVA_OAUTH_APPID_WEIBO
#define ORVA_OAUTH_APPID_WEIBO "3000000000"
#endif
#ifndef ORVA_OAUTH_APPID_WEIXIN
#define ORVA_OAUTH_APPID_WEIXIN "wx0000000000000000"
#endif
#ifndef ORVA_OAUTH_BACKURL
#define ORVA_OAUTH_BACKURL "https://passport.orva.example/passport/ssologin.html"
#endif
#ifndef ORVA_VDN_SIGNING_KEY
#define ORVA_VDN_SIGNING_KEY "3F6A1C9E0B7D2E4F8A5C1B3D7E9F0A2C"
#endif
#ifndef ORVA_SERVICE_APP_KEY
#define ORVA_SERVICE_APP_KEY "8d2f6b1e4a7c9e0f3b5d7a1c2e4f6a8b"
#endif
#ifndef ORVA_SERVICE_CLIENT_ID
#define ORVA_SERVICE_CLIENT_ID "C4E7A1F3B9D20E6A8C5F1B7D3E9A0C2F"
#endif
// The search-suggestion service's application key (lower-case hex) and signing secret
// (upper-case hex).
#ifndef ORVA_SUGGEST_APP_KEY
#define ORVA_SUGGEST_APP_KEY "0123456789abcdef0123456789abcdef"
#endif
#ifndef ORVA_SUGGEST_SECRET
#define ORVA_SUGGEST_SECRET "FEDCBA9876543210FEDCBA9876543210"
#endif
#ifndef ORVA_SHARE_APP_KEY
#define ORVA_SHARE_APP_KEY "100000000"
#endif
// The like signature's prefix (4 characters) and salt (12 characters), shared with the service.
#ifndef ORVA_LIKE_KEY_PRE
#define ORVA_LIKE_KEY_PRE "Lk0p"
#endif
#ifndef ORVA_LIKE_KEY_CODE
#define ORVA_LIKE_KEY_CODE "Lk0SaltCode1"
#endif
#ifndef ORVA_HTTPDNS_SERVICE_HOST
#define ORVA_HTTPDNS_SERVICE_HOST "httpdns.orva.example"
#endif
// The P2P key must equal the one the service enciphers the P2P configuration with.
#ifndef ORVA_P2P_AES_KEY
#define ORVA_P2P_AES_KEY "Tq7vLm2xRw9pZs4k"
#endif
#ifndef ORVA_P2P_APP_ID
#define ORVA_P2P_APP_ID "7d2e9a0c4b8f1e6a3c5d0b92"
#endif
#ifndef ORVA_P2P_APP_KEY
#define ORVA_P2P_APP_KEY "Hd8wQz5nBt2yLr6J"
#endif
#ifndef ORVA_P2P_SECRET_KEY
#define ORVA_P2P_SECRET_KEY "Wn4hTz8kRb2mXc6vJp9sLd3fGq7yNa5e"
#endif
#ifndef ORVA_P2P_PACKAGE
#define ORVA_P2P_PACKAGE "orva.example"
#endif
// The analytics collector's placeholders.
#ifndef ORVA_ANALYTICS_VISITOR_ID
#define ORVA_ANALYTICS_VISITOR_ID "OrvaVisitor0000000000001"
#endif
#ifndef ORVA_ANALYTICS_PAGE_ID
#define ORVA_ANALYTICS_PAGE_ID "a2h0c.orvapc.home.index.00001"
#endif
#ifndef ORVA_ANALYTICS_APP_KEY
#define ORVA_ANALYTICS_APP_KEY "10000001"
#endif
#ifndef ORVA_ANALYTICS_CLICK_VISITOR_ID
#define ORVA_ANALYTICS_CLICK_VISITOR_ID "OrvaClickVisitor00000001"
#endif
#ifndef ORVA_ANALYTICS_CLICK_PAGE_ID
#define ORVA_ANALYTICS_CLICK_PAGE_ID "a2h0c.orvapc.clickpage.playerpage.0001"
#endif

namespace setting {

// The files, inside the user-data folder.
enum class File { Main, Shortcut, FirstUse, Version };
ORVACOMMON_EXPORT QString fileName(File file);

// How a flag's text is read and written; each stored file relies on the form it was written in.
enum class FlagForm {
    // Written "true"/"false"; read by the settings library's rule: false for an empty text,
    // "0" and "false" in any case, true for any other text.
    Words,
    // Written "true"/"false"; true only for exactly "true".
    ExactWords,
    // Written "1"/"0"; read by the library's rule.
    Digits,
};

struct Text
{
    File file;
    const char *key;
    const char *fallback;
};
// A text whose default is worked out when it is missing (a server address, a list of sites).
struct ComputedText
{
    File file;
    const char *key;
    QString (*fallback)();
};
struct Number
{
    File file;
    const char *key;
    int fallback;
};
struct LongNumber
{
    File file;
    const char *key;
    qint64 fallback;
};
struct Flag
{
    File file;
    const char *key;
    bool fallback;
    FlagForm form;
};

// The computed defaults (comconfigserver.cpp, comconfigwebbridge.cpp).
ORVACOMMON_EXPORT QString updateAddress();
ORVACOMMON_EXPORT QString startPageAddress();
ORVACOMMON_EXPORT QString webBridgeSites();

// Each row: the entry's name and its declaration. Keys with "logkey" in their name are not rows:
// they are collected from every group of the main file by name (ComConfig::loadLogKeys).
// The service's host names are the rows of UrlHosts (group "Hosts").
#define ORVA_SETTINGS(X)                                                                                               \
    /* config/setting.ini */                                                                                           \
    X(LastRun, Text{File::Main, "UPDATE/last_run", "1900/01/01"})                                                      \
    X(CheckOrvaTime, Number{File::Main, "UPDATE/checkorvatime", 1800})                                                 \
    X(UpdateOrvaTime, Number{File::Main, "UPDATE/updateorvatime", 120})                                                \
    X(CheckSilentTime, Number{File::Main, "UPDATE/checksilenttime", 150})                                              \
    X(UpdateUrl, ComputedText{File::Main, "UPDATE/update_url", &updateAddress})                                        \
    X(UserIp, Text{File::Main, "USERIP/IP", ""})                                                                       \
    X(FirstRun, Flag{File::Main, "FIRST_RUN/first_run", true, FlagForm::Digits})                                       \
    /* Debug mode when it holds ComConfig::debugAccessCode() */                                                        \
    X(DebugCode, Text{File::Main, "Debug/debug", "false"})                                                             \
    X(FiddlerCapture, Flag{File::Main, "Debug/fiddler_capture", false, FlagForm::Words})                               \
    X(BitrateUrl, Text{File::Main, "Debug/bitrate_url", ""})                                                           \
    X(CrashTestEnable, Text{File::Main, "Debug/crash_test_enable", "0"})                                               \
    X(SynchroPlayMedia, Flag{File::Main, "Debug/synchro_play_media", false, FlagForm::Words})                          \
    X(ShowOpenglVersion, Flag{File::Main, "Debug/show_opengl_version", false, FlagForm::Words})                        \
    X(DisableWebSecurity, Flag{File::Main, "Debug/disable_web_security", false, FlagForm::ExactWords})                 \
    X(Volume, Number{File::Main, "VOLUME/vol_value", 100})                                                             \
    X(Mute, Flag{File::Main, "VOLUME/vol_mute", false, FlagForm::Words})                                               \
    X(LogType, Number{File::Main, "Log/log_type", 0})                                                                  \
    /* module names separated by blanks */                                                                             \
    X(LogModule, Text{File::Main, "Log/log_module", ""})                                                               \
    X(LogEnable, Flag{File::Main, "Log/log_enable", false, FlagForm::Words})                                           \
    X(AdCookie, Text{File::Main, "AD/cookie", ""})                                                                     \
    X(AdUrl, Text{File::Main, "AD/ad_url", ""})                                                                        \
    X(AdStartpageDetail, ComputedText{File::Main, "AD/ad_startpage_detail", &startPageAddress})                        \
    X(IspCode, Number{File::Main, "Service/ispCode", -1})                                                              \
    X(PublicIp, Text{File::Main, "Service/publicIp", ""})                                                              \
    X(LastVodBitrate, Text{File::Main, "Service/lastVodBitrate", "HD"})                                                \
    X(LastLiveBitrate, Text{File::Main, "Service/lastLiveBitrate", "AD"})                                              \
    X(ShutdownTime, LongNumber{File::Main, "Service/shutdowntime", 0})                                                 \
    X(ChannelListUrl, Text{File::Main, "MultiChannel/channel_list_url", ""})                                           \
    X(DebugChannel, Text{File::Main, "CopyRightDebug/channel", "ERROR_CHANNEL"})                                       \
    X(DebugVideoId, Text{File::Main, "CopyRightDebug/vodVideoId", "ERROR_VIDEOID"})                                    \
    X(DebugRightsUrl, Text{File::Main, "CopyRightDebug/copyright_url", ""})                                            \
    X(PlayerIp, Text{File::Main, "Player/ip", ""})                                                                     \
    X(LiveUrl, Text{File::Main, "PLAY_URL/live_url", ""})                                                              \
    X(VodUrl, Text{File::Main, "PLAY_URL/vod_url", ""})                                                                \
    X(LookbackUrl, Text{File::Main, "PLAY_URL/lookback_url", ""})                                                      \
    X(TimeshiftUrl, Text{File::Main, "PLAY_URL/timeshift_url", ""})                                                    \
    X(RedpacketKetu1, Flag{File::Main, "REDPACKET/Channel_ketu1", false, FlagForm::Digits})                            \
    X(RedpacketKetu3, Flag{File::Main, "REDPACKET/Channel_ketu3", false, FlagForm::Digits})                            \
    X(RedpacketKetu4y, Flag{File::Main, "REDPACKET/Channel_ketu4y", false, FlagForm::Digits})                          \
    X(RedpacketKetu4o, Flag{File::Main, "REDPACKET/Channel_ketu4o", false, FlagForm::Digits})                          \
    X(RedpacketKetu4m, Flag{File::Main, "REDPACKET/Channel_ketu4m", false, FlagForm::Digits})                          \
    X(CurrentTimequantum, Number{File::Main, "REDPACKET/current_timequantum", 0})                                      \
    /* the local listening port; 0 is unset */                                                                         \
    X(ListenPort, Number{File::Main, "Network/port", 0})                                                               \
    /* network watch: probe targets ("host" or "host:port", separated by commas) and periods */                        \
    X(NetProbeHosts, Text{File::Main, "NetworkWatch/probe_hosts", "www.baidu.com,www.qq.com,www.163.com"})             \
    X(NetServiceHost, Text{File::Main, "NetworkWatch/service_host", "portal.orva.example"})                            \
    X(NetProbeTimeoutMs, Number{File::Main, "NetworkWatch/probe_timeout_ms", 2000})                                    \
    X(NetOnlinePeriodMs, Number{File::Main, "NetworkWatch/online_period_ms", 10000})                                   \
    X(NetOfflinePeriodMs, Number{File::Main, "NetworkWatch/offline_period_ms", 2000})                                  \
    /* origins that may reach the web-page bridge, separated by commas or blanks */                                    \
    X(WebBridgeOrigins, ComputedText{File::Main, "WebBridge/allowed_origins", &webBridgeSites})                        \
    X(ExperiencePage, Text{File::Main, "FristWebPage/experience_page", ""})                                            \
    /* deployment values */                                                                                            \
    X(UserCenterAppId, Text{File::Main, "Service/usercenter_app_id", ORVA_USERCENTER_APP_ID})                          \
    X(UserRsaPublicKey, Text{File::Main, "Service/user_rsa_public_key", ORVA_USER_RSA_PUBLIC_KEY})                     \
    X(OauthAppIdQQ, Text{File::Main, "Service/oauth_appid_qq", ORVA_OAUTH_APPID_QQ})                                   \
    X(OauthAppIdWeibo, Text{File::Main, "Service/oauth_appid_weibo", ORVA_OAUTH_APPID_WEIBO})                          \
    X(OauthAppIdWeixin, Text{File::Main, "Service/oauth_appid_weixin", ORVA_OAUTH_APPID_WEIXIN})                       \
    X(OauthBackUrl, Text{File::Main, "Service/oauth_backurl", ORVA_OAUTH_BACKURL})                                     \
    X(VdnSigningKey, Text{File::Main, "Service/vdn_sign_key", ORVA_VDN_SIGNING_KEY})                                   \
    X(ServiceAppKey, Text{File::Main, "Service/app_key", ORVA_SERVICE_APP_KEY})                                        \
    X(ServiceClientId, Text{File::Main, "Service/client_id", ORVA_SERVICE_CLIENT_ID})                                  \
    X(HttpDnsServiceHost, Text{File::Main, "Service/httpdns_host", ORVA_HTTPDNS_SERVICE_HOST})                         \
    X(ShareAppKey, Text{File::Main, "Service/share_app_key", ORVA_SHARE_APP_KEY})                                      \
    X(SuggestAppKey, Text{File::Main, "Service/suggest_app_key", ORVA_SUGGEST_APP_KEY})                                \
    X(SuggestSecret, Text{File::Main, "Service/suggest_secret", ORVA_SUGGEST_SECRET})                                  \
    X(LikeKeyPre, Text{File::Main, "Service/like_key_pre", ORVA_LIKE_KEY_PRE})                                         \
    X(LikeKeyCode, Text{File::Main, "Service/like_key_code", ORVA_LIKE_KEY_CODE})                                      \
    X(P2PAesKey, Text{File::Main, "P2P/aes_key", ORVA_P2P_AES_KEY})                                                    \
    X(P2PAppId, Text{File::Main, "P2P/app_id", ORVA_P2P_APP_ID})                                                       \
    X(P2PAppKey, Text{File::Main, "P2P/app_key", ORVA_P2P_APP_KEY})                                                    \
    X(P2PSecretKey, Text{File::Main, "P2P/secret_key", ORVA_P2P_SECRET_KEY})                                           \
    X(P2PPackage, Text{File::Main, "P2P/package", ORVA_P2P_PACKAGE})                                                   \
    X(AnalyticsVisitorId, Text{File::Main, "Service/analytics_visitor_id", ORVA_ANALYTICS_VISITOR_ID})                 \
    X(AnalyticsPageId, Text{File::Main, "Service/analytics_page_id", ORVA_ANALYTICS_PAGE_ID})                          \
    X(AnalyticsAppKey, Text{File::Main, "Service/analytics_app_key", ORVA_ANALYTICS_APP_KEY})                          \
    X(AnalyticsClickVisitorId,                                                                                         \
      Text{File::Main, "Service/analytics_click_visitor_id", ORVA_ANALYTICS_CLICK_VISITOR_ID})                         \
    X(AnalyticsClickPageId, Text{File::Main, "Service/analytics_click_page_id", ORVA_ANALYTICS_CLICK_PAGE_ID})         \
    /* config/shortcut.ini: key sequences */                                                                           \
    X(CutPlay, Text{File::Shortcut, "ShortCut/cutplay", "Space"})                                                      \
    X(CutStop, Text{File::Shortcut, "ShortCut/cutstop", "Ctrl+S"})                                                     \
    X(CutNext, Text{File::Shortcut, "ShortCut/cutnext", "Alt+Right"})                                                  \
    X(CutSoundAdd, Text{File::Shortcut, "ShortCut/cutsoundadd", "Up"})                                                 \
    X(CutSoundSub, Text{File::Shortcut, "ShortCut/cutsoundsub", "Down"})                                               \
    X(CutFullScreen, Text{File::Shortcut, "ShortCut/cutfullscreen", "Alt+Enter"})                                      \
    X(CutBossKey, Text{File::Shortcut, "ShortCut/cutbosskey", "Alt+L"})                                                \
    /* the normal settings; without a stored AUTOSTART, the auto-start entry's presence */                             \
    X(AutoStart, Flag{File::Shortcut, "NormalSetting/AUTOSTART", false, FlagForm::ExactWords})                         \
    X(MinScaleDownSysTray, Flag{File::Shortcut, "NormalSetting/MINSCALEDOWNSYSTRAY", false, FlagForm::ExactWords})     \
    X(CloseScaleDownSysTray, Flag{File::Shortcut, "NormalSetting/CLOSESCALEDOWNSYSTRAY", true, FlagForm::ExactWords})  \
    X(PlayerMode, Flag{File::Shortcut, "NormalSetting/PLAYERMODE", false, FlagForm::ExactWords})                       \
    X(EnableHightScaling, Flag{File::Shortcut, "NormalSetting/ENABLEHIGHTSCALING", false, FlagForm::ExactWords})       \
    X(EnableNotifyMsg, Flag{File::Shortcut, "NormalSetting/ENABLENOTIFYMSG", true, FlagForm::ExactWords})              \
    /* VODOREZOZUVA.ini */                                                                                             \
    X(FirstUse, Flag{File::FirstUse, "FIRSTUSE/isFirstUse", true, FlagForm::Digits})                                   \
    /* the installation UUID, made at its first use */                                                                 \
    X(Uuid, Text{File::FirstUse, "UUID/Uuid", ""})                                                                     \
    /* version.dat: the application version */                                                                         \
    X(Version, Text{File::Version, "version/main", ""})

#define ORVA_SETTING_DECLARE(name, ...) inline constexpr auto name = __VA_ARGS__;
ORVA_SETTINGS(ORVA_SETTING_DECLARE)
#undef ORVA_SETTING_DECLARE

// Calls visit(name, entry) for every row.
#define ORVA_SETTING_VISIT(name, ...) visit(#name, name);
template <typename Visit>
void forEach(Visit &&visit)
{
    ORVA_SETTINGS(ORVA_SETTING_VISIT);
}
#undef ORVA_SETTING_VISIT

// A missing key reads as the entry's default; a text that is no number reads 0.
ORVACOMMON_EXPORT QString read(const QSettings &store, const Text &entry);
ORVACOMMON_EXPORT QString read(const QSettings &store, const ComputedText &entry);
ORVACOMMON_EXPORT int read(const QSettings &store, const Number &entry);
ORVACOMMON_EXPORT qint64 read(const QSettings &store, const LongNumber &entry);
ORVACOMMON_EXPORT bool read(const QSettings &store, const Flag &entry);

// Sets the value in the store in the entry's form; the store writes its file when flushed.
ORVACOMMON_EXPORT void stage(QSettings &store, const Text &entry, const QString &value);
ORVACOMMON_EXPORT void stage(QSettings &store, const ComputedText &entry, const QString &value);
ORVACOMMON_EXPORT void stage(QSettings &store, const Number &entry, int value);
ORVACOMMON_EXPORT void stage(QSettings &store, const LongNumber &entry, qint64 value);
ORVACOMMON_EXPORT void stage(QSettings &store, const Flag &entry, bool on);

template <typename Entry>
bool holds(const QSettings &store, const Entry &entry)
{
    return store.contains(QLatin1String(entry.key));
}

} // namespace setting
