#include "iplaysessionmanager.h"

#include "playersessionmanager.h"

IPlaySessionManager *IPlaySessionManager::Instance()
{
    static PlayerSessionManager store;
    return &store;
}
