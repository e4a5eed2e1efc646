#include "servicefixture.h"

#include "fixtureserver.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

std::atomic<qint64> g_localMs{0};
qint64 fixedClock()
{
    return g_localMs.load();
}

class ServerClock : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        server.on("GET", "/timestamp.php", [this](const testkit::RecordedRequest &) {
            std::lock_guard<std::mutex> lock(replyLock);
            return FixtureReply::text(200, reply);
        });
        ASSERT_TRUE(server.start());
        useMain({{"server_time", server.url("/timestamp.php")}});
        g_localMs = 1000000000500;
        comnettool_testing::setLocalClock(&fixedClock);
    }

    void answer(const QByteArray &text)
    {
        std::lock_guard<std::mutex> lock(replyLock);
        reply = text;
    }

    FixtureServer server;
    std::mutex replyLock;
    QByteArray reply;
};

TEST_F(ServerClock, OffsetFromOneMeasurementServesEveryRead)
{
    struct Case { const char *reply; qint64 offset; qint64 seconds; };
    const Case cases[] = {
        {"1000000010", 9500, 1000000009},  // 9.5 s ahead: seconds truncate toward zero
        {"999999999", -1500, 999999999},   // 1.5 s behind: one second back, not two
        {"1000000000\n", -500, 1000000000}, // a line end after the number is fine
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        comnettool_testing::resetServerClock();
        comnettool_testing::setNetworkCheck(&online);
        server.clearRequests();
        answer(c.reply);

        EXPECT_EQ(ComNetTool::GetServiceTime(), c.seconds);
        EXPECT_TRUE(ComNetTool::m_time_synchronization_succeeded);
        EXPECT_EQ(ComNetTool::GetMistimingBetweenServiceAndLocal(), c.offset);
        EXPECT_EQ(ComNetTool::GetServiceMTime(), 1000000000500 + c.offset);
        EXPECT_EQ(ComNetTool::GetCurrentTimeStr(), std::to_string(c.seconds));
        EXPECT_EQ(ComNetTool::GetServiceTime(true), 1000000000);
        EXPECT_EQ(ComNetTool::GetServiceMTime(true), 1000000000500);
        // Measured once: no later read asks again.
        EXPECT_EQ(server.requestCount(), 1);
    }
}

TEST_F(ServerClock, NoMeasurementWhileOfflineThenOnceOnline)
{
    answer("1000000010");
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000000);
    EXPECT_EQ(ComNetTool::GetServiceMTime(), 1000000000500);
    EXPECT_EQ(ComNetTool::GetCurrentTimeStr(), "1000000000");
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(server.requestCount(), 0);

    comnettool_testing::setNetworkCheck(&online);
    EXPECT_EQ(ComNetTool::GetServiceTime(true), 1000000000); // local reads never measure
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000009);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ServerClock, ReplyThatIsNotWholeSecondsIsRefused)
{
    comnettool_testing::setNetworkCheck(&online);
    // A stored offset that a refused reply must leave alone.
    ComNetTool::m_mistiming = 2000;
    for (const char *bad : {"", "soon", "1000000010abc", "1000000010.5", "<html>busy</html>"}) {
        SCOPED_TRACE(bad);
        server.clearRequests();
        answer(bad);
        EXPECT_EQ(ComNetTool::GetServiceMTime(), 1000000002500);
        EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
        EXPECT_EQ(server.requestCount(), 1);
    }
    answer("1000000010");
    EXPECT_EQ(ComNetTool::GetMistimingBetweenServiceAndLocal(), 9500);
    EXPECT_TRUE(ComNetTool::m_time_synchronization_succeeded);
}

TEST_F(ServerClock, UnreachableTimeServiceLeavesTheLocalClock)
{
    comnettool_testing::setNetworkCheck(&online);
    server.on("GET", "/timestamp.php", FixtureReply::text(503, "1000000010"));
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000000);
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000000);
    EXPECT_EQ(server.requestCount(), 2); // each read while unmeasured tries again
}

TEST_F(ServerClock, ConcurrentFirstReadsAgree)
{
    comnettool_testing::setNetworkCheck(&online);
    answer("1000000010");
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&wrong] {
            for (int j = 0; j < 20; ++j) {
                const qint64 ms = ComNetTool::GetServiceMTime();
                // Either unmeasured or measured, never a torn value.
                if (ms != 1000000000500 && ms != 1000000010000)
                    ++wrong;
            }
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(ComNetTool::GetServiceMTime(), 1000000010000);
}

TEST_F(ServerClock, TheNeverWaitingThreadLeavesTheMeasurementToAWorker)
{
    comnettool_testing::setNetworkCheck(&online);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // A time service that holds its answer until the test lets it go.
    server.on("GET", "/timestamp.php", [released](const testkit::RecordedRequest &) {
        released.wait_for(std::chrono::seconds(10));
        return FixtureReply::text(200, "1000000010");
    });
    ComNetTool::MeasureServerClockOffThread();
    // The service has not answered: every read here gets the local clock instead of waiting.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000000);
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    release.set_value();
    ComNetTool::WaitForServerClockMeasurement();
    EXPECT_TRUE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000009);
    EXPECT_EQ(server.requestCount(), 1); // one measurement at a time
}

TEST_F(ServerClock, OffThreadMeasuringKeepsRetriesAndOtherThreadsAsTheyWere)
{
    comnettool_testing::setNetworkCheck(&online);
    answer("busy");
    ComNetTool::MeasureServerClockOffThread();
    ComNetTool::WaitForServerClockMeasurement();
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(server.requestCount(), 1);
    // A read after a failed measurement tries again.
    answer("1000000010");
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000000);
    ComNetTool::WaitForServerClockMeasurement();
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1000000009);

    // Any other thread still measures itself and reads the answer.
    comnettool_testing::resetServerClock();
    comnettool_testing::setNetworkCheck(&offline);
    ComNetTool::MeasureServerClockOffThread();
    comnettool_testing::setNetworkCheck(&online);
    qint64 read = 0;
    std::thread([&read] { read = ComNetTool::GetServiceTime(); }).join();
    EXPECT_EQ(read, 1000000009);
    EXPECT_EQ(server.requestCount(), 3);
}

} // namespace
