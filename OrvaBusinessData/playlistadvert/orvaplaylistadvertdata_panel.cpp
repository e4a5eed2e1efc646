// The player page's side panel: what each kind of item shows beside the picture.
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/verifycookie.h"
#include "OrvaBusinessData/videorecord/clivevideodata.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

constexpr long kRequestTimeout = 10;

std::string get(const std::string &url)
{
    return ComNetTool::GetHttpInfo(url, "GET", kRequestTimeout, std::string());
}

// A media-account look-up: "uid" only while somebody is logged in, the verify code only where it
// may travel.
std::string mediaAccountLookUp(UrlManager::URL_TYPE type, const std::string &mid)
{
    const AccountSnapshot account = playAccount()->GetSnapshot();
    CDealHttpData request = UrlManager::instance()->getMainUrl(type, 1);
    request.putData("mid", mid);
    if (account.logged)
        request.putData("uid", account.userId);
    CNetworkRequest http(request.getMainUrlAndEncodeData(), "GET", static_cast<int>(kRequestTimeout));
    putVerifyCookie(http, account.verifyCode);
    return ComNetTool::GetHttpInfo(http).first;
}

// The set's look-ups from its album on. `carried` is the outcome when the set's first page is
// empty: a single video that turned out to belong to a set still counts as answered.
bool answerVideoSet(CVodVideoData &record, const std::string &setId, CommandResult &result, bool carried)
{
    const std::string album = record.getAlbumInfoByVmsId(setId);
    const std::string page = record.getVSetInfo(std::string(), "1", "20");
    if (page.empty())
        return carried;
    result->set("vsetInfo", addAlbumInfoToVsetInfo(page, album));
    result->set("vsetType", record.getVSetType());
    if (record.getMediaId().empty())
        record.getFirstVideoInfoByVsetId(record.getVSetId(), page);
    if (record.getMediaId().empty())
        return true;
    std::string videoInfo = record.getVodInfoByGuid(record.getMediaId()).text;
    result->set("interestVideoList", record.getVideoListByPid(std::string()));
    result->set("recommendProList", record.getRecommendProgram(record.getMediaId(), videoInfo));
    return true;
}

bool answerSingleVideo(QJsonObject &item, CommandResult &result)
{
    const std::string itemId = comjson::text(item, "itemId");
    if (itemId.empty())
        return false;
    auto record = std::make_shared<CVodVideoData>(nullptr);
    CVodVideoData::VodInfo info = record->getVodInfoByGuid(itemId);
    if (!info.ok)
        return false;
    const std::string setId = comjson::text(info.object, "vsetid");
    if (!setId.empty()) {
        // The video belongs to a set: the panel shows the set.
        record->setVSetId(setId);
        record->setMediaId(itemId);
        item.insert(QStringLiteral("vtype"), QStringLiteral("2"));
        item.insert(QStringLiteral("videoSetId"), info.object.value(QLatin1String("vsetid")));
        return answerVideoSet(*record, setId, result, true);
    }
    const std::string recommended = record->getRecommendProgram(itemId, info.text);
    if (!recommended.empty() && !info.text.empty()) {
        result->set("videoInfo", info.text);
        result->set("recommendInfo", recommended);
    }
    return true;
}

bool answerSetVideo(const QJsonObject &item, CommandResult &result)
{
    const std::string setId = comjson::text(item, "videoSetId");
    if (setId.empty())
        return false;
    auto record = std::make_shared<CVodVideoData>(nullptr);
    record->setVSetId(setId);
    const std::string itemId = comjson::text(item, "itemId");
    if (!itemId.empty())
        record->setMediaId(itemId);
    return answerVideoSet(*record, setId, result, false);
}

bool answerLiveChannel(const QJsonObject &item, CommandResult &result)
{
    const std::string channel = comjson::text(item, "chId");
    if (channel.empty())
        return false;
    auto record = std::make_shared<CLiveVideoData>(nullptr);
    if (item.contains(QLatin1String("vipFlag")))
        record->setVipFlag(static_cast<int>(comjson::number(item.value(QLatin1String("vipFlag")))));
    if (item.contains(QLatin1String("title")))
        record->setMediaTitle(comjson::text(item, "title"));
    if (record->getVipFlagStatus() == -1 || record->getMediaTitle().empty())
        record->getLiveVipFlag(channel);
    QJsonObject data;
    data.insert(QStringLiteral("vipFlag"), record->getVipFlagStatus());
    data.insert(QStringLiteral("channelName"), QString::fromStdString(record->getMediaTitle()));
    result->set("data", QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString());
    result->set("channelId", channel);
    result->set("wangpai", record->getWangpaijiemuData(channel));
    return true;
}

} // namespace

std::string addAlbumInfoToVsetInfo(std::string vsetInfo, std::string albumInfo)
{
    QJsonObject data = QJsonDocument::fromJson(QByteArray::fromStdString(vsetInfo))
                           .object()
                           .value(QLatin1String("data"))
                           .toObject();
    const QJsonObject album = albumInfo.empty() ? QJsonObject()
                                                : QJsonDocument::fromJson(QByteArray::fromStdString(albumInfo))
                                                      .object()
                                                      .value(QLatin1String("data"))
                                                      .toObject();
    // Field and its key in the album; the service spells the play time its own way.
    const std::pair<const char *, const char *> fields[] = {
        {"channel", "channel"},     {"year", "year"},           {"area", "area"},
        {"play_time", "paly_time"}, {"director", "director"},   {"editor", "editor"},
        {"actors", "actors"},       {"lang", "lang"},           {"column_id", "column_id"},
        {"column_name", "column_name"}, {"column_playdate", "column_playdate"},
    };
    for (const auto &field : fields)
        data.insert(QLatin1String(field.first), QString::fromStdString(comjson::text(album, field.second)));
    QJsonObject merged;
    merged.insert(QStringLiteral("data"), data);
    return QJsonDocument(merged).toJson(QJsonDocument::Indented).toStdString();
}

void OrvaPlayListAdvertData::installPanelHandlers()
{
    setHandler(cmd::LoadPlayerVTypeInfo,
               [this](InputMessage &message, CommandResult &result) { return LoadPlayerVTypeInfo(message, result); });
}

int OrvaPlayListAdvertData::LoadPlayerVTypeInfo(InputMessage &message, CommandResult &result)
{
    std::string dataText;
    QJsonObject item;
    bool success = false;
    try {
        if (message.params.contains("data") && message.params.contains("lastTimestamp")) {
            dataText = message.params["data"].toString();
            result->set("lastTimestamp", message.params["lastTimestamp"]);
            if (ComTool::getJsonObject(QString::fromStdString(dataText), item) && item.contains(QLatin1String("vtype"))) {
                switch (comjson::textOrNumber(item.value(QLatin1String("vtype")))) {
                case 1:
                    success = answerSingleVideo(item, result);
                    break;
                case 2:
                    success = answerSetVideo(item, result);
                    break;
                case 8:
                    success = answerLiveChannel(item, result);
                    break;
                case 16:
                    success = getMultiVideoInfo(message, result, item);
                    break;
                case 20: {
                    const bool videos = getMediaVideoInfo(message, result, item);
                    if (!videos)
                        qDebug() << "LoadPlayerVTypeInfo" << "line:" << __LINE__ << "get media video info failed.";
                    const bool subscription = getMediaSubscriptionInfo(message, result, item);
                    if (!subscription)
                        qDebug() << "LoadPlayerVTypeInfo" << "line:" << __LINE__
                                 << "get media subscription info failed.";
                    result->set("itemId", comjson::text(item, "itemId"));
                    result->set("title", comjson::text(item, "title"));
                    // Nothing to show when neither look-up answered.
                    success = videos || subscription;
                    break;
                }
                case 29:
                    success = getCustomizeVideoInfo(message, result, item);
                    break;
                case 38:
                    success = getGameDetail(message, result, item);
                    result->set("id", comjson::text(item, "id"));
                    break;
                default:
                    break;
                }
            }
        }
    } catch (...) {
        logSwallowed("OrvaPlayListAdvertData::LoadPlayerVTypeInfo");
        success = false;
    }
    if (success) {
        result->set("vtype", comjson::text(item, "vtype"));
        result->set("adid", comjson::text(item, "adid"));
        setSuccess(result, true);
    } else {
        qDebug() << "LoadPlayerVTypeInfo" << "line:" << __LINE__ << "data:" << QString::fromStdString(dataText);
        setSuccess(result, false);
    }
    m_commonData->notifyUI(message, result);
    return 1;
}

bool OrvaPlayListAdvertData::getMultiVideoInfo(InputMessage &, CommandResult &result, const QJsonObject &item)
{
    if (!item.contains(QLatin1String("id")))
        return false;
    const std::string id = comjson::text(item, "id");
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::MULTI_VIDEO_URL, 1);
    request.putData("serviceId", "roveda");
    request.putData("cid", "CHAL1321000315304810");
    request.putData("microLiveId", id);
    const std::string answer = get(request.getMainUrlAndEncodeData());
    if (answer.empty())
        return false;
    result->set("data", answer);
    result->set("microLiveId", id);
    return true;
}

bool OrvaPlayListAdvertData::getMediaVideoInfo(InputMessage &, CommandResult &result, const QJsonObject &item)
{
    const std::string mediaId = comjson::text(item, "mediaId");
    if (mediaId.empty()) {
        qDebug() << "getMediaVideoInfo" << "line:" << __LINE__ << "media id is empty.";
        return false;
    }
    const std::string answer = mediaAccountLookUp(UrlManager::MEDIA_VIDEO_URL, mediaId);
    if (answer.empty()) {
        qDebug() << "getMediaVideoInfo" << "line:" << __LINE__ << "response is empty.";
        return false;
    }
    result->set("videoData", answer);
    return true;
}

bool OrvaPlayListAdvertData::getMediaSubscriptionInfo(InputMessage &, CommandResult &result, const QJsonObject &item)
{
    std::string mid;
    if (item.contains(QLatin1String("mid")))
        mid = comjson::text(item, "mid");
    else if (item.contains(QLatin1String("mediaId")))
        mid = comjson::text(item, "mediaId");
    if (mid.empty()) {
        qDebug() << "getMediaSubscriptionInfo" << "line:" << __LINE__ << "media id is empty.";
        return false;
    }
    const std::string answer = mediaAccountLookUp(UrlManager::MEDIA_SUB_INFO_URL, mid);
    if (answer.empty()) {
        qDebug() << "getMediaSubscriptionInfo" << "line:" << __LINE__ << "response is empty.";
        return false;
    }
    result->set("subscriptionInfo", answer);
    result->set("mid", mid);
    return true;
}

bool OrvaPlayListAdvertData::getCustomizeVideoInfo(InputMessage &, CommandResult &result, const QJsonObject &item)
{
    if (!item.contains(QLatin1String("videoSetId")))
        return false;
    const std::string setId = comjson::text(item, "videoSetId");
    auto record = std::make_shared<CVodVideoData>(nullptr);
    result->set("data", record->getCustomizeVsetInfo(setId));
    result->set("vsetId", setId);
    return true;
}

bool OrvaPlayListAdvertData::getGameDetail(InputMessage &, CommandResult &result, const QJsonObject &item)
{
    if (!item.contains(QLatin1String("id")))
        return false;
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::PLAYER_GET_GAME_DETAIL, 1);
    request.putData("id", comjson::text(item, "id"));
    request.putData("copyright", "1");
    const std::string answer = get(request.getMainUrlAndEncodeData());
    // No answer is no match detail: the panel is told so.
    if (answer.empty())
        return false;
    if (!comjson::readDocument(answer)) {
        qDebug() << "getGameDetail" << "line:" << __LINE__ << QString::fromStdString(answer);
        return false;
    }
    result->set("data", answer);
    return true;
}
