#include "MediaKit/tests/playertestkit.h"

#include "TestKit/signalwait.h"

namespace mediakit::test {

bool waitForStatus(MediaPlayer &player, MediaStatus status, int timeoutMs)
{
    return testkit::waitUntil([&] { return player.mediaStatus() == status; }, timeoutMs);
}

} // namespace mediakit::test
