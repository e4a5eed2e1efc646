#include "OrvaBusinessData/videorecord/ktvideo.h"

#include "Common/base/comjson.h"
#include "Common/config/urlmanager.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/videorecord/playaccount.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <initializer_list>

namespace {

using recordrequest::qs;

// The first of the keys that the media JSON holds, or null.
const char *firstPresent(const QJsonObject &media, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (media.contains(QLatin1String(key)))
            return key;
    }
    return nullptr;
}

// The key of the media JSON that names the item: the first of these that it holds.
const char *itemKey(const QJsonObject &media)
{
    return firstPresent(media, {"id", "videoId", "szItemId", "szMediaId", "channel", "mediaId"});
}

} // namespace

KtVideo::KtVideo(CUsercenterFactory *factory)
    : usercenterFactory(factory)
{
}

KtVideo::~KtVideo() = default;

void KtVideo::setMediaTitle(const std::string &title)
{
    if (!title.empty())
        mediaTitle = title;
}

void KtVideo::setVipFlag(int flag)
{
    if (flag != -1)
        vipFlag = flag;
}

bool KtVideo::needLoginForVip() const
{
    return vipFlag == 1 || vipFlag == 2 || vipFlag == 3;
}

std::string KtVideo::naming(const QJsonObject &media, const std::string &text) const
{
    const char *key = itemKey(media);
    if (mediaId.empty() || (key && !comjson::text(media.value(QLatin1String(key))).empty()))
        return text;
    QJsonObject named = media;
    named.insert(QLatin1String(key ? key : "szItemId"), qs(mediaId));
    return compact(named);
}

void KtVideo::setCommonPlayerData(const QJsonObject &media)
{
    // Only the first present key counts, whatever its value holds.
    if (const char *key = itemKey(media))
        mediaId = comjson::text(media.value(QLatin1String(key)));
    CBusinessBufferData::instance()->setCurrentPlayId(mediaId);

    if (const char *key = firstPresent(media, {"vipFlag", "vip_flag"})) {
        const QJsonValue flag = media.value(QLatin1String(key));
        // An empty text says nothing about the flag.
        if (!flag.isString() || !flag.toString().isEmpty())
            vipFlag = static_cast<int>(comjson::textOrNumber(flag));
    }

    if (media.contains(QLatin1String("adid")))
        adid = comjson::text(media.value(QLatin1String("adid")));

    if (const char *key = firstPresent(media, {"title", "videoTitle", "szMediaTitle", "channelTitle"}))
        mediaTitle = comjson::text(media.value(QLatin1String(key)));

    if (media.contains(QLatin1String("sourceType")))
        sourceType = static_cast<int>(comjson::textOrNumber(media.value(QLatin1String("sourceType"))));
}

std::string KtVideo::requestVdnInfo(const std::string &url)
{
    std::pair<std::string, OrvaError> reply = ComNetTool::GetVideoVndInfo(url, playToken);
    videoInfo = reply.first;
    errorInfo = reply.second;
    return videoInfo;
}

int KtVideo::requestChannelVipFlag(const std::string &channel, ChannelFlagAsker asker,
                                   std::string *channelType)
{
    if (channel.empty())
        return -1;
    const bool live = asker == ChannelFlagAsker::Live;
    CDealHttpData request = UrlManager::instance()->getMainUrl(UrlManager::USER_CENTER_LIVE_VIPFLAG, 1);
    request.putData("serviceId", "roveda");
    if (live)
        request.putData("opt", "1");
    request.putData("c", channel);
    const std::string answer = recordrequest::get(request.getMainUrlAndEncodeData());

    // A channel whose flag cannot be learnt plays as free; the stream service still decides.
    QJsonArray list;
    if (!ComTool::getJsonArray(qs(answer), list) || list.isEmpty())
        return 0;
    const QJsonObject entry = list.first().toObject();
    if (!entry.contains(QLatin1String("vip_flag")))
        return 0;
    const QLatin1String titleKey(live ? "chn" : "chname");
    if (mediaTitle.empty() && entry.contains(titleKey))
        mediaTitle = comjson::text(entry.value(titleKey));
    vipFlag = static_cast<int>(comjson::textOrNumber(entry.value(QLatin1String("vip_flag"))));
    if (channelType)
        *channelType = comjson::text(entry.value(QLatin1String("type")));
    return vipFlag;
}

IFavouriteLookup *KtVideo::favourites() const
{
    return favouriteLookup(usercenterFactory);
}

void KtVideo::putCommonMediaData(QJsonObject &data) const
{
    data.insert(QStringLiteral("playSessionKey"), qs(sessionId));
    data.insert(QStringLiteral("userid"), qs(playAccount()->GetUserIdOrMacAddr(true)));
    data.insert(QStringLiteral("videoInfo"), qs(videoInfo));
    OrvaError error = errorInfo;
    data.insert(QStringLiteral("errMsg"), error.toJson());
    if (errorInfo.getHttpDnsIpStatus())
        data.insert(QStringLiteral("httpDnsErrorIp"), errorInfo.getHttpDnsErrIpAddress());
    data.insert(QStringLiteral("advert"), qs(adData));
}

std::string KtVideo::channelPaymentInfo() const
{
    QJsonObject info;
    info.insert(QStringLiteral("sessionId"), qs(sessionId));
    info.insert(QStringLiteral("guid"), QString());
    info.insert(QStringLiteral("channelId"), qs(mediaId));
    info.insert(QStringLiteral("vipFlag"), QString::number(vipFlag));
    info.insert(QStringLiteral("videoType"), QString::number(mediaType));
    info.insert(QStringLiteral("title"), qs(mediaTitle));
    info.insert(QStringLiteral("videoSetCount"), QStringLiteral("1"));
    return compact(info);
}

std::string KtVideo::channelLoadingStatisticsData() const
{
    QJsonObject info;
    info.insert(QStringLiteral("videoType"), QString::number(mediaType));
    info.insert(QStringLiteral("title"), qs(mediaTitle));
    info.insert(QStringLiteral("channelId"), qs(mediaId));
    return compact(info);
}

std::string KtVideo::channelMediaInfoForAd() const
{
    QJsonObject info;
    info.insert(QStringLiteral("videoId"), qs(mediaId));
    info.insert(QStringLiteral("videoType"), static_cast<int>(mediaType));
    info.insert(QStringLiteral("adid"), qs(adid));
    info.insert(QStringLiteral("title"), qs(mediaTitle));
    info.insert(QStringLiteral("bPaymentUser"), paymentOrVipUser);
    return compact(info);
}

std::string KtVideo::compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
