// Look-back (a past programme of a channel) and time-shift play information.
#include "OrvaMain/qmlmodel/commediadata.h"

#include "OrvaMain/qmlmodel/playinforeader.h"

using R = PlayInfoReader;

void ComMediaData::parseBackMediaData(const QJsonObject &info)
{
    MediaPlayerData &record = *m_mediaPlayerData;
    readPlayHeader(info);
    if (info.contains(QLatin1String("videoUrl")))
        record.videoUrl = R::utf8(info, "videoUrl");
    const char *titleKey = info.contains(QLatin1String("title")) ? "title" : "videoTitle";
    if (info.contains(QLatin1String(titleKey))) {
        record.title = R::utf8(info, titleKey);
        setMediaTitleInfo(R::text(info, titleKey));
    }
    readCollect(info);
    record.videoSourceFrom = R::utf8(info, "videoSourceFrom");
    if (info.contains(QLatin1String("videoVsid"))) {
        record.videoVsid = R::utf8(info, "videoVsid");
        record.channelId = record.videoVsid;
    }
    if (info.contains(QLatin1String("videoId"))) {
        m_currentChannel = R::text(info, "videoId");
        record.videoId = m_currentChannel.toStdString();
    }
    if (info.contains(QLatin1String("startTime")))
        record.startTime = R::integerOrText(info, "startTime");
    // The player files the look-back address it builds under this name.
    record.bitrateType = QStringLiteral("LD");
    readProgrammeLength(info);
    if (info.contains(QLatin1String("lookBackBeginTime"))) {
        record.lookBackBeginTime = R::integer64(info, "lookBackBeginTime");
        record.beginTime = record.lookBackBeginTime;
    }
    if (info.contains(QLatin1String("lookBackEndTime")))
        record.lookBackEndTime = R::integer64(info, "lookBackEndTime");
    emit sigRefreshProgramItemStatus(QString::number(record.lookBackBeginTime), m_currentChannel);

    readCommonIds(info);
    record.isHaveCopyRight = true;
    if (info.contains(QLatin1String("public")))
        record.isHaveCopyRight = R::boolean(info, "public");
    readPlayFailure(info);
    if (record.isHaveCopyRight && info.contains(QLatin1String("videoInfo"))
        && !parseLiveVdn(R::utf8(info, "videoInfo")))
        m_vdnFailed = true;
    if (info.contains(QLatin1String("channelId")))
        m_backChannel = R::text(info, "channelId");
    m_currentChannel = QString::fromStdString(record.videoId);
    emit sigCurrentChannel(m_currentChannel);
    if (!record.isHaveCopyRight)
        m_vdnFailed = true;
}

void ComMediaData::parseTimeShiftMediaData(const QJsonObject &info)
{
    MediaPlayerData &record = *m_mediaPlayerData;
    readPlayHeader(info);
    readChannelTitle(info);
    readCollect(info);
    readChannelId(info);
    record.videoSourceFrom = R::utf8(info, "videoSourceFrom");
    if (info.contains(QLatin1String("hls1")))
        record.hls1Url = delUrlParam(R::utf8(info, "hls1"), "b=");
    if (info.contains(QLatin1String("hls4")))
        record.hls4Url = delUrlParam(R::utf8(info, "hls4"), "b=");
    readCommonIds(info);
}
