#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>

class QNetworkReply;

// Stores the client session id that every later request sends upstream as "clientsid".
int RecordClientSid(const QString &clientSid);

// The fields every request upstream carries: the proxy's "User-Agent", and "clientsid" once
// one was recorded.
QList<QPair<QByteArray, QByteArray>> UpstreamHeaders();

// Only http and https go upstream. Empty for those; for any other scheme, the error text of its
// refusal, worded as Qt's network layer words it.
QString RefusedSchemeText(const QString &scheme);

// The proxy's road to the origin for segments (playlists come through OriginClient): every GET
// gets the upstream headers and the same redirect and TLS policy. One per thread, created on
// first use there and kept while the thread runs.
class HttpRequestManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    static constexpr int kMaxRedirects = 5;

    // The manager of the calling thread.
    static HttpRequestManager *ForCurrentThread();

    HttpRequestManager();
    ~HttpRequestManager() override;

    // Only http and https are fetched; any other address gets a reply that fails with
    // ProtocolUnknownError without a request being made.
    QNetworkReply *Get(const QString &url);
};
