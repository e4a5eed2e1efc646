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

    bool isValid() const { return m_valid; }
    bool isMaster() const { return !m_variants.isEmpty(); }
    const QList<Variant> &variants() const { return m_variants; }
    const QList<Segment> &segments() const { return m_segments; }
    qint64 mediaSequence() const { return m_mediaSequence; }
    double targetDuration() const { return m_targetDuration; }
    bool hasEndList() const { return m_endList; }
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
