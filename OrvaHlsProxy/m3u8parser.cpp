/*
 * Splits a playlist's text into lines once and answers each question by scanning those lines
 * again, so the getters are const and can be called in any order. Single values come from the
 * first line with a matching tag. The variant and segment readers walk the lines in order, pair
 * each tag with a following address line and fill one record per pair. Segment numbering starts
 * from the media sequence, so a sequence number that cannot be held fails the whole segment list.
 */
#include "OrvaHlsProxy/m3u8parser.h"

#include "Common/playlist/playlistsyntax.h"
#include "OrvaHlsProxy/cnumber.h"

#include <QDebug>

#include <limits>
#include <sstream>
#include <strings.h>

namespace {

const std::string kStreamInf = "#EXT-X-STREAM-INF:";
const std::string kExtInf = "#EXTINF:";
const std::string kMediaSequence = "#EXT-X-MEDIA-SEQUENCE:";

bool StartsWith(const std::string &line, const std::string &tag)
{
    // A line shorter than the tag compares unequal, so short and empty lines need no check of
    // their own.
    return line.compare(0, tag.size(), tag) == 0;
}

bool IsUri(const std::string &line)
{
    return !line.empty() && line[0] != '#';
}

// Pieces between commas; a trailing comma adds no empty piece.
std::vector<std::string> SplitCommas(const std::string &text)
{
    // "9.5," gives one piece, "9.5,News" two, "9.5,News,Sport" three, and an empty text none.
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, ','))
        pieces.push_back(piece);
    return pieces;
}

} // namespace

M3U8Parser::M3U8Parser(const std::string &text)
{
    for (const QString &line : playlistsyntax::lines(QByteArray::fromStdString(text)))
        m_lines.push_back(line.toStdString());
}

bool M3U8Parser::IsValid() const
{
    // The header line alone is not enough: at least two more lines must follow it.
    return m_lines.size() >= 3 && StartsWith(m_lines.front(), "#EXTM3U");
}

bool M3U8Parser::IsMaster() const
{
    for (const std::string &line : m_lines) {
        if (StartsWith(line, kStreamInf))
            return true;
    }
    return false;
}

// The returned pointer is into m_lines and serves mainly as a found flag; when it is null, `value`
// is left as it was.
const std::string *M3U8Parser::FirstValue(const std::string &tag, std::string &value) const
{
    for (const std::string &line : m_lines) {
        if (StartsWith(line, tag)) {
            value = line.substr(tag.size());
            return &line;
        }
    }
    return nullptr;
}

std::string M3U8Parser::GetType() const
{
    const std::string tag = "#EXT-X-PLAYLIST-TYPE:";
    for (const std::string &line : m_lines) {
        if (!StartsWith(line, tag))
            continue;
        // Only the start of the value is compared, in either case, so "vod" counts as VOD. An
        // unknown value is passed over and the search goes on, ending in the fallback below.
        const char *value = line.c_str() + tag.size();
        if (strncasecmp(value, "VOD", 3) == 0)
            return "VOD";
        if (strncasecmp(value, "EVENT", 5) == 0)
            return "EVENT";
    }
    std::string unused;
    // Without a usable type tag, the end marker decides: a playlist that has it can grow no more
    // and counts as VOD, one without it as LIVE.
    return FirstValue("#EXT-X-ENDLIST", unused) ? "VOD" : "LIVE";
}

long long M3U8Parser::TagInteger(const std::string &tag) const
{
    std::string value;
    if (!FirstValue(tag, value))
        return 0;
    qint64 number = 0;
    switch (playlistsyntax::readInteger(QString::fromStdString(value), number)) {
    case playlistsyntax::IntegerRead::Read:
        return number;
    case playlistsyntax::IntegerRead::NotANumber:
        return 0;
    case playlistsyntax::IntegerRead::TooLarge:
        break;
    }
    // Reached only for a number that is too large. It is kept apart from the 0 of an absent or
    // unreadable tag, so that GetSegmentInfo can refuse to number from it.
    return -1;
}

long long M3U8Parser::GetSequenceNumber() const
{
    return TagInteger(kMediaSequence);
}

long long M3U8Parser::GetTargetDuration() const
{
    return TagInteger("#EXT-X-TARGETDURATION:");
}

bool M3U8Parser::GetStartOffset(double &seconds) const
{
    for (const std::string &line : m_lines) {
        if (playlistsyntax::readStart(QString::fromStdString(line), seconds))
            return true;
    }
    return false;
}

int M3U8Parser::GetVariantInfo(std::vector<Dic> &variants) const
{
    variants.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!StartsWith(m_lines[i], kStreamInf))
            continue;
        // The variant's address is the next address line; comments and tags may come between.
        size_t uri = i + 1;
        // The search also stops at the next variant tag, so a variant lacking an address is not
        // given the address of the one after it; the check below then returns -1.
        while (uri < m_lines.size() && !IsUri(m_lines[uri]) && !StartsWith(m_lines[uri], kStreamInf))
            ++uri;
        if (uri >= m_lines.size() || !IsUri(m_lines[uri]))
            return -1;
        Dic variant;
        variant.insert({"address", m_lines[uri]});
        variant.insert({"type", "unknown"});
        const playlistsyntax::Attributes attributes(QString::fromStdString(m_lines[i].substr(kStreamInf.size())));
        if (attributes.has(QStringLiteral("BANDWIDTH")))
            variant.insert({"bandwidth", attributes.integer(QStringLiteral("BANDWIDTH"))});
        if (attributes.has(QStringLiteral("RESOLUTION")))
            variant.insert({"resolution", attributes.value(QStringLiteral("RESOLUTION")).toStdString()});
        variants.push_back(std::move(variant));
        // Resumes after the address just used; the loop's own increment steps past it.
        i = uri;
    }
    return 0;
}

int M3U8Parser::GetSegmentInfo(std::vector<Dic> &segments) const
{
    segments.clear();
    // An absent media sequence gives 0, so numbering then starts at 0.
    long long number = GetSequenceNumber();
    if (number < 0)
        return -1;
    // What is in force when a segment's address comes: its key, its initialisation section, and
    // a byte range of the next segment only (without "@offset" it follows the previous range).
    // Each holds from where it stands, before or after the segment's EXTINF.
    playlistsyntax::KeyInForce key;
    std::string map;
    // -1 means that no range is waiting. A length of 0 or more belongs to the next listed segment
    // and is set back to -1 once used.
    qint64 rangeLength = -1;
    qint64 rangeOffset = 0;
    qint64 rangeEnd = 0;
    playlistsyntax::RangeRead range = playlistsyntax::RangeRead::Read;
    std::string tag;
    for (const std::string &line : m_lines) {
        if (StartsWith(line, kExtInf)) {
            // The first EXTINF after a segment is its own; later ones before the address are
            // passed over.
            if (tag.empty())
                tag = line;
        } else if (StartsWith(line, "#EXT-X-KEY:")) {
            key.read(QString::fromStdString(line));
        } else if (StartsWith(line, "#EXT-X-MAP:")) {
            map = line;
        } else if (StartsWith(line, "#EXT-X-BYTERANGE:")) {
            // The tag's name with its colon is 17 characters long. After a segment with "1000@0",
            // rangeEnd is 1000, so a following "500" without an offset is recorded as "500@1000".
            range = playlistsyntax::readByteRange(QString::fromStdString(line.substr(17)), rangeEnd, rangeLength,
                                                  rangeOffset);
            if (range != playlistsyntax::RangeRead::Read)
                qDebug() << (range == playlistsyntax::RangeRead::Refuse ? "refused byte range"
                                                                        : "passed over byte range")
                         << QString::fromStdString(line);
        }
        // An address with no EXTINF before it makes no record and takes no number.
        if (!IsUri(line) || tag.empty())
            continue;
        // A range of no file leaves nothing this playlist's segments can be cut from.
        if (range == playlistsyntax::RangeRead::Refuse) {
            segments.clear();
            return -1;
        }
        // A range without a length names no bytes: only its segment is passed over, its number
        // kept, as the player itself reads none of it.
        if (range == playlistsyntax::RangeRead::Skip) {
            // The skipped segment uses up its EXTINF and its range, so neither is carried over to
            // the next address.
            range = playlistsyntax::RangeRead::Read;
            rangeLength = -1;
            tag.clear();
            if (number == std::numeric_limits<long long>::max()) {
                segments.clear();
                return -1;
            }
            // The number still advances, because later segments' "no" and key tags are derived
            // from their place in the sequence.
            ++number;
            continue;
        }
        Dic segment;
        const std::vector<std::string> pieces = SplitCommas(tag.substr(kExtInf.size()));
        if (!pieces.empty())
            segment.insert({"duration", CDouble(pieces[0])});
        // A title is recorded only when there is exactly one comma-separated piece after the
        // duration; a title that itself contains a comma is left out.
        if (pieces.size() == 2)
            segment.insert({"title", pieces[1]});
        segment.insert({"address", line});
        // The segment's number goes into the key tag, so two segments under the same EXT-X-KEY can
        // get different tags.
        const QString keyTag = key.tagFor(number, QString());
        if (!keyTag.isEmpty())
            segment.insert({"key", keyTag.toStdString()});
        if (!map.empty())
            segment.insert({"map", map});
        if (rangeLength >= 0) {
            segment.insert({"byteRange", std::to_string(rangeLength) + "@" + std::to_string(rangeOffset)});
            // Moves on only when a segment with a range is listed; this is the point where a next
            // range without an offset begins.
            rangeEnd = playlistsyntax::rangeEnd(rangeOffset, rangeLength);
            rangeLength = -1;
        }
        // Every listed segment must leave room for the number of the one after it.
        if (number == std::numeric_limits<long long>::max()) {
            segments.clear();
            return -1;
        }
        segment.insert({"no", number++});
        segments.push_back(std::move(segment));
        // Marks the segment as finished: the next address needs an EXTINF of its own, while the
        // key and the map stay in force.
        tag.clear();
    }
    return 0;
}
