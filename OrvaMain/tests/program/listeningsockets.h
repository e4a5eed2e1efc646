#pragma once

#include "NetLink/proctcptable.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace programtest {

// The listening TCP sockets that process `pid` holds: its descriptors' socket inodes found among
// the listening rows of its network's tables.
inline QVector<TcpTableEntry> listeningSocketsOf(qint64 pid)
{
    QSet<quint64> inodes;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget().section('/', -1);
        if (target.startsWith(QLatin1String("socket:[")))
            inodes.insert(target.mid(8).chopped(1).toULongLong());
    }
    QVector<TcpTableEntry> listening;
    for (const TcpTableEntry &entry : ProcTcpTable::parse(ProcTcpTable::read(pid))) {
        if (entry.state == ProcTcpTable::kListenState && inodes.contains(entry.inode))
            listening.push_back(entry);
    }
    return listening;
}

} // namespace programtest
