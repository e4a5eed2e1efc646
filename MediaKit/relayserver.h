#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;
class QTcpSocket;

namespace mediakit {

class PlaylistRelay;

// The relay's HTTP side, living on the relay's thread: one GET per connection, answered from
// the origin through QNetworkAccessManager (TLS verified, redirects bounded).
class RelayServer : public QObject
{
    Q_OBJECT
public:
    explicit RelayServer(PlaylistRelay *relay);

    static constexpr int MaxHeadBytes = 16 * 1024;
    static constexpr int FetchTimeoutMs = 10000;

public slots:
    quint16 listen();
    void shutdown();

private:
    void accept();
    void read(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const QByteArray &head);
    void answer(QPointer<QTcpSocket> socket, QNetworkReply *reply, const QString &token, bool headOnly,
                bool fromStart);
    static void respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                        bool headOnly);

    PlaylistRelay *m_relay;
    QTcpServer *m_server = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QHash<QTcpSocket *, QByteArray> m_heads;
};

} // namespace mediakit
