#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink_global.h"

#include <QHostAddress>
#include <QObject>

class CTcpSocket;
class QTimer;

// A client of the local link for a process without a window: connects to the configured port,
// reconnects while the link is down and sends a keep-alive while it is up.
class NETLINK_EXPORT CTcpClientManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReconnectIntervalMs = 5000;

    explicit CTcpClientManager(QObject *parent = nullptr);
    ~CTcpClientManager() override;

    // To the port of the "Network/port" setting on 127.0.0.1, waiting up to 100 ms.
    void requestConnectService();
    void requestConnectService(quint16 port);
    void requestConnectService(quint16 port, const QHostAddress &address);
    void sendData(unsigned int cid, Cmd_Data &data);

    void setReconnectInterval(int ms);
    CTcpSocket *socket() const { return m_socket; }

signals:
    void sigReceiveData(quint32 cid, CMD_DATA &data);

public slots:
    virtual void on_receiveData(quint32 cid, CMD_DATA &data);
    void on_bulidConnect();
    void on_disConnect();
    void on_reconnect();

private:
    void init();
    void connectTo(const QHostAddress &address, quint16 port, int waitMs);

    CTcpSocket *m_socket = nullptr;
    QTimer *m_reconnectTimer = nullptr;
};
