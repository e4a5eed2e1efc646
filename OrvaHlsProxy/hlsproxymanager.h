#pragma once

#include <QMap>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <string>

class HlsProxy;
class HttpConnection;
class HlsProxyPortMemory;
class QTimer;
class SimpleHttpServer;

// Owns the play sessions of the proxy process: publishes the server's port, answers the
// control route's start and stop, and deletes sessions nobody asks for any more.
class HlsProxyManager
{
public:
    static constexpr const char *kControlRoute = "/hls_proxy_manager";
    static constexpr int kDefaultCleanupMs = 10000;
    static constexpr auto kDefaultStoppedIdle = std::chrono::seconds(15);
    static constexpr auto kDefaultActiveIdle = std::chrono::minutes(30);

    HlsProxyManager();
    ~HlsProxyManager();
    HlsProxyManager(const HlsProxyManager &) = delete;
    HlsProxyManager &operator=(const HlsProxyManager &) = delete;

    // How often the cleanup runs, and how long a stopped or a still active session may go
    // without a request before it is deleted.
    void SetCleanupIntervalMs(int ms) { m_cleanupMs = ms; }
    void SetIdleLimits(std::chrono::microseconds stopped, std::chrono::microseconds active);

    int Start();
    int Stop();
    int HandleStartPlayProxy(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params);
    int HandleStopPlayProxy(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params);
    int ClearUnusedPlayProxy();

    size_t SessionCount() const { return m_sessions.size(); }

private:
    int PublishPort(int port);

    std::shared_ptr<SimpleHttpServer> m_server;
    std::multimap<std::string, HlsProxy *> m_sessions;
    // Sessions whose start waits for the origin, and whether a stop came meanwhile.
    std::map<std::string, bool> m_starting;
    QTimer *m_cleanupTimer = nullptr;
    std::unique_ptr<HlsProxyPortMemory> m_portMemory;
    int m_cleanupMs = kDefaultCleanupMs;
    std::chrono::microseconds m_stoppedIdle = kDefaultStoppedIdle;
    std::chrono::microseconds m_activeIdle = kDefaultActiveIdle;
};

