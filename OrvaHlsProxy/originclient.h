#pragma once

#include "OrvaHlsProxy/dic.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

// The proxy's GETs of playlists: libcurl's multi interface driven by the calling thread's own
// event loop. A play's start waits for such a fetch, and Qt's network layer would hand every one
// to its HTTP thread and back, waking two threads that may sleep. One per thread, created on
// first use there and kept while the thread runs; every call comes from that thread.
//
// Each request carries the upstream headers; only http and https are fetched; redirects are
// followed up to kMaxRedirects, never from https to http; certificates and host names are
// verified. The outcome has "httpCode", "httpUrl" (the last address asked), "httpData", "cdnsip"
// and "cdncip"; a failure adds "errorCode" (a QNetworkReply::NetworkError, as the segment
// downloads report theirs) and "errorMessage". An HTTP error status is a failure with its body.
class OriginClient : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(Dic)>;
    static constexpr int kMaxRedirects = 5;

    static OriginClient *ForCurrentThread();
    ~OriginClient() override;

    // Starts a GET whose body may be at most `bodyLimit` bytes (<= 0: no limit); a larger one
    // fails as it grows, without "httpData". `done` runs once on this thread, from its event
    // loop, unless the request is cancelled first. Returns the request's ticket.
    quint64 Get(const QString &url, qint64 bodyLimit, Done done);
    // Ends the request now; its `done` never runs. An unknown or finished ticket is ignored.
    void Cancel(quint64 ticket);

    // The certificate authorities trusted instead of the system's, from a file of PEM
    // certificates; empty: the system's. Process-wide, for later requests.
    static void TrustOnly(const QString &caFile);

private:
    struct Transfer;
    struct Watchers
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    OriginClient();
    template <typename T>
    friend T *PerThread();

    void StartHop(Transfer &transfer);
    void HopEnded(Transfer &transfer, CURLcode result);
    // Takes the request out of the table, then tells its caller.
    void Finish(quint64 ticket, Dic outcome);
    void FailSoon(quint64 ticket, Dic outcome);
    void ReleaseHandle(Transfer &transfer);

    void Act(curl_socket_t socket, int events);
    void Reap();
    void Watch(curl_socket_t socket, int what);
    QSocketNotifier *Notifier(QSocketNotifier *existing, curl_socket_t socket, bool read, bool wanted);

    static int OnSocket(CURL *easy, curl_socket_t socket, int what, void *client, void *socketData);
    static int OnTimer(CURLM *multi, long timeoutMs, void *client);

    CURLM *m_multi = nullptr;
    QTimer m_timer;
    quint64 m_lastTicket = 0;
    std::map<quint64, std::unique_ptr<Transfer>> m_transfers;
    std::map<curl_socket_t, Watchers> m_sockets;
};
