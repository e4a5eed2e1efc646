#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/taskboss.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Event = CallbackRecorder::Event;
constexpr size_t kChunk = 102400;

// An address on loopback where nothing listens.
std::string deadAddress()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/gone.ts";
}

class TaskThread : public EngineTest
{
protected:
    void SetUp() override
    {
        downloader_testing::setServerSeconds([] { return int64_t(3); });
        downloader_testing::setNetworkUp([] { return true; });
        start(root.path());
    }

    DownloadTaskStatus status(const std::string &id)
    {
        DownloadTaskStatus s {};
        EXPECT_EQ(engine.GetTaskStatus(id, s), DL_OK);
        return s;
    }
};

TEST(TaskArithmetic, PercentOfPiecesOfEqualWeight)
{
    struct Case { uint64_t stop, length; size_t index, pieces; int percent; };
    const Case cases[] = {
        {50, 100, 2, 4, 38},          // cover and 4 pieces, the second one half done
        {100, 100, 4, 4, 99},         // the last chunk of the task: 100 waits for completion
        {100, 100, 1, 1, 99},
        {1, 3, 1, 1, 33},
        {0, 0, 1, 2, 50},             // a piece without length is whole once reached
        {102400, 1024000, 1, 1, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(taskBoss::percentAfter(c.stop, c.length, c.index, c.pieces), c.percent)
            << c.stop << "/" << c.length << " of piece " << c.index;
}

TEST(TaskArithmetic, SpeedComesFromTheBytesFetched)
{
    struct Case { uint64_t bytes, ms; int32_t speed; };
    const Case cases[] = {
        {kChunk, 250, 400}, {kChunk, 3, 33333}, {kChunk, 0, 0},
        {kChunk / 2, 250, 200},   // a short last chunk counts what it carried
        {1024, 1000, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(taskBoss::speedOf(c.bytes, c.ms), c.speed) << c.bytes << " in " << c.ms;
}

// Chunks may come out of the socket's buffer in bursts: the speed is what a second carried.
TEST(TaskArithmetic, SpeedIsMeasuredOverAWholeSecond)
{
    struct Chunk { uint64_t bytes, at; int32_t shown; };
    struct Case { const char *name; uint64_t start; std::vector<Chunk> chunks; };
    const Case cases[] = {
        {"a burst, then a second gone",
         0,
         {{kChunk, 0, 0}, {kChunk, 0, 0}, {kChunk, 0, 0}, {kChunk, 1000, 400}, {kChunk, 1000, 400}}},
        {"steady 100 KB each 100 ms", 0, {{kChunk, 100, 100}, {kChunk, 200, 200}, {8 * kChunk, 1000, 1000}}},
        // Never more than the first second can have carried, however soon the chunk came.
        {"a first chunk out of the buffer at once", 0, {{kChunk, 1, 100}, {2 * kChunk, 2, 300}}},
        {"slower after the first second", 0, {{10 * kChunk, 1000, 1000}, {kChunk, 1500, 1000}, {kChunk, 2000, 200}}},
        {"a clock that goes back", 50, {{kChunk, 0, 0}, {kChunk, 10, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpeedMeter meter;
        meter.restart(c.start);
        for (const Chunk &chunk : c.chunks)
            EXPECT_EQ(meter.add(chunk.bytes, chunk.at), chunk.shown) << chunk.at;
    }
}

TEST_F(TaskThread, APieceIsSavedEveryTenChunksAndDurablyAtEachEnd)
{
    std::mutex lock;
    std::vector<bool> saves;
    taskfiles::testing::setMetaWriteHook([&](const std::string &path, bool durable) {
        if (path.find("/m/") != std::string::npos) {
            std::lock_guard<std::mutex> guard(lock);
            saves.push_back(durable);
        }
        return true;
    });
    const std::string big = patternBytes(25 * kChunk + 5, 1);
    const std::string small = patternBytes(50000, 2);
    ASSERT_EQ(engine.AddTask(taskOf("m", cover, {segments.add("big.ts", big), segments.add("small.ts", small)})), DL_OK);
    {
        std::lock_guard<std::mutex> guard(lock);
        saves.clear();   // the meta written by the add
    }
    ASSERT_EQ(engine.StarTask("m"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "m"));
    engine.StopTask("m");
    std::lock_guard<std::mutex> guard(lock);
    // Chunks 10 and 20 of the big piece, its end, the small piece (one chunk, its end), the task.
    EXPECT_EQ(saves, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(sha256Of(root.path() + "m/big.ts"), sha256OfBytes(big));
    EXPECT_EQ(sha256Of(root.path() + "m/small.ts"), sha256OfBytes(small));
}

TEST_F(TaskThread, ProgressIsReportedOnlyInEvenSecondsOfTheServiceClock)
{
    const std::string body = patternBytes(5 * kChunk, 3);
    struct Case { int64_t second; size_t reports; };
    for (const Case c : {Case{7, 0}, Case{8, 4}}) {
        downloader_testing::setServerSeconds([c] { return c.second; });
        const std::string id = "p" + std::to_string(c.second);
        ASSERT_EQ(engine.AddTask(taskOf(id, cover, {segments.add(id + ".ts", body)})), DL_OK);
        ASSERT_EQ(engine.StarTask(id), DL_OK);
        ASSERT_TRUE(recorder.waitFor(Event::Finish, id));
        engine.StopTask(id);
        size_t progress = 0;
        for (const Event &event : recorder.eventsOf(Event::Speed, id))
            progress += event.status.running == 1 ? 1 : 0;
        // Five chunks: the last one completes the piece and is not a progress report.
        EXPECT_EQ(progress, c.reports) << c.second;
    }
}

TEST_F(TaskThread, AFailureIsReportedByTheStateOfTheNetwork)
{
    const std::string gone = deadAddress();
    downloader_testing::setNetworkUp([] { return false; });
    ASSERT_EQ(engine.AddTask(taskOf("down", cover, {gone})), DL_OK);
    ASSERT_EQ(engine.StarTask("down"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Speed, "down"));
    engine.StopTask("down");
    const auto lost = recorder.eventsOf(Event::Speed, "down");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].status.running, 1);
    EXPECT_EQ(lost[0].status.userData[0], 2);
    EXPECT_TRUE(recorder.eventsOf(Event::Fail, "down").empty());

    downloader_testing::setNetworkUp([] { return true; });
    ASSERT_EQ(engine.AddTask(taskOf("up", cover, {gone})), DL_OK);
    ASSERT_EQ(engine.StarTask("up"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Fail, "up"));
    engine.StopTask("up");
    const auto failed = recorder.eventsOf(Event::Fail, "up");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].code, static_cast<uint32_t>(DL_NO_ADDRESS));
    EXPECT_EQ(failed[0].status.errorCode, 1);
    EXPECT_EQ(status("up").errorCode, DL_NO_ADDRESS);
    EXPECT_EQ(status("up").running, 0);
}

TEST_F(TaskThread, ACoverOnlyTaskFinishesAtOnce)
{
    ASSERT_EQ(engine.AddTask(taskOf("c", cover, {})), DL_OK);
    ASSERT_EQ(engine.StarTask("c"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "c"));
    engine.StopTask("c");
    const auto events = recorder.events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 2].kind, Event::Speed);
    EXPECT_EQ(events[events.size() - 2].status.percent, 100);
    EXPECT_EQ(events[events.size() - 2].status.running, 0);
    const DownloadTaskInfo &done = events.back().info;
    EXPECT_EQ(done.coverImage, root.path() + "c/cover.jpg");
    EXPECT_TRUE(done.segments.empty());
    EXPECT_EQ(done.setId, "set-c");
    EXPECT_EQ(status("c").percent, 100);

    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);
    DownloadTaskStatus reread {};
    ASSERT_EQ(again.GetTaskStatus("c", reread), DL_OK);
    EXPECT_EQ(reread.percent, 100);
}

TEST_F(TaskThread, AFinishReportNamesTheFirstPieceAndEveryPieceIsWhole)
{
    std::vector<std::string> bodies;
    std::vector<std::string> urls;
    for (unsigned i = 0; i < 3; ++i) {
        bodies.push_back(patternBytes(kChunk * 2 + 333 * i, 10 + i));
        urls.push_back(segments.add("f" + std::to_string(i) + ".ts", bodies.back()));
    }
    ASSERT_EQ(engine.AddTask(taskOf("f", cover, urls)), DL_OK);
    ASSERT_EQ(engine.StarTask("f"), DL_OK);
    ASSERT_TRUE(recorder.waitFor(Event::Finish, "f"));
    engine.StopTask("f");
    const auto finished = recorder.eventsOf(Event::Finish, "f");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].info.segments, std::vector<std::string>{root.path() + "f/f0.ts"});
    EXPECT_EQ(finished[0].info.title, "Title f");
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(sha256Of(root.path() + "f/f" + std::to_string(i) + ".ts"), sha256OfBytes(bodies[i])) << i;
    EXPECT_TRUE(recorder.eventsOf(Event::Fail, "f").empty());
}

TEST_F(TaskThread, AnUnfinishedMiddlePieceMeansTheTaskIsNotFinished)
{
    const std::string body = patternBytes(kChunk, 4);
    ASSERT_EQ(engine.AddTask(taskOf("mid", cover, {segments.add("m1.ts", body), segments.add("m2.ts", body),
                                                    segments.add("m3.ts", body)})),
              DL_OK);
    // A meta that a stopped run of an earlier version could leave: the last piece done, the
    // middle one not.
    taskInfo record;
    ASSERT_TRUE(engine.getTaskInfo("mid", record));
    record.progs[1].finished = true;
    record.progs[3].finished = true;
    ASSERT_TRUE(taskfiles::writeMeta(record, root.path() + "mid/list.wzd", false));
    CDownloader again;
    ASSERT_EQ(again.Initialize(root.path().c_str(), &recorder), DL_OK);

    // The middle piece is slow; the run is stopped inside it.
    segments.setDelayMs(1500);
    const int before = segments.server().requestCount();
    ASSERT_EQ(again.StarTask("mid"), DL_OK);
    ASSERT_TRUE(segments.server().waitForRequests(before + 1, 10000));
    ASSERT_EQ(again.StopTask("mid"), DL_OK);
    EXPECT_TRUE(recorder.eventsOf(Event::Finish, "mid").empty());
    DownloadTaskStatus s {};
    ASSERT_EQ(again.GetTaskStatus("mid", s), DL_OK);
    EXPECT_NE(s.percent, 100);
}

} // namespace
