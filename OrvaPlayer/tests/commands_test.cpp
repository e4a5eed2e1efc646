/*
 * Checks the manager's commands other than bitrate changes, and what it passes on to the
 * statistics side. Each test hands play data to the manager, feeds it player signals as the engine
 * would, and then reads the recorded commands, the status and the signals caught by spies.
 * Behaviour mostly depends on the kind of media, so many tests are tables that build a fresh
 * manager per row to keep status and counters apart.
 */
#include "OrvaPlayer/tests/playermanagertest.h"

#include "Common/config/comconfig.h"

namespace {

using Commands = PlayerManagerTest;

// An advert cannot be held: a pause request becomes a stop and the status moves to stopping. The
// VOD half shows the ordinary path, where the pause reaches the player as it is.
TEST_F(Commands, PauseDuringAnAdvertStops)
{
    MediaPlayerData d = live();
    d.pasterSlices = {advertClip(5)->slices.first()};
    manager->setMediaPlayerData(d);
    player->commands.clear();
    manager->togglePause(true);
    EXPECT_EQ(player->commands, QStringList{"stop"});
    EXPECT_EQ(manager->getStatusName(), "Status_Stoping");

    makeManager();
    manager->setMediaPlayerData(vod());
    player->commands.clear();
    manager->togglePause(true);
    EXPECT_EQ(player->commands, QStringList{"togglePause:1"});
}

// VOD and look-back accept a seek: sigSeeking fires once, the player gets the position and the
// status becomes seeking. For live and time shift all three must stay absent.
TEST_F(Commands, SeekOnlyWhereTheProgrammeHasAPosition)
{
    struct Case { const char *name; MediaPlayerData data; bool timeshift; bool seeks; };
    const Case cases[] = {
        {"live", live(), false, false},
        {"time shift", timeShift(), true, false},
        {"vod", vod(), false, true},
        {"look-back", lookBack(), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        manager->setMediaPlayerData(c.data);
        if (c.timeshift)
            manager->timeshiftPlay("1700000000");
        // Makes the programme the current media before the seek is tried.
        emit player->sigMediaChanged(player->last());
        QSignalSpy seeking(manager.get(), &IPlayerManager::sigSeeking);
        player->commands.clear();
        manager->seek(5000);
        EXPECT_EQ(seeking.count(), c.seeks ? 1 : 0);
        EXPECT_EQ(player->commands.contains("seek:5000"), c.seeks);
        EXPECT_EQ(manager->getStatus() == IPlayerManager::Status_Seeking, c.seeks);
    }
}

// A look-back's length comes from its play data, here one hour (3600000 ms), so the stream's 42 is
// ignored and the length outlives a stop. A VOD's length comes from the player and returns to 0.
TEST_F(Commands, StopKeepsOnlyALookBacksDuration)
{
    manager->setMediaPlayerData(lookBack());
    emit player->sigMediaChanged(player->last());
    emit player->sigDurationChanged(42); // the stream's length does not count for a look-back
    ASSERT_EQ(manager->getDuration(), 3600000);
    manager->stop();
    EXPECT_EQ(manager->getDuration(), 3600000);

    makeManager();
    manager->setMediaPlayerData(vod());
    emit player->sigDurationChanged(5000);
    ASSERT_EQ(manager->getDuration(), 5000);
    manager->stop();
    EXPECT_EQ(manager->getDuration(), 0);
    EXPECT_EQ(player->commands.last(), "stop");
}

// Without a known duration the position is shown as 0. With 5000 known, 4000 passes, 5000 stays
// and 7000 is cut to 5000, so the display gets 0, 4000, 5000, 5000.
TEST_F(Commands, VodPositionIsClampedToTheDuration)
{
    manager->setMediaPlayerData(vod());
    QSignalSpy positions(manager.get(), &IPlayerManager::sigPositionChanged);
    QSignalSpy reported(manager->statisticsManager().get(), &StatisticsManager::sigOnPositionChanged);
    emit player->sigPositionChanged(100); // no duration known yet
    emit player->sigDurationChanged(5000);
    emit player->sigPositionChanged(4000);
    emit player->sigPositionChanged(5000);
    emit player->sigPositionChanged(7000);
    ASSERT_EQ(positions.count(), 4);
    EXPECT_EQ(positions.at(0).at(0).toLongLong(), 0);
    EXPECT_EQ(positions.at(1).at(0).toLongLong(), 4000);
    EXPECT_EQ(positions.at(2).at(0).toLongLong(), 5000);
    EXPECT_EQ(positions.at(3).at(0).toLongLong(), 5000);
    // One report for four positions means that a position equal to the duration is held back like
    // one beyond it.
    EXPECT_EQ(reported.count(), 1); // clamped positions do not reach statistics
}

// A look-back title joins the channel and the programme name without any bracketed prefix, VOD
// uses its own title, and live uses the channel alone.
TEST_F(Commands, NoRightsEventNamesTheProgramme)
{
    // QSignalSpy can record an argument of a custom type only if that type is registered.
    qRegisterMetaType<ConvivaPlayerinsightEvent>();
    struct Case { const char *name; MediaPlayerData data; const char *title; };
    // A title without a bracket must come through whole and give the same text as the bracketed
    // one.
    MediaPlayerData untitled = lookBack();
    untitled.title = "Evening news";
    MediaPlayerData located = vod();
    // The network fields are filled in one row only, so the checks cover both filled and empty
    // values being copied.
    located.userIp = "10.0.0.1";
    located.ispCode = "isp";
    located.cityCode = "city";
    const Case cases[] = {
        {"look-back", lookBack(), "ch1 Evening news"},
        {"look-back without a bracket", untitled, "ch1 Evening news"},
        {"vod", located, "[abc]Film"},
        {"live", live(), "ch1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        QSignalSpy events(manager->statisticsManager().get(), &StatisticsManager::sigSendNoCopyrightEvent);
        manager->setMediaPlayerData(c.data);
        manager->ProduceAttrAndSendNoCopyrightEvent();
        ASSERT_EQ(events.count(), 1);
        const auto event = events.at(0).at(0).value<ConvivaPlayerinsightEvent>();
        EXPECT_EQ(event.eventName, "NO_COPYRIGHT_EVENT");
        EXPECT_EQ(event.title, c.title);
        EXPECT_EQ(event.ip, c.data.userIp);
        EXPECT_EQ(event.isp, c.data.ispCode);
        EXPECT_EQ(event.city, c.data.cityCode);
        EXPECT_TRUE(event.errorName.empty());
    }
}

// Every error here reaches statistics, but only the last row ends the play.
TEST_F(Commands, PlayerInsightEventsEndThePlayUnlessRightsOrHttpDns)
{
    struct Case { const char *name; OrvaError error; bool fails; };
    // Same error code as the failing row; the HTTP-DNS flag alone keeps the play loading.
    OrvaError viaDns(ORVA_ERR_CDN_REQUEST, QStringLiteral("dns"));
    viaDns.setHttpDnsIpStatus(true);
    const Case cases[] = {
        {"no rights", OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString()), false},
        {"HTTP-DNS address", viaDns, false},
        {"other", OrvaError(ORVA_ERR_CDN_REQUEST, QStringLiteral("cdn")), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        manager->setMediaPlayerData(live());
        QSignalSpy insight(manager->statisticsManager().get(), &StatisticsManager::sigPlayerinsightEvent);
        manager->slotPlayerinsightEvent(c.error);
        EXPECT_EQ(insight.count(), 1);
        EXPECT_EQ(manager->getStatusName(), c.fails ? "Status_Error" : "Status_Loading");
    }
}

// What statistics are told is not always the engine's figure. Live SHD has a floor: 2000000 is
// raised to 4000000, while 3000000 passes. A look-back is reported as 2000000 whatever the engine
// says, a local file uses the bitrate of its play data (777), and a streamed VOD passes the
// engine's 800000 through.
TEST_F(Commands, StatisticsBitrateByMediaKind)
{
    struct Case { const char *name; MediaPlayerData data; const char *stored; uint64_t engine; uint64_t reported; };
    MediaPlayerData local = localVod();
    local.bitrate = 777;
    const Case cases[] = {
        {"live SHD low", live("ch3"), "SHD", 2000000, 4000000},
        {"live SHD high", live("ch3"), "SHD", 3000000, 3000000},
        {"look-back", lookBack(), "", 800000, 2000000},
        {"local vod", local, "", 800000, 777},
        {"streamed vod", vod(), "", 800000, 800000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SHD stays stored for the later rows, none of which is live.
        if (*c.stored)
            ComConfig::instance()->setLastLiveBitrate(c.stored);
        makeManager();
        login();
        manager->setMediaPlayerData(c.data);
        QSignalSpy bitrates(manager->statisticsManager().get(), &StatisticsManager::sigOnBitrateChanged);
        emit player->sigBitrateChanged(c.engine);
        ASSERT_EQ(bitrates.count(), 1);
        EXPECT_EQ(bitrates.at(0).at(0).value<uint64_t>(), c.reported);
    }
}

// The statistics thread is handed the media as it starts, not the object the player goes on
// changing on this thread.
TEST_F(Commands, StatisticsGetTheStartingMediaAsACopy)
{
    makeManager();
    login();
    // The spy must exist before the play data is set, because the signal is raised during that
    // call.
    QSignalSpy starting(manager->statisticsManager().get(), &StatisticsManager::sigOnMediaChangeOnStarting);
    manager->setMediaPlayerData(live("ch3"));
    ASSERT_EQ(starting.count(), 1);
    const auto told = starting.at(0).at(0).value<std::shared_ptr<OrvaMedia>>();
    const std::shared_ptr<OrvaMedia> played = player->last();
    ASSERT_TRUE(told && played);
    // A different object with equal type and address shows a copy rather than a shared pointer.
    EXPECT_NE(told.get(), played.get());
    EXPECT_EQ(told->type, played->type);
    ASSERT_EQ(told->slices.size(), 1);
    EXPECT_EQ(told->slices.at(0).url, played->slices.at(0).url);
    // Changing the played media afterwards must not show through in the copy.
    played->duration = 4321;
    EXPECT_NE(told->duration, 4321);
}

// Mute, volume, aspect ratio and speed go to the player in call order, whereas stopAd is filtered
// out while a programme is playing.
TEST_F(Commands, ForwardedCommandsReachTheWrapper)
{
    manager->setMediaPlayerData(vod());
    player->commands.clear();
    manager->setMute(true);
    manager->setVolume(30);
    manager->setAspectRatio(AspectRatio_16_9);
    manager->setSpeed("1.5");
    manager->stopAd(); // not an advert: nothing
    EXPECT_EQ(player->commands, QStringList({"setMute:1", "setVolume:30", "setAspectRatio:4:0", "setSpeed:1.5"}));
}

} // namespace

namespace {

// Falling back to loading changes the stored status without raising sigStatusChanged, whether the
// engine reports it or statusChanged is called with a message.
TEST_F(Commands, EngineLoadingIsStoredSilently)
{
    manager->setMediaPlayerData(vod());
    emit player->sigLoaded();
    const int signalled = statuses->count();
    emit player->sigLoading();
    EXPECT_EQ(manager->getStatus(), IPlayerManager::Status_Loading);
    manager->statusChanged(IPlayerManager::Status_Loading, QStringLiteral("lost"));
    EXPECT_EQ(statuses->count(), signalled);
}

// A local VOD plays only if its start lies within the chapters' total length. Start 0 fits into
// 300 ms; start 1 means 1000 ms, which exceeds it, so nothing is played and the status becomes an
// error.
TEST_F(Commands, LocalVodMustFitItsChapters)
{
    struct Case { int32_t start; bool plays; };
    const Case cases[] = {{0, true}, {1, false}}; // 1000 ms against a sum of 300
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        makeManager();
        MediaPlayerData d = localVod();
        d.startTime = c.start;
        manager->setMediaPlayerData(d);
        EXPECT_EQ(player->count("play:vod"), c.plays ? 1 : 0);
        if (c.plays) {
            EXPECT_TRUE(player->last()->isLocalFile);
            // The chapters' total is carried in the media's advertDuration field, and playback
            // begins with the first part.
            EXPECT_EQ(player->last()->advertDuration, 300);
            EXPECT_EQ(lastUrl(), "/tmp/part1.mp4");
        } else {
            EXPECT_EQ(manager->getStatusName(), "Status_Error");
        }
    }
}

} // namespace
