/*
 * Exercises OrvaTaskQueue on its own, without hub or thread pool: how equal messages replace each
 * other, the capacity limit with its bounded wait, and what stop does to both sides. msg builds
 * messages that differ by command and by the parameter "p", and drain empties a queue into
 * "name:p" strings, so one comparison covers content and order. The blocking cases run one side
 * through std::async and use short sleeps to let it reach its wait.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "TaskHub/orvataskqueue.h"

#include <gtest/gtest.h>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

InputMessage msg(unsigned long long cmd, const std::string &p)
{
    Poco::DynamicStruct params;
    params.insert("p", p);
    return InputMessage(cmd, params);
}

// Checks the size first because take waits on an empty queue, so no other thread may take while
// this runs. The commands must be in the command table, since the row found is dereferenced.
std::vector<std::string> drain(OrvaTaskQueue &queue)
{
    std::vector<std::string> taken;
    while (queue.size() > 0) {
        InputMessage message;
        queue.take(message);
        taken.push_back(std::string(cmd::find(message.cmd)->name) + ":" + message.params["p"].convert<std::string>());
    }
    return taken;
}

} // namespace

TEST(OrvaTaskQueue, NewMessageRemovesQueuedEqualOnes)
{
    // In the third case a, b, a leaves b, a: the older copy is removed and the new one goes to the
    // end. The fourth shows that an equal parameter under another command is no duplicate.
    const struct
    {
        std::vector<std::pair<unsigned long long, std::string>> puts;
        std::vector<std::string> queued;
    } cases[] = {
        {{{cmd::GetBannerAdInfo, "a"}, {cmd::GetBannerAdInfo, "a"}, {cmd::GetBannerAdInfo, "a"}},
         {"GetBannerAdInfo:a"}},
        {{{cmd::GetBannerAdInfo, "a"}, {cmd::GetBannerAdInfo, "b"}}, {"GetBannerAdInfo:a", "GetBannerAdInfo:b"}},
        {{{cmd::GetBannerAdInfo, "a"}, {cmd::GetBannerAdInfo, "b"}, {cmd::GetBannerAdInfo, "a"}},
         {"GetBannerAdInfo:b", "GetBannerAdInfo:a"}},
        {{{cmd::GetBannerAdInfo, "a"}, {cmd::GetPlayListBannerAdInfo, "a"}},
         {"GetBannerAdInfo:a", "GetPlayListBannerAdInfo:a"}},
    };
    for (const auto &c : cases) {
        OrvaTaskQueue queue("playlistAdvertQueue");
        for (const auto &put : c.puts)
            EXPECT_EQ(queue.put(msg(put.first, put.second), 0), OrvaTaskQueue::PutResult::Queued);
        EXPECT_EQ(drain(queue), c.queued);
    }
}

TEST(OrvaTaskQueue, FullQueueRefusesAfterTheBoundedWait)
{
    OrvaTaskQueue queue("userCenterQueue");
    for (int i = 0; i < OrvaTaskQueue::kCapacity; ++i)
        ASSERT_EQ(queue.put(msg(cmd::LoadLoginData, std::to_string(i)), 0), OrvaTaskQueue::PutResult::Queued);
    EXPECT_EQ(queue.put(msg(cmd::LoadLoginData, "late"), 20), OrvaTaskQueue::PutResult::Full);
    EXPECT_EQ(queue.size(), static_cast<std::size_t>(OrvaTaskQueue::kCapacity));
    // A copy of a queued message makes room for itself.
    EXPECT_EQ(queue.put(msg(cmd::LoadLoginData, "3"), 0), OrvaTaskQueue::PutResult::Queued);
    // The queue was full, yet "3" was accepted without waiting: its older copy left first, which
    // also moves it from fourth place to last.
    EXPECT_EQ(drain(queue).back(), "LoadLoginData:3");
}

TEST(OrvaTaskQueue, PutterWaitsUntilTheOldestIsTaken)
{
    OrvaTaskQueue queue("userCenterQueue");
    for (int i = 0; i < OrvaTaskQueue::kCapacity; ++i)
        queue.put(msg(cmd::LoadLoginData, std::to_string(i)), 0);
    std::atomic<bool> putReturned{false};
    auto taker = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Sampled before the take, while the queue is still full; true here would mean that the
        // put returned without room.
        const bool returnedEarly = putReturned;
        InputMessage taken;
        queue.take(taken);
        return std::make_pair(returnedEarly, taken.params["p"].convert<std::string>());
    });
    EXPECT_EQ(queue.put(msg(cmd::LoadLoginData, "20"), 5000), OrvaTaskQueue::PutResult::Queued);
    putReturned = true;
    const auto taken = taker.get();
    EXPECT_FALSE(taken.first);
    EXPECT_EQ(taken.second, "0");
    EXPECT_EQ(drain(queue).back(), "LoadLoginData:20");
}

TEST(OrvaTaskQueue, StoppedQueueWakesTakersAndDropsPuts)
{
    OrvaTaskQueue queue("videoLibraryQueue");
    auto taker = std::async(std::launch::async, [&] {
        // The command 7 is a marker: a take that fails must leave the caller's message as it was.
        InputMessage message(7, Poco::DynamicStruct());
        const bool got = queue.take(message);
        return std::make_pair(got, message.cmd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.stop();
    ASSERT_EQ(taker.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto result = taker.get();
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second, 7u);
    // The queue is empty here, so the refusal comes from stop and not from a lack of room.
    EXPECT_EQ(queue.put(msg(cmd::LoadCatalogList, "x"), -1), OrvaTaskQueue::PutResult::Stopped);
    EXPECT_EQ(queue.size(), 0u);
}

TEST(OrvaTaskQueue, StopReleasesAPutterWaitingOnAFullQueue)
{
    OrvaTaskQueue queue("playerOtherInfoQueue");
    for (int i = 0; i < OrvaTaskQueue::kCapacity; ++i)
        queue.put(msg(cmd::LoadChannelEPGINF, std::to_string(i)), 0);
    // Nothing takes from this queue, so stop alone can end the put, and it must report Stopped,
    // not Full.
    auto putter = std::async(std::launch::async, [&] { return queue.put(msg(cmd::LoadChannelEPGINF, "late"), -1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.stop();
    ASSERT_EQ(putter.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(putter.get(), OrvaTaskQueue::PutResult::Stopped);
}
