/*
 * Makes a fake player fail and checks when the player manager tries again, when it gives up with
 * Status_Error, and what it reports on the way. A test hands the manager a request, brings on
 * failures with failLast() or a player signal, then compares the manager's status with the
 * commands the fake recorded. Live retries show as append:live, the retry of a streamed VOD as a
 * second play:vod. Tests that change the server's limits call configure() and then makeManager()
 * before the request.
 */
#include "OrvaPlayer/tests/playermanagertest.h"

namespace {

// The two texts differ only in the leading space of the second, which is part of what the VOD
// cases expect.
const QString kLiveRetry = QStringLiteral("next media play retry failed");
const QString kVodRetry = QStringLiteral(" next media play retry failed");

using Retry = PlayerManagerTest;

// Failures 1 to 3 each add one append:live; the fourth adds none and ends in Status_Error. All
// four are reported, the retried ones too.
TEST_F(Retry, LiveThatNeverOpensGetsThreeMoreAttempts)
{
    manager->setMediaPlayerData(live());
    for (int failure = 1; failure <= 3; ++failure) {
        failLast();
        EXPECT_EQ(player->count("append:live"), failure);
        EXPECT_NE(manager->getStatusName(), "Status_Error");
    }
    failLast();
    EXPECT_EQ(player->count("append:live"), 3);
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
    EXPECT_EQ(lastStatusParameter(), OrvaError(kLiveRetry).getErrCode());
    EXPECT_EQ(errorReports(kLiveRetry), 4);
    // Each retry plays from the request's own live address.
    EXPECT_EQ(lastUrl(), QString::fromStdString(live().hls1Url));
}

// live_vs_retry_count limits the retries before the stream has opened, live_vp_retry_count those
// after it. The two values differ in each case, so that reading the wrong one shows: with 0 and 5,
// a stream that never opened must end at its first failure.
TEST_F(Retry, LiveLimitsComeFromTheServer)
{
    struct Case { const char *name; const char *vs; const char *vp; bool opened; int retries; };
    const Case cases[] = {
        {"never opened, no loading retry", "0", "5", false, 0},
        {"never opened, one loading retry", "1", "0", false, 1},
        {"opened, two playing retries", "0", "2", true, 2},
        {"opened, no playing retry", "5", "0", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure({{"live_vs_retry_count", c.vs}, {"live_vp_retry_count", c.vp}});
        makeManager();
        manager->setMediaPlayerData(live());
        if (c.opened) {
            emit player->sigLoaded();
            emit player->sigPlay();
        }
        // Sends one failure more than the retries allowed: for two retries, i runs 0, 1, 2 and the
        // third failure ends the play. The status check stops the loop early if the manager has
        // already given up.
        for (int i = 0; i <= c.retries && manager->getStatus() != IPlayerManager::Status_Error; ++i)
            failLast();
        EXPECT_EQ(player->count("append:live"), c.retries);
        EXPECT_EQ(manager->getStatusName(), "Status_Error");
        EXPECT_EQ(errorReports(kLiveRetry), c.retries + 1);
    }
}

TEST_F(Retry, StreamedVodPlaysOnceMore)
{
    struct Case { const char *name; QJsonObject main; int firstReports; };
    const Case cases[] = {
        {"every failure reported", {{"vod_vsf_only_last_error", "false"}}, 1},
        {"only the last failure reported (server default)", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.main);
        makeManager();
        manager->setMediaPlayerData(vod());
        EXPECT_FALSE(manager->strategy()->isVodPlayretryCountMax());
        failLast();
        EXPECT_EQ(player->count("play:vod"), 2);
        EXPECT_TRUE(manager->strategy()->isVodPlayretryCountMax());
        // With vod_vsf_only_last_error off, the failure that is retried is reported at once; by
        // default it stays silent. The totals after the second failure are therefore 2 and 1.
        EXPECT_EQ(errors->count(), c.firstReports);
        EXPECT_NE(manager->getStatusName(), "Status_Error");

        failLast();
        EXPECT_EQ(player->count("play:vod"), 2);
        EXPECT_EQ(manager->getStatusName(), "Status_Error");
        EXPECT_EQ(errorReports(kVodRetry), c.firstReports + 1);
    }
}

TEST_F(Retry, LocalVodAndLookBackFailAtOnce)
{
    struct Case { const char *name; MediaPlayerData data; QString message; };
    const Case cases[] = {
        {"local VOD", localVod(), kVodRetry},
        {"look-back", lookBack(), QStringLiteral("Medaia play failed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        manager->setMediaPlayerData(c.data);
        // The media handed over are counted, not one named command, so a retry of whatever kind
        // would show.
        const int handed = player->media.size();
        failLast();
        EXPECT_EQ(player->media.size(), handed);
        EXPECT_EQ(manager->getStatusName(), "Status_Error");
        EXPECT_EQ(lastStatusParameter(), OrvaError(c.message).getErrCode());
    }
}

TEST_F(Retry, FailureDuringAnAdvertChangesNothing)
{
    MediaPlayerData d = live();
    d.pasterSlices = {advertClip(5)->slices.first()};
    manager->setMediaPlayerData(d);
    const int signalled = statuses->count();
    // One paster slice makes two media for this request. The error names the second, and neither
    // another medium nor a status signal may follow.
    emit player->sigNextMediaError(player->media.at(1));
    EXPECT_EQ(player->media.size(), 2);
    EXPECT_EQ(statuses->count(), signalled);
}

TEST_F(Retry, NewRequestRestoresTheBudget)
{
    manager->setMediaPlayerData(live());
    for (int i = 0; i < 4; ++i)
        failLast();
    ASSERT_EQ(manager->getStatusName(), "Status_Error");

    manager->setMediaPlayerData(live());
    // Drops the commands of the first request; its three retries would otherwise make the count
    // below 6.
    player->commands.clear();
    for (int i = 0; i < 3; ++i)
        failLast();
    EXPECT_EQ(player->count("append:live"), 3);
    EXPECT_NE(manager->getStatusName(), "Status_Error");
    failLast();
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
}

// An error from sigErrorInfo ends the play at the first occurrence, although none of the live
// retries has been used.
TEST_F(Retry, EngineErrorIsReportedAndNotRetried)
{
    manager->setMediaPlayerData(live());
    const OrvaError error(ORVA_ERR_CDN_TS_DOWNLOAD, QStringLiteral("segment gone"));
    emit player->sigErrorInfo(error);
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
    EXPECT_EQ(lastStatusParameter(), error.getErrCode());
    EXPECT_EQ(errorReports("segment gone"), 1);
    EXPECT_EQ(player->count("append:live"), 0);

    // A second failure while in error signals nothing.
    const int signalled = statuses->count();
    emit player->sigErrorInfo(OrvaError(ORVA_ERR_CDN_OPEN_FILE, QString()));
    EXPECT_EQ(statuses->count(), signalled);
}

} // namespace

namespace {

TEST_F(Retry, BitrateChangeKeepsTheLiveBudget)
{
    configure({{"live_vp_retry_count", "1"}});
    makeManager();
    manager->setMediaPlayerData(live());
    emit player->sigLoaded();
    failLast(); // the one playing retry
    ASSERT_EQ(player->count("append:live"), 1);

    // With no bitrates listed by the fake, the change starts the live play anew instead of leaving
    // the running one.
    player->bitrates = {};
    manager->changeBitrate(BitrateConfig::instance()->GetBitrateName("SD", OrvaMedia::Type_Live));
    ASSERT_EQ(player->count("play:live"), 2); // restarted with the new class
    emit player->sigMediaChanged(player->last());
    // The single playing retry was spent before the change. A budget reset by the restart would
    // give a second append:live here instead of the error.
    failLast();
    EXPECT_EQ(manager->getStatusName(), "Status_Error");
    EXPECT_EQ(player->count("append:live"), 1);
}

} // namespace
