#pragma once

#include "OrvaComData/sqlconnection.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to one SQLite file. Statements are prepared, their values bound, and run to
// the end; a writer that finds the file locked by another connection waits (busy timeout).
class ORVACOMDATA_EXPORT SqliteConnection : public SqlConnection
{
public:
    // How long a statement waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 10000;

    SqliteConnection() = default;
    ~SqliteConnection() override;

    // Connection text "host;user;password;path": the first three are ignored; the path is
    // everything after the third ";" and may itself hold ";".
    bool Initialize(const char *connectionText) override;
    std::shared_ptr<QueryResult> Query(const char *sql, const SqlParams &params) override;
    std::string QueryToJson(const char *sql, const SqlParams &params) override;
    bool Execute(const char *sql, const SqlParams &params) override;
    int64_t QueryRows(const char *sql, const SqlParams &params, const SqlRowVisitor &visit) override;

    // A connection that reads a file known to be damaged tells the user nothing of it.
    void setReportsFailures(bool on) { m_reportsFailures = on; }
    // SQLite's code of the last statement that failed on this connection (0: none failed).
    int lastErrorCode() const { return m_lastError; }

    // Row callback kept for callers of the old exec interface; does nothing.
    static int callBackFun(void *data, int columns, char **values, char **names);

private:
    // The prepared statement with its values bound, or null (logged).
    sqlite3_stmt *prepare(const char *sql, const SqlParams &params);
    // Runs the statement to its end, every value as text (NULL as empty text).
    bool run(const char *sql, const SqlParams &params, SqlRawTable *table);
    std::shared_ptr<QueryResult> makeResult(const char *sql, const SqlParams &params);
    void logError(const char *function, const char *sql);

    sqlite3 *m_db = nullptr;
    std::string m_path;
    bool m_reportsFailures = true;
    int m_openResult = -1;
    int m_lastError = 0;
};
