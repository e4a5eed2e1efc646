#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaComData/orvacomdata_global.h"

#include <string>
#include <vector>

// Rows read straight off the pages of a damaged store file, for what SQLite itself can no
// longer reach (a file cut short loses the pages that lead to the rows still there). Each
// table leaf page that is not on the free list is read cell by cell; a record is taken as a
// row of a table when it has that table's number and kinds of columns and an id.
namespace storesalvage {

struct Rows
{
    std::vector<FavoriteData> favourites;
    std::vector<HistoryData> history;
    std::vector<ScheduleData> bookings;
};

ORVACOMDATA_EXPORT Rows scan(const std::string &path);

} // namespace storesalvage
