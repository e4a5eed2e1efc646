#include "TestKit/fileroute.h"

#include <QFile>
#include <QFileInfo>

namespace testkit {

FileRoute::FileRoute(const QByteArray &prefix, const QString &folder)
    : m_prefix(prefix), m_folder(folder)
{
}

QByteArray FileRoute::contentTypeFor(const QString &fileName)
{
    static const struct {
        const char *suffix;
        const char *type;
    } kTypes[] = {
        {"m3u8", "application/vnd.apple.mpegurl"},
        {"m3u", "audio/mpegurl"},
        {"ts", "video/mp2t"},
        {"m4s", "video/iso.segment"},
        {"mp4", "video/mp4"},
        {"m4a", "audio/mp4"},
        {"aac", "audio/aac"},
        {"mp3", "audio/mpeg"},
        {"vtt", "text/vtt"},
        {"key", "application/octet-stream"},
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "application/javascript"},
        {"css", "text/css"},
        {"json", "application/json"},
        {"xml", "application/xml"},
        {"txt", "text/plain; charset=utf-8"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto &entry : kTypes) {
        if (suffix == QLatin1String(entry.suffix))
            return entry.type;
    }
    return "application/octet-stream";
}

QString FileRoute::localPath(const QByteArray &path) const
{
    if (!path.startsWith(m_prefix))
        return {};
    const QByteArray relative = path.mid(m_prefix.size());
    // The URL may only reach into the folder: no "..", no empty or hidden tricks with NUL.
    if (relative.contains('\0') || relative.contains('\\'))
        return {};
    for (const QByteArray &segment : relative.split('/')) {
        if (segment == "..")
            return {};
    }
    QString local = m_folder;
    if (!local.endsWith(QLatin1Char('/')))
        local += QLatin1Char('/');
    QByteArray rest = relative;
    while (rest.startsWith('/'))
        rest.remove(0, 1);
    local += QString::fromUtf8(rest);
    if (QFileInfo(local).isDir()) {
        if (!local.endsWith(QLatin1Char('/')))
            local += QLatin1Char('/');
        local += QLatin1String("index.html");
    }
    return local;
}

FileRoute::Range FileRoute::parseRange(const QByteArray &header, qint64 size, qint64 &first,
                                       qint64 &last)
{
    const QByteArray spec = header.trimmed();
    if (!spec.startsWith("bytes="))
        return Range::None;
    const QByteArray set = spec.mid(6).trimmed();
    // Several ranges would need a multipart answer; the whole file is a valid answer too.
    if (set.contains(','))
        return Range::None;
    const int dash = set.indexOf('-');
    if (dash < 0)
        return Range::None;
    const QByteArray from = set.left(dash).trimmed();
    const QByteArray to = set.mid(dash + 1).trimmed();
    auto number = [](const QByteArray &text, qint64 &value) {
        if (text.isEmpty() || text.size() > 18)
            return false;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
        }
        value = text.toLongLong();
        return true;
    };
    if (from.isEmpty()) {
        qint64 suffix = 0;
        if (!number(to, suffix))
            return Range::None;
        if (suffix == 0 || size == 0)
            return Range::Unsatisfiable;
        first = qMax<qint64>(0, size - suffix);
        last = size - 1;
        return Range::Satisfiable;
    }
    if (!number(from, first))
        return Range::None;
    last = size - 1;
    if (!to.isEmpty()) {
        if (!number(to, last))
            return Range::None;
        if (last < first)
            return Range::None;
        last = qMin(last, size - 1);
    }
    return first < size ? Range::Satisfiable : Range::Unsatisfiable;
}

FixtureReply FileRoute::operator()(const RecordedRequest &request) const
{
    const QByteArray method = request.method.toUpper();
    if (method != "GET" && method != "HEAD") {
        FixtureReply reply = FixtureReply::text(405, "Method Not Allowed\n");
        reply.headers.add("Allow", "GET, HEAD");
        return reply;
    }
    const QString local = localPath(request.path);
    const QFileInfo info(local);
    if (local.isEmpty() || !info.isFile())
        return FixtureReply::notFound();
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return FixtureReply::text(403, "Forbidden\n");

    const qint64 size = file.size();
    FixtureReply reply;
    reply.headers.add("Content-Type", contentTypeFor(local));
    reply.headers.add("Accept-Ranges", "bytes");
    qint64 first = 0;
    qint64 last = size - 1;
    const QByteArray rangeHeader = request.headers.value("Range");
    const Range range = rangeHeader.isEmpty() ? Range::None : parseRange(rangeHeader, size, first, last);
    if (range == Range::Unsatisfiable) {
        reply.status = 416;
        reply.headers.add("Content-Range", "bytes */" + QByteArray::number(size));
        return reply;
    }
    if (range == Range::Satisfiable) {
        reply.status = 206;
        reply.headers.add("Content-Range", "bytes " + QByteArray::number(first) + '-'
                                               + QByteArray::number(last) + '/' + QByteArray::number(size));
        if (!file.seek(first))
            return FixtureReply::text(500, "Seek failed\n");
        reply.body = file.read(last - first + 1);
    } else {
        reply.body = file.readAll();
    }
    return reply;
}

} // namespace testkit
