/*
 * Checks how a bitrate class is chosen, remembered and switched, by driving a manager over a
 * recording player. Most tests start a stream with a known list of engine bitrates, call
 * changeBitrate with a display name, then compare the recorded commands, the stored class and the
 * display signal. Remembered classes live in ComConfig and its settings file, which outlast a
 * manager, so tests that depend on them store or clear them before calling makeManager and login.
 */
#include "OrvaPlayer/tests/playermanagertest.h"

#include "Common/config/comconfig.h"

namespace {

// Adds bitrate lists, name lookups and a way to clear remembered classes to the shared manager
// fixture.
class Bitrate : public PlayerManagerTest
{
protected:
    // Removes both remembered classes from the settings file and from memory.
    static void forgetBitrates()
    {
        const QString path = userData() + QStringLiteral("config/setting.ini");
        // The instance in memory is dropped before the file is edited, so old values held there
        // cannot answer the next instance() call.
        ComConfig::freeinstance();
        QSettings settings(path, QSettings::IniFormat);
        settings.remove(QStringLiteral("Service"));
        settings.sync();
    }

    static OrvaMediaBitrateInfo info(int kbits)
    {
        OrvaMediaBitrateInfo i;
        // The factor is 1024, not 1000: info(1200) gives 1228800.
        i.bitrate = kbits * 1024;
        i.frameRate = 25;
        return i;
    }

    // A playing stream whose engine lists HD then SD and plays the first.
    void playWithTwoBitrates(const MediaPlayerData &data)
    {
        // In these classes SD lies above HD: 1200 falls in HD at index 0 and 3000 in SD at index
        // 1. That is why a change to SD is expected as "changeBitrate:1".
        player->bitrates = {info(1200), info(3000)};
        player->currentBitrate = 0;
        manager->setMediaPlayerData(data);
        emit player->sigLoaded();
        emit player->sigPlay();
        // Start-up commands are dropped so that tests see only what their own action causes.
        player->commands.clear();
    }

    QString liveDesc(const QString &key) const
    {
        return BitrateConfig::instance()->getBottomBarBitrateDesc(key, OrvaMedia::Type_Live);
    }
    QString liveName(const QString &key) const
    {
        return BitrateConfig::instance()->GetBitrateName(key, OrvaMedia::Type_Live);
    }
    QString vodName(const QString &key) const
    {
        return BitrateConfig::instance()->GetBitrateName(key, OrvaMedia::Type_Vod);
    }
};

// A stored class counts only after login. Live falls back to a class of the channel's list, and
// keeps the stored spelling when it matches ignoring case; VOD without login keeps the class of
// the request.
TEST_F(Bitrate, ClassComesFromTheRememberedOneOfALoggedInUser)
{
    struct Case {
        const char *name;
        MediaPlayerData data;
        const char *storedLive; // empty: never stored
        const char *storedVod;
        bool loggedIn;
        const char *chosen;
    };
    MediaPlayerData vodStd = vod();
    // A class that is neither the VOD default nor the stored one, so each row shows which of the
    // three sources won.
    vodStd.bitrateType = "STD";
    const Case cases[] = {
        {"live, nothing stored (AD), not in the channel's list", live(), "", "", true, "HD"},
        {"live, stored class matches ignoring case", live(), "sd", "", true, "sd"},
        {"live, stored class without login", live(), "SD", "", false, "HD"},
        {"vod, nothing stored (HD)", vodStd, "", "", true, "HD"},
        {"vod, stored class", vodStd, "", "SD", true, "SD"},
        {"vod, stored class without login", vodStd, "", "SD", false, "STD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing and storing must come before makeManager and login, and each row must start
        // without the class left by the row before.
        forgetBitrates();
        if (*c.storedLive)
            ComConfig::instance()->setLastLiveBitrate(c.storedLive);
        if (*c.storedVod)
            ComConfig::instance()->setLastVodBitrate(c.storedVod);
        makeManager();
        if (c.loggedIn)
            login();
        manager->setMediaPlayerData(c.data);
        EXPECT_EQ(manager->getMediaPlayerData()->bitrateType, c.chosen);
        EXPECT_EQ(manager->strategy()->getCurrentBitrateType(), c.chosen);
    }
}

// HD opens with the upper end of its range as ceiling, and the play data carries the same number.
// AD sets no ceiling, which is written as -1.
TEST_F(Bitrate, LiveCeilingFollowsTheClass)
{
    manager->setMediaPlayerData(live());
    EXPECT_EQ(player->last()->maxBitrate, BitrateConfig::instance()->GetBitrateRange("HD").maxBitrate);
    EXPECT_EQ(manager->getMediaPlayerData()->bitrate, player->last()->maxBitrate);

    makeManager();
    ComConfig::instance()->setLastLiveBitrate("AD");
    login();
    manager->setMediaPlayerData(live("ch2"));
    EXPECT_EQ(manager->getMediaPlayerData()->bitrateType, "AD");
    EXPECT_EQ(player->last()->maxBitrate, -1);
}

// When the engine already lists the class, the switch is a single index command without a restart.
// AD has no variant of its own and is requested as index -1. Live and VOD classes are remembered
// separately.
TEST_F(Bitrate, UserChangeSwitchesInsideTheStreamAndIsRemembered)
{
    playWithTwoBitrates(live("ch2"));
    manager->changeBitrate(liveName("SD"));
    EXPECT_EQ(player->commands, QStringList{"changeBitrate:1"});
    EXPECT_EQ(ComConfig::instance()->getLastLiveBitrate(), "SD");

    player->commands.clear();
    manager->changeBitrate(liveName("AD"));
    EXPECT_EQ(player->commands, QStringList{"changeBitrate:-1"});
    EXPECT_EQ(ComConfig::instance()->getLastLiveBitrate(), "AD");

    makeManager();
    playWithTwoBitrates(vod());
    manager->changeBitrate(vodName("SD"));
    EXPECT_EQ(player->commands, QStringList{"changeBitrate:1"});
    EXPECT_EQ(ComConfig::instance()->getLastVodBitrate(), "SD");
}

// In these cases a change request must leave no trace: no engine command, no display signal and no
// status signal.
TEST_F(Bitrate, ChangesThatDoNothing)
{
    struct Case { const char *name; MediaPlayerData data; bool timeshift; const char *key; };
    MediaPlayerData advertised = live("ch2");
    advertised.pasterSlices = {advertClip(5)->slices.first()};
    const Case cases[] = {
        {"during an advert", advertised, false, "SD"},
        {"during a time shift", timeShift(), true, "SD"},
        {"during a look-back", lookBack(), false, "SD"},
        {"to the VOD's current index", vod(), false, "HD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeManager();
        player->bitrates = {info(1200), info(3000)};
        player->currentBitrate = 0;
        manager->setMediaPlayerData(c.data);
        if (c.timeshift)
            manager->timeshiftPlay("1700000000");
        // The first media handed to the player is announced as current, so in the advertised row
        // the request arrives while the advert is playing.
        emit player->sigMediaChanged(player->media.first());
        emit player->sigLoaded();
        QSignalSpy display(manager.get(), &IPlayerManager::sigMediaCurrentBitrateChanged);
        const QStringList before = player->commands;
        // Holds the number of status signals so far; the last check requires it to stay the same.
        const int budget = statuses->count();
        manager->changeBitrate(c.data.mediaVideoType == MediaVideoType_Vod ? vodName(c.key) : liveName(c.key));
        EXPECT_EQ(player->commands, before);
        EXPECT_EQ(display.count(), 0);
        EXPECT_EQ(statuses->count(), budget);
    }
}

// The display may already show the user's pick, so a name that matches no class sends the current
// class's description back to it, and the stream is left alone.
TEST_F(Bitrate, UnknownNameReturnsTheDisplayToTheCurrentClass)
{
    playWithTwoBitrates(live());
    QSignalSpy display(manager.get(), &IPlayerManager::sigMediaCurrentBitrateChanged);
    manager->changeBitrate("no such name");
    ASSERT_EQ(display.count(), 1);
    EXPECT_EQ(display.at(0).at(0).toString(), liveDesc("HD"));
    EXPECT_TRUE(player->commands.isEmpty());
}

TEST_F(Bitrate, ClassOutsideTheEngineListRestartsTheLiveStream)
{
    // ch1 lists LD, which neither engine bitrate belongs to: single-bitrate play of LD.
    playWithTwoBitrates(live());
    // LD is in the channel's list but not in the engine's, so an index switch is impossible and
    // the stream has to be stopped and played again.
    manager->changeBitrate(liveName("LD"));
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:live"}));
    EXPECT_EQ(player->last()->maxBitrate, BitrateConfig::instance()->GetBitrateRange("LD").maxBitrate);
    // The service is asked for that class alone, not for the variant nearest its ceiling.
    EXPECT_TRUE(player->last()->slices.first().url.endsWith("?adapt=0&BR=md"))
        << player->last()->slices.first().url.toStdString();
    EXPECT_TRUE(manager->strategy()->getIsLiveSingleBitrateMedia());
    EXPECT_TRUE(manager->isOpened()); // a bitrate change is not a new play

    // Back to a class the stream offers: the stream again, opened on that class's own variant.
    player->commands.clear();
    manager->changeBitrate(liveName("SD"));
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:live"}));
    EXPECT_FALSE(player->last()->slices.first().url.contains("BR="));
    // The ceiling is the variant's own bandwidth, 3000 * 1024 = 3072000, rather than the upper end
    // of SD's range. The manager learnt it from the earlier engine list.
    EXPECT_EQ(player->last()->maxBitrate, info(3000).bitrate);
    EXPECT_FALSE(manager->strategy()->getIsLiveSingleBitrateMedia());
}

// A remembered class can be missing from the stream, which is known only once the engine has
// listed its bitrates. The stream is then restarted for that class alone.
TEST_F(Bitrate, AStreamOpenedWithoutItsClassAsksForThatClassAlone)
{
    forgetBitrates();
    ComConfig::instance()->setLastLiveBitrate("LD");
    makeManager();
    login();
    playWithTwoBitrates(live());
    ASSERT_EQ(manager->getMediaPlayerData()->bitrateType, "LD");
    // The helper cleared the commands after its load and play signals, so the restart seen below
    // comes from work queued for the event loop. Without this call the list would still be empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(player->commands, QStringList({"stopNoReturn", "play:live"}));
    EXPECT_TRUE(player->last()->slices.first().url.endsWith("?adapt=0&BR=md"))
        << player->last()->slices.first().url.toStdString();

    // Opened on a class it offers, it plays on.
    forgetBitrates();
    ComConfig::instance()->setLastLiveBitrate("SD");
    makeManager();
    login();
    playWithTwoBitrates(live());
    QCoreApplication::processEvents();
    EXPECT_TRUE(player->commands.isEmpty()) << player->commands.join(' ').toStdString();
}

// The engine's report of index 1 becomes SD's description, while index 7 matches no class and is
// dropped, leaving one display signal.
TEST_F(Bitrate, SwitchReportsOnlyNamedClasses)
{
    playWithTwoBitrates(live("ch2"));
    QSignalSpy display(manager.get(), &IPlayerManager::sigMediaCurrentBitrateChanged);
    emit player->sigChangeBitrateSuccess(1);
    emit player->sigChangeBitrateSuccess(7); // no class has this index
    ASSERT_EQ(display.count(), 1);
    EXPECT_EQ(display.at(0).at(0).toString(), liveDesc("SD"));
}

} // namespace
