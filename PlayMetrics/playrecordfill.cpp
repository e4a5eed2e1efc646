#include "PlayMetrics/playrecordfill.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/orvamedia.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

const char *const PlayRecordFill::kLiveLabel = "ZOREZI_CDN_LIVE_DRM_PLAYER";
const char *const PlayRecordFill::kP2PLiveLabel = "ZOREZI_P2P_LIVE_PLAYER";
const char *const PlayRecordFill::kLookBackLabel = "ZOREZI_LIVEBACK_DRM_PLAYER";
const char *const PlayRecordFill::kTimeShiftLabel = "ZOREZI_LIVESHIFT_DRM_PLAYER";
const char *const PlayRecordFill::kNetVodLabel = "ZOREZI_VOD_DRM_PLAYER";
const char *const PlayRecordFill::kLocalVodLabel = "ZOREZI_VOD_PLAYER";
const char *const PlayRecordFill::kUnknownLabel = "ZOREZI_UNKNOWN_PLAYER";

namespace {

bool parseObject(const std::string &text, QJsonObject &object)
{
    return ComTool::getJsonObject(QString::fromStdString(text), object);
}

} // namespace

int32_t PlayRecordFill::codeOfMedia(const OrvaMedia &media)
{
    switch (media.type) {
    case OrvaMedia::Type_Live:
        return Live;
    case OrvaMedia::Type_TimeShift:
        return TimeShift;
    case OrvaMedia::Type_LookBack:
    case OrvaMedia::Type_LookBackSeek:
        return LookBack;
    case OrvaMedia::Type_Vod:
        return media.isLocalFile ? LocalVod : NetVod;
    default:
        return Unknown;
    }
}

void PlayRecordFill::fromMedia(_rizazerirorodata &r, int32_t code, const MediaPlayerData &data,
                               const OrvaMedia &media, const Rules &rules)
{
    r.bitrate = code == LocalVod ? data.bitrate : data.bitrate / 1000;
    r.cdnInfo = data.hlsCdnInfo;
    r.userIp = data.userIp;
    r.locIp = data.userIp;
    r.locIsp = data.ispCode;
    r.locCity = data.cityCode;
    r.locProvince = data.provinceCode;
    r.locCountry = data.countryCode;
    r.clientSid = data.clientSid;
    r.playUrl = media.slices.isEmpty() ? std::string() : media.slices.first().url.toStdString();
    r.videoSourceFrom = data.videoSourceFrom;
    r.frameRate = 25;
    r.isLive = false;
    r.columnId.clear();
    r.channelId = data.channelId;
    r.startTime.clear();
    if (rules.setDeviceId)
        r.deviceId = deviceId();

    switch (code) {
    case Live:
        r.title = data.title;
        r.videoType = "LIVE";
        r.isLive = true;
        r.videoId = data.channelId;
        r.playerName = kLiveLabel;
        break;
    case NetVod:
    case LocalVod:
        r.title = code == NetVod && rules.vodTitleWithId ? "[" + data.videoId + "]" + data.title : data.title;
        r.videoType = "VOD";
        r.videoId = data.videoId;
        r.columnId = data.columnId;
        r.channelId = data.playChannel;
        r.playerName = code == NetVod ? kNetVodLabel : kLocalVodLabel;
        if (code == LocalVod && rules.localVodCdnCode)
            r.cdnCode = "127.0.0.2";
        break;
    case LookBack:
        r.title = data.channelId + " " + data.title;
        r.videoType = "LIVE";
        r.videoId = data.channelId;
        r.playerName = kLookBackLabel;
        r.startTime = std::to_string((static_cast<int64_t>(data.startTime) + data.lookBackBeginTime) * 1000);
        break;
    case TimeShift:
        r.title = data.title;
        r.videoType = "LIVE";
        r.videoId = data.channelId;
        r.playerName = kTimeShiftLabel;
        r.startTime = std::to_string(data.shiftBeginTime * 1000);
        break;
    default:
        break;
    }
}

bool PlayRecordFill::applyCdnJson(_rizazerirorodata &r, const std::string &cdnJson)
{
    QJsonObject cdn;
    if (!parseObject(cdnJson, cdn))
        return false;
    if (cdn.contains(QStringLiteral("cdn_code"))) {
        r.cdnInfo = comjson::utf8(comjson::textOf(cdn.value(QStringLiteral("cdn_code")), comjson::kRecordText));
        r.cdnCode = r.cdnInfo;
    }
    if (cdn.contains(QStringLiteral("cdn_name"))) {
        r.cdnInfoName = comjson::utf8(comjson::textOf(cdn.value(QStringLiteral("cdn_name")), comjson::kRecordText));
        r.cdnName = r.cdnInfoName;
    }
    return true;
}

bool PlayRecordFill::fromLoadingJson(_rizazerirorodata &r, int32_t &code, const QString &loadingData,
                                     const Rules &rules)
{
    QJsonObject json;
    if (!ComTool::getJsonObject(loadingData, json))
        return false;
    const auto has = [&json](const char *key) { return json.contains(QLatin1String(key)); };
    // Ids and times arrive as strings or as numbers, depending on the page that sent them.
    const auto text = [&json](const char *key) {
        return comjson::utf8(comjson::textOf(json.value(QLatin1String(key)), comjson::kRecordText));
    };

    int kind = -1;
    if (has("videoType")) {
        const QJsonValue value = json.value(QStringLiteral("videoType"));
        kind = value.isString() ? value.toString().toInt(nullptr, 10) : value.toVariant().toInt();
    }
    const std::string title = has("title") ? text("title") : has("videoTitle") ? text("videoTitle") : std::string();
    std::string channel = has("channel") ? text("channel") : std::string();
    if (channel.empty() && rules.channelIdKey && has("channelId"))
        channel = text("channelId");
    if (channel.empty())
        channel = has("id") ? text("id") : has("videoId") ? text("videoId") : std::string();

    r.isLive = false;
    r.deviceId = deviceId();
    if (kind == -1 && !text("videoVsid").empty())
        kind = 2;

    switch (kind) {
    case 0:
        code = Live;
        r.isLive = true;
        r.title = title;
        r.videoType = "LIVE";
        r.videoId = title;
        r.channelId = channel;
        r.playerName = kLiveLabel;
        break;
    case 1:
        code = LookBack;
        r.title = channel + " " + title;
        r.videoType = "LIVE";
        r.videoId = channel;
        r.channelId = channel;
        r.playerName = kLookBackLabel;
        r.startTime = text("startTime");
        break;
    case 2:
        code = NetVod;
        r.title = title;
        r.videoType = "VOD";
        if (has("videoId"))
            r.videoId = text("videoId");
        else if (has("vsetId"))
            r.videoId = text("vsetId");
        r.channelId = title;
        r.playerName = kNetVodLabel;
        break;
    case 3:
        code = TimeShift;
        r.title = title;
        r.videoType = "LIVE";
        r.videoId = channel;
        r.channelId = channel;
        r.playerName = kTimeShiftLabel;
        r.startTime = text("startTime");
        break;
    case 4:
        code = Live;
        r.isLive = true;
        r.title = title;
        r.videoId = title;
        r.channelId = title;
        r.videoType = "LIVE";
        r.playerName = kP2PLiveLabel;
        break;
    default:
        r.playerName = kUnknownLabel;
        break;
    }
    return true;
}

std::string PlayRecordFill::deviceId()
{
    return ComCode::getMd5(ComNetTool::GetMacAddress());
}
