#pragma once

#include "Common/base/common_global.h"

#include <QString>

// What Orva keeps of a user (what was watched, downloaded, the log, the account) is the user's
// alone on a shared machine: folders 0700, files 0600.
namespace privatefiles {

// Every file and folder this process creates from now on is owner-only, whatever mode its
// creator asks for; for the program itself, before anything is written.
ORVACOMMON_EXPORT void keepNewFilesPrivate();

// Whether the path itself may be a link to follow (the data folder the user moved to another
// disk), or must not (an entry inside a folder others may write to, such as a download root).
enum class TopLink { Follow, Refuse };

// Takes the group's and others' rights from the path and everything under it (folders and
// regular files; a symbolic link below the path is neither followed nor changed, nor a file with
// more than one hard link), for what an earlier version or another tool left readable. Returns
// how many entries were narrowed.
ORVACOMMON_EXPORT int narrowToOwner(const QString &path, TopLink top = TopLink::Follow);

} // namespace privatefiles
