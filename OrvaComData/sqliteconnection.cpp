/*
 * Runs SQL on one SQLite file. Statements pass through prepare, which compiles the text and binds
 * the values, and then through one of two loops: run copies rows as text or discards them, while
 * QueryRows shows each row to a visitor in place. Query and QueryToJson wrap run's copy in a
 * result object, and Execute uses run without a table. Errors from compiling and stepping meet in
 * logError, which records the code and may raise a user notice. The caller is expected to hold the
 * connection's mutex.
 */
#include "OrvaComData/sqliteconnection.h"

#include "OrvaComData/queryresultsqlite.h"
#include "OrvaComData/storenotices.h"

#include <QDebug>
#include <cstdlib>
#include <new>
#include <sqlite3.h>

namespace {

// SQLite creates a missing file, though not a missing folder; FULLMUTEX makes it serialize calls
// on the handle itself.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

// The number of values must equal the number of placeholders exactly, since SQLite would silently
// read an unbound one as NULL. Texts are bound without a copy (SQLITE_STATIC), so params must stay
// alive and unchanged until the statement is finalized. SQLite counts parameters from 1, hence the
// shifted index.
bool bindAll(sqlite3_stmt *stmt, const SqlParams &params)
{
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size()))
        return false;
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const SqlValue &v = params[i];
        int rc;
        if (v.isNull())
            rc = sqlite3_bind_null(stmt, index);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(stmt, index, v.integer());
        else  // never NULL: an empty text stays an empty text
            rc = sqlite3_bind_text(stmt, index, v.text().data(), static_cast<int>(v.text().size()),
                                   SQLITE_STATIC);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The statement's current row; integers stored as such are read directly, anything else
// through its text, as the copied results read it.
class StatementRow : public SqlRow
{
public:
    explicit StatementRow(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    std::string text(int column) const override
    {
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        // The byte count is asked for after the text, because fetching the text may convert the
        // value and change its length. Using the count also keeps text with embedded zero bytes
        // whole.
        return value ? std::string(value, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    int64_t integer(int column) const override
    {
        if (sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER)
            return sqlite3_column_int64(m_stmt, column);
        // A stored 3.7 comes through as the text "3.7" and reads 3; NULL and empty text read 0.
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return value && *value ? std::strtoll(value, nullptr, 10) : 0;
    }

private:
    sqlite3_stmt *m_stmt;
};

} // namespace

SqliteConnection::~SqliteConnection()
{
    qDebug() << "OrvaComData Destruct" << "[" << "~SqliteConnection" << "]";
    if (m_db)
        sqlite3_close(m_db);
}

bool SqliteConnection::Initialize(const char *connectionText)
{
    // The limit of 4 keeps semicolons in the path: "localhost;;;/data/a;b.db" gives the path
    // "/data/a;b.db". An empty path is dropped as the trailing piece, leaving three pieces, and is
    // refused here.
    const std::vector<std::string> pieces = StrSplit(connectionText, ";", 4);
    if (pieces.size() != 4 || pieces[3].empty())
        return false;
    // A second call replaces the open database; its old handle must be closed first or it would
    // leak.
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_path = pieces[3];
    m_openResult = sqlite3_open_v2(m_path.c_str(), &m_db, kOpenFlags, nullptr);
    if (m_openResult != SQLITE_OK) {
        qWarning() << "[OrvaComData]" << "SqliteConnection::Initialize" << "open failed:"
                   << (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_openResult));
        // SQLite usually hands back a handle even when opening fails, and it needs closing too;
        // closing null does nothing.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    return true;
}

// Call this right after the failing SQLite call and before finalizing: code and message belong to
// the handle, and a later call on it may overwrite them. m_db must not be null.
void SqliteConnection::logError(const char *function, const char *sql)
{
    m_lastError = sqlite3_errcode(m_db);
    qWarning() << "[OrvaComData]" << function << "sql error:" << sqlite3_errmsg(m_db)
               << "statement:" << sql;
    if (!m_reportsFailures)
        return;
    // A constraint or a lock is the statement's own business; these are the file's, and the
    // user hears of them once.
    switch (sqlite3_errcode(m_db)) {
    // These cases are primary codes. SQLite reports those unless extended codes are switched on,
    // so a failed write arrives here as plain SQLITE_IOERR.
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        storenotices::unwritable(m_path);
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        storenotices::damagedInUse(m_path);
        break;
    default:
        break;
    }
}

// The caller owns the returned statement and must finalize it. Just the first statement in sql is
// compiled; anything after its semicolon is ignored.
sqlite3_stmt *SqliteConnection::prepare(const char *sql, const SqlParams &params)
{
    if (!m_db || !sql)
        return nullptr;
    sqlite3_stmt *stmt = nullptr;
    // Empty text or a lone comment compiles without error but gives no statement, so the pointer
    // is tested as well.
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        logError("SqliteConnection::run", sql);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!bindAll(stmt, params)) {
        // A binding failure is logged here and not through logError, so it neither changes
        // lastErrorCode nor raises a notice.
        qWarning() << "[OrvaComData]" << "SqliteConnection::run" << "cannot bind"
                   << params.size() << "values to:" << sql;
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

bool SqliteConnection::run(const char *sql, const SqlParams &params, SqlRawTable *table)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return false;
    const int columns = sqlite3_column_count(stmt);
    if (table) {
        table->names.clear();
        table->cells.clear();
        table->rows = 0;
        for (int c = 0; c < columns; ++c) {
            const char *name = sqlite3_column_name(stmt, c);
            table->names.emplace_back(name ? name : "");
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Without a table, rows are still stepped through, so the statement runs to completion.
        if (!table)
            continue;
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
            const int bytes = sqlite3_column_bytes(stmt, c);
            table->cells.emplace_back();
            table->cells.back().SetValue(text ? std::string(text, size_t(bytes)) : std::string(),
                                         table->names[size_t(c)]);
        }
        ++table->rows;
    }
    // The loop also ends on errors, such as a lock that outlasted the busy timeout; SQLITE_DONE
    // alone means success.
    if (rc != SQLITE_DONE) {
        logError("SqliteConnection::run", sql);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

// Null stands for both a failed statement and one without rows; a caller that must tell them apart
// can use QueryRows, which returns -1 or 0.
std::shared_ptr<QueryResult> SqliteConnection::makeResult(const char *sql, const SqlParams &params)
{
    try {
        SqlRawTable table;
        if (!run(sql, params, &table) || table.rows == 0)
            return nullptr;
        auto result = std::make_shared<QueryResultSqlite>(table.rows,
                                                          static_cast<uint32_t>(table.names.size()));
        if (!result->getInitStatus(table))
            return nullptr;
        return result;
    } catch (const std::bad_alloc &e) {
        qWarning() << "[OrvaComData]" << "SqliteConnection::Query" << e.what();
        return nullptr;
    }
}

std::shared_ptr<QueryResult> SqliteConnection::Query(const char *sql, const SqlParams &params)
{
    return makeResult(sql, params);
}

std::string SqliteConnection::QueryToJson(const char *sql, const SqlParams &params)
{
    const std::shared_ptr<QueryResult> result = makeResult(sql, params);
    return result ? result->GetJsonResult() : std::string("{}");
}

bool SqliteConnection::Execute(const char *sql, const SqlParams &params)
{
    return run(sql, params, nullptr);
}

int64_t SqliteConnection::QueryRows(const char *sql, const SqlParams &params, const SqlRowVisitor &visit)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    if (!stmt)
        return -1;
    const StatementRow row(stmt);
    int64_t visited = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Counted before the visit, so a visitor that stops at the third row yields 3.
        ++visited;
        if (!visit(row)) {
            // Stopping early is success: without this, rc would still be SQLITE_ROW and the check
            // below would report an error.
            rc = SQLITE_DONE;
            break;
        }
    }
    if (rc != SQLITE_DONE) {
        logError("SqliteConnection::QueryRows", sql);
        visited = -1;
    }
    sqlite3_finalize(stmt);
    return visited;
}

int SqliteConnection::callBackFun(void *, int, char **, char **)
{
    // For sqlite3_exec, zero means carry on; any other value would abort the query.
    return 0;
}
