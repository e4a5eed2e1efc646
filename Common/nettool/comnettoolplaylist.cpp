// The segment list of an HLS playlist, for the download manager.
#include "comnettool.h"

#include <QDebug>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr long kPlaylistTimeout = 10;

// The playlist's folder: its address up to and including the "/" before its file name.
QString folderOf(const QString &playlist)
{
    int end = playlist.indexOf(QLatin1Char('?'));
    if (end < 0)
        end = playlist.size();
    const int slash = playlist.lastIndexOf(QLatin1Char('/'), end - 1);
    return slash < 0 ? QString() : playlist.left(slash + 1);
}

// Scheme, host and port of an address, without a trailing "/".
QString originOf(const QString &playlist)
{
    const int scheme = playlist.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return QString();
    const int path = playlist.indexOf(QLatin1Char('/'), scheme + 3);
    return path < 0 ? playlist : playlist.left(path);
}

QString segmentAddress(const QString &playlist, const QString &line)
{
    if (!line.contains(QLatin1Char('/')))
        return folderOf(playlist) + line;
    static const QRegularExpression absolute(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (absolute.match(line).hasMatch())
        return line;
    if (line.startsWith(QLatin1String("//")))
        return playlist.left(playlist.indexOf(QLatin1Char(':')) + 1) + line;
    if (line.startsWith(QLatin1Char('/')))
        return originOf(playlist) + line;
    return folderOf(playlist) + line;
}

// The whole number at the start of a text ("9.600," gives 9); 0 when there is none.
int leadingInteger(const QString &text)
{
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

} // namespace

bool ComNetTool::GetTsDownList(const QString &url, QJsonArray &list)
{
    return listPlaylist(url, list, 0);
}

bool ComNetTool::listPlaylist(const QString &url, QJsonArray &list, int depth)
{
    if (url.isEmpty())
        return false;
    const std::string body = GetHttpInfo(url.toStdString(), "GET", kPlaylistTimeout, std::string());
    if (body.empty())
        return false;
    const QString text = QString::fromLatin1(body.data(), static_cast<int>(body.size()));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    if (!lines.first().startsWith(QLatin1String("#EXTM3U"))) {
        qDebug() << "GetTsDownList" << "line:" << __LINE__ << text;
        return false;
    }

    qint64 bandwidth = 0;
    int duration = 0;
    bool segmentsSeen = false;
    QMap<qint64, QString> variants;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
            const QStringList attributes = line.section(QLatin1Char(':'), 1, 1)
                                               .split(QRegularExpression(QStringLiteral("[ ,]")),
                                                      Qt::SkipEmptyParts);
            for (const QString &attribute : attributes) {
                if (attribute.section(QLatin1Char('='), 0, 0) == QLatin1String("BANDWIDTH")) {
                    bandwidth = attribute.section(QLatin1Char('='), 1, 1).toLongLong();
                    break;
                }
            }
        } else if (line.startsWith(QLatin1String("#EXTINF:"))) {
            duration = leadingInteger(line.section(QLatin1Char(':'), 1, 1));
            segmentsSeen = true;
        } else if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        } else {
            const QString address = segmentAddress(url, line);
            if (segmentsSeen) {
                QJsonObject segment;
                segment.insert(QStringLiteral("url"), address);
                segment.insert(QStringLiteral("duration"), duration);
                list.append(segment);
            } else if (!variants.contains(bandwidth)) {
                variants.insert(bandwidth, address);
            }
        }
    }

    if (!variants.isEmpty() && !segmentsSeen) {
        const QString best = variants.last();
        if (depth + 1 > kMaxPlaylistDepth)
            qDebug() << "GetTsDownList" << "line:" << __LINE__ << "playlists nested too deep, stopped at" << url;
        else if (!best.isEmpty())
            listPlaylist(best, list, depth + 1);
    }
    return !list.isEmpty();
}
