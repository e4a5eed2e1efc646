#include "m3u8parser.h"

#include "cnumber.h"

#include <sstream>
#include <strings.h>

namespace {

const std::string kStreamInf = "#EXT-X-STREAM-INF:";
const std::string kExtInf = "#EXTINF:";
const std::string kMediaSequence = "#EXT-X-MEDIA-SEQUENCE:";

bool StartsWith(const std::string &line, const std::string &tag)
{
    return line.compare(0, tag.size(), tag) == 0;
}

std::string Trim(const std::string &text)
{
    const char *space = " \t\n\v\f\r";
    const std::string::size_type first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Pieces between commas; a trailing comma adds no empty piece.
std::vector<std::string> SplitCommas(const std::string &text)
{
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
    std::string::size_type from = 0;
    while (from < text.size()) {
        std::string::size_type end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        if (end > from)
            m_lines.push_back(Trim(text.substr(from, end - from)));
        from = end + 1;
    }
}

bool M3U8Parser::IsValid() const
{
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
        const char *value = line.c_str() + tag.size();
        if (strncasecmp(value, "VOD", 3) == 0)
            return "VOD";
        if (strncasecmp(value, "EVENT", 5) == 0)
            return "EVENT";
    }
    std::string unused;
    return FirstValue("#EXT-X-ENDLIST", unused) ? "VOD" : "LIVE";
}

long long M3U8Parser::GetSequenceNumber() const
{
    std::string value;
    return FirstValue(kMediaSequence, value) ? CLongLong(value) : 0;
}

long long M3U8Parser::GetTargetDuration() const
{
    std::string value;
    return FirstValue("#EXT-X-TARGETDURATION:", value) ? CLongLong(value) : 0;
}

int M3U8Parser::GetVariantInfo(std::vector<Dic> &variants) const
{
    variants.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!StartsWith(m_lines[i], kStreamInf))
            continue;
        if (i + 1 >= m_lines.size())
            return -1;
        Dic variant;
        variant.insert({"address", m_lines[i + 1]});
        variant.insert({"type", "unknown"});
        for (const std::string &piece : SplitCommas(m_lines[i].substr(kStreamInf.size()))) {
            std::string::size_type at = piece.find("BANDWIDTH=");
            if (at != std::string::npos) {
                variant.insert({"bandwidth", CLongLong(piece.substr(at + 10))});
                continue;
            }
            at = piece.find("RESOLUTION=");
            if (at != std::string::npos)
                variant.insert({"resolution", piece.substr(at + 11)});
        }
        variants.push_back(std::move(variant));
    }
    return 0;
}

int M3U8Parser::GetSegmentInfo(std::vector<Dic> &segments) const
{
    segments.clear();
    long long number = GetSequenceNumber();
    size_t i = 0;
    while (i < m_lines.size()) {
        while (i < m_lines.size() && !StartsWith(m_lines[i], kExtInf))
            ++i;
        if (i >= m_lines.size())
            break;
        const std::string tag = m_lines[i];
        size_t uri = i + 1;
        while (uri < m_lines.size() && (m_lines[uri].empty() || m_lines[uri][0] == '#'))
            ++uri;
        if (uri >= m_lines.size())
            break;

        Dic segment;
        const std::vector<std::string> pieces = SplitCommas(tag.substr(kExtInf.size()));
        if (!pieces.empty())
            segment.insert({"duration", CDouble(pieces[0])});
        if (pieces.size() == 2)
            segment.insert({"title", pieces[1]});
        segment.insert({"address", m_lines[uri]});
        segment.insert({"no", number++});
        segments.push_back(std::move(segment));
        i = uri + 1;
    }
    return 0;
}
