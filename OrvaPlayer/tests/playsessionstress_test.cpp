#include "OrvaPlayer/playersessionmanager.h"
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/orvamedia.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four threads create, clone, update and query at once, as the GUI, statistics and reporter
// threads do. Run under the thread sanitizer to see the store's locking.
TEST(PlaySessionStress, FourThreadsKeepTheStoreWhole)
{
    PlayerSessionManager store;
    std::mutex keysMutex;
    std::set<std::string> keys;
    std::atomic<int> badAnswers{0};

    auto work = [&](int thread) {
        MediaPlayerData data;
        data.channelId = "ch" + std::to_string(thread);
        data.hlsCdnInfo = R"({"cdn_code":"c","cdn_name":"n"})";
        OrvaMedia media;
        media.type = OrvaMedia::Type_Live;
        for (int i = 0; i < 300; ++i) {
            const std::string key = "t" + std::to_string(thread) + "-" + std::to_string(i);
            std::vector<std::string> made;
            if (store.CreateNewPlaySession(key, "t", "s", R"({"videoType":"0","title":"x"})") == 0)
                made.push_back(key);
            store.UpdateSessionInfo(key, "vdnRequestUrl", "http://127.0.0.1/a");
            store.UpdateSessionInfo(key, data, media);
            std::string clone;
            if (store.CloneLiveToShift(key, clone) == 0)
                made.push_back(clone);
            std::map<std::string, std::string> info{{"ch_id", ""}, {"player_n", ""}};
            if (store.GetPlaySessionInfo(key, info) == 0 && info["ch_id"] != data.channelId)
                ++badAnswers;
            std::lock_guard<std::mutex> lock(keysMutex);
            keys.insert(made.begin(), made.end());
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t);
    for (std::thread &t : threads)
        t.join();

    EXPECT_EQ(badAnswers.load(), 0);
    int held = 0;
    for (const std::string &key : keys) {
        std::map<std::string, std::string> info;
        held += store.GetPlaySessionInfo(key, info) == 0 ? 1 : 0;
    }
    EXPECT_EQ(held, static_cast<int>(PlayerSessionManager::kCapacity));
}

} // namespace
