#pragma once

#include "MediaKit/mediakit_global.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <atomic>

namespace mediakit {

// The state of the media the player holds; the numbers are what callers compare against.
enum MediaStatus {
    UnknownMediaStatus = 0,
    NoMedia = 1,        // nothing opened, or stopped
    LoadingMedia = 2,   // open requested, the stream is being read
    LoadedMedia = 3,    // the stream is open and its tracks are known
    StalledMedia = 4,   // waiting for data for longer than the stall threshold
    BufferingMedia = 5, // waiting for data before playing (start or underrun)
    BufferedMedia = 6,  // enough data, playing or paused
    EndOfMedia = 7,     // played to the end
    InvalidMedia = 8    // the media failed
};

// An open is under way or the media is loaded.
inline bool isOpenStatus(MediaStatus s)
{
    return s == LoadingMedia || s == LoadedMedia || s == BufferingMedia || s == BufferedMedia || s == StalledMedia;
}

// How the buffer value is counted.
enum BufferMode { BufferTime = 0, BufferBytes = 1, BufferPackets = 2 };

// One variant of an HLS stream. The first two fields keep the layout callers rely on.
struct BitrateInfo {
    qint32 bitrate = 0;   // bits per second (BANDWIDTH)
    qint32 frameRate = 0; // frames per second
    QString resolution;   // as the playlist gives it, e.g. "320x180"; may be empty
};

// What an open passes about the local HLS cache.
struct HlsCacheParam {
    bool useHlsCache = false; // the address is the cache's local playlist
    QString contentId;
    bool isLocalFile = false; // the media is a file on this computer
};

// Adaptive-bitrate parameters, seven 4-byte fields in a fixed order. libmpv has no adaptive
// variant switching of its own, so the player keeps them for its callers only.
struct AutoBitrateParameters {
    qint32 ignoreTimeUp = 20000;
    qint32 ignoreTimeDown = 50000;
    qint32 testTimeUp = 30000;
    qint32 testTimeDown = 0;
    float criticalBufferUp = 0.9f;
    float criticalBufferDown = 0.4f;
    qint32 extraParameter = 50;
};
static_assert(sizeof(AutoBitrateParameters) == 28, "the record keeps its 28-byte layout");

// When true, a renderer whose player stops shows its background; when false it keeps the
// last picture. The engine raises it before each open and lowers it when it clears its queue.
MEDIAKIT_EXPORT void setStopShowBackground(bool show);
MEDIAKIT_EXPORT bool stopShowBackground();

// Registers the types above (and PlayerError) for queued signals. Called by the player's
// constructor; harmless to call again.
MEDIAKIT_EXPORT void registerMetaTypes();

} // namespace mediakit

Q_DECLARE_METATYPE(mediakit::MediaStatus)
Q_DECLARE_METATYPE(mediakit::BitrateInfo)
