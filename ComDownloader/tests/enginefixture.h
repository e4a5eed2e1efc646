#pragma once

#include "ComDownloader/downloader/cdownloader.h"
#include "ComDownloader/downloader/downloader.h"

#include "TestKit/fixtureserver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Every report of an engine, in arrival order, with bounded waits. An optional handler runs
// on the reporting (task) thread, as the download manager's handlers do.
class CallbackRecorder final : public IDownloadCallback
{
public:
    struct Event
    {
        enum Kind { Append, Speed, Finish, Fail } kind;
        std::string id;
        DownloadTaskStatus status {};
        uint32_t code = 0;
        DownloadTaskInfo info;
    };

    void OnTaskAppend(const std::string &id) override;
    void OnTaskFinish(DownloadTaskInfo info) override;
    void OnTaskFail(const std::string &id, uint32_t code, DownloadTaskStatus status) override;
    void OnTaskSpeed(const std::string &id, DownloadTaskStatus status) override;

    std::vector<Event> events() const;
    std::vector<Event> eventsOf(Event::Kind kind, const std::string &id) const;
    // True once an event of `kind` for `id` has arrived, false after `ms`.
    bool waitFor(Event::Kind kind, const std::string &id, int ms = 20000) const;
    // How the task ended: 0 once it finished, its code once it failed; 1 (and a test failure)
    // when neither came within 30 s.
    uint32_t outcomeOf(const std::string &id) const;
    // Reports after this call are counted from here.
    void clear();

    std::function<void(const Event &)> handler;

private:
    void record(Event event);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    std::vector<Event> m_events;
};

// Segment files served over loopback with byte ranges; every request may be held back.
class SegmentServer
{
public:
    SegmentServer();
    // Serves `bytes` as `name`; the address to ask for it.
    std::string add(const std::string &name, const std::string &bytes);
    std::string url(const std::string &name);
    void setDelayMs(int ms) { m_delayMs.store(ms); }
    // The first byte asked by each request for `name` (0 when it asked no range), in order.
    std::vector<long long> rangesAskedFor(const std::string &name);
    testkit::FixtureServer &server() { return m_server; }
    std::string folder() const;

private:
    QTemporaryDir m_dir;
    testkit::FixtureServer m_server;
    std::atomic<int> m_delayMs{0};
};

// Bytes that differ from piece to piece and from offset to offset, with a transport stream's
// sync byte at the start of every 188-byte packet.
std::string patternBytes(size_t size, unsigned seed);

DownloadTaskInfo taskOf(const std::string &id, const std::string &cover,
                        const std::vector<std::string> &segments);

// A fresh download root in a temporary folder, ending in "/".
struct TempRoot
{
    QTemporaryDir dir;
    std::string path() const { return dir.path().toStdString() + "/"; }
};

// Puts the engine's seams back as they were after each test.
struct SeamReset
{
    SeamReset();
    ~SeamReset();
};

// One engine on a fresh root, with the segment server and a cover picture to add tasks with. A
// test's SetUp sets the seams it needs, then starts the engine on the root as it names it.
class EngineTest : public ::testing::Test
{
protected:
    void start(const std::string &folder)
    {
        ASSERT_EQ(engine.Initialize(folder.c_str(), &recorder), DL_OK);
        cover = segments.add("cover.jpg", "picture");
    }

    SeamReset seams;
    SegmentServer segments;
    TempRoot root;
    CallbackRecorder recorder;
    CDownloader engine;
    std::string cover;
};

std::string sha256Of(const std::string &path);
std::string sha256OfBytes(const std::string &bytes);
