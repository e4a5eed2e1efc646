/*
 * Drives the player manager against the recording fake and checks two outputs: the commands it
 * sends, in order, and the statuses it publishes. Handing over play data sends commands at once;
 * after that the test emits the wrapper's signals to move the status on. Table tests build a new
 * manager for each row, because the lists are compared whole and leftovers from an earlier row
 * would break them.
 */
#include "OrvaPlayer/tests/playermanagertest.h"

#include <QMetaObject>
#include <functional>

namespace {

using Drive = std::function<void(FakeMediaPlayer &, PlayerManager &)>;

// The engine opens the media handed over last and plays it.
void openAndPlay(FakeMediaPlayer &p, PlayerManager &)
{
    // The order matters: the expected lists hold "Status_Loaded" before "Status_Play".
    emit p.sigLoaded();
    emit p.sigPlay();
}

TEST_F(PlayerManagerTest, ANewManagerHasNoMediaAndKeepsItsWrapper)
{
    EXPECT_EQ(manager->getStatusName(), "Status_NoMedia");
    EXPECT_EQ(manager->getStatus(), IPlayerManager::Status_NoMedia);
    // The provider reaches the wrapper during construction, before any play data is set.
    EXPECT_TRUE(player->hasProvider);
    EXPECT_FALSE(manager->init()); // the P2P engine is never started
    // A number without a status gives an empty name.
    EXPECT_EQ(IPlayerManager::statusName(14), QString());
}

TEST_F(PlayerManagerTest, StatusesOfEachRequestKind)
{
    // One request with the signals that follow it. The drive step runs after the data, and any
    // time shift start, has been handed over, so the first commands are already recorded by then.
    struct Case {
        const char *name;
        MediaPlayerData data;
        std::string timeshiftStart; // played after the request when set
        Drive drive;
        QStringList statuses;
        QStringList commands;
    };
    MediaPlayerData advertised = live();
    advertised.pasterSlices = {advertClip(5)->slices.first(), advertClip(10)->slices.first()};
    const Case cases[] = {
        {"live", live(), "",
         [](FakeMediaPlayer &p, PlayerManager &m) {
             // Four progress signals give two statuses: 40 and 55 together one "Status_Buffering",
             // 100 and 101 together one "Status_Buffered". A status that has not changed is not
             // published again.
             openAndPlay(p, m);
             emit p.sigBufferProgress(40);
             emit p.sigBufferProgress(55);
             emit p.sigBufferProgress(100);
             emit p.sigBufferProgress(101);
             emit p.sigPause();
             emit p.sigPlay();
         },
         {"Status_Stoping", "Status_Loading", "Status_Loaded", "Status_Play", "Status_Buffering", "Status_Buffered",
          "Status_Pause", "Status_Play"},
         {"stopNoReturn", "play:live"}},
        {"vod", vod(), "",
         [](FakeMediaPlayer &p, PlayerManager &m) {
             openAndPlay(p, m);
             // The seek sends its command and publishes "Status_Seeking" itself;
             // "Status_SeekFinish" waits for the wrapper's signal.
             m.seek(1000);
             emit p.sigSeekFinished();
             emit p.sigEnd();
         },
         {"Status_Stoping", "Status_Loading", "Status_Loaded", "Status_Play", "Status_Seeking", "Status_SeekFinish",
          "Status_End"},
         {"stopNoReturn", "play:vod", "seek:1000"}},
        {"look-back", lookBack(), "",
         [](FakeMediaPlayer &p, PlayerManager &m) {
             openAndPlay(p, m);
             // Stopping takes two steps: the request gives "Status_Stoping", and "Status_Stop"
             // follows only when the wrapper reports that it has stopped.
             m.stop();
             emit p.sigStopped();
         },
         {"Status_Stoping", "Status_Loading", "Status_Loaded", "Status_Play", "Status_Stoping", "Status_Stop"},
         {"stopNoReturn", "play:lookback", "stop"}},
        {"time shift", timeShift(), "1700000000",
         [](FakeMediaPlayer &p, PlayerManager &m) {
             // This row expects two "stopNoReturn" commands, one for the play data and one for the
             // time shift call, yet "Status_Stoping" only once.
             emit p.sigMediaChanged(p.last());
             openAndPlay(p, m);
         },
         {"Status_Stoping", "Status_Loading", "Status_Loaded", "Status_Play"},
         {"stopNoReturn", "stopNoReturn", "play:timeshift"}},
        {"adverts then programme", advertised, "",
         [](FakeMediaPlayer &p, PlayerManager &m) {
             // Index 1 is the programme appended behind the adverts. Moving on to it gives a
             // second round of loading, loaded and play, with no further command and no second
             // "Status_Stoping", since the wrapper already holds the media.
             openAndPlay(p, m);
             emit p.sigAdEnd();
             emit p.sigMediaChanged(p.media.at(1));
             openAndPlay(p, m);
         },
         {"Status_Stoping", "Status_Loading", "Status_Loaded", "Status_Play", "Status_Loading", "Status_Loaded",
          "Status_Play"},
         {"stopNoReturn", "play:ad", "append:live"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        manager->setMediaPlayerData(c.data);
        if (!c.timeshiftStart.empty())
            manager->timeshiftPlay(c.timeshiftStart);
        c.drive(*player, *manager);
        EXPECT_EQ(statusNames(), c.statuses);
        EXPECT_EQ(player->commands, c.commands);
    }
}

TEST_F(PlayerManagerTest, AdvertsMakeOneMediaBeforeTheProgramme)
{
    MediaPlayerData d = live();
    d.pasterSlices = {advertClip(5)->slices.first(), advertClip(10)->slices.first()};
    manager->setMediaPlayerData(d);
    ASSERT_EQ(player->media.size(), 2);
    EXPECT_EQ(player->media.at(0)->slices.size(), 2);
    // Both clips become slices of a single media, and their lengths are added: 5 + 10 = 15.
    EXPECT_EQ(player->media.at(0)->advertDuration, 15);
    EXPECT_EQ(player->media.at(1)->sessionKey, "session-live");
    // The manager's own record gives up its clips once they are in the media; the test's copy in d
    // is not touched.
    EXPECT_TRUE(manager->getMediaPlayerData()->pasterSlices.empty());
}

TEST_F(PlayerManagerTest, ShortVodPlaysWithoutAdverts)
{
    // The limit includes 60: a length of "60" drops the adverts, "61" keeps them. The length is a
    // text in the play data.
    struct Case { const char *length; QStringList commands; };
    const Case cases[] = {
        {"60", {"stopNoReturn", "play:vod"}},
        {"61", {"stopNoReturn", "play:ad", "append:vod"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        makeManager();
        MediaPlayerData d = vod();
        d.videoLength = c.length;
        d.pasterSlices = {advertClip(5)->slices.first()};
        manager->setMediaPlayerData(d);
        EXPECT_EQ(player->commands, c.commands);
    }
}

TEST_F(PlayerManagerTest, NoRightsPlaysNothing)
{
    // Attached before the data is handed over, because the signal is sent within that call and
    // would otherwise be missed.
    QSignalSpy rights(manager.get(), &IPlayerManager::sigMediaCopyRightChanged);
    MediaPlayerData d = live();
    d.isHaveCopyRight = false;
    d.pasterSlices = {advertClip(5)->slices.first()};
    manager->setMediaPlayerData(d);
    ASSERT_EQ(rights.count(), 1);
    EXPECT_FALSE(rights.at(0).at(0).toBool());
    // Whatever played before is still stopped, but neither advert nor programme follows, and the
    // clips are removed from the record as well.
    EXPECT_EQ(player->commands, QStringList{"stopNoReturn"});
    EXPECT_TRUE(manager->getMediaPlayerData()->pasterSlices.empty());
}

TEST_F(PlayerManagerTest, LookBackAddressCarriesBothTimesInMilliseconds)
{
    struct Case { const char *base; const char *url; };
    // The times join with "?" when the address has no query yet and with "&" when it has one, so
    // an existing "k=v" survives.
    const Case cases[] = {
        {"http://127.0.0.1:9/back/index.m3u8", "http://127.0.0.1:9/back/index.m3u8?begintimeabs=12000&endtimeabs=34000"},
        {"http://127.0.0.1:9/back/index.m3u8?k=v", "http://127.0.0.1:9/back/index.m3u8?k=v&begintimeabs=12000&endtimeabs=34000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        makeManager();
        manager->setMediaPlayerData(lookBack(c.base));
        EXPECT_EQ(lastUrl(), c.url);
        EXPECT_EQ(manager->getMediaPlayerData()->currentPlayUrl, c.url);
    }
}

TEST_F(PlayerManagerTest, ShortLookBackSeekRestartsAtTheWholeSecond)
{
    manager->setMediaPlayerData(lookBack("http://127.0.0.1:9/back/index.m3u8?k=v"));
    // Must be set before the loaded signal, which is when the manager decides whether the
    // look-back is short: 60000 ms is below the limit of 120000.
    player->duration = 60000; // shorter than two minutes
    emit player->sigLoaded();
    ASSERT_TRUE(manager->getMediaPlayerData()->isShortLookBack);
    player->commands.clear();

    // A short look-back is reopened from a new begin time instead of only being moved. 90500 ms is
    // cut to 90 whole seconds, and 12000 + 90 * 1000 gives begintimeabs=102000, while the end time
    // stays. The seek command still carries the full 90500.
    manager->seek(90500);
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:lookbackseek", "seek:90500"}));
    // The time pair appears once, so the new address has to be built from the base address; adding
    // to the one last played would repeat the pair.
    EXPECT_EQ(lastUrl(), "http://127.0.0.1:9/back/index.m3u8?k=v&begintimeabs=102000&endtimeabs=34000");
    EXPECT_EQ(manager->getMediaPlayerData()->startTime, 90);
    EXPECT_EQ(player->last()->seekPosition, 90000);
}

TEST_F(PlayerManagerTest, LookBackSeekWithoutBaseAddressFails)
{
    manager->setMediaPlayerData(lookBack(""));
    player->duration = 60000;
    emit player->sigLoaded();
    // Clearing the list makes the check below cover the seek alone, not the commands of the first
    // request.
    player->commands.clear();

    manager->seek(5000);
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
    EXPECT_FALSE(player->commands.contains("play:lookbackseek"));
}

TEST_F(PlayerManagerTest, LookBackPositionEndsOneSecondEarly)
{
    struct Case { qint64 pos; bool ends; };
    // The hour is 3600000 ms, so the limit lies at 3599000: position 3599001 ends the look-back
    // and 3598999 does not.
    const Case cases[] = {{3600000 - 999, true}, {3600000 - 1001, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pos);
        makeManager();
        manager->setMediaPlayerData(lookBack());
        emit player->sigMediaChanged(player->last());
        // The fake's own duration is 0 here, so the hour has to come from the look-back media. The
        // assertion stops the test early if it does not, as the positions above would then mean
        // nothing.
        ASSERT_EQ(manager->getDuration(), 3600000);
        emit player->sigPositionChanged(c.pos);
        EXPECT_EQ(player->commands.contains("endLookBack"), c.ends);
    }
}

TEST_F(PlayerManagerTest, BitrateListIsPublishedLastFirst)
{
    QSignalSpy lists(manager.get(), &IPlayerManager::sigMediaBitrateListChanged);
    // An empty list is still published, as "[]", and so counts as the first of the two signals.
    manager->bitrateListChanged({}, false);
    manager->bitrateListChanged({"HD", "SD"}, true);
    ASSERT_EQ(lists.count(), 2);
    EXPECT_EQ(lists.at(0).at(0).toString(), "[]");
    // HD, SD comes out as sd, hd: the order is reversed and the codes are in lower case, while the
    // titles are looked up by the upper-case code. The JSON is compared as text, so key order and
    // spacing count too.
    const QString expected = QStringLiteral(R"([{"bit":"sd","btTitle":"%1"},{"bit":"hd","btTitle":"%2"}])")
                                 .arg(BitrateConfig::instance()->GetBitrateName("SD", OrvaMedia::Type_Vod),
                                      BitrateConfig::instance()->GetBitrateName("HD", OrvaMedia::Type_Vod));
    EXPECT_EQ(lists.at(1).at(0).toString(), expected);
}

TEST_F(PlayerManagerTest, DestroyLeavesTheCallersPointerNull)
{
    // Null has to be accepted and stay null.
    IPlayerManager *none = nullptr;
    destroyPlayerManager(none);
    EXPECT_EQ(none, nullptr);

    // Created here with new because the call destroys it; the fixture's manager has an owner
    // already and would be destroyed twice.
    IPlayerManager *one = new PlayerManager(std::make_shared<FakeMediaPlayer>());
    destroyPlayerManager(one);
    EXPECT_EQ(one, nullptr);
}

TEST_F(PlayerManagerTest, ShortMetaObjectFormsPassTheirDefaults)
{
    // Calls by name see only the argument lists in the meta-object, so a parameter with a default
    // needs a shorter entry of its own. Here the format is left out and must arrive as "png".
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "capture", Q_ARG(QString, "/tmp/shot")));
    EXPECT_EQ(player->commands.last(), "capture:/tmp/shot:png");

    // Needed first: the time shift call plays from the data already held, and this data alone
    // starts nothing.
    manager->setMediaPlayerData(timeShift());
    // The lookup gives -1 for an unknown signature, so any index from 0 up means that the short
    // form exists.
    ASSERT_GE(manager->metaObject()->indexOfSlot("timeshiftPlay(std::string)"), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "timeshiftPlay", Q_ARG(std::string, "1700000000")));
    EXPECT_EQ(player->commands.last(), "play:timeshift");
    EXPECT_GE(manager->metaObject()->indexOfSlot("setAspectRatio(AspectRatioMode)"), 0);
    EXPECT_GE(manager->metaObject()->indexOfSlot("slotLoadingNewMedia()"), 0);
}

TEST_F(PlayerManagerTest, SnapshotCopiesMediaAndPlayDataTogether)
{
    manager->setMediaPlayerData(vod());
    const PlayerStatisticsSnapshot snapshot = manager->statisticsSnapshot();
    ASSERT_TRUE(snapshot.hasPlayData);
    // The media is shared, not copied: the snapshot points to the same object that the player was
    // given, while the play data beside it is a separate copy.
    EXPECT_EQ(snapshot.currentMedia, player->last());
    EXPECT_EQ(snapshot.playData.videoId, "abc");

    manager->setMediaPlayerData(lookBack());
    EXPECT_EQ(snapshot.playData.mediaVideoType, MediaVideoType_Vod); // a copy, not a view
    EXPECT_EQ(manager->statisticsSnapshot().playData.mediaVideoType, MediaVideoType_LookBack);
}

} // namespace
