#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonArray>
#include <string>

class CUsercenterFactory;

// The user's favourites, as the video records ask about them.
class ORVABUSINESSDATA_EXPORT IFavouriteLookup
{
public:
    virtual ~IFavouriteLookup() = default;
    virtual bool HasId(const std::string &id) = 0;
    virtual bool HasVSetId(const std::string &vsetId) = 0;
};

// The user's downloads, as the play side asks about them.
class ORVABUSINESSDATA_EXPORT IDownloadLookup
{
public:
    virtual ~IDownloadLookup() = default;
    // The chapters of a downloaded video ("url", "duration", "image"); empty when it is none.
    virtual QJsonArray getLocalVideoInfoByGuid(const std::string &guid) = 0;
    // The download task after taskId; the first for "", "" after the last.
    virtual std::string GetNextTaskID(const std::string &taskId) = 0;
    virtual bool FindTaskInWaitDownTask(const std::string &videoId) = 0;
};

// Where a record's user-center factory finds these items. Each source may return null, and
// both do until the favourites and download components put theirs in place.
using FavouriteLookupSource = IFavouriteLookup *(*)(CUsercenterFactory *factory);
using DownloadLookupSource = IDownloadLookup *(*)(CUsercenterFactory *factory);

// A null source restores the built-in one, which answers null.
ORVABUSINESSDATA_EXPORT void setFavouriteLookupSource(FavouriteLookupSource source);
ORVABUSINESSDATA_EXPORT void setDownloadLookupSource(DownloadLookupSource source);

// The item of a factory; null without a factory or without an item.
ORVABUSINESSDATA_EXPORT IFavouriteLookup *favouriteLookup(CUsercenterFactory *factory);
ORVABUSINESSDATA_EXPORT IDownloadLookup *downloadLookup(CUsercenterFactory *factory);
