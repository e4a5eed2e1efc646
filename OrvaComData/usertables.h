#pragma once

// The three tables of the user-data store, as the store creates them. The store's check of a
// file it opens compares the file's tables with these.
namespace usertables {

constexpr const char kFavorites[] =
    "CREATE TABLE IF NOT EXISTS Favorites("
    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
    "Type INTEGER, ImgUrl TEXT, VodType INTEGER, ObjectType INTEGER, Cid TEXT)";

constexpr const char kHistory[] =
    "CREATE TABLE IF NOT EXISTS History("
    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
    "Type INTEGER, Duration INTEGER, StartPosition INTEGER, PlayTime INTEGER, "
    "ImgUrl TEXT, VodType INTEGER, ObjectType INTEGER, Cid TEXT)";

constexpr const char kSchedule[] =
    "CREATE TABLE IF NOT EXISTS Schedule("
    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
    "Channel TEXT, Type INTEGER, StartTime INTEGER, Endtime INTEGER)";

constexpr const char *kAll[] = {kFavorites, kHistory, kSchedule};

} // namespace usertables
