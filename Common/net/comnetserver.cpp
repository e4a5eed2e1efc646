#include "Common/net/comnetserver.h"

#include "Common/config/comconfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <chrono>
#include <random>

namespace {

unsigned drawNumber()
{
    thread_local std::minstd_rand generator{std::random_device{}()};
    return static_cast<unsigned>(generator());
}

// True when the network answered: connected, refused, closed or timed out (a slow site says
// nothing about the network); false when the host is unknown or the network is down.
bool probeHost(const QString &target, int timeoutMs)
{
    QString host = target.trimmed();
    QString portText;
    if (host.startsWith('[')) { // [IPv6]:port
        const int close = host.indexOf(']');
        if (close > 0) {
            if (host.mid(close + 1).startsWith(':'))
                portText = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (host.count(':') == 1) {
        portText = host.section(':', 1);
        host = host.section(':', 0, 0);
    }
    quint16 port = drawNumber() % 2 ? 443 : 80;
    bool ok = false;
    const uint explicitPort = portText.toUInt(&ok);
    if (ok && explicitPort > 0 && explicitPort <= 65535)
        port = static_cast<quint16>(explicitPort);
    if (host.isEmpty())
        return false;

    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host, port);
    if (socket.waitForConnected(timeoutMs)) {
        socket.close();
        return true;
    }
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::UnknownSocketError:
        return true;
    default:
        return false;
    }
}

} // namespace

ComNetServer::ComNetServer() : m_settings(probeSettings())
{
    initialize();
}

ComNetServer::~ComNetServer()
{
    stopWatch();
    qDebug() << "Common Destruct" << "[" << "~ComNetServer" << "]";
}

void ComNetServer::stopWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_running = false;
    }
    m_wake.notify_all();
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void ComNetServer::initialize()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    m_thread = std::thread(&ComNetServer::runCheckNetwork, this);
    // The watch uses Qt's network classes: it must end before Qt is torn down, also in a
    // process that never releases this object.
    qAddPostRoutine([] {
        if (ComNetServer *watch = ComNetServer::peekInstance())
            watch->stopWatch();
    });
}

bool ComNetServer::checkNetwork()
{
    return checkNetwork(probeSettings());
}

bool ComNetServer::checkNetwork(const ProbeSettings &settings)
{
    if (!settings.publicHosts.isEmpty()) {
        const QString &site = settings.publicHosts.at(drawNumber() % settings.publicHosts.size());
        if (probeHost(site, settings.connectTimeoutMs))
            return true;
    }
    return probeHost(settings.serviceHost, settings.connectTimeoutMs);
}

void ComNetServer::runCheckNetwork()
{
    if (!m_running || g_exit)
        return;
    for (;;) {
        const bool connected = checkNetwork(m_settings);
        m_connected = connected;
        if (!connected)
            qDebug() << "[OrvaPlayer]" << "runCheckNetwork" << " line: " << __LINE__
                     << "Internet check : no internet";
        emit sigCurrentNetwork(connected);
        if (!m_running)
            return;
        const int period = connected ? m_settings.onlinePeriodMs : m_settings.offlinePeriodMs;
        {
            std::unique_lock<std::mutex> lock(m_waitMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(period),
                            [this] { return !m_running; });
        }
        if (!m_running || g_exit)
            return;
    }
}

bool isHaveNetWork()
{
    return ComNetServer::instance()->isConnectedNetwork();
}

ComNetServer::ProbeSettings ComNetServer::probeSettings()
{
    ComConfig *config = ComConfig::instance();
    ProbeSettings settings;
    settings.publicHosts = config->m_netProbeHosts;
    settings.serviceHost = config->m_netServiceHost;
    if (config->m_netProbeTimeoutMs > 0)
        settings.connectTimeoutMs = config->m_netProbeTimeoutMs;
    // A period of nothing would probe without pause.
    if (config->m_netOnlinePeriodMs > 0)
        settings.onlinePeriodMs = config->m_netOnlinePeriodMs;
    if (config->m_netOfflinePeriodMs > 0)
        settings.offlinePeriodMs = config->m_netOfflinePeriodMs;
    return settings;
}
