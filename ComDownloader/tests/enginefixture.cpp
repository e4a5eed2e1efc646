/*
 * Shared ground for the engine tests: a recorder of callbacks, a loopback segment server,
 * reproducible piece contents and the resetting of test seams. Engine threads report into the
 * recorder, which stores each event under a lock and wakes the test thread waiting for it. The
 * server writes pieces into a temporary folder and answers from there, so a test can add a piece
 * after its address was handed out. A global test environment moves the user data to a temporary
 * home for the whole run.
 */
#include "ComDownloader/tests/enginefixture.h"

#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/downloader/taskworker.h"
#include "Common/config/comconfig.h"
#include "TestKit/fileroute.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The engines of these tests keep the copies of their metas in a user-data folder of the
// program's own, never the user's.
class OwnUserData : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The home has to be in place before the configuration instance is dropped, so that the
        // next instance is made with the temporary home already there.
        m_home = std::make_unique<testkit::TempUserData>();
        ComConfig::freeinstance();
    }
    void TearDown() override
    {
        // Undone in reverse: the configuration and the copy folder are let go first, and the home
        // they pointed into goes last.
        ComConfig::freeinstance();
        taskfiles::setCopyFolder({});
        m_home.reset();
    }

private:
    std::unique_ptr<testkit::TempUserData> m_home;
};

// Registered during static initialization, so before main runs the tests. GoogleTest takes
// ownership of the environment and deletes it.
const ::testing::Environment *const g_ownUserData = ::testing::AddGlobalTestEnvironment(new OwnUserData);

} // namespace

// The lock covers the append alone. The mutex is not recursive, so a handler that calls events()
// or eventsOf() would deadlock if it ran under it. The event is stored before the handler runs, so
// a waiting test may wake while the handler is still at work.
void CallbackRecorder::record(Event event)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(event);
    }
    m_changed.notify_all();
    if (handler)
        handler(event);
}

void CallbackRecorder::OnTaskAppend(const std::string &id)
{
    record(Event{Event::Append, id, {}, 0, {}});
}

void CallbackRecorder::OnTaskFinish(DownloadTaskInfo info)
{
    const std::string id = info.taskId;
    record(Event{Event::Finish, id, {}, 0, std::move(info)});
}

void CallbackRecorder::OnTaskFail(const std::string &id, uint32_t code, DownloadTaskStatus status)
{
    record(Event{Event::Fail, id, status, code, {}});
}

void CallbackRecorder::OnTaskSpeed(const std::string &id, DownloadTaskStatus status)
{
    record(Event{Event::Speed, id, status, 0, {}});
}

std::vector<CallbackRecorder::Event> CallbackRecorder::events() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_events;
}

// Filters the snapshot that events() copies, so reports arriving meanwhile are left out.
std::vector<CallbackRecorder::Event> CallbackRecorder::eventsOf(Event::Kind kind, const std::string &id) const
{
    std::vector<Event> found;
    for (const Event &event : events()) {
        if (event.kind == kind && event.id == id)
            found.push_back(event);
    }
    return found;
}

// The predicate is checked before the first wait, so an event already recorded counts at once. To
// wait for a second event of the same kind and id, call clear() first, or the old one satisfies
// the wait.
bool CallbackRecorder::waitFor(Event::Kind kind, const std::string &id, int ms) const
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        for (const Event &event : m_events) {
            if (event.kind == kind && event.id == id)
                return true;
        }
        return false;
    });
}

// Looks up to 300 times with waits of 100 ms, which makes the 30 s. The wait wakes early for a
// finish only, so a failure is noticed up to 100 ms late. With both recorded, the finish wins; of
// several failures, the first one's code is returned.
uint32_t CallbackRecorder::outcomeOf(const std::string &id) const
{
    for (int i = 0; i < 300; ++i) {
        if (!eventsOf(Event::Finish, id).empty())
            return 0;
        const auto failed = eventsOf(Event::Fail, id);
        if (!failed.empty())
            return failed[0].code;
        waitFor(Event::Finish, id, 100);
    }
    ADD_FAILURE() << id << " neither finished nor failed";
    return 1;
}

void CallbackRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_events.clear();
}

SegmentServer::SegmentServer()
{
    const testkit::FileRoute files("/seg/", m_dir.path());
    // The route is captured by value because the local ends with the constructor. The delay is
    // read at each request, so setDelayMs() also works on a running server.
    m_server.onPrefix("GET", "/seg/", [this, files](const testkit::RecordedRequest &request) {
        testkit::FixtureReply reply = files(request);
        return reply.withDelay(m_delayMs.load());
    });
    m_server.start();
}

std::string SegmentServer::folder() const
{
    return m_dir.path().toStdString();
}

std::string SegmentServer::add(const std::string &name, const std::string &bytes)
{
    testkit::writeFile(m_dir.path() + "/" + QString::fromStdString(name),
                       QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    return url(name);
}

// Does not look for the file, so a test can name a piece that is not served yet and add it later.
std::string SegmentServer::url(const std::string &name)
{
    return m_server.url("/seg/" + QString::fromStdString(name)).toStdString();
}

std::vector<long long> SegmentServer::rangesAskedFor(const std::string &name)
{
    std::vector<long long> asked;
    for (const testkit::RecordedRequest &request : m_server.requests()) {
        if (request.path != QByteArray("/seg/") + name.c_str())
            continue;
        const QByteArray range = request.headers.value("Range");
        const int equals = range.indexOf('=');
        // For "bytes=30000-59999" the text after "=" splits into "30000" and "59999", and the
        // first is kept. Without a Range header indexOf gives -1 and the entry is 0.
        asked.push_back(equals < 0 ? 0 : range.mid(equals + 1).split('-').value(0).toLongLong());
    }
    return asked;
}

// The same size and seed give the same bytes, so tests recompute the expected content instead of
// keeping it. The 32-bit arithmetic is meant to wrap.
std::string patternBytes(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods.
        bytes[i] = static_cast<char>(state >> 24);
    }
    // Laid out as a transport stream's packets, which the engine checks segments for.
    for (size_t i = 0; i < size; i += 188)
        bytes[i] = 0x47;
    return bytes;
}

DownloadTaskInfo taskOf(const std::string &id, const std::string &cover,
                        const std::vector<std::string> &segments)
{
    DownloadTaskInfo info;
    info.taskId = id;
    info.setId = "set-" + id;
    info.videoId = "video-" + id;
    info.title = "Title " + id;
    info.setTitle = "Set";
    info.duration = "120";
    info.coverImage = cover;
    info.segments = segments;
    return info;
}

// Tests never ask the real service clock or network watch: both would reach out of the machine.
SeamReset::SeamReset()
{
    // Defaults only: a test that sets its own seams after this object is built replaces them.
    downloader_testing::setNetworkUp([] { return true; });
    downloader_testing::setServerSeconds([] { return int64_t(1); });
}

// Also clears seams the constructor never set, since tests install those themselves. A new seam
// needs its line here, or one test's hook stays in force for the next.
SeamReset::~SeamReset()
{
    downloader_testing::setNetworkUp(nullptr);
    downloader_testing::setServerSeconds(nullptr);
    downloader_testing::setChunkClock(nullptr);
    taskfiles::testing::setMetaWriteHook(nullptr);
    piecefile_testing::setReserve(nullptr);
    piecefile_testing::setWrite(nullptr);
    piecefile_testing::setStatvfs(nullptr);
}

std::string sha256OfBytes(const std::string &bytes)
{
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<int>(bytes.size())),
                                    QCryptographicHash::Sha256).toHex().toStdString();
}

std::string sha256Of(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    // "missing" can't equal a 64-digit hex hash, so comparing an absent file with an expected hash
    // fails the test with a readable value.
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex().toStdString();
}
