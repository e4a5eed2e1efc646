#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink_global.h"

#include <QHostAddress>
#include <QObject>

class CTcpServer;

// The server side of the local link. Subclasses handle each received record in on_receiveData.
class NETLINK_EXPORT CTcpServerManager : public QObject
{
    Q_OBJECT
public:
    explicit CTcpServerManager(QObject *parent = nullptr);
    ~CTcpServerManager() override;

    // Listens on the IPv4 loopback address only; any other address is refused. Port 0 picks
    // a free port (see serverPort()).
    bool listenClient(const QHostAddress &address, quint16 port);
    quint16 serverPort() const;
    void sendData(unsigned int cid, Cmd_Data &data);
    void disConnectClient();

public slots:
    virtual void on_receiveData(quint32 cid, CMD_DATA &data);

protected:
    CTcpServer *server() const { return m_server; }

private:
    CTcpServer *m_server = nullptr;
};
