#pragma once

#include <QEvent>
#include <QObject>
#include <QThread>
#include <functional>
#include <future>
#include <mutex>

using LoopTask = std::function<int()>;

// A task on its way to a loop thread.
class EventLambda : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::User;

    explicit EventLambda(LoopTask &&task) : QEvent(kType), m_task(std::move(task)) {}
    void Run()
    {
        if (m_task)
            m_task();
    }

private:
    LoopTask m_task;
};

// Lives in the loop thread and runs the tasks posted to it there, in posting order.
class EventWorker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool event(QEvent *e) override;
};

// A thread with its own event loop that any thread can post tasks to. The proxy's synchronous
// GET runs its network work here while the caller waits.
class QLoop : public QThread
{
    Q_OBJECT
public:
    // With `thread`, the worker is moved there and this object's own thread never starts.
    // Without, the loop's own thread starts and the constructor returns once tasks can be posted.
    explicit QLoop(QThread *thread = nullptr, QObject *parent = nullptr);
    // Quits the loop and waits for it: a thread is never ended by force, so whatever a task
    // started must not hold the loop (an abandoned request aborts its reply).
    ~QLoop() override;

    // -1 when the worker is gone (the task is dropped), else 0.
    int PushEvent(LoopTask &&task);

protected:
    void run() override;

private:
    // Guards the worker pointer so a post racing with the loop's end either reaches a live
    // worker or fails.
    std::mutex m_workerMutex;
    EventWorker *m_worker = nullptr;
    bool m_ownThread = false;
    std::promise<int> m_ready;
};
