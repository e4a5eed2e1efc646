#include "sqlitedatabase.h"

#include "sqliteconnection.h"
#include "toolkit/comtool.h"

#include <QDebug>
#include <new>

namespace {

const std::string &text(const Field *row, int column)
{
    return row[column].GetString();
}

int64_t integer(const Field *row, int column)
{
    return row[column].GetInt64();
}

// Appends one new record per row, filled by `read`; a row that `read` refuses ends the walk
// with false, keeping the records appended before it.
template <typename Record, typename Read>
bool appendRows(QueryResult &result, std::vector<std::shared_ptr<Record>> &out, Read read)
{
    try {
        do {
            const Field *row = result.Fetch();
            if (!row)
                break;
            auto data = std::make_shared<Record>();
            if (!read(row, *data))
                return false;
            out.push_back(std::move(data));
        } while (result.NextRow());
    } catch (const std::bad_alloc &) {
        ComTool::handleOutOfMemory();
        return false;
    }
    return true;
}

} // namespace

SqliteDataBase::~SqliteDataBase()
{
    qDebug() << "OrvaComData Destruct" << "[" << "~SqliteDataBase" << "]";
}

SqlConnection *SqliteDataBase::CreateConnection()
{
    return new (std::nothrow) SqliteConnection;
}

// ---------------------------------------------------------------- Favorites

bool SqliteDataBase::createFavoriteTable()
{
    return PExecute("CREATE TABLE IF NOT EXISTS Favorites("
                    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
                    "Type INTEGER, ImgUrl TEXT, VodType INTEGER, ObjectType INTEGER, Cid TEXT)");
}

bool SqliteDataBase::selectAllFavoriteData(std::vector<std::shared_ptr<FavoriteData>> &out)
{
    const std::shared_ptr<QueryResult> result = PQuery("SELECT * FROM Favorites");
    if (!result)
        return false;
    if (result->GetFieldCount() < 9)
        return true;
    return appendRows(*result, out, [](const Field *row, FavoriteData &data) {
        data.id = text(row, 0);
        data.setId = text(row, 1);
        data.title = text(row, 2);
        data.playAddress = text(row, 3);
        data.type = integer(row, 4);
        data.imgUrl = text(row, 5);
        data.vodType = static_cast<int32_t>(integer(row, 6));
        data.objectType = static_cast<int32_t>(integer(row, 7));
        data.cid = text(row, 8);
        return true;
    });
}

bool SqliteDataBase::insertOneFavoriteData(const FavoriteData &data)
{
    return PExecute("INSERT INTO Favorites(ID, SetID, Title, PlayAddress, Type, ImgUrl, VodType, "
                    "ObjectType, Cid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {data.id, data.setId, data.title, data.playAddress, data.type, data.imgUrl,
                     data.vodType, data.objectType, data.cid});
}

bool SqliteDataBase::selectOneFavoriteData(const FavoriteData &data)
{
    return PQuery("SELECT ID FROM Favorites WHERE ID = ?", {data.id}) != nullptr;
}

bool SqliteDataBase::updateOneFavoriteData(const FavoriteData &data, SqlUpdateType type)
{
    switch (type) {
    case 1:
        return PExecute("UPDATE Favorites SET ImgUrl = ? WHERE ID = ?", {data.imgUrl, data.id});
    case 2:
        return PExecute("UPDATE Favorites SET VodType = ? WHERE ID = ?", {data.vodType, data.id});
    case 3:
        return PExecute("UPDATE Favorites SET ObjectType = ? WHERE ID = ?",
                        {data.objectType, data.id});
    case 4:
        return PExecute("UPDATE Favorites SET Cid = ? WHERE ID = ?", {data.cid, data.id});
    default:
        return false;
    }
}

bool SqliteDataBase::deleteOneFavoriteData(const FavoriteData &data)
{
    if (data.setId.empty())
        return PExecute("DELETE FROM Favorites WHERE ID = ?", {data.id});
    return PExecute("DELETE FROM Favorites WHERE ID = ? OR SetID = ?", {data.id, data.setId});
}

bool SqliteDataBase::deleteAllFavoriteData()
{
    return PExecute("DELETE FROM Favorites");
}

// ---------------------------------------------------------------- History

bool SqliteDataBase::createHistoryTable()
{
    return PExecute("CREATE TABLE IF NOT EXISTS History("
                    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
                    "Type INTEGER, Duration INTEGER, StartPosition INTEGER, PlayTime INTEGER, "
                    "ImgUrl TEXT, VodType INTEGER, ObjectType INTEGER, Cid TEXT)");
}

bool SqliteDataBase::selectAllHistoryData(std::vector<std::shared_ptr<HistoryData>> &out)
{
    const std::shared_ptr<QueryResult> result = PQuery("SELECT * FROM History");
    if (!result || result->GetFieldCount() != 12)
        return false;
    return appendRows(*result, out, [](const Field *row, HistoryData &data) {
        if (text(row, 0).empty())
            return false;
        data.id = text(row, 0);
        data.setId = text(row, 1);
        data.title = text(row, 2);
        data.playAddress = text(row, 3);
        data.type = integer(row, 4);
        data.duration = integer(row, 5);
        data.startPosition = integer(row, 6);
        data.playTime = integer(row, 7);
        data.imgUrl = text(row, 8);
        data.vodType = static_cast<int32_t>(integer(row, 9));
        data.objectType = static_cast<int32_t>(integer(row, 10));
        data.cid = text(row, 11);
        // A video set is tracked by its set; everything else by its own id.
        data.recordId = (data.type == 2 && data.vodType != 2) ? data.setId : data.id;
        return true;
    });
}

bool SqliteDataBase::insertOneHistoryData(const HistoryData &data)
{
    return PExecute("INSERT INTO History(ID, SetID, Title, PlayAddress, Type, Duration, "
                    "StartPosition, PlayTime, ImgUrl, VodType, ObjectType, Cid) "
                    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {data.id, data.setId, data.title, data.playAddress, data.type, data.duration,
                     data.startPosition, data.playTime, data.imgUrl, data.vodType, data.objectType,
                     data.cid});
}

bool SqliteDataBase::selectOneHistoryData(const HistoryData &data)
{
    return PQuery("SELECT ID FROM History WHERE ID = ?", {data.id}) != nullptr;
}

bool SqliteDataBase::updateOneHistoryData(const HistoryData &data, SqlUpdateType type)
{
    switch (type) {
    case 5:
        return PExecute("UPDATE History SET PlayTime = ?, Title = ? WHERE ID = ?",
                        {data.playTime, data.title, data.id});
    case 6:
        return PExecute("UPDATE History SET StartPosition = ?, PlayTime = ? WHERE ID = ?",
                        {data.startPosition, data.playTime, data.id});
    case 7:
        return PExecute("UPDATE History SET ImgUrl = ? WHERE ID = ?", {data.imgUrl, data.id});
    case 8:
        return PExecute("UPDATE History SET VodType = ? WHERE ID = ?", {data.vodType, data.id});
    case 9:
        return PExecute("UPDATE History SET ObjectType = ? WHERE ID = ?",
                        {data.objectType, data.id});
    case 10:
        return PExecute("UPDATE History SET Cid = ? WHERE ID = ?", {data.cid, data.id});
    case 11:
        return PExecute("UPDATE History SET Duration = ? WHERE ID = ?", {data.duration, data.id});
    default:
        return false;
    }
}

bool SqliteDataBase::deleteOneHistoryData(const HistoryData &data)
{
    return PExecute("DELETE FROM History WHERE ID = ?", {data.id});
}

bool SqliteDataBase::deleteAllHistoryData()
{
    return PExecute("DELETE FROM History");
}

// ---------------------------------------------------------------- Schedule

bool SqliteDataBase::createScheduleTable()
{
    return PExecute("CREATE TABLE IF NOT EXISTS Schedule("
                    "ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, Title TEXT, PlayAddress TEXT, "
                    "Channel TEXT, Type INTEGER, StartTime INTEGER, Endtime INTEGER)");
}

bool SqliteDataBase::selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out)
{
    const std::shared_ptr<QueryResult> result = PQuery("SELECT * FROM Schedule");
    if (!result || result->GetFieldCount() < 8)
        return false;
    const int columns = static_cast<int>(result->GetFieldCount());
    return appendRows(*result, out, [columns](const Field *row, ScheduleData &data) {
        data.id = text(row, 0);
        data.setId = text(row, 1);
        data.title = text(row, 2);
        data.playAddress = text(row, 3);
        data.channel = text(row, 4);
        data.type = integer(row, 5);
        data.startTime = integer(row, columns - 2);
        data.endTime = integer(row, columns - 1);
        return true;
    });
}

bool SqliteDataBase::insertOneScheduleData(const ScheduleData &data)
{
    return PExecute("INSERT INTO Schedule(ID, SetID, Title, PlayAddress, Channel, Type, StartTime, "
                    "Endtime) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                    {data.id, data.setId, data.title, data.playAddress, data.channel, data.type,
                     data.startTime, data.endTime});
}

bool SqliteDataBase::selectOneScheduleData(const ScheduleData &data)
{
    return PQuery("SELECT ID FROM Schedule WHERE ID = ?", {data.id}) != nullptr;
}

bool SqliteDataBase::updateOneScheduleData(const ScheduleData &, SqlUpdateType)
{
    // A booking is replaced by delete and add; it is never updated in place.
    return false;
}

bool SqliteDataBase::deleteOneScheduleData(const ScheduleData &data)
{
    return PExecute("DELETE FROM Schedule WHERE ID = ?", {data.id});
}

bool SqliteDataBase::deleteAllScheduleeData()
{
    return PExecute("DELETE FROM Schedule");
}
