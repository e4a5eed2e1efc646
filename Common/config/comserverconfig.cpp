#include "Common/config/comserverconfig.h"

#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/log/comlog.h"
#include "Common/toolkit/comtool.h"

#include <QDebug>
#include <QJsonObject>
#include <QStringList>

namespace {

// Base64 of the AES-128-CBC (PKCS#7) encipherment of {"ver":"1001"} under the P2P
// adapter's default key; the adapter's own defaults stand for every other field.
const char kDefaultXP2PConfig[] = "fekvckk4cgNnSpZOHiR0FA==";

const QString kNotPlayableVideo = QStringLiteral("暂不支持播放该视频内容");
const QString kMissingVideo = QStringLiteral("该视频不存在，请观看其他视频");
const QString kChannelOffLine = QStringLiteral("由于播出安排变更，暂不支持播放该时段内容");

// Every value is read with JSON string semantics: anything but a string reads as "".
void mergeObject(const QJsonObject &from, QMap<QString, QString> &into)
{
    for (auto it = from.constBegin(); it != from.constEnd(); ++it)
        into.insert(it.key(), it.value().toString());
}

bool parseDocument(const QString &text, QJsonObject *data)
{
    QJsonObject root;
    if (text.trimmed().isEmpty() || !ComTool::getJsonObject(text, root))
        return false;
    const QJsonValue value = root.value(QStringLiteral("data"));
    if (!value.isObject())
        return false;
    if (data)
        *data = value.toObject();
    return true;
}

} // namespace

ComServerConfig::~ComServerConfig()
{
    qDebug().noquote() << "Common Destruct" << "[~ComServerConfig]";
}

bool ComServerConfig::isConfigDocument(const QString &text)
{
    return parseDocument(text, nullptr);
}

bool ComServerConfig::initServerConfig(const QString &text)
{
    QJsonObject data;
    const bool parsed = parseDocument(text, &data);
    if (parsed) {
        // The whole merge happens under the write lock: a reader sees the configuration
        // before or after it, never a part of each.
        std::unique_lock<std::shared_mutex> locker(m_lock);
        const QJsonValue main = data.value(QStringLiteral("main"));
        if (main.isObject()) {
            mergeObject(main.toObject(), m_keyMap);
            auto it = m_keyMap.constFind(QStringLiteral("default_protocol"));
            if (it != m_keyMap.constEnd())
                m_defaultHttp = (it.value() == QLatin1String("http"));
        }
        const struct {
            const char *member;
            QMap<QString, QString> *list;
        } lists[] = {{"http_domain_list", &m_httpDomains},
                     {"https_domain_list", &m_httpsDomains},
                     {"http_addr_list", &m_httpAddresses},
                     {"https_addr_list", &m_httpsAddresses}};
        for (const auto &l : lists) {
            const QJsonValue v = data.value(QLatin1String(l.member));
            if (v.isObject())
                mergeObject(v.toObject(), *l.list);
        }
    } else {
        qDebug() << "[OrvaCommon]" << __FUNCTION__ << "line:" << __LINE__
                 << "main configuration is not an object with data";
    }
    applyLogSwitch();
    return parsed;
}

void ComServerConfig::applyLogSwitch()
{
    ComConfig *settings = ComConfig::instance();
    settings->setIsLogEnable();
    if (ComLog *log = ComLog::instance())
        log->setLogOpen(settings->IsOutPutLog());
}

bool ComServerConfig::lookup(const QString &key, QString *text) const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    auto it = m_keyMap.constFind(key);
    if (it == m_keyMap.constEnd())
        return false;
    if (text)
        *text = it.value();
    return true;
}

bool ComServerConfig::switchValue(const QString &key, const QString &trueText, bool absent) const
{
    QString text;
    if (!lookup(key, &text))
        return absent;
    return text == trueText;
}

int ComServerConfig::intValue(const QString &key, int absent) const
{
    QString text;
    if (!lookup(key, &text))
        return absent;
    return text.toInt(nullptr, 10); // not a number reads 0
}

QString ComServerConfig::textValue(const QString &key, const QString &absent) const
{
    QString text;
    return lookup(key, &text) ? text : absent;
}

QString ComServerConfig::urlFallback(const QString &key, int urlType) const
{
    QString text;
    if (lookup(key, &text))
        return text;
    return UrlManager::instance()->mainUrlWithData(static_cast<UrlManager::URL_TYPE>(urlType));
}

static const QString kTrue = QStringLiteral("true");

bool ComServerConfig::getStartPageAd() const { return switchValue(QStringLiteral("loading_ad_enable"), kTrue, false); }
bool ComServerConfig::getCmsAd() const { return switchValue(QStringLiteral("loading_cms_enable"), kTrue, false); }
bool ComServerConfig::getHasAdvert() const { return switchValue(QStringLiteral("ad_enable"), kTrue, true); }
bool ComServerConfig::get_chat_enable() const { return switchValue(QStringLiteral("chat_enable"), kTrue, true); }
bool ComServerConfig::get_mobile_chat_enable() const { return switchValue(QStringLiteral("mobile_chat_enable"), kTrue, true); }
bool ComServerConfig::get_vod_cache_enable() const { return switchValue(QStringLiteral("vod_cache_enable"), kTrue, false); }
bool ComServerConfig::get_live_cache_enable() const { return switchValue(QStringLiteral("live_cache_enable"), kTrue, false); }
bool ComServerConfig::get_pic_use_https() const { return switchValue(QStringLiteral("pic_use_https"), kTrue, false); }
bool ComServerConfig::getHasLiveXP2p() const { return switchValue(QStringLiteral("xp2p_live_enable"), kTrue, true); }
bool ComServerConfig::getHasVodXP2p() const { return switchValue(QStringLiteral("xp2p_vod_enable"), kTrue, true); }
bool ComServerConfig::get_log_local_enable() const { return switchValue(QStringLiteral("log_local_enable"), kTrue, false); }
bool ComServerConfig::get_log_upload_enable() const { return switchValue(QStringLiteral("log_upload_enable"), kTrue, false); }
bool ComServerConfig::vod_vsf_only_last_error() const { return switchValue(QStringLiteral("vod_vsf_only_last_error"), kTrue, true); }
bool ComServerConfig::getVipPaymentStatus() const { return switchValue(QStringLiteral("vip_payment_enable"), kTrue, false); }
bool ComServerConfig::bHasVodComment() const { return switchValue(QStringLiteral("vod_comment_enable"), kTrue, true); }
bool ComServerConfig::bHasTodayRecommend() const { return switchValue(QStringLiteral("today_recommend_enable"), kTrue, false); }
bool ComServerConfig::getUseHlsProxy() const { return switchValue(QStringLiteral("isUseHlsProxy202207"), QStringLiteral("1"), true); }

int ComServerConfig::getlive_p2p_timeout() const { return intValue(QStringLiteral("live_p2p_timeout"), 40); }
int ComServerConfig::get_live_vp_retry_count() const { return intValue(QStringLiteral("live_vp_retry_count"), 3); }
int ComServerConfig::get_live_vs_retry_count() const { return intValue(QStringLiteral("live_vs_retry_count"), 3); }
int ComServerConfig::get_ali_heart_vod_time() const { return intValue(QStringLiteral("ali_heart_vod_timer"), 20); }
int ComServerConfig::get_ali_heart_live_timer() const { return intValue(QStringLiteral("ali_heart_live_timer"), 20); }

QString ComServerConfig::getXP2PModel() const { return textValue(QStringLiteral("xp2p_model"), QStringLiteral("2")); }
QString ComServerConfig::getXP2PConfig() const { return textValue(QStringLiteral("xp2p_config"), QString::fromLatin1(kDefaultXP2PConfig)); }
QString ComServerConfig::get_today_recommed_dimension() const { return textValue(QStringLiteral("today_recommed_dimension"), QStringLiteral("700*418")); }
QString ComServerConfig::getDefaultLoginType() const { return textValue(QStringLiteral("default_login_ui_type"), QStringLiteral("1")); }
QString ComServerConfig::getSpecialVideoOffLine() const { return textValue(QStringLiteral("vod_off_line"), kNotPlayableVideo); }
QString ComServerConfig::getSpecialVideoDelete() const { return textValue(QStringLiteral("vod_delete"), kNotPlayableVideo); }
QString ComServerConfig::getSpecialVideoNoExist() const { return textValue(QStringLiteral("vod_no_exist"), kMissingVideo); }
QString ComServerConfig::getSpecialChannelOffLine() const { return textValue(QStringLiteral("live_off_line"), kChannelOffLine); }
QString ComServerConfig::getSpecialChannelNoExist() const { return textValue(QStringLiteral("live_no_exist"), kMissingVideo); }

QString ComServerConfig::get_adaptive_bitrate() const { return textValue(QStringLiteral("adaptive_bitrate"), QString()); }
QString ComServerConfig::get_update_url_fromserver() const { return textValue(QStringLiteral("update_url"), QString()); }
QString ComServerConfig::get_live_config_url() const { return textValue(QStringLiteral("live_config_url"), QString()); }
QString ComServerConfig::get_copyright_shift_info() const { return textValue(QStringLiteral("copyright_shift_info"), QString()); }
QString ComServerConfig::get_copyright_vod_info() const { return textValue(QStringLiteral("copyright_vod_info"), QString()); }
QString ComServerConfig::getSpecialChannelHasCopyright() const { return textValue(QStringLiteral("copyright_live_specialchannel"), QString()); }
QString ComServerConfig::getSpecialChannelCopyrightInfo() const { return textValue(QStringLiteral("copyright_live_specialinfo"), QString()); }
QString ComServerConfig::get_red_packet() const { return textValue(QStringLiteral("red_packet"), QString()); }
QString ComServerConfig::getCaInfo() const { return textValue(QStringLiteral("ketu_dsc"), QString()); }
QString ComServerConfig::getHttpdnsHosts() const { return textValue(QStringLiteral("httpdns_hosts"), QString()); }
QString ComServerConfig::getHttpdnsInterface() const { return textValue(QStringLiteral("httpdns_interface"), QString()); }

QString ComServerConfig::get_copyright_live_info(const QString &channel) const
{
    const QString channels = getSpecialChannelHasCopyright();
    const QString notice = getSpecialChannelCopyrightInfo();
    if (!channels.isEmpty() && !notice.isEmpty()) {
        const QStringList parts = channels.split(QLatin1Char('|'));
        if (parts.contains(channel, Qt::CaseSensitive))
            return notice;
    }
    return textValue(QStringLiteral("copyright_live_info"), QString());
}

QString ComServerConfig::getFirstWebPage() const
{
    return urlFallback(QStringLiteral("recommend_page_url"), UrlManager::FIRST_WEB_PAGE_URL);
}

QString ComServerConfig::getAdInfaceUrl() const
{
    return urlFallback(QStringLiteral("ad_config"), UrlManager::ADVERT_URL);
}

QString ComServerConfig::getLibraryMainUrl() const
{
    return urlFallback(QStringLiteral("library_main_url"), UrlManager::VIDEO_LIBRARY_MAIN_URL);
}

QString ComServerConfig::getUrlByConfig(const QString &key) const
{
    return textValue(key, QString());
}

QString ComServerConfig::getFeedbackUrl(const QString &key) const
{
    return getUrlByConfig(key);
}

QMap<QString, QString> ComServerConfig::getHttpDomainList() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_httpDomains;
}

QMap<QString, QString> ComServerConfig::getHttpsDomainList() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_httpsDomains;
}

QMap<QString, QString> ComServerConfig::getHttpAddressList() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_httpAddresses;
}

QMap<QString, QString> ComServerConfig::getHttpsAddressList() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_httpsAddresses;
}

bool ComServerConfig::get_default_http_protocol() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    return m_defaultHttp;
}

ComServerConfig::ProtocolLists ComServerConfig::protocolLists() const
{
    std::shared_lock<std::shared_mutex> locker(m_lock);
    ProtocolLists lists;
    lists.defaultHttp = m_defaultHttp;
    lists.defaultConfigured = m_keyMap.contains(QStringLiteral("default_protocol"));
    lists.httpDomains = m_httpDomains;
    lists.httpsDomains = m_httpsDomains;
    lists.httpAddresses = m_httpAddresses;
    lists.httpsAddresses = m_httpsAddresses;
    return lists;
}

QString ComServerConfig::getExceptionInfo(const QString &code) const
{
    const auto is = [&code](const char *c) {
        return code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
    };
    if (is("V-4012"))
        return getSpecialVideoOffLine();
    if (is("V-4033"))
        return getSpecialVideoDelete();
    if (is("V-4014"))
        return getSpecialVideoNoExist();
    if (is("V-4020"))
        return getSpecialChannelOffLine();
    if (is("V-4022"))
        return getSpecialChannelNoExist();
    return QString();
}

bool ComServerConfig::getHasXP2p() const
{
    const QString model = getXP2PModel();
    if (model != QLatin1String("2") && model != QLatin1String("3"))
        return false;
    return getHasLiveXP2p() || getHasVodXP2p();
}

bool ComServerConfig::get_skin_is_red() const
{
    return true;
}
