/*
 * Works out which segments a playlist lists and writes the playlist text, from the arguments alone
 * and with no state between calls. live(), timeShift() and lookBack() give a window of sequence
 * numbers; mediaPlaylist() does not look at the window's status, so callers must check it first.
 * Variants keep the order of MediaProfile::declared() from channelVariants() through to master(),
 * and the first and last entries are relied on as the lowest and highest.
 */
#include "tools/devservice/hls.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace devservice {

namespace {

// Rounds down where plain division rounds towards zero: floorDiv(-1, 4000) is -1, so a time just
// before the origin does not fall into segment 0.
int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// first and last keep their defaults 0 and -1, so a refused window lists no segment.
SegmentWindow refused(int status, const std::string &text)
{
    SegmentWindow w;
    w.status = status;
    w.errorText = text;
    return w;
}

std::string utcOf(int64_t ms)
{
    const time_t t = static_cast<time_t>(floorDiv(ms, 1000));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms - floorDiv(ms, 1000) * 1000));
    return text;
}

} // namespace

int64_t Hls::sequenceAt(int64_t ms)
{
    return floorDiv(ms - kOriginMs, kSegmentMs);
}

SegmentWindow Hls::live(int64_t nowMs)
{
    SegmentWindow w;
    // When now lies in segment 100, the edge is 99 and the window runs from 94 to 99.
    w.last = liveEdge(nowMs);
    w.first = w.last - (kLiveSegments - 1);
    return w;
}

SegmentWindow Hls::timeShift(int64_t nowMs, int64_t beginMs, int64_t firstRequestMs)
{
    if (beginMs < nowMs - kLookBackMs)
        return refused(404, "out of window");
    // A clock moved back by a test must not move the cursor back.
    const int64_t elapsed = std::max<int64_t>(0, nowMs - firstRequestMs);
    const int64_t cursor = sequenceAt(beginMs) + elapsed / kSegmentMs;
    const SegmentWindow edge = live(nowMs);
    // A cursor at 50 asks for 47 to 52. Once the live edge is 52 or lower, the live window is
    // returned instead, so no unfinished segment is listed.
    if (cursor + (kLiveSegments - kShiftLead - 1) >= edge.last)
        return edge; // caught up with live
    SegmentWindow w;
    w.first = cursor - kShiftLead;
    w.last = cursor + (kLiveSegments - kShiftLead - 1);
    return w;
}

SegmentWindow Hls::lookBack(int64_t nowMs, int64_t beginMs, int64_t endMs)
{
    if (beginMs >= endMs)
        return refused(400, "begintimeabs must lie before endtimeabs");
    if (beginMs < nowMs - kLookBackMs)
        return refused(404, "out of window");
    SegmentWindow w;
    w.first = sequenceAt(beginMs);
    // The segment holding the end's last moment is the last one.
    const int64_t afterEnd = floorDiv(endMs - kOriginMs + kSegmentMs - 1, kSegmentMs);
    // An end 8000 ms after the origin gives segment 1 as the last, 8001 ms gives segment 2. The
    // live edge caps this while the end still lies ahead.
    w.last = std::min(afterEnd - 1, liveEdge(nowMs));
    w.ended = endMs <= nowMs;
    w.type = w.ended ? "VOD" : "EVENT";
    return w;
}

std::string Hls::mediaPlaylist(const SegmentWindow &w, const std::string &segmentPrefix)
{
    std::ostringstream out;
    out << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" << kSegmentMs / 1000 << "\n#EXT-X-MEDIA-SEQUENCE:"
        << w.first << "\n";
    if (!w.type.empty())
        out << "#EXT-X-PLAYLIST-TYPE:" << w.type << "\n";
    if (w.last >= w.first)
        out << "#EXT-X-PROGRAM-DATE-TIME:" << utcOf(startOf(w.first)) << "\n";
    // The duration is literal text, so a change of kSegmentMs needs this line changed as well.
    for (int64_t s = w.first; s <= w.last; ++s)
        out << "#EXTINF:4.000,\n" << segmentPrefix << s << ".ts\n";
    if (w.ended)
        out << "#EXT-X-ENDLIST\n";
    return out.str();
}

std::vector<Variant> Hls::channelVariants(const std::string &bitrateList)
{
    std::vector<std::string> keys;
    std::stringstream in(bitrateList);
    for (std::string key; std::getline(in, key, '|');)
        keys.push_back(key);
    std::vector<Variant> out;
    // Walking the declared variants, not the keys, fixes the order whatever the list says and
    // drops unknown keys.
    for (const Variant &v : MediaProfile::declared())
        if (std::find(keys.begin(), keys.end(), v.key) != keys.end())
            out.push_back(v);
    return out;
}

std::vector<Variant> Hls::withinCap(const std::vector<Variant> &variants, const std::string &cap)
{
    long long lo = 0, hi = 0;
    int used = 0;
    // %n stores the characters read and is not counted in the result of 2. "300-800" uses all 7;
    // "300-800x" leaves one over and counts as unparsed.
    if (variants.empty() || std::sscanf(cap.c_str(), "%lld-%lld%n", &lo, &hi, &used) != 2
        || static_cast<size_t>(used) != cap.size())
        return variants;
    std::vector<Variant> out;
    // The cap is in kb/s and the bandwidth in bit/s: "300-800" keeps 300000 to 800000, both
    // included.
    for (const Variant &v : variants)
        if (lo * 1000 <= v.bandwidth && v.bandwidth <= hi * 1000)
            out.push_back(v);
    if (out.empty())
        out.push_back(variants.front());
    return out;
}

// The pointer refers into the caller's vector and is valid only as long as that vector is
// unchanged.
const Variant *Hls::byCode(const std::vector<Variant> &variants, const std::string &code)
{
    if (variants.empty())
        return nullptr;
    if (code == "td" || code == "pd")
        return &variants.back();
    const std::string key = code == "md" ? "LD" : code == "hd" ? "STD" : code == "ud" ? "HD" : "";
    for (const Variant &v : variants)
        if (!key.empty() && v.key == key)
            return &v;
    return nullptr;
}

std::string Hls::master(const std::vector<Variant> &variants, const std::string &query)
{
    std::string body = "#EXTM3U\n";
    for (const Variant &v : variants)
        body += "#EXT-X-STREAM-INF:BANDWIDTH=" + std::to_string(v.bandwidth) + ",RESOLUTION=" + std::to_string(v.width)
            + "x" + std::to_string(v.height) + "\n" + v.name + ".m3u8" + (query.empty() ? "" : "?" + query) + "\n";
    return body;
}

} // namespace devservice
