#pragma once

// What a thread was doing while it stalled: a watch thread that, while the watched thread has
// not beaten for more than a threshold, interrupts it every few milliseconds with SIGPROF and
// keeps its stack, and the stacks of the threads it may be waiting for (Qt Quick's render
// threads) at the same moments. Blocked waits are sampled as well as work, which a profiler of
// CPU time would miss. The stacks are given as module and offset, for addr2line, with the nearest
// exported symbol where there is one.

#include <QJsonArray>
#include <atomic>
#include <thread>

namespace benchkit {

class StallSampler
{
public:
    // Watches the calling thread.
    StallSampler(qint64 thresholdNs, qint64 intervalNs);
    ~StallSampler();
    StallSampler(const StallSampler &) = delete;
    StallSampler &operator=(const StallSampler &) = delete;

    // The watched thread says it is alive, with the monotonic clock's now.
    void beat(qint64 nowNs) { m_lastBeatNs.store(nowNs, std::memory_order_relaxed); }
    enum class Thread { Watched, Render };
    // The stacks of the thread taken between the two times, each an array of
    // "module+0xoffset symbol" texts, innermost first; at most `limit` of them, spread over the span.
    QJsonArray stacks(Thread thread, qint64 fromNs, qint64 toNs, int limit) const;
    void stop();

private:
    void watch();

    const int m_watchedTid;
    const qint64 m_thresholdNs;
    const qint64 m_intervalNs;
    std::atomic<qint64> m_lastBeatNs;
    std::atomic<bool> m_stopping{false};
    std::thread m_watcher;
};

} // namespace benchkit
