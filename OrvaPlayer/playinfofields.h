#pragma once

#include "OrvaPlayer/orvaplayer_global.h"

#include <QJsonObject>

// The rule by which the media data model reads a play's broadcast right from its play information.
class ORVAPLAYER_EXPORT PlayInfoFields
{
public:
    // False exactly when "public" is the text "0".
    static bool hasCopyRight(const QJsonObject &playInfo);
};
