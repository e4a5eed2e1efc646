#pragma once

#include "Common/base/threadhandover.h"

#include <QMetaObject>
#include <QObject>
#include <utility>

namespace threadcall {

// What Qt carries to the other thread. Qt's blocking queued call orders the two threads inside
// libQt5Core, where the thread sanitizer cannot see it, so the courier hands itself over each
// time it is built (Qt builds its copy here, by moving) and takes itself over before its first
// read there; the call's result comes back through the state both ends name.
template <typename State>
class Courier
{
public:
    explicit Courier(State *state) : m_state(state) { handOver(this); }
    Courier(Courier &&other) noexcept : m_state(other.m_state) { handOver(this); }
    Courier(const Courier &) = delete;
    Courier &operator=(const Courier &) = delete;
    // Qt frees its copy on whichever thread lets go of it last.
    ~Courier() { takeOver(this); }

    void operator()()
    {
        takeOver(this);
        m_state->result = m_state->f();
        handOver(m_state);
        handOver(this);
    }

private:
    State *m_state;
};

// Runs `f` on the thread `context` lives in, after what is queued there already, and returns
// its result.
template <typename F>
auto callOn(QObject *context, F f) -> decltype(f())
{
    struct State
    {
        F f;
        decltype(f()) result{};
    };
    State state{std::move(f)};
    QMetaObject::invokeMethod(context, Courier<State>(&state), Qt::BlockingQueuedConnection);
    takeOver(&state);
    return std::move(state.result);
}

} // namespace threadcall
