/*
 * Checks the order queue of CUserCenterThread: the sequence in which orders run, which ones are
 * refused and what becomes of those that cannot run. The handler registered as "Test::Record"
 * appends each order's text to a list, which then shows the running order. queueBehindBlocker
 * holds the worker inside a first order so that the others are all queued before one is chosen.
 * Handler and test share the list under a mutex, and tests wait with ranCount before comparing it.
 * The last two tests do without the fixture and cover a thread that fails to start and an item
 * without a worker.
 */
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/usercenter/cusercenterthread.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

class WorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        worker = std::make_unique<CUserCenterThread>();
        worker->addRow("Test::Record", [this](CUserCenterBase &, OrderPayload &arg1, OrderPayload &) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // std::get throws unless the first payload holds a text, so orders for this handler
            // must carry their tag there.
            m_ran.push_back(std::get<std::string>(arg1));
        });
    }

    CUserCenterThread::OrderBody order(const std::string &tag, int priority = 1, int lockType = CUserCenterThread::kNoLock)
    {
        CUserCenterThread::OrderBody body;
        EXPECT_TRUE(CUserCenterThread::makeNamedOrder(body, "Test::Record", &item, tag));
        body.priority = priority;
        body.lockType = lockType;
        return body;
    }

    // Queues orders while the worker waits inside a first one that needs lock 1.
    void queueBehindBlocker(const std::vector<CUserCenterThread::OrderBody> &orders)
    {
        // Taken before the blocker is sent; otherwise the worker could finish it and take the
        // later orders one by one as they arrive. Leaving the method releases the lock and lets
        // the queue run.
        std::unique_lock<std::mutex> hold(*worker->orderLock(1));
        ASSERT_TRUE(worker->SendOrder(order("blocker", 1, 1)));
        // An empty queue means the worker has taken the blocker, so it no longer competes with the
        // orders that follow.
        ASSERT_TRUE(testkit::waitUntil([&] { return worker->pendingCount() == 0; }, 5000));
        for (const auto &o : orders)
            ASSERT_TRUE(worker->SendOrder(o));
    }

    std::vector<std::string> ran()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ran;
    }
    // Waits for at least n entries; the exact comparison that follows in the tests finds a surplus
    // or a wrong sequence.
    bool ranCount(std::size_t n)
    {
        return testkit::waitUntil([&] { return ran().size() >= n; }, 5000);
    }

    CUserCenterBase item{nullptr};
    std::unique_ptr<CUserCenterThread> worker;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_ran;
};

} // namespace

TEST_F(WorkerTest, UrgentThenNegativeFromTheBackThenTheHead)
{
    queueBehindBlocker({order("5", 5), order("-1", -1), order("7", 7), order("-2", -2), order("0", 0), order("3", 3)});
    ASSERT_TRUE(ranCount(7));
    // Priority 0 overtakes everything waiting, then the negatives run from the last queued to the
    // first. The positive ones keep their queue order 5, 7, 3, so the size of a positive priority
    // has no influence.
    EXPECT_EQ(ran(), (std::vector<std::string>{"blocker", "0", "-2", "-1", "5", "7", "3"}));
}

TEST_F(WorkerTest, EqualPrioritiesRunInQueueOrder)
{
    queueBehindBlocker({order("a"), order("b"), order("c"), order("d")});
    ASSERT_TRUE(ranCount(5));
    EXPECT_EQ(ran(), (std::vector<std::string>{"blocker", "a", "b", "c", "d"}));
}

TEST_F(WorkerTest, UnknownKindIsTakenAndSkipped)
{
    CUserCenterThread::OrderBody odd = order("kind 2");
    // The order is otherwise valid, so only its kind can be the reason for skipping it. It must
    // still leave the queue, or "next" would never run.
    odd.kind = 2;
    queueBehindBlocker({odd, order("next")});
    ASSERT_TRUE(ranCount(2));
    EXPECT_EQ(ran(), (std::vector<std::string>{"blocker", "next"}));
    EXPECT_EQ(worker->pendingCount(), 0);
}

TEST_F(WorkerTest, EndOrderRunsAfterWhatWasQueuedBeforeIt)
{
    CUserCenterThread::OrderBody end;
    end.kind = CUserCenterThread::EndKind;
    queueBehindBlocker({order("a"), order("b"), end, order("after")});
    // ran() is read without a wait here, which relies on the destructor returning only after the
    // worker has ended. "after" stays unrun although it was queued in time.
    worker.reset();
    EXPECT_EQ(ran(), (std::vector<std::string>{"blocker", "a", "b"}));
}

TEST_F(WorkerTest, PayloadsAreFreedWhateverBecomesOfTheOrder)
{
    // A record payload with a text long enough to live on the heap, so a leak shows under ASan.
    HistoryData record;
    record.title = std::string(200, 't');
    CUserCenterThread::OrderBody nullObject;
    // Making an order for a null object succeeds; it is dropped when its turn comes, and nothing
    // is recorded for it.
    ASSERT_TRUE(CUserCenterThread::makeNamedOrder(nullObject, "Test::Record", nullptr, std::string(300, 'x'), record));
    CUserCenterThread::OrderBody unknown;
    ASSERT_TRUE(CUserCenterThread::makeNamedOrder(unknown, "Nobody::Knows", &item, record, std::string(300, 'y')));
    LogCapture log;
    queueBehindBlocker({nullObject, unknown, order("last")});
    // Two entries suffice: both unusable orders stand ahead of "last", so they have been dealt
    // with once it has run.
    ASSERT_TRUE(ranCount(2));
    EXPECT_EQ(ran(), (std::vector<std::string>{"blocker", "last"}));
    EXPECT_EQ(log.countContaining(QStringLiteral("unknown order")), 1);
}

TEST_F(WorkerTest, TextsThatDoNotFitAreRefused)
{
    LogCapture log;
    CUserCenterThread::OrderBody body;
    // 127 characters are the longest name accepted, and 128 are refused.
    EXPECT_TRUE(CUserCenterThread::makeNamedOrder(body, std::string(127, 'n'), &item));
    EXPECT_FALSE(CUserCenterThread::makeNamedOrder(body, std::string(128, 'n'), &item));
    // The address prefix has 19 characters, so 2047 - 19 more make a text of exactly 2047, the
    // longest accepted. One more is refused.
    EXPECT_TRUE(CUserCenterThread::makeRequestOrder(body, "http://127.0.0.1:1/" + std::string(2047 - 19, 'p')));
    EXPECT_FALSE(CUserCenterThread::makeRequestOrder(body, "http://127.0.0.1:1/" + std::string(2048 - 19, 'p')));
    EXPECT_EQ(log.countContaining(QStringLiteral("refused")), 2);
    // A record whose name lost its end never reaches the queue.
    CUserCenterThread::OrderBody unterminated;
    unterminated.kind = CUserCenterThread::NamedFunctionKind;
    std::fill(std::begin(unterminated.text), std::end(unterminated.text), 'z');
    EXPECT_FALSE(worker->SendOrder(unterminated));
    EXPECT_EQ(worker->pendingCount(), 0);
}

namespace {

// Fails the way std::thread does when the system has no thread to give. The start must happen
// after construction, because a virtual call from the base constructor would not reach this
// override.
class NoThreadWorker : public CUserCenterThread
{
protected:
    std::thread startThread() override
    {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
};

} // namespace

TEST(WorkerStart, AThreadThatCannotStartDropsTheOrder)
{
    LogCapture log;
    NoThreadWorker worker;
    CUserCenterBase item(nullptr);
    CUserCenterThread::OrderBody body;
    ASSERT_TRUE(CUserCenterThread::makeNamedOrder(body, "Test::Record", &item, std::string(100, 'x')));
    // The exception must not leave SendOrder: the caller gets false, and the order is not left
    // waiting in a queue that nobody serves.
    EXPECT_FALSE(worker.SendOrder(body));
    EXPECT_EQ(worker.pendingCount(), 0);
    EXPECT_EQ(log.countContaining(QStringLiteral("worker did not start")), 1);
}

TEST(WorkerStart, AnItemWithoutWorkerDropsItsOrders)
{
    LogCapture log;
    CUserCenterBase item(nullptr);
    EXPECT_FALSE(item.ExecFunctionInThread("CUserCenterHistory::DeleteAllNetData", std::string("u1")));
    EXPECT_EQ(log.countContaining(QStringLiteral("no worker")), 1);
}
