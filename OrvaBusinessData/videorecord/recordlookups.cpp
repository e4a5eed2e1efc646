#include "recordlookups.h"

#include "cusercenterfactory.h"

#include <atomic>

namespace {

std::atomic<FavouriteLookupSource> g_favouriteSource{nullptr};
std::atomic<DownloadLookupSource> g_downloadSource{nullptr};

// The downloads are the factory's item of kind 4.
IDownloadLookup *downloadItem(CUsercenterFactory *factory)
{
    return dynamic_cast<IDownloadLookup *>(factory->createUsercenterItem(UserCenter_DownLoad));
}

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
    if (!factory)
        return nullptr;
    return source ? source(factory) : downloadItem(factory);
}
