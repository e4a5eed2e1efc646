/*
 * Keeps a cache of host addresses filled by HTTPS requests to a rotating list of HTTP-DNS
 * services. getIP answers from the cache at once and merely flags a miss; the thread in run() does
 * the asking, one pass per m_passInterval, after making sure that the CA file for those requests
 * is there. m_mutex guards the cache and the clock, m_sleepLock the pause and the stop, and the
 * two are not held together. m_stop is not reset, so stopping is final.
 */
#include "Common/net/httpdnsthread.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>
#include <cstdio>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <vector>

namespace {

// Covers the whole request, not just connecting. A stop does not interrupt a request in progress,
// so stopAndWait may have to sit it out.
constexpr int kRequestSeconds = 10;

// True when the file holds at least one PEM certificate that OpenSSL can read.
bool isPemCertificateFile(const QString &path)
{
    BIO *bio = BIO_new_file(QFile::encodeName(path).constData(), "r");
    if (!bio)
        return false;
    // Reads the first certificate only; what follows it in a bundle is not looked at.
    X509 *certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    const bool ok = certificate != nullptr;
    // X509_free accepts null, so a failed read needs no branch of its own.
    X509_free(certificate);
    BIO_free(bio);
    return ok;
}

// A service address ("1.2.3.4", "1.2.3.4:8443", "[::1]:8443", "name:port") split into host
// and port (empty when none).
void splitHostPort(const QString &service, QString *host, QString *port)
{
    // Brackets are handled first because an IPv6 address has colons of its own: "[::1]:8443" has
    // its bracket at index 4, giving host "::1" and port "8443".
    if (service.startsWith(QLatin1Char('['))) {
        const int close = service.indexOf(QLatin1Char(']'));
        *host = service.mid(1, close - 1);
        *port = close >= 0 && service.mid(close + 1).startsWith(QLatin1Char(':')) ? service.mid(close + 2)
                                                                                  : QString();
        return;
    }
    const int colon = service.lastIndexOf(QLatin1Char(':'));
    // Only a single colon separates a port; a bare "::1" has two and is taken whole as the host.
    if (colon >= 0 && service.count(QLatin1Char(':')) == 1) {
        *host = service.left(colon);
        *port = service.mid(colon + 1);
    } else {
        *host = service;
        port->clear();
    }
}

} // namespace

HttpDnsThread::HttpDnsThread() = default;

HttpDnsThread::~HttpDnsThread()
{
    // The thread uses the members of this object, so it has to end before they are destroyed.
    stopAndWait();
    qDebug() << "[OrvaPlayer]" << "~HttpDnsThread" << " line: " << __LINE__ << "dns thread desctructor:";
}

void HttpDnsThread::stopAndWait()
{
    {
        // m_stop is atomic, yet it is set under the lock: otherwise it could change between
        // run()'s test and its wait, the notification would be lost and the stop would take a full
        // pause.
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_stop = true;
    }
    m_wake.notify_all();
    wait();
    // QThread::wait orders nothing the thread sanitizer can see; the lock that run() takes last
    // hands the thread's writes over to whoever destroys or reuses the object.
    std::lock_guard<std::mutex> handOver(m_sleepLock);
}

void HttpDnsThread::close()
{
    stopAndWait();
}

void HttpDnsThread::setPassInterval(std::chrono::milliseconds interval)
{
    std::lock_guard<std::mutex> lock(m_sleepLock);
    m_passInterval = interval;
}

void HttpDnsThread::setClock(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
}

// Locks m_mutex itself, so callers must not hold it; getIP, run and save take the time before they
// lock. The clock is called on a copy, outside the lock.
qint64 HttpDnsThread::now() const
{
    std::function<qint64()> clock;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        clock = m_clock;
    }
    return clock ? clock() : QDateTime::currentSecsSinceEpoch();
}

QString HttpDnsThread::getIP(QString host)
{
    const qint64 current = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!isRunning())
        start();
    const auto it = m_cache.constFind(host);
    if (it != m_cache.constEnd()) {
        // A stale answer still beats none; the thread refreshes it.
        if (current - it->savedTime >= it->maxAlive)
            m_cacheComplete = true;
        qDebug() << "[OrvaPlayer]" << "getIP" << " line: " << __LINE__ << "dns ip:" << it->address;
        return it->address;
    }
    // Makes the next pass send a request. The thread is not woken for it, so the answer may take a
    // pause plus the request, and the caller has to go on without an address.
    m_cacheComplete = false;
    qDebug() << "[OrvaPlayer]" << "getIP" << " line: " << __LINE__ << "dns ip is empty";
    return QString();
}

void HttpDnsThread::run()
{
    while (!m_stop) {
        // A failed fetch does not end the pass; it is tried again in the next one.
        CheckDownloadCaFile();
        if (!m_stop && !m_cacheComplete)
            requestIPAddress();

        QStringList hosts;
        {
            // The names are copied so that the requests below run without the lock, which save()
            // needs.
            std::lock_guard<std::mutex> lock(m_mutex);
            hosts = m_cache.keys();
        }
        for (const QString &host : hosts) {
            if (m_stop)
                break;
            bool expired = false;
            const qint64 current = now();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Looked up afresh for each host, since a request made earlier in this loop may
                // have renewed the entry.
                const auto it = m_cache.constFind(host);
                // With a ttl of 60 and an entry saved at second 1000, the refresh is due from
                // second 1061 on.
                expired = it != m_cache.constEnd() && current - it->savedTime > it->ttl;
            }
            // One request refreshes every host, so later entries are normally fresh again.
            if (expired)
                requestIPAddress();
        }

        std::unique_lock<std::mutex> lock(m_sleepLock);
        // The predicate ignores spurious wake-ups and returns at once when the stop came before
        // the wait.
        m_wake.wait_for(lock, m_passInterval, [this] { return m_stop.load(); });
    }
    qDebug() << "[OrvaPlayer]" << "run" << " line: " << __LINE__ << "dns thread run exit:";
    std::lock_guard<std::mutex> ended(m_sleepLock);
}

// Asks one service for the configured hosts together. m_cacheComplete is set only after the last
// entry was accepted, so after a miss a partly usable answer is requested again, although the
// entries before the bad one are already stored.
bool HttpDnsThread::requestIPAddress()
{
    ComServerConfig *config = ComServerConfig::instance();
    const QString api = config->getHttpdnsInterface();
    const QString hosts = config->getHttpdnsHosts();
    if (api.isEmpty() || hosts.isEmpty()) {
        // Said once: the loop comes back every pass, and nothing changes until the main
        // configuration names a service and hosts.
        if (!m_toldUnconfigured.exchange(true))
            qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns error:" << "api or hosts is empty";
        return false;
    }
    // Lets the message appear again if the configuration becomes empty later.
    m_toldUnconfigured = false;
    const QStringList services = api.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (services.isEmpty()) {
        qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns_interface have no data";
        return false;
    }
    // The clock picks the starting point, which spreads clients over the services.
    if (m_firstRequest) {
        m_serviceIndex = static_cast<int>(QDateTime::currentMSecsSinceEpoch() % services.size());
        m_firstRequest = false;
    }
    // Moves on with each request, failed or not, so a dead service is not asked twice running when
    // there are several. With three services, index 2 is followed by (2 + 1) % 3 = 0; the modulo
    // also keeps the index valid when the list has become shorter.
    m_serviceIndex = (m_serviceIndex + 1) % services.size();
    const QString service = services.at(m_serviceIndex);

    // A numeric service address is reached under the service's host name, so that its
    // certificate is checked for that name.
    QString host;
    QString port;
    splitHostPort(service, &host, &port);
    const bool numeric = !QHostAddress(host).isNull();
    QString authority = service;
    if (numeric) {
        authority = ComConfig::instance()->getHttpDnsServiceHost();
        if (!port.isEmpty())
            authority += QLatin1Char(':') + port;
    }
    const QString url = QStringLiteral("https://") + authority + QStringLiteral("/httpdns?hosts=") + hosts;
    CNetworkRequest request(url.toStdString(), "GET", kRequestSeconds);
    if (numeric) {
        request.putHeader("host", authority.toStdString());
        request.setConnectAddress(host.toStdString());
    }
    // An empty path, when no CA file could be had, makes the transfer use its default authority.
    request.setCaFilePath(GetCaFile().toStdString());
    request.setIsVerifyPeer(true);
    const std::string body = ComNetTool::GetHttpInfo(request).first;

    // The body is also empty for any status but 200. The text "errcode" anywhere in the reply
    // marks it as an error.
    if (body.empty() || body.find("errcode") != std::string::npos) {
        qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns error:" << "json is empty or other error";
        return false;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &parseError);
    if (!document.isObject()) {
        qDebug() << "requestIPAddress" << "line:" << __LINE__ << parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    if (!root.contains(QLatin1String("dns"))) {
        qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns, dns not exist";
        return false;
    }
    if (!root.value(QLatin1String("dns")).isArray()) {
        qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns, data is not array";
        return false;
    }
    const QJsonArray entries = root.value(QLatin1String("dns")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // One incomplete entry ends the reading of the whole answer.
        for (const char *member : {"host", "ips", "ttl", "maxAlive"}) {
            if (!entry.contains(QLatin1String(member))) {
                qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns, member missing:" << member;
                return false;
            }
        }
        const QJsonArray ips = entry.value(QLatin1String("ips")).toArray();
        // Only the first address is used; an element that is not text reads as empty and is
        // refused below.
        const QString ip = ips.isEmpty() ? QString() : ips.at(0).toString();
        if (ip.isEmpty()) {
            qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns, ip is empty";
            return false;
        }
        // The address goes into the connection pin of later requests: an IP address only.
        if (QHostAddress(ip).isNull()) {
            qDebug() << "requestIPAddress" << "line:" << __LINE__ << "httpdns, ip is not an address";
            return false;
        }
        save(entry.value(QLatin1String("host")).toString(), ip, entry.value(QLatin1String("ttl")).toInt(),
             entry.value(QLatin1String("maxAlive")).toInt());
    }
    m_cacheComplete = true;
    return true;
}

// Replaces an earlier entry for the host; its age counts from the moment it is stored here.
bool HttpDnsThread::save(const QString &host, const QString &address, int ttl, int maxAlive)
{
    const qint64 current = now();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.insert(host, HttpsDnsInfo{address, ttl, maxAlive, current});
    return true;
}

bool HttpDnsThread::caFileLocation(QString *url, QString *path)
{
    *url = ComServerConfig::instance()->getCaInfo();
    const QString name = url->mid(url->lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    *path = ComConfig::instance()->getUserDataDir() + name;
    return true;
}

QString HttpDnsThread::GetCaFile()
{
    QString url;
    QString path;
    if (!caFileLocation(&url, &path))
        return QString();
    if (!QFile::exists(path))
        CheckDownloadCaFile();
    // Tested again, because the download may have failed or another caller may have put the file
    // in place meanwhile.
    return QFile::exists(path) ? path : QString();
}

bool HttpDnsThread::CheckDownloadCaFile()
{
    QString url;
    QString path;
    if (!caFileLocation(&url, &path))
        return false;
    // An existing file is kept and not fetched again, so a new authority needs a new file name in
    // its address.
    if (QFile::exists(path))
        return true;
    // The file becomes a trust anchor: it comes only from a verified TLS peer.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__ << "CA address is not https, not fetched";
        return false;
    }
    // Each caller downloads to a name of its own; only a checked certificate file is renamed
    // into place, so a reader never sees a partial or foreign file.
    const QString part = path + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128)
                         + QStringLiteral(".part");
    bool ok = ComNetTool::SaveNetImage(url.toStdString(), part.toStdString()) && isPemCertificateFile(part);
    // Both names lie in the same directory, so the rename does not have to cross file systems.
    if (ok)
        ok = std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        QFile::remove(part);
        qDebug() << "[OrvaPlayer]" << __FUNCTION__ << "line:" << __LINE__ << "CA file not fetched";
    }
    return ok;
}
