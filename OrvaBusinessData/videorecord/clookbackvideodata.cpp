#include "OrvaBusinessData/videorecord/clookbackvideodata.h"

#include "Common/base/comjson.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/videorecord/recordclock.h"
#include "OrvaBusinessData/videorecord/recordrequest.h"

#include <QDateTime>
#include <QDebug>
#include <QStringList>

namespace {

using recordrequest::qs;

// A key's text read as a whole decimal number; the key absent: nothing.
bool readDecimalText(const QJsonObject &media, const char *key, qint64 &field)
{
    if (!media.contains(QLatin1String(key)))
        return false;
    field = comjson::decimal(comjson::text(media.value(QLatin1String(key))));
    return true;
}

} // namespace

CLookbackVideoData::CLookbackVideoData(CUsercenterFactory *factory)
    : KtVideo(factory)
{
}

CLookbackVideoData::~CLookbackVideoData() = default;

bool CLookbackVideoData::setPlayerData(const QJsonObject &media)
{
    setCommonPlayerData(media);
    if (media.contains(QLatin1String("lastPlayTime")))
        lastPlayTime = comjson::number(media.value(QLatin1String("lastPlayTime")));
    if (media.contains(QLatin1String("videoStartTime")))
        beginTime = comjson::number(media.value(QLatin1String("videoStartTime")));
    else
        readDecimalText(media, "startTime", beginTime);
    readDecimalText(media, "duration", videoLength);
    readDecimalText(media, "endTime", endTime);

    if ((beginTime == 0 || endTime == 0) && media.contains(QLatin1String("startTimeAndEndTimeInfo"))) {
        const QString info = qs(comjson::text(media.value(QLatin1String("startTimeAndEndTimeInfo"))));
        for (const QString &part : info.split(QLatin1Char(','))) {
            if (part.startsWith(QLatin1String("startTime=")))
                beginTime = comjson::decimal(part.mid(10));
            else if (part.startsWith(QLatin1String("endTime=")))
                endTime = comjson::decimal(part.mid(8));
        }
    }

    if (beginTime == 0 || endTime == 0) {
        const QString message = QStringLiteral("the begin time is incorrect. begin time:%1, end time:%2")
                                    .arg(beginTime)
                                    .arg(endTime);
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << message;
        errorInfo.setError(ORVA_ERR_META_TIME_RANGE, message);
        return false;
    }
    if (timeDifference(recordNow(), beginTime) > kLookbackWindow) {
        const QString message = QStringLiteral("the begin time is incorrect. begin time:%1").arg(beginTime);
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << message;
        errorInfo.setError(ORVA_ERR_META_START_TIME, message);
        return false;
    }
    if (beginTime > 0 && videoLength == 0)
        videoLength = timeDifference(endTime, beginTime);
    CBusinessBufferData::instance()->setCurrentPlayId(programmeKey());
    if (videoLength < 0)
        videoLength = 0;
    if (vipFlag == -1)
        vipFlag = getLiveVipFlag(mediaId);
    return true;
}

int CLookbackVideoData::getLiveVipFlag(const std::string &channel)
{
    return requestChannelVipFlag(channel, ChannelFlagAsker::Lookback, nullptr);
}

std::string CLookbackVideoData::getVdnRequestUrl()
{
    const std::pair<bool, OrvaError> rights = ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(
        ComNetTool::VDN_SHIFT, mediaId, std::to_string(beginTime));
    errorInfo = rights.second;
    if (!rights.first) {
        if (errorInfo.getErrType() == ORVA_ERR_META_NO_COPYRIGHT)
            isPublic = false;
        return std::string();
    }
    // A past programme plays from the channel's live stream between its times.
    return ComNetTool::GetVideoVndRequestUrl(ComNetTool::VDN_LIVE, mediaId, std::string());
}

std::string CLookbackVideoData::getVdnInfo(const std::string &url)
{
    return requestVdnInfo(url);
}

std::string CLookbackVideoData::getMediaList()
{
    return std::string();
}

std::string CLookbackVideoData::programmeKey() const
{
    return QDateTime::fromSecsSinceEpoch(beginTime).toString(QStringLiteral("yyyyMMddhhmm")).toStdString()
           + mediaId;
}

std::string CLookbackVideoData::getMediaData()
{
    QJsonObject data;
    data.insert(QStringLiteral("videoTitle"), qs(mediaTitle));
    data.insert(QStringLiteral("channelId"), qs(mediaId));
    data.insert(QStringLiteral("videoId"), qs(programmeKey()));
    data.insert(QStringLiteral("lookBackBeginTime"), beginTime);
    data.insert(QStringLiteral("lookBackEndTime"), endTime);
    data.insert(QStringLiteral("videoLength"), videoLength);
    data.insert(QStringLiteral("public"), isPublic);
    data.insert(QStringLiteral("videoVsid"), qs(mediaId));
    data.insert(QStringLiteral("startTime"), lastPlayTime);
    putCommonMediaData(data);
    return compact(data);
}

std::string CLookbackVideoData::getPaymentInfo()
{
    return channelPaymentInfo();
}

std::string CLookbackVideoData::getLoadingStatisticsData()
{
    return channelLoadingStatisticsData();
}

std::string CLookbackVideoData::getMediaInfoForAd()
{
    return channelMediaInfoForAd();
}
