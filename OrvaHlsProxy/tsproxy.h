#pragma once

#include <QObject>
#include <memory>
#include <string>

class HttpConnection;
class SimpleHttpServer;

// Gives one origin segment a local route on the proxy's server; its own answer sends the
// player to the origin. When another proxy holds the route already, this one has none and its
// proxy address stays the origin address.
class TsProxy : public QObject
{
public:
    explicit TsProxy(const std::string &originAddress);
    ~TsProxy() override;

    void SetSessionId(const std::string &sessionId) { m_sessionId = sessionId; }
    void SetTsDuration(double seconds) { m_tsDuration = seconds; }
    const std::string &GetProxyAddress() const { return m_proxyAddress; }
    const std::string &GetOriginAddress() const { return m_originAddress; }
    bool HasRoute() const { return !m_route.empty(); }

    virtual int HandleTsRequest(std::shared_ptr<HttpConnection> connection);

protected:
    std::string m_originAddress;
    std::string m_route;
    std::string m_proxyAddress;
    std::string m_sessionId;
    double m_tsDuration = 0;

private:
    std::shared_ptr<SimpleHttpServer> m_server;
};
