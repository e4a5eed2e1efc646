#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <optional>
#include <string>
#include <vector>

// What the group-0 play and list handlers read of the user's history, favourites and
// downloads. Those belong to the user-center and download threads, so every answer is a copy
// taken under its owner's guard, never a view of the live lists.
class ORVABUSINESSDATA_EXPORT IPlaylistUserData
{
public:
    // Favourite kinds whose lists the video-set request reads.
    enum FavouriteKind { ColumnFavourites = 1, SetFavourites = 3 };

    virtual ~IPlaylistUserData() = default;
    // The stored history record of an id as JSON text; "" when there is none.
    virtual std::string historyRecord(const std::string &id) = 0;
    // A copy of one favourites list; none while the favourites item does not exist.
    virtual std::optional<std::vector<FavoriteData>> favouriteList(int kind) = 0;
    // The ids of all download tasks, in the engine's order, from one walk.
    virtual std::vector<std::string> downloadTaskIds() = 0;
    virtual bool isWaitingDownload(const std::string &videoId) = 0;
};
