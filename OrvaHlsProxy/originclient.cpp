/*
 * Fetches addresses with libcurl's multi interface, driven by the Qt event loop instead of a
 * thread of its own. Get files a Transfer under a ticket and starts a hop; socket notifiers and
 * one timer then call Act, which lets libcurl work and afterwards collects the hops that ended.
 * HopEnded either starts the next hop of a redirect or hands a Dic to the caller's callback
 * through Finish. The ticket is the link between these steps, so a cancelled transfer is simply
 * not found by whatever still refers to it. The CA file is the one setting shared between threads,
 * and it is read as each hop starts.
 */
#include "OrvaHlsProxy/originclient.h"

#include "Common/nettool/curllibrary.h"
#include "OrvaHlsProxy/httprequestmanager.h"
#include "OrvaHlsProxy/perthread.h"

#include <QDebug>
#include <QNetworkReply>
#include <QSocketNotifier>
#include <QUrl>
#include <mutex>

namespace {

// libcurl as the process opened it: not linked into the program (see CurlLibrary).
const CurlLibrary::EntryPoints &Curl()
{
    return CurlLibrary::process().entryPoints();
}

// Guards g_caFile, which TrustOnly may set from one thread while clients on other threads start
// hops.
std::mutex g_trustMutex;
QString g_caFile;

QString CaFile()
{
    std::lock_guard<std::mutex> lock(g_trustMutex);
    return g_caFile;
}

// As Qt's network layer reports an HTTP error status, so that the proxy's records read alike
// whichever client made the request.
QNetworkReply::NetworkError ErrorOfStatus(long status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        // Called for statuses of 400 and above, so 429 becomes UnknownContentError and 502 becomes
        // UnknownServerError.
        return status < 500 ? QNetworkReply::UnknownContentError : QNetworkReply::UnknownServerError;
    }
}

QNetworkReply::NetworkError ErrorOfTransfer(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return QNetworkReply::ConnectionRefusedError;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY:
        return QNetworkReply::ProtocolFailure;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

// Lets an outcome be written as one list of names and values.
Dic Fields(std::initializer_list<std::pair<const std::string, DicValue>> fields)
{
    Dic dic;
    dic.insert(fields);
    return dic;
}

// Carries the same names as a completed answer, with empty values and code 0, so a receiver can
// read them without first asking whether the request failed.
Dic Failure(const QUrl &url, QNetworkReply::NetworkError error, const QString &text)
{
    return Fields({{"httpCode", 0},
                   {"httpUrl", url.toString()},
                   {"httpData", QByteArray()},
                   {"cdnsip", QString()},
                   {"cdncip", QString()},
                   {"errorCode", static_cast<int>(error)},
                   {"errorMessage", text}});
}

} // namespace

// One request across all its hops. libcurl holds raw pointers to this object and to its error
// buffer while a handle exists, so it must not move; the map therefore owns it through a
// unique_ptr.
struct OriginClient::Transfer
{
    quint64 ticket = 0;
    Done done;
    // Largest body accepted, in bytes; 0 or less means no limit.
    qint64 bodyLimit = 0;
    QUrl url;
    // This hop is https: the next may not be plain http.
    bool secure = false;
    // Redirects followed so far; StartHop leaves it alone, so it counts over the whole request.
    int redirects = 0;

    // The handle and its header list belong to the current hop and are null between hops.
    CURL *easy = nullptr;
    curl_slist *fields = nullptr;
    QByteArray address;
    QByteArray userAgent;
    QByteArray caFile;
    char error[CURL_ERROR_SIZE] = {};
    // Of the answer being read: a redirect's hop starts them again.
    QByteArray body;
    // Tells HopEnded that the transfer was stopped by OnBody and not by the network.
    bool overLimit = false;
    QByteArray reason;
    QString cdnsip;
    QString cdncip;

    static size_t OnBody(char *data, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        const size_t length = size * count;
        // With a limit of 1000 and 900 bytes held, a piece of 100 is taken and one of 200 is not.
        // Returning fewer bytes than were given makes libcurl abort the transfer.
        if (transfer->bodyLimit > 0 && transfer->body.size() + static_cast<qint64>(length) > transfer->bodyLimit) {
            transfer->overLimit = true;
            return 0;
        }
        transfer->body.append(data, static_cast<int>(length));
        return length;
    }

    // libcurl calls this once for each header line, the status line and the closing blank line
    // included. It must return the full length even for lines it ignores, or the transfer is
    // aborted.
    static size_t OnField(char *data, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        const size_t length = size * count;
        const QByteArray line(data, static_cast<int>(length));
        if (line.startsWith("HTTP/")) {
            // An answer begins (a redirect's, an interim one's): its own fields count, not those before.
            transfer->cdnsip.clear();
            transfer->cdncip.clear();
            const QList<QByteArray> parts = line.trimmed().split(' ');
            // "HTTP/1.1 404 Not Found" leaves "Not Found"; a status line without a reason phrase
            // leaves an empty text.
            transfer->reason = parts.mid(2).join(' ');
            return length;
        }
        const int colon = line.indexOf(':');
        // Passes over the blank line that ends the headers and any line without a name.
        if (colon <= 0)
            return length;
        const QByteArray name = line.left(colon);
        QByteArray value = line.mid(colon + 1);
        const int nul = value.indexOf('\0');
        if (nul >= 0)
            value.truncate(nul);
        // The names are matched exactly, as the service sends them; a later field wins.
        if (name == "cdnsip")
            transfer->cdnsip = QString::fromUtf8(value.trimmed());
        else if (name == "cdncip")
            transfer->cdncip = QString::fromUtf8(value.trimmed());
        return length;
    }
};

OriginClient *OriginClient::ForCurrentThread()
{
    return PerThread<OriginClient>();
}

// Without libcurl, m_multi stays null and the client still works as an object: each accepted
// request then fails through StartHop with the library's error text.
OriginClient::OriginClient()
{
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT tells libcurl that its time has come without any socket being ready.
    connect(&m_timer, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
    m_multi = CurlLibrary::process().isLoaded() ? Curl().curl_multi_init() : nullptr;
    if (!m_multi) {
        qDebug() << "origin client without libcurl:" << CurlLibrary::process().errorString();
        return;
    }
    Curl().curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &OriginClient::OnSocket);
    Curl().curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    Curl().curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &OriginClient::OnTimer);
    Curl().curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

// The easy handles leave the multi handle before it is cleaned up. The callbacks of unfinished
// transfers are destroyed without being called.
OriginClient::~OriginClient()
{
    for (auto &entry : m_transfers)
        ReleaseHandle(*entry.second);
    m_transfers.clear();
    if (m_multi)
        Curl().curl_multi_cleanup(m_multi);
}

void OriginClient::TrustOnly(const QString &caFile)
{
    std::lock_guard<std::mutex> lock(g_trustMutex);
    // Applies to hops started from now on, including later hops of requests already running. An
    // empty name leaves libcurl's own default in place.
    g_caFile = caFile;
}

// The transfer is in the map before anything can fail, because failures are delivered by ticket.
// `done` does not run inside this call, so the caller can store the ticket first.
quint64 OriginClient::Get(const QString &url, qint64 bodyLimit, Done done)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->ticket = ++m_lastTicket;
    transfer->done = std::move(done);
    transfer->bodyLimit = bodyLimit;
    transfer->url = QUrl(url, QUrl::TolerantMode);
    transfer->secure = transfer->url.scheme() == QLatin1String("https");
    // Taken before the pointer is moved; the object itself stays where it is, so the reference
    // remains valid.
    Transfer &started = *transfer;
    m_transfers.emplace(started.ticket, std::move(transfer));

    const QString refusal = RefusedSchemeText(started.url.scheme());
    if (!refusal.isEmpty()) {
        qDebug() << "refused scheme" << started.url.scheme();
        FailSoon(started.ticket, Failure(started.url, QNetworkReply::ProtocolUnknownError, refusal));
        return started.ticket;
    }
    StartHop(started);
    return started.ticket;
}

// Drops the request without calling its callback. An unknown or finished ticket does nothing, so
// cancelling twice is harmless.
void OriginClient::Cancel(quint64 ticket)
{
    const auto found = m_transfers.find(ticket);
    if (found == m_transfers.end())
        return;
    ReleaseHandle(*found->second);
    m_transfers.erase(found);
}

// Runs once for the first address and once for each redirect. It clears what the previous answer
// left, but keeps the ticket, the callback, the limit and the redirect count.
void OriginClient::StartHop(Transfer &transfer)
{
    transfer.body.clear();
    transfer.overLimit = false;
    transfer.reason.clear();
    transfer.cdnsip.clear();
    transfer.cdncip.clear();
    transfer.error[0] = '\0';
    transfer.easy = m_multi ? Curl().curl_easy_init() : nullptr;
    if (!transfer.easy) {
        FailSoon(transfer.ticket,
                 Failure(transfer.url, QNetworkReply::UnknownNetworkError, CurlLibrary::process().errorString()));
        return;
    }
    CURL *easy = transfer.easy;
    transfer.address = transfer.url.toEncoded();
    // Built anew for each hop, since the previous list was freed with its handle. The user agent
    // has an option of its own and stays out of the list.
    for (const auto &field : UpstreamHeaders()) {
        if (field.first == "User-Agent")
            transfer.userAgent = field.second;
        else
            transfer.fields =
                Curl().curl_slist_append(transfer.fields, (field.first + ": " + field.second).constData());
    }
    transfer.caFile = CaFile().toLocal8Bit();
    Curl().curl_easy_setopt(easy, CURLOPT_URL, transfer.address.constData());
    // Reap uses this pointer to get from a finished handle back to its transfer.
    Curl().curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    // Keeps libcurl from using signals for timeouts, which would not suit a process that runs
    // clients on several threads.
    Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // As Qt's network layer did: no proxy from the environment.
    Curl().curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // An empty string offers every encoding this libcurl supports and has it decode the body, so
    // the body limit counts decoded bytes.
    Curl().curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    Curl().curl_easy_setopt(easy, CURLOPT_USERAGENT, transfer.userAgent.constData());
    // libcurl does not copy this list; it has to live until the handle is cleaned up. Following
    // redirects is not switched on, so a 3xx answer ends the hop and HopEnded decides what comes
    // next.
    Curl().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.fields);
    Curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    Curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    Curl().curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnField);
    Curl().curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (!transfer.caFile.isEmpty())
        Curl().curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.caFile.constData());
    const CURLMcode added = Curl().curl_multi_add_handle(m_multi, easy);
    if (added != CURLM_OK) {
        ReleaseHandle(transfer);
        FailSoon(transfer.ticket, Failure(transfer.url, QNetworkReply::UnknownNetworkError,
                                          QStringLiteral("request not started (%1)").arg(added)));
    }
}

// The order of the checks matters: the size limit, then transfer errors, then redirects, then the
// status. After a call to Finish the transfer no longer exists, so each such branch returns at
// once.
void OriginClient::HopEnded(Transfer &transfer, CURLcode result)
{
    long status = 0;
    char *location = nullptr;
    Curl().curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    Curl().curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    // The location text belongs to the handle, so it is copied here, before ReleaseHandle frees
    // it. libcurl has already resolved a relative Location against the address of this hop.
    const QUrl target = location ? QUrl(QString::fromUtf8(location), QUrl::TolerantMode) : QUrl();
    // The error buffer has the more precise text; the general one for the code stands in when it
    // is empty.
    const QString detail = QString::fromUtf8(transfer.error[0] ? transfer.error : Curl().curl_easy_strerror(result));
    ReleaseHandle(transfer);
    const quint64 ticket = transfer.ticket;

    // Comes before the result check because stopping in OnBody also makes the result an error,
    // which would otherwise be reported as an unknown network error. This outcome has no
    // "httpData".
    if (transfer.overLimit) {
        Finish(ticket,
               Fields({{"httpCode", static_cast<int>(status)},
                       {"httpUrl", transfer.url.toString()},
                       {"errorCode", static_cast<int>(QNetworkReply::UnknownContentError)},
                       {"errorMessage", QStringLiteral("reply larger than %1 bytes").arg(transfer.bodyLimit)}}));
        return;
    }
    if (result != CURLE_OK) {
        Finish(ticket, Failure(transfer.url, ErrorOfTransfer(result), detail));
        return;
    }
    // A redirect status without a usable target is no redirect here: it goes on as an ordinary
    // answer with its 3xx code and no error fields.
    const bool redirected = (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
                            && target.isValid() && !target.isEmpty();
    if (redirected) {
        // Tested before counting, so exactly kMaxRedirects redirects are followed and the next one
        // fails.
        if (transfer.redirects >= kMaxRedirects) {
            Finish(ticket,
                   Failure(transfer.url, QNetworkReply::TooManyRedirectsError, QStringLiteral("Too many redirects")));
            return;
        }
        const QString refusal = RefusedSchemeText(target.scheme());
        if (!refusal.isEmpty()) {
            Finish(ticket, Failure(transfer.url, QNetworkReply::ProtocolUnknownError, refusal));
            return;
        }
        // Going from http to https is allowed, and from then on the request has to stay on https.
        if (transfer.secure && target.scheme() != QLatin1String("https")) {
            Finish(ticket,
                   Failure(transfer.url, QNetworkReply::InsecureRedirectError, QStringLiteral("Insecure redirect")));
            return;
        }
        ++transfer.redirects;
        transfer.url = target;
        transfer.secure = target.scheme() == QLatin1String("https");
        StartHop(transfer);
        return;
    }
    Dic outcome = Fields({{"httpCode", static_cast<int>(status)},
                          {"httpUrl", transfer.url.toString()},
                          {"httpData", transfer.body},
                          {"cdnsip", transfer.cdnsip},
                          {"cdncip", transfer.cdncip}});
    // The error fields are added to the complete answer, so a 404 still delivers its body and
    // header values.
    if (status >= 400) {
        outcome.insert({"errorCode", static_cast<int>(ErrorOfStatus(status))});
        outcome.insert({"errorMessage", QStringLiteral("Error transferring %1 - server replied: %2")
                                            .arg(transfer.url.toString(), QString::fromUtf8(transfer.reason))});
    }
    Finish(ticket, std::move(outcome));
}

// The one place where a callback is called. It is moved out and the entry erased first, so the
// callback may itself call Get or Cancel without disturbing the transfer being finished.
void OriginClient::Finish(quint64 ticket, Dic outcome)
{
    const auto found = m_transfers.find(ticket);
    if (found == m_transfers.end())
        return;
    Done done = std::move(found->second->done);
    ReleaseHandle(*found->second);
    m_transfers.erase(found);
    if (done)
        done(std::move(outcome));
}

// If the request is cancelled before the queued call runs, Finish finds no ticket; if the client
// is destroyed, Qt drops the call.
void OriginClient::FailSoon(quint64 ticket, Dic outcome)
{
    // From the event loop, as every outcome comes: the caller is not entered from its own Get.
    QMetaObject::invokeMethod(
        this, [this, ticket, outcome = std::move(outcome)]() mutable { Finish(ticket, std::move(outcome)); },
        Qt::QueuedConnection);
}

// The handle leaves the multi handle before it is cleaned up, and the header list is freed after
// the handle that uses it. Both pointers are then nulled, so the second call from Finish after
// HopEnded does nothing.
void OriginClient::ReleaseHandle(Transfer &transfer)
{
    if (transfer.easy) {
        Curl().curl_multi_remove_handle(m_multi, transfer.easy);
        Curl().curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (transfer.fields) {
        Curl().curl_slist_free_all(transfer.fields);
        transfer.fields = nullptr;
    }
}

// Both the timer and the socket notifiers come in here. Finished transfers show up only in
// libcurl's message queue, so it is emptied after each action.
void OriginClient::Act(curl_socket_t socket, int events)
{
    if (!m_multi)
        return;
    int running = 0;
    Curl().curl_multi_socket_action(m_multi, socket, events, &running);
    Reap();
}

void OriginClient::Reap()
{
    int queued = 0;
    while (CURLMsg *message = Curl().curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Copied out first: the message is no longer valid once HopEnded removes the handle.
        const CURLcode result = message->data.result;
        Transfer *transfer = nullptr;
        Curl().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer)
            HopEnded(*transfer, result);
    }
}

int OriginClient::OnSocket(CURL *, curl_socket_t socket, int what, void *client, void *)
{
    static_cast<OriginClient *>(client)->Watch(socket, what);
    return 0;
}

// A negative time means that libcurl wants no timer. Zero fires on a later turn of the event loop,
// which keeps libcurl from being entered again from its own callback.
int OriginClient::OnTimer(CURLM *, long timeoutMs, void *client)
{
    auto *self = static_cast<OriginClient *>(client);
    if (timeoutMs < 0)
        self->m_timer.stop();
    else
        self->m_timer.start(static_cast<int>(qMin<long>(timeoutMs, INT_MAX)));
    return 0;
}

void OriginClient::Watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        const auto found = m_sockets.find(socket);
        if (found == m_sockets.end())
            return;
        // Perhaps inside the notifier's own signal: it goes once that is over, and hears nothing more.
        for (QSocketNotifier *notifier : {found->second.read, found->second.write}) {
            if (notifier) {
                // Switched off at once, since the descriptor may be closed, and its number reused,
                // before the deferred deletion happens.
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        m_sockets.erase(found);
        return;
    }
    Watchers &watchers = m_sockets[socket];
    // CURL_POLL_INOUT contains both bits, so it turns both notifiers on; a direction whose bit is
    // missing is turned off.
    watchers.read = Notifier(watchers.read, socket, true, what & CURL_POLL_IN);
    watchers.write = Notifier(watchers.write, socket, false, what & CURL_POLL_OUT);
}

// A notifier is created when its direction is first wanted and afterwards only switched on or off.
// A socket that goes from reading to writing thus keeps a disabled read notifier beside the new
// write one, until libcurl gives the socket up.
QSocketNotifier *OriginClient::Notifier(QSocketNotifier *existing, curl_socket_t socket, bool read, bool wanted)
{
    if (existing) {
        existing->setEnabled(wanted);
        return existing;
    }
    if (!wanted)
        return nullptr;
    auto *notifier = new QSocketNotifier(socket, read ? QSocketNotifier::Read : QSocketNotifier::Write, this);
    const int events = read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    connect(notifier, &QSocketNotifier::activated, this, [this, socket, events] { Act(socket, events); });
    return notifier;
}
