#pragma once

#include "OrvaComData/icomdatabase.h"
#include "OrvaComData/sqlconnection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <shared_mutex>

// The store's base: a small pool of connections used in turn. Every statement runs on one
// connection under that connection's mutex; several threads may call at once.
class ORVACOMDATA_EXPORT ComDataBase : public IComDataBase
{
public:
    ComDataBase();
    ~ComDataBase() override;

    // Opens "userdata.db" in the user-data folder with two connections; the type is ignored.
    bool openDB(const QString &type) override;

    // Makes `count` connections (clamped to 1..5) with the connection text
    // "host;user;password;path". Connections made before a failure stay in the pool.
    virtual bool Initialize(const char *connectionText, int count);
    virtual SqlConnection *CreateConnection() = 0;

    std::shared_ptr<QueryResult> PQuery(const char *sql, const SqlParams &params = {});
    bool PExecute(const char *sql, const SqlParams &params = {});
    // The statements on one connection, all or none.
    bool PExecuteTogether(const std::vector<std::pair<const char *, SqlParams>> &statements);
    // "{}" when there is no row or the statement failed; "" when there is no connection.
    // Exported; nothing in the program calls it.
    std::string PQueryToJson(const char *sql, const SqlParams &params = {});
    // Rows visited in place (SqlConnection::QueryRows); -1 on failure or with no connection.
    int64_t PQueryRows(const char *sql, const SqlParams &params, const SqlRowVisitor &visit);
    // The next connection in turn, or null. Not locked for the caller.
    SqlConnection *GetQueryConnection();
    // Closes every connection; later statements find none.
    void StopServer();
    // Keeps the connections alive: runs "select 1" on each, then waits; returns once stopped.
    // Part of the exported interface; nothing in the program starts it.
    void Ping();
    void setPingInterval(std::chrono::milliseconds interval) { m_pingInterval = interval; }

    int GetConnectionCount() const;

    // The connection text for a database file.
    static std::string connectionText(const std::string &path);

private:
    // The next connection in turn; call with m_poolLock held.
    SqlConnection *nextConnection();
    // Runs one statement on the next connection under its mutex; `none` when the pool is empty.
    template <typename Result, typename Run>
    Result onNextConnection(Result none, Run run);

    std::atomic<uint32_t> m_turn{0};
    std::vector<SqlConnection *> m_connections;
    std::atomic<bool> m_running{true};

    // Statements share the pool; StopServer and Initialize change it alone.
    mutable std::shared_mutex m_poolLock;
    std::mutex m_pingMutex;
    std::condition_variable m_pingWake;
    std::chrono::milliseconds m_pingInterval{30000};
};
