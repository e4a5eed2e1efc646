#pragma once

#include "comdatabase.h"

// The user-data tables Favorites, History and Schedule on SQLite. Each operation is one
// statement with every record value bound as a parameter.
class ORVACOMDATA_EXPORT SqliteDataBase : public ComDataBase
{
public:
    SqliteDataBase() = default;
    ~SqliteDataBase() override;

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
    bool deleteAllHistoryData() override;

    bool createScheduleTable() override;
    bool selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out) override;
    bool insertOneScheduleData(const ScheduleData &data) override;
    bool selectOneScheduleData(const ScheduleData &data) override;
    bool updateOneScheduleData(const ScheduleData &data, SqlUpdateType type) override;
    bool deleteOneScheduleData(const ScheduleData &data) override;
    bool deleteAllScheduleeData() override;

    SqlConnection *CreateConnection() override;
};
