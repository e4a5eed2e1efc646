/*
 * Records where stalled threads are, by a watch thread that sends signals and a handler that runs
 * on the interrupted thread. The handler stores only raw addresses in a fixed global table;
 * turning them into module and symbol texts waits until stacks() is called. Slots are handed out
 * in order and never reused, so once the table is full later samples are dropped.
 */
#include "bench/stallsampler.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace benchkit {

namespace {

constexpr int kMaxSamples = 8192;
constexpr int kMaxFrames = 64;

struct Sample
{
    // Set last, with release order, so a reader that sees it true also sees the other fields
    // complete.
    std::atomic<bool> ready;
    int tid;
    qint64 ns;
    int depth;
    void *frames[kMaxFrames];
};

// The signal handler reaches these: one sampler a process.
Sample g_samples[kMaxSamples];
// Goes on counting past the table's end, which is why stacks() caps it.
std::atomic<int> g_nextSample{0};
std::atomic<bool> g_sampleTaken{false};

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void sleepNs(qint64 ns)
{
    const timespec span{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    nanosleep(&span, nullptr);
}

// Writes to memory set aside beforehand, as the interrupted thread may be holding the allocator's
// lock.
void takeSample(int)
{
    const int i = g_nextSample.fetch_add(1, std::memory_order_relaxed);
    if (i < kMaxSamples) {
        Sample &sample = g_samples[i];
        sample.tid = int(gettid());
        sample.ns = monotonicNs();
        sample.depth = backtrace(sample.frames, kMaxFrames);
        sample.ready.store(true, std::memory_order_release);
    }
    // Also set when the table is full, or the watcher would sit out its whole wait.
    g_sampleTaken.store(true, std::memory_order_release);
}

// Interrupts one thread of this process and waits a little for its stack.
void sampleThread(int tid)
{
    // Cleared before the signal goes out; a flag left from the sample before would end the wait at
    // once.
    g_sampleTaken.store(false);
    if (syscall(SYS_tgkill, getpid(), tid, SIGPROF) != 0)
        return;
    // A thread in an uninterruptible wait takes the signal when it comes out.
    for (int i = 0; i < 500 && !g_sampleTaken.load(std::memory_order_acquire); ++i)
        sleepNs(100'000);
}

// The threads of this process that render Qt Quick windows.
QList<int> renderThreads()
{
    QList<int> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The kernel keeps 15 characters of a thread's name, just the length of the one sought. A
        // thread that ended since the listing merely fails to open.
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QSGRenderThread"))
            out.append(tid.toInt());
    }
    return out;
}

QString frameText(void *frame)
{
    // A return address: the call sits just before it.
    void *const site = static_cast<char *>(frame) - 1;
    Dl_info info{};
    if (!dladdr(site, &info) || !info.dli_fname)
        return QStringLiteral("?+0x%1").arg(quintptr(frame), 0, 16);
    // With the module loaded at 0x7f0000000000, the return address 0x7f0000001235 gives +0x1234.
    QString text = QStringLiteral("%1+0x%2")
                       .arg(QString::fromLocal8Bit(info.dli_fname))
                       .arg(quintptr(site) - quintptr(info.dli_fbase), 0, 16);
    if (info.dli_sname) {
        int status = 0;
        char *name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        text += QLatin1Char(' ') + QString::fromLocal8Bit(status == 0 && name ? name : info.dli_sname);
        std::free(name);
    }
    return text;
}

} // namespace

StallSampler::StallSampler(qint64 thresholdNs, qint64 intervalNs)
    : m_watchedTid(int(gettid()))
    , m_thresholdNs(thresholdNs)
    , m_intervalNs(intervalNs)
    , m_lastBeatNs(monotonicNs())
{
    // The unwinder loads its library on first use, which a signal handler must not do.
    void *warm[2];
    backtrace(warm, 2);
    struct sigaction action
    {
    };
    action.sa_handler = takeSample;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // The handler stays installed after stop(): a signal still pending then would otherwise meet
    // SIGPROF's default action, which ends the process.
    sigaction(SIGPROF, &action, nullptr);
    m_watcher = std::thread([this] { watch(); });
}

StallSampler::~StallSampler()
{
    stop();
}

void StallSampler::stop()
{
    m_stopping.store(true);
    if (m_watcher.joinable())
        m_watcher.join();
}

void StallSampler::watch()
{
    pthread_setname_np(pthread_self(), "stall sampler");
    bool stalled = false;
    QList<int> render;
    while (!m_stopping.load()) {
        const qint64 now = monotonicNs();
        // With a threshold of 40 ms the check comes about every 10 ms, so sampling starts some 40
        // to 50 ms after the last beat.
        if (now - m_lastBeatNs.load(std::memory_order_relaxed) < m_thresholdNs) {
            stalled = false;
            sleepNs(m_thresholdNs / 4);
            continue;
        }
        // Windows come and go: their threads are looked up once a stall.
        if (!stalled)
            render = renderThreads();
        stalled = true;
        sampleThread(m_watchedTid);
        for (int tid : qAsConst(render))
            sampleThread(tid);
        sleepNs(m_intervalNs);
    }
}

QJsonArray StallSampler::stacks(Thread thread, qint64 fromNs, qint64 toNs, int limit) const
{
    QList<int> inSpan;
    const int count = std::min(kMaxSamples, g_nextSample.load(std::memory_order_acquire));
    for (int i = 0; i < count; ++i) {
        const Sample &sample = g_samples[i];
        if (!sample.ready.load(std::memory_order_acquire) || sample.ns < fromNs || sample.ns > toNs)
            continue;
        // Equal sides keep the sample: the watched thread's own for Watched, those of the other
        // threads for Render.
        if ((sample.tid == m_watchedTid) == (thread == Thread::Watched))
            inSpan.append(i);
    }
    QJsonArray out;
    const int taken = std::min(limit, int(inSpan.size()));
    for (int k = 0; k < taken; ++k) {
        // Even steps through the span: 10 samples and a limit of 4 take numbers 0, 2, 5 and 7.
        // With none in the span, taken is 0 and this division is never reached.
        const Sample &sample = g_samples[inSpan.at(k * inSpan.size() / taken)];
        QJsonArray frames;
        // The first two frames are the handler and the signal's return.
        for (int f = 2; f < sample.depth; ++f)
            frames.append(frameText(sample.frames[f]));
        out.append(frames);
    }
    return out;
}

} // namespace benchkit
