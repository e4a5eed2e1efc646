#pragma once

#include "OrvaPlayer/orvaplayer_global.h"

#include <QObject>
#include <string>
#include <utility>

class OrvaP2P;

// The player manager's holder of the P2P adapter. It never starts the adapter, so every
// medium plays from its own address.
class ORVAPLAYER_EXPORT P2pCreateUrlThread : public QObject
{
    Q_OBJECT

public:
    P2pCreateUrlThread();
    ~P2pCreateUrlThread() override;

    // Always false: the outside engine is not started in this system.
    bool init();
    bool bInitSuccess();
    // (P2P address, error text), the adapter's answer unchanged.
    std::pair<std::string, std::string> getXP2pUrl(bool live, const std::string &url);

private:
    OrvaP2P *m_p2p = nullptr;
};
