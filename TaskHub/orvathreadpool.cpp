#include "TaskHub/orvathreadpool.h"

#include "Common/base/common_global.h"
#include "Common/base/swallowed.h"
#include "Common/trace/playtrace.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "TaskHub/orvataskfactory.h"
#include "TaskHub/taskmanagerlog.h"

#include <Poco/Exception.h>
#include <QString>
#include <chrono>
#include <exception>
#include <pthread.h>

namespace {

const char *const kQueueNames[] = {"playlistAdvertQueue", "videoLibraryQueue", "userCenterQueue",
                                   "playerOtherInfoQueue"};
// Seen in debuggers and the play trace; at most 15 characters.
const char *const kThreadNames[] = {"TaskHubPlay", "TaskHubLibrary", "TaskHubUser", "TaskHubInfo"};

bool isGroup(InputMessage::CMDGroup group)
{
    return group >= InputMessage::PlayListAdvert && group <= InputMessage::PlayerOtherInfo;
}

} // namespace

OrvaThreadPool::OrvaThreadPool(IOrvaCommonData *commonData)
    : m_commonData(commonData)
{
    for (int i = 0; i < 4; ++i)
        m_queues[i] = std::make_unique<OrvaTaskQueue>(kQueueNames[i], OrvaTaskQueue::kCapacity);
}

OrvaThreadPool::~OrvaThreadPool()
{
    // A pool destroyed without clear() must not leave joinable threads behind.
    clear();
    qDebug() << "TaskHub Destruct" << "[" << "~OrvaThreadPool" << "]";
}

void OrvaThreadPool::setTaskFactory(OrvaTaskFactory *factory)
{
    m_factory = factory;
}

OrvaTaskQueue &OrvaThreadPool::queue(InputMessage::CMDGroup group)
{
    Q_ASSERT(isGroup(group));
    return *m_queues[group];
}

void OrvaThreadPool::initThreadPool(std::shared_ptr<void> keepAlive)
{
    using Run = void (OrvaThreadPool::*)();
    const Run runs[] = {&OrvaThreadPool::runPlayListadvertTask, &OrvaThreadPool::runVideolibraryTask,
                        &OrvaThreadPool::runUsercenterTask, &OrvaThreadPool::runPlayerOtherInfoTask};
    std::lock_guard<std::mutex> lock(m_endLock);
    m_allEnded = false;
    for (int i = 0; i < 4; ++i) {
        auto worker = std::make_shared<Worker>();
        m_threads[static_cast<InputMessage::CMDGroup>(i)] = worker;
        worker->thread = std::thread([this, run = runs[i], name = kThreadNames[i], worker, keepAlive] {
            pthread_setname_np(pthread_self(), name);
            (this->*run)();
            std::lock_guard<std::mutex> ended(m_endLock);
            worker->ended = true;
            m_workerEnded.notify_all();
        });
    }
}

OrvaThreadPool::AddResult OrvaThreadPool::addTask(const InputMessage &message, int waitMs)
{
    const InputMessage::CMDGroup group = m_commonData ? m_commonData->getCMDGroup(message.cmd)
                                                      : InputMessage::NoGroup;
    if (!isGroup(group))
        return AddResult::NoGroup;
    switch (m_queues[group]->put(message, waitMs)) {
    case OrvaTaskQueue::PutResult::Queued:
        return AddResult::Queued;
    case OrvaTaskQueue::PutResult::Full:
        return AddResult::Full;
    case OrvaTaskQueue::PutResult::Stopped:
        break;
    }
    return AddResult::Stopped;
}

bool OrvaThreadPool::clear()
{
    std::call_once(m_quitOnce, [this] { quitThread(); });
    std::lock_guard<std::mutex> lock(m_endLock);
    return m_allEnded;
}

bool OrvaThreadPool::quitThread()
{
    for (auto &queue : m_queues)
        queue->stop();
    g_exit = true;
    taskManagerLog() << "quitThread: queues stopped, exit flag set";

    std::unique_lock<std::mutex> lock(m_endLock);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_shutdownWaitMs);
    m_workerEnded.wait_until(lock, deadline, [this] {
        for (const auto &entry : m_threads)
            if (!entry.second->ended)
                return false;
        return true;
    });
    bool allEnded = true;
    for (auto &entry : m_threads) {
        Worker &worker = *entry.second;
        if (!worker.thread.joinable())
            continue;
        if (worker.ended) {
            lock.unlock();
            worker.thread.join();
            lock.lock();
        } else {
            // Still inside a handler past the wait: it is left to finish on its own and keeps
            // alive what it uses (see initThreadPool); shutdown goes on without it.
            allEnded = false;
            taskManagerLog() << QString("group %1 worker did not end within %2 ms; left to finish alone")
                                    .arg(entry.first)
                                    .arg(m_shutdownWaitMs);
            worker.thread.detach();
        }
    }
    m_allEnded = allEnded;
    return allEnded;
}

void OrvaThreadPool::runOrderedTask()
{
}

void OrvaThreadPool::runUnorderedTask()
{
}

void OrvaThreadPool::runPlayListadvertTask()
{
    runGroup(InputMessage::PlayListAdvert, "runPlayListadvertTask thread is be catched, cmd = ");
}

void OrvaThreadPool::runVideolibraryTask()
{
    runGroup(InputMessage::VideoLibrary, "runVideolibraryTask thread is be catched, cmd = ");
}

void OrvaThreadPool::runUsercenterTask()
{
    runGroup(InputMessage::UserCenter, "runUsercenterTask thread is be catched, cmd = ");
}

void OrvaThreadPool::runPlayerOtherInfoTask()
{
    runGroup(InputMessage::PlayerOtherInfo, "runPlayerOtherInfoTask thread is be catched, cmd = ");
}

void OrvaThreadPool::runGroup(InputMessage::CMDGroup group, const char *logText)
{
    OrvaTaskQueue &queue = *m_queues[group];
    // Stopping a queue is final and is how shutdown reaches its worker: take then fails at once.
    for (;;) {
        InputMessage message;
        if (!queue.take(message))
            return;
        if (message.cmd != 0)
            runMessage(group, logText, message);
    }
}

void OrvaThreadPool::runMessage(InputMessage::CMDGroup group, const char *logText, InputMessage &message)
{
    OrvaTaskFactory::TaskStatus status = OrvaTaskFactory::TaskStatus::NotAvailable;
    IOrvaBusinessData *task = m_factory ? m_factory->createTask(group, &status) : nullptr;
    if (!task) {
        std::string reason;
        if (status == OrvaTaskFactory::TaskStatus::InitFailed)
            reason = "CMD = " + std::to_string(message.cmd) + ": the business object of group "
                     + std::to_string(group) + " could not be initialised";
        else
            reason = notAvailableText(message.cmd, OrvaDispatchTask::instance()->handlerName(message.cmd));
        taskManagerLog() << QString::fromStdString(reason);
        replyFailure(m_commonData, message, reason);
        return;
    }
    const std::string tracedCmd = playtrace::on() ? std::to_string(message.cmd) : std::string();
    playtrace::mark("task begin", tracedCmd.c_str());
    // The lines below give the id less 1536, as the contract's log has it (the hub's own lines,
    // "CMD = <id>", give it whole): 801 is 2337.
    try {
        task->dispatchTask(message);
    } catch (const Poco::Exception &e) {
        qDebug().noquote() << "[OrvaTaskManager]" << logText << (static_cast<qint64>(message.cmd) - 1536) << "msg: "
                           << QString::fromStdString(e.displayText());
    } catch (const std::exception &e) {
        qDebug().noquote() << "[OrvaTaskManager]" << logText << (static_cast<qint64>(message.cmd) - 1536) << "msg: "
                           << QString::fromUtf8(e.what());
    } catch (...) {
        logSwallowed("OrvaThreadPool::runMessage",
                     QStringLiteral("%1 %2").arg(QLatin1String(logText)).arg(static_cast<qint64>(message.cmd) - 1536));
    }
    playtrace::mark("task end", tracedCmd.c_str());
}
