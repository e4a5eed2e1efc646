/*
 * Carries out HTTP requests with libcurl. The request helpers build or take a CNetworkRequest and
 * end in transfer(), which sets up one curl handle, lets the callbacks gather headers and body in
 * a Received and turns the outcome into a CHttpResponse, catching exceptions on the way.
 * HttpRequestToDevice takes a snapshot of the process-wide settings first, while
 * httpRequestWithSettings gets them from its caller. The reply limit is atomic and the test
 * authority has its own mutex, so both may change while transfers run.
 */
#include "Common/nettool/comnettool.h"

#include "Common/base/swallowed.h"
#include "Common/nettool/clientsettings.h"

#include "Common/config/comconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/curllibrary.h"
#include "Common/nettool/logredact.h"
#include "Common/toolkit/comtool.h"
#include "Common/trace/playtrace.h"

#include <QDebug>
#include <QHostAddress>
#include <QIODevice>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

namespace {

// Read once as a transfer starts, so a change does not affect one already running.
std::atomic<std::size_t> g_replySizeLimit{ComNetTool::kDefaultReplySizeLimit};

std::mutex g_testAuthorityLock;
std::string g_testAuthority;

std::string testAuthority()
{
    std::lock_guard<std::mutex> lock(g_testAuthorityLock);
    return g_testAuthority;
}

// Limits the copy made for the log only; the header list still receives the later lines.
constexpr std::size_t kLoggedHeaderBytes = 4095;

// What one transfer receives; the header and body bytes together count against the cap.
struct Received
{
    std::string body;
    QIODevice *file = nullptr; // when set, the body goes there instead
    std::string headerBlock; // the raw header lines, kept for the log only
    HttpHeaderList headers;
    // One Received serves the whole transfer, so the header lines of redirects count as well.
    std::size_t total = 0;
    std::size_t limit = 0;
    // Tells a refusal by the cap from other write failures, which libcurl reports with the same
    // code.
    bool overLimit = false;

    // Counts the bytes or refuses them without counting. With limit 100 and total 90 there is room
    // for 10: 10 bytes pass, 11 set overLimit. The min keeps the unsigned subtraction from
    // wrapping.
    bool take(std::size_t bytes)
    {
        if (bytes > limit - std::min(total, limit)) {
            overLimit = true;
            return false;
        }
        total += bytes;
        return true;
    }
};

// Returning anything but the number of bytes offered makes libcurl abort the transfer. The
// allocation failure is caught here because an exception must not travel through libcurl's C code.
size_t WriteMemoryCallback(char *contents, size_t size, size_t nmemb, void *userp)
{
    auto *received = static_cast<Received *>(userp);
    const size_t realSize = size * nmemb;
    if (!received->take(realSize))
        return 0;
    try {
        if (!ComNetTool::appendWithinCap(received->body, contents, realSize, received->limit))
            return 0;
    } catch (const std::bad_alloc &) {
        printf("not enough memory (realloc returned NULL)\n");
        return 0;
    }
    return realSize;
}

// Counts before writing, so the chunk that breaks the limit does not reach the device; earlier
// chunks are already there.
size_t WriteFileCallback(char *contents, size_t size, size_t nmemb, void *userp)
{
    auto *received = static_cast<Received *>(userp);
    if (!received->take(size * nmemb))
        return 0;
    return DownLoadCallback(contents, size, nmemb, received->file);
}

size_t header_callback(char *buffer, size_t size, size_t nitems, void *userdata)
{
    auto *received = static_cast<Received *>(userdata);
    const size_t realSize = size * nitems;
    if (!received->take(realSize))
        return 0;
    // The buffer is not null-terminated, so its length has to be given.
    const std::string line(buffer, realSize);
    // Fills up to the limit exactly: with 4000 bytes held, a line of 200 adds its first 95.
    if (received->headerBlock.size() < kLoggedHeaderBytes)
        received->headerBlock.append(line, 0, kLoggedHeaderBytes - received->headerBlock.size());
    const size_t colon = line.find(':');
    // Status lines such as "HTTP/1.1 200 OK" and the blank line ending the headers have no colon
    // and are not listed.
    if (line.empty() || colon == std::string::npos)
        return realSize;
    // The value stays as it arrived, with the space after the colon and the line end, so readers
    // have to trim it. Lines from redirect answers come before those of the final one.
    received->headers.append(qMakePair(QByteArray::fromStdString(line.substr(0, colon)),
                                       QByteArray::fromStdString(line.substr(colon + 1))));
    return realSize;
}

struct CurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
// Frees the whole chain, so only its head may be owned.
struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlList = std::unique_ptr<curl_slist, SlistDeleter>;

// Only the text is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(const std::string &text, const char *prefix)
{
    const size_t n = strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool debugProxyEnabled()
{
    return ComConfig::instance()->m_fiddlerCapture;
}

// "host:port:address" for CURLOPT_RESOLVE, so the connection goes to the address while the
// URL, the Host header and the certificate check keep the host name. Empty when the URL or
// the address cannot be used.
std::string resolveEntry(const std::string &url, const std::string &address)
{
    const QHostAddress ip(QString::fromStdString(address));
    if (ip.isNull())
        return std::string();
    CURLU *parts = curl_url();
    if (!parts)
        return std::string();
    std::string entry;
    char *host = nullptr;
    char *port = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK
        && curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        // An IPv6 address is bracketed so that its colons are not read as separators of the entry.
        const QString text = ip.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(ip.toString())
                                 : ip.toString();
        entry = std::string(host) + ":" + port + ":" + text.toStdString();
    }
    // Both may still be null after a failed step, which curl_free accepts.
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return entry;
}

// Scheme and authority only: what a sensitive request may show in the log.
std::string hostPart(const std::string &url)
{
    // User info is removed too, as it may hold a name and password.
    const QUrl parsed(QString::fromStdString(url));
    return parsed.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                           | QUrl::RemoveUserInfo)
        .toString()
        .toStdString();
}

// Declared ahead because the member functions below call it before its definition.
CHttpResponse transfer(const CNetworkRequest &request, QIODevice *device, const ClientSettings &settings);

} // namespace

ComNetTool::ComNetTool() = default;

ComNetTool::~ComNetTool()
{
    qDebug() << "Common Destruct" << "[" << "~ComNetTool" << "]";
}

void ComNetTool::setReplySizeLimit(std::size_t bytes)
{
    g_replySizeLimit = bytes;
}

std::size_t ComNetTool::replySizeLimit()
{
    return g_replySizeLimit;
}

// Appends the bytes, or returns false and leaves the buffer untouched when the result would exceed
// the cap.
bool ComNetTool::appendWithinCap(std::string &buffer, const char *data, std::size_t size,
                                 std::size_t cap)
{
    // Testing size against the cap first keeps cap - size from wrapping, and no sum is formed that
    // could overflow.
    if (size > cap || buffer.size() > cap - size)
        return false;
    const std::size_t needed = buffer.size() + size;
    if (needed > buffer.capacity()) {
        // The library's own growth may double past the cap (it rounds a reserve up to twice
        // the old capacity too), so a fresh string of the chosen size takes the bytes.
        const std::size_t doubled = buffer.capacity() > cap / 2 ? cap : buffer.capacity() * 2;
        std::string grown;
        grown.reserve(std::max(needed, doubled));
        grown.append(buffer);
        buffer.swap(grown);
    }
    buffer.append(data, size);
    return true;
}

QString ComNetTool::userAgent()
{
    return QString("PKETU/%1/%2")
        .arg(ComVersionInfo::instance()->getOrvaFileVersion(),
             QString::fromStdString(ComTool::getSystemInfo()));
}

size_t DownLoadCallback(char *data, size_t size, size_t count, void *file)
{
    auto *device = static_cast<QIODevice *>(file);
    const size_t bytes = size * count;
    // A write error is not reported here: the device remembers it and the caller's commit fails.
    if (device && device->isOpen())
        device->write(data, static_cast<qint64>(bytes));
    return bytes;
}

size_t DownLoadPicCallback(char *data, size_t size, size_t count, void *file)
{
    return DownLoadCallback(data, size, count, file);
}

// Empty unless a test has set a file; CURLOPT_CAINFO then stays unset, unless the request names a
// file, and libcurl's own default applies.
std::string ComNetTool::defaultCaFile()
{
    return testAuthority();
}

namespace comnettool_testing {
void setDefaultCaFile(const std::string &path)
{
    std::lock_guard<std::mutex> lock(g_testAuthorityLock);
    g_testAuthority = path;
}
} // namespace comnettool_testing

// The null device makes the transfer collect the body in memory.
CHttpResponse ComNetTool::HttpRequestBase(const CNetworkRequest &request)
{
    return HttpRequestToDevice(request, nullptr);
}

ClientSettings ClientSettings::current()
{
    ClientSettings settings;
    settings.userAgent = ComNetTool::userAgent().toStdString();
    settings.debugProxy = debugProxyEnabled();
    settings.caFile = ComNetTool::defaultCaFile();
    return settings;
}

CHttpResponse httpRequestWithSettings(const CNetworkRequest &request, const ClientSettings &settings)
{
    return transfer(request, nullptr, settings);
}

CHttpResponse ComNetTool::HttpRequestToDevice(const CNetworkRequest &request, QIODevice *device)
{
    return transfer(request, device, ClientSettings::current());
}

namespace {

// The status stays -1 when a request is refused before sending. A transfer that fails without a
// JSON error body carries libcurl's result code there instead, so 28 means a timeout and is no
// HTTP status.
CHttpResponse transfer(const CNetworkRequest &request, QIODevice *device, const ClientSettings &settings)
{
    CHttpResponse response;
    const std::string &url = request.getUrl();
    const std::string &body = request.getPostData();
    try {
        const CurlLibrary &library = CurlLibrary::process();
        if (!library.isLoaded()) {
            response.setErrMsg(library.errorString().toStdString());
            return response;
        }
        CurlList headerList;
        bool callerSetExpect = false;
        for (const auto &header : request.getHeadersMap()) {
            // The length test turns the prefix match into a match of the whole name.
            callerSetExpect = callerSetExpect
                || (header.first.size() == 6 && startsWithNoCase(header.first, "expect"));
            curl_slist *grown =
                curl_slist_append(headerList.get(), (header.first + ":" + header.second).c_str());
            if (!grown)
                throw std::bad_alloc();
            // curl_slist_append returns the list's head, normally the pointer already owned. It is
            // released before the reset, which would otherwise free the list just extended; on a
            // null result the old list is still owned and gets freed.
            headerList.release();
            headerList.reset(grown);
        }
        // libcurl would otherwise wait up to a second for "100 Continue" before a larger body.
        if (!body.empty() && !callerSetExpect) {
            // A name with nothing after the colon tells libcurl to leave out the header it would
            // add itself.
            curl_slist *grown = curl_slist_append(headerList.get(), "Expect:");
            if (!grown)
                throw std::bad_alloc();
            headerList.release();
            headerList.reset(grown);
        }

        const bool sensitive = request.isSensitive();
        // Checked before the address is logged or a handle exists.
        if (sensitive && !ComNetTool::isSecureOrLoopback(url)) {
            response.setErrMsg("refused: credentials only go over https or to a loopback host");
            return response;
        }
        const QString loggedUrl = QString::fromStdString(sensitive ? hostPart(url) : LogRedact::url(url));
        QString line = QString("logkey_http Http request url:%1").arg(loggedUrl);
        if (body.empty() || sensitive)
            qDebug() << "[OrvaCommon]" << "HttpRequestBase" << line;
        else
            qDebug() << "[OrvaCommon]" << "HttpRequestBase" << line << " data:"
                     << QString::fromStdString(LogRedact::body(body));

        CurlHandle handle(curl_easy_init());
        if (!handle) {
            response.setErrMsg("no transfer could be started");
            return response;
        }
        CURL *curl = handle.get();

        // libcurl keeps only a pointer to this object, so it has to outlive curl_easy_perform.
        Received received;
        received.limit = g_replySizeLimit;
        received.file = device;
        const std::string &agent = settings.userAgent;
        const bool secure = startsWithNoCase(url, "https://");

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Only web addresses, also where a redirect points; a body sent over TLS never follows
        // a redirect to plain HTTP.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                         secure && !body.empty() ? "https" : "http,https");
        // Keeps libcurl from using signals for its timeouts, which does not go with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
        if (headerList)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());
        // libcurl does not copy lists, so this one has to last until the transfer is over.
        CurlList pinned;
        if (!request.getConnectAddress().empty()) {
            const std::string entry = resolveEntry(url, request.getConnectAddress());
            // A requested address that cannot be used ends the request; it does not fall back to
            // the system resolver.
            if (entry.empty()) {
                response.setErrMsg("connect address unusable");
                return response;
            }
            // The entry holds for the URL's own host and port; a redirect to another host is
            // resolved as usual.
            pinned.reset(curl_slist_append(nullptr, entry.c_str()));
            if (!pinned)
                throw std::bad_alloc();
            curl_easy_setopt(curl, CURLOPT_RESOLVE, pinned.get());
        }
        if (settings.debugProxy)
            curl_easy_setopt(curl, CURLOPT_PROXY, "127.0.0.1:8888");
        // A non-positive limit would mean "wait forever" to libcurl.
        const long timeout = request.getTimeout() > 0 ? request.getTimeout() : CNetworkRequest().getTimeout();
        // Limits the whole transfer including redirects; a request with 0 or -5 seconds gets the
        // default of 10.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // The file named by the request takes precedence over the one from the settings.
        const std::string authority =
            request.getCaFilePath().empty() ? settings.caFile : request.getCaFilePath();
        if (!authority.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
        // Without a body libcurl's default GET is sent; the fields set below turn the request into
        // a POST.
        if (!body.empty()) {
            std::string method = request.getMethod();
            std::transform(method.begin(), method.end(), method.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // A plain POST lets libcurl turn a 301/302/303 into a GET without the body, as
            // browsers do; other methods keep their verb.
            if (method != "get" && method != "post")
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.getMethod().c_str());
            // The explicit size lets a body with null bytes go out whole. libcurl does not copy
            // the data, which stays in the request during the call.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, device ? WriteFileCallback : WriteMemoryCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, sensitive ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(ComNetTool::kMaxRedirects));
        // Stops a reply early when the server announces too large a size; Received::take covers
        // replies that announce none or grow when decoded.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(received.limit));
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, header_callback);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
        // Cookies live with this handle only: kept across its redirects, never stored on disk.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
        // Every encoding libcurl decodes is offered and decoded: servers (CDNs among them) send
        // gzip whether asked or not, and the callers want the bytes themselves.
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");

        // The path only: queries carry the viewer's tokens.
        const std::string tracedPath = playtrace::on() ? url.substr(0, url.find('?')) : std::string();
        playtrace::mark("http begin", tracedPath.c_str());
        CURLcode result = curl_easy_perform(curl);
        // libcurl itself sees just a failed write here, so the real reason is put in its place.
        if (received.overLimit)
            result = CURLE_FILESIZE_EXCEEDED;
        long httpCode = -1;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpCode);
        const char *effective = nullptr;
        // The text belongs to the handle; setFinalUrl copies it.
        if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            response.setFinalUrl(effective);
        int status = static_cast<int>(httpCode);
        playtrace::mark("http end", tracedPath.c_str());

        response.setResHeaderList(received.headers);
        // Only 200 counts as success. A 204 or 206 takes the other branch: its status is kept, the
        // message is "http error" and the body is not handed over.
        if (result == CURLE_OK && httpCode == 200) {
            if (!received.body.empty() && !device && !sensitive) {
                qDebug() << "[OrvaCommon]" << "HttpRequestBase"
                         << QString::fromStdString("logkey_http response header: "
                                                   + LogRedact::headers(received.headerBlock));
            }
            response.putResponse(std::move(received.body));
            curl_slist *cookies = nullptr;
            if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
                // The caller has to free this list; owning it before the loop covers an exception
                // from putCookie.
                CurlList owned(cookies);
                for (curl_slist *item = cookies; item; item = item->next)
                    response.putCookie(item->data);
            }
        } else {
            QJsonObject object;
            // A JSON error body becomes the message, ahead of libcurl's own text, so that
            // GetHttpInfo can read "errcode" from it.
            if (httpCode >= 400 && httpCode <= 600 && !received.body.empty()
                && ComTool::getJsonObject(QString::fromStdString(received.body), object)) {
                response.setErrMsg(received.body);
            } else if (result != CURLE_OK) {
                response.setErrMsg(curl_easy_strerror(result));
                status = static_cast<int>(result);
            } else {
                response.setErrMsg("http error");
            }
            qDebug() << "HttpRequestBase" << "Http error code:" << status << "url = "
                     << loggedUrl << "error message:"
                     << curl_easy_strerror(result);
        }
        // Set last: an exception before this point leaves -1.
        response.setHttpStatus(status);
    } catch (const std::exception &e) {
        response.setErrMsg(e.what());
        qDebug() << "HttpRequestBase" << "Http request exception. " << e.what();
    } catch (...) {
        logSwallowed("HttpRequestBase");
    }
    return response;
}

} // namespace

// A failure and an empty reply both come back as an empty string; the overloads that return an
// OrvaError tell them apart.
std::string ComNetTool::GetHttpInfo(const std::string &url, const std::string &method, long timeout,
                                    const std::string &body)
{
    if (url.empty())
        return std::string();
    CNetworkRequest request(url, method, static_cast<int>(timeout));
    request.setPostData(body);
    return HttpRequestBase(request).getResponse();
}

// An empty body goes out as GET, in line with transfer(), which posts only when there is a body.
std::string ComNetTool::HttpPostRequest(const std::string &url, const std::string &body)
{
    return GetHttpInfo(url, body.empty() ? "GET" : "POST", 5, body);
}

std::pair<std::string, OrvaError> ComNetTool::GetHttpInfo(const CNetworkRequest &request)
{
    const CHttpResponse response = HttpRequestBase(request);
    OrvaError error(QString::fromStdString(response.getErrMsg()));
    // Applies to anything but 200, so also to -1 and libcurl's result codes.
    if (response.getHttpStatus() != 200)
        error.setError(static_cast<ORVA_ERR>(1090), QString());
    error.setHttpStatus(response.getHttpStatus());
    error.setErrUrl(QString::fromStdString(request.getUrl()));
    return {response.getResponse(), error};
}

std::pair<std::string, OrvaError> ComNetTool::GetHttpInfo(const CNetworkRequest &request, HttpHeaderList &headers,
                                                          std::string *finalUrl)
{
    const CHttpResponse response = HttpRequestBase(request);
    // Filled on failure too, with whatever headers arrived; finalUrl may be null.
    headers = response.getHeaderList();
    if (finalUrl)
        *finalUrl = response.getFinalUrl();
    OrvaError error(QString::fromStdString(response.getResponse()));
    const int status = response.getHttpStatus();
    if (status != 200)
        error.setError(static_cast<ORVA_ERR>(1090), QString());
    error.setHttpStatus(status);
    error.setErrUrl(QString::fromStdString(request.getUrl()));

    const QString errMsg = QString::fromStdString(response.getErrMsg());
    QJsonObject object;
    // Status 403 with errcode 7 and errmsg "x" gives the code "C-403_7" and the message "C-403_x".
    // Any other message is passed on unchanged.
    if (!errMsg.isEmpty() && ComTool::getJsonObject(errMsg, object) && object.contains("errcode")) {
        error.setErrCode(QString("C-%1_%2").arg(status).arg(object.value("errcode").toInt()));
        error.setErrMsg(QString("C-%1_%2").arg(status).arg(object.value("errmsg").toString()),
                        QString(), QString(), QString());
    } else if (!errMsg.isEmpty()) {
        error.setErrMsg(errMsg, QString(), QString(), QString());
    }
    return {response.getResponse(), error};
}

bool ComNetTool::isSecureOrLoopback(const std::string &url)
{
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    // An address that does not parse strictly, or has no host, is refused.
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = parsed.host().toLower();
    // Whole names are compared, so "localhost.example" does not pass; QUrl gives an IPv6 host
    // without its brackets.
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
        || host == QLatin1String("localhost");
}

std::string ComNetTool::GetDomainFromUrl(const std::string &url)
{
    const size_t slashes = url.find("//");
    if (slashes == std::string::npos)
        return std::string();
    const size_t hostStart = slashes + 2;
    if (hostStart >= url.size())
        return std::string();
    const size_t hostEnd = url.find('/', hostStart);
    if (hostEnd == std::string::npos)
        return std::string();
    return url.substr(hostStart, hostEnd - hostStart);
}
