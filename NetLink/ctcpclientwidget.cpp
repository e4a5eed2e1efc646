/*
 * Runs the client end of the link over one CTcpSocket. init() creates and wires the socket,
 * requestConnectService() connects it, and the connected signal sends a registration record under
 * the id looked up from the window name, so the name has to be set before connecting. When the
 * link drops, the socket is given up and exitApp() is emitted; a later connect request builds a
 * new one.
 */
#include "NetLink/ctcpclientwidget.h"

#include "NetLink/ctcpsocket.h"

#include <QDebug>

CTcpClientWidget::CTcpClientWidget(QWidget *parent) : QWidget(parent)
{
    initClientID();
    init();
}

CTcpClientWidget::~CTcpClientWidget()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    qDebug() << "NetLink Destruct" << "[" << "~CTcpClientWidget" << "]";
}

void CTcpClientWidget::initClientID()
{
    m_clientIds.clear();
    m_clientIds.insert(QStringLiteral("OrvaMain"), 1);
    m_clientIds.insert(QStringLiteral("OrvaService"), 2);
}

void CTcpClientWidget::init()
{
    if (m_socket)
        return;
    // The socket has no parent, so the destructor or on_disConnect() has to release it.
    m_socket = new CTcpSocket(nullptr);
    connect(m_socket, &QAbstractSocket::connected, this, &CTcpClientWidget::on_bulidConnect);
    connect(m_socket, &QAbstractSocket::disconnected, this, &CTcpClientWidget::on_disConnect);
    connect(m_socket, &CTcpSocket::receiveData, this, &CTcpClientWidget::on_receiveData);
}

void CTcpClientWidget::setWindName(const QString &name)
{
    m_windName = name;
    setWindowTitle(name);
}

quint32 CTcpClientWidget::getCIDbyName(const QString &name) const
{
    return m_clientIds.value(name, 0);
}

void CTcpClientWidget::requestConnectService(quint16 port)
{
    requestConnectService(port, QHostAddress(QHostAddress::LocalHost));
}

void CTcpClientWidget::requestConnectService(quint16 port, const QHostAddress &address)
{
    init();
    m_socket->connectToHost(address, port, QIODevice::ReadWrite);
    // Blocks the caller up to 30 s, as the interface fixes.
    m_socket->waitForConnected(30000);
}

void CTcpClientWidget::sendData(unsigned int cid, Cmd_Data &data)
{
    if (m_socket)
        m_socket->sendData(cid, data);
}

void CTcpClientWidget::on_bulidConnect()
{
    Cmd_Data registration;
    registration.cmd = 100;
    registration.cid = getCIDbyName(m_windName);
    registration.reserved = -1;
    // An empty but non-null array is written with a count of 0; a null one would be written as
    // 0xFFFFFFFF.
    registration.payload = QByteArray("");
    sendData(registration.cid, registration);
}

void CTcpClientWidget::on_disConnect()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    // This runs inside the socket's own disconnected signal, so the socket must outlive the call
    // and is deleted later.
    m_socket->deleteLater();
    m_socket = nullptr;
    emit exitApp();
}

void CTcpClientWidget::on_receiveData(quint32, CMD_DATA &)
{
}
