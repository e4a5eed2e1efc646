/*
 * Checks how ComNetTool::GetTsDownList turns an HLS playlist into a JSON array of segment
 * addresses and durations. The tests register playlist texts through serve(), call the function
 * with an address on the fixture server and compare the array by way of entries(). Request counts
 * show how far master playlists were followed.
 */
#include "Common/nettool/comnettool.h"

#include "TestKit/fixtureserver.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

class SegmentList : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    void serve(const QByteArray &path, const QByteArray &text)
    {
        server.on("GET", path, FixtureReply::text(200, text, "application/vnd.apple.mpegurl"));
    }
    QString url(const char *path) const { return server.url(path); }

    // (url, duration) pairs of the list.
    static QList<QPair<QString, int>> entries(const QJsonArray &list)
    {
        QList<QPair<QString, int>> out;
        // toInt() gives 0 for a number with a fraction, so a duration stored as 9.6 would appear
        // as 0 here and not as 9.
        for (const QJsonValue &value : list)
            out.append({value.toObject().value("url").toString(), value.toObject().value("duration").toInt()});
        return out;
    }

    FixtureServer server;
};

TEST_F(SegmentList, MediaPlaylistAddressesAndDurations)
{
    // Covers the address forms a segment line can take, with CRLF line ends and a line of mere
    // blanks before one address. From /vod/a/ the entry "../b/seg3.ts" leads to /vod/b/seg3.ts,
    // and "//cdn.example" takes over the scheme of the playlist. Durations lose their fraction:
    // 9.600 becomes 9, 4.2 becomes 4.
    serve("/vod/a/index.m3u8",
          "#EXTM3U\r\n#EXT-X-TARGETDURATION:10\r\n"
          "#EXTINF:9.600,\r\nseg0.ts\r\n"
          "#EXTINF:10,\r\n/other/seg1.ts?k=1\r\n"
          "#EXTINF:4.2,\r\nhttp://cdn.example/x/seg2.ts\r\n"
          "#EXTINF:4,\r\n \t \r\n../b/seg3.ts\r\n"
          "#EXTINF:4,\r\n//cdn.example/y/seg4.ts\r\n"
          "\r\n#EXT-X-ENDLIST\r\n");
    QJsonArray list;
    // The slash inside the token matters: a base directory cut at the last slash of the whole
    // address would end in "?token=a/" and spoil the relative entries.
    EXPECT_TRUE(ComNetTool::GetTsDownList(url("/vod/a/index.m3u8?token=a/b"), list));
    const QList<QPair<QString, int>> expected = {
        {url("/vod/a/seg0.ts"), 9},
        {server.baseUrl() + "/other/seg1.ts?k=1", 10},
        {"http://cdn.example/x/seg2.ts", 4},
        {url("/vod/b/seg3.ts"), 4},
        {"http://cdn.example/y/seg4.ts", 4},
    };
    EXPECT_EQ(entries(list), expected);
}

TEST_F(SegmentList, MasterPlaylistFollowsItsBestVariant)
{
    // The best variant is neither first nor last, and two share the top bandwidth of 2000000. The
    // earlier of the two wins, so the copy must not be fetched.
    serve("/live/master.m3u8",
          "#EXTM3U\n"
          "#EXT-X-STREAM-INF:PROGRAM-ID=1,BANDWIDTH=800000,RESOLUTION=640x360\nlow.m3u8\n"
          "#EXT-X-STREAM-INF:PROGRAM-ID=1,BANDWIDTH=2000000,RESOLUTION=1280x720\nhigh.m3u8\n"
          "#EXT-X-STREAM-INF:PROGRAM-ID=1,BANDWIDTH=2000000,RESOLUTION=1280x720\nhigh-copy.m3u8\n");
    serve("/live/high.m3u8", "#EXTM3U\n#EXTINF:6,\nh0.ts\n#EXTINF:6,\nh1.ts\n");
    serve("/live/high-copy.m3u8", "#EXTM3U\n#EXTINF:6,\ncopy.ts\n");
    serve("/live/low.m3u8", "#EXTM3U\n#EXTINF:6,\nl0.ts\n");

    QJsonArray list;
    // The entry already in the list must survive in front, since segments are appended and the
    // list is not cleared.
    list.append(QJsonObject{{"url", "kept"}, {"duration", 1}});
    EXPECT_TRUE(ComNetTool::GetTsDownList(url("/live/master.m3u8"), list));
    const QList<QPair<QString, int>> expected = {
        {"kept", 1}, {url("/live/h0.ts"), 6}, {url("/live/h1.ts"), 6}};
    EXPECT_EQ(entries(list), expected);
    EXPECT_EQ(server.requestCount(), 2); // the master and the one variant
}

TEST_F(SegmentList, NotAPlaylist)
{
    serve("/page.html", "<html>not a playlist</html>");
    // Has the right first line but names neither segments nor variants, which counts as a failure
    // and not as an empty success.
    serve("/empty-master.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n");
    for (const char *path : {"/page.html", "/missing.m3u8", "/empty-master.m3u8"}) {
        SCOPED_TRACE(path);
        QJsonArray list;
        EXPECT_FALSE(ComNetTool::GetTsDownList(url(path), list));
        EXPECT_TRUE(list.isEmpty());
    }
    QJsonArray list;
    EXPECT_FALSE(ComNetTool::GetTsDownList(QString(), list));
}

TEST_F(SegmentList, MasterPlaylistsThatLeadInCirclesStop)
{
    // a leads to b and b back to a; self.m3u8 names itself. Neither ever reaches a segment.
    serve("/loop/a.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nb.m3u8\n");
    serve("/loop/b.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\na.m3u8\n");
    serve("/self.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=5\nself.m3u8\n");
    for (const char *path : {"/loop/a.m3u8", "/self.m3u8"}) {
        SCOPED_TRACE(path);
        // The requests of the previous path are dropped so that the limits below apply to one
        // call.
        server.clearRequests();
        QJsonArray list;
        EXPECT_FALSE(ComNetTool::GetTsDownList(url(path), list));
        // At most 8 requests proves that the circle is broken off; at least 2 proves that a
        // variant was followed at all.
        EXPECT_LE(server.requestCount(), 8);
        EXPECT_GE(server.requestCount(), 2);
    }
}

} // namespace
