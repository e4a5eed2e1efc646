#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

// A profile the program made, kept and damaged the ways a disk error, a sync tool or a restored
// backup damages files.
namespace keptprofile {

// The folder copied whole, modes kept, over whatever was at `to`.
inline bool copy(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    return QProcess::execute("cp", {"-a", QDir::cleanPath(from), QDir::cleanPath(to)}) == 0;
}

inline QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written in place, as damage is: the file keeps its mode.
inline bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

inline QByteArray halved(const QByteArray &b)
{
    return b.left(b.size() / 2);
}

// Every byte changed, the length kept.
inline QByteArray garbled(const QByteArray &b)
{
    QByteArray out = b;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ 0x5a ^ (i & 0xff));
    return out;
}

// The ids of a download root's task index, and whether it held exactly what it announced: a
// little-endian count, then each id as a count of bytes and the bytes.
inline QStringList indexIds(const QByteArray &b, bool *whole)
{
    auto u32 = [&](int at) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | quint8(b[at + i]);
        return v;
    };
    QStringList ids;
    *whole = false;
    if (b.size() < 4)
        return ids;
    const quint32 count = u32(0);
    int at = 4;
    for (quint32 n = 0; n < count; ++n) {
        if (at + 4 > b.size() || at + 4 + int(u32(at)) > b.size())
            return ids;
        ids << QString::fromUtf8(b.mid(at + 4, int(u32(at))));
        at += 4 + int(u32(at));
    }
    *whole = at == b.size();
    return ids;
}

// A file this user cannot write for as long as the object lives: its mode for another user, the
// immutable flag for root (whom modes do not stop).
class ReadOnly
{
public:
    ReadOnly() = default;
    ReadOnly(const ReadOnly &) = delete;
    ReadOnly &operator=(const ReadOnly &) = delete;
    ~ReadOnly()
    {
        if (m_immutable)
            QProcess::execute("chattr", {"-i", m_path});
        else if (!m_path.isEmpty())
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // False when nothing here can make it so.
    bool apply(const QString &path)
    {
        m_path = path;
        if (::geteuid() != 0)
            return QFile::setPermissions(path, QFileDevice::ReadOwner);
        m_immutable = QProcess::execute("chattr", {"+i", path}) == 0;
        return m_immutable;
    }

private:
    QString m_path;
    bool m_immutable = false;
};

} // namespace keptprofile
