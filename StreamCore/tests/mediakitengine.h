#pragma once

#include "MediaKit/videoitem.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"

#include <memory>

namespace sessiontest {

// The real engine on MediaKit cores drawing into `item`, without sound (a test machine may have
// no audio device); null when it does not come up.
inline std::unique_ptr<MultiCorePlayer> mediaKitEngine(mediakit::VideoItem *item)
{
    auto engine = std::make_unique<MultiCorePlayer>();
    engine->setCoreBackendFactory([](QObject *parent) {
        QVariantHash options;
        options.insert(QStringLiteral("ao"), QStringLiteral("null"));
        return new MediaKitBackend(parent, options);
    });
    engine->init(OrvaMediaPlayerSettings());
    if (!engine->initialized())
        return nullptr;
    engine->setVideoRender(item);
    return engine;
}

} // namespace sessiontest
