/*
 * Registers the path of an origin address as a local route and answers requests there with a 301
 * to that address.
 */
#include "OrvaHlsProxy/tsproxy.h"

#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/simplehttpserver.h"

#include <QUrl>

TsProxy::TsProxy(const std::string &originAddress)
    : m_originAddress(originAddress), m_proxyAddress(originAddress)
{
    if (GetServer(m_server) != 0)
        return;
    const QUrl url(QString::fromStdString(originAddress), QUrl::TolerantMode);
    if (!url.isValid())
        return;
    // The query is left out: /a/1.ts?k=2 is served under /a/1.ts.
    const std::string route = url.path(QUrl::FullyEncoded).toStdString();
    if (m_server->RegisterRouter(route, [this](std::shared_ptr<HttpConnection> connection) {
            return HandleTsRequest(std::move(connection));
        }) != 0)
        return;
    // Set only after registration succeeds, so the destructor never removes a route that another
    // proxy holds.
    m_route = route;
    m_proxyAddress = "http://127.0.0.1:" + std::to_string(m_server->Port()) + m_route;
}

TsProxy::~TsProxy()
{
    if (m_server && !m_route.empty())
        m_server->UnRegisterRouter(m_route);
}

int TsProxy::HandleTsRequest(std::shared_ptr<HttpConnection> connection)
{
    connection->SetResponHeader("location", m_originAddress);
    connection->Send(QByteArray("301"), 301);
    return 0;
}
