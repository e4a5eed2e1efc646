// Linked into a program under measurement: when ORVA_PROBE_OUT names a file, records the
// monotonic time of the first frame of the program's Qt Quick window and the GUI thread's
// longest stall (a 5 ms precise timer, from the first event-loop turn until
// ORVA_PROBE_STALL_MS after that frame, 10 s by default), writes them as one JSON line and
// raises SIGTERM, so the program's own quit road runs. The program itself carries no hook.
// With the play trace on, it also marks the first expose, the first event-loop turn, the first
// frame and every stall of over 50 ms there. Every such stall is also written with the stacks
// the GUI thread and the render threads were sampled in while it lasted (see stallsampler.h).

#include "Common/trace/playtrace.h"
#include "bench/stallsampler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <vector>

namespace {

constexpr qint64 kTickNs = 5'000'000;
constexpr qint64 kMarkedStallNs = 50'000'000;
// Sampling begins well inside a stall that grows past the mark, so that its start is seen too.
constexpr qint64 kSampleAfterNs = 15'000'000;
constexpr qint64 kSampleEveryNs = 10'000'000;
constexpr int kStacksPerStall = 40;

qint64 monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class StartupProbe : public QObject
{
public:
    StartupProbe(const QString &output, int stallWindowMs)
        : QObject(QCoreApplication::instance())
        , m_output(output)
        , m_stallWindowMs(stallWindowMs)
        , m_sampler(kSampleAfterNs, kSampleEveryNs)
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(int(kTickNs / 1'000'000));
        connect(&m_ticker, &QTimer::timeout, this, &StartupProbe::tick);
        QTimer::singleShot(0, this, &StartupProbe::firstTurn);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_exposed && event->type() == QEvent::Expose && qobject_cast<QQuickWindow *>(watched)) {
            m_exposed = true;
            playtrace::mark("start", "window exposed");
        }
        if (!m_window && (event->type() == QEvent::Show || event->type() == QEvent::Expose)) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                m_window = window;
                // The threaded render loop swaps on its own thread.
                connect(window, &QQuickWindow::frameSwapped, this, &StartupProbe::frameSwapped, Qt::DirectConnection);
            }
        }
        return false;
    }

private:
    void frameSwapped()
    {
        qint64 unset = 0;
        if (m_firstFrameNs.compare_exchange_strong(unset, monotonicNs())) {
            playtrace::mark("start", "first frame shown");
            QMetaObject::invokeMethod(this, [this] { QTimer::singleShot(m_stallWindowMs, this, &StartupProbe::finish); },
                                      Qt::QueuedConnection);
        }
    }
    void firstTurn()
    {
        playtrace::mark("start", "event loop runs");
        m_lastTickNs = monotonicNs();
        m_ticker.start();
    }
    void tick()
    {
        const qint64 now = monotonicNs();
        const qint64 gap = now - m_lastTickNs;
        // A gap counts after the first frame only when it began after it.
        const qint64 frame = m_firstFrameNs.load();
        qint64 &maxLateness = frame && frame <= m_lastTickNs ? m_maxLatenessAfterNs : m_maxLatenessBeforeNs;
        if (gap > m_longestGapNs) {
            m_longestGapNs = gap;
            m_longestGapEndNs = now;
        }
        m_sampler.beat(now);
        if (gap > kMarkedStallNs) {
            m_stalls.push_back({m_lastTickNs, now});
            if (playtrace::on())
                playtrace::mark("stall", QByteArray::number(gap / 1e6, 'f', 1).constData());
        }
        m_lastTickNs = now;
        maxLateness = std::max(maxLateness, gap - kTickNs);
        m_worstGapsNs.push_back(gap);
        std::sort(m_worstGapsNs.begin(), m_worstGapsNs.end(), std::greater<qint64>());
        if (m_worstGapsNs.size() > 3)
            m_worstGapsNs.resize(3);
        ++m_ticks;
    }
    void finish()
    {
        using Thread = benchkit::StallSampler::Thread;
        m_ticker.stop();
        m_sampler.stop();
        QJsonArray stalls;
        for (const Span &stall : m_stalls) {
            stalls.append(QJsonObject{
                {"start_ns", QString::number(stall.fromNs)},
                {"ms", (stall.toNs - stall.fromNs) / 1e6},
                {"stacks", m_sampler.stacks(Thread::Watched, stall.fromNs, stall.toNs, kStacksPerStall)},
                {"render_stacks", m_sampler.stacks(Thread::Render, stall.fromNs, stall.toNs, kStacksPerStall)}});
        }
        QJsonArray gaps;
        for (qint64 gap : m_worstGapsNs)
            gaps.append(gap / 1e6);
        QJsonObject line{{"first_frame_ns", QString::number(m_firstFrameNs.load())},
                         {"max_lateness_ms", std::max(m_maxLatenessBeforeNs, m_maxLatenessAfterNs) / 1e6},
                         {"max_lateness_before_frame_ms", m_maxLatenessBeforeNs / 1e6},
                         {"max_lateness_after_frame_ms", m_maxLatenessAfterNs / 1e6},
                         {"worst_gaps_ms", gaps},
                         {"longest_gap_end_ns", QString::number(m_longestGapEndNs)},
                         {"ticks", m_ticks},
                         {"stalls", stalls}};
        QFile out(m_output);
        if (out.open(QIODevice::WriteOnly | QIODevice::Append))
            out.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        out.close();
        std::raise(SIGTERM);
    }

    struct Span
    {
        qint64 fromNs;
        qint64 toNs;
    };

    QString m_output;
    int m_stallWindowMs;
    benchkit::StallSampler m_sampler;
    std::vector<Span> m_stalls;
    QQuickWindow *m_window = nullptr;
    bool m_exposed = false;
    std::atomic<qint64> m_firstFrameNs{0};
    QTimer m_ticker;
    qint64 m_lastTickNs = 0;
    qint64 m_maxLatenessBeforeNs = 0;
    qint64 m_maxLatenessAfterNs = 0;
    std::vector<qint64> m_worstGapsNs;
    qint64 m_longestGapNs = 0;
    qint64 m_longestGapEndNs = 0;
    int m_ticks = 0;
};

void installStartupProbe()
{
    const QString output = qEnvironmentVariable("ORVA_PROBE_OUT");
    if (output.isEmpty())
        return;
    bool ok = false;
    int windowMs = qEnvironmentVariableIntValue("ORVA_PROBE_STALL_MS", &ok);
    if (!ok)
        windowMs = 10000;
    QCoreApplication::instance()->installEventFilter(new StartupProbe(output, windowMs));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStartupProbe)
