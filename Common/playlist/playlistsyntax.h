#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

// What every reader of an HLS playlist (RFC 8216) reads the same way, and what each used to
// read in its own way: the lines, a tag's attribute list with its numbers, and an address made
// absolute against the playlist's own (RFC 3986, section 5). Each reader keeps its own rules
// above these. Header only: the media layer reads playlists too and links no other library.
namespace playlistsyntax {

// The playlist's lines, without line ends (LF or CR LF) and the white space around them, a
// leading byte-order mark dropped; blank and white-space-only lines are left out.
inline QStringList lines(const QByteArray &text)
{
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList out;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

// A line that names a playlist or a segment; the others are tags and comments.
inline bool isUri(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char('#'));
}

// Whether the line is the tag `name` (given with its '#', without its ':'): "#EXTINF" is not
// "#EXTINFO", and a tag without a value is the tag.
inline bool isTag(const QString &line, const QLatin1String &name)
{
    return line.startsWith(name) && (line.size() == name.size() || line.at(name.size()) == QLatin1Char(':'));
}

// What follows a tag line's first ':'; "" without one.
inline QString tagValue(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.mid(colon + 1);
}

// The decimal number the text begins with, in the C locale whatever the process's: "4.004,"
// gives 4.004, "x" 0.
inline double leadingNumber(const QString &text)
{
    // strtod would read the process's decimal point, which Qt takes from the desktop's locale.
    const QByteArray latin = text.trimmed().toLatin1();
    int end = 0;
    const auto digits = [&] {
        const int from = end;
        while (end < latin.size() && latin.at(end) >= '0' && latin.at(end) <= '9')
            ++end;
        return end > from;
    };
    if (end < latin.size() && (latin.at(end) == '-' || latin.at(end) == '+'))
        ++end;
    bool any = digits();
    if (end < latin.size() && latin.at(end) == '.') {
        ++end;
        any = digits() || any;
    }
    if (any && end < latin.size() && (latin.at(end) == 'e' || latin.at(end) == 'E')) {
        const int mantissaEnd = end;
        ++end;
        if (end < latin.size() && (latin.at(end) == '-' || latin.at(end) == '+'))
            ++end;
        if (!digits())
            end = mantissaEnd;
    }
    const double value = any ? latin.left(end).toDouble() : 0.0;
    return std::isfinite(value) ? value : 0.0;
}

// How a decimal integer (RFC 8216, 4.2) of a tag reads.
enum class IntegerRead { Read, NotANumber, TooLarge };

// The decimal integer a tag's value holds: digits (white space around them, and a fraction after
// them, as "10.5" for a target duration, are let pass), its value within what 64 bits hold. A
// sign is no part of one. A number too large is refused as such, never wrapped or read as 0,
// so a reader can refuse the playlist that writes it.
inline IntegerRead readInteger(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    int i = 0;
    qint64 number = 0;
    for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i) {
        if (__builtin_mul_overflow(number, qint64(10), &number)
            || __builtin_add_overflow(number, qint64(t.at(i).unicode() - '0'), &number))
            return IntegerRead::TooLarge;
    }
    if (i == 0)
        return IntegerRead::NotANumber;
    if (i < t.size()) {
        if (t.at(i) != QLatin1Char('.'))
            return IntegerRead::NotANumber;
        for (int f = i + 1; f < t.size(); ++f) {
            if (t.at(f) < QLatin1Char('0') || t.at(f) > QLatin1Char('9'))
                return IntegerRead::NotANumber;
        }
    }
    value = number;
    return IntegerRead::Read;
}

// How one EXT-X-BYTERANGE line reads.
enum class RangeRead {
    Read,   // a range of its segment
    Skip,   // no length: its segment names no bytes, and only it is passed over
    Refuse, // a number signed or past 64 bits: a range of no file, and the playlist is refused
};

// One EXT-X-BYTERANGE value, "length[@offset]"; without an offset the range follows on from
// `previousEnd`. A malformed offset ("587500@") reads as 0, as FFmpeg reads it, so that every
// road plays the bytes the player itself would read from the same line.
inline RangeRead readByteRange(const QString &value, qint64 previousEnd, qint64 &length, qint64 &offset)
{
    const int at = value.indexOf(QLatin1Char('@'));
    const auto read = [](const QString &text, qint64 &number) {
        if (text.trimmed().startsWith(QLatin1Char('-')))
            return IntegerRead::TooLarge;
        return text.contains(QLatin1Char('.')) ? IntegerRead::NotANumber : readInteger(text, number);
    };
    qint64 l = 0;
    qint64 o = previousEnd;
    switch (read(at < 0 ? value : value.left(at), l)) {
    case IntegerRead::TooLarge:
        return RangeRead::Refuse;
    case IntegerRead::NotANumber:
        return RangeRead::Skip;
    case IntegerRead::Read:
        break;
    }
    if (at >= 0) {
        switch (read(value.mid(at + 1), o)) {
        case IntegerRead::TooLarge:
            return RangeRead::Refuse;
        case IntegerRead::NotANumber:
            o = 0;
            break;
        case IntegerRead::Read:
            break;
        }
    }
    qint64 end = 0;
    if (__builtin_add_overflow(o, l, &end))
        return RangeRead::Refuse;
    length = l;
    offset = o;
    return RangeRead::Read;
}

// A tag's attribute list: NAME=value pairs separated by commas, a quoted string keeping its
// commas and losing its quotes. Names are matched exactly, so AVERAGE-BANDWIDTH is never
// BANDWIDTH.
class Attributes
{
public:
    explicit Attributes(const QString &list)
    {
        int i = 0;
        const int n = list.size();
        while (i < n) {
            const int eq = list.indexOf(QLatin1Char('='), i);
            if (eq < 0)
                break;
            const QString name = list.mid(i, eq - i).trimmed();
            int j = eq + 1;
            while (j < n && list.at(j) == QLatin1Char(' '))
                ++j;
            QString value;
            if (j < n && list.at(j) == QLatin1Char('"')) {
                const int close = list.indexOf(QLatin1Char('"'), j + 1);
                const int end = close < 0 ? n : close;
                value = list.mid(j + 1, end - j - 1);
                const int comma = list.indexOf(QLatin1Char(','), end);
                i = comma < 0 ? n : comma + 1;
            } else {
                const int comma = list.indexOf(QLatin1Char(','), j);
                const int end = comma < 0 ? n : comma;
                value = list.mid(j, end - j).trimmed();
                i = end + 1;
            }
            m_pairs.append({name, value});
        }
    }

    // A reader that also takes names written in another case says so; the whole name is still
    // compared.
    bool has(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        for (const auto &pair : m_pairs) {
            if (pair.first.compare(name, cs) == 0)
                return true;
        }
        return false;
    }
    QString value(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        for (const auto &pair : m_pairs) {
            if (pair.first.compare(name, cs) == 0)
                return pair.second;
        }
        return QString();
    }
    // Every pair in the order written.
    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }
    // A decimal number; one written with a fraction ("1200000.0") counts by its whole part.
    qint64 integer(const QString &name, qint64 fallback = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        const QString text = value(name, cs);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = leadingNumber(text);
        // A number past what 64 bits hold is no number a playlist means.
        const bool inRange = (number > 0 || text.startsWith(QLatin1Char('0'))) && number < 9.0e18;
        return inRange ? qint64(number) : fallback;
    }
    double number(const QString &name, double fallback = 0) const
    {
        const QString text = value(name);
        return text.isEmpty() ? fallback : leadingNumber(text);
    }

private:
    QList<QPair<QString, QString>> m_pairs;
};

// Whether a master playlist names an audio rendition of its own (EXT-X-MEDIA, TYPE=AUDIO, with
// a URI): its variants then carry no sound, and a reader that follows the variants alone plays
// a silent picture.
inline bool namesAudioRendition(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!isTag(line, QLatin1String("#EXT-X-MEDIA")))
            continue;
        const Attributes attributes(tagValue(line));
        if (attributes.value(QStringLiteral("TYPE")) == QLatin1String("AUDIO") && attributes.has(QStringLiteral("URI")))
            return true;
    }
    return false;
}

// Whether a playlist fetched over the network may name `address` (absolute): only network
// addresses. A local file it names would be read by the player, or handed on by us, as if the
// viewer had asked for it.
inline bool isNetworkAddress(const QString &address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Whether a playlist read from `base` may name `address` (both absolute): one from the network
// names network addresses only; one the program wrote itself (a local file) names what it likes.
inline bool mayName(const QString &base, const QString &address)
{
    return !isNetworkAddress(base) || isNetworkAddress(address);
}

// The same for the URI of a tag line (EXT-X-KEY, EXT-X-MAP) made absolute; a tag without one
// names nothing.
inline bool tagMayName(const QString &base, const QString &line)
{
    const Attributes attributes(tagValue(line));
    return !attributes.has(QStringLiteral("URI")) || mayName(base, attributes.value(QStringLiteral("URI")));
}

// The bytes of a data: address (RFC 2397), base64 or percent-encoded; false when it is none or
// longer than `largest` bytes. Read only up to a length that such a value can have, so that a
// playlist cannot make us decode megabytes.
inline bool dataBytes(const QString &address, int largest, QByteArray &bytes)
{
    if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || address.size() > 64 + 2 * 3 * largest)
        return false;
    const int comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    const QString header = address.mid(5, comma - 5);
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        bytes = *decoded;
    } else {
        bytes = QByteArray::fromPercentEncoding(payload);
    }
    return bytes.size() <= largest;
}

// An AES-128 key written into the playlist itself (RFC 8216, 5.2: 16 octets) as a data:
// address; empty when the address is none.
inline QByteArray inlineKey(const QString &address)
{
    constexpr int kKeyBytes = 16;
    QByteArray bytes;
    return dataBytes(address, kKeyBytes, bytes) && bytes.size() == kKeyBytes ? bytes : QByteArray();
}

// Whether an EXT-X-KEY line may stand in a playlist read from `base`: what tagMayName lets
// stand, or a key carried inline. A data: address names no file, and its bytes are the key.
inline bool keyMayName(const QString &base, const QString &line)
{
    const Attributes attributes(tagValue(line));
    return tagMayName(base, line) || !inlineKey(attributes.value(QStringLiteral("URI"))).isEmpty();
}

// `reference` made absolute against `base`, the address the playlist came from, as RFC 3986
// resolves it: an address with a scheme is kept, "//host/x" takes the base's scheme, "/x" its
// scheme and host, and a relative one joins the base's folder with "." and ".." steps taken
// out; the reference's own query is kept. A base that is a local path or a file URL gives a
// clean local path.
inline QString resolve(const QString &base, const QString &reference)
{
    const QString ref = reference.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(ref).hasMatch())
        return ref;
    const QUrl baseUrl(base, QUrl::TolerantMode);
    const bool local = baseUrl.isLocalFile() || baseUrl.scheme().isEmpty();
    if (local) {
        const QString folder = QFileInfo(baseUrl.isLocalFile() ? baseUrl.toLocalFile() : base).absolutePath();
        return QDir::cleanPath(QDir::isAbsolutePath(ref) ? ref : folder + QLatin1Char('/') + ref);
    }
    return baseUrl.resolved(QUrl(ref, QUrl::TolerantMode)).toString(QUrl::FullyEncoded);
}

// `resolve` against one base, for the many addresses of one playlist: the base is read once,
// and a plain reference (a relative or absolute path without "." or ".." steps, its query and
// path in characters an address writes as they are) is joined to it without reading it as a URL,
// which costs a few microseconds an address: a two-hour programme lists thousands of segments.
// Every other reference goes through `resolve`, so the result is always the same as resolve's.
class Resolver
{
public:
    explicit Resolver(const QString &base)
        : m_base(base)
    {
        const QUrl url(base, QUrl::TolerantMode);
        if (url.isLocalFile() || url.scheme().isEmpty() || !url.isValid())
            return;
        // The base's folder and root as resolution itself gives them.
        m_folder = resolve(base, QStringLiteral("x"));
        m_root = resolve(base, QStringLiteral("/x"));
        m_fast = m_folder.endsWith(QLatin1Char('x')) && m_root.endsWith(QLatin1Char('x'));
        m_folder.chop(1);
        m_root.chop(2);
    }

    QString operator()(const QString &reference) const
    {
        if (hasScheme(reference))
            return reference;
        if (m_fast && isPlain(reference))
            return (reference.startsWith(QLatin1Char('/')) ? m_root : m_folder) + reference;
        return resolve(m_base, reference);
    }

private:
    // What resolve keeps as it stands: a scheme, and no white space around it to trim.
    static bool hasScheme(const QString &ref)
    {
        const auto isLetter = [](ushort u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); };
        if (ref.isEmpty() || !isLetter(ref.at(0).unicode()) || ref.back().isSpace())
            return false;
        for (int i = 1; i < ref.size(); ++i) {
            const ushort u = ref.at(i).unicode();
            if (u == ':')
                return true;
            if (!isLetter(u) && !(u >= '0' && u <= '9') && u != '+' && u != '.' && u != '-')
                return false;
        }
        return false;
    }

    // Read in one pass without a copy: this is what every address of the playlist costs.
    static bool isPlain(const QString &ref)
    {
        if (ref.isEmpty() || ref.startsWith(QLatin1String("//")) || ref.at(0) == QLatin1Char('?'))
            return false;
        const auto isDotStep = [&ref](int from, int to) {
            const int n = to - from;
            return (n == 1 || n == 2) && ref.at(from) == QLatin1Char('.')
                   && (n == 1 || ref.at(from + 1) == QLatin1Char('.'));
        };
        bool inQuery = false;
        int stepStart = 0;
        const int size = ref.size();
        for (int i = 0; i < size; ++i) {
            const ushort u = ref.at(i).unicode();
            if (!inQuery && (u == '/' || u == '?')) {
                if (isDotStep(stepStart, i))
                    return false;
                stepStart = i + 1;
                inQuery = u == '?';
                continue;
            }
            const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                               || u == '.' || u == '_' || u == '~' || (inQuery && (u == '=' || u == '&' || u == '/'));
            if (!plain)
                return false;
        }
        return inQuery || !isDotStep(stepStart, size);
    }

    QString m_base;
    QString m_folder; // ends with '/'
    QString m_root;   // scheme and authority, without the path's '/'
    bool m_fast = false;
};

// Where a byte range without "@offset" begins after one of `length` bytes at `offset`; a sum
// past what 64 bits hold stays at their largest.
inline qint64 rangeEnd(qint64 offset, qint64 length)
{
    qint64 end = 0;
    return __builtin_add_overflow(offset, length, &end) ? std::numeric_limits<qint64>::max() : end;
}

// A tag line (EXT-X-KEY, EXT-X-MAP) as a playlist written elsewhere must carry it: its
// attributes in their order, the URI made absolute against `base` (kept as written when `base`
// is empty), `extra` attributes added.
inline QString withAbsoluteUri(const QString &line, const QString &base, const QString &extra = QString())
{
    static const QStringList quoted = {QStringLiteral("URI"), QStringLiteral("BYTERANGE"), QStringLiteral("KEYFORMAT"),
                                       QStringLiteral("KEYFORMATVERSIONS")};
    const Attributes attributes(tagValue(line));
    QStringList parts;
    for (const auto &pair : attributes.pairs()) {
        const QByteArray key = pair.first == QLatin1String("URI") ? inlineKey(pair.second) : QByteArray();
        // An inline key is written in the one form FFmpeg reads as RFC 2397 does: it decodes
        // base64 but takes percent-encoded bytes as they are written.
        const QString value = !key.isEmpty() ? QStringLiteral("data:application/octet-stream;base64,")
                                                   + QString::fromLatin1(key.toBase64())
                              : pair.first == QLatin1String("URI") && !base.isEmpty() ? resolve(base, pair.second)
                                                                                      : pair.second;
        parts << (quoted.contains(pair.first) ? QStringLiteral("%1=\"%2\"").arg(pair.first, value)
                                               : pair.first + QLatin1Char('=') + value);
    }
    if (!extra.isEmpty())
        parts << extra;
    return line.left(line.indexOf(QLatin1Char(':'))) + QLatin1Char(':') + parts.join(QLatin1Char(','));
}

// The key in force while a media playlist is read: the EXT-X-KEY to write before each segment it
// encrypts. An IV the origin leaves out is the segment's media sequence number as 128 bits;
// written out, it holds in a playlist that numbers its segments otherwise.
class KeyInForce
{
public:
    void read(const QString &tag)
    {
        const Attributes a(tagValue(tag));
        const bool none = a.value(QStringLiteral("METHOD")) == QLatin1String("NONE");
        m_line = none ? QString() : tag;
        m_implicitIv = !none && !a.has(QStringLiteral("IV"));
    }
    // "" while no key is in force.
    QString tagFor(qint64 sequence, const QString &base) const
    {
        if (m_line.isEmpty())
            return QString();
        return withAbsoluteUri(m_line, base,
                               m_implicitIv ? QStringLiteral("IV=0x%1").arg(quint64(sequence), 32, 16, QLatin1Char('0'))
                                            : QString());
    }

private:
    QString m_line;
    bool m_implicitIv = false;
};

// The TIME-OFFSET of an EXT-X-START line, in seconds; false when the line is none or names no
// offset.
inline bool readStart(const QString &line, double &seconds)
{
    if (!isTag(line, QLatin1String("#EXT-X-START")))
        return false;
    const Attributes attributes(tagValue(line));
    if (!attributes.has(QStringLiteral("TIME-OFFSET")))
        return false;
    seconds = attributes.number(QStringLiteral("TIME-OFFSET"));
    return true;
}

// Where an EXT-X-START offset asks a programme of `duration` seconds to start, counted from its
// beginning (RFC 8216, 4.3.5.2): a negative offset counts back from its end, and one past either
// end stands at that end.
inline double startPosition(double offset, double duration)
{
    const double length = std::max(0.0, duration);
    return std::min(length, std::max(0.0, offset < 0 ? length + offset : offset));
}

// The segment of a list of `durations` (seconds) where an EXT-X-START offset asks play to
// start: the one holding that position, the last one for its very end; 0 for an empty list.
inline size_t startSegment(double offset, const std::vector<double> &durations)
{
    double total = 0;
    for (double d : durations)
        total += d;
    const double from = startPosition(offset, total);
    double end = 0;
    for (size_t i = 0; i < durations.size(); ++i) {
        end += durations[i];
        if (from < end)
            return i;
    }
    return durations.empty() ? 0 : durations.size() - 1;
}

// The duration written for a segment of a playlist that the player is given one segment at a
// time (the proxy's answers, the cache's windows before the last). FFmpeg reads such a playlist
// again only once its last segment's duration has passed since the last reading, when a short
// segment has all but played out and the next comes too late; announced shorter, the next one
// is read in time. Written with up to six significant digits.
inline QString earlyReloadDuration(double seconds)
{
    return QString::number(std::max(0.5, seconds - 3.0), 'g', 6);
}

} // namespace playlistsyntax
