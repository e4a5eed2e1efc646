/*
 * Runs a one-shot idle timer that closing the player starts and showing it stops; on expiry the
 * work goes to Qt's global thread pool.
 */
#include "OrvaMain/platform/heappolicy.h"

#include <QThreadPool>
#include <malloc.h>

void giveBackFreedHeap()
{
    malloc_trim(0);
}

FreedHeapGiveBack::FreedHeapGiveBack(int idleMs, std::function<void()> giveBack)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    QObject::connect(&m_idle, &QTimer::timeout, [giveBack = std::move(giveBack)] {
        // The job holds its own copy of the function, so it does not depend on this object while
        // it runs.
        QThreadPool::globalInstance()->start([giveBack] { giveBack(); });
    });
}

void FreedHeapGiveBack::playerClosed()
{
    // Starting a running timer restarts it, so the idle time counts from the last close.
    m_idle.start();
}

void FreedHeapGiveBack::playerShown()
{
    m_idle.stop();
}
