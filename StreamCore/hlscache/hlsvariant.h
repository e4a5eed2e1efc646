#pragma once

#include "StreamCore/hlscache/hlssegment.h"

#include <QByteArray>
#include <vector>

// One variant of a cached session, as its playlists were read.
struct HlsVariant
{
    static constexpr int kDefaultBandwidth = 500000;

    int bandwidth = kDefaultBandwidth;
    QByteArray resolution;
    QByteArray playlistUrl;
    QByteArray cacheFolder;    // ends in '/'
    qint64 targetDuration = 0; // ms
    int mediaSequence = 0;     // id of segments.front()
    std::vector<HlsSegmentPtr> segments;
    int startIndex = 0;
    bool ended = false;
    bool hasStart = false;  // the playlist's EXT-X-START
    double startOffset = 0; // its TIME-OFFSET, seconds
};
