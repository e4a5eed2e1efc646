#pragma once

#include "tools/devservice/connectionregistry.h"
#include "tools/devservice/faultrules.h"
#include "tools/devservice/pacing.h"
#include "tools/devservice/requestlog.h"
#include "tools/devservice/router.h"

#include <Poco/Net/Context.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/TCPServer.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace devservice {

// What every connection needs; owned by the service and outliving the servers.
struct ServerContext
{
    const Router *router = nullptr;
    RequestLog *log = nullptr;
    FaultRules *faults = nullptr;
    const Pacing *pacing = nullptr;
    std::function<int64_t()> nowMs;
    std::string origin;
};

struct PortInUse : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// HTTP/1.1 on 127.0.0.1: keep-alive up to 100 requests a connection, every reply with
// "Content-Length" and never chunked, bounded bodies, and a handler fault answered 500.
class HttpServer
{
public:
    static constexpr size_t kFormLimit = 64 * 1024;
    static constexpr size_t kMultipartLimit = 16 * 1024 * 1024;
    static constexpr int kRequestsPerConnection = 100;
    static constexpr const char *kRouteHeader = "X-Devservice-Route";

    explicit HttpServer(const ServerContext &context);
    ~HttpServer();

    // Binds the loopback port (0 picks one); with a TLS context the port speaks TLS only.
    // Throws PortInUse.
    void bind(int port, Poco::Net::Context::Ptr tls = nullptr);
    int port() const;
    void start();
    void stop();

private:
    const ServerContext &m_context;
    bool m_secure = false;
    std::unique_ptr<Poco::Net::ServerSocket> m_socket;
    std::unique_ptr<Poco::Net::TCPServer> m_server;
    std::shared_ptr<ConnectionRegistry> m_connections = std::make_shared<ConnectionRegistry>();
};

} // namespace devservice
