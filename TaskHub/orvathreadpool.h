#pragma once

#include "OrvaBusinessData/common/inputmessage.h"
#include "TaskHub/orvataskqueue.h"
#include "TaskHub/taskhub_global.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class IOrvaCommonData;
class OrvaTaskFactory;

// One worker thread and one bounded queue per command group. Commands of a group run one
// after another in queue order; groups run in parallel.
class TASKHUB_EXPORT OrvaThreadPool
{
public:
    enum class AddResult { Queued, NoGroup, Stopped, Full };

    explicit OrvaThreadPool(IOrvaCommonData *commonData);
    virtual ~OrvaThreadPool();

    void setTaskFactory(OrvaTaskFactory *factory);
    // keepAlive is held by every worker while it runs, so what it keeps outlives a worker
    // that shutdown had to leave behind.
    void initThreadPool(std::shared_ptr<void> keepAlive = nullptr);

    // waitMs bounds the wait for room in a full queue (negative: no bound).
    AddResult addTask(const InputMessage &message, int waitMs = -1);

    // Runs quitThread once; true when every worker ended within the shutdown wait.
    bool clear();
    bool quitThread();
    void setShutdownWait(int ms) { m_shutdownWaitMs = ms; }

    void runOrderedTask();
    void runUnorderedTask();

    OrvaTaskQueue &queue(InputMessage::CMDGroup group);

private:
    struct Worker
    {
        std::thread thread;
        bool ended = false;
    };

    void runPlayListadvertTask();
    void runVideolibraryTask();
    void runUsercenterTask();
    void runPlayerOtherInfoTask();
    void runGroup(InputMessage::CMDGroup group, const char *logText);
    void runMessage(InputMessage::CMDGroup group, const char *logText, InputMessage &message);

    IOrvaCommonData *m_commonData;
    OrvaTaskFactory *m_factory = nullptr;
    std::unique_ptr<OrvaTaskQueue> m_queues[4];
    std::map<InputMessage::CMDGroup, std::shared_ptr<Worker>> m_threads;
    std::mutex m_endLock;
    std::condition_variable m_workerEnded;
    std::once_flag m_quitOnce;
    bool m_allEnded = true;
    int m_shutdownWaitMs = 3000;
};
