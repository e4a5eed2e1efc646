#include "OrvaHlsProxy/hlsproxy.h"
#include "OrvaHlsProxy/proxymonitor.h"
#include "OrvaHlsProxy/tests/proxytest.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

using namespace proxytest;

namespace {

QByteArray Playlist(const QList<double> &durations, bool vod, long long first = 0)
{
    QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    if (vod)
        text += "#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (int i = 0; i < durations.size(); ++i)
        text += "#EXTINF:" + QByteArray::number(durations[i]) + ",\nseg" + QByteArray::number(first + i) + ".ts\n";
    if (vod)
        text += "#EXT-X-ENDLIST\n";
    return text;
}

class HlsProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(origin.start());
        origin.onPrefix("GET", "/seg", FixtureReply::text(200, QByteArray(1000, 'G')));
        ASSERT_EQ(GetServer(server), 0);
        port = server->Port();
    }
    void TearDown() override
    {
        // Preparations due 200 ms after the last answer run while the origin still exists.
        waitUntil([] { return false; }, 300);
        ClearMonitorInfo("sp");
    }

    int Start(HlsProxy &proxy, HlsProxyParam &param, const char *path, long long beginTime = 0)
    {
        param.originAddress = origin.url(QString::fromLatin1(path)).toStdString();
        param.sessionId = "sp";
        param.defaultVariant = "0";
        param.beginTime = beginTime;
        return proxy.StartProxy(param);
    }

    // The session route's answer to `query` with extra header lines.
    QByteArray Ask(const HlsProxyParam &param, const QByteArray &query, const QByteArray &headers)
    {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port);
        SocketClient client;
        EXPECT_TRUE(client.connectTo(port));
        EXPECT_TRUE(client.send(Get(QByteArray::fromStdString(param.proxyAddress.substr(prefix.size())) + query, port, headers)));
        EXPECT_TRUE(client.waitForClose());
        return client.received();
    }
    QByteArray PlaylistAnswer(const HlsProxyParam &param) { return Ask(param, "", "User-Agent: mpv Orva/1\r\n"); }
    QJsonObject Action(const HlsProxyParam &param, const QByteArray &query)
    {
        const QByteArray answer = Ask(param, query, "");
        EXPECT_EQ(HeaderValue(answer, "Content-Type"), "application/json");
        return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    }

    FixtureServer origin;
    std::shared_ptr<SimpleHttpServer> server;
    int port = 0;
};

TEST_F(HlsProxyTest, LiveAnswerIsOneSegmentWithTheExactLayout)
{
    origin.on("GET", "/live.m3u8", FixtureReply::text(200, Playlist({10, 10, 10, 10}, false, 20)));
    HlsProxy proxy;
    HlsProxyParam param;
    ASSERT_EQ(Start(proxy, param, "/live.m3u8"), 0) << param.errorText;
    EXPECT_EQ(param.mediaType, "LIVE");
    EXPECT_EQ(param.proxyAddress.rfind("http://127.0.0.1:" + std::to_string(port) + "/sp_", 0), 0u);
    EXPECT_NE(param.proxyAddress.find(".m3u8"), std::string::npos);

    const QByteArray answer = PlaylistAnswer(param);
    EXPECT_EQ(HeaderValue(answer, "Content-Type"), "application/vnd.apple.mpegurl");
    EXPECT_EQ(answer.mid(answer.indexOf("\r\n\r\n") + 4),
              "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n"
              "#EXT-X-PLAYLIST-TYPE:LIVE\n#EXTINF:7,\n"
                  + origin.url(QStringLiteral("/seg21.ts")).toUtf8() + "\n");
    EXPECT_TRUE(PlaylistAnswer(param).contains("#EXT-X-MEDIA-SEQUENCE:1\n"));
}

TEST_F(HlsProxyTest, VodAnswersCountShortenAndEnd)
{
    origin.on("GET", "/vod.m3u8", FixtureReply::text(200, Playlist({4.5, 3}, true)));
    HlsProxy proxy;
    HlsProxyParam param;
    ASSERT_EQ(Start(proxy, param, "/vod.m3u8"), 0);
    EXPECT_EQ(param.mediaType, "VOD");
    EXPECT_DOUBLE_EQ(param.initVariantDuration, 7.5);

    const QByteArray first = PlaylistAnswer(param);
    EXPECT_TRUE(first.contains("#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:LIVE\n#EXTINF:1.5,\n")) << first.constData();
    EXPECT_FALSE(first.contains("ENDLIST"));
    const QByteArray second = PlaylistAnswer(param);
    EXPECT_TRUE(second.contains("#EXT-X-MEDIA-SEQUENCE:1\n#EXT-X-PLAYLIST-TYPE:LIVE\n#EXTINF:0.5,\n")) << second.constData();
    EXPECT_TRUE(second.endsWith("seg1.ts\n#EXT-X-ENDLIST\n"));
    EXPECT_EQ(PlaylistAnswer(param).mid(second.indexOf("\r\n\r\n")), second.mid(second.indexOf("\r\n\r\n")));
}

TEST_F(HlsProxyTest, PlaylistNeedsThePlayersAgentButEveryRequestCounts)
{
    origin.on("GET", "/live.m3u8", FixtureReply::text(200, Playlist({10, 10, 10}, false)));
    HlsProxy proxy;
    HlsProxyParam param;
    ASSERT_EQ(Start(proxy, param, "/live.m3u8"), 0);
    for (const QByteArray &headers : {QByteArray(), QByteArray("user-agent: Orva\r\n"), QByteArray("User-Agent: mpv\r\n")}) {
        SCOPED_TRACE(headers.constData());
        const auto before = proxy.LastRequest();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const QByteArray answer = Ask(param, "", headers);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404 Not Found\r\n")) << answer.constData();
        EXPECT_TRUE(answer.endsWith("\r\n\r\n404"));
        EXPECT_GT(proxy.LastRequest(), before);
    }
}

TEST_F(HlsProxyTest, BeginTimePicksTheStartSegment)
{
    origin.on("GET", "/vod.m3u8", FixtureReply::text(200, Playlist({4, 6, 5, 5}, true)));
    struct Case {
        long long beginTime;
        double start;
        const char *segment;
    };
    for (const Case &test : {Case{12000, 10.0, "seg2.ts"}, Case{-1, 0.0, "seg0.ts"}, Case{0, 0.0, "seg0.ts"}}) {
        SCOPED_TRACE(test.beginTime);
        HlsProxy proxy;
        HlsProxyParam param;
        ASSERT_EQ(Start(proxy, param, "/vod.m3u8", test.beginTime), 0);
        EXPECT_DOUBLE_EQ(param.initVariantStartTime, test.start);
        EXPECT_TRUE(PlaylistAnswer(param).contains(QByteArray(test.segment) + "\n"));
    }
}

// Without a position of the viewer's, the session starts at the segment holding where the
// playlist's EXT-X-START asks, or its master's; the viewer's own position wins.
TEST_F(HlsProxyTest, StartsWhereThePlaylistAsks)
{
    struct Case
    {
        const char *start;
        const char *master;
        long long beginTime;
        double expected;
        const char *segment;
    };
    for (const Case &test :
         {Case{"TIME-OFFSET=11", nullptr, 0, 10.0, "seg2.ts"}, Case{"TIME-OFFSET=-3.5", nullptr, 0, 15.0, "seg3.ts"},
          Case{"TIME-OFFSET=99", nullptr, 0, 15.0, "seg3.ts"}, Case{"TIME-OFFSET=11", nullptr, 5000, 4.0, "seg1.ts"},
          Case{nullptr, "TIME-OFFSET=4.5", 0, 4.0, "seg1.ts"},
          Case{"TIME-OFFSET=0", "TIME-OFFSET=4.5", 0, 0.0, "seg0.ts"}}) {
        SCOPED_TRACE(std::string(test.start ? test.start : "-") + " " + (test.master ? test.master : "-"));
        QByteArray media = Playlist({4, 6, 5, 5}, true);
        if (test.start)
            media.replace("#EXTM3U\n", QByteArray("#EXTM3U\n#EXT-X-START:") + test.start + "\n");
        origin.on("GET", "/start.m3u8", FixtureReply::text(200, media));
        origin.on("GET", "/startmaster.m3u8",
                  FixtureReply::text(200, QByteArray("#EXTM3U\n#EXT-X-START:") + (test.master ? test.master : "")
                                              + "\n#EXT-X-STREAM-INF:BANDWIDTH=1\nstart.m3u8\n"));
        HlsProxy proxy;
        HlsProxyParam param;
        ASSERT_EQ(Start(proxy, param, test.master ? "/startmaster.m3u8" : "/start.m3u8", test.beginTime), 0);
        EXPECT_DOUBLE_EQ(param.initVariantStartTime, test.expected);
        EXPECT_TRUE(PlaylistAnswer(param).contains(QByteArray(test.segment) + "\n"));
    }
}

TEST_F(HlsProxyTest, ALiveSwitchAtTheOriginsEdgeNumbersTheNewVariantsFirstAnswer)
{
    origin.on("GET", "/m.m3u8",
              FixtureReply::text(200, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlo/v.m3u8\n"
                                      "#EXT-X-STREAM-INF:BANDWIDTH=2\nhi/v.m3u8\n"));
    for (const char *variant : {"/lo/", "/hi/"}) {
        origin.on("GET", QByteArray(variant) + "v.m3u8", FixtureReply::text(200, Playlist({4, 4, 4, 4}, false, 20)));
        origin.onPrefix("GET", QByteArray(variant) + "seg", FixtureReply::text(200, QByteArray(1000, 'G')));
    }
    HlsProxy proxy;
    HlsProxyParam param;
    ASSERT_EQ(Start(proxy, param, "/m.m3u8"), 0) << param.errorText;
    ASSERT_EQ(param.initVariantIndex, 1);
    // The player keeps up with the origin: it has had every segment listed.
    for (int answer = 0; answer < 3; ++answer) {
        PlaylistAnswer(param);
        waitUntil([] { return false; }, 250);
    }
    EXPECT_EQ(Action(param, "?action=switch&index=0"),
              (QJsonObject{{"code", 0}, {"newVariantIndex", 0}, {"newSegIndex", 3}}));

    origin.on("GET", "/lo/v.m3u8", FixtureReply::text(200, Playlist({4, 4, 4, 4}, false, 21)));
    // Until the origin's next segment is read, the last answer again; then that segment of the
    // new variant, under the number the switch gave.
    QByteArray answer;
    for (int tries = 0; tries < 3 && !answer.contains("#EXT-X-MEDIA-SEQUENCE:3\n"); ++tries) {
        answer = PlaylistAnswer(param);
        EXPECT_TRUE(answer.contains("#EXT-X-MEDIA-SEQUENCE:2\n") || answer.contains("#EXT-X-MEDIA-SEQUENCE:3\n"))
            << answer.toStdString();
        waitUntil([] { return false; }, 250);
    }
    EXPECT_TRUE(answer.contains("#EXT-X-MEDIA-SEQUENCE:3\n")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("/lo/seg24.ts\n")) << answer.toStdString();
}

TEST_F(HlsProxyTest, ActionsAnswerWithTheirCodes)
{
    origin.on("GET", "/m.m3u8", FixtureReply::text(200, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=8x8\na.m3u8\n"
                                                        "#EXT-X-STREAM-INF:BANDWIDTH=2\nb.m3u8\n")
                                        .withHeader("cdnsip", "1.1.1.1"));
    origin.on("GET", "/a.m3u8", FixtureReply::text(200, Playlist({4, 4, 4, 4}, true)).withHeader("cdnsip", "3.3.3.3"));
    origin.on("GET", "/b.m3u8", FixtureReply::text(200, Playlist({4, 4, 4, 4}, true)).withHeader("cdnsip", "2.2.2.2"));
    origin.on("GET", "/live.m3u8", FixtureReply::text(200, Playlist({4, 4, 4}, false)));
    HlsProxy proxy;
    HlsProxyParam param;
    ASSERT_EQ(Start(proxy, param, "/m.m3u8"), 0);
    EXPECT_EQ(param.initVariantIndex, 1);
    ASSERT_EQ(param.allVariantInfo.size(), 2u);
    // Every playlist read records where it came from; the variant's read came last.
    EXPECT_EQ(param.cdnsip, "2.2.2.2");
    PlaylistAnswer(param);
    PlaylistAnswer(param);

    EXPECT_EQ(Action(param, "?action=seek&pos=9000"), (QJsonObject{{"code", 0}, {"newStartPos", 8.0}}));
    EXPECT_EQ(Action(param, "?action=seek&pos=16000"), (QJsonObject{{"code", 4}}));
    EXPECT_EQ(Action(param, "?action=switch&index=0"),
              (QJsonObject{{"code", 0}, {"newVariantIndex", 0}, {"newSegIndex", 2}}));
    EXPECT_EQ(Action(param, "?action=switch&index=5"), (QJsonObject{{"code", 5}}));
    const QJsonObject monitor = Action(param, "?action=monitor&sessionId=sp");
    EXPECT_EQ(monitor.value("code").toInt(-1), 0);
    EXPECT_EQ(monitor.value("cdnsip").toString(), "3.3.3.3");
    EXPECT_TRUE(monitor.value("tsDownload").isArray());
    EXPECT_TRUE(monitor.value("httpError").isArray());
    EXPECT_DOUBLE_EQ(monitor.value("preloadPos").toDouble(-1), 12.0);
    const QJsonObject other = Action(param, "?action=monitor&sessionId=none");
    EXPECT_EQ(other.value("cdnsip").toString(), "NV");
    EXPECT_FALSE(other.contains("message"));

    HlsProxy live;
    HlsProxyParam liveParam;
    ASSERT_EQ(Start(live, liveParam, "/live.m3u8"), 0);
    EXPECT_EQ(Action(liveParam, "?action=seek&pos=1000"), (QJsonObject{{"code", 4}}));

    HlsProxy broken;
    HlsProxyParam brokenParam;
    origin.on("GET", "/gone.m3u8", FixtureReply::text(204, ""));
    EXPECT_NE(Start(broken, brokenParam, "/gone.m3u8"), 0);
    EXPECT_EQ(brokenParam.errorText, "http respon code 204");
}

} // namespace
