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
        const double cpuBefore = processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // At least one core's half, however loaded the machine already is.
        EXPECT_GE(processCpuSeconds() - cpuBefore, 0.15);
    }
    EXPECT_EQ(threadCount(), before);
}

} // namespace
