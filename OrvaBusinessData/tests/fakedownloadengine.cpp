/*
 * Plays the download engine in memory: it creates and removes task folders on disk but fetches
 * nothing. Tasks enter through AddTask or store, live in a map with a separate list for their
 * order, and move on when a test calls finish, fail or progress. Those calls change the stored
 * status and then report it to the callback given to Initialize. One mutex guards the shared
 * state, and it is released before any callback runs, so that the receiver can call the engine
 * again. Many interface calls are also logged as text for tests to check.
 */
#include "OrvaBusinessData/tests/fakedownloadengine.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <thread>

namespace {

// Makes a folder ready for joining: "/a" becomes "/a/", "/a/" stays as it is, and an empty folder
// becomes "/".
std::string withSlash(const std::string &folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// Counts from zero, so index 2 gives "s2.ts" whatever the segment's own address ends in.
std::string segmentName(size_t index)
{
    return "s" + std::to_string(index) + ".ts";
}

} // namespace

// Takes no lock itself: the caller must already hold m_mutex, which cannot be locked twice by one
// thread.
void FakeDownloadEngine::log(const std::string &call)
{
    m_calls.push_back(call);
}

int32_t FakeDownloadEngine::Initialize(const char *folder, IDownloadCallback *callback)
{
    if (!folder || !callback)
        return DL_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_root = withSlash(folder);
    m_callback = callback;
    log("Initialize " + m_root);
    // mkpath also succeeds for a folder that already exists. The root and callback stay set even
    // when it fails.
    return QDir().mkpath(QString::fromStdString(m_root)) ? DL_OK : DL_NO_ROOT;
}

// Replaces only the callback, leaving the root as it was and logging nothing.
int32_t FakeDownloadEngine::Initialize(IDownloadCallback *callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    return DL_OK;
}

int32_t FakeDownloadEngine::AddPathTask(const char *folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    log(std::string("AddPathTask ") + folder);
    // Only checks that the folder is there. Neither the root nor the tasks change.
    return QDir(QString::fromStdString(folder)).exists() ? DL_OK : DL_NO_ROOT;
}

int32_t FakeDownloadEngine::ChangePath(const char *folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each task keeps the root it was added under, so the new one applies only to tasks added
    // later.
    m_root = withSlash(folder);
    log("ChangePath " + m_root);
    return QDir().mkpath(QString::fromStdString(m_root)) ? DL_OK : DL_NO_ROOT;
}

int32_t FakeDownloadEngine::AddTask(const DownloadTaskInfo &info)
{
    IDownloadCallback *callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged before the checks, so refused calls show up in calls() too.
        log("AddTask " + info.taskId);
        if (m_tasks.count(info.taskId))
            return DL_TASK_EXISTS;
        if (makeFolders && !QDir().mkpath(QString::fromStdString(m_root + info.taskId)))
            return DL_FILE_ERROR;
        Task task;
        task.info = info;
        task.root = m_root;
        m_tasks[info.taskId] = task;
        m_order.push_back(info.taskId);
        // Copied under the lock for use after the block, where the callback can enter the engine
        // without a deadlock.
        callback = m_callback;
    }
    if (callback)
        callback->OnTaskAppend(info.taskId);
    return DL_OK;
}

// erase gives the number of entries removed, so a request works once. The inner block must release
// the mutex before finish, whose reporting thread locks it while this one waits in join.
void FakeDownloadEngine::finishIfAsked(const std::string &id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_finishDuringStop.erase(id))
            return;
    }
    finish(id);
}

int32_t FakeDownloadEngine::DelTask(const std::string &id)
{
    // Runs before the lookup, so the finish is reported while the task still exists, as if it
    // completed just as the caller deleted it.
    finishIfAsked(id);
    std::lock_guard<std::mutex> lock(m_mutex);
    log("DelTask " + id);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return DL_NO_SUCH_TASK;
    // Uses the task's own root, since m_root may have changed since it was added.
    QDir(QString::fromStdString(found->second.root + id)).removeRecursively();
    m_tasks.erase(found);
    // The order list must lose the id together with the map, because runningIds looks up every
    // listed id with at().
    m_order.erase(std::remove(m_order.begin(), m_order.end(), id), m_order.end());
    return DL_OK;
}

int32_t FakeDownloadEngine::StarTask(const std::string &id)
{
    bool finishNow = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        log("StarTask " + id);
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end())
            return DL_NO_SUCH_TASK;
        found->second.status.running = 1;
        // A started task no longer waits for a running slot, so its mark is cleared.
        found->second.status.userData[0] = 0;
        // The request is used up under the lock, but the finish has to wait until the lock is
        // gone.
        finishNow = m_finishDuringStart.erase(id) > 0;
    }
    if (finishNow)
        finish(id);
    return DL_OK;
}

int32_t FakeDownloadEngine::StopTask(const std::string &id)
{
    finishIfAsked(id);
    std::lock_guard<std::mutex> lock(m_mutex);
    log("StopTask " + id);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return DL_NO_SUCH_TASK;
    // A refused task keeps its running state. Unlike a finish request, a refusal is not used up
    // and applies to every later stop.
    if (m_refusedStops.count(id))
        return DL_FILE_ERROR;
    found->second.status.running = 0;
    return DL_OK;
}

int32_t FakeDownloadEngine::GetTaskStatus(const std::string &id, DownloadTaskStatus &status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return DL_NO_SUCH_TASK;
    status = found->second.status;
    return DL_OK;
}

// Describes the task by its local files. Two segments of task V1 under "/d/" come back as
// "/d/V1/s0.ts" and "/d/V1/s1.ts", whether or not those files exist.
int32_t FakeDownloadEngine::GetTaskInfo(const std::string &id, DownloadTaskInfo &info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return DL_NO_SUCH_TASK;
    const Task &task = found->second;
    info.taskId = task.info.taskId;
    info.setId = task.info.setId;
    info.title = task.info.title;
    info.setTitle = task.info.setTitle;
    info.duration = task.info.duration;
    const std::string folder = task.root + id + "/";
    // Paths are appended, so the caller should pass an info whose segment list is empty.
    for (size_t i = 0; i < task.info.segments.size(); ++i)
        info.segments.push_back(folder + segmentName(i));
    // The local cover is named only once the file exists. Until then the stored address is
    // returned.
    info.coverImage = QFile::exists(QString::fromStdString(folder + "cover.jpg")) ? folder + "cover.jpg"
                                                                                  : task.info.coverImage;
    return DL_OK;
}

// Returns the segment and cover addresses as they were given to AddTask, where GetTaskInfo gives
// local paths. Segments are appended here as well.
int32_t FakeDownloadEngine::GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return DL_NO_SUCH_TASK;
    const DownloadTaskInfo &stored = found->second.info;
    info.taskId = stored.taskId;
    info.setId = stored.setId;
    info.title = stored.title;
    info.setTitle = stored.setTitle;
    info.duration = stored.duration;
    info.coverImage = stored.coverImage;
    info.segments.insert(info.segments.end(), stored.segments.begin(), stored.segments.end());
    return DL_OK;
}

// Walks the tasks in the order they were added. With A and B stored, an empty id gives A, A gives
// B, and B gives an empty string. An unknown id also ends the walk, so fetch the next id before
// deleting the current one.
std::string FakeDownloadEngine::EnumNext(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_order.empty())
        return std::string();
    if (id.empty())
        return m_order.front();
    const auto found = std::find(m_order.begin(), m_order.end(), id);
    if (found == m_order.end() || std::next(found) == m_order.end())
        return std::string();
    return *std::next(found);
}

bool FakeDownloadEngine::SetUserData(const std::string &id, int index, int value)
{
    DownloadTaskStatus status {};
    IDownloadCallback *callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_tasks.find(id);
        if (found == m_tasks.end() || index < 0 || index > 9)
            return false;
        found->second.status.userData[index] = value;
        status = found->second.status;
        // Only the reported copy is marked as stopped. The stored running state stays as it was.
        status.running = 0;
        // Only the value 1 causes a report, whichever index it is written to.
        callback = value == 1 ? m_callback : nullptr;
        if (callback)
            ++m_speedReports;
    }
    if (callback)
        callback->OnTaskSpeed(id, status);
    return true;
}

bool FakeDownloadEngine::HasExistTask(const char *id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The null check comes first, because building the lookup key from a null pointer is
    // undefined.
    return id && m_tasks.count(id);
}

// Puts a task in place without a log entry or callback, under a root of its own. The id must be
// new, because it is added to the order list without a check.
void FakeDownloadEngine::store(const std::string &id, const std::string &root, const std::vector<std::string> &segments,
                               const std::string &description)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Task task;
    task.info.taskId = id;
    task.info.duration = description;
    task.info.segments = segments;
    task.root = withSlash(root);
    QDir().mkpath(QString::fromStdString(task.root + id));
    m_tasks[id] = task;
    m_order.push_back(id);
}

// Changes the status and delivers the report on a separate thread, so the receiver is not called
// on the test's own thread. Joining it means the report has been handled on return. Callers must
// not hold m_mutex, and an unknown id reports nothing.
void FakeDownloadEngine::report(const std::string &id, const std::function<void(DownloadTaskStatus &)> &change,
                                const Delivery &deliver)
{
    std::thread reporter([&] {
        DownloadTaskStatus status {};
        DownloadTaskInfo info;
        IDownloadCallback *callback = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_tasks.find(id);
            if (found == m_tasks.end())
                return;
            // The change and the copies share one lock, so the report shows exactly the state it
            // caused.
            change(found->second.status);
            status = found->second.status;
            info = found->second.info;
            callback = m_callback;
        }
        if (callback)
            deliver(*callback, status, info);
    });
    // The thread captures this function's arguments by reference, so it must end before they go.
    reporter.join();
}

void FakeDownloadEngine::finish(const std::string &id)
{
    report(
        id,
        [](DownloadTaskStatus &status) {
            status.running = 0;
            status.percent = 100;
        },
        [&](IDownloadCallback &callback, const DownloadTaskStatus &status, const DownloadTaskInfo &info) {
            // The receiver sees 100 percent on a stopped task first, and then the finish.
            callback.OnTaskSpeed(id, status);
            callback.OnTaskFinish(info);
        });
}

void FakeDownloadEngine::fail(const std::string &id, std::uint32_t code)
{
    report(
        id,
        [code](DownloadTaskStatus &status) {
            status.running = 0;
            // The same code goes into the stored status and the callback, so a later GetTaskStatus
            // agrees with the report.
            status.errorCode = static_cast<int32_t>(code);
        },
        [&](IDownloadCallback &callback, const DownloadTaskStatus &status, const DownloadTaskInfo &) {
            callback.OnTaskFail(id, code, status);
        });
}

void FakeDownloadEngine::progress(const std::string &id, int percent, int speed)
{
    report(
        id,
        [percent, speed](DownloadTaskStatus &status) {
            // The percentage is narrowed to eight bits, so 300 would be stored as 44. The running
            // state is left alone.
            status.percent = static_cast<uint8_t>(percent);
            status.speed = speed;
        },
        [&](IDownloadCallback &callback, const DownloadTaskStatus &status, const DownloadTaskInfo &) {
            callback.OnTaskSpeed(id, status);
        });
}

// Changes the stored status silently, so the manager sees the code only when it asks.
void FakeDownloadEngine::setError(const std::string &id, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found != m_tasks.end())
        found->second.status.errorCode = code;
}

void FakeDownloadEngine::setSpeed(const std::string &id, int speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found != m_tasks.end())
        found->second.status.speed = speed;
}

// Takes effect at the next StopTask or DelTask for this id, whichever comes first.
void FakeDownloadEngine::finishDuringStop(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finishDuringStop.insert(id);
}

void FakeDownloadEngine::finishDuringStart(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finishDuringStart.insert(id);
}

void FakeDownloadEngine::refuseStop(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusedStops.insert(id);
}

// Sets the state directly, without a log entry or callback, and ignores an unknown id.
void FakeDownloadEngine::set(const std::string &id, bool running, int userValue, int percent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    if (found == m_tasks.end())
        return;
    found->second.status.running = running ? 1 : 0;
    found->second.status.userData[0] = userValue;
    found->second.status.percent = static_cast<uint8_t>(percent);
}

std::vector<std::string> FakeDownloadEngine::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, which later calls from other threads cannot change.
    return m_calls;
}

void FakeDownloadEngine::clearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

// Lists ids in the order the tasks were added, not the order they were started.
std::vector<std::string> FakeDownloadEngine::runningIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> ids;
    for (const std::string &id : m_order) {
        if (m_tasks.at(id).status.running)
            ids.push_back(id);
    }
    return ids;
}

std::string FakeDownloadEngine::root() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_root;
}

std::string FakeDownloadEngine::folderOf(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_tasks.find(id);
    // Gives the folder without a trailing slash, or an empty string for an unknown task.
    return found == m_tasks.end() ? std::string() : found->second.root + id;
}

// Counts only the reports that SetUserData makes, not those from progress or finish.
int FakeDownloadEngine::speedReports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speedReports;
}
