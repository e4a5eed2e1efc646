#include "StreamCore/hlscache/m3u8filereadwrite.h"

#include "Common/config/comconfig.h"
#include "Common/playlist/playlistsyntax.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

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

    QSaveFile file(m_filePath);
    bool opened = false;
    for (int attempt = 0; attempt < kOpenAttempts && !opened; ++attempt)
        opened = file.open(QIODevice::WriteOnly);
    if (!opened)
        return -1;
    // An empty window must not replace what the player is reading.
    if (segments.empty()) {
        file.cancelWriting();
        return -2;
    }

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

    if (file.write(text) != text.size() || !file.commit()) {
        qDebug() << "[OrvaPlayer]" << "updateM3u8File" << " line: " << __LINE__ << "M3u8 write error";
        return -1;
    }
    qDebug().noquote() << "[OrvaPlayer]" << "updateM3u8File" << " line: " << __LINE__ << logged;
    for (const QString &url : announced)
        emit sigCurrentUpdateTsUrl(url);
    emit sigNotifySegmentNoToFFmpeg(int(segments.back()->segId));
    return 0;
}
