// On-demand play information and its VDN answer.
#include "OrvaMain/qmlmodel/commediadata.h"

#include "Common/base/comfile.h"
#include "Common/config/bitrateconfig.h"
#include "OrvaMain/qmlmodel/playinforeader.h"

#include <QDebug>
#include <QJsonDocument>
#include <QThread>

using R = PlayInfoReader;

namespace {

// Chapter lists of a downloaded item, by the bitrate name the player offers them under.
const std::pair<const char *, const char *> kLocalChapters[] = {
    {"chapters", "LD"}, {"chapters2", "STD"}, {"chapters3", "HD"}, {"chapters4", "SD"}};

} // namespace

// Merges one play request into the shared record. Most keys are optional and, when absent, leave
// the record's value as it is. The embedded VDN answer is parsed last, since its title, CDN code,
// column and length replace those read here.
void ComMediaData::parseVodMediaData(const QJsonObject &info)
{
    // parseVodVdn() dereferences the same pointer unchecked and relies on this test.
    if (!m_mediaPlayerData)
        return;
    MediaPlayerData &record = *m_mediaPlayerData;
    readPlayHeader(info);
    if (info.contains(QLatin1String("videoUrl")))
        record.videoUrl = R::utf8(info, "videoUrl");
    if (info.contains(QLatin1String("sharedUrl")))
        record.sharedUrl = R::utf8(info, "sharedUrl");
    if (info.contains(QLatin1String("vide")))
        record.vide = R::utf8(info, "vide");
    if (info.contains(QLatin1String("sourceType")))
        m_sourceType = static_cast<SourceType>(R::integer(info, "sourceType"));
    if (info.contains(QLatin1String("cdncode")))
        record.cdnCode = R::utf8(info, "cdncode");
    if (info.contains(QLatin1String("playchannel")))
        record.playChannel = R::utf8(info, "playchannel");
    if (info.contains(QLatin1String("columnId")))
        record.columnId = R::utf8(info, "columnId");
    if (info.contains(QLatin1String("bitrate")))
        record.bitrate = R::integer(info, "bitrate");

    // A "title" shows until the answer brings its own; a non-empty "videoTitle" stays shown.
    bool keepShownTitle = false;
    // With both keys present "title" wins. If the request has just "videoTitle" with the text A,
    // the flag becomes true and A stays on show while the answer's title goes to the record alone;
    // with an empty "videoTitle" the answer's title is shown.
    const char *titleKey = info.contains(QLatin1String("title")) ? "title" : "videoTitle";
    if (info.contains(QLatin1String(titleKey))) {
        record.title = R::utf8(info, titleKey);
        setMediaTitleInfo(R::text(info, titleKey));
        keepShownTitle = qstrcmp(titleKey, "videoTitle") == 0 && !record.title.empty();
    }
    // Read without a presence check, unlike most keys here, so the field is overwritten by every
    // request.
    record.videoSourceFrom = R::utf8(info, "videoSourceFrom");
    if (info.contains(QLatin1String("isCollect")))
        setIsMediaSaved(R::integer(info, "isCollect") == 1);
    // Both fields take the same id; column and program share addresses are built from videoVsid.
    if (info.contains(QLatin1String("videoVsid"))) {
        record.videoVsid = R::utf8(info, "videoVsid");
        record.videoSetId = record.videoVsid;
    }
    // For on-demand media the current channel holds the video id. The signal goes out even when
    // the id is unchanged.
    if (info.contains(QLatin1String("videoId"))) {
        m_currentChannel = R::text(info, "videoId");
        record.videoId = m_currentChannel.toStdString();
        emit sigVideoItemIdChanged(m_currentChannel);
    }
    if (info.contains(QLatin1String("startTime")))
        record.startTime = R::integerOrText(info, "startTime");
    if (info.contains(QLatin1String("videoLength")))
        record.videoLength = R::utf8(info, "videoLength");
    if (info.contains(QLatin1String("mp4info"))) {
        const QJsonObject chapters = R::object(info, "mp4info");
        // Copies the lists that are present under their bitrate names, for example "chapters4"
        // under "SD"; a list that is absent leaves its map entry as it was.
        for (const auto &list : kLocalChapters) {
            if (chapters.contains(QLatin1String(list.first)))
                record.bitrateUrlMap[QLatin1String(list.second)] = R::compactArray(chapters, list.first);
        }
    }
    record.isLocalVideo = R::boolean(info, "isLocalVideo");
    if (info.contains(QLatin1String("vodVideoType")))
        record.vodVideoType = R::integer(info, "vodVideoType");
    if (info.contains(QLatin1String("videoSetType")))
        record.videoSetType = R::integer(info, "videoSetType");
    if (info.contains(QLatin1String("videoSetImg")))
        record.videoSetImg = R::utf8(info, "videoSetImg");
    // Cleared first, so that an item without a set title does not keep the previous item's.
    m_downLoadTitle.clear();
    if (info.contains(QLatin1String("videoSetTitle"))) {
        m_downLoadTitle = R::text(info, "videoSetTitle");
        record.videoSetTitle = m_downLoadTitle.toStdString();
    }
    setCurrentChannel(QString::fromStdString(record.videoId));
    if (info.contains(QLatin1String("vodVideoCid")))
        record.vodVideoCid = R::utf8(info, "vodVideoCid");
    if (info.contains(QLatin1String("vodDownloadType")))
        m_downLoadType = R::integer(info, "vodDownloadType");
    if (info.contains(QLatin1String("vodVideoListCount")))
        m_downLoadVideoCount = R::integer(info, "vodVideoListCount");
    readPlayFailure(info);

    // No "videoInfo" key means there is no answer to judge, so this is not a failure; a key with
    // empty text is reported as a parse error below.
    if (!info.contains(QLatin1String("videoInfo")))
        return;
    const std::string answer = R::utf8(info, "videoInfo");
    if (answer.empty()) {
        failPlay(ORVA_ERR_VDN_PARSE, QString());
        return;
    }
    parseVodVdn(answer, keepShownTitle);
}

// Checks the answer in stages: JSON form, ack, status, address, public flag, and last the bitrate
// choice. A failing stage reports its error and returns, so what was stored before it remains in
// the record and sigSegmentsChanged is not emitted.
void ComMediaData::parseVodVdn(const std::string &answer, bool keepShownTitle)
{
    QJsonObject vdn;
    QJsonParseError error;
    if (!R::parseObject(QByteArray::fromStdString(answer), vdn, error)) {
        // The answer holds the viewer's address and session: only its size goes to the log.
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "Parse vdn error."
                 << QStringLiteral("parse error code = %1").arg(error.error) << "length:" << answer.size();
        failPlay(ORVA_ERR_VDN_PARSE, QString());
        return;
    }
    MediaPlayerData &record = *m_mediaPlayerData;
    if (vdn.contains(QLatin1String("title"))) {
        record.title = R::utf8(vdn, "title");
        if (!keepShownTitle)
            setMediaTitleInfo(R::text(vdn, "title"));
    }
    // Called before the checks below, so it also runs for an answer that is then refused.
    storeViewerLocation(vdn);

    // Presence is kept apart from the value, because a missing key and an empty text lead to
    // different outcomes or messages.
    const bool hasUrl = vdn.contains(QLatin1String("hls_url"));
    const bool hasPublic = vdn.contains(QLatin1String("public"));
    const QString url = R::text(vdn, "hls_url");
    const QString publicText = R::text(vdn, "public");
    if (!vdn.contains(QLatin1String("ack"))) {
        QString message;
        if (hasUrl)
            message += QStringLiteral(" hls_url: ") + url;
        if (hasPublic)
            message += QStringLiteral(" public: ") + publicText;
        failPlay(ORVA_ERR_VDN_VOD_LACK_PARAMS, message);
        return;
    }
    const QString ack = R::text(vdn, "ack");
    // The status is judged only when it was sent. Status "1" with ack "YES" passes, since case is
    // ignored; status "1" with ack "no", or status "3", is refused.
    if (vdn.contains(QLatin1String("status"))) {
        const QString status = R::text(vdn, "status");
        if (R::leadingInt(status) != 1 || ack.compare(QLatin1String("yes"), Qt::CaseInsensitive) != 0) {
            refuseStatus({{2, ORVA_ERR_VDN_VOD_OFFLINE, "video offline"},
                          {3, ORVA_ERR_VDN_VOD_DELETED, "video delete"},
                          {4, ORVA_ERR_VDN_VOD_NOEXIST, "video not exist"}},
                         {1, ORVA_ERR_VDN_VOD_ACK_STATUS, "video exception"}, status, ack);
            return;
        }
    }

    if (vdn.contains(QLatin1String("hls_cdn_info"))) {
        const QJsonObject cdn = R::object(vdn, "hls_cdn_info");
        record.hlsCdnInfo = QJsonDocument(cdn).toJson(QJsonDocument::Indented).toStdString();
        // The code from the answer replaces the one the request carried, and is also written under
        // a fixed name outside the record.
        if (cdn.contains(QLatin1String("cdn_code"))) {
            record.cdnCode = R::utf8(cdn, "cdn_code");
            ComFile::writeMemoryContent("Statistics/lastcdnid", record.cdnCode);
        }
    }
    if (vdn.contains(QLatin1String("play_channel")))
        record.playChannel = R::utf8(vdn, "play_channel");
    if (vdn.contains(QLatin1String("column")))
        record.columnId = R::utf8(vdn, "column");
    if (vdn.contains(QLatin1String("client_sid")))
        storeClientSid(R::utf8(vdn, "client_sid"));
    if (hasUrl) {
        record.vodHlsUrl = url.toStdString();
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "threadID :"
                 << static_cast<void *>(QThread::currentThread()) << ",url:" << R::withoutQueries(url);
    } else {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "parseVodMediaData :no hls_url";
    }
    // Tests the record, so an hls_url that is present but empty fails here too.
    if (record.vodHlsUrl.empty()) {
        QString message = QStringLiteral(" ack: ") + ack;
        if (hasPublic)
            message += QStringLiteral(" public: ") + publicText;
        failPlay(ORVA_ERR_VDN_VOD_LACK_PARAMS, message);
        return;
    }
    if (!hasPublic) {
        failPlay(ORVA_ERR_VDN_VOD_LACK_PARAMS, QStringLiteral(" ack: ") + ack + QStringLiteral(" hls_url: ")
                                                   + QString::fromStdString(record.vodHlsUrl));
        return;
    }
    record.isHaveCopyRight = R::leadingInt(publicText) != 0;
    if (!record.isHaveCopyRight)
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__ << "Vod vdn no copyright.";

    // Start with the list the answer names when it carries it, else with the highest it carries.
    const QString defaultStream = R::text(vdn, "default_stream");
    BitrateConfig *bitrates = BitrateConfig::instance();
    // Two steps set the bitrate. Say default_stream is "chapters3" but "video" carries "chapters2"
    // and "chapters4": the first step takes the name for "chapters3", then the second finds that
    // list missing and replaces it with the name for "chapters4".
    if (vdn.contains(QLatin1String("default_stream"))) {
        const QString name = bitrates->GetBitrateTypeFromChapter(defaultStream);
        if (!name.isEmpty())
            record.bitrateType = name;
    }
    if (vdn.contains(QLatin1String("video"))) {
        const QJsonObject video = R::object(vdn, "video");
        // Replaced before the segments go out, because the signal below sends the length taken
        // from this field.
        record.videoLength = R::utf8(video, "totalLength");
        if (defaultStream.isEmpty() || !video.contains(defaultStream)) {
            for (const char *list : {"chapters4", "chapters3", "chapters2"}) {
                if (!video.contains(QLatin1String(list)))
                    continue;
                // A list without a bitrate name leaves bitrateType unchanged; the search ends at
                // the first list present either way.
                const QString name = bitrates->GetBitrateTypeFromChapter(QLatin1String(list));
                if (!name.isEmpty())
                    record.bitrateType = name;
                break;
            }
        }
    }
    // Emitted in both cases, so that listeners can drop the previous item's segments when this one
    // has none.
    if (vdn.contains(QLatin1String("segments")))
        emit sigSegmentsChanged(QString::fromStdString(R::compactArray(vdn, "segments")),
                                R::leadingInt(QString::fromStdString(record.videoLength)));
    else
        emit sigSegmentsChanged(QString(), 0);
}
