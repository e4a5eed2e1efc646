#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QMap>
#include <QString>
#include <shared_mutex>

// The service's main configuration: switches, numbers, texts, address overrides and the
// lists that choose http or https per host. Filled at start-up and merged again by the
// refresh while other threads read it, so every getter answers a copy taken under a read
// lock and a merge is applied whole under the write lock.
class ORVACOMMON_EXPORT ComServerConfig : public Singleton<ComServerConfig>
{
    friend class Singleton<ComServerConfig>;

public:
    // The protocol lists and flags in one consistent copy (cheap: the maps are shared).
    struct ProtocolLists {
        bool defaultHttp = true;        // "default_protocol" is "http", or was never given
        bool defaultConfigured = false; // the document gave "default_protocol"
        QMap<QString, QString> httpDomains;
        QMap<QString, QString> httpsDomains;
        QMap<QString, QString> httpAddresses;
        QMap<QString, QString> httpsAddresses;
    };

    // Merges a document into the tables; a text that is not an object with "data" changes
    // nothing. The log switch is recomputed in every case. Returns whether it merged.
    bool initServerConfig(const QString &text);

    // Whether the text is a main-configuration document: a JSON object whose "data" is an object.
    static bool isConfigDocument(const QString &text);

    // Switches.
    bool getStartPageAd() const;
    bool getCmsAd() const;
    bool getHasAdvert() const;
    bool get_chat_enable() const;
    bool get_mobile_chat_enable() const;
    bool get_vod_cache_enable() const;
    bool get_live_cache_enable() const;
    bool get_pic_use_https() const;
    bool getHasLiveXP2p() const;
    bool getHasVodXP2p() const;
    bool get_log_local_enable() const;
    bool get_log_upload_enable() const;
    bool vod_vsf_only_last_error() const;
    bool getVipPaymentStatus() const;
    bool bHasVodComment() const;
    bool bHasTodayRecommend() const;
    bool getUseHlsProxy() const;

    // Numbers.
    int getlive_p2p_timeout() const;
    int get_live_vp_retry_count() const;
    int get_live_vs_retry_count() const;
    int get_ali_heart_vod_time() const;
    int get_ali_heart_live_timer() const;

    // Texts with a built-in default.
    QString getXP2PModel() const;
    QString getXP2PConfig() const;
    QString get_today_recommed_dimension() const;
    QString getDefaultLoginType() const;
    QString getSpecialVideoOffLine() const;
    QString getSpecialVideoDelete() const;
    QString getSpecialVideoNoExist() const;
    QString getSpecialChannelOffLine() const;
    QString getSpecialChannelNoExist() const;

    // Texts, empty when absent.
    QString get_adaptive_bitrate() const;
    QString get_update_url_fromserver() const;
    QString get_live_config_url() const;
    QString get_copyright_shift_info() const;
    QString get_copyright_vod_info() const;
    QString get_copyright_live_info(const QString &channel) const;
    QString getSpecialChannelHasCopyright() const;
    QString getSpecialChannelCopyrightInfo() const;
    QString get_red_packet() const;
    QString getCaInfo() const;
    QString getHttpdnsHosts() const;
    QString getHttpdnsInterface() const;

    // Addresses that fall back to a row of the URL table when their key is absent.
    QString getFirstWebPage() const;
    QString getAdInfaceUrl() const;
    QString getLibraryMainUrl() const;

    // The text under any key of "main"; empty when absent.
    QString getUrlByConfig(const QString &key) const;
    QString getFeedbackUrl(const QString &key) const;

    QMap<QString, QString> getHttpDomainList() const;
    QMap<QString, QString> getHttpsDomainList() const;
    QMap<QString, QString> getHttpAddressList() const;
    QMap<QString, QString> getHttpsAddressList() const;
    bool get_default_http_protocol() const;
    ProtocolLists protocolLists() const;

    QString getExceptionInfo(const QString &code) const;
    bool getHasXP2p() const;
    bool get_skin_is_red() const;

protected:
    ComServerConfig() = default;
    ~ComServerConfig() override;

private:
    // One key of "main": whether present, and its text.
    bool lookup(const QString &key, QString *text) const;
    bool switchValue(const QString &key, const QString &trueText, bool absent) const;
    int intValue(const QString &key, int absent) const;
    QString textValue(const QString &key, const QString &absent) const;
    QString urlFallback(const QString &key, int urlType) const;
    static void applyLogSwitch();

    mutable std::shared_mutex m_lock;
    QMap<QString, QString> m_keyMap;
    bool m_defaultHttp = true;
    QMap<QString, QString> m_httpDomains;
    QMap<QString, QString> m_httpsDomains;
    QMap<QString, QString> m_httpAddresses;
    QMap<QString, QString> m_httpsAddresses;
};
