#pragma once

#include "NetLink/cmddata.h"

#include <QObject>

class CProcessServer;
class OrvaMainViewModelDao;

// Lets another local process of this user show the window, play a medium or switch the first
// page over the local link. The program builds it but does not create it.
class CProcessManager : public QObject
{
    Q_OBJECT

public:
    CProcessManager(OrvaMainViewModelDao *factory, QObject *parent = nullptr);
    ~CProcessManager() override;

    void runTcpService();
    void runOrvaService();
    void sendData(unsigned int cid, Cmd_Data &data);
    void callBackFun(const Cmd_Data &data);
    void delayPlayVideo();

    CProcessServer *server() const { return m_server; }
    const Cmd_Data &pendingRecord() const { return m_pending; }

public slots:
    void slotHasLaunch();

signals:
    void sigActiveWindow();

private:
    void handleActivation(int subType, const QString &text);

    CProcessServer *m_server = nullptr;
    OrvaMainViewModelDao *m_factory = nullptr;
    Cmd_Data m_pending;
    bool m_launched = true;
};
