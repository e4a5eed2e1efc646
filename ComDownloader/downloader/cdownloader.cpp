#include "ComDownloader/downloader/cdownloader.h"

#include "ComDownloader/downloader/fileprobe.h"
#include "ComDownloader/downloader/localnames.h"
#include "ComDownloader/downloader/taskcontrol.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/downloader/taskworker.h"
#include "Common/nettool/comnettool.h"

#include <ace/Guard_T.h>
#include <ace/Init_ACE.h>
#include <ace/Log_Msg.h>

#include <QDebug>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string withSlash(const std::string &folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

using fileprobe::exists;
using fileprobe::isFile;
using fileprobe::isFolder;

// The root is made when missing; false when it cannot be.
bool ensureRoot(const std::string &folder)
{
    if (exists(folder))
        return true;
    ACE_DEBUG((LM_INFO, "dir %C not exist, create it \n", folder.c_str()));
    return mkdirs(folder);
}

} // namespace

CDownloader::AceUse::AceUse()
{
    ACE::init();
}

CDownloader::AceUse::~AceUse()
{
    ACE::fini();
}

CDownloader::CDownloader() = default;

int32_t CDownloader::Initialize(const char *folder, IDownloadCallback *cb)
{
    if (!folder || !*folder || !cb)
        return DL_BAD_ARGUMENT;
    bool setUp = false;
    {
        std::lock_guard<std::recursive_mutex> table(tableLock);
        setUp = callback && !root.empty();
    }
    if (setUp)
        destoryAll();
    std::lock_guard<std::recursive_mutex> table(tableLock);
    root = withSlash(folder);
    if (!ensureRoot(root))
        return DL_NO_ROOT;
    callback = cb;
    taskfiles::setCopyFolder(fallbackFolder());
    readMetas();
    return DL_OK;
}

int32_t CDownloader::Initialize(IDownloadCallback *cb)
{
    if (!cb)
        return DL_BAD_ARGUMENT;
    std::lock_guard<std::recursive_mutex> table(tableLock);
    root.clear();
    callback = cb;
    taskfiles::setCopyFolder(fallbackFolder());
    return DL_OK;
}

int32_t CDownloader::AddPathTask(const char *folder)
{
    if (!folder || !*folder)
        return DL_BAD_ARGUMENT;
    const std::string path = withSlash(folder);
    if (!exists(path)) {
        ACE_DEBUG((LM_INFO, "dir %C not exist, create it \n", path.c_str()));
        return DL_NO_ROOT;
    }
    readMetas(path);
    return DL_OK;
}

int32_t CDownloader::ChangePath(const char *folder)
{
    if (!folder || !*folder)
        return DL_BAD_ARGUMENT;
    std::lock_guard<std::recursive_mutex> table(tableLock);
    root = withSlash(folder);
    if (!ensureRoot(root))
        return DL_NO_ROOT;
    readMetas();
    return DL_OK;
}

void CDownloader::addRecord(taskInfo record)
{
    auto control = std::make_shared<TaskControl>();
    control->boss.init(record.rootPath.c_str(), callback);
    record.boss = &control->boss;
    record.lock = &control->lock;
    const std::string id = record.id;
    tasks.emplace(id, std::move(record));
    m_controls[id] = std::move(control);
}

int32_t CDownloader::AddTask(const DownloadTaskInfo &info)
{
    const std::string &id = info.taskId;
    taskInfo record;
    std::string folder;
    bool madeFolder = false;
    {
        ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
        std::lock_guard<std::recursive_mutex> table(tableLock);
        if (root.empty() || !ensureRoot(root))
            return DL_NO_ROOT;
        if (!localnames::isUsableId(id))
            return DL_FILE_ERROR;
        fixIdsByIdInfos();
        if (tasks.count(id) || m_adding.count(id))
            return DL_TASK_EXISTS;
        folder = root + id + "/";
        if (!isFolder(folder)) {
            if (::mkdir(folder.c_str(), 0700) != 0)
                return DL_FILE_ERROR;
            madeFolder = true;
        }
        record.state = taskInfo::Stopped;
        record.id = id;
        record.setId = info.setId;
        record.videoId = info.videoId;
        record.title = info.title;
        record.setTitle = info.setTitle;
        record.duration = info.duration;
        record.contentId = info.contentId;
        record.encryptType = info.encryptType;
        record.rootPath = root;
        std::vector<std::string> addresses{info.coverImage};
        addresses.insert(addresses.end(), info.segments.begin(), info.segments.end());
        for (size_t i = 0; i < addresses.size(); ++i)
            record.progs.push_back(taskInfo::progInfo{addresses[i], 0, i == 0});
        for (const std::string &name : localnames::pieceNames(addresses, info.encryptType, info.contentId))
            record.localPaths.push_back(folder + name);
        m_adding.insert(id);
    }

    // The cover may take its whole time-out; nothing else of the engine waits for it. A cover
    // that cannot be fetched is not an error: its address stands in for the picture.
    ComNetTool::SaveNetImage(info.coverImage, record.localPaths[0]);

    bool added = false;
    {
        ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
        std::lock_guard<std::recursive_mutex> table(tableLock);
        m_adding.erase(id);
        addRecord(record);
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
        added = writeMeta(record, folder + taskfiles::META) && writeMetas(false);
        if (!added) {
            // Undone whole, so that a retry is not refused as a known task.
            tasks.erase(id);
            m_controls.erase(id);
            ids.remove(id);
            if (madeFolder) {
                ::unlink(record.localPaths[0].c_str());
                ::unlink((folder + taskfiles::META).c_str());
                ::rmdir(folder.c_str());
            }
        }
    }
    if (!added)
        return DL_FILE_ERROR;
    IDownloadCallback *cb = nullptr;
    {
        std::lock_guard<std::recursive_mutex> table(tableLock);
        cb = callback;
    }
    if (cb)
        cb->OnTaskAppend(id);
    return DL_OK;
}

void CDownloader::fixIdsByIdInfos()
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    if (ids.size() == tasks.size())
        return;
    ids.clear();
    for (const auto &entry : tasks)
        ids.push_back(entry.first);
}

bool CDownloader::getTaskInfo(const std::string &id, taskInfo &info)
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    const auto found = tasks.find(id);
    if (found == tasks.end())
        return false;
    ACE_Guard<ACE_Thread_Mutex> guard(*found->second.lock);
    info = found->second;
    return true;
}

int32_t CDownloader::GetTaskStatus(const std::string &id, DownloadTaskStatus &status)
{
    taskInfo record;
    if (!getTaskInfo(id, record))
        return DL_NO_SUCH_TASK;
    status.running = record.state == taskInfo::Running ? 1 : 0;
    status.percent = record.percent;
    status.errorCode = record.errorCode;
    status.speed = record.speed;
    std::copy(std::begin(record.userData), std::end(record.userData), status.userData);
    return DL_OK;
}

int32_t CDownloader::GetTaskInfo(const std::string &id, DownloadTaskInfo &info)
{
    taskInfo record;
    if (!getTaskInfo(id, record))
        return DL_NO_SUCH_TASK;
    info.taskId = record.id;
    info.setId = record.setId;
    info.title = record.title;
    info.setTitle = record.setTitle;
    info.duration = record.duration;
    for (size_t i = 1; i < record.localPaths.size(); ++i)
        info.segments.push_back(record.localPaths[i]);
    if (!record.localPaths.empty() && isFile(record.localPaths[0]))
        info.coverImage = record.localPaths[0];
    else if (!record.progs.empty())
        info.coverImage = record.progs[0].url;
    return DL_OK;
}

int32_t CDownloader::GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info)
{
    taskInfo record;
    {
        ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
        if (!getTaskInfo(id, record))
            return DL_NO_SUCH_TASK;
    }
    info.taskId = record.id;
    info.setId = record.setId;
    info.title = record.title;
    info.setTitle = record.setTitle;
    info.duration = record.duration;
    for (size_t i = 1; i < record.progs.size(); ++i)
        info.segments.push_back(record.progs[i].url);
    info.coverImage = record.progs.empty() ? std::string() : record.progs[0].url;
    return DL_OK;
}

std::string CDownloader::EnumNext(const std::string &id)
{
    std::lock_guard<std::recursive_mutex> table(tableLock);
    fixIdsByIdInfos();
    if (ids.empty())
        return std::string();
    if (id.empty())
        return ids.front();
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return std::string();
    const auto next = std::next(found);
    return next == ids.end() ? std::string() : *next;
}

int32_t CDownloader::GetErrorMessage(uint64_t)
{
    return DL_NO_MESSAGE;
}

bool CDownloader::SetUserData(const std::string &id, int index, int value)
{
    if (index < 0 || index > 9)
        return false;
    DownloadTaskStatus status {};
    IDownloadCallback *cb = nullptr;
    {
        std::lock_guard<std::recursive_mutex> table(tableLock);
        const auto found = tasks.find(id);
        if (found == tasks.end())
            return false;
        taskInfo &record = found->second;
        ACE_Guard<ACE_Thread_Mutex> guard(*record.lock);
        record.userData[index] = value;
        status.percent = record.percent;
        status.speed = record.speed;
        std::copy(std::begin(record.userData), std::end(record.userData), status.userData);
        status.userData[0] = 1;
        cb = callback;
    }
    // The manager marks a task queued with 1; its list shows the task as waiting.
    if (value == 1 && cb)
        cb->OnTaskSpeed(id, status);
    return true;
}

bool CDownloader::HasExistTask(const char *id)
{
    if (!id)
        return false;
    std::lock_guard<std::recursive_mutex> table(tableLock);
    return tasks.count(id) > 0;
}

bool CDownloader::DownloadFile(const char *folder, const char *address)
{
    if (!folder || !*folder || !address)
        return false;
    const std::string path = withSlash(folder);
    if (!isFolder(path) && ::mkdir(path.c_str(), 0700) != 0)
        return false;
    IDownloadCallback *cb = nullptr;
    {
        std::lock_guard<std::recursive_mutex> table(tableLock);
        cb = callback;
    }
    taskWorker worker;
    worker.init(cb);
    return worker.directDownload(address, path + localnames::pieceName(address, 0, "", "")) == DL_OK;
}
