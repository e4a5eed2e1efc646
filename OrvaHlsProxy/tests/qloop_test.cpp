#include "OrvaHlsProxy/qloop.h"

#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

TEST(QLoopTest, TasksRunInPostingOrderOnTheLoopThread)
{
    QLoop loop;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<QThread *> threads;
    std::promise<void> done;
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(loop.PushEvent([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            threads.push_back(QThread::currentThread());
            return 0;
        }), 0);
    }
    ASSERT_EQ(loop.PushEvent([&] {
        done.set_value();
        return 0;
    }), 0);
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
        EXPECT_EQ(threads[i], &loop);
    }
    EXPECT_EQ(loop.priority(), QThread::HighestPriority);
}

TEST(QLoopTest, PostAfterTheLoopEndedIsRefused)
{
    QLoop loop;
    loop.quit();
    ASSERT_TRUE(loop.wait(5000));
    std::atomic<bool> ran{false};
    EXPECT_EQ(loop.PushEvent([&] {
        ran = true;
        return 0;
    }), -1);
    EXPECT_FALSE(ran);
}

TEST(QLoopTest, GivenThreadRunsTheTasks)
{
    QThread thread;
    thread.start();
    std::promise<QThread *> ranOn;
    {
        QLoop loop(&thread);
        ASSERT_EQ(loop.PushEvent([&] {
            ranOn.set_value(QThread::currentThread());
            return 0;
        }), 0);
        auto result = ranOn.get_future();
        ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(result.get(), &thread);
        EXPECT_FALSE(loop.isRunning());
    }
    thread.quit();
    EXPECT_TRUE(thread.wait(5000));
}

} // namespace
