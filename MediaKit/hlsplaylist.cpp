#include "hlsplaylist.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <limits>

namespace mediakit {

namespace {

// Splits an attribute list (KEY=VALUE,KEY="quoted, value") into its pairs.
QHash<QString, QString> attributes(const QString &list)
{
    QHash<QString, QString> out;
    int i = 0;
    const int n = list.size();
    while (i < n) {
        const int eq = list.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = list.mid(i, eq - i).trimmed();
        int j = eq + 1;
        QString value;
        if (j < n && list.at(j) == QLatin1Char('"')) {
            const int close = list.indexOf(QLatin1Char('"'), j + 1);
            const int end = close < 0 ? n : close;
            value = list.mid(j + 1, end - j - 1);
            j = end + 1;
            const int comma = list.indexOf(QLatin1Char(','), j);
            i = comma < 0 ? n : comma + 1;
        } else {
            const int comma = list.indexOf(QLatin1Char(','), j);
            const int end = comma < 0 ? n : comma;
            value = list.mid(j, end - j).trimmed();
            i = end + 1;
        }
        out.insert(key, value);
    }
    return out;
}

bool hasScheme(const QString &uri)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(uri).hasMatch();
}

QString tagValue(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.mid(colon + 1);
}

QList<QString> lines(const QByteArray &text)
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

QString HlsPlaylist::resolve(const QUrl &base, const QString &uri)
{
    const QString trimmed = uri.trimmed();
    if (hasScheme(trimmed))
        return trimmed;
    if (base.isLocalFile()) {
        if (QDir::isAbsolutePath(trimmed))
            return QDir::cleanPath(trimmed);
        return QDir::cleanPath(QFileInfo(base.toLocalFile()).absolutePath() + QLatin1Char('/') + trimmed);
    }
    return base.resolved(QUrl(trimmed)).toString(QUrl::FullyEncoded);
}

HlsPlaylist HlsPlaylist::parse(const QByteArray &text, const QUrl &base)
{
    HlsPlaylist p;
    if (!looksLikePlaylist(text))
        return p;
    p.m_valid = true;
    bool pendingVariant = false;
    Variant variant;
    double pendingDuration = -1;
    qint64 sequence = 0;
    for (const QString &line : lines(text)) {
        const QString l = line.trimmed();
        if (l.isEmpty())
            continue;
        if (l.startsWith(QLatin1Char('#'))) {
            if (l.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
                const QHash<QString, QString> a = attributes(tagValue(l));
                variant = Variant();
                variant.bandwidth = a.value(QStringLiteral("BANDWIDTH")).toLongLong();
                variant.resolution = a.value(QStringLiteral("RESOLUTION"));
                variant.frameRate = a.value(QStringLiteral("FRAME-RATE")).toDouble();
                pendingVariant = true;
            } else if (l.startsWith(QLatin1String("#EXT-X-MEDIA-SEQUENCE:"))) {
                bool ok = false;
                sequence = tagValue(l).trimmed().toLongLong(&ok);
                // Not a number that can be counted forward from: the playlist is broken.
                if (!ok || sequence < 0)
                    return HlsPlaylist();
                p.m_mediaSequence = sequence;
            } else if (l.startsWith(QLatin1String("#EXT-X-TARGETDURATION:"))) {
                p.m_targetDuration = tagValue(l).trimmed().toDouble();
            } else if (l.startsWith(QLatin1String("#EXTINF:"))) {
                pendingDuration = tagValue(l).section(QLatin1Char(','), 0, 0).trimmed().toDouble();
            } else if (l.startsWith(QLatin1String("#EXT-X-ENDLIST"))) {
                p.m_endList = true;
            }
            continue;
        }
        if (pendingVariant) {
            variant.uri = resolve(base, l);
            p.m_variants.append(variant);
            pendingVariant = false;
        } else if (pendingDuration >= 0) {
            // Every listed segment must leave room for the number of the one after it.
            if (sequence == std::numeric_limits<qint64>::max())
                return HlsPlaylist();
            Segment s;
            s.sequence = sequence++;
            s.duration = pendingDuration;
            s.uri = resolve(base, l);
            p.m_segments.append(s);
            pendingDuration = -1;
        }
    }
    return p;
}

QByteArray HlsPlaylist::rewrite(const QByteArray &text, const QUrl &base, const UriMapper &mapper)
{
    static const QRegularExpression uriAttribute(QStringLiteral("URI=\"([^\"]*)\""));
    QByteArray out;
    bool pendingVariant = false;
    int variantIndex = 0;
    for (const QString &line : lines(text)) {
        const QString l = line.trimmed();
        QString written = line;
        if (l.startsWith(QLatin1Char('#'))) {
            if (l.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
                pendingVariant = true;
            } else {
                const QRegularExpressionMatch m = uriAttribute.match(line);
                if (m.hasMatch()) {
                    // Alternative renditions are playlists the player reloads; keys, init
                    // sections and the like are read once, straight from their origin.
                    const UriKind kind = l.startsWith(QLatin1String("#EXT-X-MEDIA:")) ? RenditionUri : OtherUri;
                    const QString mapped = mapper(kind, resolve(base, m.captured(1)), -1);
                    written = line.left(m.capturedStart(1)) + mapped + line.mid(m.capturedEnd(1));
                }
            }
        } else if (!l.isEmpty()) {
            if (pendingVariant) {
                written = mapper(VariantUri, resolve(base, l), variantIndex++);
                pendingVariant = false;
            } else {
                written = mapper(SegmentUri, resolve(base, l), -1);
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
