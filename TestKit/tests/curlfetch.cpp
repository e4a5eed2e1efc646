/*
 * Runs one HTTP request at a time through a libcurl easy handle and gathers the answer into a
 * CurlResult. fetch() sets every option afresh, then curl_easy_perform calls onBody, onHeader and
 * onRead on the same thread, each reaching the result and the upload position through a Transfer
 * on fetch()'s stack.
 */
#include "TestKit/tests/curlfetch.h"

namespace {
// Borrows the result and the upload bytes, so both must outlive the transfer; `uploaded` is the
// offset of the next byte to send.
struct Transfer {
    CurlResult *result;
    const QByteArray *upload;
    qint64 uploaded = 0;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    transfer->result->body.append(data, static_cast<int>(size * count));
    ++transfer->result->bodyCallbacks;
    // Returning any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const QByteArray line = QByteArray(data, static_cast<int>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer (after a redirect or a 100 Continue) starts its own header list.
        transfer->result->headers = testkit::HeaderList();
    } else {
        // The empty line that ends the head has no colon and is skipped, as is a line with nothing
        // before its colon.
        const int colon = line.indexOf(':');
        if (colon > 0)
            transfer->result->headers.add(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return size * count;
}

size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const qint64 left = transfer->upload->size() - transfer->uploaded;
    // Small pieces, so that a chunked upload really comes in several chunks.
    const size_t n = static_cast<size_t>(qMin<qint64>(qMin<qint64>(left, 7), size * count));
    memcpy(buffer, transfer->upload->constData() + transfer->uploaded, n);
    transfer->uploaded += n;
    return n;
}
} // namespace

CurlSession::CurlSession() : m_curl(curl_easy_init()) {}

CurlSession::~CurlSession()
{
    curl_easy_cleanup(m_curl);
}

CurlResult CurlSession::fetch(const QString &url, const CurlOptions &options)
{
    CurlResult result;
    Transfer transfer{&result, &options.body};
    CURL *curl = m_curl;
    // Clears the options of the previous fetch, among them pointers to its dead Transfer, but
    // keeps the open connections for reuse.
    curl_easy_reset(curl);
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    if (options.followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    }
    if (options.pathAsIs)
        curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (options.forbidReuse)
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    if (options.noBody)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const QByteArray caFile = options.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
        // Drops the default certificate folder, which could otherwise vouch for a server that the
        // given file does not.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }

    curl_slist *headers = nullptr;
    for (const QByteArray &header : options.headers)
        headers = curl_slist_append(headers, header.constData());
    // A chunked upload is a POST even with an empty body; without it, an empty body leaves the
    // request a GET.
    if (options.chunkedUpload) {
        headers = curl_slist_append(headers, "Transfer-Encoding: chunked");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
    } else if (!options.body.isEmpty()) {
        // libcurl does not copy these bytes; options.body has to stay unchanged until the transfer
        // ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(options.body.size()));
    }
    // Replaces just the method word in the request; how the body is sent stays as chosen above.
    if (!options.method.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, options.method.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    result.code = curl_easy_perform(curl);
    // Stays 0 when no answer arrived, so result.code tells why.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    char *effective = nullptr;
    // The string belongs to the handle, so it is copied before the next fetch can replace it.
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        result.effectiveUrl = QString::fromUtf8(effective);
    // The handle outlives this call and holds only a pointer to the list, so it is detached before
    // the list is freed.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return result;
}
