// Segments the origin answers badly (an error status, or a page where the segment should be):
// the player goes past them on to the good ones within seconds, at the start of a play and all
// along it. Answers that are only slow to begin are waited for.
#include "MediaKit/tests/playertestkit.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>

using namespace mediakit;
using namespace mediakit::test;
using testkit::FixtureReply;
using testkit::HlsFixture;
using testkit::waitUntil;

namespace {

// The fixture's first variant under /bad/, each segment request answered by `answer` with the
// number of the request (from 0); an empty reply body serves the segment itself, as late as the
// reply's delay says.
class BadSegments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HlsFixture::shared().isValid()) << HlsFixture::shared().error().toStdString();
        ASSERT_TRUE(hls.isReady());
        player = makePlayer();
        ASSERT_TRUE(player->isValid());
    }

    // A VOD of the fixture's segments, or a live window of six of them that moves on with the
    // clock (the fixture's segments over and over).
    QString playlist(const std::function<FixtureReply(int)> &answer, bool live = false)
    {
        const QString folder = HlsFixture::shared().folder();
        hls.server.onPrefix("GET", "/bad/", [this, folder, answer](const testkit::RecordedRequest &r) {
            FixtureReply bad = answer(asked.fetch_add(1));
            if (bad.status != 200 || !bad.body.isEmpty())
                return bad;
            const int sequence = r.path.mid(r.path.lastIndexOf('/') + 4).split('.').first().toInt();
            QFile file(folder + "/v0/seg" + QString::number(sequence % HlsFixture::kSegments) + ".ts");
            return file.open(QIODevice::ReadOnly)
                       ? FixtureReply::text(200, file.readAll(), "video/mp2t").withDelay(bad.delayMs)
                       : FixtureReply::notFound();
        });
        channel.start();
        hls.server.on("GET", "/bad.m3u8", [this, live](const testkit::RecordedRequest &) {
            const qint64 last = live ? 5 + channel.elapsed() / (qint64(HlsFixture::kSegmentSeconds) * 1000) : 4;
            const qint64 first = live ? last - 5 : 0;
            QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:"
                              + QByteArray::number(first) + "\n";
            for (qint64 i = first; i <= last; ++i)
                text += "#EXTINF:2.0,\n/bad/seg" + QByteArray::number(i) + ".ts\n";
            return FixtureReply::text(200, live ? text : text + "#EXT-X-ENDLIST\n", "application/vnd.apple.mpegurl");
        });
        return hls.server.url(QStringLiteral("/bad.m3u8"));
    }

    HlsServer hls;
    std::unique_ptr<MediaPlayer> player;
    std::atomic<int> asked{0};
    QElapsedTimer channel;
};

// A page where the segment should be, under the segment's own range: the answer announces the
// whole segment and sends a few bytes, and the connection stays open.
const FixtureReply kPage = FixtureReply::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
                               .withHeader("Content-Range", "bytes 0-211311/211312");

TEST_F(BadSegments, ThreeBadAnswersAtTheStartCostSecondsNotHalfAMinute)
{
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "vod");
        asked = 0;
        const QString address = playlist(
            [](int n) {
                return n < 2    ? FixtureReply::text(500, "error")
                       : n == 2 ? kPage
                                : FixtureReply::text(200, QByteArray());
            },
            live);
        QElapsedTimer clock;
        clock.start();
        player->play(address, -1, !live);
        // The page's connection is given up after the network time-out (8 s), not the server's.
        ASSERT_TRUE(waitForStatus(*player, BufferedMedia, 12000))
            << "status " << player->mediaStatus() << " after " << clock.elapsed() << " ms, " << asked.load()
            << " asked";
        const qint64 at = player->position();
        EXPECT_TRUE(waitUntil([&] { return player->position() > at + 500; }, 5000));
    }
}

// A network slower than the stream, each segment's answer beginning 6 s after it was asked for:
// played, late, rather than every segment given up.
TEST_F(BadSegments, AnswersThatBeginLateAreWaitedFor)
{
    const QString address = playlist([](int) { return FixtureReply::text(200, QByteArray()).withDelay(6000); });
    player->play(address, -1, true);
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia, 15000)) << "status " << player->mediaStatus();
    const qint64 at = player->position();
    EXPECT_TRUE(waitUntil([&] { return player->position() > at + 500; }, 5000));
    EXPECT_EQ(player->mediaStatus(), BufferedMedia);
}

} // namespace
