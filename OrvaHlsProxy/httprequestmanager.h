#pragma once

#include <QNetworkAccessManager>
#include <QString>

class QNetworkReply;

// Stores the client session id that every later request sends upstream as "clientsid".
int RecordClientSid(const QString &clientSid);

// The proxy's only road to the origin: every GET gets the proxy's headers, redirect and TLS
// policy. One per thread, created on first use there and kept while the thread runs.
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
