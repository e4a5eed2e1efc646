/*
 * Hands the parent to QObject and defines the destructor outside the header.
 */
#include "OrvaPlayer/iorvamediaplayer.h"

IOrvaMediaPlayer::IOrvaMediaPlayer(QObject *parent)
    : QObject(parent)
{
}

IOrvaMediaPlayer::~IOrvaMediaPlayer() = default;
