#include "Common/tests/servicefixture.h"

#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"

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
            std::shared_future<void> wait;
            {
                std::lock_guard<std::mutex> lock(replyLock);
                wait = held;
            }
            if (wait.valid())
                wait.wait_for(std::chrono::seconds(10));
            std::lock_guard<std::mutex> lock(replyLock);
            return FixtureReply::text(200, reply);
        });
        ASSERT_TRUE(server.start());
        useMain({{"server_time", server.url("/timestamp.php")}});
        g_localMs = 1800000000500;
        comnettool_testing::setLocalClock(&fixedClock);
    }

    void TearDown() override
    {
        releaseAnswers();
        server.stop();
        ServiceTest::TearDown();
    }

    void answer(const QByteArray &text)
    {
        std::lock_guard<std::mutex> lock(replyLock);
        reply = text;
    }

    // The time service holds its answers until releaseAnswers() (10 s at most): what a read
    // returns while a measurement runs is then not a race with the worker.
    void holdAnswers()
    {
        std::lock_guard<std::mutex> lock(replyLock);
        release = std::promise<void>();
        held = release.get_future().share();
    }

    void releaseAnswers()
    {
        std::lock_guard<std::mutex> lock(replyLock);
        if (held.valid()) {
            release.set_value();
            held = std::shared_future<void>();
        }
    }

    // Before the server: its thread may read them until it stops.
    std::mutex replyLock;
    QByteArray reply;
    std::promise<void> release;
    std::shared_future<void> held;
    FixtureServer server;
};

TEST_F(ServerClock, OffsetFromOneMeasurementServesEveryRead)
{
    struct Case { const char *reply; qint64 offset; qint64 seconds; };
    const Case cases[] = {
        {"1800000010", 9500, 1800000009},  // 9.5 s ahead: seconds truncate toward zero
        {"1799999999", -1500, 1799999999},  // 1.5 s behind: one second back, not two
        {"1800000000\n", -500, 1800000000}, // a line end after the number is fine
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
        EXPECT_EQ(ComNetTool::GetServiceMTime(), 1800000000500 + c.offset);
        EXPECT_EQ(ComNetTool::GetCurrentTimeStr(), std::to_string(c.seconds));
        EXPECT_EQ(ComNetTool::GetServiceTime(true), 1800000000);
        EXPECT_EQ(ComNetTool::GetServiceMTime(true), 1800000000500);
        // Measured once: no later read asks again.
        EXPECT_EQ(server.requestCount(), 1);
    }
}

TEST_F(ServerClock, NoMeasurementWhileOfflineThenOnceOnline)
{
    answer("1800000010");
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000000);
    EXPECT_EQ(ComNetTool::GetServiceMTime(), 1800000000500);
    EXPECT_EQ(ComNetTool::GetCurrentTimeStr(), "1800000000");
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(server.requestCount(), 0);

    comnettool_testing::setNetworkCheck(&online);
    EXPECT_EQ(ComNetTool::GetServiceTime(true), 1800000000); // local reads never measure
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000009);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ServerClock, ReplyThatIsNotWholeSecondsIsRefused)
{
    comnettool_testing::setNetworkCheck(&online);
    // A stored offset that a refused reply must leave alone.
    ComNetTool::m_mistiming = 2000;
    for (const char *bad : {"", "soon", "1800000010abc", "1800000010.5", "<html>busy</html>"}) {
        SCOPED_TRACE(bad);
        server.clearRequests();
        answer(bad);
        EXPECT_EQ(ComNetTool::GetServiceMTime(), 1800000002500);
        EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
        EXPECT_EQ(server.requestCount(), 1);
    }
    answer("1800000010");
    EXPECT_EQ(ComNetTool::GetMistimingBetweenServiceAndLocal(), 9500);
    EXPECT_TRUE(ComNetTool::m_time_synchronization_succeeded);
}

TEST_F(ServerClock, ReplyThatIsNoPlausibleDateCountsAsAFailedMeasurement)
{
    comnettool_testing::setNetworkCheck(&online);
    struct Case { const char *reply; qint64 localSeconds; bool used; };
    const Case cases[] = {
        {"17975", 1800000000, false},               // the number cut short on the wire
        {"0", 1800000000, false},
        {"-1797586493", 1800000000, false},
        {"9999999999", 1800000000, false},          // the year 2286
        {"17975x86493", 1800000000, false},
        {"1767225599", 1800000000, false},          // a second before the earliest date
        {"1767225600", 1800000000, true},
        {"1797586493", 1800000000, true},
        {"1957586493", 1800000000, true},           // five years ahead of the local clock
        {"1967586493", 1800000000, false},          // more than five years ahead
        {"1797586493", 0, true},                    // a local clock that lost its date
        {"1797586493", 4000000000, true},           // or runs far ahead
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " at local " + std::to_string(c.localSeconds));
        comnettool_testing::resetServerClock();
        comnettool_testing::setNetworkCheck(&online);
        g_localMs = c.localSeconds * 1000;
        server.clearRequests();
        answer(c.reply);
        LogCapture log;

        const qint64 seconds = ComNetTool::GetServiceTime();
        EXPECT_EQ(ComNetTool::m_time_synchronization_succeeded.load(), c.used);
        EXPECT_EQ(seconds, c.used ? std::stoll(c.reply) : c.localSeconds);
        // One line names the refused value.
        const QStringList refused = log.lines().filter(QStringLiteral("time reply refused"));
        ASSERT_EQ(refused.size(), c.used ? 0 : 1);
        if (!c.used) {
            EXPECT_TRUE(refused[0].endsWith(QString::fromLatin1(c.reply))) << refused[0].toStdString();
        }
        // Refused, the next read asks again, as after an unreachable service.
        ComNetTool::GetServiceTime();
        EXPECT_EQ(server.requestCount(), c.used ? 1 : 2);
    }
}

TEST_F(ServerClock, UnreachableTimeServiceLeavesTheLocalClock)
{
    comnettool_testing::setNetworkCheck(&online);
    server.on("GET", "/timestamp.php", FixtureReply::text(503, "1800000010"));
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000000);
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000000);
    EXPECT_EQ(server.requestCount(), 2); // each read while unmeasured tries again
}

TEST_F(ServerClock, ConcurrentFirstReadsAgree)
{
    comnettool_testing::setNetworkCheck(&online);
    answer("1800000010");
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&wrong] {
            for (int j = 0; j < 20; ++j) {
                const qint64 ms = ComNetTool::GetServiceMTime();
                // Either unmeasured or measured, never a torn value.
                if (ms != 1800000000500 && ms != 1800000010000)
                    ++wrong;
            }
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(ComNetTool::GetServiceMTime(), 1800000010000);
}

TEST_F(ServerClock, TheNeverWaitingThreadLeavesTheMeasurementToAWorker)
{
    comnettool_testing::setNetworkCheck(&online);
    answer("1800000010");
    holdAnswers();
    ComNetTool::MeasureServerClockOffThread();
    // The service has not answered: every read here gets the local clock instead of waiting.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000000);
    EXPECT_FALSE(ComNetTool::m_time_synchronization_succeeded);
    releaseAnswers();
    ComNetTool::WaitForServerClockMeasurement();
    EXPECT_TRUE(ComNetTool::m_time_synchronization_succeeded);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000009);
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
    // A read after a failed measurement tries again, without waiting for it.
    answer("1800000010");
    holdAnswers();
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000000);
    releaseAnswers();
    ComNetTool::WaitForServerClockMeasurement();
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(ComNetTool::GetServiceTime(), 1800000009);

    // Any other thread still measures itself and reads the answer.
    comnettool_testing::resetServerClock();
    comnettool_testing::setNetworkCheck(&offline);
    ComNetTool::MeasureServerClockOffThread();
    comnettool_testing::setNetworkCheck(&online);
    qint64 read = 0;
    std::thread([&read] { read = ComNetTool::GetServiceTime(); }).join();
    EXPECT_EQ(read, 1800000009);
    EXPECT_EQ(server.requestCount(), 3);
}

} // namespace
