// Live channel playlists as the routes serve them: masters and their bitrate choice, the live,
// time-shift and look-back windows, refusals, and the segments' bounds.
#include "tools/devservice/hls.h"
#include "tools/devservice/tests/testservice.h"

using namespace devservice;

namespace {

class LiveStreamTest : public devtest::ServiceTest
{
protected:
    static std::vector<std::string> lines(const std::string &text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    static std::vector<std::string> addresses(const std::string &playlist)
    {
        std::vector<std::string> out;
        for (const std::string &line : lines(playlist))
            if (!line.empty() && line[0] != '#')
                out.push_back(line);
        return out;
    }
    static std::string tag(const std::string &playlist, const std::string &name)
    {
        for (const std::string &line : lines(playlist))
            if (line.rfind(name, 0) == 0)
                return line.substr(name.size());
        return "<none>";
    }
    static void moveClock(int64_t seconds)
    {
        ASSERT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":" + std::to_string(seconds) + "}").status, 200);
    }
    static int64_t nowMs() { return service->clock.nowMs(); }
};

TEST_F(LiveStreamTest, MasterListsTheChannelsVariantsWithinTheCapOrOneVariantsPlaylist)
{
    const std::string begin = std::to_string((nowMs() / 1000 - 7200) * 1000), end = std::to_string((nowMs() / 1000 - 3600) * 1000);
    const struct
    {
        std::string target;
        std::vector<std::string> listed; // variant addresses, or one media playlist's variant
        bool mediaPlaylist;
    } cases[] = {
        {"/live/ketu1/index.m3u8?contentid=ketu1", {"ld.m3u8?contentid=ketu1", "std.m3u8?contentid=ketu1", "hd.m3u8?contentid=ketu1"}, false},
        {"/live/ketu1/index.m3u8?contentid=ketu1&b=800-1600", {"std.m3u8?contentid=ketu1", "hd.m3u8?contentid=ketu1"}, false},
        {"/live/ketu1/index.m3u8?contentid=ketu1&b=100-200", {"ld.m3u8?contentid=ketu1"}, false},
        {"/live/ketu3/index.m3u8?contentid=ketu3&b=800-3600", {"std.m3u8?contentid=ketu3"}, false},
        {"/shift/ketu2/index.m3u8?contentid=ketu2&begintimeabs=" + begin + "&b=800-1600",
         {"std.m3u8?contentid=ketu2&begintimeabs=" + begin, "hd.m3u8?contentid=ketu2&begintimeabs=" + begin}, false},
        {"/shift/ketu5/index.m3u8?begintimeabs=" + begin + "&endtimeabs=" + end + "&b=100-200",
         {"ld.m3u8?begintimeabs=" + begin + "&endtimeabs=" + end}, false},
        {"/live/ketu1/index.m3u8?contentid=ketu1&adapt=0&BR=ud", {"/seg/ketu1/hd/"}, true},
        {"/live/ketu1/index.m3u8?contentid=ketu1&adapt=0&BR=md", {"/seg/ketu1/ld/"}, true},
        {"/live/ketu3/index.m3u8?adapt=0&BR=pd", {"/seg/ketu3/std/"}, true},
        {"/live/ketu2/index.m3u8?adapt=0&BR=td", {"/seg/ketu2/hd/"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        const devtest::Response r = devtest::get(port(), c.target);
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.headers.at("content-type"), "application/vnd.apple.mpegurl");
        EXPECT_EQ(r.headers.at("cdnsip"), "127.0.0.1");
        EXPECT_EQ(r.headers.at("cdncip"), "127.0.0.1");
        const std::vector<std::string> listed = addresses(r.body);
        if (!c.mediaPlaylist) {
            EXPECT_EQ(listed, c.listed);
            continue;
        }
        EXPECT_EQ(r.body.find("#EXT-X-STREAM-INF"), std::string::npos);
        ASSERT_EQ(listed.size(), static_cast<size_t>(Hls::kLiveSegments));
        for (const std::string &address : listed)
            EXPECT_EQ(address.rfind(c.listed.front(), 0), 0u) << address;
    }
    // Declared resolutions and bandwidths, lowest first.
    const devtest::Response all = devtest::get(port(), "/live/ketu1/index.m3u8?contentid=ketu1");
    EXPECT_EQ(tag(all.body, "#EXT-X-STREAM-INF:"), "BANDWIDTH=500000,RESOLUTION=320x180");
}

TEST_F(LiveStreamTest, OfflineUnknownAndMalformedRequestsAreRefusedWithAnErrorBody)
{
    const int64_t now = nowMs();
    const std::string begin = std::to_string(now - 3600000), end = std::to_string(now - 1800000);
    ASSERT_EQ(devtest::postJson(port(), "/_dev/channel", "{\"id\":\"ketu2\",\"status\":\"0\"}").status, 200);
    const struct
    {
        std::string target;
        int status;
        const char *message;
    } cases[] = {
        {"/live/ketu15/index.m3u8?contentid=ketu15", 404, "channel offline"},
        {"/live/ketu2/index.m3u8", 404, "channel offline"},
        {"/live/ketu2/ld.m3u8", 404, "channel offline"},
        {"/live/nochannel/index.m3u8", 404, "no such channel"},
        {"/live/ketu3/hd.m3u8", 404, "no such playlist"},
        {"/live/ketu3/index.m3u8?adapt=0&BR=ud", 404, "no such bitrate"},
        {"/live/ketu1/../ketu1/ld.m3u8", 404, nullptr},
        {"/shift/ketu1/ld.m3u8?begintimeabs=" + end + "&endtimeabs=" + begin, 400, nullptr},
        {"/shift/ketu1/ld.m3u8?begintimeabs=" + end + "&endtimeabs=" + end, 400, nullptr},
        {"/shift/ketu1/ld.m3u8?begintimeabs=12abc", 400, nullptr},
        {"/shift/ketu1/ld.m3u8?endtimeabs=" + end, 400, nullptr},
        {"/shift/ketu1/index.m3u8?begintimeabs=" + std::to_string(now - 9 * 86400000LL), 404, "out of window"},
        {"/shift/ketu1/ld.m3u8?begintimeabs=" + std::to_string(now - 9 * 86400000LL) + "&endtimeabs=" + end, 404, "out of window"},
        {"/seg/ketu1/ld/" + std::to_string(Hls::liveEdge(now) + 2) + ".ts", 404, "not yet"},
        {"/seg/ketu1/ld/" + std::to_string(Hls::sequenceAt(now - 9 * 86400000LL)) + ".ts", 404, "out of window"},
        {"/seg/ketu3/hd/100.ts", 404, nullptr},
        {"/seg/ketu1/ld/-5.ts", 404, nullptr},
        {"/seg/ketu1/ld/5.m3u8", 404, nullptr},
        {"/seg/ketu2/ld/" + std::to_string(Hls::liveEdge(now)) + ".ts", 404, "channel offline"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        const devtest::Response r = devtest::get(port(), c.target);
        EXPECT_EQ(r.status, c.status);
        const JObject body = r.object();
        ASSERT_TRUE(body && body->has("errcode")) << r.body;
        if (c.message) {
            EXPECT_EQ(body->getValue<std::string>("errmsg"), c.message);
        }
    }
}

TEST_F(LiveStreamTest, LiveWindowEndsAtTheNewestCompleteSegment)
{
    const devtest::Response r = devtest::get(port(), "/live/ketu1/ld.m3u8?contentid=ketu1");
    ASSERT_EQ(r.status, 200);
    const int64_t e = Hls::liveEdge(nowMs());
    const std::vector<std::string> listed = addresses(r.body);
    ASSERT_EQ(listed.size(), 6u);
    // The edge may have moved on between the reply and this line.
    const int64_t last = std::stoll(listed.back().substr(listed.back().rfind('/') + 1));
    EXPECT_TRUE(last == e || last == e - 1) << last << " vs " << e;
    EXPECT_EQ(tag(r.body, "#EXT-X-MEDIA-SEQUENCE:"), std::to_string(last - 5));
    EXPECT_EQ(tag(r.body, "#EXT-X-PLAYLIST-TYPE:"), "<none>");
    EXPECT_EQ(r.body.find("#EXT-X-ENDLIST"), std::string::npos);
    EXPECT_EQ(devtest::get(port(), listed.back()).status, 200);
}

TEST_F(LiveStreamTest, TimeShiftRunsOnFromItsFirstRequestUntilLiveAndResetForgetsIt)
{
    const int64_t begin = (nowMs() / 1000 - 600) * 1000; // ten minutes back, as the client writes it
    const std::string target = "/shift/ketu1/ld.m3u8?contentid=ketu1&begintimeabs=" + std::to_string(begin);
    auto first = [&] { return std::stoll(tag(devtest::get(port(), target).body, "#EXT-X-MEDIA-SEQUENCE:")); };
    const int64_t atStart = Hls::sequenceAt(begin) - Hls::kShiftLead;
    ASSERT_EQ(first(), atStart);
    moveClock(40); // ten segments later
    EXPECT_EQ(first(), atStart + 10);
    // Another begin time is a play of its own.
    const std::string other = "/shift/ketu1/ld.m3u8?begintimeabs=" + std::to_string(begin - 60000);
    EXPECT_EQ(std::stoll(tag(devtest::get(port(), other).body, "#EXT-X-MEDIA-SEQUENCE:")), Hls::sequenceAt(begin - 60000) - 3);
    moveClock(40 + 11 * 60); // unused for eleven minutes: forgotten, starts afresh
    EXPECT_EQ(first(), atStart);
    // A play that begins a moment ago has caught up with live from the start.
    const std::string recent = "/shift/ketu1/ld.m3u8?begintimeabs=" + std::to_string(nowMs() - 8000);
    const int64_t liveFirst = std::stoll(tag(devtest::get(port(), recent).body, "#EXT-X-MEDIA-SEQUENCE:"));
    const int64_t e = Hls::liveEdge(nowMs());
    EXPECT_TRUE(liveFirst == e - 5 || liveFirst == e - 6) << liveFirst << " vs " << e;
    ASSERT_EQ(devtest::postJson(port(), "/_dev/reset", "{}").status, 200);
    EXPECT_EQ(first(), atStart);
}

TEST_F(LiveStreamTest, LookBackEndsWhenTheProgrammeHasEndedAndGrowsWhileItRuns)
{
    const int64_t now = nowMs();
    const int64_t hourAgo = Hls::startOf(Hls::sequenceAt(now - 7200000)); // a programme on the segment clock
    const devtest::Response ended = devtest::get(port(), "/shift/ketu5/std.m3u8?begintimeabs=" + std::to_string(hourAgo)
                                                             + "&endtimeabs=" + std::to_string(hourAgo + 3600000));
    ASSERT_EQ(ended.status, 200);
    EXPECT_EQ(tag(ended.body, "#EXT-X-PLAYLIST-TYPE:"), "VOD");
    EXPECT_EQ(lines(ended.body).back(), "#EXT-X-ENDLIST");
    EXPECT_EQ(addresses(ended.body).size(), 900u);
    const devtest::Response running = devtest::get(port(), "/shift/ketu5/std.m3u8?begintimeabs=" + std::to_string(now - 60000)
                                                               + "&endtimeabs=" + std::to_string(now + 3600000));
    ASSERT_EQ(running.status, 200);
    EXPECT_EQ(tag(running.body, "#EXT-X-PLAYLIST-TYPE:"), "EVENT");
    EXPECT_EQ(running.body.find("#EXT-X-ENDLIST"), std::string::npos);
    const std::vector<std::string> listed = addresses(running.body);
    ASSERT_GE(listed.size(), 14u);
    EXPECT_LE(std::stoll(listed.back().substr(listed.back().rfind('/') + 1)), Hls::liveEdge(nowMs()));
}

} // namespace
