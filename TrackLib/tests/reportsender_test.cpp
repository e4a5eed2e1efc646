#include "TrackLib/tests/reporterfixture.h"

#include "Common/config/comconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "TestKit/logcapture.h"
#include "TestKit/rawlistener.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <set>
#include <thread>

namespace {

// Counts what the sender's workers do; shared with them, since a worker may outlive the test's
// sender object.
struct Probe
{
    std::atomic<int> inFlight{0};
    std::atomic<int> peak{0};
    std::atomic<int> finished{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;

    ReportSender::Transport transport(const std::shared_ptr<Probe> &self)
    {
        return [self](const std::string &url, long timeoutSeconds) {
            const int now = ++self->inFlight;
            int peak = self->peak.load();
            while (now > peak && !self->peak.compare_exchange_weak(peak, now)) {
            }
            {
                std::lock_guard<std::mutex> lock(self->mutex);
                self->threads.insert(std::this_thread::get_id());
            }
            ComNetTool::GetHttpInfo(url, "GET", timeoutSeconds, std::string());
            --self->inFlight;
            ++self->finished;
        };
    }
};

bool waitFor(const std::function<bool()> &condition)
{
    return testkit::waitUntil(condition, 15000);
}

} // namespace

TEST_F(ReporterTest, SlowCollectorUsesTwoWorkersAndDropsBeyondTheQueue)
{
    collector.onPrefix("GET", "/slow", testkit::FixtureReply::text(200, "").withDelay(2000));
    auto probe = std::make_shared<Probe>();
    auto sender = std::make_unique<ReportSender>(ReportSenderLimits(), probe->transport(probe));
    LogCapture log;
    int accepted = 0;
    for (int i = 0; i < 1000; ++i)
        accepted += sender->post(collector.url(QStringLiteral("/slow?n=%1").arg(i)).toStdString()) ? 1 : 0;

    // The two workers may or may not have taken their first report off the queue yet.
    EXPECT_GE(accepted, 256);
    EXPECT_LE(accepted, 258);
    EXPECT_EQ(sender->droppedCount(), 1000 - accepted);
    const QStringList drops = log.lines().filter("report queue full (256), report dropped");
    EXPECT_EQ(drops.size(), 1000 - accepted);
    EXPECT_TRUE(drops.filter("/slow").isEmpty()); // no address in the log

    ASSERT_TRUE(waitFor([&] { return probe->finished.load() >= 2 && collector.requestCount() >= 4; }));
    EXPECT_LE(probe->peak.load(), 2);
    {
        std::lock_guard<std::mutex> lock(probe->mutex);
        EXPECT_EQ(probe->threads.size(), 2u);
    }

    // Two requests are in flight: shutdown leaves them and drops the queue.
    const int finishedBefore = probe->finished.load();
    sender->shutdown();
    EXPECT_EQ(probe->finished.load(), finishedBefore);
    EXPECT_LT(finishedBefore, 4);
    EXPECT_EQ(sender->queuedCount(), 0);
    EXPECT_FALSE(sender->post("http://127.0.0.1:1/after"));
    sender.reset();
    ASSERT_TRUE(waitFor([&] { return probe->inFlight.load() == 0 && probe->finished.load() >= 4; }));
    EXPECT_EQ(collector.requestCount(), probe->finished.load());
    EXPECT_LE(probe->peak.load(), 2);
}

TEST_F(ReporterTest, ReportsLeaveOffTheCallersThread)
{
    collector.on("GET", "/play.1.3", testkit::FixtureReply::text(200, "").withDelay(2000));
    auto probe = std::make_shared<Probe>();
    ReportSender::resetShared(ReportSenderLimits(), probe->transport(probe));
    RizAzeriroro &s = newSession();
    s.onLoading(live);
    // The collector holds its answer for two seconds; the session did not wait for it.
    EXPECT_EQ(probe->finished.load(), 0);
    ASSERT_TRUE(waitFor([&] { return probe->finished.load() == 1; }));
    std::lock_guard<std::mutex> lock(probe->mutex);
    ASSERT_EQ(probe->threads.size(), 1u);
    EXPECT_NE(*probe->threads.begin(), std::this_thread::get_id());
}

TEST_F(ReporterTest, SessionDestroyedWhileItsReportsAreInFlight)
{
    collector.onPrefix("GET", "/play.", testkit::FixtureReply::text(200, "").withDelay(500));
    ReportSender::resetShared(); // two workers
    IDivOvuduvoziz *created = CreateSession();
    ASSERT_NE(created, nullptr);
    QPointer<IDivOvuduvoziz> watch(created);
    created->setPlaySessionQueryFunc(store.query());
    created->onLoading(live);
    created->onPlay();
    created->onError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    created->onEnd();
    DestorySession(created);
    EXPECT_EQ(created, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return watch.isNull(); }, 5000));
    ASSERT_TRUE(collector.waitForRequests(4, 10000));
    QStringList sent;
    for (const auto &request : collector.requests())
        sent << QString::fromUtf8(request.path);
    sent.sort();
    EXPECT_EQ(sent, QStringList({"/play.1.1", "/play.1.3", "/play.1.4", "/play.1.5"}));

    IDivOvuduvoziz *none = nullptr;
    DestorySession(none);
    EXPECT_EQ(none, nullptr);
}

// Shutdown with a grace waits for a report in flight that ends within it, and leaves one that
// does not to finish on its own without waiting for its timeout. That one then runs on after
// the settings and version objects are freed and must not read them again.
TEST_F(ReporterTest, ShutdownGivesTheReportInFlightABoundedWait)
{
    collector.on("GET", "/late", testkit::FixtureReply::text(200, "").withDelay(400));
    auto silent = std::make_unique<testkit::RawListener>(4);
    struct Case
    {
        const char *name;
        std::string url;
        int graceMs;
        bool waited; // the request ended before shutdown returned
    };
    const Case cases[] = {
        {"answers within the grace", collector.url(QStringLiteral("/late")).toStdString(), 5000, true},
        {"never answers", "http://127.0.0.1:" + std::to_string(silent->port()) + "/silent", 300, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportSenderLimits limits;
        limits.workers = 1;
        limits.timeoutSeconds = 20;
        ReportSender sender(limits);
        ASSERT_TRUE(sender.post(c.url));
        ASSERT_TRUE(waitFor([&] { return sender.queuedCount() == 0; }));
        QElapsedTimer timer;
        timer.start();
        sender.shutdown(std::chrono::milliseconds(c.graceMs));
        EXPECT_LT(timer.elapsed(), c.graceMs + 3000);
        EXPECT_EQ(sender.runningWorkers(), c.waited ? 0 : 1);
        if (c.waited)
            continue;
        ComConfig::freeinstance();
        ComVersionInfo::freeinstance();
        silent.reset(); // the held request fails now
        ASSERT_TRUE(waitFor([&] { return sender.runningWorkers() == 0; }));
        EXPECT_EQ(ComConfig::peekInstance(), nullptr);
        EXPECT_EQ(ComVersionInfo::peekInstance(), nullptr);
    }
    EXPECT_EQ(collector.requestCount(), 1);
}
