#include "OrvaHlsProxy/simpleget.h"

#include "Common/trace/playtrace.h"
#include "OrvaHlsProxy/originclient.h"
#include "OrvaHlsProxy/processwide.h"
#include "OrvaHlsProxy/qloop.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

namespace {

std::mutex g_loopMutex;
std::unique_ptr<QLoop> g_loop;

void ReleaseLoop()
{
    ReleaseLocked(g_loopMutex, g_loop);
}

QLoop &Loop()
{
    std::lock_guard<std::mutex> lock(g_loopMutex);
    if (!g_loop) {
        g_loop = std::make_unique<QLoop>(nullptr, nullptr);
        qAddPostRoutine(&ReleaseLoop);
    }
    return *g_loop;
}

// What the caller and the request's callback share; whoever takes `pending` writes the result.
struct Request {
    std::promise<int> done;
    std::atomic<bool> pending{true};
    Dic *result = nullptr;
    // The caller's event loop while it waits in one, told to end when the result is there.
    std::mutex wakeMutex;
    QEventLoop *waiting = nullptr;
};

void Deliver(const std::shared_ptr<Request> &request, Dic &&dic)
{
    bool expected = true;
    if (!request->pending.compare_exchange_strong(expected, false))
        return;
    *request->result = std::move(dic);
    try {
        request->done.set_value(0);
    } catch (const std::exception &e) {
        qDebug() << e.what();
    }
    std::lock_guard<std::mutex> lock(request->wakeMutex);
    if (request->waiting)
        QMetaObject::invokeMethod(request->waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

// Without making the loop thread: a thread that was never made is not this one.
bool OnLoopThread()
{
    std::lock_guard<std::mutex> lock(g_loopMutex);
    return g_loop && QThread::currentThread() == g_loop.get();
}

bool ServesOwnLoop()
{
    return QCoreApplication::instance() && QThread::currentThread()->eventDispatcher() && !OnLoopThread();
}

// The proxy's server runs on the calling thread: while one origin is slow, its other
// connections, sessions and timers go on being served, and only this caller waits.
void ServeEventsUntil(const std::shared_ptr<Request> &request, const std::future<int> &done,
                      std::chrono::steady_clock::time_point deadline)
{
    QEventLoop events;
    {
        std::lock_guard<std::mutex> lock(request->wakeMutex);
        request->waiting = &events;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() > 0 && done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        QTimer::singleShot(static_cast<int>(left.count()) + 1, &events, &QEventLoop::quit);
        events.exec();
    }
    std::lock_guard<std::mutex> lock(request->wakeMutex);
    request->waiting = nullptr;
}

} // namespace

int SimpleGet(const QString &url, Dic &result, int timeoutMs)
{
    // A caller serving its own event loop (the proxy's server) makes the request there: a play's
    // start waits for this answer, and every hand-over between threads wakes one that may sleep.
    const bool here = ServesOwnLoop();
    QLoop *loop = here ? nullptr : &Loop();
    result.clear();
    const QByteArray tracedPath = playtrace::on() ? url.section(QLatin1Char('?'), 0, 0).toUtf8() : QByteArray();
    playtrace::mark("proxy origin get", tracedPath.constData());

    auto request = std::make_shared<Request>();
    request->result = &result;
    std::future<int> done = request->done.get_future();
    // The request lives and ends on the thread that made it.
    auto ticket = std::make_shared<quint64>(0);

    auto send = [url, request, ticket]() -> int {
        *ticket = OriginClient::ForCurrentThread()->Get(url, kSimpleGetLimitBytes, [request](Dic dic) {
            const bool failed = dic.count("errorCode") != 0;
            const QString text = dic.get<QString>("errorMessage", QString());
            dic.insert({"code", failed ? 1 : 0});
            dic.insert({"message", failed ? QStringLiteral("http_request_error_") + text : QStringLiteral("OK")});
            Deliver(request, std::move(dic));
        });
        return 0;
    };
    if (here)
        send();
    else
        loop->PushEvent(std::move(send));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (here)
        ServeEventsUntil(request, done, deadline);
    // Also what is left of the limit when the event loop above was ended early (the process
    // quits).
    if (done.wait_until(deadline) == std::future_status::timeout) {
        bool expected = true;
        if (request->pending.compare_exchange_strong(expected, false)) {
            result.clear();
            result.insert({"code", 2});
            result.insert({"message", QStringLiteral("timeout(%1ms)").arg(timeoutMs)});
        } else {
            done.wait();
        }
    }

    playtrace::mark("proxy origin got", tracedPath.constData());
    // One still running is ended there, so an abandoned request holds neither that thread nor
    // the result.
    auto abandon = [ticket]() -> int {
        OriginClient::ForCurrentThread()->Cancel(*ticket);
        return 0;
    };
    if (here)
        abandon();
    else
        loop->PushEvent(std::move(abandon));
    return 0;
}
