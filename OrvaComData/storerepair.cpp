#include "OrvaComData/storerepair.h"

#include "Common/base/busynotice.h"
#include "OrvaComData/sqliteconnection.h"
#include "OrvaComData/sqlitedatabase.h"
#include "OrvaComData/storefile.h"
#include "OrvaComData/storesalvage.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef ORVA_E2E_HOOKS
#include <csignal>
#endif

namespace storerepair {

namespace {

#ifdef ORVA_E2E_HOOKS
// A journey ends the program part way through a repair, as a kill or a power loss would:
// ORVA_E2E_REPAIR_HALT_AFTER names the row after which it is killed.
std::function<void(int)> haltFromEnvironment()
{
    const int after = qEnvironmentVariableIntValue("ORVA_E2E_REPAIR_HALT_AFTER");
    if (after <= 0)
        return {};
    return [after](int written) {
        if (written != after)
            return;
        std::fprintf(stderr, "the store's repair is killed after %d rows\n", written);
        std::fflush(stderr);
        std::raise(SIGKILL);
    };
}
#else
std::function<void(int)> haltFromEnvironment()
{
    return {};
}
#endif

std::function<void(int)> &rowHook()
{
    static std::function<void(int)> hook = haltFromEnvironment();
    return hook;
}

int &pageLimit()
{
    static int pages = 0;
    return pages;
}

std::string partName(const std::string &path)
{
    return path + ".repairing";
}

std::string wholeName(const std::string &path)
{
    return path + ".repaired";
}

bool exists(const std::string &path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

void removeStore(const std::string &path)
{
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
}

// Makes the renames in the store's folder durable in the order they were made.
void syncFolder(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The newest file set aside beside the store, for a repair whose old file was moved by an
// earlier start.
std::string newestAside(const std::string &path)
{
    const QFileInfo store(QString::fromStdString(path));
    QStringList names = QDir(store.absolutePath())
                            .entryList({store.fileName() + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        if (!it->endsWith(QLatin1String("-journal")))
            return (store.absolutePath() + QLatin1Char('/') + *it).toStdString();
    }
    return {};
}

template <typename Row>
void keepOnce(std::vector<Row> &into, std::set<std::string> &ids, const Row &row)
{
    if (ids.insert(row.id).second)
        into.push_back(row);
}

// Every row that can be read out of the old file, each id once per table: what SQLite still
// reads of each table, then the rows on pages it can no longer reach.
storesalvage::Rows readRows(const std::string &path)
{
    std::vector<std::shared_ptr<FavoriteData>> favourites;
    std::vector<std::shared_ptr<HistoryData>> history;
    std::vector<std::shared_ptr<ScheduleData>> bookings;
    SqliteDataBase old(false);
    const std::string text = ComDataBase::connectionText(path);
    if (old.Initialize(text.c_str(), 1)) {
        old.selectAllFavoriteData(favourites);
        old.selectAllHistoryData(history);
        old.selectAllScheduleData(bookings);
        old.StopServer();
    }
    const storesalvage::Rows scanned = storesalvage::scan(path);
    storesalvage::Rows rows;
    std::set<std::string> ids[3];
    for (const auto &row : favourites)
        keepOnce(rows.favourites, ids[0], *row);
    for (const FavoriteData &row : scanned.favourites)
        keepOnce(rows.favourites, ids[0], row);
    for (const auto &row : history)
        keepOnce(rows.history, ids[1], *row);
    for (const HistoryData &row : scanned.history)
        keepOnce(rows.history, ids[1], row);
    for (const auto &row : bookings)
        keepOnce(rows.bookings, ids[2], *row);
    for (const ScheduleData &row : scanned.bookings)
        keepOnce(rows.bookings, ids[2], row);
    return rows;
}

int rowCount(const storesalvage::Rows &rows)
{
    return int(rows.favourites.size() + rows.history.size() + rows.bookings.size());
}

struct Written
{
    int rows = 0;
    int error = 0; // SQLite's code of the failure, 0 when every row is in
};

// A fresh store at `file` with every row, written in one transaction; `progress` is called
// after each row.
Written write(const std::string &file, const storesalvage::Rows &rows, const std::function<void()> &progress)
{
    Written out;
    SqliteDataBase fresh(false);
    const std::string text = ComDataBase::connectionText(file);
    if (!fresh.Initialize(text.c_str(), 1)) {
        out.error = SQLITE_CANTOPEN;
        return out;
    }
    const auto *connection = static_cast<const SqliteConnection *>(fresh.GetQueryConnection());
    if (pageLimit() > 0)
        fresh.PExecute(("PRAGMA max_page_count = " + std::to_string(pageLimit())).c_str());
    bool ok = fresh.createFavoriteTable() && fresh.createHistoryTable() && fresh.createScheduleTable()
              && fresh.PExecute("BEGIN");
    const auto added = [&](bool inserted) {
        ok = inserted;
        if (!ok)
            return;
        ++out.rows;
        progress();
        if (rowHook())
            rowHook()(out.rows);
    };
    for (size_t i = 0; ok && i < rows.favourites.size(); ++i)
        added(fresh.insertOneFavoriteData(rows.favourites[i]));
    for (size_t i = 0; ok && i < rows.history.size(); ++i)
        added(fresh.insertOneHistoryData(rows.history[i]));
    for (size_t i = 0; ok && i < rows.bookings.size(); ++i)
        added(fresh.insertOneScheduleData(rows.bookings[i]));
    if (!ok || !fresh.PExecute("COMMIT"))
        out.error = connection->lastErrorCode() ? connection->lastErrorCode() : SQLITE_ERROR;
    fresh.StopServer();
    return out;
}

// Moves the old file aside, when it is still in place, and the whole fresh store into its
// place.
Outcome moveIntoPlace(const std::string &path, Outcome out)
{
    const std::string whole = wholeName(path);
    out.aside = exists(path) ? storefile::setAside(path) : newestAside(path);
    if (exists(path)) {
        qWarning() << "[OrvaComData]"
                   << "repair"
                   << "the old store cannot be moved aside";
        removeStore(whole);
        out.result = Outcome::Result::Failed;
        return out;
    }
    if (std::rename(whole.c_str(), path.c_str()) != 0) {
        qWarning() << "[OrvaComData]"
                   << "repair"
                   << "the fresh store cannot take its place";
        out.result = Outcome::Result::Failed;
        return out;
    }
    syncFolder(path);
    out.result = Outcome::Result::Repaired;
    return out;
}

} // namespace

Outcome finishPending(const std::string &path)
{
    if (exists(partName(path))) {
        // The old file is still in place and is repaired again from the start.
        qWarning() << "[OrvaComData]"
                   << "repair"
                   << "a repair cut short is dropped:" << partName(path).c_str();
        removeStore(partName(path));
    }
    Outcome out;
    if (!exists(wholeName(path)))
        return out;
    qWarning() << "[OrvaComData]"
               << "repair"
               << "a whole repaired store is put in place";
    {
        SqliteDataBase fresh(false);
        const std::string text = ComDataBase::connectionText(wholeName(path));
        if (fresh.Initialize(text.c_str(), 1)) {
            fresh.PQueryRows("SELECT (SELECT COUNT(*) FROM Favorites) + (SELECT COUNT(*) FROM History)"
                             " + (SELECT COUNT(*) FROM Schedule)",
                             {}, [&](const SqlRow &row) {
                                 out.carried = int(row.integer(0));
                                 return false;
                             });
        }
    }
    out.readable = out.carried;
    return moveIntoPlace(path, out);
}

Outcome repair(const std::string &path)
{
    // Runs before the window is up: a long one is shown for what it is.
    busynotice::Scope busy(QStringLiteral("正在修复本机的观看记录、收藏和预约，请稍候…"));
    Outcome out;
    const storesalvage::Rows rows = readRows(path);
    busy.tick();
    out.readable = rowCount(rows);
    const std::string part = partName(path);
    removeStore(part);
    const Written written = write(part, rows, [&busy] { busy.tick(); });
    out.carried = written.rows;
    if (written.error != 0) {
        qWarning() << "[OrvaComData]"
                   << "repair"
                   << "the fresh store could not be written:" << sqlite3_errstr(written.error) << "after"
                   << written.rows << "of" << out.readable << "rows";
        removeStore(part);
        out.result = (written.error & 0xff) == SQLITE_FULL ? Outcome::Result::NoSpace : Outcome::Result::Failed;
        return out;
    }
    if (std::rename(part.c_str(), wholeName(path).c_str()) != 0) {
        removeStore(part);
        out.result = Outcome::Result::Failed;
        return out;
    }
    syncFolder(path);
    return moveIntoPlace(path, out);
}

namespace testing {

void setRowHook(std::function<void(int)> hook)
{
    rowHook() = std::move(hook);
}

void setPageLimit(int pages)
{
    pageLimit() = pages;
}

} // namespace testing

} // namespace storerepair
