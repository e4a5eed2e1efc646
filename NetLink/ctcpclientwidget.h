#pragma once

#include "NetLink/cmddata.h"
#include "NetLink/netlink_global.h"

#include <QHostAddress>
#include <QMap>
#include <QWidget>

class CTcpSocket;

// A client of the local link for a process with a window. It registers under the client id of
// its window name when connected, and asks its process to end when the link goes down.
class NETLINK_EXPORT CTcpClientWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTcpClientWidget(QWidget *parent = nullptr);
    ~CTcpClientWidget() override;

    void setWindName(const QString &name);
    quint32 getCIDbyName(const QString &name) const;
    void requestConnectService(quint16 port);
    void requestConnectService(quint16 port, const QHostAddress &address);
    // Nothing is sent once the link has gone down.
    void sendData(unsigned int cid, Cmd_Data &data);

signals:
    void exitApp();

public slots:
    virtual void on_receiveData(quint32 cid, CMD_DATA &data);
    void on_bulidConnect();
    void on_disConnect();

private:
    void initClientID();
    void init();

    QString m_windName;
    QMap<QString, quint32> m_clientIds;
    CTcpSocket *m_socket = nullptr;
};
