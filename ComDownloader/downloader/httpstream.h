#pragma once

#include "ComDownloader/downloader/httpaddress.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

// One connection of the range client: plain TCP on ACE sockets for http, TLS through libcurl
// for https. Every wait is cut into slices so that a stop request is seen within one slice.
class HttpStream
{
public:
    struct Waits
    {
        int connectMs;
        int idleMs;     // longest wait without a received byte
        int sliceMs;
        const std::atomic<bool> *cancelled;
    };

    virtual ~HttpStream() = default;

    // 0 or an errno value (ECANCELED when stopped, ETIMEDOUT past the connect time).
    virtual int open(const HttpAddress &address, const Waits &waits) = 0;
    // 0 or an errno value.
    virtual int sendAll(const std::string &bytes, const Waits &waits) = 0;
    // Bytes received (> 0), 0 when the peer closed, -1 with `error` set.
    virtual ssize_t receive(char *buffer, size_t size, const Waits &waits, int &error) = 0;
    virtual void close() = 0;

    static std::unique_ptr<HttpStream> make(bool secure);

protected:
    // Waits for `events` on `fd` up to `totalMs`, a slice at a time: 0 ready, else an errno.
    static int waitReady(int fd, short events, int totalMs, const Waits &waits);
};
