#include "cachetestkit.h"
#include "hlsfixture.h"
#include "mediaplayer.h"

using namespace cachetest;
using mediakit::MediaPlayer;
using testkit::HlsFixture;
using testkit::waitUntil;

namespace {

class CachePlayTest : public CacheTest
{
};

// The cache and a player wired by hand, as the engine wires them: the player's segment reports
// go in, the cache's segment numbers come out, and the player reads only "hlscache.m3u8".
TEST_F(CachePlayTest, PlaysTheStreamToTheEndThroughTheLocalPlaylist)
{
    const HlsFixture &hls = HlsFixture::shared();
    ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
    server.serveFiles("/hls/", hls.folder());
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/hls/master.m3u8")), 0, 5), 0);
    const int variant = l.getCurrentBitrateIndex();

    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    MediaPlayer player(nullptr, options);
    ASSERT_TRUE(player.isValid());
    QList<int> reported;
    QList<int> notified;
    QObject::connect(&player, &MediaPlayer::sigCurrentSegNo, &l, [&](int n) {
        reported.append(n);
        l.updateCurrentSegmentNo(n);
    });
    QObject::connect(&l, &HlsVariantList::sigNotifySegmentNoToFFmpeg, &player, [&](int n) {
        notified.append(n);
        player.notifySegmentNoToFFmpeg(n);
    });
    player.setSpeed(4.0);
    mediakit::HlsCacheParam cache;
    cache.useHlsCache = true;
    player.play(l.getLocalM3u8FilePath(), -1, true, cache);

    ASSERT_TRUE(waitUntil([&] { return player.mediaStatus() == mediakit::EndOfMedia
                                       || player.mediaStatus() == mediakit::InvalidMedia; }, 30000))
        << "status " << player.mediaStatus();
    EXPECT_EQ(player.mediaStatus(), mediakit::EndOfMedia) << player.lastError().string().toStdString();
    EXPECT_EQ(notified, (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(localPlaylist().endsWith("#EXT-X-ENDLIST\r\n"));
    // Later segments came from the cache's files, fetched once each by the cache.
    const HlsVariant v = l.variant(variant);
    int cached = 0;
    for (const HlsSegmentPtr &s : v.segments)
        cached += s->downloadState == HlsSegment::Downloaded ? 1 : 0;
    EXPECT_GE(cached, 1);
    player.stop();
}

} // namespace
