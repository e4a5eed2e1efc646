#include "TaskHub/taskhub.h"

#include "Common/trace/playtrace.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "TaskHub/orvataskfactory.h"
#include "TaskHub/orvathreadpool.h"
#include "TaskHub/taskmanagerlog.h"

#include <QTimer>
#include <chrono>

// What the workers use. Shared so that a worker that shutdown could not wait for keeps it
// alive until its handler returns; normally the task hub's share is the last one.
struct TaskHubCore
{
    IOrvaCommonData *commonData = nullptr;
    std::unique_ptr<OrvaTaskFactory> factory;
    std::unique_ptr<OrvaThreadPool> pool;

    ~TaskHubCore()
    {
        pool.reset();
        factory.reset();
        free_commondata(commonData);
    }
};

ITaskHub *create_taskmanager()
{
    auto *hub = new TaskHub();
    if (!hub->Init()) {
        delete hub;
        return nullptr;
    }
    return hub;
}

void free_taskmanager(ITaskHub *&taskHub)
{
    if (!taskHub)
        return;
    delete taskHub;
    taskHub = nullptr;
}

TaskHub::TaskHub(QObject *parent)
    : QObject(parent)
    , m_clock([] {
        return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
    })
{
}

TaskHub::~TaskHub()
{
    if (m_core) {
        if (m_core->pool && !m_core->pool->clear()) {
            // A worker is still inside a handler: its results can no longer be announced to a
            // handle that may be gone once the hub is.
            m_core->commonData->detachHandle();
        }
        m_core.reset();
    }
    qDebug() << "TaskHub Destruct" << "[" << "~TaskHub" << "]";
}

bool TaskHub::Init()
{
    auto core = std::make_shared<TaskHubCore>();
    core->commonData = create_commondata();
    core->factory = std::make_unique<OrvaTaskFactory>(core->commonData);
    if (!core->factory->Init())
        return false;
    core->pool = std::make_unique<OrvaThreadPool>(core->commonData);
    core->pool->setTaskFactory(core->factory.get());
    core->pool->setShutdownWait(m_shutdownWaitMs);
    core->pool->initThreadPool(core);
    m_core = std::move(core);

    m_throttleTimer = new QTimer(this);
    m_throttleTimer->setSingleShot(false);
    connect(m_throttleTimer, &QTimer::timeout, this, &TaskHub::on_delayAddTask);
    return true;
}

void TaskHub::setMessageHandle(QObject *handle)
{
    if (handle && m_core)
        m_core->commonData->setHandle(handle);
}

bool TaskHub::isPlayCommand(unsigned long id)
{
    const cmd::Row *row = cmd::find(id);
    return row && row->play;
}

void TaskHub::addTask(unsigned long cmd, const Poco::DynamicStruct *params)
{
    if (!m_core)
        return;
    const InputMessage message(cmd, params ? *params : Poco::DynamicStruct(), InputMessage::NoGroup);
    if (!isPlayCommand(cmd)) {
        sendToPool(message);
        return;
    }

    const qint64 now = m_clock();
    if (playtrace::on())
        playtrace::mark("task hub play", std::to_string(cmd).c_str());
    if (!m_lastPlaySend || now - *m_lastPlaySend > m_throttleMs - 1) {
        if (m_throttleTimer->isActive()) {
            m_throttleTimer->stop();
            m_heldPlay = InputMessage();
        }
        sendToPool(message);
        m_lastPlaySend = now;
        return;
    }
    taskManagerLog() << QString("CMD = %1 message is Triggered the same class of messages in two seconds. ")
                            .arg(cmd);
    m_heldPlay = message;
    m_throttleTimer->stop();
    m_throttleTimer->start(m_throttleMs);
}

void TaskHub::on_delayAddTask()
{
    if (!m_core)
        return;
    taskManagerLog() << QString("CMD = %1 message is Deferred execution").arg(m_heldPlay.cmd);
    const InputMessage held = m_heldPlay;
    m_heldPlay = InputMessage();
    m_throttleTimer->stop();
    m_lastPlaySend = m_clock();
    if (held.cmd != 0)
        sendToPool(held);
}

void TaskHub::sendToPool(const InputMessage &message)
{
    if (m_core->pool->addTask(message, m_queueFullWaitMs) != OrvaThreadPool::AddResult::Full)
        return;
    const std::string reason = "CMD = " + std::to_string(message.cmd)
                               + ": the command queue is full, the command was not sent";
    qWarning().noquote().nospace() << "[OrvaTaskManager] " << QString::fromStdString(reason);
    replyFailure(m_core->commonData, message, reason);
}

CommandResult TaskHub::getTaskData(unsigned long cmd)
{
    return m_core ? m_core->commonData->getData(cmd) : CommandResult();
}

bool TaskHub::delTaskData(unsigned long cmd)
{
    return m_core && m_core->commonData->delData(cmd);
}

InputMessage::CMDGroup TaskHub::getTaskGroup(unsigned long cmd)
{
    return m_core ? m_core->commonData->getCMDGroup(cmd) : InputMessage::NoGroup;
}

CommandResult TaskHub::getDataBaseData(unsigned long cmd, const Poco::DynamicStruct *params)
{
    return m_core ? m_core->factory->getDataBaseData(cmd, params) : CommandResult(new Poco::JSON::Object());
}

CommandResult TaskHub::getBusinessData(unsigned long cmd, Poco::DynamicStruct *params)
{
    return m_core ? m_core->factory->getBusinessData(cmd, params) : CommandResult(new Poco::JSON::Object());
}

void TaskHub::setClock(Clock clock)
{
    if (clock)
        m_clock = std::move(clock);
}

void TaskHub::setThrottleInterval(int ms)
{
    m_throttleMs = ms;
}

void TaskHub::setQueueFullWait(int ms)
{
    m_queueFullWaitMs = ms;
}

void TaskHub::setShutdownWait(int ms)
{
    m_shutdownWaitMs = ms;
    if (m_core && m_core->pool)
        m_core->pool->setShutdownWait(ms);
}

OrvaTaskFactory *TaskHub::taskFactory() const
{
    return m_core ? m_core->factory.get() : nullptr;
}

bool TaskHub::isHoldingPlayCommand() const
{
    return m_throttleTimer && m_throttleTimer->isActive();
}
