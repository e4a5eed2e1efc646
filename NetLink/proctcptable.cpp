/*
 * Turns the kernel's text tables of TCP sockets into entries and looks up a connection's owner in
 * them. read() joins the IPv4 and IPv6 tables, parse() makes an entry of each complete row, and
 * ownerOf() searches those entries by both ends. The steps share no state, so an answer is only as
 * recent as the text that was read.
 */
#include "NetLink/proctcptable.h"

#include <QFile>
#include <QList>
#include <cstring>

namespace {

// The kernel prints each 32-bit word of the address as a number in the machine's own byte
// order, so the bytes come back by storing the number the same way.
bool parseAddress(const QByteArray &hex, QHostAddress &address, quint16 &port)
{
    const int colon = hex.indexOf(':');
    if (colon < 0)
        return false;
    const QByteArray words = hex.left(colon);
    // Eight hex digits are one IPv4 word, 32 are the four words of an IPv6 address; this also
    // keeps the copy below within the 16 bytes.
    if (words.size() != 8 && words.size() != 32)
        return false;
    quint8 bytes[16];
    for (int i = 0; i < words.size() / 8; ++i) {
        bool ok = false;
        const quint32 word = words.mid(i * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return false;
        // On a little-endian machine 0100007F is stored as 7F 00 00 01, which is 127.0.0.1.
        std::memcpy(bytes + i * 4, &word, 4);
    }
    bool ok = false;
    // The port is printed as a plain hex number and needs no byte swap: 1F90 is 8080.
    const uint portValue = hex.mid(colon + 1).toUInt(&ok, 16);
    if (!ok || portValue > 0xFFFF)
        return false;
    port = static_cast<quint16>(portValue);
    if (words.size() == 8) {
        quint32 ipv4 = 0;
        for (int i = 0; i < 4; ++i)
            ipv4 = (ipv4 << 8) | bytes[i];
        address.setAddress(ipv4);
    } else {
        address.setAddress(bytes);
    }
    return true;
}

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace

QVector<TcpTableEntry> ProcTcpTable::parse(const QByteArray &text)
{
    QVector<TcpTableEntry> entries;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The heading row begins with a word that has no colon, and the empty line between joined
        // tables has too few fields.
        if (fields.size() < 10 || !fields[0].endsWith(':'))
            continue;
        TcpTableEntry entry;
        bool stateOk = false, uidOk = false, inodeOk = false;
        entry.state = fields[3].toInt(&stateOk, 16);
        entry.uid = fields[7].toUInt(&uidOk);
        entry.inode = fields[9].toULongLong(&inodeOk);
        if (!stateOk || !uidOk || !inodeOk || !parseAddress(fields[1], entry.localAddress, entry.localPort)
            || !parseAddress(fields[2], entry.remoteAddress, entry.remotePort))
            continue;
        entries.push_back(entry);
    }
    return entries;
}

QByteArray ProcTcpTable::read(qint64 pid)
{
    const QString folder = pid > 0 ? QStringLiteral("/proc/%1/net/").arg(pid) : QStringLiteral("/proc/net/");
    QByteArray text;
    for (const char *name : {"tcp", "tcp6"}) {
        QFile table(folder + QLatin1String(name));
        // A table that cannot be opened adds nothing, so the result may be empty.
        if (table.open(QIODevice::ReadOnly))
            text += table.readAll() + '\n';
    }
    return text;
}

std::optional<uint> ProcTcpTable::ownerOf(const QVector<TcpTableEntry> &entries, const QHostAddress &address,
                                          quint16 port, const QHostAddress &remote, quint16 remotePort)
{
    for (const TcpTableEntry &entry : entries) {
        // To find who is at the far end of an accepted connection, pass the peer's end as address
        // and port and our own end as remote.
        if (entry.localPort == port && entry.remotePort == remotePort && sameAddress(entry.localAddress, address)
            && sameAddress(entry.remoteAddress, remote))
            return entry.uid;
    }
    // Having no match is kept apart from uid 0, which is a real owner.
    return std::nullopt;
}
