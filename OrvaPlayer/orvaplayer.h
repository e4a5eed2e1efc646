#pragma once

#include "OrvaPlayer/orvaplayer_global.h"

// Marks the library; nothing uses it.
class ORVAPLAYER_EXPORT OrvaPlayer
{
public:
    OrvaPlayer();
};
