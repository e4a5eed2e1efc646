#include "OrvaMain/qmlmodel/commediadata.h"

#include "Common/config/comserverconfig.h"
#include "Common/trace/playtrace.h"
#include "OrvaMain/qmlmodel/cmspicturelookup.h"
#include "OrvaMain/qmlmodel/playinforeader.h"

#include <QDebug>
#include <QThread>

namespace {

QString threadId()
{
    return QString::asprintf("%p", static_cast<void *>(QThread::currentThread()));
}

} // namespace

ComMediaData::ComMediaData(QObject *parent) : QObject(parent), m_mediaPlayerData(std::make_unique<MediaPlayerData>())
{
}

ComMediaData::~ComMediaData()
{
    qDebug() << "OrvaMain Destruct" << QStringLiteral("[%1]").arg(QLatin1String(__FUNCTION__));
    m_cmsLookup.reset();
    m_mediaPlayerData.reset();
    m_poppedChannelTitles.clear();
    m_redPacketWindows.clear();
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "Free ComMediaData";
}

void ComMediaData::setMediaInfoData(QString mediaInfo)
{
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "threadID :" << threadId()
             << "playType =" << m_mediaPlayerData->mediaVideoType;
    playtrace::mark("media data");
    m_lastMediaInfo = mediaInfo;
    QJsonObject info;
    QJsonParseError error;
    if (!PlayInfoReader::parseObject(mediaInfo.toUtf8(), info, error)) {
        loadingDataState(10, QString());
        return;
    }
    parseMediaData(info);
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
             << "setMediaInfoData end, playType=" << m_mediaPlayerData->mediaVideoType;
}

void ComMediaData::clearMediaData()
{
    if (!m_mediaPlayerData)
        return;
    // A fresh record, except what the page may still show until the new play's own values
    // arrive; the player manager's work fields start over too.
    MediaPlayerData &old = *m_mediaPlayerData;
    MediaPlayerData fresh;
    fresh.title = std::move(old.title);
    fresh.videoUrl = std::move(old.videoUrl);
    fresh.startTime = old.startTime;
    fresh.videoLength = std::move(old.videoLength);
    fresh.isCollect = old.isCollect;
    fresh.videoSourceFrom = std::move(old.videoSourceFrom);
    fresh.beginTime = old.beginTime;
    fresh.endTime = old.endTime;
    fresh.videoSetId = std::move(old.videoSetId);
    fresh.vodVideoType = old.vodVideoType;
    old = std::move(fresh);
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "clearMediaData threadID :" << threadId();
}

void ComMediaData::setMediaType(int type)
{
    m_mediaType = type;
    emit mediaTypeChanged(type);
}

void ComMediaData::reqSetVodMediaType()
{
    if (m_mediaType != MediaVideoType_Live && m_mediaType != MediaVideoType_TimeShift)
        emit mediaTypeChanged(m_mediaType);
}

void ComMediaData::setUIMediaInfoData(QString mediaInfo)
{
    QJsonObject info;
    QJsonParseError error;
    if (!PlayInfoReader::parseObject(mediaInfo.toUtf8(), info, error))
        return;
    m_mediaType = info.contains(QLatin1String("videoType")) ? PlayInfoReader::integer(info, "videoType")
                                                           : MediaVideoType_Vod;
    if (info.contains(QLatin1String("title")))
        setMediaTitleInfo(PlayInfoReader::text(info, "title"));
    if (info.contains(QLatin1String("videoTitle")))
        setMediaTitleInfo(PlayInfoReader::text(info, "videoTitle"));
    m_requestedTitle = m_mediaTitleInfo;
    reqSetVodMediaType();
}

void ComMediaData::loadingDataState(int state, QString text)
{
    m_channelTitle.clear();
    emit sigLoadingDataState(state, text);
}

void ComMediaData::changeNewMediaState()
{
    emit sigChangeNewMediaState();
}

void ComMediaData::reqPlayMedia()
{
    emit sigPlayMedia(m_mediaPlayerData.get());
}

void ComMediaData::appendMedia(std::shared_ptr<OrvaMedia> media)
{
    emit sigAppendMedia(media);
}

void ComMediaData::setCurrentMediaType(int kind)
{
    if (kind == m_currentMediaType)
        return;
    m_isPlayingAd = kind == OrvaMedia::Type_Ad;
    emit sigIsPlayingAd(m_isPlayingAd);
    m_currentMediaType = kind;
    emit sigCurrentMediaTypeChanged(kind);
}

void ComMediaData::setIsPlayingAd(bool playing)
{
    m_isPlayingAd = playing;
    emit sigIsPlayingAd(playing);
}

void ComMediaData::slotPlayerStatusChanged(int status, QString)
{
    m_playerStatus = status;
}

void ComMediaData::setMediaTitleInfo(QString text)
{
    // A title may carry a subtitle after ";": the bars show only the part before it.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    QString title = parts.size() >= 2 ? parts.first() : text;
    title.remove(QStringLiteral("\r\n"));
    m_mediaTitleInfo = title;
    emit mediaTitleInfoChanged(title);
}

void ComMediaData::setLoadMediaTitleInfo(QString text)
{
    m_loadMediaTitleInfo = text;
    emit loadMediaTitleInfoChanged(text);
}

void ComMediaData::setCurrentChannel(QString channel)
{
    m_currentChannel = channel;
    emit sigCurrentChannel(channel);
}

void ComMediaData::setCurrentItemID(QString itemId)
{
    m_currentItemID = itemId;
    emit sigCurrentItemID(itemId);
}

void ComMediaData::setIsMediaLoaddown(bool loaded)
{
    m_isMediaLoaddown = loaded;
    emit isMediaLoaddownChanged(loaded);
}

void ComMediaData::setIsMediaSaved(bool saved)
{
    m_isMediaSaved = saved;
    emit isMediaSavedChanged(saved);
}

void ComMediaData::setIsSupportShifttime(bool support)
{
    m_isSupportShifttime = support;
    emit isSupportShifttimeChanged(support);
}

void ComMediaData::setIsHaveCopyRight(bool haveCopyRight)
{
    m_isHaveCopyRight = haveCopyRight;
    emit isHaveCopyRightChanged(haveCopyRight);
}

QString ComMediaData::getVideoVsId() const
{
    return QString::fromStdString(m_mediaPlayerData->videoVsid);
}

QString ComMediaData::getVideoUrl() const
{
    return QString::fromStdString(m_mediaPlayerData->videoUrl);
}

int ComMediaData::getVodVideoType() const
{
    return m_mediaPlayerData->vodVideoType;
}

QString ComMediaData::getVSetImageUrl() const
{
    return QString::fromStdString(m_mediaPlayerData->videoSetImg);
}

QString ComMediaData::getVSetTitle() const
{
    return QString::fromStdString(m_mediaPlayerData->videoSetTitle);
}

QString ComMediaData::getVodVideoCId() const
{
    return QString::fromStdString(m_mediaPlayerData->vodVideoCid);
}

int ComMediaData::getFavoriteObjectType() const
{
    return m_mediaPlayerData->videoSetType;
}

bool ComMediaData::getIsLocalVideo() const
{
    return m_mediaPlayerData->isLocalVideo;
}

bool ComMediaData::isPlayLocalVideo() const
{
    return m_mediaPlayerData->isLocalVideo;
}

std::string ComMediaData::getVsetId() const
{
    return m_mediaType == MediaVideoType_Vod ? m_mediaPlayerData->videoSetId : std::string();
}

void ComMediaData::setUrlHls1(const std::string &url)
{
    m_mediaPlayerData->hls1Url = url;
}

void ComMediaData::setUrlHls4(const std::string &url)
{
    m_mediaPlayerData->hls4Url = url;
}

void ComMediaData::setVdnSID(const std::string &sid)
{
    m_mediaPlayerData->clientSid = sid;
}

void ComMediaData::setHlsCdnCode(const std::string &cdnInfo)
{
    m_mediaPlayerData->hlsCdnInfo = cdnInfo;
}

int ComMediaData::getLiveVsRetry()
{
    return ComServerConfig::instance()->get_live_vs_retry_count();
}

bool ComMediaData::isUseRedBtn()
{
    return ComServerConfig::instance()->get_skin_is_red();
}

bool ComMediaData::hasVodComment()
{
    return ComServerConfig::instance()->bHasVodComment();
}

void ComMediaData::setMediaCurrentBitrate(QString bitrate)
{
    if (!m_mediaListBitrates.contains(bitrate))
        return;
    m_mediaCurrentBitrate = bitrate;
    emit mediaCurrentBitrateChanged(bitrate);
}

void ComMediaData::setMediaListBitrates(QString bitrates)
{
    m_mediaListBitrates = bitrates;
    emit mediaListBitratesChanged(bitrates);
}
