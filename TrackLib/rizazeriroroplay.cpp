// Play action, play exception and system exception reports: the page, address and content
// blocks merged into the request record and sent in the gokey form.
#include "TrackLib/rizazeriroro.h"

#include "Common/base/comcode.h"
#include "Common/base/comfile.h"
#include "Common/base/comjson.h"
#include "Common/config/comconfig.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "TrackLib/playeractionstate.h"
#include "TrackLib/reportquery.h"
#include "TrackLib/reportsender.h"

#include <QDebug>
#include <map>

namespace {

// A member's text when it is a JSON string, else empty.
std::string jsonText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? comjson::utf8(value.toString()) : std::string();
}

} // namespace

void RizAzeriroro::putAll(CDealHttpData &data, const Pairs &pairs)
{
    for (const auto &pair : pairs)
        data.putData(pair.first, pair.second);
}

RizAzeriroro::Pairs RizAzeriroro::pageBlock(Variant variant)
{
    const bool play = variant != Variant::SystemException;
    const std::string screen = ComTool::getSystemScreenRatio();
    const std::string mac = ComNetTool::GetMacAddress();
    Pairs pairs;
    if (play)
        pairs.emplace_back("gmkey", "EXP");
    pairs.emplace_back("playScene", "roveda");
    if (play)
        pairs.emplace_back("title", comjson::utf8(m_videoTitle));
    pairs.insert(pairs.end(), {{"scr", screen},
                               {"p", "1"},
                               {"o", ComTool::getSystemInfo()},
                               {"b", "chrome69"},
                               {"s", screen},
                               {"w", "webkit"},
                               {"ism", ComTool::getSystemName()},
                               {"cache", std::to_string(CreateRandomNumber())},
                               {"jsver", "aplus_u"},
                               {"flashInfo", "0.0.0"},
                               {"colorDepth", "24"},
                               {"timeZone", reportquery::timeZoneHours()},
                               {"app_ver", comjson::utf8(getOrvaVersion())},
                               {"mac_id", mac}});
    if (variant == Variant::Action)
        pairs.emplace_back("utdid", ComCode::getMd5(mac));
    else
        pairs.emplace_back("appkey", comjson::utf8(ComConfig::instance()->getAnalyticsAppKey()));
    if (play)
        pairs.emplace_back("createTime", comjson::utf8(m_createTime));
    pairs.emplace_back("type", play ? comjson::utf8(m_videoType) : std::string("sysm"));
    if (variant != Variant::Action)
        pairs.emplace_back("unixts", std::to_string(ComNetTool::GetServiceMTime(false)));
    if (play)
        pairs.emplace_back("bfirstframeplayed", m_firstFramePlayed ? "1" : "0");
    return pairs;
}

RizAzeriroro::Addresses RizAzeriroro::readAddresses(Variant variant, const OrvaError *error) const
{
    Addresses addresses;
    std::map<QString, QString> record;
    if (ComFile::getPlaySessionMessage(m_sessionKey, record) == 0) {
        const auto field = [&record](const char *name) { return comjson::utf8(record[QLatin1String(name)]); };
        addresses.playUrl = field("playUrl");
        addresses.tsUrl = field("tsUrl");
        addresses.cdnsip = field("cdnsip");
        addresses.cdncip = field("cdncip");
        if (!field("tssip").empty())
            addresses.cdnsip = field("tssip");
        if (!field("tscip").empty())
            addresses.cdncip = field("tscip");
        if (variant == Variant::Action) {
            if (addresses.cdnsip.empty())
                addresses.cdnsip = "NV";
            if (addresses.cdncip.empty())
                addresses.cdncip = "NV";
        }
    } else {
        addresses.cdnsip = "0";
        addresses.cdncip = "0";
    }
    if (variant == Variant::PlayException && error) {
        if (!error->getErrUrl().isEmpty())
            addresses.playUrl = comjson::utf8(error->getErrUrl());
        if (!error->getCdnsip().isEmpty())
            addresses.cdnsip = comjson::utf8(error->getCdnsip());
        if (!error->getCdncip().isEmpty())
            addresses.cdncip = comjson::utf8(error->getCdncip());
    }
    return addresses;
}

bool RizAzeriroro::completeFromStore(Pairs &block, const char *function)
{
    if (!m_funcQuery)
        return false;
    std::map<std::string, std::string> values(block.begin(), block.end());
    const int result = m_funcQuery(comjson::utf8(m_sessionKey), values);
    if (result != 0) {
        if (qstrcmp(function, "sendPlayException") == 0)
            qDebug() << "[OrvaCommon]" << function << " line: " << __LINE__ << "m_funcQuery return NULL";
        else
            qDebug() << "[OrvaCommon]" << function << " line: " << __LINE__ << "m_funcQuery return " << result;
    }
    for (auto &pair : block)
        pair.second = values[pair.first];
    return true;
}

void RizAzeriroro::sendGokey(CDealHttpData &data)
{
    const std::string address =
        reportquery::gokeyAddress(data, comjson::utf8(ComConfig::instance()->getAnalyticsVisitorId()));
    // Holds the device and user identity: written only with the analytics log key on.
    qDebug().noquote() << "[OrvaCommon]" << "sendStatisticHttpRequest" << " line: " << __LINE__
                       << "logkey_ali Http request url :" << QString::fromStdString(ComCode::urlDecode(address));
    if (const auto sender = ReportSender::shared())
        sender->post(address);
}

void RizAzeriroro::sendPlayActionRequest(UrlManager::URL_TYPE type)
{
    CDealHttpData data = UrlManager::instance()->getMainUrl(type, 1);
    const Pairs page = pageBlock(Variant::Action);
    const Addresses addresses = readAddresses(Variant::Action, nullptr);

    const bool live = m_videoType == QLatin1String("LIVE");
    if (!live && m_videoType != QLatin1String("VOD"))
        return;
    const std::string bitrate = m_statisticsData.bitrate ? std::to_string(m_statisticsData.bitrate) : std::string();
    Pairs content{{"bit", bitrate},
                  {"cdn", ""},
                  {"cdn_n", ""},
                  {"unixts", std::to_string(ComNetTool::GetServiceMTime(false))},
                  {"client_sid", ""},
                  {live ? "ch_n" : "v_n", ""},
                  {live ? "ch_id" : "v_id", ""},
                  {live ? "ch_url" : "v_url", addresses.playUrl},
                  {"lc_isp", ""},
                  {"lc_city", ""},
                  {"lc_prov", ""},
                  {"lc_coun", ""},
                  {"lc_ip", ""},
                  {"playtime", std::to_string(m_statisticsData.playTime)},
                  {"player_n", ""},
                  {"playerversion", comjson::utf8(getOrvaVersion())},
                  {"cdncip", addresses.cdncip},
                  {"cdnsip", addresses.cdnsip},
                  {"source_req_url", addresses.tsUrl},
                  {"P2PStyle", ""}};
    if (!live) {
        content.insert(content.end(), {{"v_len", jsonText(m_videoInfo, "len")},
                                       {"v_sec", std::to_string(m_position / 1000)},
                                       {"v_ch", jsonText(m_videoInfo, "channel")},
                                       {"v_set", jsonText(m_videoInfo, "vsetid")},
                                       {"v_set_n", jsonText(m_videoInfo, "vset_title")},
                                       {"v_em", jsonText(m_videoInfo, "em")},
                                       {"v_fc", jsonText(m_videoInfo, "fc")},
                                       {"v_sc", jsonText(m_videoInfo, "sc")},
                                       {"v_tc", jsonText(m_videoInfo, "tc")}});
    }
    if (!completeFromStore(content, "sendPlayActionRequest"))
        return;
    putAll(data, page);
    putAll(data, content);
    if (PlayerActionState::hasBtValue(type))
        data.putData("bt_val", PlayerActionState::btValue(type));
    sendGokey(data);
}

void RizAzeriroro::sendPlayException(UrlManager::URL_TYPE type, const OrvaError &error)
{
    if (error.getErrType() == ORVA_ERR_CRASH) {
        sendSystemException(error);
        return;
    }
    CDealHttpData data = UrlManager::instance()->getMainUrl(type, 1);
    const std::string userId = ComFile::getMemoryContent("Statistics/user_id");
    const std::string userName = ComFile::getMemoryContent("Statistics/user_name");
    const Addresses addresses = readAddresses(Variant::PlayException, &error);
    Pairs page = pageBlock(Variant::PlayException);
    page.emplace_back("source_req_url", addresses.tsUrl);
    if (!userId.empty())
        page.emplace_back("uid", userId);
    if (!userName.empty())
        page.emplace_back("usrname", userName);
    if (type != UrlManager::ALI_VV_STATISTIC_PLAY1_4_URL && type != UrlManager::ALI_VV_STATISTIC_PLAY1_24_URL)
        return;

    const QString message =
        error.getErrType() == ORVA_ERR_CDN_XP2P_TS_DOWNLOAD ? error.getErrMsg() : error.getConvivaErrMsg();
    const std::string bitrate = m_statisticsData.bitrate ? std::to_string(m_statisticsData.bitrate) : std::string();
    const bool localProxy = error.getErrUrl().indexOf(QLatin1String("127.0.0.1")) > 0;
    Pairs block{{"bit", bitrate},
                {"VSFcodeFlag", std::to_string(error.getVSFcodeFlag())},
                {"code", comjson::utf8(error.getErrCode())},
                {"msg", comjson::utf8(message)},
                {"cdn", ""},
                {"cdn_n", ""},
                {"client_sid", ""},
                {"lc_isp", ""},
                {"lc_city", ""},
                {"lc_prov", ""},
                {"lc_coun", ""},
                {"lc_ip", ""},
                {"player_n", ""},
                {"playerversion", comjson::utf8(getOrvaVersion())},
                {"P2PStyle", localProxy ? "T" : ""},
                {"cdnsip", addresses.cdnsip},
                {"cdncip", addresses.cdncip}};
    if (m_videoType == QLatin1String("VOD"))
        block.insert(block.end(), {{"v_n", ""}, {"v_id", ""}, {"v_url", addresses.playUrl}});
    else if (m_videoType == QLatin1String("LIVE"))
        block.insert(block.end(), {{"ch_n", ""}, {"ch_id", ""}, {"ch_url", addresses.playUrl}});
    else
        return;
    if (!completeFromStore(block, "sendPlayException"))
        return;
    putAll(data, page);
    putAll(data, block);
    sendGokey(data);
}

void RizAzeriroro::sendSystemException(const OrvaError &error)
{
    CDealHttpData data = UrlManager::instance()->getMainUrl(UrlManager::ALI_VV_STATISTIC_PLAY1_24_URL, 1);
    Pairs block = pageBlock(Variant::SystemException);
    block.emplace_back("code", comjson::utf8(error.getErrCode()));
    block.emplace_back("msg", comjson::utf8(error.getErrMsg()));
    putAll(data, block);
    sendGokey(data);
}
