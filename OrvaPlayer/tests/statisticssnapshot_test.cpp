#include "OrvaPlayer/tests/playermanagertest.h"

#include <atomic>
#include <thread>

namespace {

using StatisticsSnapshot = PlayerManagerTest;

// The statistics thread copies the play while the manager's thread replaces it: every copy
// is one whole state, never a mix (the thread sanitizer run checks the locking).
TEST_F(StatisticsSnapshot, CopiesAreWholeWhileThePlayChanges)
{
    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> copies{0};
    std::thread reader([&] {
        while (!done.load()) {
            const PlayerStatisticsSnapshot s = manager->statisticsSnapshot();
            ++copies;
            if (s.currentMedia && s.currentMedia->type == OrvaMedia::Type_Vod
                && s.playData.mediaVideoType == MediaVideoType_Vod && s.playData.videoId != "abc")
                ++mixed;
        }
    });
    for (int i = 0; i < 200; ++i) {
        manager->setMediaPlayerData(i % 2 ? vod() : live());
        emit player->sigMediaChanged(player->last());
        emit player->sigLoaded();
        failLast();
    }
    while (copies.load() == 0)
        std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0);
}

} // namespace
