#include "iadvertfetcher.h"

#include <mutex>

namespace {

std::mutex g_makerLock;
AdvertFetcherMaker g_maker;

} // namespace

void setAdvertFetcherMaker(AdvertFetcherMaker maker)
{
    std::lock_guard<std::mutex> lock(g_makerLock);
    g_maker = std::move(maker);
}

std::shared_ptr<IAdvertFetcher> makeAdvertFetcher()
{
    AdvertFetcherMaker maker;
    {
        std::lock_guard<std::mutex> lock(g_makerLock);
        maker = g_maker;
    }
    return maker ? maker() : nullptr;
}
