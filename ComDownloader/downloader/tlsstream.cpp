/*
 * Carries the range client's HTTP bytes over a verified TLS connection that libcurl sets up and
 * then leaves to the caller. The connection has to be opened first, because sending and receiving
 * use the curl handle and the socket number stored at that point. Both transfer loops try curl
 * first and poll the socket only when curl has nothing to do yet. Failures come out as errno
 * values, so callers need to know nothing of curl's codes.
 */
#include "ComDownloader/downloader/httpstream.h"

#include "Common/nettool/comnettool.h"

#include <curl/curl.h>

#include <cerrno>
#include <poll.h>

namespace {

// TLS through libcurl under the program's transport rules (verification on, the program's CA
// choice); libcurl only connects, the request and answer bytes are the range client's own.
class TlsStream : public HttpStream
{
public:
    ~TlsStream() override { close(); }

    // Returns 0 or an errno value. An earlier connection is closed first, so one object can be
    // opened again and again.
    int open(const HttpAddress &address, const Waits &waits) override
    {
        close();
        m_curl = curl_easy_init();
        if (!m_curl)
            return ENOMEM;
        const std::string url = "https://" + address.authority + "/";
        const std::string authority = ComNetTool::defaultCaFile();
        curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(m_curl, CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // With an empty path the option stays unset and libcurl keeps its own default CA choice.
        if (!authority.empty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(waits.connectMs));
        // libcurl calls the progress function only while NOPROGRESS is 0; without this line a stop
        // would not interrupt the connect.
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &TlsStream::stopRequested);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, waits.cancelled);
        const CURLcode result = curl_easy_perform(m_curl);
        if (result != CURLE_OK) {
            close();
            if (result == CURLE_ABORTED_BY_CALLBACK)
                return ECANCELED;
            if (result == CURLE_OPERATION_TIMEDOUT)
                return ETIMEDOUT;
            // Every other failure ends here, a rejected certificate as well as an unresolved host,
            // so the caller cannot tell them apart.
            return ECONNREFUSED;
        }
        // curl_easy_send and curl_easy_recv do not block, so the raw socket is needed to poll
        // between attempts.
        curl_socket_t socket = CURL_SOCKET_BAD;
        curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &socket);
        m_socket = static_cast<int>(socket);
        return 0;
    }

    int sendAll(const std::string &bytes, const Waits &waits) override
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            size_t n = 0;
            const CURLcode result = curl_easy_send(m_curl, bytes.data() + sent, bytes.size() - sent, &n);
            if (result == CURLE_OK) {
                // curl may take only part of the bytes: if 120 of 300 go out, the next call starts
                // at offset 120 with 180 left.
                sent += n;
                continue;
            }
            if (result != CURLE_AGAIN)
                return ECONNRESET;
            // The idle limit applies to each wait, not to the whole send. A non-zero result is
            // passed on unchanged.
            if (const int waited = waitReady(m_socket, POLLOUT, waits.idleMs, waits))
                return waited;
        }
        return 0;
    }

    // Returns the byte count, 0 once the peer has closed the connection, or -1 with the reason in
    // `error`.
    ssize_t receive(char *buffer, size_t size, const Waits &waits, int &error) override
    {
        for (;;) {
            size_t n = 0;
            // Try first: TLS may hold decrypted bytes that the socket no longer signals.
            const CURLcode result = curl_easy_recv(m_curl, buffer, size, &n);
            if (result == CURLE_OK)
                return static_cast<ssize_t>(n);
            if (result != CURLE_AGAIN) {
                error = ECONNRESET;
                return -1;
            }
            if ((error = waitReady(m_socket, POLLIN, waits.idleMs, waits)) != 0)
                return -1;
        }
    }

    void close() override
    {
        // Clearing both fields makes a second call harmless, as when the destructor runs after a
        // failed open.
        if (m_curl)
            curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        m_socket = -1;
    }

private:
    // A non-zero return makes libcurl abort the transfer, which open() reports as ECANCELED. A
    // null flag means the connect cannot be cancelled.
    static int stopRequested(void *flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        const auto *cancelled = static_cast<const std::atomic<bool> *>(flag);
        return cancelled && cancelled->load() ? 1 : 0;
    }

    CURL *m_curl = nullptr;
    int m_socket = -1;
};

} // namespace

std::unique_ptr<HttpStream> makeTlsStream()
{
    return std::unique_ptr<HttpStream>(new TlsStream());
}
