#include "StreamCore/istreamcore.h"

#include <atomic>

namespace {
std::atomic<IStreamCore *> g_streamCore{nullptr};
}

IStreamCore::IStreamCore(QObject *parent)
    : QObject(parent)
{
    registerStreamCoreMetaTypes();
}

IStreamCore::~IStreamCore() = default;

void registerStreamCoreMetaTypes()
{
    qRegisterMetaType<OrvaError>("OrvaError");
    qRegisterMetaType<std::shared_ptr<OrvaMedia>>("std::shared_ptr<OrvaMedia>");
    qRegisterMetaType<OrvaMediaBitrateInfo>("OrvaMediaBitrateInfo");
    qRegisterMetaType<AspectRatioMode>("AspectRatioMode");
    qRegisterMetaType<int64_t>("int64_t");
}

void destoryStreamCore(IStreamCore *&player)
{
    if (!player)
        return;
    IStreamCore *expected = player;
    g_streamCore.compare_exchange_strong(expected, nullptr);
    delete player;
    player = nullptr;
}

IStreamCore *getStreamCore()
{
    return g_streamCore.load();
}

IStreamCore *setStreamCore(IStreamCore *&player)
{
    g_streamCore.store(player);
    return player;
}
