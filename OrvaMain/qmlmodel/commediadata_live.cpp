// The dispatch of the play information by play type, the live information and the live VDN
// answer, and the steps the other play types share with them.
#include "OrvaMain/qmlmodel/commediadata.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaMain/qmlmodel/playaccountnames.h"
#include "OrvaMain/qmlmodel/playinforeader.h"
#include "OrvaPlayer/playinfofields.h"

#include <QDebug>
#include <QJsonDocument>

using R = PlayInfoReader;

void ComMediaData::parseMediaData(const QJsonObject &info)
{
    // Each play reports only its own failure and its own HTTP-DNS address.
    m_vdnFailed = false;
    m_playError = OrvaError();
    m_httpDnsErrorIp.clear();

    switch (m_mediaType) {
    case MediaVideoType_Live:
        parseLiveMediaData(info);
        emit sigRefreshProgramItemStatus(QString::number(ComNetTool::GetServiceTime(false)), m_currentChannel);
        break;
    case MediaVideoType_LookBack:
        parseBackMediaData(info);
        break;
    case MediaVideoType_Vod:
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "Start to parse vod media data";
        parseVodMediaData(info);
        break;
    case MediaVideoType_TimeShift:
        parseTimeShiftMediaData(info);
        break;
    default:
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "MediaType unknow!";
        return;
    }
    reportOutcome();
}

void ComMediaData::reportOutcome()
{
    const bool local = m_mediaPlayerData->isLocalVideo;
    if (!m_httpDnsErrorIp.isEmpty() && !local) {
        OrvaError report = m_playError;
        report.setError(ORVA_ERR_VDN_IP_ACCESS, QStringLiteral("Vdn ip access failed"));
        report.setHttpDnsIpStatus(true);
        report.setHttpDnsErrIpAddress(m_httpDnsErrorIp);
        report.setVSFcodeFlag(0);
        emit sigVodPlayerinsightEvent(report);
    }
    if (!m_vdnFailed || local) {
        emit sigPlayMedia(m_mediaPlayerData.get());
        m_canReqBannerAd = true;
        return;
    }
    qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__
             << R::withoutQueries(m_playError.getErrMsg());
    switch (m_playError.getErrType()) {
    case ORVA_ERR_VDN_VOD_OFFLINE:
    case ORVA_ERR_VDN_VOD_DELETED:
    case ORVA_ERR_VDN_VOD_NOEXIST:
    case ORVA_ERR_VDN_LIVE_OFFLINE:
    case ORVA_ERR_VDN_LIVE_NOEXIST:
        emit sigVodPlayerinsightEvent(m_playError);
        break;
    case ORVA_ERR_META_NO_COPYRIGHT:
        m_isHaveCopyRight = false;
        emit isHaveCopyRightChanged(false);
        emit sigVodPlayerinsightEvent(m_playError);
        break;
    default:
        emit vodVdnRequestFailed(m_playError);
        break;
    }
}

void ComMediaData::parseLiveMediaData(const QJsonObject &info)
{
    MediaPlayerData &record = *m_mediaPlayerData;
    readPlayHeader(info);
    readChannelTitle(info);
    // The live record names the programme on air ("videoTitle" alone); the channel keeps the
    // name it was asked by, so that the bars show the channel and the programme, each once, also
    // when it changes.
    const bool onAirNamed = !info.contains(QLatin1String("title")) && info.contains(QLatin1String("videoTitle"));
    if (onAirNamed && !m_requestedTitle.isEmpty() && m_requestedTitle != m_channelTitle) {
        const QString onAir = m_channelTitle;
        m_channelTitle = m_requestedTitle;
        if (!onAir.isEmpty())
            setMediaTitleInfo(onAir);
    }
    readCollect(info);
    record.videoSourceFrom = R::utf8(info, "videoSourceFrom");
    if (info.contains(QLatin1String("sourceType")))
        m_sourceType = static_cast<SourceType>(R::integer(info, "sourceType"));
    if (info.contains(QLatin1String("liveType")))
        record.liveType = R::leadingInt(R::text(info, "liveType"));
    readProgrammeLength(info);
    if (info.contains(QLatin1String("beginTime")))
        record.beginTime = R::integer64(info, "beginTime");
    if (info.contains(QLatin1String("endTime")))
        record.endTime = R::integer64(info, "endTime");
    readChannelId(info);
    readCommonIds(info);
    readPlayFailure(info);
    if (info.contains(QLatin1String("videoInfo")) && !parseLiveVdn(R::utf8(info, "videoInfo")))
        m_vdnFailed = true;
}

bool ComMediaData::parseLiveVdn(const std::string &answer)
{
    QJsonObject vdn;
    QJsonParseError error;
    if (!R::parseObject(QByteArray::fromStdString(answer), vdn, error)) {
        // The answer holds the viewer's address and session: only its size goes to the log.
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "Parse live vdn error, length:"
                 << answer.size() << "error:" << error.errorString();
        m_playError.setError(ORVA_ERR_VDN_PARSE, QString());
        return false;
    }
    storeViewerLocation(vdn);

    if (vdn.contains(QLatin1String("ack"))) {
        const QString ack = R::text(vdn, "ack");
        const QString status = R::text(vdn, "status");
        if (!status.isEmpty()
            && (R::leadingInt(status) != 1 || ack.compare(QLatin1String("yes"), Qt::CaseInsensitive) != 0)) {
            refuseStatus({{0, ORVA_ERR_VDN_LIVE_OFFLINE, "channel offline"},
                          {2, ORVA_ERR_VDN_LIVE_NOEXIST, "channel not exist"}},
                         {1, ORVA_ERR_VDN_LIVE_ACK_STATUS, "channel exception"}, status, ack);
            return false;
        }
    }

    MediaPlayerData &record = *m_mediaPlayerData;
    const QJsonObject hls = R::object(vdn, "hls_url");
    if (hls.value(QLatin1String("hls1")).isString()) {
        record.originHls1Url = delUrlParam(R::utf8(hls, "hls1"), "b=");
        record.hls1Url = record.originHls1Url;
        if (record.hls1Url.empty()) {
            failPlay(ORVA_ERR_VDN_LIVE_LACK_PARAMS, QStringLiteral("Vdn hls1 is empty"));
            return false;
        }
    } else if (m_mediaType == MediaVideoType_Live) {
        // A live answer without a live address has nothing to play.
        failPlay(ORVA_ERR_VDN_LIVE_LACK_PARAMS, QStringLiteral("Vdn hls1 is empty"));
        return false;
    }
    if (hls.value(QLatin1String("hls4")).isString())
        record.hls4Url = delUrlParam(R::utf8(hls, "hls4"), "b=");
    if (m_mediaType == MediaVideoType_LookBack && record.hls4Url.empty()) {
        // A look-back plays from the time-shift address alone.
        failPlay(ORVA_ERR_VDN_LIVE_LACK_PARAMS, QStringLiteral("Vdn hls4 is empty"));
        return false;
    }
    if (vdn.value(QLatin1String("client_sid")).isString())
        storeClientSid(R::utf8(vdn, "client_sid"));
    const QJsonValue cdn = vdn.value(QLatin1String("hls_cdn_info"));
    if (cdn.isObject()) {
        record.hlsCdnInfo = QJsonDocument(cdn.toObject()).toJson(QJsonDocument::Indented).toStdString();
        if (cdn.toObject().value(QLatin1String("cdn_code")).isString())
            ComFile::writeMemoryContent("Statistics/lastcdnid", R::utf8(cdn.toObject(), "cdn_code"));
    }
    record.isHaveCopyRight = m_mediaType == MediaVideoType_Live ? PlayInfoFields::hasCopyRight(vdn) : true;
    return true;
}

std::string ComMediaData::delUrlParam(const std::string &url, const std::string &prefix)
{
    std::string result;
    bool removed = false;
    bool first = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = url.find('&', start);
        const std::string part = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!removed && part.compare(0, prefix.size(), prefix) == 0) {
            removed = true;
        } else {
            if (!first)
                result += '&';
            result += part;
            first = false;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return result;
}

void ComMediaData::readPlayHeader(const QJsonObject &info)
{
    m_mediaPlayerData->playSessionKey = R::utf8(info, "playSessionKey");
    m_mediaPlayerData->mediaVideoType = static_cast<MediaVideoType>(m_mediaType);
}

void ComMediaData::readPlayFailure(const QJsonObject &info)
{
    m_httpDnsErrorIp = R::text(info, "httpDnsErrorIp");
    if (info.contains(QLatin1String("errMsg")))
        m_playError.fromJson(R::text(info, "errMsg"));
}

void ComMediaData::readChannelTitle(const QJsonObject &info)
{
    const char *key = info.contains(QLatin1String("title")) ? "title" : "videoTitle";
    if (!info.contains(QLatin1String(key)))
        return;
    m_channelTitle = R::text(info, key);
    m_mediaPlayerData->title = m_channelTitle.toStdString();
}

void ComMediaData::readChannelId(const QJsonObject &info)
{
    if (!info.contains(QLatin1String("videoId")))
        return;
    m_currentChannel = R::text(info, "videoId");
    m_mediaPlayerData->channelId = m_currentChannel.toStdString();
    m_mediaPlayerData->videoId = m_mediaPlayerData->channelId;
    emit sigCurrentChannel(m_currentChannel);
}

void ComMediaData::readCollect(const QJsonObject &info)
{
    if (!info.contains(QLatin1String("isCollect")))
        return;
    m_mediaPlayerData->isCollect = R::integer(info, "isCollect");
    setIsMediaSaved(m_mediaPlayerData->isCollect == 1);
}

void ComMediaData::readProgrammeLength(const QJsonObject &info)
{
    if (!info.contains(QLatin1String("videoLength")))
        return;
    m_mediaPlayerData->videoDuration = R::integer(info, "videoLength");
    m_mediaPlayerData->videoLength = std::to_string(m_mediaPlayerData->videoDuration);
}

void ComMediaData::readCommonIds(const QJsonObject &info)
{
    if (info.contains(QLatin1String("vodVideoCid")))
        m_mediaPlayerData->vodVideoCid = R::utf8(info, "vodVideoCid");
    if (info.contains(QLatin1String("userid")))
        m_mediaPlayerData->userId = R::utf8(info, "userid");
}

void ComMediaData::storeViewerLocation(const QJsonObject &answer)
{
    const QJsonValue value = answer.value(QLatin1String("lc"));
    if (!value.isObject())
        return;
    const QJsonObject lc = value.toObject();
    MediaPlayerData &record = *m_mediaPlayerData;
    ComConfig *config = ComConfig::instance();
    if (lc.contains(QLatin1String("ip"))) {
        record.userIp = R::utf8(lc, "ip");
        const PlayAccountNames account = PlayAccountNames::current();
        ComFile::writeMemoryContent("Statistics/user_id", account.userId);
        ComFile::writeMemoryContent("Statistics/user_name", account.userName);
        ComFile::writeMemoryContent("Statistics/user_ip", record.userIp);
        const QString ip = QString::fromStdString(record.userIp);
        if (config->getPublicIp() != ip)
            config->setPublicIp(ip);
    }
    if (lc.contains(QLatin1String("country_code")))
        record.countryCode = R::utf8(lc, "country_code");
    if (lc.contains(QLatin1String("provice_code")))
        record.provinceCode = R::utf8(lc, "provice_code");
    if (lc.contains(QLatin1String("city_code")))
        record.cityCode = R::utf8(lc, "city_code");
    if (lc.contains(QLatin1String("isp_code"))) {
        record.ispCode = R::utf8(lc, "isp_code");
        const int isp = R::leadingInt(R::text(lc, "isp_code"));
        if (config->getIspCode() != isp)
            config->setIspCode(isp);
    }
}

void ComMediaData::storeClientSid(const std::string &sid)
{
    m_mediaPlayerData->clientSid = sid;
    ComFile::writeMemoryContent("Statistics/client_sid", sid);
}

void ComMediaData::refuseStatus(std::initializer_list<StatusRefusal> rows, const StatusRefusal &other,
                                const QString &status, const QString &ack)
{
    const int code = R::leadingInt(status);
    const StatusRefusal *refusal = &other;
    for (const StatusRefusal &row : rows) {
        if (row.status == code)
            refusal = &row;
    }
    failPlay(refusal->type,
             QLatin1String(refusal->word) + QStringLiteral(", status:") + status + QStringLiteral(", ack:") + ack);
}

void ComMediaData::failPlay(ORVA_ERR type, const QString &message)
{
    m_vdnFailed = true;
    // An empty message keeps the one already there (or the table's text for the type).
    m_playError.setError(type, QString());
    m_playError.setErrMsg(message);
}
