#pragma once

#include "StreamCore/hlscache/hlssegment.h"
#include "StreamCore/streamcore_global.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <vector>

// Writes the cache's local playlist "hlscache.m3u8", which a player core opens in place of the
// origin's playlist. The file lists only the window the variant list hands over (normally the
// one segment to play next), each segment by its cached file when that is complete on disk and
// by its origin address otherwise (with its byte range, when it is one), after the key and
// initialisation section it needs. Every rewrite replaces the file whole (temporary file and
// rename), so a player reading at any moment sees either the previous or the new playlist.
class STREAMCORE_EXPORT M3u8FileReadWrite : public QObject
{
    Q_OBJECT
public:
    explicit M3u8FileReadWrite(QObject *parent = nullptr);

    // 0 written; -1 the file cannot be written (the previous playlist stays); -2 the window is
    // empty (nothing written, the previous playlist stays). `targetDuration` is in seconds.
    int updateM3u8File(const std::vector<HlsSegmentPtr> &segments, qint64 targetDuration, bool ended);

    QString strM3u8FilePath() const { return m_filePath; }
    // The user-data folder's "cache/", ending in '/'.
    QString cacheFolder() const { return m_cacheFolder; }
    // ms since the epoch at the start of the last rewrite; 0 before the first.
    qint64 getM3u8UpdateTime() const { return m_updateTime.load(); }

    // A duration in ms as the playlist writes it: seconds, printf "%g" (9960 -> "9.96").
    static QString durationText(qint64 ms);

signals:
    void sigNotifySegmentNoToFFmpeg(int segNo);
    void sigCurrentUpdateTsUrl(QString url);

private:
    QByteArray uriOf(const HlsSegment &segment) const;

    QString m_cacheFolder;
    QString m_filePath;
    std::atomic<qint64> m_updateTime{0};
};
