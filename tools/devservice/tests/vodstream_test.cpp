// On-demand and advert streams: master and media playlists, segments and byte ranges.
#include "tools/devservice/tests/mediaprobe.h"
#include "tools/devservice/tests/testservice.h"

#include <Poco/Net/SocketAddress.h>
#include <Poco/Net/StreamSocket.h>

using namespace devservice;

namespace {

class VodStreamTest : public devtest::ServiceTest
{
};

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST_F(VodStreamTest, MasterListsTheDeclaredVariantsLowestFirst)
{
    const struct
    {
        const char *guid;
        std::vector<std::string> expected;
    } cases[] = {
        {"V1001", {"#EXTM3U", "#EXT-X-STREAM-INF:BANDWIDTH=500000,RESOLUTION=320x180", "ld.m3u8?contentid=V1001",
                   "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=480x270", "std.m3u8?contentid=V1001",
                   "#EXT-X-STREAM-INF:BANDWIDTH=1400000,RESOLUTION=640x360", "hd.m3u8?contentid=V1001"}},
        {"AD02", {"#EXTM3U", "#EXT-X-STREAM-INF:BANDWIDTH=500000,RESOLUTION=320x180", "ld.m3u8?contentid=AD02"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        const devtest::Response r = devtest::get(port(), std::string("/vod/") + c.guid + "/master.m3u8?contentid=" + c.guid);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.headers.at("content-type"), "application/vnd.apple.mpegurl");
        EXPECT_EQ(r.headers.at("cdnsip"), "127.0.0.1");
        EXPECT_EQ(r.headers.at("cdncip"), "127.0.0.1");
        EXPECT_EQ(lines(r.body), c.expected);
    }
    for (const char *missing : {"/vod/V1401/master.m3u8", "/vod/V9999/master.m3u8", "/vod/AD01/hd.m3u8", "/vod/V1001/xx.m3u8"})
        EXPECT_EQ(devtest::get(port(), missing).status, 404) << missing;
}

TEST_F(VodStreamTest, MediaPlaylistsListEverySegmentOfTheEncodedItem)
{
    const MediaProfile profile(service->options.mediaProfile);
    const struct
    {
        const char *guid, *variant;
        int seconds;
    } cases[] = {{"V1001", "ld", 300}, {"V1001", "hd", 300}, {"V1301", "std", 45}, {"AD01", "ld", -10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.guid) + " " + c.variant);
        const int encoded = c.seconds < 0 ? profile.clipSeconds(-c.seconds) : profile.vodSeconds(c.seconds);
        const std::vector<int> lengths = MediaProfile::segments(encoded);
        const devtest::Response r = devtest::get(port(), std::string("/vod/") + c.guid + "/" + c.variant + ".m3u8?contentid=x");
        ASSERT_EQ(r.status, 200);
        const std::vector<std::string> all = lines(r.body);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front(), "#EXTM3U");
        EXPECT_NE(std::find(all.begin(), all.end(), "#EXT-X-PLAYLIST-TYPE:VOD"), all.end());
        EXPECT_EQ(all.back(), "#EXT-X-ENDLIST");
        std::vector<std::string> segments, durations;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].rfind("#EXTINF:", 0) == 0)
                durations.push_back(all[i]);
            else if (all[i][0] != '#')
                segments.push_back(all[i]);
        }
        ASSERT_EQ(segments.size(), lengths.size());
        for (size_t n = 0; n < lengths.size(); ++n) {
            EXPECT_EQ(segments[n], "/vodseg/" + std::string(c.guid) + "/" + c.variant + "/" + std::to_string(n) + ".ts");
            EXPECT_EQ(durations[n], "#EXTINF:" + std::to_string(lengths[n]) + ".000,");
        }
        EXPECT_EQ(devtest::get(port(), segments.back()).status, 200);
    }
}

TEST_F(VodStreamTest, SegmentRangesFollowTheDownloadRules)
{
    const std::string path = "/vodseg/V1001/std/1.ts";
    const devtest::Response whole = devtest::get(port(), path);
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.headers.at("content-type"), "video/mp2t");
    const size_t size = whole.body.size();
    ASSERT_GT(size, 200u);
    EXPECT_EQ(static_cast<unsigned char>(whole.body[0]), 0x47); // a transport stream packet
    const std::string sz = std::to_string(size);
    const struct
    {
        const char *name;
        std::string range;
        int status;
        std::string contentRange;
        size_t from, length;
    } cases[] = {
        {"no range", "", 200, "", 0, size},
        {"from the start", "bytes=0-", 206, "bytes 0-" + std::to_string(size - 1) + "/" + sz, 0, size},
        {"to the file length", "bytes=100-" + sz, 206, "bytes 100-" + std::to_string(size - 1) + "/" + sz, 100, size - 100},
        {"inner part", "bytes=10-19", 206, "bytes 10-19/" + sz, 10, 10},
        {"at the end", "bytes=" + sz + "-", 416, "bytes */" + sz, 0, 0},
        {"malformed", "bytes=x-", 200, "", 0, size},
        {"reversed", "bytes=20-10", 200, "", 0, size},
        {"suffix form", "bytes=-100", 200, "", 0, size},
        {"signed end", "bytes=10--5", 200, "", 0, size},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> headers;
        if (!c.range.empty())
            headers.emplace_back("RANGE", c.range); // the download client writes the name in capitals
        const devtest::Response r = devtest::get(port(), path, headers);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.headers.count("content-range") ? r.headers.at("content-range") : std::string(), c.contentRange);
        EXPECT_EQ(std::stoul(r.headers.at("content-length")), c.length);
        EXPECT_EQ(r.body, whole.body.substr(c.from, c.length));
    }
    for (const char *bad : {"/vodseg/V1001/std/99.ts", "/vodseg/V1001/std/../ld/1.ts", "/vodseg/V1001/std/1.ts.bak",
                            "/vodseg/V1001/xx/1.ts", "/vodseg/V1401/ld/0.ts", "/vodseg/AD01/hd/0.ts", "/vodseg/V1001/std/-1.ts"})
        EXPECT_EQ(devtest::get(port(), bad).status, 404) << bad;
}

TEST_F(VodStreamTest, ARangedBodyReadInPiecesArrivesWholeAndTheConnectionServesOn)
{
    const std::string path = "/vodseg/V1001/hd/0.ts";
    const std::string expected = devtest::get(port(), path).body;
    ASSERT_GT(expected.size(), 102400u);
    Poco::Net::StreamSocket socket;
    socket.connect(Poco::Net::SocketAddress("127.0.0.1", static_cast<Poco::UInt16>(port())), Poco::Timespan(5, 0));
    socket.setReceiveTimeout(Poco::Timespan(10, 0));
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: x\r\nRANGE: bytes=0-" + std::to_string(expected.size()) + "\r\n\r\n";
    socket.sendBytes(request.data(), static_cast<int>(request.size()));
    std::string in;
    std::vector<char> piece(102400);
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos || in.size() < headEnd + 4 + expected.size()) {
        const int n = socket.receiveBytes(piece.data(), static_cast<int>(piece.size()));
        ASSERT_GT(n, 0);
        ASSERT_LE(static_cast<size_t>(n), piece.size());
        in.append(piece.data(), static_cast<size_t>(n));
        if (headEnd == std::string::npos)
            headEnd = in.find("\r\n\r\n");
    }
    EXPECT_EQ(in.rfind("HTTP/1.1 206 ", 0), 0u);
    EXPECT_EQ(in.substr(headEnd + 4), expected);
    const std::string again = "GET /vod/V1001/master.m3u8 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    socket.sendBytes(again.data(), static_cast<int>(again.size()));
    std::string second;
    for (int n; (n = socket.receiveBytes(piece.data(), static_cast<int>(piece.size()))) > 0;)
        second.append(piece.data(), static_cast<size_t>(n));
    EXPECT_EQ(second.rfind("HTTP/1.1 200 ", 0), 0u);
}

TEST_F(VodStreamTest, SegmentsHoldTheProfilesVideoAndAudio)
{
    const std::string out = devtest::probe(devtest::get(port(), "/vodseg/V1002/ld/0.ts").body,
                                           "-v error -show_entries stream=codec_name,width,height,sample_rate,channels -of compact=p=0");
    EXPECT_NE(out.find("codec_name=h264|width=160|height=90"), std::string::npos) << out;
    EXPECT_NE(out.find("codec_name=aac|sample_rate=32000|channels=1"), std::string::npos) << out;
}

} // namespace
