#include "ComDownloader/downloader/cdownloader.h"

#include "ComDownloader/downloader/localnames.h"
#include "ComDownloader/downloader/taskcontrol.h"
#include "Common/config/comconfig.h"

#include <ace/Guard_T.h>
#include <ace/Log_Msg.h>
#include <ace/Message_Block.h>

#include <QDebug>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CDownloader::~CDownloader()
{
    bool setUp = false;
    {
        std::lock_guard<std::recursive_mutex> table(tableLock);
        setUp = callback != nullptr;
    }
    if (setUp)
        destoryAll();
    joinDeferred();
    qDebug() << "ComDownloader Destruct" << "[" << "~CDownloader" << "]";
}

ACE_Message_Block *CDownloader::toMessageBlock(taskInfo *info)
{
    auto *message = new ACE_Message_Block(sizeof info);
    message->copy(reinterpret_cast<const char *>(&info), sizeof info);
    return message;
}

CDownloader::ControlPtr CDownloader::controlOf(const std::string &id)
{
    ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
    std::lock_guard<std::recursive_mutex> table(tableLock);
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

taskInfo *CDownloader::recordOf(const std::string &id, const ControlPtr &control)
{
    const auto owner = m_controls.find(id);
    if (owner == m_controls.end() || owner->second != control)
        return nullptr;
    const auto found = tasks.find(id);
    return found == tasks.end() ? nullptr : &found->second;
}

void CDownloader::setState(taskInfo &record, int32_t state)
{
    ACE_Guard<ACE_Thread_Mutex> guard(*record.lock);
    record.state = state;
    if (state == taskInfo::Running)
        record.userData[0] = 0;
}

int32_t CDownloader::requestStop(const std::string &id, const ControlPtr &control)
{
    ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
    std::lock_guard<std::recursive_mutex> table(tableLock);
    taskInfo *record = recordOf(id, control);
    if (!record)
        return DL_NO_SUCH_TASK;
    control->boss.put(nullptr);
    setState(*record, taskInfo::Stopped);
    return DL_OK;
}

int32_t CDownloader::StarTask(const std::string &id)
{
    const ControlPtr control = controlOf(id);
    if (!control)
        return DL_NO_SUCH_TASK;
    if (!taskBoss::current())
        return startWaiting(id, control, false);

    // From a task thread: start at once when nothing has to be waited for, else later.
    std::unique_lock<std::mutex> serial(control->control, std::try_to_lock);
    const bool mustWait = !serial.owns_lock()
        || (control->boss.isRunning() && (control->boss.stopRequested() || control->boss.ending()));
    if (mustWait) {
        if (serial.owns_lock())
            serial.unlock();
        {
            ACE_Guard<ACE_Thread_Mutex> lock(taskLock);
            std::lock_guard<std::recursive_mutex> table(tableLock);
            taskInfo *record = recordOf(id, control);
            if (!record)
                return DL_NO_SUCH_TASK;
            setState(*record, taskInfo::Running);
        }
        // A stop that comes before the helper runs sets the state back and wins.
        defer([this, id, control] { startWaiting(id, control, true); });
        return DL_OK;
    }
    ACE_Guard<ACE_Thread_Mutex> lock(taskLock);
    std::lock_guard<std::recursive_mutex> table(tableLock);
    taskInfo *record = recordOf(id, control);
    if (!record)
        return DL_NO_SUCH_TASK;
    launch(id, control, *record);
    return DL_OK;
}

void CDownloader::launch(const std::string &id, const ControlPtr &control, taskInfo &record)
{
    setState(record, taskInfo::Running);
    if (control->boss.isRunning() || m_closing.load())
        return;
    control->boss.wait();   // joins the thread of the last run
    control->boss.clearStop();
    control->boss.putq(toMessageBlock(&record));
    if (control->boss.activate(THR_NEW_LWP | THR_JOINABLE, 1) == -1)
        ACE_ERROR((LM_ERROR, "%C cannot start its thread\n", id.c_str()));
}

int32_t CDownloader::startWaiting(const std::string &id, const ControlPtr &control, bool onlyIfRunning)
{
    std::lock_guard<std::mutex> serial(control->control);
    // A run that is stopping or only reporting its end cannot take up the start: wait it out.
    if (control->boss.isRunning() && (control->boss.stopRequested() || control->boss.ending()))
        control->boss.wait();
    ACE_Guard<ACE_Thread_Mutex> lock(taskLock);
    std::lock_guard<std::recursive_mutex> table(tableLock);
    taskInfo *record = recordOf(id, control);
    if (!record)
        return DL_NO_SUCH_TASK;
    if (onlyIfRunning) {
        ACE_Guard<ACE_Thread_Mutex> guard(*record->lock);
        if (record->state != taskInfo::Running)
            return DL_OK;
    }
    launch(id, control, *record);
    return DL_OK;
}

int32_t CDownloader::StopTask(const std::string &id)
{
    const ControlPtr control = controlOf(id);
    if (!control)
        return DL_NO_SUCH_TASK;
    if (taskBoss::current()) {
        // A task thread never waits for a task thread; the run ends at its next check.
        return requestStop(id, control);
    }
    std::lock_guard<std::mutex> serial(control->control);
    const int32_t result = requestStop(id, control);
    if (result == DL_OK)
        control->boss.wait();
    return result;
}

int32_t CDownloader::DelTask(const std::string &id)
{
    const ControlPtr control = controlOf(id);
    if (!control)
        return DL_NO_SUCH_TASK;
    if (taskBoss::current()) {
        const int32_t result = requestStop(id, control);
        if (result == DL_OK)
            defer([this, id, control] { deleteWaiting(id, control); });
        return result;
    }
    return deleteWaiting(id, control);
}

int32_t CDownloader::deleteWaiting(const std::string &id, const ControlPtr &control)
{
    std::lock_guard<std::mutex> serial(control->control);
    if (requestStop(id, control) != DL_OK)
        return DL_NO_SUCH_TASK;
    // Files go only once the thread that writes them has ended.
    control->boss.wait();
    ACE_Guard<ACE_Thread_Mutex> lock(taskLock);
    std::lock_guard<std::recursive_mutex> table(tableLock);
    taskInfo *record = recordOf(id, control);
    if (!record)
        return DL_NO_SUCH_TASK;
    taskInfo removed;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*record->lock);
        removed = *record;
    }
    removed.boss = nullptr;
    removed.lock = nullptr;
    tasks.erase(id);
    m_controls.erase(id);
    const auto listed = std::find(ids.begin(), ids.end(), id);
    if (listed != ids.end())
        ids.erase(listed);
    // Under the engine's locks, so that an AddTask of the same id cannot see half a removal.
    removeTaskFiles(removed);
    return DL_OK;
}

void CDownloader::removeTaskFiles(const taskInfo &record) const
{
    const std::string folder = record.rootPath + record.id;
    // The task folder itself is never followed when it is a link.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        if (DIR *entries = ::fdopendir(dir)) {
            while (const dirent *entry = ::readdir(entries)) {
                if (entry->d_name[0] == '.')
                    continue;
                struct stat info {};
                if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                    && S_ISDIR(info.st_mode)) {
                    ACE_DEBUG((LM_DEBUG, "name:%C is a dir \n", entry->d_name));
                    continue;
                }
                ACE_DEBUG((LM_DEBUG, "name:%C is a file \n", entry->d_name));
                // A symbolic link goes itself; what it points to stays.
                ::unlinkat(dir, entry->d_name, 0);
            }
            ::closedir(entries);
        } else {
            ::close(dir);
        }
        ::rmdir(folder.c_str());
    }
    const std::string fallback = fallbackFolder();
    if (!fallback.empty() && localnames::isUsableId(record.id))
        ::unlink((fallback + record.id).c_str());
}

void CDownloader::destoryAll()
{
    m_closing.store(true);
    std::vector<ControlPtr> all;
    {
        ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
        std::lock_guard<std::recursive_mutex> table(tableLock);
        for (auto &entry : tasks) {
            // Every task is told at once, so the threads end side by side.
            const ControlPtr &control = m_controls[entry.first];
            control->boss.put(nullptr);
            setState(entry.second, taskInfo::Stopped);
            all.push_back(control);
        }
    }
    for (const ControlPtr &control : all) {
        std::lock_guard<std::mutex> serial(control->control);
        control->boss.wait();
    }
    joinDeferred();
    {
        ACE_Guard<ACE_Thread_Mutex> serial(taskLock);
        std::lock_guard<std::recursive_mutex> table(tableLock);
        tasks.clear();
        ids.clear();
        m_controls.clear();
    }
    m_closing.store(false);
}

void CDownloader::defer(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(m_deferredLock);
    // Helpers that have ended are joined here, so they do not pile up.
    for (auto it = m_deferred.begin(); it != m_deferred.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = m_deferred.erase(it);
        } else {
            ++it;
        }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_deferred.push_back(Deferred{std::thread([work = std::move(work), done] {
                                      work();
                                      done->store(true);
                                  }),
                                  done});
}

void CDownloader::joinDeferred()
{
    for (;;) {
        std::vector<Deferred> running;
        {
            std::lock_guard<std::mutex> lock(m_deferredLock);
            running.swap(m_deferred);
        }
        if (running.empty())
            return;
        for (Deferred &helper : running)
            helper.thread.join();
    }
}
