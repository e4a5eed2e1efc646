#pragma once

#include "ComDownloader/downloader/downloader.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/downloader/taskinfo.h"

#include <ace/Thread_Mutex.h>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class ACE_Message_Block;

// The working engine: the task table, each task's thread object, and the task files.
//
// Locking: `taskLock` before `tableLock` before a record's own lock, always in that order.
// Starting, stopping and deleting one task are serialised by that task's control lock, which
// is the only lock held while a task thread is waited for; no engine lock and no record lock
// is held while a callback runs or the cover is fetched. A task thread that calls the engine
// from inside a callback never waits for a task thread: what would have to wait is handed to
// a helper thread that the engine joins before it goes.
// Members defined beyond cdownloader.cpp: cdownloaderfiles.cpp (`readMetas`, `readTask`,
// `addDamagedTask`, `fallbackFolder`, ...); cdownloadertasks.cpp (`toMessageBlock`, `controlOf`,
// `recordOf`, `setState`, ...).
class CDownloader : public IDownload
{
public:
    CDownloader();
    ~CDownloader() override;

    int32_t Initialize(const char *folder, IDownloadCallback *callback) override;
    int32_t Initialize(IDownloadCallback *callback) override;
    int32_t AddPathTask(const char *folder) override;
    int32_t ChangePath(const char *folder) override;
    int32_t AddTask(const DownloadTaskInfo &info) override;
    int32_t DelTask(const std::string &id) override;
    int32_t StarTask(const std::string &id) override;
    int32_t StopTask(const std::string &id) override;
    int32_t GetTaskStatus(const std::string &id, DownloadTaskStatus &status) override;
    int32_t GetTaskInfo(const std::string &id, DownloadTaskInfo &info) override;
    int32_t GetTaskNetInfo(const std::string &id, DownloadTaskInfo &info) override;
    std::string EnumNext(const std::string &id) override;
    int32_t GetErrorMessage(uint64_t code) override;
    bool SetUserData(const std::string &id, int index, int value) override;
    bool DownloadFile(const char *folder, const char *address) override;
    bool HasExistTask(const char *id) override;

    // Stops every task, waits for their threads and forgets them; their files stay.
    void destoryAll();
    // Rebuilds `ids` in table order when it no longer lists every task once.
    void fixIdsByIdInfos();
    // A copy of the record, taken under the record's own lock.
    bool getTaskInfo(const std::string &id, taskInfo &info);

    // Task files: the index of a root and the meta of each of its tasks.
    void readMetas();
    // Reads the tasks the index of `folder` names, then those of task folders it does not name
    // (a damaged or lost index); the index of the current root is rewritten when it was short.
    void readMetas(const std::string &folder);
    bool readMeta(const std::string &id, taskInfo &info, taskfiles::MetaSource *source = nullptr);
    static bool writeMeta(const taskInfo &info, const std::string &path);
    bool writeMetas(bool withMetas);
    static bool writeFile(const std::string &path, const std::string &bytes);
    static std::string readFile(const std::string &path);

    // A start message for the record (what StarTask queues).
    static ACE_Message_Block *toMessageBlock(taskInfo *info);

private:
    // What a record's `boss` and `lock` point into; shared so that a stop or delete in
    // progress keeps the thread object alive after the record has gone.
    struct TaskControl;
    using ControlPtr = std::shared_ptr<TaskControl>;

    ControlPtr controlOf(const std::string &id);
    // The record of `id` when it is still the one `control` belongs to (under tableLock).
    taskInfo *recordOf(const std::string &id, const ControlPtr &control);
    void addRecord(taskInfo record);
    void setState(taskInfo &record, int32_t state);
    // Marks the task running and starts a run unless one goes on (under taskLock and tableLock).
    void launch(const std::string &id, const ControlPtr &control, taskInfo &record);
    // Runs `work` on a helper thread, for calls made from a task thread that must wait.
    void defer(std::function<void()> work);
    void joinDeferred();
    // Start, stop and delete as a thread that may wait for the task's thread.
    int32_t startWaiting(const std::string &id, const ControlPtr &control, bool onlyIfRunning);
    int32_t deleteWaiting(const std::string &id, const ControlPtr &control);
    // Sets the stop of a task and its state; 106 when `control` is no longer the task's.
    int32_t requestStop(const std::string &id, const ControlPtr &control);
    void removeTaskFiles(const taskInfo &record) const;
    // Reads one task of the folder into the table: the table's key for it, or "" when none.
    std::string readTask(const std::string &folder, const std::string &id);
    // A task whose meta and copy are both unreadable, kept in the table as failed with
    // DL_RECORD_DAMAGED and the segment files of its folder (under tableLock).
    bool addDamagedTask(const std::string &folder, const std::string &id);
    std::string fallbackFolder() const;

    // ACE stays set up for as long as any engine lives, also one made without the facade; the
    // first member, so it goes last.
    struct AceUse
    {
        AceUse();
        ~AceUse();
    } m_ace;

    IDownloadCallback *callback = nullptr;
    std::string root;
    ACE_Thread_Mutex taskLock;
    std::list<std::string> ids;
    std::map<std::string, taskInfo> tasks;
    std::recursive_mutex tableLock;

    std::map<std::string, ControlPtr> m_controls;   // one per record of `tasks`
    std::set<std::string> m_adding;                 // ids whose AddTask is fetching the cover
    std::atomic<bool> m_closing{false};
    struct Deferred
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_deferredLock;
    std::vector<Deferred> m_deferred;
};
