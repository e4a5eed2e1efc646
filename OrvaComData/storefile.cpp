/*
 * Judges a store file before it is used, and moves it aside together with its journals. An
 * examination goes from the cheap tests to the deep ones: presence and size, read access, opening,
 * SQLite's quick check, and last a comparison of the tables with the program's own. The expected
 * columns come from running the create statements in a database in memory, so there is no second
 * list to keep in step. The first test that fails decides the verdict, and trouble that is not
 * damage, such as a lock, does not condemn a file once it is open.
 */
#include "OrvaComData/storefile.h"

#include "Common/base/comfile.h"
#include "OrvaComData/usertables.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storefile {

namespace {

using Columns = std::vector<std::string>;

Columns columnsOf(sqlite3 *db, const std::string &table)
{
    Columns out;
    sqlite3_stmt *stmt = nullptr;
    const std::string sql = "PRAGMA table_info(\"" + table + "\")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            out.emplace_back(name ? name : "");
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

// The columns of the store's tables, read off the statements that create them.
const std::map<std::string, Columns> &ownTables()
{
    // Built at the first call and kept for the rest of the run. The tables have to be created
    // before their columns are asked for.
    static const std::map<std::string, Columns> tables = [] {
        std::map<std::string, Columns> out;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK) {
            for (const char *create : usertables::kAll)
                sqlite3_exec(db, create, nullptr, nullptr, nullptr);
            for (const char *name : {"Favorites", "History", "Schedule"})
                out[name] = columnsOf(db, name);
        }
        sqlite3_close(db);
        return out;
    }();
    return tables;
}

bool isDamage(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// To be called while `db` is still open, because the message belongs to the connection; it is
// copied into the result.
Examination damaged(sqlite3 *db, const char *what)
{
    return {Verdict::Damaged, std::string(what) + ": " + sqlite3_errmsg(db)};
}

// Runs the quick check; a damaged verdict, or Sound when the file passed (or could not be
// judged for a reason that is not damage, such as a lock).
Examination quickCheck(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    // Opening a database does not yet read its header, so a file that is no database at all often
    // shows itself only here.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return isDamage(rc) ? damaged(db, "quick_check") : Examination{Verdict::Sound, {}};
    }
    rc = sqlite3_step(stmt);
    Examination out{Verdict::Sound, {}};
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const std::string answer = text ? text : "";
        // A whole file gives the single row "ok"; other text describes a fault. The limit of 1
        // stops at the first fault, which is enough for a verdict.
        if (answer != "ok")
            out = {Verdict::Damaged, "quick_check: " + answer};
    } else if (isDamage(rc)) {
        out = damaged(db, "quick_check");
    }
    sqlite3_finalize(stmt);
    return out;
}

// Foreign when a table of the store's name has other columns, or when the file holds tables
// and none of them is the store's.
Examination schemaCheck(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return isDamage(rc) ? damaged(db, "schema") : Examination{Verdict::Sound, {}};
    }
    std::vector<std::string> names;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        names.emplace_back(name ? name : "");
    }
    sqlite3_finalize(stmt);
    // The loop also ends on an error, so the last code has to be looked at before the names are
    // relied on.
    if (isDamage(rc))
        return damaged(db, "schema");
    bool ours = false;
    std::string other;
    for (const std::string &name : names) {
        const auto own = ownTables().find(name);
        if (own == ownTables().end()) {
            // SQLite's own tables, such as sqlite_sequence, are no sign of another program. The
            // first other name is kept for the reason.
            if (name.rfind("sqlite_", 0) != 0 && other.empty())
                other = name;
            continue;
        }
        // Names and order both have to match, since the store reads its rows by column position.
        if (columnsOf(db, name) != own->second)
            return {Verdict::Foreign, "table " + name + " has other columns"};
        ours = true;
    }
    // History beside an unknown table "notes" is Sound, "notes" alone is Foreign, and a file with
    // no tables is Sound.
    if (!ours && !other.empty())
        return {Verdict::Foreign, "table " + other + " is not the store's"};
    return {Verdict::Sound, {}};
}

bool exists(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

Examination examine(const std::string &path)
{
    struct stat info {};
    // SQLite takes an empty file for a new database, so there is nothing in it to check or repair.
    if (::stat(path.c_str(), &info) != 0 || info.st_size == 0)
        return {Verdict::Missing, {}};
    if (::access(path.c_str(), R_OK) != 0)
        return {Verdict::Unreadable, std::string("access: ") + std::strerror(errno)};
    sqlite3 *db = nullptr;
    // Read-write without create: a hot journal is rolled back, as the store's own open would.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand out a handle even when the open fails, so it is closed before the
        // second, read-only try.
        sqlite3_close(db);
        db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The handle is null when SQLite could not allocate it; the text then comes from the code
        // alone.
        Examination out{isDamage(rc) ? Verdict::Damaged : Verdict::Unreadable,
                        std::string("open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    Examination out = quickCheck(db);
    // Only a file that passed goes on to the schema, so a Damaged verdict is never overwritten by
    // a later one.
    if (out.verdict == Verdict::Sound)
        out = schemaCheck(db);
    sqlite3_close(db);
    return out;
}

std::string setAside(const std::string &path)
{
    const std::string aside = ComFile::asideName(QString::fromStdString(path)).toStdString();
    // The database moves first. If that fails, nothing has moved, the journal is still beside its
    // file, and the empty answer says so.
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return {};
    // SQLite finds a journal by its database's name: the pair moves together.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (exists(from))
            std::rename(from.c_str(), (aside + suffix).c_str());
    }
    return aside;
}

bool writable(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    // "a/b.db" gives "a/", "/b.db" gives "/", and a bare "b.db" gives the current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    // A missing file counts as writable, because the folder check above already showed that one
    // can be created.
    return !exists(path) || ::access(path.c_str(), W_OK) == 0;
}

} // namespace storefile
