/*
 * Spreads SQL statements over a small pool of connections that a subclass creates and this class
 * owns. A statement takes the pool lock shared, picks a connection by a running counter, then
 * locks that connection's mutex, so statements on different connections run side by side. Adding
 * or deleting connections takes the pool lock exclusively. Initialize must fill the pool first;
 * with an empty pool a statement returns its failure value.
 */
#include "OrvaComData/comdatabase.h"

#include "Common/config/comconfig.h"

#include <QDebug>
#include <algorithm>

ComDataBase::ComDataBase() = default;

ComDataBase::~ComDataBase()
{
    qDebug() << "OrvaComData Destruct" << "[" << "~ComDataBase" << "]";
    StopServer();
}

std::string ComDataBase::connectionText(const std::string &path)
{
    // Host, user and password mean nothing to a file database.
    return "localhost;;;" + path;
}

bool ComDataBase::openDB(const QString &)
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    if (folder.isEmpty()) {
        qWarning() << "[OrvaComData]" << "openDB" << "no user-data folder";
        return false;
    }
    // SQLite takes file names as UTF-8, whatever the system's code page.
    const std::string text = connectionText((folder + QStringLiteral("userdata.db")).toUtf8().toStdString());
    return Initialize(text.c_str(), 2);
}

bool ComDataBase::Initialize(const char *connectionText, int count)
{
    count = std::clamp(count, 1, 5);
    for (int i = 0; i < count; ++i) {
        SqlConnection *connection = CreateConnection();
        if (!connection || !connection->Initialize(connectionText)) {
            delete connection;
            return false;
        }
        // The lock covers just the insertion; opening the file happens outside it, so statements
        // on connections already pooled are not held up.
        std::unique_lock<std::shared_mutex> lock(m_poolLock);
        m_connections.push_back(connection);
    }
    return true;
}

int ComDataBase::GetConnectionCount() const
{
    std::shared_lock<std::shared_mutex> lock(m_poolLock);
    return static_cast<int>(m_connections.size());
}

SqlConnection *ComDataBase::nextConnection()
{
    if (m_connections.empty())
        return nullptr;
    // With two connections the first calls get index 1, then 0, then 1; unsigned wrap-around at
    // the counter's end stays a valid index.
    const uint32_t turn = m_turn.fetch_add(1, std::memory_order_relaxed) + 1;
    return m_connections[turn % m_connections.size()];
}

SqlConnection *ComDataBase::GetQueryConnection()
{
    std::shared_lock<std::shared_mutex> lock(m_poolLock);
    return nextConnection();
}

template <typename Result, typename Run>
Result ComDataBase::onNextConnection(Result none, Run run)
{
    // Held until run returns, so StopServer cannot delete the connection under a running
    // statement.
    std::shared_lock<std::shared_mutex> pool(m_poolLock);
    SqlConnection *connection = nextConnection();
    if (!connection)
        return none;
    std::lock_guard<std::mutex> lock(connection->GetMutex());
    return run(*connection);
}

std::shared_ptr<QueryResult> ComDataBase::PQuery(const char *sql, const SqlParams &params)
{
    return onNextConnection(std::shared_ptr<QueryResult>(),
                            [&](SqlConnection &connection) { return connection.Query(sql, params); });
}

bool ComDataBase::PExecute(const char *sql, const SqlParams &params)
{
    return onNextConnection(false, [&](SqlConnection &connection) { return connection.Execute(sql, params); });
}

bool ComDataBase::PExecuteTogether(const std::vector<std::pair<const char *, SqlParams>> &statements)
{
    return onNextConnection(false, [&](SqlConnection &connection) {
        // A savepoint, not BEGIN: it nests inside a transaction the caller may hold.
        if (!connection.Execute("SAVEPOINT together", {}))
            return false;
        for (const auto &statement : statements) {
            if (!connection.Execute(statement.first, statement.second)) {
                // ROLLBACK TO undoes the work but leaves the savepoint open; without the RELEASE
                // the connection would stay in a transaction.
                connection.Execute("ROLLBACK TO together", {});
                connection.Execute("RELEASE together", {});
                return false;
            }
        }
        return connection.Execute("RELEASE together", {});
    });
}

std::string ComDataBase::PQueryToJson(const char *sql, const SqlParams &params)
{
    return onNextConnection(std::string(),
                            [&](SqlConnection &connection) { return connection.QueryToJson(sql, params); });
}

// visit runs with the connection's mutex held: it must not issue statements on this store, since
// its turn may fall on the same connection and block forever.
int64_t ComDataBase::PQueryRows(const char *sql, const SqlParams &params, const SqlRowVisitor &visit)
{
    return onNextConnection(int64_t(-1), [&](SqlConnection &connection) {
        return connection.QueryRows(sql, params, visit);
    });
}

void ComDataBase::StopServer()
{
    {
        // Changing the flag under the mutex keeps Ping from testing it just before the change and
        // then sleeping through the notification.
        std::lock_guard<std::mutex> lock(m_pingMutex);
        m_running = false;
    }
    m_pingWake.notify_all();
    // Waits for statements in progress, which hold this lock shared.
    std::unique_lock<std::shared_mutex> lock(m_poolLock);
    for (SqlConnection *connection : m_connections)
        delete connection;
    m_connections.clear();
}

void ComDataBase::Ping()
{
    while (m_running) {
        {
            std::shared_lock<std::shared_mutex> pool(m_poolLock);
            for (SqlConnection *connection : m_connections) {
                std::lock_guard<std::mutex> lock(connection->GetMutex());
                // "select 1" yields one row, so null means failure; the break ends this round
                // only, and the next starts after the interval.
                if (!connection->Query("select 1", {}))
                    break;
            }
        }
        std::unique_lock<std::mutex> lock(m_pingMutex);
        m_pingWake.wait_for(lock, m_pingInterval, [this] { return !m_running; });
    }
}
