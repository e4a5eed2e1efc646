/*
 * Chooses the transport for a connection and supplies the sliced wait that lets a stop request or
 * a deadline end a blocked socket call.
 */
#include "ComDownloader/downloader/httpstream.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>

std::unique_ptr<HttpStream> makePlainStream();
std::unique_ptr<HttpStream> makeTlsStream();

std::unique_ptr<HttpStream> HttpStream::make(bool secure)
{
    return secure ? makeTlsStream() : makePlainStream();
}

int HttpStream::waitReady(int fd, short events, int totalMs, const Waits &waits)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    for (;;) {
        // Looked at before the time, so a stop wins over a timeout.
        if (waits.cancelled && waits.cancelled->load())
            return ECANCELED;
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return ETIMEDOUT;
        pollfd entry{fd, events, 0};
        // With 250 ms left and 100 ms slices, the polls last at most 100, 100 and 50 ms.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, waits.sliceMs)));
        if (ready > 0)
            return 0;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
}
