#pragma once

#include "TaskHub/itaskhub.h"
#include "TaskHub/taskhub_global.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class OrvaTaskFactory;
struct TaskHubCore;

// The task manager behind ITaskHub: owns the result store, the task factory and the group
// thread pool, and holds back bursts of play commands so that only the last one runs.
class TASKHUB_EXPORT TaskHub : public QObject, public ITaskHub
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    static constexpr int kPlayThrottleMs = 2000;
    // Longest time addTask may keep the main thread waiting for room in a full group queue.
    static constexpr int kQueueFullWaitMs = 500;
    // Longest time shutdown waits for a worker that is still inside a handler.
    static constexpr int kShutdownWaitMs = 3000;

    explicit TaskHub(QObject *parent = nullptr);
    ~TaskHub() override;

    bool Init();

    void setMessageHandle(QObject *handle) override;
    void addTask(unsigned long cmd, const Poco::DynamicStruct *params) override;
    CommandResult getTaskData(unsigned long cmd) override;
    bool delTaskData(unsigned long cmd) override;
    InputMessage::CMDGroup getTaskGroup(unsigned long cmd) override;
    CommandResult getDataBaseData(unsigned long cmd, const Poco::DynamicStruct *params) override;
    CommandResult getBusinessData(unsigned long cmd, Poco::DynamicStruct *params) override;

    static bool isPlayCommand(unsigned long id);

    // Timing of the throttle, the full-queue wait and shutdown; set before Init.
    void setClock(Clock clock);
    void setThrottleInterval(int ms);
    void setQueueFullWait(int ms);
    void setShutdownWait(int ms);

    OrvaTaskFactory *taskFactory() const;
    bool isHoldingPlayCommand() const;

public slots:
    void on_delayAddTask();

private:
    void sendToPool(const InputMessage &message);

    std::shared_ptr<TaskHubCore> m_core;
    QTimer *m_throttleTimer = nullptr;
    std::optional<qint64> m_lastPlaySend;
    InputMessage m_heldPlay;
    Clock m_clock;
    int m_throttleMs = kPlayThrottleMs;
    int m_queueFullWaitMs = kQueueFullWaitMs;
    int m_shutdownWaitMs = kShutdownWaitMs;
};
