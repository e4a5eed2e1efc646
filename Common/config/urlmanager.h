#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"
#include "Common/net/cdealhttpdata.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>
#include <string>

// Every address the client sends a request to. A caller names the address by its
// URL_TYPE and gets it split into main URL and parameters; the service may replace any
// row's address, or choose its scheme, through the main configuration.
// Members defined beyond urlmanager.cpp: urlinfomap.cpp (`urlTable`, `findRow`);
// urlmanagerwebconfig.cpp (`webConfigCachePath`, `getWebConfig`, `applyWebConfig`,
// `storeWebConfig`).
class ORVACOMMON_EXPORT UrlManager : public QObject, public Singleton<UrlManager>
{
    Q_OBJECT
    friend class Singleton<UrlManager>;

public:
    enum URL_TYPE {
        GLOBAL_CONFIG_WINXP_URL = 0,
        GLOBAL_CONFIG_WIN_URL = 1,
        GLOBAL_CONFIG_MAC_URL = 2,
        LIVE_CONFIG_URL = 3,
        FIRST_WEB_PAGE_URL = 4,
        TUIJIAN_WEB_PAGE_URL = 5,
        COLUMN_WEB_PAGE_URL = 6,
        MULTI_VIDEO_URL = 7,
        MEDIA_VIDEO_URL = 8,
        MEDIA_SUB_INFO_URL = 9,
        MEDIA_SUB_URL = 10,
        MEDIA_UNSUB_URL = 11,
        MEDIA_ADD_LIKE_VIDEO = 12,
        MEDIA_DEL_LIKE_VIDEO = 13,
        MEDIA_VIEW_VIDEO_LIKED_INFOS = 14,
        VIDEO_LIBRARY_MAIN_URL = 15,
        PLAYLIST_LIKE_HOME_SECOND_URL = 16,
        PLAYLIST_DETAILS_QVR_URL = 17,
        PLAYLIST_DETAILS_URL = 18,
        USERCENTER_URL = 19,
        USERCENTER_TEST_URL = 20,
        USERCENTER_HISTORY_URL = 21,
        USERCENTER_GET_FAVOR_URL = 22,
        USERCENTER_ADD_FAVOR_URL = 23,
        USERCENTER_DEL_FAVOR_URL = 24,
        USERCENTER_CLEAR_FAVOR_URL = 25,
        USERCENTER_HOME_URL = 26,
        USERCENTER_GET_SCHEDULE_URL = 27,
        USERCENTER_ADD_SCHEDULE_URL = 28,
        USERCENTER_DEL_SCHEDULE_URL = 29,
        USERCENTER_CLEAR_SCHEDULE_URL = 30,
        USERCENTER_SET_PASSWORD_URL = 31,
        USERCENTER_LOGIN_PAGE_URL = 32,
        USERCENTER_MYRAVO_INTF_NAPI_URL = 33,
        USERCENTER_OAUTH_PASSPORT_URL = 34,
        USERCENTER_UPDATE_PASSWORD_URL = 35,
        USERCENTER_REG_LOGIN_URL = 36,
        USERCENTER_SERVICE_AGREEMENT_URL = 37,
        USERCENTER_PRIVACY_AGREEMENT_URL = 38,
        USERCENTER_CHILDREN_PRIVACY_PROTECTION_URL = 39,
        CMS_LOADING_URL = 40,
        ADVERT_URL = 41,
        AD_STARTPAGE_DETAIL_URL = 42,
        ALI_VV_STATISTIC_URL = 43,
        ALI_VV_STATISTIC_PLAY1_1_URL = 44,
        ALI_VV_STATISTIC_PLAY1_2_URL = 45,
        ALI_VV_STATISTIC_PLAY1_3_URL = 46,
        ALI_VV_STATISTIC_PLAY1_4_URL = 47,
        ALI_VV_STATISTIC_PLAY1_5_URL = 48,
        ALI_VV_STATISTIC_PLAY1_6_URL = 49,
        ALI_VV_STATISTIC_PLAY1_7_URL = 50,
        ALI_VV_STATISTIC_PLAY1_8_URL = 51,
        ALI_VV_STATISTIC_PLAY1_9_URL = 52,
        ALI_VV_STATISTIC_PLAY1_10_URL = 53,
        ALI_VV_STATISTIC_PLAY1_11_URL = 54,
        ALI_VV_STATISTIC_PLAY1_13_URL = 55,
        ALI_VV_STATISTIC_PLAY1_15_URL = 56,
        ALI_VV_STATISTIC_PLAY1_16_URL = 57,
        ALI_VV_STATISTIC_PLAY1_17_URL = 58,
        ALI_VV_STATISTIC_PLAY1_18_URL = 59,
        ALI_VV_STATISTIC_PLAY1_19_URL = 60,
        ALI_VV_STATISTIC_PLAY1_21_URL = 61,
        ALI_VV_STATISTIC_PLAY1_22_URL = 62,
        ALI_VV_STATISTIC_PLAY1_23_URL = 63,
        ALI_VV_STATISTIC_PLAY1_24_URL = 64,
        ALI_VV_STATISTIC_PLAY1_25_URL = 65,
        ALI_VV_STATISTIC_PLAY1_26_URL = 66,
        ALI_VV_STATISTIC_CLICK_EVENT_URL = 67,
        ALI_VV_STATISTIC_VGIF_LAUNCH_URL = 68,
        ALI_VV_STATISTIC_VGIF_SETUP_URL = 69,
        ALI_VV_STATISTIC_VGIF_UNINST_URL = 70,
        ALI_VV_STATISTIC_VGIF_UPDATE_URL = 71,
        ALI_VV_STATISTIC_VGIF_RELAUNCH_URL = 72,
        FEEDBACK_INFO_URL = 73,
        FEEDBACK_LIST_URL = 74,
        FEEDBACK_LOGIN_POST_URL = 75,
        UPDATE_URL = 76,
        XP_UPDATE_URL = 77,
        MAC_UPDATE_URL = 78,
        TODAY_RECOMMEND_URL = 79,
        MESSAGE_NOTIFY_URL = 80,
        MESSAGE_POPUP_URL = 81,
        MAC_HELP_URL = 82,
        WINDOW_HELP_URL = 83,
        ORVA_DOWNLOAD_WEB_URL = 84,
        KETU_URL = 85,
        CMS_HOT_WORDS_URL = 86,
        CMS_PHONE_SHARE_PAGE_URL = 87,
        APP_DOWNLOAD_URL = 88,
        SO_RAVO_URL = 89,
        VDN_LIVE_URL = 90,
        VDN_VOD_URL = 91,
        VDN_SHIFT_URL = 92,
        VDN_ADVERT_URL = 93,
        LIVE_VIDEO_IMG_URL = 94,
        BITRATE_VOD_URL = 95,
        CHAT_GET_COMMENT_LIST = 96,
        CHAT_COMMENT_POST = 97,
        CHAT_COMMENT_AGREE = 98,
        CHAT_GET_REPLY_COMMENT_LIST = 99,
        API_RAVO_GET_ORVA_VIDEOALBUMLIST = 100,
        API_ONE_DAY_EPG_URL = 101,
        API_RAVO_EPG_CHANNEL_INFO_URL = 102,
        API_RAVO_VIDEO_INFO_URL = 103,
        P1_IMG_KETUPIC_PC2_URL = 104,
        P1_IMG_KETUPIC_SHARE_URL = 105,
        THIRD_SINA_WEIBO_URL = 106,
        THIRD_QQ_WEIBO_URL = 107,
        THIRD_QQ_ZONE_URL = 108,
        THIRD_SINA_WEIBO_LOGIN_URL = 109,
        THIRD_REGIST_URL = 110,
        THIRD_QQ_DIALOG_LOGIN_URL = 111,
        THIRD_WEIBO_DIALOG_LOGIN_URL = 112,
        THIRD_WEIXIN_DIALOG_LOGIN_URL = 113,
        THIRD_REFISTER_VERIFY_URL = 114,
        USER_CENTER_RSA_PUBLICKEY = 115,
        USER_CENTER_LOGIN = 116,
        USER_CENTER_LOGIN_PIC_CODE_URL = 117,
        USER_CENTER_LOGIN_PIC_PUZZLE_URL = 118,
        USER_CENTER_LOGIN_CHECK_PUZZLE = 119,
        USER_CENTER_LOGIN_SMS_CODE = 120,
        USER_CENTER_LOGIN_QUICK_SMS = 121,
        USER_CENTER_MOBILE_BINDING = 122,
        USER_CENTER_IS_AUTH = 123,
        USER_CENTER_LOGIN_QRCODE = 124,
        USER_CENTER_LOGIN_CHECK_QRCODE = 125,
        USER_CENTER_GET_USER_INFO = 126,
        USER_CENTER_GET_TICKET = 127,
        USER_CENTER_GET_USERINFO_BYTICKET = 128,
        USER_CENTER_ALTER_USER_INFO = 129,
        USER_CENTER_GET_NICKNAME_FACE = 130,
        USER_CENTER_ALTER_NICKNAME_FACE = 131,
        USER_CENTER_WEIXIN_LOGIN = 132,
        USER_CENTER_QQ_LOGIN = 133,
        USER_CENTER_SINA_WEIBO_LOGIN = 134,
        USER_CENTER_SINA_WEIBO_APP_LOGIN = 135,
        USER_CENTER_REGISTER_By_Phone = 136,
        USER_CENTER_REGISTER_By_Email = 137,
        USER_CONTINUOUS_MONTHLY_CONTRACT = 138,
        KETU_MEMBER_SERVICE_ARGREEMENT = 139,
        USER_VIP_MEMBER_CENTER = 140,
        USER_PAYMENT_URL = 141,
        USER_VIP_GET_TOKEN = 142,
        USER_VIP_USERINFO = 143,
        USER_VIP_CANCELCARD = 144,
        USER_VIP_CHECK_PAYMENT_STATUS = 145,
        USER_VIP_MEMBER_VIDEO_AUTH = 146,
        SOURCETYPE_VOD_SHARE = 147,
        SOURCETYPE_COLUMN_SHARE = 148,
        SOURCETYPE_PROGRAM_SHARE = 149,
        SOURCETYPE_CUSTOMIZE_SHARE = 150,
        SOURCETYPE_LIVE_KETU_SHARE = 151,
        SOURCETYPE_LIVE_LOCAL_SHARE = 152,
        SOURCETYPE_MEDIUM_SHARE = 153,
        SOURCETYPE_MULTIVIDEO_SHARE = 154,
        SOURCETYPE_GAME_SHARE = 155,
        USER_CENTER_GET_RECORDS = 156,
        USER_CENTER_ADD_RECORD = 157,
        USER_CENTER_DEL_ONE_RECORD = 158,
        USER_CENTER_DEL_ALL_RECORD = 159,
        USER_CENTER_GET_HISTORY = 160,
        USER_CENTER_ADD_ONE_HISTORY = 161,
        USER_CENTER_DEL_ONE_HISTORY = 162,
        USER_CENTER_DEL_ALL_HISTORY = 163,
        USER_CENTER_GET_SCHEDULE = 164,
        USER_CENTER_ADD_ONE_SCHEDULE = 165,
        USER_CENTER_DEL_ONE_SCHEDULE = 166,
        USER_CENTER_DEL_ALL_SCHEDULE = 167,
        USER_CENTER_REFRESH_TOKEN = 168,
        USER_CENTER_LIVE_VIPFLAG = 169,
        SERVER_TIME_URL = 170,
        OTHER_GET_CITY_URL = 171,
        OTHER_GET_CITY_INDEX_URL = 172,
        OTHER_GET_CITY_WEATHER_URL = 173,
        GET_ONEDAY_VIDEO_COPYRIGHT = 174,
        PLAYER_GET_VIDEOLIST_BYVSETID = 175,
        PLAYER_GET_VIDEOLIST_BYPID = 176,
        PLAYER_GET_SELFBUILT_VIDEOSET = 177,
        PLAYER_GET_SCOPEEPG = 178,
        PLAYER_GET_GAME_DETAIL = 179,
        PLAYER_GET_ALBUMINFO = 180,
        SEARCH_WEB_URL = 181,
        UNKNOW_URL = 182,
    };
    Q_ENUM(URL_TYPE)

    // How a row chooses its scheme: fixed https; the protocol rule with the configured
    // default; or the protocol rule falling back to https (rows that carry the user's
    // tokens) when the configuration names no default protocol.
    enum class Scheme { Https, Rule, SecureRule };

    struct UrlRow {
        URL_TYPE type;
        const char *key;         // key of the row in the configuration's "main" object
        const char *hostSetting; // a name of UrlHosts, "" for none
        const char *path;
        Scheme scheme;
    };

    // Public so that QML can register the type for its enumeration; the object has no
    // state, so any instance answers like the process-wide one.
    explicit UrlManager(QObject *parent = nullptr);
    ~UrlManager() override;

    CDealHttpData getMainUrl(URL_TYPE type, int flag);
    // The full address of a row with its query, parameters in key order.
    QString mainUrlWithData(URL_TYPE type);

    QString getHttpProtocolType(const QString &host, const QString &path, QString &replacement);
    QPair<QString, QString> getDomainAndParam(URL_TYPE type);
    std::string getDomainName(URL_TYPE type);
    std::string getChildUrl(URL_TYPE type);

    // Start-up load of the main configuration: the cache, else one download.
    void getWebConfig();
    // Takes a freshly fetched main configuration: when it is a configuration document it
    // is merged; anything else leaves the configuration untouched.
    bool applyWebConfig(const QString &text);
    // Replaces the cache with a freshly fetched main configuration when it is a configuration
    // document. It writes and syncs a file: called on the thread that fetched it.
    static bool storeWebConfig(const QString &text);
    // Where the main configuration is cached.
    static QString webConfigCachePath();

    static QString typeName(URL_TYPE type);
    static const QVector<UrlRow> &urlTable();
    // The row of a type, or null.
    static const UrlRow *findRow(URL_TYPE type);

private:
    QString resolveProtocol(const QString &host, const QString &path, QString &replacement,
                            bool secureDefault);
};
