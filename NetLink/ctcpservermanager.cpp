/*
 * Wraps one CTcpServer, which it creates and releases, and passes each received record to the
 * virtual on_receiveData(). Listening, sending and dropping clients are forwarded to it; dropping
 * clients leaves the server listening, so they can connect again.
 */
#include "NetLink/ctcpservermanager.h"

#include "NetLink/ctcpserver.h"

#include <QDebug>

CTcpServerManager::CTcpServerManager(QObject *parent)
    : QObject(parent), m_server(new CTcpServer(nullptr))
{
    // A slot connected by member pointer is still dispatched virtually, so a subclass's override
    // is called without a connect of its own.
    connect(m_server, &CTcpServer::receiveClientData, this, &CTcpServerManager::on_receiveData);
}

CTcpServerManager::~CTcpServerManager()
{
    if (m_server) {
        m_server->stopAllConnected();
        m_server->close();
        m_server->disconnect(this);
        m_server->deleteLater();
    }
    qDebug() << "NetLink Destruct" << "[" << "~CTcpServerManager" << "]";
}

bool CTcpServerManager::listenClient(const QHostAddress &address, quint16 port)
{
    if (!m_server)
        return false;
    // Any local process can connect, so the link must never be reachable from elsewhere.
    if (address != QHostAddress(QHostAddress::LocalHost)) {
        qWarning() << "[OrvaNetwork]" << "CTcpServerManager::listenClient" << "refusing address"
                   << address.toString() << "- the link listens on 127.0.0.1 only";
        return false;
    }
    return m_server->listen(address, port);
}

quint16 CTcpServerManager::serverPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void CTcpServerManager::sendData(unsigned int cid, Cmd_Data &data)
{
    if (m_server)
        m_server->sendData(cid, data);
}

void CTcpServerManager::disConnectClient()
{
    if (m_server)
        m_server->stopAllConnected();
}

// The record lives on the parser's stack; an override that needs it later must copy it.
void CTcpServerManager::on_receiveData(quint32, CMD_DATA &)
{
}
