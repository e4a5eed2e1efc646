#include "OrvaHlsProxy/hlsplaylist.h"
#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/tsproxyregistry.h"
#include "TestKit/fixtureserver.h"

#include <gtest/gtest.h>

using namespace hlsproxy;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

// A media playlist of `count` segments numbered from `first`, each `seconds` long.
QByteArray MediaPlaylist(long long first, int count, double seconds, const char *type = nullptr, bool end = false)
{
    QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    if (type)
        text += QByteArray("#EXT-X-PLAYLIST-TYPE:") + type + "\n";
    for (long long no = first; no < first + count; ++no)
        text += "#EXTINF:" + QByteArray::number(seconds) + ",\ns" + QByteArray::number(no) + ".ts\n";
    if (end)
        text += "#EXT-X-ENDLIST\n";
    return text;
}

// A fake clock that the test moves on.
class ClockGuard
{
public:
    ClockGuard() : m_now(HlsVariant::Clock::now())
    {
        HlsVariant::SetNow([this] { return m_now; });
    }
    ~ClockGuard() { HlsVariant::SetNow(nullptr); }
    void Advance(std::chrono::microseconds by) { m_now += by; }

private:
    HlsVariant::Clock::time_point m_now;
};

class HlsPlaylistTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(origin.start()); }
    void TearDown() override { ClearMonitorInfo("pl"); }

    void Serve(const char *path, const QByteArray &text) { origin.on("GET", path, FixtureReply::text(200, text)); }
    std::string Url(const char *path) const { return origin.url(QString::fromLatin1(path)).toStdString(); }

    int Init(HlsPlaylist &playlist, const char *path, const std::string &defaultVariant = "0")
    {
        Dic params;
        params.insert({"address", Url(path)});
        params.insert({"defaultVariant", defaultVariant});
        params.insert({"sessionId", "pl"});
        return playlist.InitPlaylist(params);
    }

    static HlsVariantPtr Current(const HlsPlaylist &playlist)
    {
        HlsVariantPtr variant;
        playlist.GetCurrentVariant(variant);
        return variant;
    }

    static long long NextNo(const HlsVariantPtr &variant)
    {
        HlsSegmentPtr segment;
        bool last = false;
        return variant->GetCurrentSegment(segment, last) == 0 ? segment->No() : -1;
    }

    FixtureServer origin;
};

TEST_F(HlsPlaylistTest, DefaultVariantIsTheNearestBandwidth)
{
    Serve("/m.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\na.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2000000\nb.m3u8\n"
                     "#EXT-X-STREAM-INF:BANDWIDTH=1000000\nc.m3u8\n");
    for (const char *path : {"/a.m3u8", "/b.m3u8", "/c.m3u8"})
        Serve(path, MediaPlaylist(0, 5, 4, "VOD", true));

    struct Case {
        std::string text;
        long long bandwidth;
    };
    for (const Case &test : {Case{"0", 1000000}, Case{"900000", 800000}, Case{"abc", 1000000}, Case{"5000000", 2000000}}) {
        SCOPED_TRACE(test.text);
        HlsPlaylist playlist;
        ASSERT_EQ(Init(playlist, "/m.m3u8", test.text), 0) << playlist.GetLastError();
        EXPECT_EQ(Current(playlist)->GetBandWidth(), test.bandwidth);
        std::vector<Dic> list;
        playlist.GetVariantInfoList(list);
        ASSERT_EQ(list.size(), 3u);
        const long long order[] = {800000, 1000000, 2000000};
        for (long long i = 0; i < 3; ++i) {
            EXPECT_EQ(list[i].get<long long>("bandwidth", -1), order[i]);
            EXPECT_EQ(list[i].get<long long>("index", -1), i);
        }
    }
}

TEST_F(HlsPlaylistTest, LiveRefreshAppendsOnlyWhatContinues)
{
    struct Case {
        long long first;
        int result;
        long long lastAfter;
        size_t sizeAfter;
    };
    const std::vector<Case> cases = {{103, 0, 108, 9}, {110, 0, 115, 12}, {90, -1, 105, 6}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.first);
        HlsVariant variant(Dic{});
        std::vector<HlsSegmentPtr> initial;
        for (long long no = 100; no <= 105; ++no) {
            Dic record;
            record.insert({"no", no});
            initial.push_back(std::make_shared<HlsSegment>(record));
        }
        ASSERT_EQ(variant.Append(initial), 0);
        std::vector<HlsSegmentPtr> fresh;
        for (long long no = test.first; no < test.first + 6; ++no) {
            Dic record;
            record.insert({"no", no});
            fresh.push_back(std::make_shared<HlsSegment>(record));
        }
        EXPECT_EQ(variant.Append(fresh), test.result);
        EXPECT_EQ(variant.Segments().size(), test.sizeAfter);
        EXPECT_EQ(variant.Segments().back()->No(), test.lastAfter);
    }
}

TEST_F(HlsPlaylistTest, LiveStartsThreeFromTheEndAndIsReadAfreshWhenStale)
{
    ClockGuard clock;
    Serve("/live.m3u8", MediaPlaylist(50, 10, 4));
    HlsPlaylist playlist;
    ASSERT_EQ(Init(playlist, "/live.m3u8"), 0) << playlist.GetLastError();
    const HlsVariantPtr live = Current(playlist);
    EXPECT_EQ(live->GetType(), HlsVariant::Live);
    EXPECT_EQ(live->GetCurrentIndex(), 7);
    EXPECT_EQ(live->Segments()[7]->Decision(), HlsSegment::PreloadDirect);
    EXPECT_EQ(NextNo(live), 57);

    Serve("/live.m3u8", MediaPlaylist(70, 4, 4));
    clock.Advance(std::chrono::seconds(61));
    EXPECT_EQ(NextNo(live), 70);

    Serve("/short.m3u8", MediaPlaylist(0, 2, 4));
    HlsPlaylist shortList;
    ASSERT_EQ(Init(shortList, "/short.m3u8"), 0);
    EXPECT_EQ(Current(shortList)->GetCurrentIndex(), 0);
}

// A live playlist's EXT-X-START, its own or else the master's, places the first segment handed
// out; the preload follows it, so the segment fetched first is the one asked for.
TEST_F(HlsPlaylistTest, LiveStartsWhereItsPlaylistAsks)
{
    struct Case
    {
        const char *name;
        const char *masterStart; // nullptr: the media playlist is opened itself
        const char *ownStart;
        long long first;
    };
    const std::vector<Case> cases = {
        {"own, from the end", nullptr, "-8.0", 58}, {"own, from the start", nullptr, "5", 51},
        {"own, past the end", nullptr, "100", 59},  {"master's", "-4", nullptr, 59},
        {"own over master's", "-4", "0", 50},       {"none through a master", "", nullptr, 57},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QByteArray media = MediaPlaylist(50, 10, 4);
        if (test.ownStart)
            media.replace("#EXTM3U\n", "#EXTM3U\n#EXT-X-START:TIME-OFFSET=" + QByteArray(test.ownStart) + "\n");
        Serve("/a.m3u8", media);
        QByteArray master = "#EXTM3U\n";
        if (test.masterStart && *test.masterStart)
            master += "#EXT-X-START:TIME-OFFSET=" + QByteArray(test.masterStart) + "\n";
        master += "#EXT-X-STREAM-INF:BANDWIDTH=800000\na.m3u8\n";
        Serve("/m.m3u8", master);
        HlsPlaylist playlist;
        ASSERT_EQ(Init(playlist, test.masterStart ? "/m.m3u8" : "/a.m3u8"), 0) << playlist.GetLastError();
        const HlsVariantPtr live = Current(playlist);
        const long long index = live->GetCurrentIndex();
        ASSERT_GE(index, 0);
        EXPECT_EQ(live->Segments()[size_t(index)]->Decision(), HlsSegment::PreloadDirect);
        EXPECT_EQ(NextNo(live), test.first);
    }
}

TEST_F(HlsPlaylistTest, VodHandsOutInOrderAndSeeks)
{
    Serve("/vod.m3u8", MediaPlaylist(0, 3, 10, "VOD", true));
    HlsPlaylist playlist;
    ASSERT_EQ(Init(playlist, "/vod.m3u8"), 0);
    const HlsVariantPtr vod = Current(playlist);
    EXPECT_DOUBLE_EQ(vod->GetDuration(), 30.0);

    double start = -1;
    EXPECT_EQ(vod->Seek(25000, start), 0);
    EXPECT_DOUBLE_EQ(start, 20.0);
    EXPECT_EQ(vod->Seek(30000, start), -1);

    HlsSegmentPtr segment;
    bool last = false;
    ASSERT_EQ(vod->GetCurrentSegment(segment, last), 0);
    EXPECT_EQ(segment->No(), 2);
    EXPECT_TRUE(last);
    EXPECT_EQ(vod->GetCurrentSegment(segment, last), -1);
}

TEST_F(HlsPlaylistTest, SwitchKeepsTheMediaSequenceOrFails)
{
    Serve("/m.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2\nhigh.m3u8\n"
                     "#EXT-X-STREAM-INF:BANDWIDTH=3\nother.m3u8\n");
    Serve("/low.m3u8", MediaPlaylist(10, 6, 4, "VOD", true));
    Serve("/high.m3u8", MediaPlaylist(10, 6, 4, "VOD", true));
    Serve("/other.m3u8", MediaPlaylist(500, 6, 4, "VOD", true));
    HlsPlaylist playlist;
    ASSERT_EQ(Init(playlist, "/m.m3u8", "1"), 0);
    const HlsVariantPtr low = Current(playlist);
    EXPECT_EQ(NextNo(low), 10);
    EXPECT_EQ(NextNo(low), 11);

    auto to = [](int index) {
        Dic params;
        params.insert({"newVariantIndex", index});
        return params;
    };
    EXPECT_EQ(playlist.SwitchVariant(to(0)), 0);
    EXPECT_EQ(Current(playlist), low);
    EXPECT_EQ(playlist.SwitchVariant(to(-1)), -1);
    EXPECT_EQ(playlist.SwitchVariant(to(3)), -1);
    EXPECT_EQ(playlist.SwitchVariant(to(2)), -1);
    EXPECT_EQ(Current(playlist), low);
    EXPECT_EQ(playlist.SwitchVariant(to(1)), 0);
    EXPECT_EQ(Current(playlist)->GetBandWidth(), 2);
    EXPECT_EQ(NextNo(Current(playlist)), 12);
}

TEST_F(HlsPlaylistTest, ALiveSwitchAtTheListsEndWaitsForTheNextSegment)
{
    // The player keeps up with the origin: every listed segment is handed out when the viewer
    // switches.
    Serve("/m.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2\nhigh.m3u8\n"
                     "#EXT-X-STREAM-INF:BANDWIDTH=3\nlate.m3u8\n");
    Serve("/low.m3u8", MediaPlaylist(50, 10, 4));
    Serve("/high.m3u8", MediaPlaylist(50, 10, 4));
    Serve("/late.m3u8", MediaPlaylist(49, 10, 4));
    HlsPlaylist playlist;
    ASSERT_EQ(Init(playlist, "/m.m3u8", "1"), 0) << playlist.GetLastError();
    const HlsVariantPtr low = Current(playlist);
    for (long long no : {57, 58, 59})
        EXPECT_EQ(NextNo(low), no);
    EXPECT_EQ(NextNo(low), -1);

    auto to = [](int index) {
        Dic params;
        params.insert({"newVariantIndex", index});
        return params;
    };
    // A variant that lists only up to the one before: the number it would go on with is unknown.
    EXPECT_EQ(playlist.SwitchVariant(to(2)), -1);
    EXPECT_EQ(Current(playlist), low);

    ASSERT_EQ(playlist.SwitchVariant(to(1)), 0);
    const HlsVariantPtr high = Current(playlist);
    EXPECT_EQ(high->GetBandWidth(), 2);
    EXPECT_EQ(NextNo(high), -1);
    Serve("/high.m3u8", MediaPlaylist(51, 10, 4));
    EXPECT_EQ(high->Prepare(HlsSegment::PreloadDirect), 0);
    EXPECT_EQ(NextNo(high), 60);
    EXPECT_EQ(NextNo(high), -1);
}

TEST_F(HlsPlaylistTest, PreparationRoutesThroughProxiesAndUnloadsBehind)
{
    ClockGuard clock;
    QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (int i = 0; i < 12; ++i)
        text += QByteArray(i == 5 ? "#EXTINF:2.5,\n" : "#EXTINF:4,\n") + "s" + QByteArray::number(i) + ".ts\n";
    text += "#EXT-X-ENDLIST\n";
    Serve("/p.m3u8", text);
    origin.onPrefix("GET", "/s", FixtureReply::text(200, "ts"));
    HlsPlaylist playlist;
    ASSERT_EQ(Init(playlist, "/p.m3u8"), 0);
    const HlsVariantPtr vod = Current(playlist);
    const auto &segments = vod->Segments();

    // Within 10 s of the start (and of a seek), segments go direct.
    ASSERT_EQ(NextNo(vod), 0);
    vod->Prepare(HlsSegment::PreloadProxy);
    EXPECT_EQ(segments[1]->Decision(), HlsSegment::PreloadDirect);
    clock.Advance(std::chrono::seconds(11));
    for (int i = 1; i < 8; ++i) {
        ASSERT_EQ(NextNo(vod), i);
        vod->Prepare(HlsSegment::PreloadProxy);
    }
    EXPECT_EQ(vod->GetCurrentIndex(), 8);
    // Segments more than five behind the cursor lost their proxies; a 2.5 s segment keeps its
    // origin address; the others are served through proxies.
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(segments[i]->ProxyAddress(), "") << i;
        EXPECT_EQ(segments[i]->Decision(), HlsSegment::PreloadNone) << i;
    }
    EXPECT_EQ(segments[5]->Decision(), HlsSegment::PreloadProxy);
    EXPECT_EQ(segments[5]->GetURL(), segments[5]->Address());
    for (int i : {3, 4, 6, 7, 8}) {
        EXPECT_EQ(segments[i]->Decision(), HlsSegment::PreloadProxy) << i;
        EXPECT_NE(segments[i]->GetURL(), segments[i]->Address()) << i;
        EXPECT_NE(FindTsProxy(segments[i]->ProxyAddress()), nullptr) << i;
    }

    double start = 0;
    ASSERT_EQ(vod->Seek(40000, start), 0);
    vod->Prepare(HlsSegment::PreloadProxy);
    EXPECT_EQ(segments[10]->Decision(), HlsSegment::PreloadDirect);
}

} // namespace
