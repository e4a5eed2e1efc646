#pragma once

#include "Common/base/common_global.h"
#include "Common/base/orvaerror.h"
#include "Common/nettool/chttpresponse.h"
#include "Common/nettool/cnetworkrequest.h"

#include <QJsonArray>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

class QHttpMultiPart;
class QIODevice;

// The placeholder of the channel id in the live screenshot address.
constexpr char CHANNEL_SIGN[] = "{channel}";

// Network operations of the common library, all static and synchronous on the caller's thread.
// comnettool.cpp: libcurl transport; comnettoolqt.cpp: the few requests made through Qt;
// comnettoolclock.cpp: server clock; comnettoolidentity.cpp: device and installation identity;
// comnettoolvdn.cpp: video-dispatch requests; comnettoolplaylist.cpp: HLS segment lists;
// comnettoolimage.cpp: video information and file downloads.
class ORVACOMMON_EXPORT ComNetTool : public QObject
{
    Q_OBJECT

public:
    ComNetTool();
    ~ComNetTool() override;

    // --- libcurl transport (comnettool.cpp) ---
    static CHttpResponse HttpRequestBase(const CNetworkRequest &request);
    // The same transfer with the body written to an open device instead of the response.
    static CHttpResponse HttpRequestToDevice(const CNetworkRequest &request, QIODevice *device);
    static std::string GetHttpInfo(const std::string &url, const std::string &method, long timeout,
                                   const std::string &body);
    static std::string HttpPostRequest(const std::string &url, const std::string &body);
    static std::pair<std::string, OrvaError> GetHttpInfo(const CNetworkRequest &request);
    // `finalUrl`, when given, receives the address the answer came from after redirects.
    static std::pair<std::string, OrvaError> GetHttpInfo(const CNetworkRequest &request, HttpHeaderList &headers,
                                                         std::string *finalUrl = nullptr);
    static std::string GetDomainFromUrl(const std::string &url);
    // Whether credentials may go to this address: https, or plain http to 127.0.0.1, ::1 or
    // localhost.
    static bool isSecureOrLoopback(const std::string &url);

    // Upper bound of the bytes (headers and body) one transfer may receive; larger replies fail.
    static void setReplySizeLimit(std::size_t bytes);
    static std::size_t replySizeLimit();
    static constexpr std::size_t kDefaultReplySizeLimit = 64u * 1024u * 1024u;
    // Appends `size` bytes to `buffer` unless it would then hold more than `cap`; the buffer's
    // allocation never grows past `cap` either, so a reply at the cap costs the cap, not twice it.
    static bool appendWithinCap(std::string &buffer, const char *data, std::size_t size,
                                std::size_t cap);
    // The CA bundle a TLS connection trusts when its request names none; empty: the system's.
    // Other TLS clients of the program (the download engine) use it too.
    static std::string defaultCaFile();
    // Redirects a transfer follows at most (libcurl and Qt requests alike).
    static constexpr int kMaxRedirects = 5;

    // --- Qt network requests (comnettoolqt.cpp) ---
    struct OldHttpResult
    {
        std::string body;
        std::string errText;
        int status = 0;
        QList<QNetworkCookie> cookies;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    // Asked before every redirect hop; false ends the request there, unsent.
    using HopCheck = std::function<bool(const QUrl &)>;
    // A redirect to another host drops the caller's "Cookie" header.
    static std::string GetHttpInfo(QNetworkRequest &request, QList<QNetworkCookie> &cookies,
                                   const std::string &body, bool isGet, long timeout,
                                   const HopCheck &hopCheck = HopCheck());
    static OldHttpResult OldHttpRequestBase(QNetworkRequest &request, const std::string &body,
                                            bool isGet, int timeout,
                                            const HopCheck &hopCheck = HopCheck());
    static std::string GetHttpInfo(QNetworkRequest &request, QHttpMultiPart *multiPart, int timeout);

    // "PKETU/<application version>/<operating-system text>"
    static QString userAgent();

    // --- Server clock (comnettoolclock.cpp) ---
    // Measures server time minus local time once; a reply that is not whole seconds of a
    // plausible date is refused like an unreachable service.
    static void SetMistimingBetweenServiceAndLocal();
    // Not before 2026-01-01 UTC, and at most five years after the later of that day and the
    // local clock (a local clock reset to its epoch still takes the service's time).
    static bool IsPlausibleServerTime(qint64 serverSeconds, qint64 localMs);
    static qint64 GetMistimingBetweenServiceAndLocal();
    // Seconds / milliseconds since 1970, corrected by the offset unless localOnly.
    static qint64 GetServiceTime(bool localOnly = false);
    static qint64 GetServiceMTime(bool localOnly = false);
    static std::string GetCurrentTimeStr();
    // From here on, reads on the calling thread never wait for the time service: while the clock
    // is unmeasured they get it as it stands and the measurement runs on a worker, one at a
    // time. Starts one now when the network is up.
    static void MeasureServerClockOffThread();
    // Waits for that worker's measurement, if one runs (bounded by the request's timeout).
    static void WaitForServerClockMeasurement();

    static std::atomic<qint64> m_mistiming; // milliseconds
    static std::atomic<bool> m_time_synchronization_succeeded;

    // --- Device and installation identity (comnettoolidentity.cpp) ---
    // "xx:xx:xx:xx:xx:xx" in lower case; empty when no interface has one.
    static std::string GetMacAddress();
    static std::string GetLocalIP();
    static std::string GetOrvaFileVersion();
    static std::string GetOrvaAppKey();
    static std::string GetOrvaClientID();
    static std::string GetOrvaSignature(const std::string &text);
    // Kept in VODOREZOZUVA.ini of the user-data folder, created on first use.
    static std::string GetOrvaUUID();
    static bool SetOrvaUUID();
    // "<uuid>,<application version>,<server seconds>"
    static std::string GetOrvaApiSign();
    static std::string GetUserId();

    // --- Video dispatch (comnettoolvdn.cpp, comnettoolplaylist.cpp) ---
    // Callers pass these as plain numbers.
    enum VdnType { VDN_LIVE = 0, VDN_VOD = 1, VDN_SHIFT = 2, VDN_ADVERT = 3 };
    // The client version sent as "vn" and signed into "vc".
    static constexpr char version[] = "1036";

    static std::string GetVdnVcmd5(int type, const std::string &id, const std::string &startTime);
    static std::string GetVideoVndRequestUrl(int type, const std::string &id,
                                             const std::string &startTime);
    static std::pair<std::string, OrvaError> GetVideoVndInfo(std::string url,
                                                             const std::string &vtoken);
    static std::pair<std::string, OrvaError> GetVideoVndInfo(int type, const std::string &id,
                                                             const std::string &startTime,
                                                             const std::string &vtoken);
    // ("hls_url", "default_stream") of the advert's stream information.
    static std::pair<std::string, std::string> GetVdnAdUrl(const std::string &advertId);
    static std::pair<std::string, std::string> parseVdnAdData(const std::string &reply);
    static std::pair<bool, OrvaError> reqTimeshiftAndLookbackVdnCopyrightInfo(
        int type, const std::string &channel, const std::string &startTime);
    // Appends {"url", "duration"} per segment; follows the best variant of a master playlist.
    static bool GetTsDownList(const QString &url, QJsonArray &list);
    // The reading half of GetTsDownList, on a playlist already fetched from `url`: appends its
    // segments, or gives the address of its best variant in `variant`. False when it is none.
    static bool readTsDownList(const QString &url, const std::string &body, QJsonArray &list, QString &variant);
    static std::string GetLiveTitle(const std::string &channel);

    // --- Video information and file downloads (comnettoolimage.cpp) ---
    static std::string GetVideoInfo(const std::string &videoId);
    static bool GetVideoImgAndPlayUrl(const std::string &videoId, std::string &imgUrl,
                                      std::string &playUrl);
    static std::string GetLiveVideoImg(const std::string &channel);
    static std::string GetLookBackVideoImg(const std::string &programKey,
                                           const std::string &channel);
    // The file appears, whole, only after a complete 200 reply; on failure there is no file.
    static bool SaveNetImage(const std::string &url, const std::string &path);
    static std::pair<bool, HttpHeaderList> SaveNetImage(const QNetworkRequest &request,
                                                        const std::string &body,
                                                        const std::string &path);

private:
    // Master playlists lead to further playlists; a chain longer than this is refused.
    static constexpr int kMaxPlaylistDepth = 4;
    static bool listPlaylist(const QString &url, QJsonArray &list, int depth);
};

// Write callbacks of the file downloads: append to `file` (a QIODevice) when it is open, and
// always take the whole piece, so a closed file never aborts a transfer.
ORVACOMMON_EXPORT size_t DownLoadCallback(char *data, size_t size, size_t count, void *file);
ORVACOMMON_EXPORT size_t DownLoadPicCallback(char *data, size_t size, size_t count, void *file);

namespace comnettool_testing {
// A CA bundle for every transfer that names none (the test authority); empty: the system's.
ORVACOMMON_EXPORT void setDefaultCaFile(const std::string &path);
// Forgets the measured server clock, as at process start.
ORVACOMMON_EXPORT void resetServerClock();
// Local milliseconds since 1970 for the server clock; null: the system clock.
ORVACOMMON_EXPORT void setLocalClock(qint64 (*clock)());
// Whether the network counts as reachable for the clock; null: the network watch.
ORVACOMMON_EXPORT void setNetworkCheck(bool (*check)());
} // namespace comnettool_testing
