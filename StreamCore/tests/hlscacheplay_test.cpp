#include "MediaKit/mediaplayer.h"
#include "StreamCore/tests/cachetestkit.h"
#include "StreamCore/tests/listthread.h"
#include "TestKit/hlsfixture.h"

#include <QElapsedTimer>

using namespace cachetest;
using mediakit::MediaPlayer;
using testkit::HlsFixture;
using testkit::waitUntil;

namespace {

class CachePlayTest : public CacheTest
{
};

// The cache on a thread of its own and a player wired by hand, as the engine wires them: the
// player's segment reports go in queued, the cache's segment numbers come out queued, the player
// reads only "hlscache.m3u8", and this thread reads the getters while the session runs.
TEST_F(CachePlayTest, PlaysTheStreamToTheEndThroughTheLocalPlaylist)
{
    const HlsFixture &hls = HlsFixture::shared();
    ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
    server.serveFiles("/hls/", hls.folder());
    ListThread session;
    HlsVariantList *l = session.begin();
    ASSERT_NE(l, nullptr);
    const QString master = url(QStringLiteral("/hls/master.m3u8"));
    ASSERT_EQ(session.call([&] { return l->create(master, 0, 5); }), 0);
    const int variant = l->getCurrentBitrateIndex();
    ASSERT_EQ(l->getBitrateList().size(), HlsFixture::kVariants);
    EXPECT_EQ(l->getDuration(), HlsFixture::kDurationSeconds * 1000);

    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    MediaPlayer player(nullptr, options);
    ASSERT_TRUE(player.isValid());
    QList<int> notified;
    QObject::connect(&player, &MediaPlayer::sigCurrentSegNo, l, [l](int n) {
        EXPECT_EQ(QThread::currentThread(), l->thread());
        l->updateCurrentSegmentNo(n);
    });
    QObject::connect(l, &HlsVariantList::sigNotifySegmentNoToFFmpeg, &player, [&](int n) {
        notified.append(n);
        player.notifySegmentNoToFFmpeg(n);
    });
    player.setSpeed(4.0);
    mediakit::HlsCacheParam cache;
    cache.useHlsCache = true;
    player.play(l->getLocalM3u8FilePath(), -1, true, cache);

    qint64 lastUpdate = l->getM3u8UpdateTime();
    bool gettersHeld = true;
    QElapsedTimer clock;
    clock.start();
    while (player.mediaStatus() != mediakit::EndOfMedia && player.mediaStatus() != mediakit::InvalidMedia
           && clock.elapsed() < 30000) {
        waitUntil([] { return false; }, 20);
        const qint64 update = l->getM3u8UpdateTime();
        gettersHeld = gettersHeld && update >= lastUpdate && l->getBitrateList().size() == HlsFixture::kVariants
                      && l->getCurrentBitrateIndex() == variant && l->getVodStartPos() == 0 && !l->isLive();
        lastUpdate = update;
    }
    EXPECT_EQ(player.mediaStatus(), mediakit::EndOfMedia) << player.lastError().string().toStdString();
    EXPECT_TRUE(gettersHeld);
    EXPECT_EQ(notified, (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(localPlaylist().endsWith("#EXT-X-ENDLIST\r\n"));
    // Later segments came from the cache's files, fetched once each by the cache.
    const int cached = session.call([&] {
        int count = 0;
        for (const HlsSegmentPtr &s : l->variant(variant).segments)
            count += s->downloadState == HlsSegment::Downloaded ? 1 : 0;
        return count;
    });
    EXPECT_GE(cached, 1);
    player.stop();
    EXPECT_TRUE(session.finish());
}

} // namespace
