/*
 * Checks how the player manager plays a time shift. The request itself is only stored;
 * timeshiftPlay() with a start in seconds asks the fixture server and, if the rights allow it,
 * hands the fake player an address carrying that start. A start whose play is still going is not
 * played twice, but it may be asked again once that play has ended or been refused. The last test
 * skips this path and gives play() media of its own.
 */
#include "OrvaPlayer/tests/playermanagertest.h"

#include <functional>

namespace {

class TimeShift : public PlayerManagerTest
{
protected:
    // A time shift from `start` that the engine has taken as its current media.
    void playFrom(const std::string &start)
    {
        // A refused start may leave the player with no medium at all, so last() is checked before
        // it is reported as current.
        manager->timeshiftPlay(start);
        if (player->last())
            emit player->sigMediaChanged(player->last());
    }
};

TEST_F(TimeShift, AddressCarriesTheStartInMillisecondsAndNoEnd)
{
    struct Case { const char *base; const char *url; };
    // The start 1700000000 is in seconds and becomes 1700000000000. It is joined with a question
    // mark, or with an ampersand when the base address already has a query.
    const Case cases[] = {
        {"http://127.0.0.1:9/shift/index.m3u8", "http://127.0.0.1:9/shift/index.m3u8?begintimeabs=1700000000000"},
        {"http://127.0.0.1:9/shift/index.m3u8?k=v", "http://127.0.0.1:9/shift/index.m3u8?k=v&begintimeabs=1700000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        makeManager();
        manager->setMediaPlayerData(timeShift(c.base));
        EXPECT_EQ(player->commands, QStringList{"stopNoReturn"}); // stored, not played
        playFrom("1700000000");
        EXPECT_EQ(lastUrl(), c.url);
        EXPECT_EQ(player->last()->type, OrvaMedia::Type_TimeShift);
        EXPECT_FALSE(lastUrl().contains("endtimeabs"));
        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.request(0).queryValue("starttime"), "1700000000");
        // The server serves all cases; without this the second one would count two requests.
        server.clearRequests();
        manager->stop();
    }
}

TEST_F(TimeShift, SameStartWhilePlayingChangesNothing)
{
    manager->setMediaPlayerData(timeShift());
    playFrom("1700000000");
    emit player->sigLoaded();
    emit player->sigPlay();
    const QStringList before = player->commands;
    const int signalled = statuses->count();

    // Called directly because playFrom() would also report the medium as current again, and the
    // test wants to see the effect of the repeated start alone.
    manager->timeshiftPlay("1700000000");
    EXPECT_EQ(player->commands, before);
    EXPECT_EQ(statuses->count(), signalled);
    EXPECT_EQ(manager->getStatusName(), "Status_Play");

    playFrom("1700000060"); // another start plays
    EXPECT_EQ(player->count("play:timeshift"), 2);
}

TEST_F(TimeShift, SameStartPlaysAgainAfterItsPlayEnds)
{
    // Two of the four ends come from the player and two from the manager, so the function gets
    // both. After each of them the same start must give a second play:timeshift.
    struct Case { const char *name; std::function<void(FakeMediaPlayer &, PlayerManager &)> end; };
    const Case cases[] = {
        {"stop", [](FakeMediaPlayer &, PlayerManager &m) { m.stop(); }},
        {"end", [](FakeMediaPlayer &p, PlayerManager &) { emit p.sigEnd(); }},
        {"failure", [](FakeMediaPlayer &p, PlayerManager &) { emit p.sigErrorInfo(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, "x")); }},
        {"new request", [](FakeMediaPlayer &, PlayerManager &m) { m.setMediaPlayerData(PlayerManagerTest::timeShift()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        manager->setMediaPlayerData(timeShift());
        playFrom("1700000000");
        c.end(*player, *manager);
        playFrom("1700000000");
        EXPECT_EQ(player->count("play:timeshift"), 2);
        manager->stop();
    }
}

TEST_F(TimeShift, RightsRefusalIsAnnouncedNotAnError)
{
    serveRights(testkit::FixtureReply::json(200, R"({"ack":"yes","status":"1","public":"0"})"));
    QSignalSpy rights(manager.get(), &IPlayerManager::sigMediaCopyRightChanged);
    manager->setMediaPlayerData(timeShift());
    playFrom("1700000000");
    ASSERT_EQ(rights.count(), 1);
    EXPECT_FALSE(rights.at(0).at(0).toBool());
    EXPECT_FALSE(statusNames().contains("Status_Error"));
    EXPECT_EQ(player->count("play:timeshift"), 0);

    // Nothing plays, so the same start may be asked again.
    serveRights(testkit::FixtureReply::json(200, R"({"ack":"yes","status":"1","public":"1"})"));
    playFrom("1700000000");
    EXPECT_EQ(player->count("play:timeshift"), 1);
}

TEST_F(TimeShift, OtherRightsFailuresEndInError)
{
    // Here status is 0, not 1 as in the refusal above: the rights question itself failed, which
    // ends the play with an error code beginning with V.
    serveRights(testkit::FixtureReply::json(200, R"({"ack":"yes","status":"0"})"));
    manager->setMediaPlayerData(timeShift());
    playFrom("1700000000");
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
    EXPECT_TRUE(lastStatusParameter().startsWith("V")) << lastStatusParameter().toStdString();
    EXPECT_EQ(player->count("play:timeshift"), 0);
}

TEST_F(TimeShift, MediumWithoutBeginTimeIsReportedAsFailed)
{
    struct Case { const char *url; bool plays; };
    const Case cases[] = {
        {"http://127.0.0.1:9/shift/index.m3u8", false},
        {"begintimeabs", false}, // shorter than 13 characters
        {"http://h/x?begintimeabs=1000", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        makeManager();
        manager->setMediaPlayerData(timeShift());
        auto media = std::make_shared<OrvaMedia>();
        media->type = OrvaMedia::Type_TimeShift;
        OrvaMediaSlice slice;
        slice.url = c.url;
        media->slices << slice;
        manager->play(media);
        EXPECT_EQ(player->count("play:timeshift"), c.plays ? 1 : 0);
        EXPECT_EQ(manager->getStatusName(), c.plays ? "Status_Loading" : "Status_Error");
        // The address is recorded as the current one in all cases, also when the medium is turned
        // down and never reaches the player.
        EXPECT_EQ(manager->getMediaPlayerData()->currentPlayUrl, c.url);
    }
}

} // namespace
