#pragma once

#include "ComDownloader/downloader/downloader.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/download/downloadcfginfo.h"
#include "OrvaBusinessData/download/ownedthreads.h"
#include "OrvaBusinessData/download/waittaskinfo.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <QJsonArray>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>

class IComDataBase;
class IOrvaCommonData;
struct ListedTask;

// The download manager: the user-center item of kind 4. It answers the download commands,
// keeps the download settings and folders, turns resolved videos into engine tasks and keeps
// at most the configured number of them running. Videos still to be resolved wait in the wait
// queue, which the wait file mirrors after every change.
//
// Locks, taken in this order where several are held: the task mutex (one whole addition), the
// scheduler mutex (running count, last started id, maximum, and the ids being started or
// stopped), the started-list mutex. The settings mutex guards the settings record, the flags,
// the download root and the three settings files; it is never held across an engine call. No
// mutex an engine report takes is held while the engine waits for a task thread (StarTask,
// StopTask, DelTask), and the reports never take the task mutex. The scheduler mutex is
// recursive because the engine reports a waiting mark synchronously on the marking thread.
// The wait-queue mutex is never held together with another. The add and resolver threads are
// owned: the destructor stops and joins them before anything else goes.
// Members defined beyond cusercenterdownload.cpp: addingdownloads.cpp (AddDownloadVideoTask: the
// user picked one video, or several episodes, to download); downloadlist.cpp
// (`LoadMydownloadData`, `GetMyDownloadInfo`); downloadsettings.cpp (the download settings, the
// download-root list and the shut-down option); enginenotices.cpp (`resultStore`, `post`,
// `OnTaskAppend`, `OnTaskSpeed`, ...); itemrecords.cpp (the item records by which the pages see
// every download: one per single video, one per set); listedtasks.cpp (the one walk over the
// engine's tasks that every view of the downloads makes); localplay.cpp (playing a download: the
// chapter list of its local segment files, and the play texts of a stored task); retrychecks.cpp
// (`CheckDownloadTaskIsexist`, `CheckDownloadTaskIsExist`, `RepeatDownloadTask`); setviews.cpp
// (`GetVsidDownloadlist`, `GetVsidTaskMsg`, `GetVsidDownloadSpeed`); taskcontrol.cpp (what the
// user does to a download from the pages: delete it, pause it, start it, delete a whole set);
// taskscheduling.cpp (registering engine tasks and keeping at most the maximum number of them
// running); videoresolving.cpp (`GetDownloadVideoData`, `VideoStrToStruct`,
// `ReplaceInvalidTitle`); waitqueue.cpp (videos waiting to be resolved into engine tasks, and the
// wait file that keeps them across runs).
class ORVABUSINESSDATA_EXPORT CUserCenterDownLoad : public CUserCenterBase, public IDownloadLookup
{
public:
    explicit CUserCenterDownLoad(IComDataBase *database);
    ~CUserCenterDownLoad() override;

    // The command table; 1, or 0 when the handler failed ("SUCCESS" is then 0).
    int handleMessage(InputMessage &message, CommandResult &result) override;
    int InitDownloadControler(InputMessage &message, CommandResult &result);

    // Adding downloads.
    int AddDownloadVideoTask(InputMessage &message, CommandResult &result);
    void ThreadAddDownloadTask(const std::string &videos, const std::string &setImage);

    // The wait queue and the wait file.
    void BeginLocalWaitDownTask();
    void AddWaitDownTask(const std::string &videoId, const stuTaskInfo &info);
    void ThreadAddWaitDownloadTask(const std::string &text);
    std::uint32_t delTaskOrWaitDOwnTask(const std::string &id);
    void DelAllVsVideoWaitDownTask(const std::string &setId);
    std::uint32_t FindWaitDownloadVsTaskNum(const std::string &setId);
    void DelWaitDownTask(const std::string &videoId);
    bool WaitTaskIsHaveVsidtask(const std::string &setId);
    // A copy of the queue, in its order.
    std::map<std::string, stuTaskInfo> waitQueue() const;

    // Item records.
    std::string GetDownloadInfoById(const std::string &id);
    std::string GetStartTaskIdInfo(const std::string &id);
    void GetStartTaskUIInfo(std::list<std::string> &records);
    static std::string IntToDownSpeed(int speed);
    static int ItemStatus(const DownloadTaskStatus &status);
    // The short form of a task's record: id, speed, percent and status.
    static std::string ProgressItem(const std::string &id, const DownloadTaskStatus &status);

    // The download list and the set views.
    int LoadMydownloadData(InputMessage &message, CommandResult &result);
    bool GetMyDownloadInfo(const int &filter, std::string &text);
    bool GetVsidDownloadlist(InputMessage &message, CommandResult &result);
    bool GetVsidTaskMsg(const std::string &setId, std::string &text);
    bool GetVsidDownloadSpeed(InputMessage &message, CommandResult &result);

    // Task control: delete, pause, start, delete a set.
    int DelDownloadVideoTask(InputMessage &message, CommandResult &result);
    int StopDownloadVideoTask(InputMessage &message, CommandResult &result);
    int StartDownloadVideoTask(InputMessage &message, CommandResult &result);
    int DeleteDownloadVsidTask(InputMessage &message, CommandResult &result);
    bool DelAllVsVideoTask(std::map<std::string, DownloadTaskStatus> &tasks);
    // Pauses the task: 0, or the engine's code when it refused.
    std::uint32_t StopTask(const std::string &id);
    // 0, or -1 with an all-zero status (an empty record) when the engine does not hold the id.
    int GetTaskStatus(const std::string &id, DownloadTaskStatus &status);
    int GetTaskInfo(const std::string &id, DownloadTaskInfo &info);

    // Retry and existence checks.
    bool CheckDownloadTaskIsexist(InputMessage &message, CommandResult &result);
    bool RepeatDownloadTask(InputMessage &message, CommandResult &result);
    bool CheckDownloadTaskIsExist(const std::string &id);

    // Settings, folders and the shut-down option.
    int LoadMydownloadSettingParam(InputMessage &message, CommandResult &result);
    int SetMydownloadParam(InputMessage &message, CommandResult &result);
    int LoadDownloadPath(InputMessage &message, CommandResult &result);
    int IsFinishDownloadShutdown(InputMessage &message, CommandResult &result);
    int GetFinishDownloadShutdown(InputMessage &message, CommandResult &result);
    int SetDownloadFinishNotTip(InputMessage &message, CommandResult &result);
    int ChangeDownlaodPath(InputMessage &message, CommandResult &result);
    int GetNetWorkStatus(InputMessage &message, CommandResult &result);
    void SetDownloadSetParam();
    bool SetCfgInfo(const stuDownloadCfgInfo &info);
    void UpdateDowloadTask();
    // The folder is in the local 8-bit encoding.
    bool ChangeDownloaderPath(const std::string &folder);
    std::string GetDownloadPath();
    bool SaveIsFinishShutdown(bool on);
    bool GetLocalShutdownData();
    bool WindowsShutdown();
    bool IsDiskWriteable(const std::string &folder);

    // Resolving a video into a task record.
    std::string GetDownloadVideoData(const std::string &videoId, const std::string &setId, int &setType,
                                     const std::string &title);
    bool VideoStrToStruct(const std::string &text, DownloadTaskInfo &info, const std::string &cover);
    std::string ReplaceInvalidTitle(std::string &title);

    // Registering and scheduling engine tasks.
    std::uint32_t AddTask(std::string text, const std::string &snapshot);
    std::uint32_t AddTask(std::string text, bool start);
    // A literal snapshot address would otherwise pick the start-flag form.
    std::uint32_t AddTask(std::string text, const char *snapshot)
    {
        return AddTask(std::move(text), std::string(snapshot ? snapshot : ""));
    }
    std::uint32_t StartTask(const std::string &id);
    bool StartNextTask();
    // `started`, a task just started over the maximum, is never the one sent back.
    bool StopNextTask(const std::string &started = std::string());
    bool BeginNextWaitTask(InputMessage &message, CommandResult &result);
    bool RepeatDownloadTask(const std::string &id);
    int DelTask(const std::string &id);
    void RemoveStartTaskListId(const std::string &id);
    // A task finished, failed or stopped: one less runs when it was counted.
    void DecreaseRunningCount(const std::string &id);
    std::uint32_t runningCount() const;
    std::uint32_t maxDownloadCount() const;
    std::list<std::string> startedList() const;

    // Engine reports, forwarded by the callback object, and the notices made of them.
    void OnTaskAppend(const std::string &id);
    void OnTaskSpeed(const std::string &id, DownloadTaskStatus status);
    void LoadMydownloadItemSpeed(const std::string &id, DownloadTaskStatus status);
    void OnTaskFail(const std::string &id, std::uint32_t code, DownloadTaskStatus status);
    // The failure notice alone, without the running count's change.
    void PostTaskFailNotice(const std::string &id, std::uint32_t code, const DownloadTaskStatus &status);
    void OnTaskFinish(DownloadTaskInfo info);
    int GetDownloadOneFinishTask(InputMessage &message, CommandResult &result);

    // Playing a download, and the play side's task questions.
    QJsonArray getLocalVideoInfoByGuid(const std::string &guid) override;
    std::string GetNextTaskID(const std::string &taskId) override;
    bool FindTaskInWaitDownTask(const std::string &videoId) override;
    // Its own question, not the records' ToPlayInfo: through the base a download answers none.
    std::string ToPlayInfo(std::string id);
    bool StructToVideoStr(DownloadTaskInfo info, std::string &out);

    // The engine's current root for new tasks (UTF-8).
    std::string downloadPath() const;

private:
    class DownloadCallback final : public IDownloadCallback
    {
    public:
        CUserCenterDownLoad *owner = nullptr;
        void OnTaskAppend(const std::string &id) override;
        void OnTaskFinish(DownloadTaskInfo info) override;
        void OnTaskFail(const std::string &id, std::uint32_t code, DownloadTaskStatus status) override;
        void OnTaskSpeed(const std::string &id, DownloadTaskStatus status) override;
    };

    using TaskTest = std::function<bool(const std::string &id, const DownloadTaskStatus &)>;

    void Init();
    void restoreDownloadRoots();
    std::string settingsPath() const;
    std::string rootListPath() const;
    std::string shutdownPath() const;
    std::string waitFilePath() const;

    // The wait file made from the queue; the caller holds the wait-queue mutex.
    void writeWaitFileLocked();
    // The resolved video text as AddTask takes it: the episode order and the set's picture
    // and title put in. Throws when the resolved text is not a JSON object.
    static std::string textForAdd(const std::string &resolvedText, int order, const std::string &setImage,
                                  const std::string &setTitle);
    // The set's cover saved under the download root; the set image to use from then on.
    std::string saveSetCover(const std::string &setId, const std::string &setTitle, const std::string &setImage,
                             std::set<std::string> &tried);
    IOrvaCommonData *resultStore() const;
    void post(unsigned long long cmd, CommandResult &notice);

    // Scheduling helpers; the comments in the source say which lock each expects.
    std::string scanTasks(const TaskTest &test, bool *phaseOne);
    // The first task from `id` on, in the engine's order, that passes and is not busy.
    std::string findTaskFrom(std::string id, const TaskTest &test);
    // Every engine task whose download root is there, in the engine's order; holds no lock.
    void walkListedTasks(const std::function<void(const ListedTask &)> &visit);
    std::uint32_t launch(const std::string &id, bool reserved, bool mayRepeat);
    bool repeat(const std::string &id);
    void reserve(const std::string &id);
    void unreserve(const std::string &id);
    void countLocked(const std::string &id);
    bool uncountLocked(const std::string &id);
    void uncountIfEndedLocked(const std::string &id);
    void endStartLocked(const std::string &id);
    // Starts the task when there is room, else gives it the waiting mark, in one decision.
    void startOrMarkWaiting(const std::string &id);
    std::string taskFolder(const std::string &id);
    void appendStarted(const std::string &id);
    void setMaxDownloadCount(std::uint32_t value);

    IDownload *m_pDownload = nullptr;
    stuDownloadCfgInfo m_cfgInfo;
    std::uint32_t m_runningCount = 0;
    std::string m_lastStartTaskId;
    std::string m_downloadPath;
    std::uint32_t m_maxDownloadCount = 1;
    bool m_isFinishShutdown = false;
    std::string m_playInfo;
    std::string m_finishTaskMsg;
    std::map<std::string, stuTaskInfo> m_waitDownTask;
    std::list<std::string> m_startTaskList;
    // Ids between a start or stop decision and the engine's answer: scans pass them over.
    std::set<std::string> m_busyIds;
    // The tasks the running count counts.
    std::set<std::string> m_countedIds;

    mutable std::mutex m_waitTaskMutex;
    std::mutex m_addTaskMutex;
    mutable std::recursive_mutex m_scheduleMutex;
    mutable std::mutex m_startTaskMutex;
    mutable std::recursive_mutex m_settingsMutex;
    std::mutex m_playInfoMutex;

    DownloadCallback m_callback;
    std::function<void(IDownload *&)> m_freeEngine;
    // Last member: its threads are joined before the rest goes.
    OwnedThreads m_workers;
};
