#pragma once

#include "NetLink/netlink_global.h"

#include <QByteArray>
#include <QHostAddress>
#include <QVector>
#include <optional>

// One socket of the kernel's TCP tables (/proc/net/tcp and tcp6).
struct TcpTableEntry
{
    QHostAddress localAddress;
    quint16 localPort = 0;
    QHostAddress remoteAddress;
    quint16 remotePort = 0;
    int state = 0;
    uint uid = 0;
    quint64 inode = 0;
};

// Reads the kernel's TCP tables: who owns a connection's other end, and which sockets listen.
class NETLINK_EXPORT ProcTcpTable
{
public:
    static constexpr int kListenState = 0x0A;

    // Rows of one or more tables in the kernel's text form; headers and broken rows are skipped.
    static QVector<TcpTableEntry> parse(const QByteArray &text);
    // The IPv4 and IPv6 tables of the network the process `pid` is in (0: this process).
    static QByteArray read(qint64 pid = 0);
    // The owner of the socket whose own end is (address, port) and whose other end is
    // (remote, remotePort); IPv4 addresses match their IPv6-mapped forms.
    static std::optional<uint> ownerOf(const QVector<TcpTableEntry> &entries, const QHostAddress &address,
                                       quint16 port, const QHostAddress &remote, quint16 remotePort);
};
