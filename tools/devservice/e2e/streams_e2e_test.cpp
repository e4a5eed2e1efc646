// The client's dispatch requests and player against the emulator's streams.
#include "Common/nettool/comnettool.h"
#include "MediaKit/mediaplayer.h"
#include "TestKit/signalwait.h"
#include "tools/devservice/e2e/e2efixture.h"

#include <QDateTime>
#include <QUrlQuery>

#include <memory>

namespace {

using devtest::EndToEndTest;
using mediakit::MediaPlayer;

// Upper bound in milliseconds for every wait on the player in these tests; the awaited condition,
// not this number, is what a test checks.
constexpr int kPlayBoundMs = 20000;
// The emulator's segment clock: segments of 4 s from 2025-01-01 00:00:00 UTC.
constexpr qint64 kSegmentClockStart = 1735689600;
constexpr qint64 kSegmentSeconds = 4;

// The null sound and picture outputs let the player run without a speaker or a window, while its
// position, duration and status still advance for the tests to read.
std::unique_ptr<MediaPlayer> makePlayer()
{
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    return std::make_unique<MediaPlayer>(nullptr, options);
}

// Only the first part of the reply is parsed. Text that is not a JSON object gives an empty
// object, so a failed dispatch shows up in the callers as empty strings.
QJsonObject dispatch(int type, const char *id)
{
    const auto reply = ComNetTool::GetVideoVndInfo(type, id, "", "");
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.first)).object();
}

TEST_F(EndToEndTest, LiveDispatchIsSignedAndItsStreamPlays)
{
    // Taken before the dispatch, so that the query below sees only requests made from here on and
    // none from earlier cases.
    const qint64 since = emulator->requests().value("next").toVariant().toLongLong();
    const QJsonObject live = dispatch(ComNetTool::VDN_LIVE, "ketu1");
    const QJsonArray asked = emulator->requests(since, "/api2/live.do").value("items").toArray();
    // Exactly one entry: a repeated attempt by the client would be a second one and fail here.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toObject().value("verdict").toString(), "vc ok");
    const QString hls1 = live.value("hls_url").toObject().value("hls1").toString();
    ASSERT_TRUE(hls1.contains("b=")) << "the logged-out bitrate range";

    std::unique_ptr<MediaPlayer> player = makePlayer();
    player->play(hls1);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->isPlaying() && player->position() > 0; }, kPlayBoundMs))
        << "status " << player->mediaStatus();
    // Starting is not enough, the position must keep moving: from 400 ms, say, it has to reach
    // 2400 ms.
    const qint64 first = player->position();
    EXPECT_TRUE(testkit::waitUntil([&] { return player->position() >= first + 2000; }, kPlayBoundMs))
        << "from " << first << " to " << player->position();
    player->stop();
}

TEST_F(EndToEndTest, LookBackOfTwoEndedSegmentsPlaysToItsEnd)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The last segment that has ended. At 101 s after the clock start, 101 / 4 = 25 is still
    // running, so the edge is 24. The range then begins at segment 14, 56 s, and ends at 64 s: two
    // whole segments, both long past.
    const qint64 edge = (now - kSegmentClockStart) / kSegmentSeconds - 1;
    const qint64 begin = kSegmentClockStart + (edge - 10) * kSegmentSeconds;
    QUrlQuery query;
    query.addQueryItem("contentid", "ketu1");
    // The query takes milliseconds, the arithmetic above is in seconds.
    query.addQueryItem("begintimeabs", QString::number(begin * 1000));
    query.addQueryItem("endtimeabs", QString::number((begin + 2 * kSegmentSeconds) * 1000));
    std::unique_ptr<MediaPlayer> player = makePlayer();
    player->play(emulator->origin() + "/live/ketu1/index.m3u8?" + query.toString(), -1, true);
    // The end arrives only if the playlist is closed; a live one would leave the player waiting
    // for further segments.
    EXPECT_TRUE(testkit::waitUntil([&] { return player->mediaStatus() == mediakit::EndOfMedia; }, kPlayBoundMs))
        << "status " << player->mediaStatus() << " at " << player->position();
    player->stop();
}

TEST_F(EndToEndTest, OnDemandStreamSeeksAndItsSegmentListIsComplete)
{
    const QJsonObject vod = dispatch(ComNetTool::VDN_VOD, "V1001");
    // A plain string here, whereas the live reply holds an object of addresses under the same key.
    const QString master = vod.value("hls_url").toString();
    ASSERT_FALSE(master.isEmpty());

    QJsonArray segments;
    ASSERT_TRUE(ComNetTool::GetTsDownList(master, segments));
    // The tiny profile caps the video at 120 s: thirty segments of 4 s.
    ASSERT_EQ(segments.size(), 30);
    // Checks order as well as number: item 0 must end in /0.ts and item 29 in /29.ts, so a gap or
    // a duplicate fails.
    for (int i = 0; i < segments.size(); ++i)
        EXPECT_TRUE(segments[i].toObject().value("url").toString().endsWith(QStringLiteral("/%1.ts").arg(i)));

    std::unique_ptr<MediaPlayer> player = makePlayer();
    player->play(master, -1, true);
    ASSERT_TRUE(testkit::waitUntil([&] { return player->isPlaying() && player->duration() > 0; }, kPlayBoundMs))
        << "status " << player->mediaStatus();
    player->seek(30000);
    // The bound is 20 s, so playing on from the start at normal speed could not reach 30 s in
    // time; only a working seek does.
    EXPECT_TRUE(testkit::waitUntil([&] { return player->position() >= 30000; }, kPlayBoundMs)) << player->position();
    player->stop();
}

} // namespace
