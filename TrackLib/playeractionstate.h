#pragma once

#include "Common/config/urlmanager.h"
#include "TrackLib/tracklib_global.h"

#include <QJsonObject>
#include <QString>
#include <string>

// The last bitrate, volume, speed, save and mini-mode values of the player, shared by every
// reporter session: a player action stores its value, the play action reports of that type
// carry it as "bt_val".
class TRACKLIB_EXPORT PlayerActionState
{
public:
    // The report type of a player action after storing its value; UNKNOW_URL for an action
    // type that is not reported (compared case-sensitively).
    static UrlManager::URL_TYPE apply(const QJsonObject &action);

    static bool hasBtValue(UrlManager::URL_TYPE type);
    static std::string btValue(UrlManager::URL_TYPE type);

    // Back to the values at program start.
    static void reset();
};
