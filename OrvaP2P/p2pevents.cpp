#include "OrvaP2P/p2pevents.h"

#include "Common/config/comserverconfig.h"
#include "OrvaP2P/p2pstream.h"

#include <QDebug>

P2PStream *g_pP2PStream = nullptr;

namespace {

// The caller holds the library mutex.
void handleStartError(P2PStream *stream, int code)
{
    stream->SetErrorType(p2pStartErrorType(code, stream->GetErrorType()));
    qDebug().noquote() << "[OrvaP2P]" << "HandleP2PStartError" << "line:" << __LINE__
                       << QString::asprintf("p2p start error!error code : %d", code);
}

} // namespace

std::mutex &p2pLibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

ORVA_ERR p2pStartErrorType(int code, ORVA_ERR current)
{
    if (code >= -4 && code <= -1)
        return static_cast<ORVA_ERR>(ORVA_ERR_P2P_INIT - 1 - code);
    if (code >= 1000 && code <= 1007)
        return static_cast<ORVA_ERR>(ORVA_ERR_P2P_LOCAL_FILE + code - 1000);
    if (code == 2010 || code == 2011)
        return static_cast<ORVA_ERR>(ORVA_ERR_P2P_MINIWEB_NEW + code - 2010);
    if (code == 2100 || code == 2101)
        return static_cast<ORVA_ERR>(ORVA_ERR_P2P_MAIN_DLL_OPEN + code - 2100);
    if (code >= 3001 && code <= 3005)
        return static_cast<ORVA_ERR>(ORVA_ERR_P2P_VERSION_UNSUPPORTED + code - 3001);
    return current;
}

uint32_t ConvertP2PErrorTypeToState(ORVA_ERR type)
{
    switch (static_cast<int>(type)) {
    case 1043: return 0;
    case ORVA_ERR_P2P_INIT: return 0x80040007u;
    case ORVA_ERR_P2P_CHECK_VERSION: return 0x80040008u;
    case ORVA_ERR_P2P_VERSION_UPGRADE: return 0x80040009u;
    case ORVA_ERR_P2P_START: return 0x80040004u;
    case ORVA_ERR_P2P_RESTRICTED_REGION: return 501;
    case ORVA_ERR_P2P_SIGNAL_INTERRUPTED: return 502;
    case ORVA_ERR_P2P_DATA_PREPARING: return 503;
    case ORVA_ERR_P2P_COPYRIGHT_SUSPENDED: return 504;
    case ORVA_ERR_P2P_KERNEL_TOO_OLD: return 506;
    case ORVA_ERR_P2P_LIBRARY_LOAD: return 601;
    case ORVA_ERR_P2P_OPEN_TIMEOUT: return 0x8004000Cu;
    default:
        break;
    }
    const int t = static_cast<int>(type);
    if (t >= ORVA_ERR_P2P_LOCAL_FILE && t <= ORVA_ERR_P2P_MOVE_FILE)
        return static_cast<uint32_t>(1000 + t - ORVA_ERR_P2P_LOCAL_FILE);
    if (t >= ORVA_ERR_P2P_MINIWEB_NEW && t <= ORVA_ERR_P2P_MINIWEB_CREATE)
        return static_cast<uint32_t>(2010 + t - ORVA_ERR_P2P_MINIWEB_NEW);
    if (t >= ORVA_ERR_P2P_MAIN_DLL_OPEN && t <= ORVA_ERR_P2P_MAIN_DLL_FUNC)
        return static_cast<uint32_t>(2100 + t - ORVA_ERR_P2P_MAIN_DLL_OPEN);
    if (t >= ORVA_ERR_P2P_VERSION_UNSUPPORTED && t <= ORVA_ERR_P2P_EXTERNAL_IP)
        return static_cast<uint32_t>(3001 + t - ORVA_ERR_P2P_VERSION_UNSUPPORTED);
    return 0x80004005u;
}

void HandleP2PStartError(int code)
{
    std::lock_guard<std::mutex> lock(p2pLibraryMutex());
    if (g_pP2PStream)
        handleStartError(g_pP2PStream, code);
}

void OnP2PEvent(int level, int code)
{
    // Held for the whole event, so the adapter cannot be destroyed under it.
    std::lock_guard<std::mutex> lock(p2pLibraryMutex());
    P2PStream *stream = g_pP2PStream;
    if (!stream)
        return;
    if (level == 1010) {
        if (code == 0) {
            stream->SetErrorType(OrvaP2P::kNoError);
            stream->setInitStatus(true);
            qDebug().noquote() << "[OrvaP2P]" << "OnP2PEvent" << "line:" << __LINE__
                               << "Start xp2p success, version: " + QString::fromStdString(stream->getP2pVer(0))
                                      + " model" + ComServerConfig::instance()->getXP2PModel();
        } else {
            handleStartError(stream, code);
        }
    }
    qDebug().noquote() << "[OrvaP2P]" << "OnP2PEvent" << "line:" << __LINE__
                       << QStringLiteral("P2p event, firstLevel:%1 code:%2").arg(level).arg(code);
}
