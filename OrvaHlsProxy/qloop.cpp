#include "OrvaHlsProxy/qloop.h"

#include "Common/base/threadhandover.h"

#include <QCoreApplication>

bool EventWorker::event(QEvent *e)
{
    takeOver(e);
    if (e->type() == EventLambda::kType) {
        static_cast<EventLambda *>(e)->Run();
        return true;
    }
    return QObject::event(e);
}

QLoop::QLoop(QThread *thread, QObject *parent) : QThread(parent)
{
    if (thread) {
        m_worker = new EventWorker;
        m_worker->moveToThread(thread);
        return;
    }
    m_ownThread = true;
    std::future<int> ready = m_ready.get_future();
    start(QThread::HighestPriority);
    ready.wait();
}

QLoop::~QLoop()
{
    if (!m_ownThread) {
        std::lock_guard<std::mutex> lock(m_workerMutex);
        if (m_worker)
            m_worker->deleteLater();
        m_worker = nullptr;
        return;
    }
    quit();
    wait();
    // The loop thread's last write here, its worker's end, was made under the lock: taking it
    // orders that write before this object's end where the thread sanitizer sees it too.
    std::lock_guard<std::mutex> lock(m_workerMutex);
}

int QLoop::PushEvent(LoopTask &&task)
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    if (!m_worker)
        return -1;
    auto *event = new EventLambda(std::move(task));
    handOver(event);
    QCoreApplication::postEvent(m_worker, event, Qt::NormalEventPriority);
    return 0;
}

void QLoop::run()
{
    {
        std::lock_guard<std::mutex> lock(m_workerMutex);
        m_worker = new EventWorker;
    }
    m_ready.set_value(0);
    exec();
    EventWorker *worker = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_workerMutex);
        std::swap(worker, m_worker);
    }
    delete worker;
}
