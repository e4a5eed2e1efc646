/*
 * Drives the download controller against a local test server and checks what each kind of reply
 * leaves behind: the segment's state, its file, the finished callback and the failure signal.
 * Tests queue segments first and then start the controller once; it goes on to the next segment by
 * itself when one ends. The segment objects are shared with the controller, so the tests follow
 * progress by polling them while the event loop runs. The last part covers clearing and pruning
 * the queue and two static helpers that need no server.
 */
#include "Common/base/comfile.h"
#include "StreamCore/hlscache/hlsdownloadcontroller.h"
#include "StreamCore/tests/cachetestkit.h"
#include "TestKit/testfiles.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace cachetest;
using testkit::FixtureReply;
using testkit::waitUntil;

namespace {

// Gives each test a fresh controller, a download folder and a record in `done` of the ids reported
// as finished. A failed segment never enters `done`.
class DownloadTest : public CacheTest
{
protected:
    void SetUp() override
    {
        CacheTest::SetUp();
        folder = cacheFolder() + QStringLiteral("dl/");
        ASSERT_TRUE(QDir().mkpath(folder));
        controller = std::make_unique<HlsDownloadController>();
        controller->setSessionKey(QStringLiteral("session-1"));
        // Reports 8 GiB free, so the outcome does not depend on the disk of the machine running
        // the tests.
        controller->setFreeSpaceProbe([](const QString &) { return qint64(8) << 30; });
        // The callback is a plain function, so the fixture travels along as the context pointer
        // and is cast back in `finished`.
        controller->setDownloadFinishedCallback(&DownloadTest::finished, this);
    }
    void TearDown() override
    {
        // The controller goes first, while the fixture it holds as callback context and the base
        // class's set-up still exist.
        controller.reset();
        CacheTest::TearDown();
    }

    static void finished(void *context, HlsSegmentPtr segment)
    {
        static_cast<DownloadTest *>(context)->done.append(segment->segId);
    }

    // Queues without starting anything. The caller can still change the returned segment, for
    // example give it a byte range, until `startNextDownload` is called.
    HlsSegmentPtr queue(qint64 id, const QString &path)
    {
        auto s = std::make_shared<HlsSegment>();
        s->segId = id;
        s->remoteUrl = url(path).toUtf8();
        s->localPath = (folder + QString::number(id) + QStringLiteral(".ts")).toUtf8();
        controller->append(s);
        return s;
    }

    // Waits until the segment's download has ended (the controller let go of its reply).
    static bool waitEnded(const HlsSegmentPtr &s, int timeoutMs = 5000)
    {
        // The state alone cannot show the end, because a failed download stays at `Downloading`;
        // the cleared reply is what marks it. The comparison depends on the order of the state
        // values.
        return waitUntil([&] { return s->downloadState >= HlsSegment::Downloading && !s->reply; }, timeoutMs);
    }

    QString folder;
    std::unique_ptr<HlsDownloadController> controller;
    QList<qint64> done;
};

// The limit lies at one packet of 188 bytes: 187 bytes are rejected although the status is 200,
// and 188 are kept.
TEST_F(DownloadTest, ShortBodyFailsAndOnePacketSucceeds)
{
    server.on("GET", "/a.ts", FixtureReply::text(200, QByteArray(187, 'G'), "video/mp2t"));
    server.on("GET", "/b.ts", FixtureReply::text(200, QByteArray(188, 'G'), "video/mp2t"));
    HlsSegmentPtr shortOne = queue(1, QStringLiteral("/a.ts"));
    HlsSegmentPtr good = queue(2, QStringLiteral("/b.ts"));
    controller->startNextDownload();

    ASSERT_TRUE(waitUntil([&] { return good->downloadState == HlsSegment::Downloaded; }));
    // Failure does not reset the state. `downloaded` and the missing file are what tell a failed
    // segment from a running one.
    EXPECT_EQ(shortOne->downloadState, HlsSegment::Downloading);
    EXPECT_FALSE(shortOne->downloaded);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(shortOne->localPath)));
    EXPECT_TRUE(good->downloaded);
    EXPECT_EQ(QFileInfo(QString::fromUtf8(good->localPath)).size(), 188);
    EXPECT_EQ(done, QList<qint64>{2});
    EXPECT_GE(good->totalSize, 188);
}

// A part of a file is asked for as that part, and a whole file answered to it is not the part.
TEST_F(DownloadTest, APartOfAFileIsAskedForAndKeptAlone)
{
    QByteArray file(4000, '\0');
    // The bytes vary with their position, so a part cut at the wrong offset would not compare
    // equal. Offset 1000 is also not a packet start, since 1000 % 188 is 60.
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i % 188 == 0 ? 0x47 : i & 0xff);
    QTemporaryDir origin;
    ASSERT_TRUE(testkit::writeFile(origin.path() + "/all.ts", file));
    server.serveFiles("/files/", origin.path());
    // This address answers the range request with status 200 and all 4000 bytes. Keeping them
    // would store the wrong data under the part's name.
    server.on("GET", "/whole.ts", FixtureReply::text(200, file, "video/mp2t"));
    HlsSegmentPtr part = queue(1, QStringLiteral("/files/all.ts"));
    part->byteOffset = 1000;
    part->rangeLength = 1500;
    HlsSegmentPtr ignored = queue(2, QStringLiteral("/whole.ts"));
    ignored->byteOffset = 1000;
    ignored->rangeLength = 1500;
    controller->startNextDownload();

    ASSERT_TRUE(waitUntil([&] { return part->downloadState == HlsSegment::Downloaded; }));
    EXPECT_EQ(testkit::readFile(QString::fromUtf8(part->localPath)), file.mid(1000, 1500));
    ASSERT_TRUE(waitEnded(ignored));
    EXPECT_FALSE(ignored->downloaded);
    EXPECT_EQ(done, QList<qint64>{1});
    // The end of a byte range is inclusive: 1000 + 1500 - 1 = 2499.
    EXPECT_EQ(server.requests().first().header("Range"), "bytes=1000-2499");
}

// Three shapes of error body give three kinds of report: JSON supplies its own code and message, a
// short text becomes the message, and a large HTML page is replaced by a fixed message.
TEST_F(DownloadTest, ErrorRepliesAreReported)
{
    server.on("GET", "/json.ts", FixtureReply::json(404, R"({"errcode":7,"errmsg":"x"})"));
    server.on("GET", "/local.ts", FixtureReply::text(500, "proxy says no"));
    server.on("GET", "/page.ts", FixtureReply::text(404, QByteArray(10240, 'p'), "text/html").withHeader("cdnsip", "1.2.3.4"));
    QSignalSpy failed(controller.get(), &HlsDownloadController::sigTaskDownloadFailed);
    HlsSegmentPtr json = queue(1, QStringLiteral("/json.ts"));
    HlsSegmentPtr local = queue(2, QStringLiteral("/local.ts"));
    HlsSegmentPtr page = queue(3, QStringLiteral("/page.ts"));
    controller->startNextDownload();

    ASSERT_TRUE(waitEnded(page));
    // Asserted before the lookups, since `at(i)` needs three entries. Errors arrive in queue
    // order, so index 0 belongs to segment 1.
    ASSERT_EQ(failed.count(), 3);
    const auto error = [&](int i) { return failed.at(i).at(0).value<OrvaError>(); };
    // With a JSON body the HTTP status is folded into the strings: 404 with errcode 7 and errmsg
    // `x` gives `C-404_7` and `C-404_x`. The separate status field stays -1 and the address stays
    // empty.
    EXPECT_EQ(error(0).getErrType(), ORVA_ERR_CDN_TS_DOWNLOAD);
    EXPECT_EQ(error(0).getErrCode(), QStringLiteral("C-404_7"));
    EXPECT_EQ(error(0).getErrMsg(), QStringLiteral("C-404_x"));
    EXPECT_EQ(error(0).getHttpStatus(), -1);
    EXPECT_TRUE(error(0).getErrUrl().isEmpty());

    EXPECT_EQ(error(1).getErrMsg(), QStringLiteral("proxy says no"));
    EXPECT_EQ(error(1).getHttpStatus(), 500);

    EXPECT_EQ(error(2).getErrMsg(), QStringLiteral("Download ts error"));
    EXPECT_EQ(error(2).getHttpStatus(), 404);
    EXPECT_EQ(error(2).getErrUrl(), QString::fromUtf8(page->remoteUrl));
    EXPECT_EQ(error(2).getCdnsip(), QStringLiteral("1.2.3.4"));
    // The reply carried `cdnsip` but no `cdncip`; a header that is absent is reported as `NV`.
    EXPECT_EQ(error(2).getCdncip(), QStringLiteral("NV"));
    for (const HlsSegmentPtr &s : {json, local, page})
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(s->localPath))) << s->segId;
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(DownloadTest, SlowBodyHitsTheLimitAndTheNextSegmentStarts)
{
    server.on("GET", "/slow.ts", FixtureReply::text(200, segmentBody(), "video/mp2t").withDelay(3000));
    server.on("GET", "/fast.ts", FixtureReply::text(200, segmentBody(), "video/mp2t"));
    controller->setDownloadTimeoutMs(300);
    QSignalSpy failed(controller.get(), &HlsDownloadController::sigTaskDownloadFailed);
    HlsSegmentPtr slow = queue(1, QStringLiteral("/slow.ts"));
    HlsSegmentPtr fast = queue(2, QStringLiteral("/fast.ts"));
    controller->startNextDownload();

    // The wait of 2500 ms is shorter than the slow reply's 3000 ms delay, so `fast` can finish in
    // time only if the 300 ms limit ended the slow transfer first.
    ASSERT_TRUE(waitUntil([&] { return fast->downloadState == HlsSegment::Downloaded; }, 2500));
    EXPECT_EQ(slow->downloadState, HlsSegment::Downloading);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(slow->localPath)));
    // Running into the time limit is not reported as a failure, unlike the error replies above.
    EXPECT_EQ(failed.count(), 0);
}

// The finished callback may queue and start the next download before the finished transfer is
// closed: closing must then leave the new transfer, its state and its own time limit alone.
TEST_F(DownloadTest, DownloadStartedInsideTheCallbackKeepsItsTimeLimit)
{
    serveSegments("/first");
    server.on("GET", "/slow.ts", FixtureReply::text(200, segmentBody(), "video/mp2t").withDelay(3000));
    controller->setDownloadTimeoutMs(300);
    // Holds what the callback needs, because a lambda passed as a plain function cannot capture.
    // `next` is prepared here but not queued until the callback runs.
    struct Context {
        HlsDownloadController *controller;
        HlsSegmentPtr next;
        bool startedInside = false;
    } context{controller.get(), nullptr};
    context.next = std::make_shared<HlsSegment>();
    context.next->segId = 2;
    context.next->remoteUrl = url(QStringLiteral("/slow.ts")).toUtf8();
    context.next->localPath = (folder + QStringLiteral("2.ts")).toUtf8();
    // Replaces the fixture's callback, so `done` stays empty in this test.
    controller->setDownloadFinishedCallback(
        [](void *c, HlsSegmentPtr) {
            auto *ctx = static_cast<Context *>(c);
            ctx->controller->append(ctx->next);
            // The signal starts the download before `emit` returns, which is why the next line can
            // already read the new state and reply.
            emit ctx->controller->sigStartDownload();
            ctx->startedInside = ctx->next->downloadState == HlsSegment::Downloading && ctx->next->reply;
        },
        &context);
    HlsSegmentPtr first = queue(1, QStringLiteral("/first.ts"));
    controller->startNextDownload();

    ASSERT_TRUE(waitUntil([&] { return first->downloadState == HlsSegment::Downloaded; }));
    EXPECT_TRUE(context.startedInside);
    // Closing applies to the first segment's own file, while the two checks after it show the
    // second transfer still running.
    EXPECT_FALSE(first->file->isOpen());
    EXPECT_EQ(context.next->downloadState, HlsSegment::Downloading);
    EXPECT_NE(context.next->reply, nullptr);
    // Aborted by its own limit long before the origin's 3 s answer.
    ASSERT_TRUE(waitEnded(context.next, 1500));
    EXPECT_FALSE(context.next->downloaded);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(context.next->localPath)));
}

TEST_F(DownloadTest, RedirectPageIsNoSegment)
{
    // The body of 1024 bytes is longer than one packet, so size alone would not reject it; the 302
    // status has to.
    server.on("GET", "/moved.ts", FixtureReply::text(302, QByteArray(1024, 'h'), "text/html")
                                      .withHeader("Location", "/elsewhere.ts"));
    // The target is really served, so following the redirect would work and be counted by the last
    // check.
    serveSegments("/elsewhere");
    QSignalSpy failed(controller.get(), &HlsDownloadController::sigTaskDownloadFailed);
    HlsSegmentPtr moved = queue(1, QStringLiteral("/moved.ts"));
    controller->startNextDownload();

    ASSERT_TRUE(waitEnded(moved));
    EXPECT_FALSE(moved->downloaded);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(moved->localPath)));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).value<OrvaError>().getHttpStatus(), 302);
    EXPECT_EQ(requestsUnder("/elsewhere"), 0);
}

// The values are stored under the session key given in `SetUp`. Header `cdnsip` becomes field
// `tssip`, `cdncip` becomes `tscip`, and the segment's address is kept as `tsUrl`.
TEST_F(DownloadTest, CdnHeadersReachThePlaySession)
{
    server.on("GET", "/cdn.ts", FixtureReply::text(200, segmentBody(), "video/mp2t")
                                    .withHeader("cdnsip", "10.0.0.1")
                                    .withHeader("cdncip", "192.0.2.7"));
    HlsSegmentPtr s = queue(1, QStringLiteral("/cdn.ts"));
    controller->startNextDownload();
    ASSERT_TRUE(waitUntil([&] { return s->downloadState == HlsSegment::Downloaded; }));

    std::map<QString, QString> fields;
    ASSERT_EQ(ComFile::getPlaySessionMessage(QStringLiteral("session-1"), fields), 0);
    EXPECT_EQ(fields[QStringLiteral("tssip")], QStringLiteral("10.0.0.1"));
    EXPECT_EQ(fields[QStringLiteral("tscip")], QStringLiteral("192.0.2.7"));
    EXPECT_EQ(fields[QStringLiteral("tsUrl")], QString::fromUtf8(s->remoteUrl));
}

TEST_F(DownloadTest, SpeedIsMeasuredOnlyOnceTimeHasPassed)
{
    // 40 packets make 7520 bytes, sent as four pieces of 1880 with pauses between them, so that
    // measurable time passes between start and last progress.
    server.on("GET", "/paced.ts", FixtureReply::text(200, segmentBody(40), "video/mp2t").withChunks({1880}, 20));
    HlsSegmentPtr s = queue(1, QStringLiteral("/paced.ts"));
    controller->startNextDownload();
    ASSERT_TRUE(waitUntil([&] { return s->downloadState == HlsSegment::Downloaded; }));
    ASSERT_GT(s->lastProgressTime, s->downloadStartTime);
    EXPECT_GT(s->downloadSpeed, 0);
    EXPECT_EQ(s->receivedSize, 188 * 40);
    // The speed is an average over the whole transfer up to the last progress, not the rate of the
    // latest piece.
    EXPECT_EQ(s->downloadSpeed, HlsDownloadController::downloadSpeedOf(s->receivedSize, s->lastProgressTime - s->downloadStartTime));

    auto fresh = std::make_shared<HlsSegment>();
    EXPECT_EQ(fresh->downloadSpeed, -1);
}

TEST(DownloadSpeed, UnknownUntilAMillisecondHasPassed)
{
    // Speed is in bytes per second, rounded down: 150 bytes in 7 ms is 150000 / 7 = 21428. An
    // elapsed time of zero or less gives -1 for unknown, whereas no bytes in 5 ms is a real speed
    // of 0.
    const struct {
        qint64 received, elapsedMs, speed;
    } cases[] = {{1000, 0, -1}, {1000, -3, -1}, {0, 0, -1}, {1000, 1, 1000000}, {150, 7, 21428}, {0, 5, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(HlsDownloadController::downloadSpeedOf(c.received, c.elapsedMs), c.speed) << c.received << " " << c.elapsedMs;
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched)
{
    const QString secret = userData() + QStringLiteral("secret.txt");
    // At 400 bytes the file is long enough to count as a segment, so its rejection must come from
    // the `file:` address.
    ASSERT_TRUE(testkit::writeFile(secret, QByteArray(400, 's')));
    auto local = std::make_shared<HlsSegment>();
    local->segId = 1;
    local->remoteUrl = QUrl::fromLocalFile(secret).toEncoded();
    local->localPath = (folder + QStringLiteral("1.ts")).toUtf8();
    controller->append(local);
    serveSegments("/ok");
    HlsSegmentPtr web = queue(2, QStringLiteral("/ok.ts"));
    QSignalSpy failed(controller.get(), &HlsDownloadController::sigTaskDownloadFailed);
    controller->startNextDownload();

    ASSERT_TRUE(waitUntil([&] { return web->downloadState == HlsSegment::Downloaded; }));
    EXPECT_FALSE(local->downloaded);
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(local->localPath)));
    // The refusal is reported once and does not stop the queue, as the web segment still finishes.
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(DownloadTest, LowDiskSpaceDownloadsNothing)
{
    serveSegments("/seg");
    // 100 MiB is too little to start. The queue is then emptied and its segments go back to
    // `NotQueued`, so they can be queued again later.
    controller->setFreeSpaceProbe([](const QString &) { return qint64(100) << 20; });
    HlsSegmentPtr a = queue(1, QStringLiteral("/seg1.ts"));
    HlsSegmentPtr b = queue(2, QStringLiteral("/seg2.ts"));
    controller->startNextDownload();
    // Runs the event loop for a while, so that a request wrongly started would reach the server
    // before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(requestsUnder("/seg"), 0);
    EXPECT_EQ(a->downloadState, HlsSegment::NotQueued);
    EXPECT_EQ(b->downloadState, HlsSegment::NotQueued);
    EXPECT_TRUE(controller->isTaskEmpty());
}

TEST_F(DownloadTest, ClearStopsTheTransferAndStartsNothing)
{
    // 400 packets sent one at a time with pauses keep this transfer running well past the moment
    // it is cleared.
    server.on("GET", "/long.ts", FixtureReply::text(200, segmentBody(400), "video/mp2t").withChunks({188}, 20));
    serveSegments("/next");
    HlsSegmentPtr running = queue(1, QStringLiteral("/long.ts"));
    HlsSegmentPtr waiting = queue(2, QStringLiteral("/next.ts"));
    controller->startNextDownload();
    ASSERT_TRUE(waitUntil([&] { return running->receivedSize > 0; }));

    controller->clearAllTasks();
    EXPECT_EQ(running->downloadState, HlsSegment::NotQueued);
    EXPECT_EQ(waiting->downloadState, HlsSegment::NotQueued);
    // Starting again after the clear must find nothing: the waiting segment was dropped along with
    // the running one.
    controller->startNextDownload();
    QTest::qWait(100);
    EXPECT_EQ(requestsUnder("/next"), 0);
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(DownloadTest, RunningSegmentIsNotQueuedAgain)
{
    server.on("GET", "/long.ts", FixtureReply::text(200, segmentBody(40), "video/mp2t").withChunks({188}, 5));
    HlsSegmentPtr running = queue(1, QStringLiteral("/long.ts"));
    controller->startNextDownload();
    ASSERT_EQ(running->downloadState, HlsSegment::Downloading);
    controller->append(running);
    // A segment being downloaded is no longer in the queue, so an empty queue here shows that the
    // second `append` was ignored.
    EXPECT_TRUE(controller->isTaskEmpty());
    ASSERT_TRUE(waitUntil([&] { return running->downloadState == HlsSegment::Downloaded; }));
    QTest::qWait(50);
    EXPECT_EQ(requestsUnder("/long"), 1);
}

TEST_F(DownloadTest, QueueRefusesDuplicatesAndDropsOlderIds)
{
    // These segments carry no address; the test works on the queue alone and starts no download.
    auto make = [](qint64 id) {
        auto s = std::make_shared<HlsSegment>();
        s->segId = id;
        return s;
    };
    HlsSegmentPtr s5 = make(5), s6 = make(6), s7 = make(7);
    controller->append(s5);
    controller->append(s6);
    controller->append(make(6));
    controller->append(s7);
    // The bound is exclusive: 5 is dropped and 6 stays. Dropping leaves the state of 5 at
    // `Queued`, while `clearAllTasksExceptNow` resets the segments it still finds in the queue.
    controller->delTaskLessSegid(6);
    EXPECT_EQ(s5->downloadState, HlsSegment::Queued);
    controller->clearAllTasksExceptNow();
    EXPECT_EQ(s5->downloadState, HlsSegment::Queued); // dropped earlier, untouched since
    EXPECT_EQ(s6->downloadState, HlsSegment::NotQueued);
    EXPECT_EQ(s7->downloadState, HlsSegment::NotQueued);
    EXPECT_TRUE(controller->isTaskEmpty());
}

TEST(DownloadShortUrl, KeepsTheLastTwoPathPartsWithoutQuery)
{
    // The shortened form keeps its leading slash: `a/b/c/d.ts?x=1` becomes `/c/d.ts`. With fewer
    // than two slashes the text comes back unchanged, and so does `x?y/a/b`, where the question
    // mark stands before both slashes.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {{"a/b/c/d.ts?x=1", "/c/d.ts"}, {"plain", "plain"}, {"b/c.ts", "b/c.ts"}, {"x?y/a/b", "x?y/a/b"}};
    for (const auto &c : cases)
        EXPECT_EQ(HlsDownloadController::getShortUrl(c.in), QByteArray(c.out)) << c.in;
}

} // namespace
