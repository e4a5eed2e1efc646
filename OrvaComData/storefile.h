#pragma once

#include "OrvaComData/orvacomdata_global.h"

#include <string>

// The store file as the store finds it at open: whether it is the program's own and whole,
// and moving a file that is not aside so that a fresh one can take its place.
namespace storefile {

enum class Verdict {
    Missing,     // no file, or an empty one: the store starts afresh
    Sound,
    Damaged,     // not a database, or one that fails SQLite's quick check
    Foreign,     // a database, but its tables are not the store's
    Unreadable,  // there, but this user cannot open it (nothing is moved)
};

struct Examination
{
    Verdict verdict = Verdict::Missing;
    std::string reason;   // SQLite's words or the table at fault, for the log
};

// Looks at the file without writing to it (a hot journal is rolled back, as any open does).
ORVACOMDATA_EXPORT Examination examine(const std::string &path);

// Renames the file, and its journal when there is one, to a free name beside it
// (ComFile::asideName); the new path, or empty when it could not move.
ORVACOMDATA_EXPORT std::string setAside(const std::string &path);

// Whether SQLite can write the file: the file itself (when it exists) and its folder, where
// the journal goes.
ORVACOMDATA_EXPORT bool writable(const std::string &path);

} // namespace storefile
