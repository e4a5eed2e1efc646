#pragma once

#include "tools/devservice/mediaprofile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace devservice {

// Which segments of a channel's endless stream a playlist lists. The segment clock is fixed
// (T0 2025-01-01 00:00:00 UTC, 4 s a segment) so that programme times and look-back addresses
// stay valid across restarts. All times are milliseconds since the epoch.
struct SegmentWindow
{
    int status = 200; // 400 or 404 with errorText when there is nothing to list
    std::string errorText;
    int64_t first = 0; // media sequence of the first listed segment
    int64_t last = -1; // inclusive; below first when nothing is listed yet
    std::string type;  // "", "VOD" or "EVENT"
    bool ended = false; // "#EXT-X-ENDLIST"
};

class Hls
{
public:
    static constexpr int64_t kOriginMs = 1735689600000LL;
    static constexpr int64_t kSegmentMs = 4000;
    // Look-back and time shift reach a week back, plus a day of margin.
    static constexpr int64_t kLookBackMs = 8LL * 86400 * 1000;
    static constexpr int kLiveSegments = 6;
    static constexpr int kShiftLead = 3; // segments listed before the cursor

    static int64_t sequenceAt(int64_t ms);
    // The newest complete segment.
    static int64_t liveEdge(int64_t nowMs) { return sequenceAt(nowMs) - 1; }
    static int64_t startOf(int64_t sequence) { return kOriginMs + sequence * kSegmentMs; }

    static SegmentWindow live(int64_t nowMs);
    // Time shift: the cursor starts at the begin time when the first request came and then
    // runs in real time until it meets the live window.
    static SegmentWindow timeShift(int64_t nowMs, int64_t beginMs, int64_t firstRequestMs);
    static SegmentWindow lookBack(int64_t nowMs, int64_t beginMs, int64_t endMs);
    // The media playlist of a window; segment addresses are prefix + "<n>.ts".
    static std::string mediaPlaylist(const SegmentWindow &window, const std::string &segmentPrefix);

    // A channel's variants, lowest first, as its "bitrate" list ("LD|STD|HD") names them.
    static std::vector<Variant> channelVariants(const std::string &bitrateList);
    // The variants a "b=<lo>-<hi>" cap (kb/s) keeps; the lowest when none fits, all when the cap
    // does not parse.
    static std::vector<Variant> withinCap(const std::vector<Variant> &variants, const std::string &cap);
    // The variant a single-bitrate code names ("md" LD, "hd" STD, "ud" HD, "td"/"pd" the highest
    // present); null for an unknown code or a variant the channel lacks.
    static const Variant *byCode(const std::vector<Variant> &variants, const std::string &code);
    // The master: one relative address per variant, each carrying the given query.
    static std::string master(const std::vector<Variant> &variants, const std::string &query);
};

} // namespace devservice
