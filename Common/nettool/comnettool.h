#pragma once

#include "common_global.h"
#include "chttpresponse.h"
#include "cnetworkrequest.h"
#include "orvaerror.h"

#include <QList>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QObject>
#include <cstddef>
#include <string>
#include <utility>

class QHttpMultiPart;

// Network operations of the common library, all static and synchronous on the caller's thread.
// comnettool.cpp: libcurl transport; comnettoolqt.cpp: the few requests made through Qt.
class ORVACOMMON_EXPORT ComNetTool : public QObject
{
    Q_OBJECT

public:
    ComNetTool();
    ~ComNetTool() override;

    // --- libcurl transport (comnettool.cpp) ---
    static CHttpResponse HttpRequestBase(const CNetworkRequest &request);
    static std::string GetHttpInfo(const std::string &url, const std::string &method, long timeout,
                                   const std::string &body);
    static std::string HttpPostRequest(const std::string &url, const std::string &body);
    static std::pair<std::string, OrvaError> GetHttpInfo(const CNetworkRequest &request);
    static std::pair<std::string, OrvaError> GetHttpInfo(const CNetworkRequest &request,
                                                         HttpHeaderList &headers);
    static std::string GetDomainFromUrl(const std::string &url);

    // libcurl's process-wide initialisation, done once whichever thread asks first.
    static void initCurl();
    // Upper bound of the bytes (headers and body) one transfer may receive; larger replies fail.
    static void setReplySizeLimit(std::size_t bytes);
    static std::size_t replySizeLimit();
    static constexpr std::size_t kDefaultReplySizeLimit = 64u * 1024u * 1024u;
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
    static std::string GetHttpInfo(QNetworkRequest &request, QList<QNetworkCookie> &cookies,
                                   const std::string &body, bool isGet, long timeout);
    static OldHttpResult OldHttpRequestBase(QNetworkRequest &request, const std::string &body,
                                            bool isGet, int timeout);
    static std::string GetHttpInfo(QNetworkRequest &request, QHttpMultiPart *multiPart, int timeout);

    // "PKETU/<application version>/<operating-system text>"
    static QString userAgent();
};
