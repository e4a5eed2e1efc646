#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QMap>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// One answer of the HTTP-DNS service for one host.
struct ORVACOMMON_EXPORT HttpsDnsInfo
{
    QString address;
    qint32 ttl = 0;        // seconds: older entries are refreshed by the thread
    qint32 maxAlive = 0;   // seconds: younger entries count as fresh
    qint64 savedTime = 0;  // seconds since 1970 (UTC)
};

// Resolves the service's host names through the HTTP-DNS service and keeps the answers; its
// own thread refreshes them in the background, any thread reads them through getIP. It also
// keeps the CA file with which TLS peers of the HTTP-DNS and VDN requests are verified.
class ORVACOMMON_EXPORT HttpDnsThread : public QThread, public Singleton<HttpDnsThread>
{
    Q_OBJECT
    friend class Singleton<HttpDnsThread>;

public:
    // The cached address of a host, or empty (then the thread asks the service soon).
    // Starts the thread when it is not running.
    QString getIP(QString host);
    // The local CA file, fetched first when missing; empty when there is none.
    QString GetCaFile();
    static bool CheckDownloadCaFile();
    // Stops the thread and waits for it; a stopped object does not run again.
    void close();

    // The thread's own steps, public so that tests can drive them directly.
    bool requestIPAddress();
    bool save(const QString &host, const QString &address, int ttl, int maxAlive);

    // The pause between passes of the background loop (5 s); set before the thread starts.
    void setPassInterval(std::chrono::milliseconds interval);
    // Seconds since 1970 for the cache's ages; set before the thread starts.
    void setClock(std::function<qint64()> clock);

protected:
    void run() override;

private:
    HttpDnsThread();
    ~HttpDnsThread() override;

    // The CA file's address and local path; false when there is no usable address.
    static bool caFileLocation(QString *url, QString *path);
    qint64 now() const;
    void stopAndWait();

    std::atomic<bool> m_stop{false};
    bool m_firstRequest = true;
    int m_serviceIndex = 0;
    std::atomic<bool> m_cacheComplete{true};
    std::atomic<bool> m_toldUnconfigured{false};
    mutable std::mutex m_mutex;
    QMap<QString, HttpsDnsInfo> m_cache;

    std::mutex m_sleepLock;
    std::condition_variable m_wake;
    std::chrono::milliseconds m_passInterval{5000};
    std::function<qint64()> m_clock;
};
