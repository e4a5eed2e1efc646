#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace testkit {

// Runs the event loop until the spy has at least `count` emissions or `timeoutMs` passes.
// Returns whether the count was reached; a test never waits without bound.
inline bool waitForSignal(QSignalSpy &spy, int count = 1, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (spy.count() < count && timer.elapsed() < timeoutMs)
        spy.wait(static_cast<int>(qMax<qint64>(1, timeoutMs - timer.elapsed())));
    return spy.count() >= count;
}

// Runs the event loop until `condition` holds or `timeoutMs` passes.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() >= timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace testkit
