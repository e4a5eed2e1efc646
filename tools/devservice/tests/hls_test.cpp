// Which segments the live, time-shift and look-back playlists list, and how they are written.
#include "tools/devservice/hls.h"

#include <gtest/gtest.h>

#include <random>

using namespace devservice;

namespace {

// Marks an absent time. Without a begin the playlist is live; with a begin but no end it is a time
// shift.
constexpr int64_t kNone = -1;

int64_t at(int64_t sequence, int64_t plusMs = 0)
{
    return Hls::startOf(sequence) + plusMs;
}

// Picks the playlist kind from the times given. firstRequest matters to a time shift only, whose
// window moves on with the time passed since then.
SegmentWindow windowFor(int64_t now, int64_t begin, int64_t end, int64_t firstRequest)
{
    if (begin == kNone)
        return Hls::live(now);
    if (end == kNone)
        return Hls::timeShift(now, begin, firstRequest);
    return Hls::lookBack(now, begin, end);
}

TEST(HlsWindowTest, ListsWhatTheClockAndTheAddressAskFor)
{
    const int64_t e = 1000000; // live edge of `now`
    // `now` is 1.5 s into segment e + 1. That segment is not complete yet, so the newest one that
    // may be listed is e.
    const int64_t now = at(e + 1, 1500);
    const int64_t week = Hls::kLookBackMs;
    // Live lists six segments up to the last complete one: at the start of 600 these are 594 to
    // 599. A time shift starts three segments before the one holding its begin, so e - 100 gives e
    // - 103 to e - 98. After 40 s it has moved by 40 / 4 = 10 segments, and it stops moving once
    // it reaches the live window. A first request that lies in the future counts as no time
    // passed.
    const struct
    {
        const char *name;
        int64_t now, begin, end, firstRequest;
        int status;
        // Both numbers are inclusive. A look-back's end is exclusive: ending at the start of e
        // lists up to e - 1, but ending 1 ms into e - 10 still lists e - 10. A last of first - 1
        // is an empty list, as for a look-back begun in a segment that is still running.
        int64_t first, last;
        const char *type;
        bool ended;
    } cases[] = {
        {"live at a loop boundary", at(600), kNone, kNone, 0, 200, 594, 599, "", false},
        {"live a moment before it", at(600, -1), kNone, kNone, 0, 200, 593, 598, "", false},
        {"time shift at its first request", now, at(e - 100, 1000), kNone, now, 200, e - 103, e - 98, "", false},
        {"time shift 40 s on", now, at(e - 100, 1000), kNone, now - 40000, 200, e - 93, e - 88, "", false},
        {"time shift one segment short of live", now, at(e - 3), kNone, now, 200, e - 6, e - 1, "", false},
        {"time shift meeting live", now, at(e - 2), kNone, now, 200, e - 5, e, "", false},
        {"time shift caught up long ago", now, at(e - 100), kNone, now - 3600000, 200, e - 5, e, "", false},
        {"time shift asked before the clock was moved back", now, at(e - 100), kNone, now + 60000, 200, e - 103, e - 98, "", false},
        {"time shift older than the window", now, now - week - 1, kNone, now, 404, 0, -1, "", false},
        {"look-back that has ended", now, at(e - 900), at(e - 0), now, 200, e - 900, e - 1, "VOD", true},
        {"look-back ending inside a segment", now, at(e - 900, 10), at(e - 10, 1), now, 200, e - 900, e - 10, "VOD", true},
        {"look-back ending exactly now", now, at(e - 900), now, now, 200, e - 900, e, "VOD", true},
        {"look-back still running", now, at(e - 900), now + 3600000, now, 200, e - 900, e, "EVENT", false},
        {"look-back begun a moment ago", now, now - 1000, now + 3600000, now, 200, e + 1, e, "EVENT", false},
        {"look-back at the window's edge", now, now - week, now - week + 8000, now, 200, Hls::sequenceAt(now - week), Hls::sequenceAt(now - week) + 2, "VOD", true},
        {"look-back older than the window", now, now - week - 1, now - week + 8000, now, 404, 0, -1, "", false},
        {"look-back ending where it begins", now, at(e - 900), at(e - 900), now, 400, 0, -1, "", false},
        {"look-back ending before it begins", now, at(e - 900), at(e - 901), now, 400, 0, -1, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentWindow w = windowFor(c.now, c.begin, c.end, c.firstRequest);
        EXPECT_EQ(w.status, c.status);
        // Refused windows need an error text; their segment numbers are not compared.
        if (c.status != 200) {
            EXPECT_FALSE(w.errorText.empty());
            continue;
        }
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.last, c.last);
        EXPECT_EQ(w.type, c.type);
        EXPECT_EQ(w.ended, c.ended);
    }
}

TEST(HlsWindowTest, NoPlaylistListsASegmentAfterTheLiveEdgeOrBeforeTheWindow)
{
    // The fixed seed repeats the same 20000 windows on each run, so a reported index can be
    // reproduced.
    std::mt19937_64 random(15);
    std::uniform_int_distribution<int64_t> anyNow(at(100000), at(40000000));
    // Negative values put the begin, or the first request, up to an hour after `now`.
    std::uniform_int_distribution<int64_t> back(-3600000, Hls::kLookBackMs);
    std::uniform_int_distribution<int64_t> length(1, 4 * 3600000);
    for (int i = 0; i < 20000; ++i) {
        const int64_t now = anyNow(random);
        const int64_t begin = now - back(random);
        // Odd rounds are time shifts, even ones look-backs with an end.
        const int64_t end = i % 2 ? kNone : begin + length(random);
        const SegmentWindow w = windowFor(now, begin, end, now - back(random));
        if (w.status != 200 || w.last < w.first)
            continue;
        ASSERT_LE(w.last, Hls::liveEdge(now)) << i;
        // A time shift may begin its lead before the segment of its begin, so the lower bound is
        // relaxed by kShiftLead.
        ASSERT_GE(w.first, Hls::sequenceAt(now - Hls::kLookBackMs) - Hls::kShiftLead) << i;
        if (end == kNone) {
            ASSERT_EQ(w.last - w.first + 1, Hls::kLiveSegments) << i;
        }
    }
}

TEST(HlsWindowTest, PlaylistsAreWrittenWithTheirTypeDateAndEnd)
{
    // Half a second into segment 10 the last complete one is 9, so the list runs from 4 to 9.
    // Segment 4 starts 4 * 4 = 16 s after the start of 2025, which gives the date line.
    const SegmentWindow live = Hls::live(at(10, 500));
    EXPECT_EQ(Hls::mediaPlaylist(live, "/seg/ketu1/ld/"),
              "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:4\n"
              "#EXT-X-PROGRAM-DATE-TIME:2025-01-01T00:00:16.000Z\n"
              "#EXTINF:4.000,\n/seg/ketu1/ld/4.ts\n#EXTINF:4.000,\n/seg/ketu1/ld/5.ts\n#EXTINF:4.000,\n/seg/ketu1/ld/6.ts\n"
              "#EXTINF:4.000,\n/seg/ketu1/ld/7.ts\n#EXTINF:4.000,\n/seg/ketu1/ld/8.ts\n#EXTINF:4.000,\n/seg/ketu1/ld/9.ts\n");
    // The begin lies 3 s inside segment 21600 and is taken back to its start: 21600 * 4 s is
    // exactly one day. The end is the start of 21602, so 21601 is the last one listed.
    const SegmentWindow ended = Hls::lookBack(at(30000), at(21600, 3000), at(21602));
    EXPECT_EQ(Hls::mediaPlaylist(ended, "/seg/ketu2/hd/"),
              "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:21600\n"
              "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-PROGRAM-DATE-TIME:2025-01-02T00:00:00.000Z\n"
              "#EXTINF:4.000,\n/seg/ketu2/hd/21600.ts\n#EXTINF:4.000,\n/seg/ketu2/hd/21601.ts\n#EXT-X-ENDLIST\n");
}

} // namespace
