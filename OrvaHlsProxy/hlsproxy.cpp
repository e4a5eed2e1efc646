/*
 * Serves one play session on the local HTTP server. StartProxy loads the origin playlist, settles
 * the start position and registers the session's route; from then on HandleRequest takes what
 * arrives there and passes it through Serve to the playlist answer, a seek or a variant switch.
 * These share one HlsPlaylist, so a seek or switch shows in the next playlist answer. m_busy and
 * m_waiting keep such requests in order while one waits for the origin; monitor requests go past
 * that queue. The owner must not delete the object while IsBusy() is true.
 */
#include "OrvaHlsProxy/hlsproxy.h"

#include "Common/playlist/playlistsyntax.h"
#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/proxyquery.h"
#include "OrvaHlsProxy/simplehttpserver.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <random>

using hlsproxy::HlsSegment;
using hlsproxy::HlsSegmentPtr;
using hlsproxy::HlsVariant;
using hlsproxy::HlsVariantPtr;

namespace {

constexpr int kPrepareDelayMs = 200;

// The route's number: the product of two outputs of one generator seeded once from the
// system's random device, so that a session's address cannot be guessed.
uint32_t RouteNumber()
{
    static std::mt19937 generator(std::random_device("/dev/urandom")());
    const uint32_t a = generator();
    const uint32_t b = generator();
    return a * b;
}

} // namespace

HlsProxy::HlsProxy() = default;

// After a completed StopProxy the route is empty and the playlist null, so nothing is left to do
// here. After a failed start there is a playlist to free but no route yet.
HlsProxy::~HlsProxy()
{
    // The route's handler points here.
    if (m_server && !m_route.empty())
        m_server->UnRegisterRouter(m_route);
    delete m_pOriginPlaylist;
}

// Returns 0 once the session can be played. When the playlist is refused, errorText and notCarried
// say why, and no route exists. The route is registered last, so a request finds the playlist,
// counter and request time already set.
int HlsProxy::StartProxy(HlsProxyParam &param)
{
    std::shared_ptr<SimpleHttpServer> server;
    const int got = GetServer(server);
    if (got != 0)
        return got;

    Dic params;
    params.insert({"address", param.originAddress});
    params.insert({"defaultVariant", param.defaultVariant});
    params.insert({"sessionId", param.sessionId});
    m_originAddress = param.originAddress;
    delete m_pOriginPlaylist;
    m_pOriginPlaylist = new hlsproxy::HlsPlaylist;
    const int result = m_pOriginPlaylist->InitPlaylist(params);
    if (result != 0) {
        param.errorText = m_pOriginPlaylist->GetLastError();
        param.notCarried = m_pOriginPlaylist->NotCarried();
        return result;
    }

    // These stay 0 for a live stream's start: the seek below is done for VOD alone. A beginTime of
    // 0 or less counts as no position asked for.
    param.initVariantDuration = 0;
    param.initVariantStartTime = 0;
    HlsVariantPtr variant;
    if (m_pOriginPlaylist->GetCurrentVariant(variant) == 0) {
        param.initVariantDuration = variant->GetDuration();
        param.initVariantIndex = variant->GetVariantIndex();
        param.mediaType = variant->GetType() == HlsVariant::Vod ? "VOD" : "LIVE";
        double start = 0;
        // Without a position of the viewer's, where the playlist asks: the player is handed one
        // segment at a time and reads no EXT-X-START.
        const unsigned long long begin =
            param.beginTime > 0 ? static_cast<unsigned long long>(param.beginTime) : m_pOriginPlaylist->StartPosition();
        if (variant->GetType() == HlsVariant::Vod && variant->Seek(begin, start) == 0)
            param.initVariantStartTime = start;
    }
    m_pOriginPlaylist->GetVariantInfoList(param.allVariantInfo);
    // Comes after InitPlaylist, which records these addresses under the session id.
    GetCDNInfo(param.sessionId, param.cdnsip, param.cdncip);

    m_answerCount = 0;
    // The manager measures idle time from here until the first request. Left at the clock's epoch,
    // a new session would look idle for decades and be deleted at the next cleanup.
    m_lastRequest = Clock::now();
    m_route = "/" + param.sessionId + "_" + std::to_string(RouteNumber()) + ".m3u8";
    qDebug() << QString::fromStdString(param.sessionId) << " ---> " << QString::fromStdString(m_route);
    param.proxyAddress = "http://127.0.0.1:" + std::to_string(server->Port()) + m_route;
    // Kept so that the destructor can take the route away without asking GetServer again. The
    // handler below holds a bare this, so the route must be gone before the object is.
    m_server = server;
    server->RegisterRouter(m_route, [this](std::shared_ptr<HttpConnection> connection) {
        return HandleRequest(std::move(connection));
    });
    return 0;
}

// Tears the session down, unlike SetStopped, which just marks it. A second call finds no playlist
// and returns 0.
int HlsProxy::StopProxy()
{
    std::shared_ptr<SimpleHttpServer> server;
    const int got = GetServer(server);
    if (got != 0)
        return got;
    qDebug() << "stop hls proxy " << QString::fromStdString(m_route);
    if (!m_pOriginPlaylist)
        return 0;
    delete m_pOriginPlaylist;
    m_pOriginPlaylist = nullptr;
    // The route text is needed to unregister, so it is cleared afterwards; an empty m_route tells
    // the destructor that no handler is left.
    server->UnRegisterRouter(m_route);
    m_route.clear();
    return 0;
}

// Any request on the route, monitor included, renews m_lastRequest and so puts off the idle
// cleanup. Monitor is answered ahead of the m_busy test, so it does not wait behind a slow origin.
int HlsProxy::HandleRequest(std::shared_ptr<HttpConnection> connection)
{
    m_lastRequest = Clock::now();
    QMap<QString, QString> params = DecodeQuery(connection->Query());
    if (params.value(QStringLiteral("action")) == QLatin1String("monitor"))
        return HandleMonitor(connection, params);
    // The server goes on while a request waits for the origin; the session's own requests are
    // still answered one at a time, in their order.
    if (m_busy) {
        // Returns without an answer; the call that set m_busy sends it from its loop below.
        connection->Defer();
        m_waiting.push_back(std::move(connection));
        return 0;
    }
    // Stays true until the queue is empty, so a request arriving during the loop joins the end
    // instead of overtaking, and the manager's cleanup leaves the session alone.
    m_busy = true;
    Serve(connection, params);
    // The condition is tested again after each Serve, so requests queued meanwhile are answered in
    // this same run.
    while (!m_waiting.empty()) {
        const std::shared_ptr<HttpConnection> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        QMap<QString, QString> nextParams = DecodeQuery(next->Query());
        Serve(next, nextParams);
    }
    m_busy = false;
    return 0;
}

// An action other than seek or switch, or none, means a playlist request. The User-Agent is looked
// at for that case alone.
int HlsProxy::Serve(const std::shared_ptr<HttpConnection> &connection, QMap<QString, QString> &params)
{
    const QString action = params.value(QStringLiteral("action"));
    if (action == QLatin1String("seek"))
        return HandleSeek(connection, params);
    if (action == QLatin1String("switch"))
        return HandleSwitchVariant(connection, params);

    bool fromPlayer = false;
    for (const HttpConnection::Header &header : connection->RequestHeaders()) {
        if (header.first == "User-Agent" && header.second.find("Orva") != std::string::npos)
            fromPlayer = true;
    }
    if (!fromPlayer)
        return connection->Send(QByteArray("404"), 404);

    std::string text;
    const int result = GetContent(text);
    if (result != 0) {
        qDebug() << "GetContent error " << result;
        return connection->Send(QByteArray("500"), 500);
    }
    connection->SetResponHeader("Content-Type", "application/vnd.apple.mpegurl");
    return connection->Send(std::move(text), 200);
}

// Fails once StopProxy has dropped the playlist, or when no variant was chosen; callers then leave
// the session's state as it is.
int HlsProxy::CurrentVariant(HlsVariantPtr &variant) const
{
    if (!m_pOriginPlaylist) {
        qDebug() << "m_pOriginPlaylist is null";
        return -1;
    }
    if (m_pOriginPlaylist->GetCurrentVariant(variant) != 0) {
        qDebug() << "current variant is null";
        return -1;
    }
    return 0;
}

// Builds a playlist holding the variant's current segment. When no segment is to be had, the last
// answer is repeated unchanged, sequence number included, so the player sees no news and asks
// again. Before the first answer there is nothing to repeat, and the request fails.
int HlsProxy::GetContent(std::string &out)
{
    HlsVariantPtr variant;
    if (CurrentVariant(variant) != 0)
        return -1;
    HlsSegmentPtr segment;
    bool last = false;
    if (variant->GetCurrentSegment(segment, last) == 0 && segment) {
        qDebug() << "respon seg no: " << segment->No() << " duration: " << segment->Duration()
                 << " target duration: " << variant->GetTargetDuration() << " address: "
                 << QString::fromStdString(segment->Address());
        std::string text = "#EXTM3U\n#EXT-X-VERSION:7\n";
        text += "#EXT-X-TARGETDURATION:" + std::to_string(variant->GetTargetDuration()) + "\n";
        // The number counts this session's answers, not the origin's segments: 0, 1, 2 and so on,
        // rising by one even across a seek or a variant switch, where the origin's numbers may
        // jump.
        text += "#EXT-X-MEDIA-SEQUENCE:" + std::to_string(m_answerCount) + "\n";
        text += "#EXT-X-PLAYLIST-TYPE:LIVE\n";
        // The map and key tags apply to segments that follow them, so they go ahead of the EXTINF
        // and URL lines.
        if (!segment->MapTag().empty())
            text += segment->MapTag() + "\n";
        if (!segment->KeyTag().empty())
            text += segment->KeyTag() + "\n";
        text += "#EXTINF:" + playlistsyntax::earlyReloadDuration(segment->Duration()).toStdString() + ",\n";
        if (!segment->ByteRange().empty())
            text += "#EXT-X-BYTERANGE:" + segment->ByteRange() + "\n";
        text += segment->GetURL() + "\n";
        // Without this tag a player takes the playlist as unfinished and reloads it, which is how
        // it comes to the next segment; writing it early would end playback.
        if (last)
            text += "#EXT-X-ENDLIST\n";
        ++m_answerCount;
        m_lastAnswer = text;
    } else {
        qDebug() << "current segment is null";
        if (m_lastAnswer.empty())
            return -1;
    }
    out = m_lastAnswer;
    // Also done after a repeated answer, so that a segment missing now is still prepared for a
    // later request.
    PrepareLater(variant);
    return 0;
}

void HlsProxy::PrepareLater(const HlsVariantPtr &variant)
{
    std::shared_ptr<bool> stopped = m_stopped;
    // The flag is read when the timer fires, so a stop within the delay already counts. The lambda
    // holds the variant and the flag but not this, since the session may be deleted first.
    QTimer::singleShot(kPrepareDelayMs, [variant, stopped] {
        variant->Prepare(*stopped ? HlsSegment::PreloadDirect : HlsSegment::PreloadProxy);
    });
}

int HlsProxy::Seek(unsigned long long positionMs, double &segmentStart)
{
    HlsVariantPtr variant;
    if (CurrentVariant(variant) != 0)
        return -1;
    return variant->Seek(positionMs, segmentStart);
}

int HlsProxy::HandleSeek(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params)
{
    // A missing or unreadable pos gives 0, which seeks to the beginning.
    const unsigned long long position = params.value(QStringLiteral("pos")).toULongLong();
    double start = 0;
    const int result = Seek(position, start);
    if (result != 0) {
        qDebug() << "seek error " << result;
        return SendJson(connection, QJsonObject{{"code", 4}});
    }
    return SendJson(connection, QJsonObject{{"code", 0}, {"newStartPos", start}});
}

int HlsProxy::HandleSwitchVariant(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params)
{
    // A missing or unreadable index gives 0, the variant with the lowest bandwidth.
    const int index = params.value(QStringLiteral("index")).toInt();
    Dic request;
    request.insert({"newVariantIndex", index});
    if (!m_pOriginPlaylist || m_pOriginPlaylist->SwitchVariant(request) != 0)
        return SendJson(connection, QJsonObject{{"code", 5}});
    // newSegIndex is the sequence number the next new playlist will carry: after answers 0 to 6 it
    // is 7. A switch to the variant already playing succeeds too.
    return SendJson(connection, QJsonObject{{"code", 0},
                                            {"newVariantIndex", index},
                                            {"newSegIndex", static_cast<qint64>(m_answerCount)}});
}

// May run in the middle of another request's Serve, so it just reads the session's state. The
// records are found by the query's sessionId, whereas preloadPos comes from this session's own
// variant.
int HlsProxy::HandleMonitor(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params)
{
    const std::string sessionId = params.value(QStringLiteral("sessionId")).toStdString();
    std::string sip;
    std::string cip;
    GetCDNInfo(sessionId, sip, cip);
    std::vector<TsDownloadRecord> downloads;
    GetTsDownloadInfo(sessionId, downloads);
    std::vector<HttpRequestErrorInfo> errors;
    GetHttpRequestErrorInfo(sessionId, errors);

    QJsonArray downloadList;
    for (const TsDownloadRecord &record : downloads) {
        downloadList.append(QJsonObject{{"originAddress", QString::fromStdString(record.originAddress)},
                                        {"tsSize", record.tsSize},
                                        {"tsDuration", record.tsDuration},
                                        {"tsDownloadTime", record.tsDownloadTime},
                                        {"ts_cdnsip", QString::fromStdString(record.ts_cdnsip)},
                                        {"ts_cdncip", QString::fromStdString(record.ts_cdncip)}});
    }
    QJsonArray errorList;
    for (const HttpRequestErrorInfo &info : errors) {
        errorList.append(QJsonObject{{"url", QString::fromStdString(info.url)},
                                     {"time", QString::fromStdString(info.time)},
                                     {"message", QString::fromStdString(info.message)},
                                     {"httpCode", info.httpCode},
                                     {"httpData", QString::fromStdString(info.httpData)},
                                     {"ts_cdnsip", QString::fromStdString(info.ts_cdnsip)},
                                     {"ts_cdncip", QString::fromStdString(info.ts_cdncip)}});
    }
    QJsonObject answer{{"code", 0},
                       {"cdnsip", QString::fromStdString(sip)},
                       {"cdncip", QString::fromStdString(cip)},
                       {"tsDownload", downloadList},
                       {"httpError", errorList}};
    HlsVariantPtr variant;
    double start = 0;
    double duration = 0;
    // preloadPos is the end of the preloaded stretch: start 24 and duration 6 give 30. The key is
    // left out when nothing can be reported.
    if (m_pOriginPlaylist && m_pOriginPlaylist->GetCurrentVariant(variant) == 0
        && variant->GetPreloadInfo(start, duration) == 0)
        answer.insert(QStringLiteral("preloadPos"), start + duration);
    return SendJson(connection, answer);
}
