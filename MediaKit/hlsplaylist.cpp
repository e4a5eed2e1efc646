#include "MediaKit/hlsplaylist.h"

#include "Common/playlist/playlistsyntax.h"

#include <QRegularExpression>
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
            p.m_segments.append(s);
            pendingDuration = -1;
        }
    }
    return p;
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
