#include "MediaKit/hlsplaylist.h"

#include "Common/playlist/playlistsyntax.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <limits>

namespace mediakit {

namespace {

// The text's lines as they stand, without their line ends, for a rewrite that keeps them.
QList<QString> rawLines(const QByteArray &text)
{
    QList<QString> out;
    for (const QByteArray &raw : text.split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r'))
            line.chop(1);
        out.append(QString::fromUtf8(line));
    }
    return out;
}

} // namespace

bool HlsPlaylist::looksLikePlaylist(const QByteArray &text)
{
    QByteArray head = text.left(64).trimmed();
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3);
    return head.startsWith("#EXTM3U");
}

HlsPlaylist HlsPlaylist::parse(const QByteArray &text, const QUrl &base)
{
    HlsPlaylist p;
    if (!looksLikePlaylist(text))
        return p;
    p.m_valid = true;
    const playlistsyntax::Resolver absolute(base.toString(QUrl::FullyEncoded));
    bool pendingVariant = false;
    Variant variant;
    double pendingDuration = -1;
    bool pendingDiscontinuity = false;
    qint64 sequence = 0;
    for (const QString &l : playlistsyntax::lines(text)) {
        if (!playlistsyntax::isUri(l)) {
            if (l.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
                const playlistsyntax::Attributes a(playlistsyntax::tagValue(l));
                variant = Variant();
                variant.bandwidth = a.integer(QStringLiteral("BANDWIDTH"));
                variant.resolution = a.value(QStringLiteral("RESOLUTION"));
                variant.frameRate = a.number(QStringLiteral("FRAME-RATE"));
                pendingVariant = true;
            } else if (l.startsWith(QLatin1String("#EXT-X-MEDIA-SEQUENCE:"))) {
                // Not a number that can be counted forward from: the playlist is broken.
                if (playlistsyntax::readInteger(playlistsyntax::tagValue(l), sequence)
                    != playlistsyntax::IntegerRead::Read)
                    return HlsPlaylist();
                p.m_mediaSequence = sequence;
            } else if (l.startsWith(QLatin1String("#EXT-X-TARGETDURATION:"))) {
                p.m_targetDuration = playlistsyntax::tagValue(l).trimmed().toDouble();
            } else if (l.startsWith(QLatin1String("#EXTINF:"))) {
                pendingDuration = playlistsyntax::leadingNumber(playlistsyntax::tagValue(l));
            } else if (playlistsyntax::isTag(l, QLatin1String("#EXT-X-DISCONTINUITY"))) {
                pendingDiscontinuity = true;
            } else if (l.startsWith(QLatin1String("#EXT-X-ENDLIST"))) {
                p.m_endList = true;
            } else if (l.startsWith(QLatin1String("#EXT-X-START:"))) {
                const playlistsyntax::Attributes a(playlistsyntax::tagValue(l));
                p.m_hasStart = a.has(QStringLiteral("TIME-OFFSET"));
                p.m_startOffset = a.number(QStringLiteral("TIME-OFFSET"));
            }
            continue;
        }
        if (pendingVariant) {
            variant.uri = absolute(l);
            p.m_variants.append(variant);
            pendingVariant = false;
        } else if (pendingDuration >= 0) {
            // Every listed segment must leave room for the number of the one after it.
            if (sequence == std::numeric_limits<qint64>::max())
                return HlsPlaylist();
            Segment s;
            s.sequence = sequence++;
            s.duration = pendingDuration;
            s.uri = absolute(l);
            s.discontinuity = pendingDiscontinuity;
            p.m_segments.append(s);
            pendingDuration = -1;
            pendingDiscontinuity = false;
        }
    }
    return p;
}

int HlsPlaylist::segmentAt(double seconds) const
{
    double end = 0;
    for (int i = 0; i < m_segments.size(); ++i) {
        end += m_segments.at(i).duration;
        if (seconds < end)
            return i;
    }
    return m_segments.size() - 1;
}

double HlsPlaylist::runStart(double seconds) const
{
    const int at = segmentAt(seconds);
    double start = 0;
    double run = 0;
    for (int i = 0; i <= at; ++i) {
        if (m_segments.at(i).discontinuity)
            run = start;
        start += m_segments.at(i).duration;
    }
    return run;
}

QByteArray HlsPlaylist::startingAt(const QByteArray &text, double seconds)
{
    const HlsPlaylist playlist = parse(text, QUrl());
    if (!playlist.isValid() || playlist.isMaster())
        return text;
    // Half a millisecond on: a run's start that the caller added up from the same durations
    // holds the run's first segment, not the one before it.
    const int first = playlist.segmentAt(seconds + 0.0005);
    if (first <= 0)
        return text;
    int droppedDiscontinuities = 0;
    for (int i = 0; i < first; ++i)
        droppedDiscontinuities += playlist.segments().at(i).discontinuity ? 1 : 0;
    qint64 discontinuityBase = 0;
    for (const QString &l : playlistsyntax::lines(text)) {
        if (playlistsyntax::isTag(l, QLatin1String("#EXT-X-DISCONTINUITY-SEQUENCE")))
            playlistsyntax::readInteger(playlistsyntax::tagValue(l), discontinuityBase);
    }
    // What belongs to one segment alone, and the numbers written anew.
    static const QLatin1String dropped[] = {QLatin1String("#EXTINF"),
                                            QLatin1String("#EXT-X-BYTERANGE"),
                                            QLatin1String("#EXT-X-DISCONTINUITY"),
                                            QLatin1String("#EXT-X-PROGRAM-DATE-TIME"),
                                            QLatin1String("#EXT-X-DATERANGE"),
                                            QLatin1String("#EXT-X-GAP"),
                                            QLatin1String("#EXT-X-BITRATE"),
                                            QLatin1String("#EXT-X-PART"),
                                            QLatin1String("#EXT-X-MEDIA-SEQUENCE"),
                                            QLatin1String("#EXT-X-DISCONTINUITY-SEQUENCE")};
    const auto isDropped = [](const QString &l) {
        return std::any_of(std::begin(dropped), std::end(dropped),
                           [&l](const QLatin1String &tag) { return playlistsyntax::isTag(l, tag); });
    };

    QByteArray kept;
    QByteArray rest;
    int segment = 0; // segments whose address came already
    bool pendingExtinf = false;
    qint64 rangeEnd = 0;    // where a range without an offset begins: after the last segment's
    qint64 segmentEnd = -1; // the range of the segment being read ends here; -1 none
    bool firstRange = true; // the first kept segment's range is still to come
    const QList<QString> raw = rawLines(text);
    int head = 0;
    while (head < raw.size() && !raw.at(head).contains(QLatin1String("#EXTM3U")))
        ++head;
    for (int n = head + 1; n < raw.size(); ++n) {
        const QString &line = raw.at(n);
        const QString l = line.trimmed();
        if (playlistsyntax::isTag(l, QLatin1String("#EXT-X-START")))
            continue;
        const bool isSegmentUri = playlistsyntax::isUri(l) && pendingExtinf;
        if (playlistsyntax::isTag(l, QLatin1String("#EXTINF")))
            pendingExtinf = true;
        if (segment >= first) {
            QString written = line;
            if (segment == first && firstRange && playlistsyntax::isTag(l, QLatin1String("#EXT-X-BYTERANGE"))) {
                firstRange = false;
                if (!l.contains(QLatin1Char('@')))
                    written = l + QLatin1Char('@') + QString::number(rangeEnd);
            }
            rest += written.toUtf8() + '\n';
        } else if (playlistsyntax::isTag(l, QLatin1String("#EXT-X-BYTERANGE"))) {
            qint64 length = 0;
            qint64 offset = 0;
            if (playlistsyntax::readByteRange(playlistsyntax::tagValue(l), rangeEnd, length, offset)
                == playlistsyntax::RangeRead::Read)
                segmentEnd = playlistsyntax::rangeEnd(offset, length);
        } else if (!playlistsyntax::isUri(l) && !isDropped(l)) {
            kept += line.toUtf8() + '\n';
        }
        if (isSegmentUri) {
            if (segment < first) {
                rangeEnd = segmentEnd >= 0 ? segmentEnd : 0;
                segmentEnd = -1;
            }
            ++segment;
            pendingExtinf = false;
        }
    }
    QByteArray numbers = "#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(playlist.segments().at(first).sequence) + '\n';
    if (discontinuityBase + droppedDiscontinuities > 0)
        numbers +=
            "#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number(discontinuityBase + droppedDiscontinuities) + '\n';
    QByteArray out = raw.value(head).toUtf8() + '\n' + numbers + kept + rest;
    // The split leaves one empty piece after a final line end; do not add a second one.
    if (out.endsWith("\n\n"))
        out.chop(1);
    return out;
}

QByteArray HlsPlaylist::rewrite(const QByteArray &text, const QUrl &base, const UriMapper &mapper)
{
    static const QRegularExpression uriAttribute(QStringLiteral("URI=\"([^\"]*)\""));
    const playlistsyntax::Resolver absolute(base.toString(QUrl::FullyEncoded));
    QByteArray out;
    bool pendingVariant = false;
    int variantIndex = 0;
    for (const QString &line : rawLines(text)) {
        const QString l = line.trimmed();
        QString written = line;
        if (l.startsWith(QLatin1Char('#'))) {
            if (l.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
                pendingVariant = true;
            } else {
                const QRegularExpressionMatch m =
                    line.contains(QLatin1String("URI=")) ? uriAttribute.match(line) : QRegularExpressionMatch();
                if (m.hasMatch()) {
                    // Alternative renditions are playlists the player reloads; keys, init
                    // sections and the like are read once, straight from their origin.
                    const UriKind kind = l.startsWith(QLatin1String("#EXT-X-MEDIA:")) ? RenditionUri : OtherUri;
                    const QString mapped = mapper(kind, absolute(m.captured(1)), -1);
                    written = line.left(m.capturedStart(1)) + mapped + line.mid(m.capturedEnd(1));
                }
            }
        } else if (!l.isEmpty()) {
            if (pendingVariant) {
                written = mapper(VariantUri, absolute(l), variantIndex++);
                pendingVariant = false;
            } else {
                written = mapper(SegmentUri, absolute(l), -1);
            }
        }
        out += written.toUtf8();
        out += '\n';
    }
    // The split leaves one empty piece after a final line end; do not add a second one.
    if (out.endsWith("\n\n"))
        out.chop(1);
    return out;
}

} // namespace mediakit
