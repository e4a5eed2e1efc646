#pragma once

#include "ComDownloader/downloader/downloader.h"

#include <map>
#include <set>
#include <mutex>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A download engine that downloads nothing: a task table with one real folder per task under
// its root, the engine's order, user values and result codes, and reports through the callback
// on the calling thread (registration, the waiting mark) or on a thread of its own (a finish),
// as the engine does. Every task operation is written to `calls()`.
class FakeDownloadEngine : public IDownload
{
public:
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
    int32_t GetErrorMessage(uint64_t) override { return DL_NO_MESSAGE; }
    bool SetUserData(const std::string &id, int index, int value) override;
    bool DownloadFile(const char *, const char *) override { return false; }
    bool HasExistTask(const char *id) override;

    // A task stored under another root, as a list read from that root would hold it.
    void store(const std::string &id, const std::string &root, const std::vector<std::string> &segments,
               const std::string &description = std::string());
    // The task's download completes: reported from a thread of its own, joined before return.
    void finish(const std::string &id);
    // The task's download fails with this error number, reported from a thread of its own.
    void fail(const std::string &id, std::uint32_t code);
    // A progress report of the running task, from a thread of its own.
    void progress(const std::string &id, int percent, int speed);
    // Put the task in a state directly (running flag, user value 0, percent).
    void set(const std::string &id, bool running, int userValue, int percent = 0);
    // The error number the task's status reports.
    void setError(const std::string &id, int code);
    // The speed the task's status reports, in KB/s.
    void setSpeed(const std::string &id, int speed);
    // StopTask of this task fails and leaves it running.
    void refuseStop(const std::string &id);
    // The next StopTask or DelTask of this task first waits for its finish report from a thread
    // of its own, as the engine waits for the task's thread, which may be reporting just then.
    void finishDuringStop(const std::string &id);
    // The next StarTask of this task starts it and reports its finish before it returns, from a
    // thread of its own, as a task whose last segment was already there ends at once.
    void finishDuringStart(const std::string &id);

    std::vector<std::string> calls() const;
    void clearCalls();
    std::vector<std::string> runningIds() const;
    std::string root() const;
    std::string folderOf(const std::string &id) const;
    // Whether AddTask makes the task's folder (a broken disk does not).
    bool makeFolders = true;
    int speedReports() const;

private:
    struct Task
    {
        DownloadTaskInfo info;
        std::string root;
        DownloadTaskStatus status {};
    };

    void log(const std::string &call);
    using Delivery = std::function<void(IDownloadCallback &, const DownloadTaskStatus &, const DownloadTaskInfo &)>;
    // Changes the task's status and reports it from a thread of its own, joined before return.
    void report(const std::string &id, const std::function<void(DownloadTaskStatus &)> &change,
                const Delivery &deliver);

    mutable std::mutex m_mutex;
    std::string m_root;
    IDownloadCallback *m_callback = nullptr;
    std::map<std::string, Task> m_tasks;
    std::vector<std::string> m_order;
    std::vector<std::string> m_calls;
    int m_speedReports = 0;
    std::set<std::string> m_refusedStops;
    std::set<std::string> m_finishDuringStop;
    std::set<std::string> m_finishDuringStart;
    void finishIfAsked(const std::string &id);
};
