/*
 * Holds the process-wide maker of advert fetchers, replaceable at run time under a mutex.
 */
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"

#include "OrvaBusinessData/playlistadvert/advertdata.h"

#include <mutex>

namespace {

std::mutex g_makerLock;
// The real fetcher unless a test puts another maker in place.
AdvertFetcherMaker g_maker = [] { return std::make_shared<AdvertData>(); };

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
        // Copied under the lock and called after its release, so a maker may itself call
        // setAdvertFetcherMaker.
        maker = g_maker;
    }
    return maker ? maker() : nullptr;
}
