// Registering engine tasks and keeping at most the maximum number of them running.
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/download/cusercenterdownload.h"

#include <QDebug>
#include <sys/stat.h>

namespace {

constexpr std::uint32_t kFailed = static_cast<std::uint32_t>(-1);

bool pathExists(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string folderOf(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool isWaiting(const std::string &, const DownloadTaskStatus &status)
{
    return status.userData[0] == 1;
}

} // namespace

std::uint32_t CUserCenterDownLoad::AddTask(std::string text, const std::string &snapshot)
{
    try {
        std::lock_guard<std::mutex> adding(m_addTaskMutex);
        DownloadTaskInfo info;
        if (!VideoStrToStruct(text, info, snapshot))
            return kFailed;
        info.title = ReplaceInvalidTitle(info.title);
        info.setTitle = ReplaceInvalidTitle(info.setTitle);
        if (!m_pDownload)
            return DL_NOT_INITIALIZED;
        const std::int32_t code = m_pDownload->AddTask(info);
        if (code != DL_OK)
            return static_cast<std::uint32_t>(code);
        startOrMarkWaiting(info.taskId);
        return 0;
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::AddTask");
        return kFailed;
    }
}

std::uint32_t CUserCenterDownLoad::AddTask(std::string text, bool start)
{
    try {
        std::lock_guard<std::mutex> adding(m_addTaskMutex);
        DownloadTaskInfo info;
        if (!VideoStrToStruct(text, info, std::string()))
            return kFailed;
        if (!m_pDownload)
            return DL_NOT_INITIALIZED;
        const std::int32_t code = m_pDownload->AddTask(info);
        if (code != DL_OK)
            return static_cast<std::uint32_t>(code);
        bool room = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            room = start && m_runningCount < m_maxDownloadCount;
            if (room)
                reserve(info.taskId);
        }
        if (room)
            launch(info.taskId, true, true);
        else
            m_pDownload->SetUserData(info.taskId, 0, 0);
        return 0;
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::AddTask");
        return kFailed;
    }
}

void CUserCenterDownLoad::startOrMarkWaiting(const std::string &id)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        if (m_runningCount >= m_maxDownloadCount) {
            // Marked inside the decision, so that a slot freed meanwhile finds the task.
            m_pDownload->SetUserData(id, 0, 1);
            return;
        }
        reserve(id);
    }
    launch(id, true, true);
}

std::uint32_t CUserCenterDownLoad::StartTask(const std::string &id)
{
    return launch(id, false, true);
}

// The task's own folder, where the engine keeps its files: the current root may have moved
// since the task was added.
std::string CUserCenterDownLoad::taskFolder(const std::string &id)
{
    DownloadTaskInfo info;
    if (m_pDownload->GetTaskInfo(id, info) != DL_OK)
        return std::string();
    if (!info.segments.empty() && !info.segments.front().empty())
        return folderOf(info.segments.front());
    if (!info.coverImage.empty() && info.coverImage.front() == '/')
        return folderOf(info.coverImage);
    return downloadPath() + "/" + id;
}

// Called without the scheduler mutex; `reserved` says the caller already counted the task.
std::uint32_t CUserCenterDownLoad::launch(const std::string &id, bool reserved, bool mayRepeat)
{
    if (!m_pDownload) {
        if (reserved)
            unreserve(id);
        return DL_NOT_INITIALIZED;
    }
    const std::string folder = taskFolder(id);
    if (folder.empty()) {
        if (reserved)
            unreserve(id);
        return DL_NO_SUCH_TASK;
    }
    if (!pathExists(folder)) {
        if (reserved)
            unreserve(id);
        if (!mayRepeat)
            return DL_FILE_ERROR;
        qDebug() << "StartTask" << "line:" << __LINE__;
        repeat(id);
        return 0;
    }
    if (!reserved) {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        DownloadTaskStatus status {};
        const std::int32_t code = m_pDownload->GetTaskStatus(id, status);
        if (code != DL_OK)
            return static_cast<std::uint32_t>(code);
        // Already running, or being started or stopped by another thread: not counted twice.
        if (status.running || m_busyIds.count(id))
            return 0;
        reserve(id);
    }
    const std::int32_t code = m_pDownload->StarTask(id);
    if (code != DL_OK) {
        unreserve(id);
        return static_cast<std::uint32_t>(code);
    }
    bool overfull = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        endStartLocked(id);
        m_lastStartTaskId = id;
        overfull = m_runningCount > m_maxDownloadCount;
    }
    m_pDownload->SetUserData(id, 0, 0);
    if (overfull)
        StopNextTask(id);
    appendStarted(id);
    return 0;
}

// The caller holds the scheduler mutex.
void CUserCenterDownLoad::reserve(const std::string &id)
{
    countLocked(id);
    m_busyIds.insert(id);
}

void CUserCenterDownLoad::unreserve(const std::string &id)
{
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    m_busyIds.erase(id);
    uncountLocked(id);
}

// The count is kept by id: a task that is stopped just as it fails or finishes is taken off
// once, not twice. The caller holds the scheduler mutex.
void CUserCenterDownLoad::countLocked(const std::string &id)
{
    if (m_countedIds.insert(id).second)
        ++m_runningCount;
}

bool CUserCenterDownLoad::uncountLocked(const std::string &id)
{
    if (!m_countedIds.erase(id))
        return false;
    m_runningCount = m_runningCount ? m_runningCount - 1 : 0;
    return true;
}

// The caller holds the scheduler mutex.
void CUserCenterDownLoad::uncountIfEndedLocked(const std::string &id)
{
    DownloadTaskStatus status {};
    if (m_pDownload && m_pDownload->GetTaskStatus(id, status) == DL_OK && status.running)
        return;
    uncountLocked(id);
}

// The caller holds the scheduler mutex. An end told while the start was on its way found the
// task busy and was left to here: a task the engine no longer runs gives its slot back.
void CUserCenterDownLoad::endStartLocked(const std::string &id)
{
    m_busyIds.erase(id);
    uncountIfEndedLocked(id);
}

void CUserCenterDownLoad::appendStarted(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_startTaskMutex);
    m_startTaskList.push_back(id);
}

// The caller holds the scheduler mutex.
std::string CUserCenterDownLoad::findTaskFrom(std::string id, const TaskTest &test)
{
    while (!id.empty()) {
        DownloadTaskStatus status {};
        if (!m_busyIds.count(id) && m_pDownload->GetTaskStatus(id, status) == DL_OK && test(id, status))
            return id;
        id = m_pDownload->EnumNext(id);
    }
    return std::string();
}

// The caller holds the scheduler mutex. Phase one looks after the last started id, phase two
// from the first task, so that the starts go round the engine's order.
std::string CUserCenterDownLoad::scanTasks(const TaskTest &test, bool *phaseOne)
{
    const std::string first = m_pDownload->EnumNext(std::string());
    std::string found =
        findTaskFrom(m_lastStartTaskId.empty() ? first : m_pDownload->EnumNext(m_lastStartTaskId), test);
    *phaseOne = !found.empty();
    if (found.empty())
        found = findTaskFrom(first, test);
    return found;
}

// Room is checked inside the same decision as the start: a slot freed by one thread and taken
// by another's addition meanwhile is not filled twice.
bool CUserCenterDownLoad::StartNextTask()
{
    try {
        if (!m_pDownload)
            return false;
        std::string id;
        bool phaseOne = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            if (m_runningCount >= m_maxDownloadCount)
                return false;
            id = scanTasks(isWaiting, &phaseOne);
            if (id.empty())
                return false;
            reserve(id);
            if (phaseOne)
                m_lastStartTaskId = id;
        }
        if (!phaseOne) {
            const bool started = launch(id, true, true) == 0;
            m_pDownload->SetUserData(id, 0, 0);
            return started;
        }
        if (m_pDownload->StarTask(id) != DL_OK) {
            unreserve(id);
            return false;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            endStartLocked(id);
        }
        m_pDownload->SetUserData(id, 0, 0);
        appendStarted(id);
        return true;
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::StartNextTask");
        return false;
    }
}

// The other running task may have just ended, its report on the way: then nothing is stopped,
// and the report gives its slot back.
bool CUserCenterDownLoad::StopNextTask(const std::string &started)
{
    if (!m_pDownload)
        return false;
    const TaskTest runningOther = [&](const std::string &id, const DownloadTaskStatus &status) {
        return status.running != 0 && id != started;
    };
    std::string id;
    {
        std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
        bool phaseOne = false;
        id = scanTasks(runningOther, &phaseOne);
        if (id.empty())
            return false;
        m_busyIds.insert(id);
        uncountLocked(id);
    }
    // The engine waits for the task's thread: no lock its reports take is held here.
    m_pDownload->StopTask(id);
    m_pDownload->SetUserData(id, 0, 1);
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    m_busyIds.erase(id);
    return true;
}

bool CUserCenterDownLoad::BeginNextWaitTask(InputMessage &, CommandResult &)
{
    StartNextTask();
    return true;
}

bool CUserCenterDownLoad::RepeatDownloadTask(const std::string &id)
{
    return repeat(id);
}

// Registers the task again from its stored addresses and starts it; the nested start does not
// repeat again, so a folder that cannot be made again ends the attempt.
bool CUserCenterDownLoad::repeat(const std::string &id)
{
    try {
        if (!m_pDownload)
            return false;
        DownloadTaskInfo old;
        if (m_pDownload->GetTaskNetInfo(id, old) == DL_NO_SUCH_TASK) {
            qDebug() << "RepeatDownloadTask" << "line:" << __LINE__;
            return false;
        }
        {
            // A running task is counted: deleting it here would count it twice.
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            DownloadTaskStatus status {};
            if (m_busyIds.count(id) || (m_pDownload->GetTaskStatus(id, status) == DL_OK && status.running))
                return false;
        }
        DownloadTaskInfo fresh;
        fresh.taskId = old.taskId;
        fresh.setId = old.setId;
        fresh.title = old.title;
        fresh.setTitle = old.setTitle;
        fresh.duration = old.duration;
        fresh.coverImage = old.coverImage;
        fresh.segments = old.segments;
        m_pDownload->DelTask(id);
        m_pDownload->AddTask(fresh);
        launch(id, false, false);
        return true;
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::repeat");
        return false;
    }
}

int CUserCenterDownLoad::DelTask(const std::string &id)
{
    try {
        if (!m_pDownload)
            return DL_NOT_INITIALIZED;
        bool counted = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            counted = uncountLocked(id);
            m_busyIds.insert(id);
        }
        const int code = m_pDownload->DelTask(id);
        {
            std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
            m_busyIds.erase(id);
        }
        if (counted)
            StartNextTask();
        return code;
    } catch (...) {
        logSwallowed("CUserCenterDownLoad::DelTask");
        return -1;
    }
}

void CUserCenterDownLoad::RemoveStartTaskListId(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_startTaskMutex);
    m_startTaskList.remove(id);
}

// The engine marks a run ended before it tells of it, so a start of the same task can come in
// between; a report that finds the task running again, or being started, is of the earlier run
// and leaves the new one counted.
void CUserCenterDownLoad::DecreaseRunningCount(const std::string &id)
{
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    // A task being started settles its count when the start is through.
    if (m_busyIds.count(id))
        return;
    uncountIfEndedLocked(id);
}

std::uint32_t CUserCenterDownLoad::runningCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    return m_runningCount;
}

std::uint32_t CUserCenterDownLoad::maxDownloadCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    return m_maxDownloadCount;
}

void CUserCenterDownLoad::setMaxDownloadCount(std::uint32_t value)
{
    std::lock_guard<std::recursive_mutex> lock(m_scheduleMutex);
    m_maxDownloadCount = value;
}

std::list<std::string> CUserCenterDownLoad::startedList() const
{
    std::lock_guard<std::mutex> lock(m_startTaskMutex);
    return m_startTaskList;
}
