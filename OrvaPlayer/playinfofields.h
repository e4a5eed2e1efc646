#pragma once

#include "orvaplayer_global.h"

#include <QJsonObject>
#include <string>

// The two rules by which the media data model turns play information into MediaPlayerData
// fields that are not plain copies.
class ORVAPLAYER_EXPORT PlayInfoFields
{
public:
    // False exactly when "public" is the text "0".
    static bool hasCopyRight(const QJsonObject &playInfo);
    // The address without its "b=" query parameter (the player picks the bitrate itself);
    // other parameters keep their order and spelling.
    static std::string withoutBitrateParameter(const std::string &url);
};
