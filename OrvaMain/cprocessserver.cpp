#include "OrvaMain/cprocessserver.h"

#include "Common/config/comconfig.h"
#include "NetLink/ctcpserver.h"
#include "NetLink/proctcptable.h"

#include <QDebug>
#include <QTcpSocket>
#include <unistd.h>

CProcessServer::CProcessServer(QObject *parent)
    : CTcpServerManager(parent), m_tableSource([] { return ProcTcpTable::read(); })
{
    // Any local account can reach a loopback port; only this user's processes may drive the
    // application.
    server()->setPeerCheck([this](const QTcpSocket &socket) { return isSameUserPeer(socket); });
}

CProcessServer::~CProcessServer()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~CProcessServer" << "]";
    // The listening server outlives this object by a moment (it is deleted later).
    server()->setPeerCheck([](const QTcpSocket &) { return false; });
    m_callBack = nullptr;
}

void CProcessServer::setCallBackFun(CallBack callBack)
{
    m_callBack = std::move(callBack);
}

void CProcessServer::setTableSource(TableSource source)
{
    m_tableSource = std::move(source);
}

void CProcessServer::startListenClicents()
{
    const int port = ComConfig::instance()->getListenPort(true);
    for (int candidate = port; candidate < port + 3; ++candidate) {
        if (candidate <= 0 || candidate > 0xFFFF)
            continue;
        if (listenClient(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(candidate))) {
            ComConfig::instance()->setListenPort(candidate);
            return;
        }
    }
    qDebug() << "[OrvaMain]" << __FUNCTION__ << " line: " << __LINE__ << "no free port from" << port;
}

void CProcessServer::on_receiveData(quint32, CMD_DATA &data)
{
    if (m_callBack)
        m_callBack(data);
}

bool CProcessServer::isSameUserPeer(const QTcpSocket &socket) const
{
    // The peer's own end of the connection is the row whose local end is our remote one.
    const auto owner = ProcTcpTable::ownerOf(ProcTcpTable::parse(m_tableSource()), socket.peerAddress(),
                                             socket.peerPort(), socket.localAddress(), socket.localPort());
    return owner && *owner == static_cast<uint>(::geteuid());
}
