#pragma once

#include "OrvaComData/orvacomdata_global.h"

#include <functional>
#include <string>

// The repair of a store file that is damaged or not the store's. The fresh store is built
// beside the old file under a name of its own ("<store>.repairing"), in one transaction, and
// renamed "<store>.repaired" once it holds every row; only then is the old file moved aside and
// the fresh one renamed into its place. A start that finds a part-built store drops it (the
// old file is still in place, and is repaired again from the start); one that finds a whole
// one finishes the renames. So a repair that is cut short by a kill or a power loss never
// leaves a store that passes for sound with rows missing. A repair that runs longer than about
// a second is shown while it runs (busynotice).
namespace storerepair {

struct Outcome
{
    enum class Result {
        None,     // nothing to repair or to finish
        Repaired, // the fresh store is in place, the old file aside
        NoSpace,  // the disk is full: nothing was changed, the old file is where it was
        Failed,   // the fresh store could not be made (a folder that cannot be written...)
    };
    Result result = Result::None;
    int readable = 0;  // rows read out of the old file, each id once
    int carried = 0;   // rows in the fresh store
    std::string aside; // where the old file went
};

// Finishes or drops what an earlier start left of a repair of the store at `path`.
ORVACOMDATA_EXPORT Outcome finishPending(const std::string &path);

// Repairs the store at `path` as above.
ORVACOMDATA_EXPORT Outcome repair(const std::string &path);

namespace testing {
// Called with the number of rows written after each row the repair writes (empty: none).
ORVACOMDATA_EXPORT void setRowHook(std::function<void(int written)> hook);
// Bounds the fresh store's size in pages (0: no bound), so that a test sees the repair meet
// a full disk through SQLite's own error.
ORVACOMDATA_EXPORT void setPageLimit(int pages);
} // namespace testing

} // namespace storerepair
