#pragma once

#include "TestKit/headerlist.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <curl/curl.h>

// A blocking libcurl fetch for the fixture server's tests: the calling thread waits while the
// server answers on its own.
struct CurlOptions
{
    QByteArray method;              // empty: GET, or POST when a body is given
    QByteArray body;
    bool chunkedUpload = false;     // send the body with Transfer-Encoding: chunked
    QVector<QByteArray> headers;    // "Name: value"
    QString caFile;                 // trust only this CA
    bool followRedirects = false;
    bool pathAsIs = false;          // keep "/../" in the URL as written
    bool forbidReuse = false;
    bool noBody = false;            // HEAD
    long timeoutMs = 10000;
};

struct CurlResult
{
    CURLcode code = CURLE_OK;
    long status = 0;
    QByteArray body;
    testkit::HeaderList headers;    // of the last answer
    QString effectiveUrl;
    int bodyCallbacks = 0;          // how many pieces the body came in
};

// One handle for several fetches, so that libcurl may reuse its connection.
class CurlSession
{
public:
    CurlSession();
    ~CurlSession();
    CurlSession(const CurlSession &) = delete;
    CurlSession &operator=(const CurlSession &) = delete;

    CurlResult fetch(const QString &url, const CurlOptions &options = {});

private:
    CURL *m_curl;
};

inline CurlResult curlFetch(const QString &url, const CurlOptions &options = {})
{
    CurlSession session;
    return session.fetch(url, options);
}
