#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

class HttpConnection;
class QTcpServer;

using HttpHandler = std::function<int(std::shared_ptr<HttpConnection>)>;

// The proxy's HTTP/1.1 server: one request per connection, every answer closes it. Runs on the
// event loop of the thread that owns it; handlers are called there, synchronously.
class SimpleHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit SimpleHttpServer(QObject *parent = nullptr);
    ~SimpleHttpServer() override;

    // Listens on 127.0.0.1 only (0: a free port). 0 on success, -1 on failure.
    int Start(unsigned short port);
    int Stop();
    // The listening port, 0 when not listening.
    int Port() const;

    // 0, or -1 when the path (cut at '?') is taken; the first handler stays.
    int RegisterRouter(std::string path, HttpHandler handler);
    int UnRegisterRouter(std::string path);
    int Router(std::shared_ptr<HttpConnection> connection);

    int StartConnection(std::shared_ptr<HttpConnection> connection);
    int EndConnection(std::shared_ptr<HttpConnection> connection);
    size_t ConnectionCount() const { return m_connections.size(); }

private slots:
    void OnNewConnection();
    void OnAcceptError(QAbstractSocket::SocketError error);

private:
    // A page in a browser can reach a loopback port through a DNS name it controls; only a
    // request addressed to this server by its loopback name and port is served.
    bool IsLocalHost(const HttpConnection &connection) const;

    QTcpServer *m_listener = nullptr;
    std::map<std::string, HttpHandler> m_routes;
    std::map<HttpConnection *, std::shared_ptr<HttpConnection>> m_connections;
};

// The process's one server, created and started on the first call. 0, or -1 when it could not
// listen (a later call tries again).
int GetServer(std::shared_ptr<SimpleHttpServer> &out);
