/*
 * Keeps one client socket to the local link and drives it from a repeating timer. Each tick looks
 * at the socket's state: unconnected leads to a connect attempt, connected to a keep-alive.
 * Incoming messages pass from the socket through a virtual slot to this object's own signal.
 * Connecting waits in the calling thread, so a tick or a send can block it for the length of the
 * wait.
 */
#include "NetLink/ctcpclientmanager.h"

#include "Common/config/comconfig.h"
#include "NetLink/ctcpsocket.h"

#include <QDebug>
#include <QTimer>

CTcpClientManager::CTcpClientManager(QObject *parent) : QObject(parent)
{
    init();
}

CTcpClientManager::~CTcpClientManager()
{
    if (m_socket) {
        // The socket has no parent and outlives this destructor until its deferred deletion runs,
        // so its signals are cut first.
        m_socket->disconnect(this);
        m_socket->deleteLater();
    }
    qDebug() << "NetLink Destruct" << "[" << "~CTcpClientManager" << "]";
}

void CTcpClientManager::init()
{
    if (!m_socket) {
        m_socket = new CTcpSocket(nullptr);
        connect(m_socket, &QAbstractSocket::connected, this, &CTcpClientManager::on_bulidConnect);
        connect(m_socket, &QAbstractSocket::disconnected, this, &CTcpClientManager::on_disConnect);
        connect(m_socket, &CTcpSocket::receiveData, this, &CTcpClientManager::on_receiveData);
    }
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setInterval(kReconnectIntervalMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, &CTcpClientManager::on_reconnect);
    // Nothing connects during construction: without an explicit request or a send, the first
    // attempt comes one interval later.
    m_reconnectTimer->start();
}

void CTcpClientManager::setReconnectInterval(int ms)
{
    m_reconnectTimer->start(ms);
}

void CTcpClientManager::connectTo(const QHostAddress &address, quint16 port, int waitMs)
{
    m_socket->connectToHost(address, port, QIODevice::ReadWrite);
    m_socket->waitForConnected(waitMs);
}

void CTcpClientManager::requestConnectService()
{
    const int port = ComConfig::instance()->getListenPort(false);
    // Checked before the narrowing to 16 bits, which would turn 70000 into port 4464.
    if (port <= 0 || port > 0xFFFF) {
        qDebug() << "requestConnectService" << "line:" << __LINE__ << "nPort error.";
        return;
    }
    connectTo(QHostAddress(QHostAddress::LocalHost), quint16(port), 100);
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        qDebug() << "requestConnectService" << "line:" << __LINE__ << "waitForConnected failed.";
}

void CTcpClientManager::requestConnectService(quint16 port)
{
    connectTo(QHostAddress(QHostAddress::LocalHost), port, 300);
}

void CTcpClientManager::requestConnectService(quint16 port, const QHostAddress &address)
{
    // Blocks the caller up to 30 s, as the interface fixes; the local connects wait 100 or 300 ms.
    connectTo(address, port, 30000);
}

void CTcpClientManager::sendData(unsigned int cid, Cmd_Data &data)
{
    // Only a fully unconnected socket is connected here; an attempt already under way is not
    // restarted.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        requestConnectService();
    m_socket->sendData(cid, data);
}

void CTcpClientManager::on_reconnect()
{
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        requestConnectService();
        break;
    case QAbstractSocket::ConnectedState: {
        Cmd_Data keepAlive;
        keepAlive.cmd = 109;
        keepAlive.cid = 1;
        keepAlive.reserved = -1;
        m_socket->sendData(1, keepAlive);
        break;
    }
    // While connecting or closing, the socket is left alone until a later tick.
    default:
        break;
    }
}

void CTcpClientManager::on_receiveData(quint32 cid, CMD_DATA &data)
{
    emit sigReceiveData(cid, data);
}

void CTcpClientManager::on_bulidConnect()
{
}

void CTcpClientManager::on_disConnect()
{
}
