#include "OrvaHlsProxy/simplehttpserver.h"

#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/processwide.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <mutex>
#include <vector>

namespace {

std::string CutAtQuery(const std::string &path)
{
    return path.substr(0, path.find('?'));
}

} // namespace

SimpleHttpServer::SimpleHttpServer(QObject *parent) : QObject(parent) {}

SimpleHttpServer::~SimpleHttpServer()
{
    // A handler may still hold a connection; ended, it no longer reaches back to this server.
    std::vector<std::shared_ptr<HttpConnection>> open;
    for (auto &entry : m_connections)
        open.push_back(entry.second);
    for (auto &connection : open)
        connection->Terminate();
    m_connections.clear();
}

int SimpleHttpServer::Start(unsigned short port)
{
    m_listener = new QTcpServer(this);
    m_listener->setMaxPendingConnections(5);
    connect(m_listener, &QTcpServer::newConnection, this, &SimpleHttpServer::OnNewConnection);
    connect(m_listener, &QTcpServer::acceptError, this, &SimpleHttpServer::OnAcceptError);
    if (m_listener->listen(QHostAddress::LocalHost, port)) {
        qDebug() << "address:" << m_listener->serverAddress().toString() << "port:" << m_listener->serverPort();
        return 0;
    }
    qDebug() << m_listener->errorString();
    delete m_listener;
    m_listener = nullptr;
    return -1;
}

int SimpleHttpServer::Stop()
{
    if (m_listener) {
        m_listener->disconnect();
        if (m_listener->isListening())
            m_listener->close();
    }
    return 0;
}

int SimpleHttpServer::Port() const
{
    return m_listener && m_listener->isListening() ? m_listener->serverPort() : 0;
}

int SimpleHttpServer::RegisterRouter(std::string path, HttpHandler handler)
{
    path = CutAtQuery(path);
    if (m_routes.count(path)) {
        qDebug() << "router exist: " << QString::fromStdString(path);
        return -1;
    }
    m_routes.emplace(std::move(path), std::move(handler));
    return 0;
}

int SimpleHttpServer::UnRegisterRouter(std::string path)
{
    m_routes.erase(CutAtQuery(path));
    return 0;
}

bool SimpleHttpServer::IsLocalHost(const HttpConnection &connection) const
{
    const std::vector<std::string> hosts = connection.RequestHeaderValues("Host");
    if (hosts.empty())
        return false;
    const std::string port = ":" + std::to_string(Port());
    for (const std::string &host : hosts) {
        if (strcasecmp(host.c_str(), ("127.0.0.1" + port).c_str()) != 0
            && strcasecmp(host.c_str(), ("localhost" + port).c_str()) != 0)
            return false;
    }
    return true;
}

int SimpleHttpServer::Router(std::shared_ptr<HttpConnection> connection)
{
    std::string path = connection->Url();
    const std::string::size_type mark = path.find('?');
    if (mark != std::string::npos) {
        connection->SetQuery(path.substr(mark + 1));
        path.resize(mark);
    }
    if (!IsLocalHost(*connection)) {
        qDebug() << "foreign host for " << QString::fromStdString(path);
        connection->Send(QByteArray("403"), 403);
        return 0;
    }
    const auto route = m_routes.find(path);
    if (route == m_routes.end()) {
        qDebug() << "no register router " << QString::fromStdString(path);
        connection->Send(QByteArray("404"), 404);
        return 0;
    }
    // A copy: the handler may unregister its own route while it runs.
    const HttpHandler handler = route->second;
    handler(connection);
    return 0;
}

int SimpleHttpServer::StartConnection(std::shared_ptr<HttpConnection> connection)
{
    HttpConnection *key = connection.get();
    m_connections.emplace(key, std::move(connection));
    return 0;
}

int SimpleHttpServer::EndConnection(std::shared_ptr<HttpConnection> connection)
{
    m_connections.erase(connection.get());
    return 0;
}

void SimpleHttpServer::OnNewConnection()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection())
        StartConnection(std::make_shared<HttpConnection>(socket, this));
}

void SimpleHttpServer::OnAcceptError(QAbstractSocket::SocketError)
{
    qDebug() << "OnAcceptError" << m_listener->errorString();
}

namespace {

std::mutex g_serverMutex;
std::shared_ptr<SimpleHttpServer> g_server;

void ReleaseServer()
{
    ReleaseLocked(g_serverMutex, g_server);
}

} // namespace

int GetServer(std::shared_ptr<SimpleHttpServer> &out)
{
    std::lock_guard<std::mutex> lock(g_serverMutex);
    if (!g_server) {
        auto *server = new SimpleHttpServer(nullptr);
        if (server->Start(0) != 0) {
            delete server;
            return -1;
        }
        g_server.reset(server, [](SimpleHttpServer *s) {
            s->Stop();
            delete s;
        });
        // Sockets and timers must go while the application's event dispatcher still exists.
        qAddPostRoutine(&ReleaseServer);
    }
    out = g_server;
    return 0;
}
