#include "StreamCore/hlscache/m3u8filereadwrite.h"

#include "Common/config/comconfig.h"
#include "Common/playlist/playlistsyntax.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
const char kHeaderTag[] = "#EXTM3U";
const char kVersionTag[] = "#EXT-X-VERSION:7";
const char kPlaylistTypeTag[] = "#EXT-X-PLAYLIST-TYPE:VOD";
const char kMediaSequencePrefix[] = "#EXT-X-MEDIA-SEQUENCE:";
const char kTargetDurationPrefix[] = "#EXT-X-TARGETDURATION:";
const char kSegmentInfoPrefix[] = "#EXTINF:";
const char kEndTag[] = "#EXT-X-ENDLIST";
const char kByteRangePrefix[] = "#EXT-X-BYTERANGE:";
const char kNoKeyTag[] = "#EXT-X-KEY:METHOD=NONE";
const char kFileName[] = "hlscache.m3u8";
constexpr int kOpenAttempts = 5;

// The player reads the playlist at any moment, so a rewrite replaces it whole: a sibling file
// renamed over it. Never synced to disk: the cache is rebuilt with every play, and a sync cost
// about a millisecond a rewrite here, far more on a busy disk, while the player waits for it.
class WholeReplacement
{
public:
    explicit WholeReplacement(const QString &path)
        : m_path(path)
        , m_part(path + QStringLiteral(".part"))
    {
    }
    ~WholeReplacement()
    {
        if (m_part.isOpen()) {
            m_part.close();
            m_part.remove();
        }
    }
    bool open()
    {
        for (int attempt = 0; attempt < kOpenAttempts && !m_part.isOpen(); ++attempt)
            m_part.open(QIODevice::WriteOnly | QIODevice::Truncate);
        return m_part.isOpen();
    }
    bool commit(const QByteArray &text)
    {
        const bool written = m_part.write(text) == text.size() && m_part.flush();
        m_part.close();
        if (written
            && std::rename(QFile::encodeName(m_part.fileName()).constData(), QFile::encodeName(m_path).constData())
                   == 0)
            return true;
        m_part.remove();
        return false;
    }

private:
    QString m_path;
    QFile m_part;
};
} // namespace

M3u8FileReadWrite::M3u8FileReadWrite(QObject *parent)
    : QObject(parent)
    , m_cacheFolder(ComConfig::instance()->getUserDataDir() + QStringLiteral("cache/"))
    , m_filePath(m_cacheFolder + QLatin1String(kFileName))
{
    if (!QDir(m_cacheFolder).exists())
        QDir().mkdir(m_cacheFolder);
}

QString M3u8FileReadWrite::durationText(qint64 ms)
{
    return QString::asprintf("%g", double(ms) / 1000.0);
}

QByteArray M3u8FileReadWrite::uriOf(const HlsSegment &segment) const
{
    if (!segment.downloaded)
        return segment.remoteUrl;
    const QString local = QString::fromUtf8(segment.localPath);
    QString relative;
    if (local.startsWith(m_cacheFolder)) {
        relative = local.mid(m_cacheFolder.size());
    } else {
        const int at = local.indexOf(QLatin1String("/cache/"));
        relative = at < 0 ? local : local.mid(at + 7);
    }
    if (relative.isEmpty() || !QFile::exists(m_cacheFolder + relative))
        return segment.remoteUrl;
    return relative.toUtf8();
}

int M3u8FileReadWrite::updateM3u8File(const std::vector<HlsSegmentPtr> &segments,
                                      qint64 targetDuration, bool ended)
{
    m_updateTime.store(QDateTime::currentMSecsSinceEpoch());

    WholeReplacement file(m_filePath);
    if (!file.open())
        return -1;
    // An empty window must not replace what the player is reading.
    if (segments.empty())
        return -2;

    QByteArray text;
    QByteArray logged;
    const auto line = [&text](const QByteArray &l) { text += l + "\r\n"; };
    line(kHeaderTag);
    line(kVersionTag);
    if (ended)
        line(kPlaylistTypeTag);
    line(kTargetDurationPrefix + QByteArray::number(targetDuration));
    const QByteArray sequence = kMediaSequencePrefix + QByteArray::number(segments.front()->segId);
    line(sequence);
    logged += sequence;
    QList<QString> announced;
    QByteArray mapTag;
    QByteArray keyTag;
    for (const HlsSegmentPtr &segment : segments) {
        // The initialisation section and the key go before the first segment they apply to.
        if (segment->mapTag != mapTag && !segment->mapTag.isEmpty())
            line(segment->mapTag);
        mapTag = segment->mapTag;
        if (segment->keyTag != keyTag)
            line(segment->keyTag.isEmpty() ? QByteArray(kNoKeyTag) : segment->keyTag);
        keyTag = segment->keyTag;
        // Until the window ends the player reads it one segment at a time.
        const QString seconds = ended ? durationText(segment->duration)
                                      : playlistsyntax::earlyReloadDuration(segment->duration / 1000.0);
        const QByteArray info = kSegmentInfoPrefix + seconds.toLatin1() + ',';
        const QByteArray uri = uriOf(*segment);
        line(info);
        // A cached range is a file of its own; one read from the origin is a part of its file.
        if (segment->rangeLength >= 0 && uri == segment->remoteUrl)
            line(kByteRangePrefix + QByteArray::number(segment->rangeLength) + '@' + QByteArray::number(segment->byteOffset));
        line(uri);
        logged += info + uri;
        announced.append(QString::fromUtf8(segment->remoteUrl));
    }
    if (ended)
        line(kEndTag);

    if (!file.commit(text)) {
        qDebug() << "[OrvaPlayer]" << "updateM3u8File" << " line: " << __LINE__ << "M3u8 write error";
        return -1;
    }
    qDebug().noquote() << "[OrvaPlayer]" << "updateM3u8File" << " line: " << __LINE__ << logged;
    for (const QString &url : announced)
        emit sigCurrentUpdateTsUrl(url);
    emit sigNotifySegmentNoToFFmpeg(int(segments.back()->segId));
    return 0;
}
