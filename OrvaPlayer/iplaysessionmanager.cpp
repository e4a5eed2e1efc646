/*
 * Hands out the one session store, built on first use and shared by its callers.
 */
#include "OrvaPlayer/iplaysessionmanager.h"

#include "OrvaPlayer/playersessionmanager.h"

IPlaySessionManager *IPlaySessionManager::Instance()
{
    static PlayerSessionManager store;
    return &store;
}
