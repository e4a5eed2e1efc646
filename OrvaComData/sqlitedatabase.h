#pragma once

#include "OrvaComData/comdatabase.h"

// The user-data tables Favorites, History and Schedule on SQLite. Each operation is one
// statement with every record value bound as a parameter.
class ORVACOMDATA_EXPORT SqliteDataBase : public ComDataBase
{
public:
    // A store whose connections report failures of the file to the user (the normal case), or
    // one that reads a file known to be damaged and reports nothing.
    explicit SqliteDataBase(bool reportsFailures = true) : m_reportsFailures(reportsFailures) {}
    ~SqliteDataBase() override;

    // Opens "userdata.db" after a look at the file: one that is damaged or not the store's is
    // repaired (storerepair: a fresh store with every row that could be read out of the old
    // one takes its place, the old one is moved aside), and the user is told; so is a store
    // that cannot be written. A repair an earlier start left unfinished is finished first. On
    // a full disk the old file stays as it is and the run keeps its records in memory.
    bool openDB(const QString &type) override;

    bool createFavoriteTable() override;
    bool selectAllFavoriteData(std::vector<std::shared_ptr<FavoriteData>> &out) override;
    bool insertOneFavoriteData(const FavoriteData &data) override;
    bool selectOneFavoriteData(const FavoriteData &data) override;
    bool updateOneFavoriteData(const FavoriteData &data, SqlUpdateType type) override;
    bool deleteOneFavoriteData(const FavoriteData &data) override;
    bool deleteAllFavoriteData() override;

    bool createHistoryTable() override;
    bool selectAllHistoryData(std::vector<std::shared_ptr<HistoryData>> &out) override;
    bool insertOneHistoryData(const HistoryData &data) override;
    bool selectOneHistoryData(const HistoryData &data) override;
    bool updateOneHistoryData(const HistoryData &data, SqlUpdateType type) override;
    bool deleteOneHistoryData(const HistoryData &data) override;
    bool replaceOneHistoryData(const HistoryData &data) override;
    bool deleteAllHistoryData() override;

    bool createScheduleTable() override;
    bool selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out) override;
    bool insertOneScheduleData(const ScheduleData &data) override;
    bool selectOneScheduleData(const ScheduleData &data) override;
    bool updateOneScheduleData(const ScheduleData &data, SqlUpdateType type) override;
    bool deleteOneScheduleData(const ScheduleData &data) override;
    bool deleteAllScheduleeData() override;

    SqlConnection *CreateConnection() override;

private:
    bool m_reportsFailures;
};
