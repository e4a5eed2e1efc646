#include "OrvaMain/platform/heappolicy.h"

#include "TestKit/signalwait.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVA_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVA_SANITIZER_ALLOCATOR 1
#endif

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void *touchedBlock(size_t size)
{
    auto *block = static_cast<volatile char *>(std::malloc(size));
    for (size_t i = 0; i < size; i += 4096)
        block[i] = 1;
    return const_cast<char *>(block);
}

// Blocks freed between blocks still in use (so that no free gives them back on its own) stay
// resident until they are given back.
TEST(HeapPolicyTest, FreedBlocksInTheHeapGoBackToTheSystem)
{
#ifdef ORVA_SANITIZER_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator serves malloc here, not glibc's heap that the policy trims";
#endif
    // Once a mapped block of this size was freed, glibc serves the next ones from the heap.
    constexpr size_t kBlock = size_t(1024) * 1024;
    constexpr int kBlocks = 64;
    std::free(touchedBlock(8 * kBlock));
    std::vector<void *> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(touchedBlock(kBlock));
    for (int i = 0; i < kBlocks; i += 2)
        std::free(blocks[size_t(i)]);
    const double held = residentMb();

    giveBackFreedHeap();
    const double after = residentMb();
    for (int i = 1; i < kBlocks; i += 2)
        std::free(blocks[size_t(i)]);

    EXPECT_GT(held - after, 24.0) << "held " << held << " MB, after " << after << " MB";
}

// Only a player that stays closed for the whole wait has its memory handed back.
TEST(HeapPolicyTest, GivenBackOnceThePlayerHasStayedClosed)
{
    struct Case
    {
        const char *name;
        bool shownAgain;
        bool closedTwice;
        int giveBacks;
    };
    const Case cases[] = {
        {"closed", false, false, 1},
        {"shown again within the wait", true, false, 0},
        {"closed again within the wait", false, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> runs{0};
        FreedHeapGiveBack giveBack(100, [&runs] { ++runs; });
        giveBack.playerClosed();
        QTest::qWait(40);
        if (c.shownAgain)
            giveBack.playerShown();
        if (c.closedTwice)
            giveBack.playerClosed();
        if (c.giveBacks > 0) {
            EXPECT_TRUE(testkit::waitUntil([&runs] { return runs.load() > 0; }, 5000));
        }
        QTest::qWait(250);
        QThreadPool::globalInstance()->waitForDone(5000);
        EXPECT_EQ(runs.load(), c.giveBacks);
    }
}

} // namespace
