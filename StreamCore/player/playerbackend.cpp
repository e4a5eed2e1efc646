/*
 * Registers MediaKit's meta types whenever a backend is constructed.
 */
#include "StreamCore/player/playerbackend.h"

PlayerBackend::PlayerBackend(QObject *parent)
    : QObject(parent)
{
    mediakit::registerMetaTypes();
}

PlayerBackend::~PlayerBackend() = default;
