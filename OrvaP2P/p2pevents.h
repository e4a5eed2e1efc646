#pragma once

#include "Common/base/orvaerror.h"
#include "OrvaP2P/orvap2p_global.h"

#include <cstdint>
#include <mutex>

class P2PStream;

// The adapter that receives the engine's events; read and written only under
// p2pLibraryMutex(), which each event holds for its whole run.
ORVAP2P_EXPORT extern P2PStream *g_pP2PStream;
ORVAP2P_EXPORT std::mutex &p2pLibraryMutex();

extern "C" {
// The engine's callback; runs on the engine's own thread.
ORVAP2P_EXPORT void OnP2PEvent(int level, int code);
}
// Maps an engine start error onto the receiving adapter's error type.
ORVAP2P_EXPORT void HandleP2PStartError(int code);
// The engine-side state code of an error type.
ORVAP2P_EXPORT uint32_t ConvertP2PErrorTypeToState(ORVA_ERR type);
// The error type of an engine start code; the current one for a code without a row.
ORVAP2P_EXPORT ORVA_ERR p2pStartErrorType(int code, ORVA_ERR current);
