#pragma once

// What /proc tells of a process: its resident memory, the processor time it has used and the
// processes under it.

#include <QDir>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace benchkit {

// VmRSS in MB; 0 when the process has gone.
inline double rssMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The fields of /proc/<pid>/stat after the name, which may hold spaces: field 3 (the state) first.
inline QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// User and system time of all the process's threads, in seconds.
inline double cpuSeconds(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Every process under `pid`, at any depth.
inline QList<qint64> descendants(qint64 pid)
{
    QList<qint64> out;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        if (!number || process == pid)
            continue;
        qint64 up = process;
        for (int depth = 0; depth < 64 && up > 1 && up != pid; ++depth)
            up = statFields(up).value(1).toLongLong();
        if (up == pid)
            out.append(process);
    }
    return out;
}

} // namespace benchkit
