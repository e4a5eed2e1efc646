/*
 * Runs the control side of the proxy process. Start publishes the server's port, registers the
 * control route and sets the cleanup timer going. A start request creates a session, waits for its
 * origin playlist and then files it in m_sessions; a stop request just marks it, and the timer
 * later deletes what has been idle too long. m_starting covers the time in between, when a session
 * exists but is not yet in the table.
 */
#include "OrvaHlsProxy/hlsproxymanager.h"

#include "Common/base/hlsproxyport.h"
#include "OrvaHlsProxy/hlsproxy.h"
#include "OrvaHlsProxy/httpconnection.h"
#include "OrvaHlsProxy/httprequestmanager.h"
#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/proxyquery.h"
#include "OrvaHlsProxy/simplehttpserver.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <unistd.h>

namespace {

// The common part of the control answers; a successful or refused start adds its own fields. The
// codes used here are 0 for done, 1 for a bad request, 2 for a duplicate and 3 for a failed start.
QJsonObject Reply(int code, const QString &message)
{
    return QJsonObject{{"code", code}, {"message", message}};
}

const QString kInvalid = QStringLiteral("invalid parameter");

} // namespace

HlsProxyManager::HlsProxyManager() = default;

HlsProxyManager::~HlsProxyManager()
{
    // The control route's handler points here.
    if (m_server)
        m_server->UnRegisterRouter(kControlRoute);
    // Goes before the sessions, so that no cleanup runs over the table while it is being emptied.
    delete m_cleanupTimer;
    for (auto &entry : m_sessions) {
        entry.second->StopProxy();
        delete entry.second;
    }
}

// Takes effect at the next cleanup, whereas the cleanup interval is read in Start.
void HlsProxyManager::SetIdleLimits(std::chrono::microseconds stopped, std::chrono::microseconds active)
{
    m_stoppedIdle = stopped;
    m_activeIdle = active;
}

// The memory is opened once and kept, so a later Start writes into the same record; a failed open
// is tried again on the next call.
int HlsProxyManager::PublishPort(int port)
{
    if (!m_portMemory) {
        QString error;
        m_portMemory = HlsProxyPortMemory::open(&error);
        if (!m_portMemory) {
            qDebug() << "port memory" << error;
            return -1;
        }
    }
    // This process's id beside the port, so that the client can tell a stale record.
    m_portMemory->write({port, ::getpid()});
    return 0;
}

int HlsProxyManager::Start()
{
    std::shared_ptr<SimpleHttpServer> server;
    if (GetServer(server) != 0)
        return -1;
    if (PublishPort(server->Port()) != 0)
        return -1;
    m_server = server;
    server->RegisterRouter(kControlRoute, [this](std::shared_ptr<HttpConnection> connection) {
        QMap<QString, QString> params = DecodeQuery(connection->Query());
        const QString action = params.value(QStringLiteral("action"));
        if (action == QLatin1String("start"))
            return HandleStartPlayProxy(connection, params);
        if (action == QLatin1String("stop"))
            return HandleStopPlayProxy(connection, params);
        return SendJson(connection, Reply(1, kInvalid));
    });
    // A repeated Start keeps the timer and gives it the current interval.
    if (m_cleanupTimer) {
        m_cleanupTimer->stop();
    } else {
        m_cleanupTimer = new QTimer;
        // The connection has no receiver object to end it, so the timer must not outlive this
        // manager; Stop and the destructor both dispose of it.
        QObject::connect(m_cleanupTimer, &QTimer::timeout, [this] { ClearUnusedPlayProxy(); });
    }
    m_cleanupTimer->setInterval(m_cleanupMs);
    m_cleanupTimer->start();
    return 0;
}

// Ends the cleanup alone: the control route and the sessions stay until the destructor.
// deleteLater allows a call from within the timer's own timeout, and the null pointer makes the
// next Start create a new timer.
int HlsProxyManager::Stop()
{
    if (m_cleanupTimer) {
        m_cleanupTimer->stop();
        m_cleanupTimer->deleteLater();
        m_cleanupTimer = nullptr;
    }
    return 0;
}

int HlsProxyManager::HandleStartPlayProxy(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params)
{
    const QString origin = params.value(QStringLiteral("originAddress"));
    const QString sessionId = params.value(QStringLiteral("sessionId"));
    if (origin.isEmpty() || sessionId.isEmpty())
        return SendJson(connection, Reply(1, kInvalid));
    const std::string id = sessionId.toStdString();
    const auto range = m_sessions.equal_range(id);
    // A stopped session waiting for cleanup does not block its id, so the table can hold several
    // entries of one id, at most one of them not stopped.
    for (auto it = range.first; it != range.second; ++it) {
        if (!it->second->IsStopped())
            return SendJson(connection, Reply(2, QStringLiteral("duplicate:") + sessionId));
    }
    // The server serves on while a start waits for the origin: a second start of the same
    // session then is a duplicate too.
    if (m_starting.count(id))
        return SendJson(connection, Reply(2, QStringLiteral("duplicate:") + sessionId));
    RecordClientSid(params.value(QStringLiteral("clientSid")));

    HlsProxyParam param;
    param.originAddress = origin.toStdString();
    param.defaultVariant = params.value(QStringLiteral("defaultVariant")).toStdString();
    param.sessionId = id;
    param.beginTime = params.value(QStringLiteral("beginTime")).toLongLong();
    auto *proxy = new HlsProxy;
    // Set before StartProxy, which may wait while other requests are handled; HandleStopPlayProxy
    // turns it to true if a stop comes in that time. The proxy is not in m_sessions yet, so
    // cleanup cannot delete it under the running start.
    m_starting[id] = false;
    const int started = proxy->StartProxy(param);
    // Read before the erase, since operator[] afterwards would create a fresh false entry.
    const bool stopAsked = m_starting[id];
    m_starting.erase(id);
    if (started != 0) {
        delete proxy;
        QJsonObject refusal = Reply(3, QString::fromStdString(param.errorText));
        // The cache does not carry such a stream either: the client need not try it.
        if (param.notCarried)
            refusal.insert(QStringLiteral("notCarried"), true);
        return SendJson(connection, refusal);
    }
    // The client still gets a normal answer; the session then falls under the shorter idle limit
    // for stopped ones.
    if (stopAsked)
        proxy->SetStopped();
    QJsonArray variants;
    for (const Dic &variant : param.allVariantInfo) {
        variants.append(QJsonObject{{"bandwidth", static_cast<qint64>(variant.get<long long>("bandwidth", 0))},
                                    {"resolution", variant.get<QString>("resolution", QString())},
                                    {"index", static_cast<qint64>(variant.get<long long>("index", 0))}});
    }
    // The list is in index order, so the index doubles as the position. With three variants 0 to 2
    // are known; an empty list or an index of 3 gives an empty address.
    const bool known = param.initVariantIndex >= 0
        && param.initVariantIndex < static_cast<long long>(param.allVariantInfo.size());
    QJsonObject answer = Reply(0, QStringLiteral("OK"));
    answer.insert(QStringLiteral("proxyAddress"), QString::fromStdString(param.proxyAddress));
    answer.insert(QStringLiteral("initVariantDuration"), param.initVariantDuration);
    answer.insert(QStringLiteral("initVariantStartTime"), param.initVariantStartTime);
    answer.insert(QStringLiteral("initVariantIndex"), static_cast<qint64>(param.initVariantIndex));
    answer.insert(QStringLiteral("mediaType"), QString::fromStdString(param.mediaType));
    answer.insert(QStringLiteral("cdnsip"), QString::fromStdString(param.cdnsip));
    answer.insert(QStringLiteral("cdncip"), QString::fromStdString(param.cdncip));
    answer.insert(QStringLiteral("address"),
                  known ? param.allVariantInfo[static_cast<size_t>(param.initVariantIndex)].get<QString>("address", QString())
                        : QString());
    answer.insert(QStringLiteral("allVariantInfo"), variants);
    SendJson(connection, answer);
    // A multimap puts a new entry after those with an equal key, so the newest session of an id
    // comes last; the cleanup relies on this.
    m_sessions.emplace(id, proxy);
    return 0;
}

// Marks the session and leaves its deletion to the cleanup, as one of its requests may still be
// running. A start under way is looked at first, because its session is not in the table.
int HlsProxyManager::HandleStopPlayProxy(std::shared_ptr<HttpConnection> connection, QMap<QString, QString> &params)
{
    const std::string id = params.value(QStringLiteral("sessionId")).toStdString();
    qDebug() << "request stop session " << QString::fromStdString(id);
    const auto range = m_sessions.equal_range(id);
    const auto starting = m_starting.find(id);
    if (starting != m_starting.end() && !starting->second) {
        // Stopped as soon as its start is done.
        starting->second = true;
        return SendJson(connection, Reply(0, QStringLiteral("OK")));
    }
    if (range.first == range.second) {
        qDebug() << "no session " << QString::fromStdString(id) << " " << "HandleStopPlayProxy";
        return SendJson(connection, Reply(1, kInvalid));
    }
    for (auto it = range.first; it != range.second; ++it) {
        if (!it->second->IsStopped()) {
            it->second->SetStopped();
            return SendJson(connection, Reply(0, QStringLiteral("OK")));
        }
    }
    // Reached when the id is known but its sessions have been stopped already.
    return SendJson(connection, Reply(2, QStringLiteral("duplicate")));
}

int HlsProxyManager::ClearUnusedPlayProxy()
{
    const HlsProxy::Clock::time_point now = HlsProxy::Clock::now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        HlsProxy *proxy = it->second;
        const auto idle = now - proxy->LastRequest();
        // With the default limits a stopped session goes after more than 15 s without a request,
        // an active one after more than 30 min. A busy one stays however long it takes, because
        // its running call still uses the object.
        if (proxy->IsBusy() || idle <= (proxy->IsStopped() ? m_stoppedIdle : m_activeIdle)) {
            ++it;
            continue;
        }
        // A copy, because the erase below destroys the key it is compared with afterwards.
        const std::string id = it->first;
        qDebug() << "delete play proxy for " << QString::fromStdString(id);
        proxy->StopProxy();
        delete proxy;
        it = m_sessions.erase(it);
        // A newer entry of the same id (later in the table) still reports through these records.
        if (it == m_sessions.end() || it->first != id)
            ClearMonitorInfo(id);
    }
    return 0;
}
