#pragma once

#include <QtGlobal>

namespace mediakit {

// What an asynchronous libmpv request was for: the kind in the top byte, a value below.
enum MpvTag : quint64 { TagNone = 0, TagLoad, TagSeek, TagStop, TagShot, TagTracks, TagCacheTime, TagDuration };
constexpr int MpvTagShift = 56;
constexpr quint64 MpvTagValueMask = (quint64(1) << MpvTagShift) - 1;
inline quint64 mpvTag(MpvTag kind, quint64 value) { return (quint64(kind) << MpvTagShift) | (value & MpvTagValueMask); }
inline MpvTag mpvTagKind(quint64 tag) { return static_cast<MpvTag>(tag >> MpvTagShift); }
inline quint64 mpvTagValue(quint64 tag) { return tag & MpvTagValueMask; }

// The properties the player observes, by their reply ids.
enum MpvProperty {
    PropPause = 1,
    PropTimePos,
    PropDuration,
    PropSpeed,
    PropVolume,
    PropMute,
    PropPausedForCache,
    PropCacheBuffering,
    PropVid,
    PropVoConfigured,
    PropCurrentVo,
    PropAudioPts,
    PropSampleRate
};

} // namespace mediakit
