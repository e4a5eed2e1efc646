// The segment list of an HLS playlist, for the download manager.
#include "Common/nettool/comnettool.h"
#include "Common/playlist/playlistsyntax.h"

#include <QDebug>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

namespace {

constexpr long kPlaylistTimeout = 10;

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
    QString best;
    if (!readTsDownList(url, body, list, best))
        return false;
    if (!best.isEmpty()) {
        if (depth + 1 > kMaxPlaylistDepth)
            qDebug() << "GetTsDownList" << "line:" << __LINE__ << "playlists nested too deep, stopped at" << url;
        else
            listPlaylist(best, list, depth + 1);
    }
    return !list.isEmpty();
}

bool ComNetTool::readTsDownList(const QString &url, const std::string &body, QJsonArray &list, QString &variant)
{
    variant.clear();
    if (body.empty())
        return false;
    const QStringList lines = playlistsyntax::lines(QByteArray::fromStdString(body));
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("#EXTM3U"))) {
        qDebug() << "GetTsDownList" << "line:" << __LINE__ << QString::fromStdString(body);
        return false;
    }

    qint64 bandwidth = 0;
    int duration = 0;
    bool segmentsSeen = false;
    QMap<qint64, QString> variants;
    const playlistsyntax::Resolver absolute(url);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
            bandwidth = playlistsyntax::Attributes(playlistsyntax::tagValue(line)).integer(QStringLiteral("BANDWIDTH"));
        } else if (line.startsWith(QLatin1String("#EXTINF:"))) {
            duration = leadingInteger(playlistsyntax::tagValue(line));
            segmentsSeen = true;
        } else if (!playlistsyntax::isUri(line)) {
            continue;
        } else {
            const QString address = absolute(line);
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
    if (!variants.isEmpty() && !segmentsSeen)
        variant = variants.last();
    return true;
}
