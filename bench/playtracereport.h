#pragma once

// Reads the play trace that ORVA_PLAY_TRACE asks of the program (one line a step: wall clock in
// microseconds, process, thread, step, detail) and prints where the time of a play goes.

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace benchkit {

struct TraceMark {
    qint64 us = 0;
    qint64 pid = 0;
    QString thread;
    QString step;
    QString detail;

    bool is(const QString &name, const QString &detailStart = QString()) const
    {
        // A mark without detail has a null one, which startsWith() never matches.
        return step == name && (detailStart.isEmpty() || detail.startsWith(detailStart));
    }
};

inline QList<TraceMark> readTrace(const QString &path)
{
    QList<TraceMark> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    // The step and its detail are told apart afterwards, by the known step names.
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() < 4)
            continue;
        TraceMark m;
        m.us = words.at(0).toLongLong();
        m.pid = words.at(1).toLongLong();
        // The process's first thread is its main (GUI) thread.
        const QString tid = words.at(2).section(QLatin1Char('/'), -1);
        m.thread = tid.toLongLong() == m.pid ? QStringLiteral("main") : words.at(2);
        m.step = line.section(QLatin1Char(' '), 3);
        out.append(m);
    }
    std::stable_sort(out.begin(), out.end(), [](const TraceMark &a, const TraceMark &b) { return a.us < b.us; });
    return out;
}

// The steps whose names take more than one word; everything after them is detail.
inline void splitSteps(QList<TraceMark> &marks, const QStringList &stepNames)
{
    for (TraceMark &m : marks) {
        for (const QString &name : stepNames) {
            if (m.step == name || m.step.startsWith(name + QLatin1Char(' '))) {
                m.detail = m.step.mid(name.size() + 1);
                m.step = name;
                break;
            }
        }
    }
}

inline const QStringList &traceSteps()
{
    // Longest first, so that a step is not taken for a shorter one it begins with.
    static const QStringList steps = [] {
        QStringList s = {"play command", "task hub play", "task begin", "task end", "http begin", "http end",
                         "reply posted", "reply received", "play reply handled", "media data",
                         "player manager data", "player manager play", "player manager status", "page play state",
                         "engine play", "engine starts the hls session", "engine hears the hls session",
                         "hls cache start request", "hls cache creates", "hls cache created",
                         "hls proxy start request", "hls proxy start answer", "proxy request", "proxy answers",
                         "proxy origin get", "proxy origin got", "core order ends", "core order", "mediakit play",
                         "mediakit waits for its renderer", "mediakit loadfile", "mediakit status", "mpv wakeup",
                         "mpv event", "mpv property", "mpv opens", "mpv log", "relay request", "relay prefetch",
                         "relay fetched", "relay fetch", "relay answers", "frame drawn", "window exposed",
                         "window frame begins", "window synchronised", "window frame shown", "e2e", "start"};
        std::sort(s.begin(), s.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return s;
    }();
    return steps;
}

inline QList<TraceMark> loadTrace(const QString &path)
{
    QList<TraceMark> marks = readTrace(path);
    splitSteps(marks, traceSteps());
    return marks;
}

// The marks from `fromUs` to `toUs`, both included.
inline QList<TraceMark> traceWindow(const QList<TraceMark> &marks, qint64 fromUs, qint64 toUs)
{
    QList<TraceMark> out;
    for (const TraceMark &m : marks) {
        if (m.us >= fromUs && m.us <= toUs)
            out.append(m);
    }
    return out;
}

// One line a mark, in ms from `originUs` and from the mark before; the process by name.
// Runs of libmpv's log and property lines are folded into their first and a count, unless
// `everything`.
inline void printTimeline(const QList<TraceMark> &marks, qint64 originUs, const QHash<qint64, QString> &processNames,
                          bool everything)
{
    qint64 previous = originUs;
    for (int i = 0; i < marks.size(); ++i) {
        const TraceMark &m = marks.at(i);
        int folded = 0;
        if (!everything && (m.step == QLatin1String("mpv log") || m.step == QLatin1String("mpv property")
                            || m.step == QLatin1String("mpv wakeup"))) {
            while (i + 1 + folded < marks.size() && marks.at(i + 1 + folded).step == m.step)
                ++folded;
        }
        QString text = m.step + (m.detail.isEmpty() ? QString() : QLatin1Char(' ') + m.detail);
        if (folded)
            text += QStringLiteral("  (+%1 more to +%2 ms)")
                        .arg(folded)
                        .arg((marks.at(i + folded).us - originUs) / 1000.0, 0, 'f', 1);
        std::printf("  %8.1f ms %+8.1f  %-6s %-15s %s\n", (m.us - originUs) / 1000.0, (m.us - previous) / 1000.0,
                    qPrintable(processNames.value(m.pid, QString::number(m.pid))), qPrintable(m.thread.left(15)),
                    qPrintable(text.left(150)));
        previous = folded ? marks.at(i + folded).us : m.us;
        i += folded;
    }
}

// A named point of a play: the first mark of `step` (whose detail begins with `detail`) at or
// after the point before it.
struct TraceMilestone {
    const char *label;
    const char *step;
    const char *detail;
};

// Where each milestone falls, in ms from `originUs`; -1 where it was not seen. Milestones are
// looked for in order, each from where the previous one was found.
inline QList<double> milestoneTimes(const QList<TraceMark> &marks, qint64 originUs,
                                    const QList<TraceMilestone> &milestones)
{
    QList<double> out;
    int from = 0;
    for (const TraceMilestone &stone : milestones) {
        double at = -1;
        for (int i = from; i < marks.size(); ++i) {
            if (marks.at(i).is(QLatin1String(stone.step), QLatin1String(stone.detail))) {
                at = (marks.at(i).us - originUs) / 1000.0;
                from = i;
                break;
            }
        }
        out.append(at);
    }
    return out;
}

// Per milestone: the median time since the origin over the plays, and the median of the step
// from the milestone before.
inline void printMilestones(const QList<QList<double>> &plays, const QList<TraceMilestone> &milestones)
{
    auto medianOf = [](QList<double> v) {
        v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
        if (v.isEmpty())
            return -1.0;
        std::sort(v.begin(), v.end());
        const int n = v.size();
        return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2.0;
    };
    std::printf("  %-44s %10s %10s\n", "step (median over plays)", "at (ms)", "step (ms)");
    for (int k = 0; k < milestones.size(); ++k) {
        QList<double> at;
        QList<double> step;
        for (const QList<double> &play : plays) {
            at.append(play.value(k, -1));
            if (play.value(k, -1) >= 0) {
                double before = 0;
                for (int j = k - 1; j >= 0; --j) {
                    if (play.value(j, -1) >= 0) {
                        before = play.value(j);
                        break;
                    }
                }
                step.append(play.value(k) - before);
            }
        }
        const double a = medianOf(at);
        if (a < 0) {
            std::printf("  %-44s %10s %10s\n", milestones.at(k).label, "-", "-");
            continue;
        }
        std::printf("  %-44s %10.1f %10.1f\n", milestones.at(k).label, a, medianOf(step));
    }
}

} // namespace benchkit
