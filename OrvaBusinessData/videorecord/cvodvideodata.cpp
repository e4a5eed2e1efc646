#include "OrvaBusinessData/videorecord/cvodvideodata.h"

#include "Common/base/comjson.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include <QDebug>
#include <QJsonArray>
#include <QStringList>
#include <initializer_list>

namespace {

using recordrequest::qs;

} // namespace

CVodVideoData::CVodVideoData(CUsercenterFactory *factory)
    : KtVideo(factory)
{
}

CVodVideoData::~CVodVideoData() = default;

std::string CVodVideoData::getVdnRequestUrl()
{
    return ComNetTool::GetVideoVndRequestUrl(ComNetTool::VDN_VOD, mediaId, std::string());
}

std::string CVodVideoData::getVdnInfo(const std::string &url)
{
    if (localVideo)
        return "{}";
    return requestVdnInfo(url);
}

std::string CVodVideoData::getMediaList()
{
    return std::string();
}

bool CVodVideoData::setPlayerData(const QJsonObject &media)
{
    setCommonPlayerData(media);
    mediaType = static_cast<MediaVideoType>(comjson::number(media.value(QLatin1String("videoType"))));
    // The first present key wins, even with an empty value.
    for (const char *key : {"vsetId", "videoVsid", "videoSetId", "szVideoSetId", "szMediaId"}) {
        if (media.contains(QLatin1String(key))) {
            vsetId = comjson::text(media, key);
            break;
        }
    }
    lastPlayTime = comjson::number(media.value(QLatin1String("lastPlayTime")));
    if (media.contains(QLatin1String("isLocalVideo")))
        localVideo = media.value(QLatin1String("isLocalVideo")).toBool(false);
    if (media.contains(QLatin1String("fc")))
        fc = qs(comjson::text(media, "fc")).trimmed().toStdString();
    if (media.contains(QLatin1String("sc")))
        sc = qs(comjson::text(media, "sc")).trimmed().toStdString();
    if (media.contains(QLatin1String("sharedUrl")))
        sharedUrl = comjson::text(media, "sharedUrl");
    if (media.contains(QLatin1String("vide")))
        vide = comjson::text(media, "vide");
    if (media.contains(QLatin1String("length")))
        videoDuration = stringToLongForVodDuration(qs(comjson::text(media, "length")));

    if (vsetId.empty() && mediaId.empty()) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "vsetId and guid is empty.";
        errorInfo.setError(ORVA_ERR_META_VIDEO_INFO, QStringLiteral("vsetId and guid is empty."));
        return false;
    }
    if (mediaId.empty()) {
        if (getFirstVodInfoFromPlayList(vsetId))
            return true;
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "get guid error.";
        return false;
    }
    // The page already gave what the video information would add.
    if (!fc.empty() && !sc.empty() && !sharedUrl.empty())
        return true;

    const std::string answer = ComNetTool::GetVideoInfo(mediaId);
    QJsonObject reply;
    if (!ComTool::getJsonObject(qs(answer), reply)) {
        // The play goes on with what the page gave.
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "parse json error. " << qs(answer);
        return true;
    }
    takeVideoInformation(reply);
    return true;
}

void CVodVideoData::takeVideoInformation(const QJsonObject &reply)
{
    img = comjson::text(reply, "img");
    setMediaTitle(comjson::text(reply, "title"));
    if (reply.contains(QLatin1String("ad")) && comjson::text(reply, "ad") == "0")
        adid = "0";
    fc = comjson::text(reply, "fc");
    sc = comjson::text(reply, "sc");
    vide = comjson::text(reply, "cvid");
    // The answer decides the flag whenever it is fetched: without one the video is free.
    vipFlag = static_cast<int>(comjson::textOrNumber(reply.value(QLatin1String("vip_flag"))));
    if (reply.contains(QLatin1String("len")))
        videoDuration = stringToLongForVodDuration(qs(comjson::text(reply, "len")));
    if (reply.contains(QLatin1String("vset_cs")))
        vsetType = comjson::text(reply, "vset_cs");
    const QString url = qs(comjson::text(reply, "url")).trimmed();
    if (!url.isEmpty())
        sharedUrl = url.toStdString();
}

qint64 CVodVideoData::stringToLongForVodDuration(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (text.isEmpty() || parts.size() != 3) {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "time is error. " << text;
        return 0;
    }
    qint64 seconds = 0;
    for (int i = 0; i < 3; ++i) {
        static const qint64 unit[] = {3600, 60, 1};
        qint64 part = 0;
        if (__builtin_mul_overflow(comjson::decimal(parts.at(i)), unit[i], &part)
            || __builtin_add_overflow(seconds, part, &seconds)) {
            qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "time is error. " << text;
            return 0;
        }
    }
    return seconds;
}

int CVodVideoData::getVodResouceType() const
{
    if (vsetId.empty())
        return 2;
    if (vsetType == "0")
        return 3;
    if (vsetType == "1")
        return 1;
    return 4;
}

int CVodVideoData::getVodDownloadType() const
{
    if (vsetId.empty())
        return 3;
    if (vsetType == "0")
        return 5;
    if (vsetType == "1")
        return 6;
    return 3;
}

void CVodVideoData::applySourceTypeRule()
{
    if (sourceType == 1) {
        if (vsetType == "0")
            sourceType = 3;
        else if (vsetType == "1")
            sourceType = 2;
    } else if (sourceType == 0) {
        sourceType = 1;
    }
}

bool CVodVideoData::isCollected() const
{
    IFavouriteLookup *favourite = favourites();
    if (!favourite)
        return false;
    return vsetId.empty() ? favourite->HasId(mediaId) : favourite->HasVSetId(vsetId);
}

std::string CVodVideoData::getMediaData()
{
    applySourceTypeRule();
    QJsonObject data;
    data.insert(QStringLiteral("videoId"), qs(mediaId));
    data.insert(QStringLiteral("videoVsid"), qs(vsetId));
    data.insert(QStringLiteral("videoTitle"), qs(mediaTitle));
    data.insert(QStringLiteral("startTime"), lastPlayTime);
    putCommonMediaData(data);
    data.insert(QStringLiteral("isLocalVideo"), localVideo);
    data.insert(QStringLiteral("sharedUrl"), qs(sharedUrl));
    data.insert(QStringLiteral("sourceType"), sourceType);
    data.insert(QStringLiteral("vide"), qs(vide));
    if (localVideo) {
        if (IDownloadLookup *downloads = downloadLookup(usercenterFactory)) {
            QJsonObject chapters;
            chapters.insert(QStringLiteral("chapters"), downloads->getLocalVideoInfoByGuid(mediaId));
            data.insert(QStringLiteral("mp4info"), chapters);
        }
    }
    data.insert(QStringLiteral("isCollect"), isCollected() ? 1 : 0);
    data.insert(QStringLiteral("vodVideoType"), getVodResouceType());
    data.insert(QStringLiteral("vodDownloadType"), getVodDownloadType());
    return compact(data);
}

std::string CVodVideoData::getPaymentInfo()
{
    if (!vsetId.empty())
        getAlbumInfoByVmsId(vsetId);
    QJsonObject info;
    info.insert(QStringLiteral("sessionId"), qs(sessionId));
    info.insert(QStringLiteral("guid"), qs(mediaId));
    info.insert(QStringLiteral("channelId"), QString());
    info.insert(QStringLiteral("vipFlag"), QString::number(vipFlag));
    info.insert(QStringLiteral("videoType"), QString::number(mediaType));
    info.insert(QStringLiteral("title"), qs(albumTitle.empty() ? mediaTitle : albumTitle));
    info.insert(QStringLiteral("videoSetCount"), QString::number(videoSetCount));
    return compact(info);
}

std::string CVodVideoData::getLoadingStatisticsData()
{
    QJsonObject info;
    info.insert(QStringLiteral("videoType"), QString::number(mediaType));
    info.insert(QStringLiteral("title"), qs(mediaTitle));
    info.insert(QStringLiteral("videoId"), qs(mediaId));
    return compact(info);
}

std::string CVodVideoData::getMediaInfoForAd()
{
    // No advert for a video played from disk.
    if (localVideo)
        return std::string();
    QJsonObject info;
    info.insert(QStringLiteral("videoId"), qs(mediaId));
    info.insert(QStringLiteral("videoVsid"), qs(vsetId));
    info.insert(QStringLiteral("videoType"), static_cast<int>(mediaType));
    info.insert(QStringLiteral("adid"), qs(adid));
    info.insert(QStringLiteral("title"), qs(mediaTitle));
    info.insert(QStringLiteral("fc"), qs(fc));
    info.insert(QStringLiteral("sc"), qs(sc));
    info.insert(QStringLiteral("bPaymentUser"), paymentOrVipUser);
    return compact(info);
}
