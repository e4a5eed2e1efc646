#pragma once

#include "Common/base/common_global.h"
#include "Common/base/singleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Whether the internet can be reached: a thread probes a public site (the service's own site as
// fall-back) with a TCP connection, keeps the answer and signals it after every probe.
class ORVACOMMON_EXPORT ComNetServer : public QObject, public Singleton<ComNetServer>
{
    Q_OBJECT
    friend class Singleton<ComNetServer>;

public:
    // Probe targets ("host" or "host:port"; without a port 80 or 443 is drawn) and periods.
    struct ProbeSettings
    {
        QStringList publicHosts;
        QString serviceHost;
        int connectTimeoutMs = 2000;
        int onlinePeriodMs = 10000;
        int offlinePeriodMs = 2000;
    };
    // The current settings (ComConfig), the built-in values where a key is missing.
    static ProbeSettings probeSettings();

    bool isConnectedNetwork() const { return m_connected; }
    void initialize();
    // Ends the watch and waits for its thread; the last answer stays readable.
    void stopWatch();
    static bool checkNetwork();
    static bool checkNetwork(const ProbeSettings &settings);

signals:
    void sigCheckNetwork();
    void sigCurrentNetwork(bool isConnected);

private:
    ComNetServer();
    ~ComNetServer() override;
    void runCheckNetwork();

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_running{true};
    std::thread m_thread;
    std::mutex m_threadMutex;   // start and join of m_thread
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    ProbeSettings m_settings;
};

// The last probe's answer; starts the watch on first use and is false until it has probed.
ORVACOMMON_EXPORT bool isHaveNetWork();
