#include "OrvaMain/tests/app/appfixture.h"
#include "TestKit/rawlistener.h"
#include "TrackLib/reportsender.h"

#include <QElapsedTimer>
#include <memory>

namespace {

using ApplicationExit = shelltest::ShellTest;

// Exit with two reports held by a collector that never answers and two more queued: the
// shutdown waits a short bound for them, not their 20 s timeout, and once the collector is
// gone nothing the sender still runs reads (and so brings back) the freed settings.
TEST_F(ApplicationExit, ReportsInFlightNeitherHoldExitNorOutliveTheSettings)
{
    OrvaApplication *application = apptest::app();
    ASSERT_NE(application, nullptr);
    auto silent = std::make_unique<testkit::RawListener>(8);
    ReportSenderLimits limits;
    limits.timeoutSeconds = 20;
    ReportSender::resetShared(limits);
    const std::shared_ptr<ReportSender> sender = ReportSender::shared();
    ASSERT_NE(sender, nullptr);
    const std::string url = "http://127.0.0.1:" + std::to_string(silent->port()) + "/play.1.2";
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(sender->post(url));
    ASSERT_TRUE(testkit::waitUntil([&] { return sender->queuedCount() == 2; })); // one per worker

    QElapsedTimer exit;
    exit.start();
    application->freeAll();
    EXPECT_LT(exit.elapsed(), ReportSender::kExitGrace.count() + 3000);
    EXPECT_EQ(sender->queuedCount(), 0);
    EXPECT_EQ(ReportSender::shared(), nullptr);

    silent.reset(); // the held requests fail now
    ASSERT_TRUE(testkit::waitUntil([&] { return sender->runningWorkers() == 0; }, 10000));
    EXPECT_EQ(ComConfig::peekInstance(), nullptr);
    EXPECT_EQ(ComVersionInfo::peekInstance(), nullptr);
    ReportSender::resetShared();
}

} // namespace
