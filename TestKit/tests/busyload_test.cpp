#include "TestKit/busyload.h"

#include <QDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <time.h>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Every core the process may use gets its spinners, they do burn the processor, and none is
// left behind.
TEST(BusyLoad, SpinsOnEveryAllowedCoreUntilItEnds)
{
    const int before = threadCount();
    const std::size_t cores = testkit::BusyLoad::allowedCores().size();
    ASSERT_GT(cores, 0u);
    {
        testkit::BusyLoad load(2);
        EXPECT_EQ(load.threads(), int(2 * cores));
        EXPECT_EQ(threadCount(), before + load.threads());
        // They burn the processor: half a core's second comes within a few seconds, however
        // loaded the machine already is (under the loaded suite, by its own spinners too).
        const double cpuBefore = processCpuSeconds();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (processCpuSeconds() - cpuBefore < 0.5 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_GE(processCpuSeconds() - cpuBefore, 0.5);
    }
    EXPECT_EQ(threadCount(), before);
}

} // namespace
