#include "OrvaHlsProxy/tsproxyregistry.h"

#include "OrvaHlsProxy/tsdownloadstreamproxy.h"

#include <QCoreApplication>
#include <QDebug>
#include <map>

namespace {

// Proxies without a route of their own share their origin address when several sessions
// prepare one segment, so one address may name several; each stop ends the oldest of them.
std::multimap<std::string, TsProxy *> g_proxies;
bool g_cleanupAdded = false;

void StopAll()
{
    std::multimap<std::string, TsProxy *> proxies = std::move(g_proxies);
    g_proxies.clear();
    for (auto &entry : proxies)
        delete entry.second;
}

} // namespace

int StartTsProxy(const std::string &originAddress, const std::string &sessionId, double tsDuration,
                 std::string &proxyAddress)
{
    auto *proxy = new TsDownloadStreamProxy(originAddress);
    proxy->SetSessionId(sessionId);
    proxy->SetTsDuration(tsDuration);
    proxyAddress = proxy->GetProxyAddress();
    if (proxyAddress.empty()) {
        qDebug() << "create ts proxy fail. origin ts address is " << QString::fromStdString(originAddress);
        delete proxy;
        return -1;
    }
    g_proxies.emplace(proxyAddress, proxy);
    if (!g_cleanupAdded) {
        // Downloads and held connections must end while the event dispatcher still exists.
        qAddPostRoutine(&StopAll);
        g_cleanupAdded = true;
    }
    return 0;
}

int StopTsProxy(const std::string &address)
{
    const auto it = g_proxies.find(address);
    if (it == g_proxies.end()) {
        qDebug() << "no such ts proxy " << QString::fromStdString(address);
        return -1;
    }
    TsProxy *proxy = it->second;
    g_proxies.erase(it);
    delete proxy;
    return 0;
}

const TsProxy *FindTsProxy(const std::string &address)
{
    const auto it = g_proxies.find(address);
    return it == g_proxies.end() ? nullptr : it->second;
}
