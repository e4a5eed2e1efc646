#pragma once

#include "MediaKit/mediakit_global.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace mediakit {

// An HLS playlist (RFC 8216) as far as the player needs it: the variants of a master playlist
// and the segments of a media playlist, with every address resolved against the playlist's own.
class MEDIAKIT_EXPORT HlsPlaylist
{
public:
    struct Variant {
        qint64 bandwidth = 0;
        QString resolution;
        double frameRate = 0;
        QString uri; // resolved
    };
    struct Segment {
        qint64 sequence = 0;
        double duration = 0; // seconds, as EXTINF gives it
        QString uri;         // resolved
        bool discontinuity = false; // an EXT-X-DISCONTINUITY stands before it
    };

    // What an address in the text is, for rewrite().
    enum UriKind { VariantUri, RenditionUri, SegmentUri, OtherUri };
    // Gets the kind, the resolved address and, for a variant, its index; returns the address to
    // write instead.
    using UriMapper = std::function<QString(UriKind kind, const QString &resolved, int variantIndex)>;

    // Parses `text` read from `base` (an http(s) URL or a local file URL).
    static HlsPlaylist parse(const QByteArray &text, const QUrl &base);
    // The same text with every address replaced by what `mapper` returns.
    static QByteArray rewrite(const QByteArray &text, const QUrl &base, const UriMapper &mapper);
    // True when `text` begins like a playlist.
    static bool looksLikePlaylist(const QByteArray &text);
    // The media playlist `text` begun at its segment that holds `seconds`, for a player that
    // cannot seek across timestamps that begin again: of what stands before that segment only the
    // tags that still hold for it are kept (keys, initialisation sections, the header), its media
    // sequence and discontinuity sequence numbers stay what they were, a byte range that followed
    // on from a dropped one names its offset, and EXT-X-START is dropped (the caller says where
    // to start). A master, or `seconds` in the first segment, gives `text` as it is.
    static QByteArray startingAt(const QByteArray &text, double seconds);

    bool isValid() const { return m_valid; }
    bool isMaster() const { return !m_variants.isEmpty(); }
    const QList<Variant> &variants() const { return m_variants; }
    const QList<Segment> &segments() const { return m_segments; }
    qint64 mediaSequence() const { return m_mediaSequence; }
    double targetDuration() const { return m_targetDuration; }
    bool hasEndList() const { return m_endList; }
    // The index of the segment whose time span holds `seconds` (counted from the first segment),
    // the last one for a time past the end; -1 without segments.
    int segmentAt(double seconds) const;
    // Where the run of segments that holds `seconds` begins, in seconds: a run is what lies
    // between two discontinuities, whose timestamps go on from one another; 0 for the first run.
    double runStart(double seconds) const;
    // EXT-X-START: where the playlist asks to be started, in seconds (a negative offset counts
    // from its end).
    bool hasStartOffset() const { return m_hasStart; }
    double startOffset() const { return m_startOffset; }

private:
    bool m_valid = false;
    QList<Variant> m_variants;
    QList<Segment> m_segments;
    qint64 m_mediaSequence = 0;
    double m_targetDuration = 0;
    bool m_endList = false;
    bool m_hasStart = false;
    double m_startOffset = 0;
};

} // namespace mediakit
