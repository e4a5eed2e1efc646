/*
 * Keeps two maps in step: descriptors to the sockets it owns, and client ids to descriptors. A new
 * connection is adopted, put to the optional peer check and stored; a frame it delivers binds the
 * frame's client id to it before being passed on. sendData() follows both maps to find the socket,
 * and a disconnect removes the entries of that descriptor from both.
 */
#include "NetLink/ctcpserver.h"

#include <unistd.h>

#include "NetLink/ctcpsocket.h"

#include <QDebug>

CTcpServer::CTcpServer(QObject *parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::acceptError, this, &CTcpServer::onAcceptError);
}

CTcpServer::~CTcpServer()
{
    // The sockets have no parent, so they would outlive the server if not released here.
    stopAllConnected();
    m_clients.clear();
    qDebug() << "NetLink Destruct" << "[" << "~CTcpServer" << "]";
}

void CTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new CTcpSocket(nullptr);
    connect(socket, &CTcpSocket::tcpConnected, this, &CTcpServer::on_tcpConnected);
    connect(socket, &CTcpSocket::tcpDisconnected, this, &CTcpServer::on_tcpDisconnected);
    connect(socket, &CTcpSocket::receiveData, this, &CTcpServer::on_fromClientData);
    if (socket->setSocketHandel(handle)) {
        // The check runs after adoption, because the socket knows its peer's address and port only
        // then. Calling an empty std::function would throw, so it is tested first.
        if (m_peerCheck && !m_peerCheck(*socket)) {
            qWarning() << "[OrvaNetwork]" << "CTcpServer::incomingConnection" << "peer refused:"
                       << socket->peerAddress().toString() << socket->peerPort();
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            return;
        }
        m_sockets.insert(handle, socket);
    } else {
        qWarning() << "[OrvaNetwork]" << "CTcpServer::incomingConnection" << "cannot adopt"
                   << handle << socket->errorString();
        // The socket did not take the descriptor over, so it is still ours to close.
        ::close(static_cast<int>(handle));
        socket->deleteLater();
    }
}

void CTcpServer::on_fromClientData(quint32 cid, CMD_DATA &data)
{
    auto *socket = qobject_cast<CTcpSocket *>(sender());
    // sender() is null on a direct call, and a socket already taken from the map must not be bound
    // again; the record is passed on in either case. If id 2 arrives on descriptor 14 and then on
    // 15, replies go to 15, and closing 14 leaves that binding alone.
    if (socket && m_sockets.value(socket->getSocketHandel()) == socket)
        m_clients.insert(cid, socket->getSocketHandel());
    emit receiveClientData(cid, data);
}

void CTcpServer::sendData(unsigned int cid, Cmd_Data &data)
{
    const auto client = m_clients.constFind(cid);
    if (client == m_clients.constEnd())
        return;
    CTcpSocket *socket = m_sockets.value(client.value());
    if (socket)
        socket->sendData(cid, data);
}

void CTcpServer::on_tcpDisconnected(qintptr handel, quint16, QString)
{
    CTcpSocket *socket = m_sockets.take(handel);
    if (!socket)
        return;
    socket->deleteLater();
    // The descriptor number may come back with an unrelated connection: client ids bound to
    // this one must not follow it there.
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (it.value() == handel)
            it = m_clients.erase(it);
        else
            ++it;
    }
}

void CTcpServer::on_tcpConnected(qintptr, quint16, QString)
{
}

void CTcpServer::stopAllConnected()
{
    // The loop walks a copy, and signals are cut before closing, so no disconnect handler runs for
    // these sockets or changes the map being walked.
    const QMap<qintptr, CTcpSocket *> sockets = m_sockets;
    m_sockets.clear();
    m_clients.clear();
    for (CTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->disconnectFromHost();
        socket->deleteLater();
    }
}

void CTcpServer::onAcceptError(QAbstractSocket::SocketError socketError)
{
    if (socketError == QAbstractSocket::ConnectionRefusedError)
        qDebug() << "[OrvaNetwork]" << "The connection was refused by the peer (or timed out)";
    else if (socketError == QAbstractSocket::HostNotFoundError)
        qDebug() << "[OrvaNetwork]" << "The host address was not found";
}
