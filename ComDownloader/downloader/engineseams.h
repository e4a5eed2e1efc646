#pragma once

#include <cstdint>
#include <functional>

// The engine's view of the outside world that tests replace: whether the network is up, the
// service's clock and the clock that times each chunk.
namespace engineseams {

bool networkUp();
// Seconds since 1970 by the service's clock.
int64_t serverSeconds();
// Milliseconds of the wall clock, whole.
uint64_t chunkClockMs();

} // namespace engineseams

namespace downloader_testing {
// An empty function puts the real source back.
void setNetworkUp(std::function<bool()> source);
void setServerSeconds(std::function<int64_t()> source);
void setChunkClock(std::function<uint64_t()> source);
} // namespace downloader_testing
