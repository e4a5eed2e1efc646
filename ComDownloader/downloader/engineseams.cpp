#include "ComDownloader/downloader/engineseams.h"

#include "Common/net/comnetserver.h"
#include "Common/nettool/comnettool.h"

#include <mutex>
#include <sys/time.h>

namespace {

std::mutex g_lock;
std::function<bool()> g_networkUp;
std::function<int64_t()> g_serverSeconds;
std::function<uint64_t()> g_chunkClock;

// A copy, so that the source runs without the lock.
template <typename T>
std::function<T()> sourceOf(const std::function<T()> &slot)
{
    std::lock_guard<std::mutex> lock(g_lock);
    return slot;
}

template <typename T>
void replace(std::function<T()> &slot, std::function<T()> source)
{
    std::lock_guard<std::mutex> lock(g_lock);
    slot = std::move(source);
}

} // namespace

namespace engineseams {

bool networkUp()
{
    const auto source = sourceOf(g_networkUp);
    return source ? source() : isHaveNetWork();
}

int64_t serverSeconds()
{
    const auto source = sourceOf(g_serverSeconds);
    return source ? source() : ComNetTool::GetServiceTime(false);
}

uint64_t chunkClockMs()
{
    if (const auto source = sourceOf(g_chunkClock))
        return source();
    timeval now {};
    ::gettimeofday(&now, nullptr);
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_usec) / 1000;
}

} // namespace engineseams

namespace downloader_testing {
void setNetworkUp(std::function<bool()> source) { replace(g_networkUp, std::move(source)); }
void setServerSeconds(std::function<int64_t()> source) { replace(g_serverSeconds, std::move(source)); }
void setChunkClock(std::function<uint64_t()> source) { replace(g_chunkClock, std::move(source)); }
} // namespace downloader_testing
