#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink_global.h"

#include <QMap>
#include <QTcpServer>
#include <functional>

class CTcpSocket;

// Accepts local connections and learns from each received frame which connection a client id
// is on; replies go to the connection that last sent that client id.
class NETLINK_EXPORT CTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    // Decides, once a connection is accepted, whether its peer may talk to this server.
    using PeerCheck = std::function<bool(const QTcpSocket &)>;

    explicit CTcpServer(QObject *parent = nullptr);
    ~CTcpServer() override;

    // Connections whose peer the check refuses are closed before any record is read.
    void setPeerCheck(PeerCheck check) { m_peerCheck = std::move(check); }

    // Sends to the connection bound to `cid`; nothing when there is none.
    void sendData(unsigned int cid, Cmd_Data &data);
    void stopAllConnected();
    int connectionCount() const { return m_sockets.size(); }

signals:
    void receiveClientData(quint32 cid, CMD_DATA &data);

public slots:
    void onAcceptError(QAbstractSocket::SocketError socketError);
    void on_tcpDisconnected(qintptr handel, quint16 nport, QString strAddress);
    void on_tcpConnected(qintptr handel, quint16 nport, QString strAddress);
    void on_fromClientData(quint32 cid, CMD_DATA &data);

protected:
    void incomingConnection(qintptr handle) override;

private:
    QMap<quint32, qintptr> m_clients;
    QMap<qintptr, CTcpSocket *> m_sockets;
    PeerCheck m_peerCheck;
};
