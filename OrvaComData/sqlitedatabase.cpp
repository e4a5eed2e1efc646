/*
 * Turns operations on favourites, history and bookings into SQL statements with bound values, and
 * turns result rows back into records. Before the first statement can run, openDB settles whether
 * the file can be used: it finishes or makes a repair, lets the base class open the store, and
 * posts what the user should know. Reads of whole tables go through appendRows, which takes
 * columns by position, so the column order of the tables and the readers here must agree. Writes
 * go straight to the base class's execute calls. The one piece of state, the reporting flag, is
 * handed to the connections made here; storerepair uses stores with it off to read and write files
 * during a repair.
 */
#include "OrvaComData/sqlitedatabase.h"

#include "Common/config/comconfig.h"
#include "Common/toolkit/comtool.h"
#include "OrvaComData/sqliteconnection.h"
#include "OrvaComData/storefile.h"
#include "OrvaComData/storenotices.h"
#include "OrvaComData/storerepair.h"
#include "OrvaComData/usertables.h"

#include <QDebug>
#include <new>

namespace {

// Walks the rows of `sql`, one new record per row, each field read once from the statement
// into the record. `fits` judges the table's column count on the first row; a table that
// does not fit reads nothing and answers `unfitAnswer`. False when the statement fails or
// returns no row, or `read` refuses a row (the records before it stay).
template <typename Record, typename Fits, typename Read>
bool appendRows(ComDataBase &db, const char *sql, std::vector<std::shared_ptr<Record>> &out,
                Fits fits, bool unfitAnswer, Read read)
{
    // The callback answers false for two different reasons, and the flags tell them apart once the
    // walk is over: a refused row makes the result false, an unfit table gives the caller's chosen
    // answer.
    bool unfit = false;
    bool refused = false;
    int64_t rows = -1;
    try {
        rows = db.PQueryRows(sql, {}, [&](const SqlRow &row) {
            if (!fits(row.columnCount())) {
                unfit = true;
                return false;
            }
            auto data = std::make_shared<Record>();
            if (!read(row, *data)) {
                refused = true;
                return false;
            }
            // Records are appended and `out` is not cleared first, so whatever the caller had in
            // it stays in front.
            out.push_back(std::move(data));
            return true;
        });
    } catch (const std::bad_alloc &) {
        // Making a record, copying its text or growing the vector can throw. Records pushed before
        // that remain in `out`, although the answer is false.
        ComTool::handleOutOfMemory();
        return false;
    }
    // An empty table gives the same false as a failed statement. A caller that wants what could be
    // read, as readRows in storerepair does, looks at the vector and not at the answer.
    if (rows <= 0 || refused)
        return false;
    return unfit ? unfitAnswer : true;
}

} // namespace

SqliteDataBase::~SqliteDataBase()
{
    qDebug() << "OrvaComData Destruct" << "[" << "~SqliteDataBase" << "]";
}

bool SqliteDataBase::openDB(const QString &type)
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    // Without a user data folder there is no path to examine, so the base class opens on its own
    // and no check, repair or notice takes place.
    if (folder.isEmpty())
        return ComDataBase::openDB(type);
    // The folder and the file name are joined as they are, so the folder has to end with a slash:
    // "/data/" gives "/data/userdata.db".
    const std::string path = (folder + QStringLiteral("userdata.db")).toUtf8().toStdString();
    // This has to come before the examination. A start that ended between the two renames leaves
    // no file at `path`, only the whole copy beside it; examined first, that would count as
    // Missing and an empty store would be opened in place of the repaired one.
    storerepair::Outcome repaired = storerepair::finishPending(path);
    // The verdict of the earlier start is gone, so the file it set aside is examined again to
    // choose the wording of the notice. An empty name counts as Missing and leaves this false.
    bool foreign = repaired.result == storerepair::Outcome::Result::Repaired
                   && storefile::examine(repaired.aside).verdict == storefile::Verdict::Foreign;
    // A store that finishPending has just put in place is examined like any other. If it fails,
    // the repair below replaces `repaired` and `foreign`, and the notice then tells of the later
    // repair.
    const storefile::Examination exam = storefile::examine(path);
    if (exam.verdict == storefile::Verdict::Damaged || exam.verdict == storefile::Verdict::Foreign) {
        qWarning() << "[OrvaComData]" << "openDB" << "the store is not sound:" << exam.reason.c_str();
        repaired = storerepair::repair(path);
        foreign = exam.verdict == storefile::Verdict::Foreign;
        if (repaired.result == storerepair::Outcome::Result::NoSpace) {
            // The old file stays as it was found; the next start with room repairs it.
            storenotices::noSpace(path, repaired.readable);
            return false;
        }
        // Unlike the full disk, a failed repair does not end the open: control goes on to the base
        // class with the file that stands at `path`.
        if (repaired.result == storerepair::Outcome::Result::Failed)
            storenotices::notMoved(path);
    } else if (exam.verdict == storefile::Verdict::Unreadable) {
        // Unreadable means that access was refused or the open failed for a reason other than
        // damage. The rows may be whole, so no repair is tried and the file stays where it is.
        qWarning() << "[OrvaComData]" << "openDB" << "the store cannot be read:" << exam.reason.c_str();
        storenotices::unreadable(path);
        return false;
    }
    if (!ComDataBase::openDB(type)) {
        storenotices::unreadable(path);
        return false;
    }
    // Told only once the store is open, whether the repair was finished from an earlier start or
    // made in this one. The log gets both counts, say 40 of 42, while the notice gets only the 40
    // carried.
    if (repaired.result == storerepair::Outcome::Result::Repaired) {
        qWarning() << "[OrvaComData]"
                   << "openDB"
                   << "set aside as" << repaired.aside.c_str() << "with" << repaired.carried << "of"
                   << repaired.readable << "readable rows carried";
        storenotices::setAside(repaired.aside, foreign, repaired.carried);
    }
    // A store that cannot be written is still open and its rows can be read, so this only warns
    // and the answer stays true.
    if (!storefile::writable(path))
        storenotices::unwritable(path);
    return true;
}

// Gives null when memory runs out, which the caller has to expect. The flag is set before the
// connection is handed over, so it already holds when the first statement runs on it.
SqlConnection *SqliteDataBase::CreateConnection()
{
    auto *connection = new (std::nothrow) SqliteConnection;
    if (connection)
        connection->setReportsFailures(m_reportsFailures);
    return connection;
}

// ---------------------------------------------------------------- Favorites

bool SqliteDataBase::createFavoriteTable()
{
    // The create statements in usertables also tell storefile which columns to expect. A column
    // added there makes an existing table without it Foreign at the next open, which starts a
    // repair.
    return PExecute(usertables::kFavorites);
}

// Nine columns are read by position, so a table with ten still gives its first nine. One with
// seven adds no record and yet answers true, which keeps an older layout from looking like a
// failure.
bool SqliteDataBase::selectAllFavoriteData(std::vector<std::shared_ptr<FavoriteData>> &out)
{
    // A table of an older layout has rows but nothing this version can read.
    return appendRows(*this, "SELECT * FROM Favorites", out, [](int columns) { return columns >= 9; },
                      true, [](const SqlRow &row, FavoriteData &data) {
        data.id = row.text(0);
        data.setId = row.text(1);
        data.title = row.text(2);
        data.playAddress = row.text(3);
        data.type = row.integer(4);
        data.imgUrl = row.text(5);
        data.vodType = static_cast<int32_t>(row.integer(6));
        data.objectType = static_cast<int32_t>(row.integer(7));
        data.cid = row.text(8);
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

// Codes 1 to 4 belong to this table and 5 to 11 to History. Code 8 changes VodType there, but here
// it falls to the default and answers false without running a statement.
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
    // With an empty set id the second condition would match all rows that have no set and delete
    // them too, so only the ID counts then. With ID "a1" and set "s9", row a1 and all rows of s9
    // go.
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
    return PExecute(usertables::kHistory);
}

bool SqliteDataBase::selectAllHistoryData(std::vector<std::shared_ptr<HistoryData>> &out)
{
    // Exactly twelve columns are accepted, and another layout answers false, where Favorites would
    // answer true.
    return appendRows(*this, "SELECT * FROM History", out, [](int columns) { return columns == 12; },
                      false, [](const SqlRow &row, HistoryData &data) {
        data.id = row.text(0);
        // A row without an ID ends the whole walk: the rows after it are not read, and the result
        // is false.
        if (data.id.empty())
            return false;
        data.setId = row.text(1);
        data.title = row.text(2);
        data.playAddress = row.text(3);
        data.type = row.integer(4);
        data.duration = row.integer(5);
        data.startPosition = row.integer(6);
        data.playTime = row.integer(7);
        data.imgUrl = row.text(8);
        data.vodType = static_cast<int32_t>(row.integer(9));
        data.objectType = static_cast<int32_t>(row.integer(10));
        data.cid = row.text(11);
        // Not a column of the table but derived from the record, so it is set last, when the
        // stored fields are filled in.
        data.recordId = data.lookupId();
        return true;
    });
}

namespace {

// Shared by the plain insert and the replace, so that both write the same columns in the same
// order. The values are copied into the parameters.
std::pair<const char *, SqlParams> historyInsert(const HistoryData &data)
{
    return {"INSERT INTO History(ID, SetID, Title, PlayAddress, Type, Duration, "
            "StartPosition, PlayTime, ImgUrl, VodType, ObjectType, Cid) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {data.id, data.setId, data.title, data.playAddress, data.type, data.duration, data.startPosition,
             data.playTime, data.imgUrl, data.vodType, data.objectType, data.cid}};
}

} // namespace

bool SqliteDataBase::insertOneHistoryData(const HistoryData &data)
{
    const auto insert = historyInsert(data);
    return PExecute(insert.first, insert.second);
}

bool SqliteDataBase::replaceOneHistoryData(const HistoryData &data)
{
    // The delete has to run first: both statements concern the same ID, and in the other order the
    // new row would be removed as well. When there is no old row, the delete matches nothing and
    // the insert simply adds one.
    return PExecuteTogether({{"DELETE FROM History WHERE ID = ?", {data.id}}, historyInsert(data)});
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
        // Position and play time change in one statement, so a row cannot end up with the new
        // position and the old time.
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
    return PExecute(usertables::kSchedule);
}

bool SqliteDataBase::selectAllScheduleData(std::vector<std::shared_ptr<ScheduleData>> &out)
{
    // The times are the last two columns, wherever a table of another layout has them.
    return appendRows(*this, "SELECT * FROM Schedule", out, [](int columns) { return columns >= 8; },
                      false, [](const SqlRow &row, ScheduleData &data) {
        const int columns = row.columnCount();
        data.id = row.text(0);
        data.setId = row.text(1);
        data.title = row.text(2);
        data.playAddress = row.text(3);
        data.channel = row.text(4);
        data.type = row.integer(5);
        // With 8 columns the times are at 6 and 7, with 10 at 8 and 9. The minimum of 8 keeps both
        // clear of Type at 5.
        data.startTime = row.integer(columns - 2);
        data.endTime = row.integer(columns - 1);
        return true;
    });
}

bool SqliteDataBase::insertOneScheduleData(const ScheduleData &data)
{
    // SQLite compares column names without regard to case, so the spelling of Endtime need not
    // match the table's.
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
