#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <memory>

class QNetworkReply;

// One segment of a cached variant. Shared between the variant's list, the download queue and
// the playlist window; everything runs on the HLS session thread, so no field is guarded.
struct HlsSegment
{
    // Download states; 8 marks a played live segment whose file was deleted.
    enum State {
        NotQueued = 0,
        Queued = 1,
        Downloading = 2,
        FileOpenFailed = 3,
        Downloaded = 4,
        Deleted = 8,
    };

    qint64 segId = 0;
    int variantIndex = 0;
    bool downloaded = false;
    qint64 duration = 0;  // ms
    qint64 startPos = 0;  // ms from the head of the variant's list
    qint64 byteOffset = 0;
    qint64 totalSize = -1;
    // The bytes of the file from byteOffset that are this segment (EXT-X-BYTERANGE); -1: the
    // whole file.
    qint64 rangeLength = -1;
    // What the player needs besides the segment's bytes, as the local playlist writes it before
    // the segment: the key it is encrypted with (the origin's EXT-X-KEY with its address made
    // absolute and its IV written out) and its initialisation section (EXT-X-MAP); empty: none.
    QByteArray keyTag;
    QByteArray mapTag;
    QByteArray remoteUrl;
    // How many segments before this one in its variant have the same address and range: each
    // has a cache file of its own.
    int repeat = 0;
    QByteArray localPath; // empty: the segment is never cached and plays from remoteUrl
    qint64 downloadStartTime = -1; // ms since the epoch
    qint64 lastProgressTime = -1;
    qint64 downloadSpeed = -1;     // bytes per second; -1 until measurable
    qint64 receivedSize = -1;
    QByteArray errorText;
    int downloadState = NotQueued;
    QNetworkReply *reply = nullptr; // not owned
    std::shared_ptr<QFile> file;

    qint64 endPos() const { return startPos + duration; }
};

using HlsSegmentPtr = std::shared_ptr<HlsSegment>;
