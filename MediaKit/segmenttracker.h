#pragma once

#include "MediaKit/hlsplaylist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <mutex>

namespace mediakit {

// Follows the HLS segments a player reads and plays, by media-sequence number.
//
// It learns the playlists the demuxer read (from the relay, or by reading a local playlist
// file) and which segment addresses the demuxer opened (from the demuxer's log). The number it
// reports is the larger of two:
// - the segment playing: for an ended (VOD) playlist the segment whose time span holds the play
//   position; for a live one the last opened segment whose start the position has reached;
// - the segment the demuxer needs next: at the live edge (the last listed segment was opened)
//   it is that segment's number plus one. A local cache that lists one segment at a time moves
//   on only when it hears that number, so it must come before playback runs dry.
//
// addPlaylist, recognises and releaseLocal may be called from any thread; everything else from
// the player's thread.
class SegmentTracker
{
public:
    static constexpr int MasterKey = -1;    // the opened playlist (master or media)
    static constexpr int RenditionKey = -2; // an alternative rendition (audio)

    // Forgets everything for a new open, numbered `generation`. `localPlaylist`: the file when
    // the address is one.
    void reset(const QString &localPlaylist = QString(), quint64 generation = 0);
    // Forgets what was reported, so that a seek may report a lower number.
    void restartReporting();

    // A playlist the demuxer read: `key` is the variant's index in the master, or MasterKey
    // for the opened address, or RenditionKey. A playlist of another open than the current one
    // (`generation`) is dropped.
    void addPlaylist(int key, const HlsPlaylist &playlist, quint64 generation);
    // Reads the local playlist file again; false when there is none or it cannot be read.
    bool reloadLocal();
    // Another player opened the local playlist `path`: from now on the file lists that open's
    // segments, and this one neither reads it again nor claims what it listed. Numbers already
    // reported stay reported.
    void releaseLocal(const QString &path);
    bool hasLocalPlaylist() const;
    // The address is a segment of a playlist the tracker knows (the local one read again first
    // when it does not list it).
    bool recognises(const QString &address);

    // The variants of the master playlist, empty for a media playlist.
    QList<HlsPlaylist::Variant> variants() const;
    // Which variant plays (its index in the master); -1 when the opened playlist is a media one.
    void setActiveVariant(int index);

    // The demuxer opened `address`. Returns its sequence number when it is a segment of the
    // playing playlist (so the caller can ask for its start time), else -1.
    qint64 segmentOpened(const QString &address);
    // The start (seconds of play position) of an opened live segment.
    void setSegmentStart(qint64 sequence, double start);

    // The number to report now, given the play position in seconds, or -1 when nothing new.
    int takeReport(double position);
    // After a bitrate change that the local cache made: report success once playback reaches
    // `segment`.
    void setChangeBitrateEnd(int index, int segment);
    // The index whose change completed at `position`, or -1.
    int takeBitrateSuccess(double position);

    int lastReported() const;
    // The segment playing at `position`, or -1 when unknown.
    qint64 playingSegment(double position) const;
    // Where the run of segments between discontinuities that holds `position` begins in the
    // playing on-demand playlist (seconds); 0 for the first run, or when it is not known.
    double runStart(double position) const;

private:
    struct Opened {
        qint64 sequence = 0;
        double start = -1;
        double duration = 0;
    };
    int activeKeyLocked() const;
    const HlsPlaylist *activePlaylistLocked() const;
    qint64 playingLocked(double position) const;

    void addPlaylistLocked(int key, const HlsPlaylist &playlist);
    // Forgets the addresses of playlist `key`'s segments numbered below `belowSequence`.
    void forgetAddressesLocked(int key, qint64 belowSequence);

    mutable std::mutex m_mutex;
    quint64 m_generation = 0;
    QString m_localPlaylist;
    HlsPlaylist m_master;
    QHash<int, HlsPlaylist> m_media;          // latest media playlist per key
    QHash<QString, HlsPlaylist::Segment> m_byAddress; // of the active key
    QHash<QString, int> m_addressKey;
    int m_activeVariant = -1;
    QList<Opened> m_opened;
    qint64 m_aheadSequence = -1;
    int m_reported = -1;
    int m_bitrateEndIndex = -1;
    int m_bitrateEndSegment = -1;
};

} // namespace mediakit
