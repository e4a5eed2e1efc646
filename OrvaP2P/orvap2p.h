#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaP2P/orvap2p_global.h"

#include <QObject>
#include <atomic>
#include <string>
#include <utility>

// The P2P stream adapter as its one user, the player manager's address provider, sees it.
class ORVAP2P_EXPORT OrvaP2P : public QObject
{
    Q_OBJECT

public:
    // No enumerator: "no P2P error yet".
    static constexpr ORVA_ERR kNoError = static_cast<ORVA_ERR>(1043);

    virtual int open(int mode) = 0;
    virtual int read() = 0;
    virtual bool stop() = 0;
    virtual bool restart() = 0;
    virtual bool init() = 0;
    // The engine reported a successful start.
    virtual bool bInitSuccess() const = 0;
    virtual void SetErrorType(ORVA_ERR type) { m_errorType.store(type); }
    virtual ORVA_ERR GetErrorType() { return m_errorType.load(); }
    // (P2P address, error text); the address is empty on failure.
    virtual std::pair<std::string, std::string> getXP2pUrl(bool live, const std::string &url) = 0;

private:
    // Written by the engine's event thread, read by the owner.
    std::atomic<ORVA_ERR> m_errorType{kNoError};
};

extern "C" {
ORVAP2P_EXPORT OrvaP2P *createOrvaP2P();
ORVAP2P_EXPORT void destoryOrvaP2P(const OrvaP2P *p2p);
}
