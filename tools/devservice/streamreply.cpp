/*
 * Builds playlist, segment and error replies that all carry the same CDN headers. segmentReply
 * makes each of its answers through hlsReply and then adjusts status and range header.
 */
#include "tools/devservice/streamreply.h"

#include <cctype>
#include <cstdio>

namespace devservice {

namespace {

// "bytes=a-" or "bytes=a-b": false when the text does not parse.
bool parseRange(const std::string &text, size_t &first, size_t &last, bool &open)
{
    unsigned long long a = 0, b = 0;
    int used = 0;
    // Digits only: the scanner alone would also take a sign or blanks.
    if (text.compare(0, 6, "bytes=") != 0 || text.size() < 7 || !std::isdigit(static_cast<unsigned char>(text[6])))
        return false;
    // %n does not count as a conversion, so sscanf returns 1 even when the dash is missing; used
    // still being 0 reveals that.
    if (std::sscanf(text.c_str(), "bytes=%llu-%n", &a, &used) != 1 || used == 0)
        return false;
    const std::string rest = text.substr(static_cast<size_t>(used));
    first = static_cast<size_t>(a);
    open = rest.empty();
    if (open)
        return true;
    int tail = 0;
    // The second number must reach the end of the text, so a list such as "bytes=0-5,10-12" is
    // refused.
    if (!std::isdigit(static_cast<unsigned char>(rest[0])) || std::sscanf(rest.c_str(), "%llu%n", &b, &tail) != 1
        || static_cast<size_t>(tail) != rest.size() || b < a)
        return false;
    last = static_cast<size_t>(b);
    return true;
}

void addCdnHeaders(Reply &r)
{
    r.headers.emplace_back("cdnsip", "127.0.0.1");
    r.headers.emplace_back("cdncip", "127.0.0.1");
}

} // namespace

Reply hlsReply(std::string body, const std::string &type)
{
    Reply r = Reply::text(std::move(body), type);
    addCdnHeaders(r);
    if (type == kPlaylistType)
        r.headers.emplace_back("Cache-Control", "no-cache");
    return r;
}

Reply hlsError(int status, const std::string &message)
{
    Reply r = Reply::error(status, message);
    addCdnHeaders(r);
    return r;
}

Reply segmentReply(std::string bytes, const std::string &range)
{
    size_t first = 0, last = 0;
    bool open = false;
    // A range that does not parse is ignored and the whole segment sent; this includes the suffix
    // form "bytes=-500".
    if (range.empty() || !parseRange(range, first, last, open))
        return hlsReply(std::move(bytes), kSegmentType);
    const size_t size = bytes.size();
    // Also catches an empty body, so size - 1 below cannot wrap around.
    if (first >= size) {
        Reply refused = hlsReply("", kSegmentType);
        refused.status = 416;
        refused.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return refused;
    }
    // With 1000 bytes, "bytes=900-" and "bytes=900-5000" both become 900-999, which is 100 bytes.
    if (open || last >= size)
        last = size - 1;
    Reply part = hlsReply(bytes.substr(first, last - first + 1), kSegmentType);
    part.status = 206;
    part.headers.emplace_back("Content-Range",
                              "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
    return part;
}

bool segmentNumber(const std::string &name, long long &number, size_t maxDigits)
{
    const size_t digits = name.find_first_not_of("0123456789");
    // Accepts digits followed by exactly ".ts": "12.ts" gives 12, while ".ts" and "12" fail and
    // leave number unchanged. Up to 18 digits surely fit stoll, which throws on overflow.
    if (digits == 0 || digits == std::string::npos || digits > maxDigits || name.substr(digits) != ".ts")
        return false;
    number = std::stoll(name.substr(0, digits));
    return true;
}

} // namespace devservice
