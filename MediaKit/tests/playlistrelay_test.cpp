#include "MediaKit/playlistrelay.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

using mediakit::PlaylistRelay;
using mediakit::RelayEvent;
using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

const QByteArray Master = "#EXTM3U\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=300000\nlow/index.m3u8\n"
                          "#EXT-X-STREAM-INF:BANDWIDTH=900000\nhigh/index.m3u8\n";
const QByteArray Media = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:7\n#EXTINF:2,\nseg7.ts\n";
const QByteArray Vod = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:7\n#EXTINF:2,\nseg7.ts\n"
                       "#EXT-X-DISCONTINUITY\n#EXTINF:2,\nseg8.ts\n#EXT-X-ENDLIST\n";

struct Reply {
    int status = 0;
    QByteArray body;
};

// One request on a connection of its own, as the demuxer sends it.
Reply get(const QString &address, const QByteArray &userAgent, const QByteArray &method = "GET")
{
    const QUrl url(address);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(url.port()));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(method + ' ' + url.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nuser-agent: "
                 + userAgent + "\r\nRange: bytes=0-\r\n\r\n");
    QByteArray raw;
    testkit::waitUntil([&] {
        socket.waitForReadyRead(50);
        raw += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, 10000);
    Reply reply;
    reply.status = raw.mid(9, 3).toInt();
    reply.body = raw.mid(raw.indexOf("\r\n\r\n") + 4);
    return reply;
}

// The relay addresses of the playlists a relayed master names.
QStringList variantAddresses(const QByteArray &master)
{
    QStringList out;
    for (const QByteArray &line : master.split('\n')) {
        if (line.startsWith("http://"))
            out << QString::fromLatin1(line.trimmed());
    }
    return out;
}

class PlaylistRelayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        origin.on("GET", "/live/master.m3u8", FixtureReply::text(200, Master, "application/vnd.apple.mpegurl"));
        origin.on("GET", "/live/low/index.m3u8", FixtureReply::text(200, Media, "application/vnd.apple.mpegurl"));
        origin.on("GET", "/live/high/index.m3u8", FixtureReply::text(200, Media, "application/vnd.apple.mpegurl"));
        origin.on("GET", "/vod/master.m3u8", FixtureReply::text(200, Master, "application/vnd.apple.mpegurl"));
        origin.on("GET", "/vod/low/index.m3u8", FixtureReply::text(200, Vod, "application/vnd.apple.mpegurl"));
        origin.on("GET", "/vod/high/index.m3u8", FixtureReply::text(200, Vod, "application/vnd.apple.mpegurl"));
        ASSERT_TRUE(origin.start());
        ASSERT_TRUE(relay.start());
    }

    int originRequestsFor(const QByteArray &path) const
    {
        int n = 0;
        for (const testkit::RecordedRequest &r : origin.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    FixtureServer origin;
    PlaylistRelay relay{nullptr};
};

// An open fetches its playlist, and the playlists its master names, before the player asks;
// each playlist still reaches the origin once, which a local HLS proxy counts.
TEST_F(PlaylistRelayTest, AnOpenIsFetchedBeforeThePlayerAsks)
{
    const QString address = relay.open(origin.url(QStringLiteral("/live/master.m3u8")), "Player/1");
    ASSERT_FALSE(address.isEmpty());
    QTest::qWait(100);
    EXPECT_EQ(origin.requestCount(), 0) << "nothing before the player starts reading";
    relay.fetchOpened();
    ASSERT_TRUE(origin.waitForRequests(3, 5000)) << "the master and both variants, with no request yet";
    // Spelt as players spell it: the local HLS proxy answers no other spelling.
    for (const testkit::RecordedRequest &r : origin.requests()) {
        bool spelt = false;
        for (const auto &field : r.headers.fields())
            spelt = spelt || (field.first == "User-Agent" && field.second == "Player/1");
        EXPECT_TRUE(spelt) << r.path.constData();
    }

    const Reply first = get(address, "Player/1");
    ASSERT_EQ(first.status, 206);
    const QStringList variants = variantAddresses(first.body);
    ASSERT_EQ(variants.size(), 2) << first.body.constData();
    // The demuxer reads the address it opened a second time.
    EXPECT_EQ(get(address, "Player/1").body, first.body);
    for (const QString &variant : variants) {
        const Reply media = get(variant, "Player/1");
        EXPECT_EQ(media.status, 206);
        EXPECT_TRUE(media.body.contains("#EXT-X-MEDIA-SEQUENCE:7")) << media.body.constData();
        EXPECT_TRUE(media.body.contains(origin.url(QStringLiteral("/live/")).toLatin1() + "low/seg7.ts")
                    || media.body.contains(origin.url(QStringLiteral("/live/")).toLatin1() + "high/seg7.ts"));
    }
    EXPECT_EQ(originRequestsFor("/live/master.m3u8"), 1);
    EXPECT_EQ(originRequestsFor("/live/low/index.m3u8"), 1);
    EXPECT_EQ(originRequestsFor("/live/high/index.m3u8"), 1);

    // Later reads of a variant are the player's own reloads and reach the origin.
    EXPECT_EQ(get(variants.at(0), "Player/1").status, 206);
    EXPECT_EQ(originRequestsFor("/live/low/index.m3u8") + originRequestsFor("/live/high/index.m3u8"), 3);
}

// An early answer serves only a request that would have been sent the same way.
TEST_F(PlaylistRelayTest, ARequestUnlikeTheEarlyFetchGetsItsOwn)
{
    struct Case {
        const char *name;
        QByteArray userAgent;
        QByteArray method;
    };
    const Case cases[] = {
        {"other user agent", "Player/2", "GET"},
        {"head", "Player/1", "HEAD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        origin.clearRequests();
        const QString address = relay.open(origin.url(QStringLiteral("/live/master.m3u8")), "Player/1");
        relay.fetchOpened();
        ASSERT_TRUE(origin.waitForRequests(3, 5000));
        const Reply reply = get(address, c.userAgent, c.method);
        EXPECT_EQ(reply.status, 206);
        ASSERT_TRUE(origin.waitForRequests(4, 5000));
        EXPECT_EQ(originRequestsFor("/live/master.m3u8"), 2);
        EXPECT_EQ(origin.requests().last().header("User-Agent"), c.userAgent);
    }
}

// A new open forgets the earlier one's addresses and early answers.
TEST_F(PlaylistRelayTest, ANewOpenRetiresTheEarlierAddresses)
{
    const QString earlier = relay.open(origin.url(QStringLiteral("/live/master.m3u8")), "Player/1");
    relay.fetchOpened();
    ASSERT_TRUE(origin.waitForRequests(3, 5000));
    const QString later = relay.open(origin.url(QStringLiteral("/live/low/index.m3u8")), "Player/1");
    relay.fetchOpened();
    ASSERT_TRUE(origin.waitForRequests(4, 5000));
    EXPECT_EQ(get(earlier, "Player/1").status, 404);
    const Reply reply = get(later, "Player/1");
    EXPECT_EQ(reply.status, 206);
    EXPECT_TRUE(reply.body.contains("#EXT-X-MEDIA-SEQUENCE:7"));
    EXPECT_EQ(origin.requestCount(), 4);
}

// What the relay tells its listener, from its own thread.
class HeardEvents
{
public:
    void add(const RelayEvent &event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_variants.append(event.variantIndex);
    }
    QList<int> variants() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_variants;
    }

private:
    mutable std::mutex m_mutex;
    QList<int> m_variants;
};

// A playlist is told when the player is answered, before it has the answer: the player sets
// what the playlist asks for (its EXT-X-START) while its open still reads it. An early fetch
// that finished long before tells nothing yet, and one no request claims never does.
TEST_F(PlaylistRelayTest, APlaylistIsToldAsItIsAnswered)
{
    HeardEvents heard;
    PlaylistRelay told([&heard](const RelayEvent &event) { heard.add(event); });
    ASSERT_TRUE(told.start());
    const QString address = told.open(origin.url(QStringLiteral("/live/master.m3u8")), "Player/1");
    told.fetchOpened();
    ASSERT_TRUE(origin.waitForRequests(3, 5000));
    QTest::qWait(200);
    EXPECT_TRUE(heard.variants().isEmpty()) << "told at the early fetch, before the player asked";

    const Reply master = get(address, "Player/1");
    ASSERT_EQ(master.status, 206);
    EXPECT_EQ(heard.variants(), QList<int>{-1}) << "the master is told before its answer arrives";
    // The demuxer's second read of the address is the same playlist again, not news.
    EXPECT_EQ(get(address, "Player/1").status, 206);
    const QStringList variants = variantAddresses(master.body);
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(get(variants.at(1), "Player/1").status, 206);
    EXPECT_EQ(heard.variants(), (QList<int>{-1, 1}));
    // A request that gets a fetch of its own is told too, before its answer.
    EXPECT_EQ(get(variants.at(1), "Player/1").status, 206);
    EXPECT_EQ(heard.variants(), (QList<int>{-1, 1, 1}));
}

// An open from a later time answers each media playlist of it from its segment at that time, the
// master as it is; the listener is told the whole playlists, so that the player's segment numbers
// and times stay the stream's. The next open is answered whole again.
TEST_F(PlaylistRelayTest, AnOpenFromALaterTimeIsAnsweredFromThere)
{
    std::mutex mutex;
    QList<int> toldSegments;
    PlaylistRelay told([&](const RelayEvent &event) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!event.playlist.isMaster())
            toldSegments << event.playlist.segments().size();
    });
    ASSERT_TRUE(told.start());
    const Reply master = get(told.open(origin.url(QStringLiteral("/vod/master.m3u8")), "Player/1", 2.0), "Player/1");
    ASSERT_EQ(master.status, 206);
    const QStringList variants = variantAddresses(master.body);
    ASSERT_EQ(variants.size(), 2) << master.body.constData();
    for (const QString &variant : variants) {
        const Reply media = get(variant, "Player/1");
        EXPECT_EQ(media.status, 206);
        EXPECT_TRUE(media.body.contains("#EXT-X-MEDIA-SEQUENCE:8\n")) << media.body.constData();
        EXPECT_FALSE(media.body.contains("seg7.ts")) << media.body.constData();
        EXPECT_TRUE(media.body.contains("/vod/low/seg8.ts") || media.body.contains("/vod/high/seg8.ts"));
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(toldSegments, (QList<int>{2, 2}));
    }
    const Reply whole = get(told.open(origin.url(QStringLiteral("/vod/low/index.m3u8")), "Player/1"), "Player/1");
    EXPECT_TRUE(whole.body.contains("seg7.ts")) << whole.body.constData();
}

} // namespace

// A local HLS proxy hands out the next segment for every playlist it is asked for. Once the open
// is held (its player is being stopped), the player's reloads get what it was last given, and
// only the next open's requests reach the proxy, as the next segments are that open's.
TEST_F(PlaylistRelayTest, AHeldOpenIsAnsweredWhatItHadAndTheProxyKeepsItsSegmentForTheNext)
{
    std::atomic<int> handedOut{0};
    origin.on("GET", "/proxy/index.m3u8", [&handedOut](const testkit::RecordedRequest &) {
        const QByteArray n = QByteArray::number(handedOut++);
        return FixtureReply::text(
            200, "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:" + n + "\n#EXTINF:2,\nseg" + n + ".ts\n",
            "application/vnd.apple.mpegurl");
    });
    const QString playing = relay.open(origin.url(QStringLiteral("/proxy/index.m3u8")), "Player/1");
    const Reply first = get(playing, "Player/1");
    ASSERT_EQ(first.status, 206);
    ASSERT_TRUE(first.body.contains("seg0.ts")) << first.body.constData();
    ASSERT_TRUE(get(playing, "Player/1").body.contains("seg0.ts")) << "the demuxer's second read";
    ASSERT_TRUE(get(playing, "Player/1").body.contains("seg1.ts")) << "a reload before the hold";

    relay.hold();
    struct Case
    {
        const char *name;
        QByteArray method;
    };
    for (const Case &c : {Case{"reload", "GET"}, Case{"head", "HEAD"}, Case{"reload again", "GET"}}) {
        SCOPED_TRACE(c.name);
        const Reply held = get(playing, "Player/1", c.method);
        EXPECT_EQ(held.status, 206);
        if (c.method == "GET") {
            EXPECT_TRUE(held.body.contains("seg1.ts")) << held.body.constData();
        }
    }
    EXPECT_EQ(handedOut.load(), 2) << "the held open asked the proxy for more";

    const Reply next = get(relay.open(origin.url(QStringLiteral("/proxy/index.m3u8")), "Player/1"), "Player/1");
    EXPECT_TRUE(next.body.contains("seg2.ts")) << next.body.constData();
    EXPECT_EQ(get(playing, "Player/1").status, 404);
}
