#include "OrvaBusinessData/videorecord/clivevideodata.h"

#include "Common/base/comcode.h"
#include "Common/base/comjson.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/epgtitle.h"
#include "OrvaBusinessData/videorecord/recordclock.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using recordrequest::get;
using recordrequest::qs;

} // namespace

CLiveVideoData::CLiveVideoData(CUsercenterFactory *factory)
    : KtVideo(factory)
{
}

CLiveVideoData::~CLiveVideoData() = default;

std::string CLiveVideoData::getVdnRequestUrl()
{
    return ComNetTool::GetVideoVndRequestUrl(ComNetTool::VDN_LIVE, mediaId, std::string());
}

std::string CLiveVideoData::getVdnInfo(const std::string &url)
{
    return requestVdnInfo(url);
}

std::string CLiveVideoData::getMediaList()
{
    return mediaId.empty() ? std::string() : getWangpaijiemuData(mediaId);
}

bool CLiveVideoData::setPlayerData(const QJsonObject &media)
{
    setCommonPlayerData(media);
    if (sourceType == 0)
        sourceType = 4;
    liveType = comjson::text(media.value(QLatin1String("liveType")));
    // A page that knows both the flag and the channel type needs no question to the service.
    if (vipFlag != -1 && !liveType.empty())
        return true;
    vipFlag = getLiveVipFlag(mediaId);
    return true;
}

int CLiveVideoData::getLiveVipFlag(const std::string &channel)
{
    return requestChannelVipFlag(channel, ChannelFlagAsker::Live, &liveType);
}

std::string CLiveVideoData::getWangpaijiemuData(const std::string &channel)
{
    CDealHttpData request =
        UrlManager::instance()->getMainUrl(UrlManager::API_RAVO_GET_ORVA_VIDEOALBUMLIST, 1);
    request.putData("serviceId", "roveda");
    request.putData("p", "1");
    request.putData("n", "30");
    request.putData("cs", "1");
    request.putData("c", channel);
    QJsonObject answer;
    if (!ComTool::getJsonObject(qs(get(request.getMainUrlAndEncodeData())), answer))
        return std::string();

    const QJsonObject data = answer.value(QLatin1String("data")).toObject();
    QJsonArray list;
    for (const QJsonValue &item : data.value(QLatin1String("list")).toArray()) {
        QJsonObject entry = item.toObject();
        // The page reads its own names; a source key that is missing shows up as null.
        const std::pair<const char *, const char *> renames[] = {
            {"name", "title"}, {"img", "image"}, {"vsid", "vsetid"}};
        for (const auto &rename : renames) {
            const QLatin1String source(rename.second);
            if (!entry.contains(source))
                entry.insert(source, QJsonValue());
            entry.insert(QLatin1String(rename.first), qs(comjson::text(entry.value(source))));
        }
        list.append(entry);
    }
    QJsonObject result;
    result.insert(QStringLiteral("total"), comjson::number(data.value(QLatin1String("total"))));
    result.insert(QStringLiteral("list"), list);
    return compact(result);
}

std::string CLiveVideoData::getLiveEpg(const std::string &channel, const std::string &preNum,
                                       const std::string &sufNum)
{
    if (channel.empty()) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "channel id is empty.";
        return std::string();
    }
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::PLAYER_GET_SCOPEEPG, 1);
    request.putData("serviceId", "roveda");
    request.putData("c", channel);
    request.putData("preNum", preNum);
    request.putData("sufNum", sufNum);
    return recordrequest::getJson(__FUNCTION__, request.getMainUrlAndEncodeData());
}

std::string CLiveVideoData::getOneDayLiveEpgInfo(std::string channel, std::string time)
{
    const qint64 seconds = time.empty() ? recordNow() : comjson::decimal(time);
    const QString day = QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy/MM/dd"));
    if (channel.empty())
        channel = mediaId;
    if (channel.empty()) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "channel id is empty.";
        return std::string();
    }
    // The channel is one path segment, and the configured query stays after the whole path.
    const CDealHttpData configured = UrlManager::instance()->getMainUrl(UrlManager::API_ONE_DAY_EPG_URL, 1);
    CDealHttpData request(configured.getMainUrl() + "/" + ComCode::urlEncode(channel) + "/" + day.toStdString(), 0);
    for (const auto &param : configured.getParams())
        request.putData(param.first, param.second);
    const std::string answer = get(request.getMainUrlAndData());
    QJsonObject object;
    if (!ComTool::getJsonObject(qs(answer), object)) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
                 << "response is error. data: " << qs(answer);
        return std::string();
    }
    return answer;
}

void CLiveVideoData::takeProgrammeOnAir()
{
    QJsonObject guide;
    if (!ComTool::getJsonObject(qs(getLiveEpg(mediaId, "2", "2")), guide))
        return;
    if (comjson::number(guide.value(QLatin1String("code"))) != 200)
        return;
    for (const QJsonValue &item : guide.value(QLatin1String("EPG")).toArray()) {
        const QJsonObject programme = item.toObject();
        const qint64 now = recordNow();
        const qint64 start = comjson::decimal(comjson::text(programme.value(QLatin1String("startTime"))));
        const qint64 end = comjson::decimal(comjson::text(programme.value(QLatin1String("endTime"))));
        if (start < now && now < end) {
            beginTime = start;
            endTime = end;
            mediaTitle = comjson::utf8(epgTitle(programme));
            videoLength = timeDifference(endTime, beginTime);
            return;
        }
    }
}

std::string CLiveVideoData::getMediaData()
{
    takeProgrammeOnAir();
    QJsonObject data;
    data.insert(QStringLiteral("videoId"), qs(mediaId));
    putCommonMediaData(data);
    data.insert(QStringLiteral("liveType"), qs(liveType));
    data.insert(QStringLiteral("sourceType"), sourceType);
    data.insert(QStringLiteral("beginTime"), beginTime);
    data.insert(QStringLiteral("endTime"), endTime);
    data.insert(QStringLiteral("videoLength"), videoLength);
    data.insert(QStringLiteral("videoTitle"), qs(mediaTitle));
    IFavouriteLookup *favourite = favourites();
    data.insert(QStringLiteral("isCollect"), favourite && favourite->HasId(mediaId) ? 1 : 0);
    return compact(data);
}

std::string CLiveVideoData::getPaymentInfo()
{
    return channelPaymentInfo();
}

std::string CLiveVideoData::getLoadingStatisticsData()
{
    return channelLoadingStatisticsData();
}

std::string CLiveVideoData::getMediaInfoForAd()
{
    return channelMediaInfoForAd();
}
