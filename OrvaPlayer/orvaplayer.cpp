#include "orvaplayer.h"

OrvaPlayer::OrvaPlayer() = default;
