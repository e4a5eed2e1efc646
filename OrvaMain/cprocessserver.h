#pragma once

#include "NetLink/ctcpservermanager.h"

#include <functional>

class QTcpSocket;

// The server end of the local command service: listens on the configured loopback port (or one
// of the next two) and hands each record of a peer of this user to the callback.
class CProcessServer : public CTcpServerManager
{
    Q_OBJECT

public:
    using CallBack = std::function<void(const Cmd_Data &)>;
    using TableSource = std::function<QByteArray()>;

    explicit CProcessServer(QObject *parent = nullptr);
    ~CProcessServer() override;

    void setCallBackFun(CallBack callBack);
    void startListenClicents();
    // Where the kernel's TCP tables are read from when a peer's owner is checked.
    void setTableSource(TableSource source);

public slots:
    void on_receiveData(quint32 cid, CMD_DATA &data) override;

private:
    bool isSameUserPeer(const QTcpSocket &socket) const;

    CallBack m_callBack;
    TableSource m_tableSource;
};
