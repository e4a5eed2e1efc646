#include "OrvaMain/platform/showrequestserver.h"

#include "OrvaMain/platform/showrequest.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

// A client that has not sent the whole request by then is dropped.
constexpr int kConnectionLifeMs = 2000;

void drop(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

ShowRequestServer::ShowRequestServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ShowRequestServer::acceptPending);
}

ShowRequestServer::~ShowRequestServer() = default;

bool ShowRequestServer::listen(const QString &name)
{
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

QString ShowRequestServer::fullServerName() const
{
    return m_server->fullServerName();
}

void ShowRequestServer::acceptPending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Never more than the request is buffered, whatever the client sends.
        socket->setReadBufferSize(ShowRequest::kRequest.size());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kConnectionLifeMs, socket, [socket] { drop(socket); });
        readFrom(socket);
    }
}

void ShowRequestServer::readFrom(QLocalSocket *socket)
{
    const QByteArray &request = ShowRequest::kRequest;
    if (socket->bytesAvailable() < request.size()) {
        if (!request.startsWith(socket->peek(request.size())))
            drop(socket);
        return;
    }
    if (socket->read(request.size()) != request) {
        drop(socket);
        return;
    }
    socket->disconnect(this);
    emit showRequested();
    socket->write(ShowRequest::kAnswer);
    socket->disconnectFromServer();
}
