/*
 * Gives the library's marker class its constructor, which does nothing.
 */
#include "OrvaPlayer/orvaplayer.h"

OrvaPlayer::OrvaPlayer() = default;
