#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <atomic>

namespace {

std::atomic<FavouriteLookupSource> g_favouriteSource{nullptr};
std::atomic<DownloadLookupSource> g_downloadSource{nullptr};

} // namespace

void setFavouriteLookupSource(FavouriteLookupSource source)
{
    g_favouriteSource.store(source, std::memory_order_release);
}

void setDownloadLookupSource(DownloadLookupSource source)
{
    g_downloadSource.store(source, std::memory_order_release);
}

IFavouriteLookup *favouriteLookup(CUsercenterFactory *factory)
{
    const FavouriteLookupSource source = g_favouriteSource.load(std::memory_order_acquire);
    return factory && source ? source(factory) : nullptr;
}

IDownloadLookup *downloadLookup(CUsercenterFactory *factory)
{
    const DownloadLookupSource source = g_downloadSource.load(std::memory_order_acquire);
    return factory && source ? source(factory) : nullptr;
}
