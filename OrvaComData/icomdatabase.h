#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaComData/orvacomdata_global.h"

#include <QDebug>
#include <QString>
#include <memory>
#include <vector>

// What an update of one row writes: 1-4 Favorites (ImgUrl, VodType, ObjectType, Cid),
// 5-11 History (PlayTime+Title, StartPosition+PlayTime, ImgUrl, VodType, ObjectType, Cid,
// Duration). The values have no names of their own.
typedef int SqlUpdateType;

// The local user-data database: favourites, play history and programme subscriptions.
// Made by create_database, opened once, freed by free_database. Safe to call from several
// threads at once.
class IComDataBase
{
public:
    virtual ~IComDataBase() { qDebug() << "OrvaComData Destruct" << "[" << "~IComDataBase" << "]"; }

    virtual bool openDB(const QString &type) = 0;

    virtual bool createFavoriteTable() = 0;
    virtual bool selectAllFavoriteData(std::vector<std::shared_ptr<FavoriteData>> &out) = 0;
    virtual bool insertOneFavoriteData(const FavoriteData &data) = 0;
    virtual bool selectOneFavoriteData(const FavoriteData &data) = 0;
    virtual bool updateOneFavoriteData(const FavoriteData &data, SqlUpdateType type) = 0;
    virtual bool deleteOneFavoriteData(const FavoriteData &data) = 0;
    virtual bool deleteAllFavoriteData() = 0;

    virtual bool createHistoryTable() = 0;
    virtual bool selectAllHistoryData(std::vector<std::shared_ptr<HistoryData>> &out) = 0;
    virtual bool insertOneHistoryData(const HistoryData &data) = 0;
    virtual bool selectOneHistoryData(const HistoryData &data) = 0;
    virtual bool updateOneHistoryData(const HistoryData &data, SqlUpdateType type) = 0;
    virtual bool deleteOneHistoryData(const HistoryData &data) = 0;
    // The row of the record's id, if any, replaced by the record in one step: a failure or a
    // kill on the way leaves the old row.
    virtual bool replaceOneHistoryData(const HistoryData &data) = 0;
    virtual bool deleteAllHistoryData() = 0;

    virtual bool createScheduleTable() = 0;
    virtual bool selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out) = 0;
    virtual bool insertOneScheduleData(const ScheduleData &data) = 0;
    virtual bool selectOneScheduleData(const ScheduleData &data) = 0;
    virtual bool updateOneScheduleData(const ScheduleData &data, SqlUpdateType type) = 0;
    virtual bool deleteOneScheduleData(const ScheduleData &data) = 0;
    virtual bool deleteAllScheduleeData() = 0;
};

// A new, not yet opened SQLite store.
ORVACOMDATA_EXPORT IComDataBase *create_database();
// Deletes the store and clears the caller's pointer; null is fine.
ORVACOMDATA_EXPORT void free_database(IComDataBase *&database);
