/*
 * Turns sampled stacks into readable tables in two steps. The constructor goes through the stacks
 * it is given, gathers each module's distinct addresses and has addr2line name them in batches,
 * filling two lookup tables. print() then only reads those tables, so printing one stall after
 * another starts no further process. Both steps cut a frame's text the same way, and the part
 * before its first space is the key that joins them.
 */
#pragma once

// Prints what a stall's sampled stacks (stallsampler.h) show: each frame as a function with its
// file and line where the module has line tables (addr2line), else its exported symbol; then how
// many of the samples each function is on, and the stacks of the first, middle and last sample.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace benchkit {

class StallReport
{
public:
    // Every stall's stacks, so that each module is read once.
    explicit StallReport(const QList<QJsonArray> &stackLists)
    {
        QHash<QString, QStringList> offsets;
        for (const QJsonArray &stacks : stackLists) {
            for (const QJsonValue &stack : stacks) {
                for (const QJsonValue &frame : stack.toArray()) {
                    const QString text = frame.toString();
                    const QString where = text.section(QLatin1Char(' '), 0, 0);
                    // The last plus sign divides, as a module's name may hold some itself:
                    // "/usr/lib/libstdc++.so.6+0x1f" gives "/usr/lib/libstdc++.so.6" and "0x1f".
                    const QString module = where.section(QLatin1Char('+'), 0, -2);
                    const QString offset = where.section(QLatin1Char('+'), -1);
                    if (!m_names.contains(where) && !offsets.value(module).contains(offset))
                        offsets[module].append(offset);
                    // Everything after the first space, since a demangled name such as "f(int,
                    // char)" has spaces of its own.
                    if (text.contains(QLatin1Char(' ')))
                        m_symbols.insert(where, text.section(QLatin1Char(' '), 1));
                }
            }
        }
        for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
            resolve(it.key(), it.value());
    }

    // In brief: the functions on most samples only.
    void print(const QJsonArray &stacks, bool brief = false) const
    {
        QHash<QString, int> onSamples;
        QList<QStringList> named;
        for (const QJsonValue &stack : stacks) {
            QStringList frames;
            for (const QJsonValue &frame : stack.toArray())
                frames.append(name(frame.toString()));
            // A recursive function counts once a sample: the stack f, g, f adds one to f, not two,
            // so no count exceeds the number of samples.
            QStringList seen;
            for (const QString &f : frames) {
                if (!seen.contains(f)) {
                    seen.append(f);
                    ++onSamples[f];
                }
            }
            named.append(frames);
        }
        if (named.isEmpty()) {
            std::printf("      (no samples)\n");
            return;
        }
        QList<QPair<int, QString>> ranked;
        for (auto it = onSamples.cbegin(); it != onSamples.cend(); ++it)
            ranked.append({it.value(), it.key()});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const QPair<int, QString> &a, const QPair<int, QString> &b) { return a.first > b.first; });
        std::printf("      functions by the samples they are on (of %d):\n", int(named.size()));
        for (int i = 0; i < std::min(brief ? 12 : 40, int(ranked.size())); ++i)
            std::printf("        %3d  %s\n", ranked.at(i).first, qPrintable(ranked.at(i).second));
        if (brief)
            return;
        // Few samples make these positions fall together: one gives 0, 0, 0 and two give 0, 1, 1.
        // They never descend, so comparing with the one before is enough to print each sample
        // once.
        const QList<int> picks = {0, int(named.size()) / 2, int(named.size()) - 1};
        for (int p = 0; p < picks.size(); ++p) {
            if (p > 0 && picks.at(p) == picks.at(p - 1))
                continue;
            std::printf("      sample %d of %d, innermost first:\n", picks.at(p) + 1, int(named.size()));
            const QStringList &frames = named.at(picks.at(p));
            for (int f = 0; f < std::min(45, int(frames.size())); ++f)
                std::printf("        %s\n", qPrintable(frames.at(f)));
        }
    }

private:
    // Tries addr2line's answer first, then the exported symbol, then the bare module and offset;
    // the module's file name, without its folder, follows in brackets.
    QString name(const QString &frame) const
    {
        const QString where = frame.section(QLatin1Char(' '), 0, 0);
        const QString module = where.section(QLatin1Char('/'), -1).section(QLatin1Char('+'), 0, -2);
        const QString resolved = m_names.value(where);
        if (!resolved.isEmpty())
            return resolved + QStringLiteral("  [") + module + QLatin1Char(']');
        const QString symbol = m_symbols.value(where);
        return (symbol.isEmpty() ? where : symbol) + QStringLiteral("  [") + module + QLatin1Char(']');
    }

    // Functions with file and line, for the modules that carry line tables.
    void resolve(const QString &module, const QStringList &offsets)
    {
        for (int from = 0; from < offsets.size(); from += 500) {
            const QStringList batch = offsets.mid(from, 500);
            QProcess tool;
            tool.start(QStringLiteral("addr2line"), QStringList{"-f", "-C", "-e", module} + batch);
            // Also false when addr2line can't be started. The module's remaining offsets then stay
            // out of m_names, and name() falls back on their symbols.
            if (!tool.waitForFinished(60000))
                return;
            const QStringList lines = QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
            for (int i = 0; i + 1 < lines.size() && i / 2 < batch.size(); i += 2) {
                const QString function = lines.at(i);
                // No entry is made, so that name() can still show the exported symbol.
                if (function == QLatin1String("??"))
                    continue;
                const QString line = lines.at(i + 1).section(QLatin1Char('/'), -1);
                m_names.insert(module + QLatin1Char('+') + batch.at(i / 2),
                               line.startsWith(QLatin1String("??")) ? function
                                                                    : function + QStringLiteral(" (") + line + ')');
            }
        }
    }

    QHash<QString, QString> m_names;
    QHash<QString, QString> m_symbols;
};

} // namespace benchkit
