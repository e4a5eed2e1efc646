// What a segment's server answers besides the segment: a server in trouble is asked again after
// a growing wait, and a body that is no segment (a CDN's error page answered "200") is fetched
// again and never kept; after the retries the task fails with its reason.
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskboss.h"
#include "ComDownloader/downloader/taskworker.h"
#include "ComDownloader/tests/enginefixture.h"
#include "TestKit/fileroute.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <memory>
#include <sys/statvfs.h>

namespace {

using Event = CallbackRecorder::Event;

const QByteArray kErrorPage = "<html><body>502 Bad Gateway</body></html>";

class SegmentAnswers : public EngineTest
{
protected:
    void SetUp() override
    {
        taskWorker::Timings fast;
        fast.pauseMs = 10;
        fast.retryMs = 10;
        taskWorker::setTimings(fast);
        start(root.path());
    }
    void TearDown() override { taskWorker::setTimings(taskWorker::Timings()); }

    // The segment `name` is served as a file, except that its first `bad` requests get `reply`.
    std::string served(const std::string &name, const std::string &body, int bad,
                       std::function<testkit::FixtureReply()> reply)
    {
        segments.add(name, body);
        auto count = std::make_shared<std::atomic<int>>(0);
        const testkit::FileRoute files("/seg/", QString::fromStdString(segments.folder()));
        segments.server().on("GET", QByteArray("/seg/") + name.c_str(),
                             [count, bad, reply, files](const testkit::RecordedRequest &request) {
                                 return count->fetch_add(1) < bad ? reply() : files(request);
                             });
        return segments.url(name);
    }
    int asked(const std::string &name) { return int(segments.rangesAskedFor(name).size()); }

    // Runs the task to its end: the failure code, or 0 when it finished.
    uint32_t run(const std::string &id, const std::vector<std::string> &urls, const std::string &encryptType = "")
    {
        DownloadTaskInfo info = taskOf(id, cover, urls);
        info.encryptType = encryptType;
        EXPECT_EQ(engine.AddTask(info), DL_OK);
        EXPECT_EQ(engine.StarTask(id), DL_OK);
        return recorder.outcomeOf(id);
    }
};

TEST_F(SegmentAnswers, AServerInTroubleIsAskedAgainBeforeTheTaskFails)
{
    struct Case { const char *name; int status; int times; uint32_t code; int requests; };
    const int retries = taskWorker::kServerRetries;
    const Case cases[] = {
        {"500 once", 500, 1, 0, 2},
        {"503 on every retry but the last", 503, retries, 0, retries + 1},
        {"429 twice", 429, 2, 0, 3},
        {"500 always", 500, 1000, DL_SERVER_ERROR, retries + 1},
        {"404 is not asked again", 404, 1000, DL_NO_ADDRESS, 1},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "t" + std::to_string(n++);
        const std::string body = patternBytes(5000, unsigned(n));
        const std::string url = served(id + ".ts", body, c.times, [status = c.status] {
            return testkit::FixtureReply::text(status, "busy");
        });
        EXPECT_EQ(run(id, {url}), c.code);
        EXPECT_EQ(asked(id + ".ts"), c.requests);
        if (c.code == 0) {
            EXPECT_EQ(sha256Of(root.path() + id + "/" + id + ".ts"), sha256OfBytes(body));
        }
    }
}

TEST_F(SegmentAnswers, AnErrorPageAnsweredAsTheSegmentIsNeverKept)
{
    const std::string body = patternBytes(20000, 3);
    const auto page = [] { return testkit::FixtureReply::text(200, kErrorPage, "text/html"); };

    // Once: fetched again, and the file is the segment.
    EXPECT_EQ(run("once", {served("once.ts", body, 1, page)}), 0u);
    EXPECT_EQ(asked("once.ts"), 2);
    EXPECT_EQ(sha256Of(root.path() + "once/once.ts"), sha256OfBytes(body));

    // Always: the task fails with its reason and leaves no page behind as a segment.
    const std::string good = segments.add("good.ts", body);
    EXPECT_EQ(run("always", {good, served("always.ts", body, 1000, page)}), uint32_t(DL_BAD_CONTENT));
    EXPECT_EQ(asked("always.ts"), 1 + taskBoss::kContentRetries);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root.path() + "always/always.ts")));
    DownloadTaskStatus status {};
    ASSERT_EQ(engine.GetTaskStatus("always", status), DL_OK);
    EXPECT_EQ(status.errorCode, DL_BAD_CONTENT);
    EXPECT_LT(status.percent, 100);

    // An encrypted segment is no stream to look into: it is kept as it came.
    EXPECT_EQ(run("sealed", {served("sealed.ts", "ciphertext", 0, page)}, "2"), 0u);
}

// A length no disk here can hold is told as that, not as a full disk.
TEST_F(SegmentAnswers, ALengthLargerThanTheFreeSpaceIsToldAsThat)
{
    const auto huge = [] {
        return testkit::FixtureReply::text(200, "").withHeader("Content-Length", "1152921504606846976");
    };
    EXPECT_EQ(run("huge", {served("huge.ts", patternBytes(5000, 4), 1000, huge)}), uint32_t(DL_LARGER_THAN_FREE));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root.path() + "huge/huge.ts")));
    // A length the disk holds is fetched as ever.
    EXPECT_EQ(run("fits", {served("fits.ts", patternBytes(5000, 5), 0, huge)}), 0u);
}

// A disk that other downloads and files have filled: 4 KiB left of 30 MiB.
int nearlyFullDisk(const char *, struct statvfs *info)
{
    *info = {};
    info->f_frsize = 4096;
    info->f_bavail = 1;
    info->f_blocks = fsblkcnt_t{30} * 256;
    return 0;
}

// A segment that would fit the empty disk but not what is left is a full disk, as the viewer
// must hear it; a length no disk of this size could hold is still told as that.
TEST_F(SegmentAnswers, ASegmentThatFitsAnEmptyDiskButNotWhatIsLeftIsAFullDisk)
{
    piecefile_testing::setStatvfs(&nearlyFullDisk);
    const auto huge = [] {
        return testkit::FixtureReply::text(200, "").withHeader("Content-Length", "1152921504606846976");
    };
    EXPECT_EQ(run("full", {served("full.ts", patternBytes(5000, 6), 0, huge)}), uint32_t(DL_SYSTEM_ERROR + ENOSPC));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root.path() + "full/full.ts")));
    EXPECT_EQ(run("vast", {served("vast.ts", patternBytes(5000, 7), 1000, huge)}), uint32_t(DL_LARGER_THAN_FREE));
}

// A body that trickles in is late, as one that stops is: the pass times out and the chunk is
// asked for again; one that always trickles fails the task with a time-out.
TEST_F(SegmentAnswers, ASegmentSlowerThanTheLowSpeedBoundTimesOut)
{
    taskWorker::Timings slow = taskWorker::timings();
    slow.lowSpeedBytes = 2000;
    slow.lowSpeedMs = 200;
    taskWorker::setTimings(slow);
    const std::string body = patternBytes(5000, 6);
    // 50 bytes a second, far below the bound.
    const auto trickle = [body] {
        return testkit::FixtureReply::text(200, QByteArray::fromStdString(body), "video/mp2t").withPieces({1}, 20);
    };
    EXPECT_EQ(run("twice", {served("twice.ts", body, 2, trickle)}), 0u);
    EXPECT_EQ(asked("twice.ts"), 3);
    EXPECT_EQ(sha256Of(root.path() + "twice/twice.ts"), sha256OfBytes(body));

    EXPECT_EQ(run("always", {served("always.ts", body, 1000, trickle)}), uint32_t(DL_SYSTEM_ERROR + ETIMEDOUT));
    EXPECT_EQ(asked("always.ts"), taskWorker::kChunkPasses);
}

} // namespace
