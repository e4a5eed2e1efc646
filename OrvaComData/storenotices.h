#pragma once

#include <string>

// What the user is told of the store file: once a run each, in the window's notice.
namespace storenotices {

// The file was damaged or not the store's, was moved to `aside`, and a fresh store took its
// place with `carried` rows read out of the old one.
void setAside(const std::string &aside, bool foreign, int carried);
// The file is damaged, and the disk has no room for the repaired copy of its `readable` rows:
// it stays as it is, and the next start with room repairs it.
void noSpace(const std::string &path, int readable);
// The file is damaged but could not be moved aside; the store runs on it as it is.
void notMoved(const std::string &path);
// New records cannot be written to the file (read-only file or folder, full disk, I/O error).
void unwritable(const std::string &path);
// The file cannot be opened at all; the run keeps its records in memory only.
void unreadable(const std::string &path);
// SQLite found the file damaged while the store was in use; the next start repairs it.
void damagedInUse(const std::string &path);

} // namespace storenotices
