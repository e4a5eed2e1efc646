/*
 * Runs the same two-piece download three times, each with the disk running out of space at another
 * moment, and expects one outcome for all. The task must report a single failure with
 * DL_FILE_ERROR, no finish, and a status that is neither running nor at 100 percent. Each round
 * builds its own seams, server, root and recorder, so no round sees another's events or files. The
 * fault goes in after AddTask and before StarTask, so adding the task works on a healthy disk.
 */
#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/tests/enginefixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>

namespace {

using Event = CallbackRecorder::Event;

// Reset when its case is injected, so the count starts at that case's own task.
std::atomic<int> g_durableSaves{0};

TEST(DiskFull, EveryPlaceThatRunsOutOfSpaceFailsTheTaskWith103)
{
    struct Case
    {
        const char *where;
        std::function<void()> inject;
    };
    const Case cases[] = {
        {"reservation", [] { piecefile_testing::setReserve([](int, off_t, off_t) { return ENOSPC; }); }},
        {"chunk write", [] {
             // This seam reports as pwrite does, with -1 and errno, while the reservation seam
             // above returns the error number itself, as posix_fallocate does.
             piecefile_testing::setWrite([](int, const void *, size_t, off_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             });
         }},
        {"last meta save", [] {
             // Two pieces end durably; the third durable save is the task's end.
             g_durableSaves = 0;
             // Saves that are not durable leave the count alone, because && stops before the
             // increment. The durable ones get true, true, then false; a fourth would get true
             // again.
             taskfiles::testing::setMetaWriteHook([](const std::string &, bool durable) {
                 return !(durable && ++g_durableSaves == 3);
             });
         }},
    };
    for (const Case &c : cases) {
        SeamReset seams;
        downloader_testing::setNetworkUp([] { return true; });
        SegmentServer segments;
        TempRoot root;
        CallbackRecorder recorder;
        {
            // The inner block ends the engine before the meta is read back from disk below.
            CDownloader engine;
            ASSERT_EQ(engine.Initialize(root.path().c_str(), &recorder), DL_OK);
            ASSERT_EQ(engine.AddTask(taskOf("full", segments.add("c.jpg", "c"),
                                            {segments.add("a.ts", patternBytes(150000, 1)),
                                             segments.add("b.ts", patternBytes(90000, 2))})),
                      DL_OK);
            c.inject();
            ASSERT_EQ(engine.StarTask("full"), DL_OK);
            ASSERT_TRUE(recorder.waitFor(Event::Fail, "full")) << c.where;
            // Failures are counted after the stop, so a second report made up to then breaks the
            // count of one.
            engine.StopTask("full");
            const auto failures = recorder.eventsOf(Event::Fail, "full");
            ASSERT_EQ(failures.size(), 1u) << c.where;
            EXPECT_EQ(failures[0].code, static_cast<uint32_t>(DL_FILE_ERROR)) << c.where;
            EXPECT_TRUE(recorder.eventsOf(Event::Finish, "full").empty()) << c.where;
            DownloadTaskStatus status {};
            ASSERT_EQ(engine.GetTaskStatus("full", status), DL_OK);
            EXPECT_EQ(status.running, 0) << c.where;
            EXPECT_EQ(status.errorCode, DL_FILE_ERROR) << c.where;
            EXPECT_NE(status.percent, 100) << c.where;
        }
        // What is on disk does not claim a finished task either.
        taskInfo saved;
        saved.rootPath = root.path();
        ASSERT_TRUE(taskfiles::readMeta("full", saved, "")) << c.where;
        EXPECT_NE(saved.percent, 100) << c.where;
    }
}

} // namespace
