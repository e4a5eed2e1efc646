// The player's keys through the X server, as a viewer types them, through the real program
// against the emulator: Space pauses and plays on, Right steps forward, Escape leaves full screen;
// the boss key hides every window and shows the main one again; the title bar's menu reaches the
// settings and their hot keys.
#include "tools/devservice/e2e/journey.h"

namespace {

using KeysJourney = journey::JourneyTest;

TEST_F(KeysJourney, SpaceRightAndEscapeActAndTheMenuReachesTheHotKeys)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    expectMovingPicture("vod");
    for (const QJsonObject &key : eventsOf("key"))
        EXPECT_TRUE(key.value("sent").toBool()) << journey::compact(key).toStdString();
    for (const char *reached : {"paused", "resumed", "stepped", "fullScreen", "windowed", "bossHidden", "bossShown",
                                "bossMainHidden", "bossMainShown"})
        EXPECT_FALSE(eventsOf(reached).isEmpty()) << reached << "\n" << trace;
    // The player was closed by the boss key, as its top bar closes it.
    EXPECT_FALSE(eventsOf("bossShown").value(0).value("player").toBool(true)) << trace;
    const QJsonObject hotKeys = eventsOf("hotKeys").value(0);
    EXPECT_EQ(hotKeys.value("play").toString(), QStringLiteral("SPACE")) << trace;
    EXPECT_EQ(hotKeys.value("boss").toString(), QStringLiteral("ALT+L")) << trace;
    EXPECT_TRUE(eventsOf("typed").value(0).value("sent").toBool()) << trace;
    EXPECT_EQ(eventsOf("searchText").value(0).value("text").toString(), QStringLiteral("a b")) << trace;
    EXPECT_EQ(eventsOf("bossMainShown").value(0).value("text").toString(), QStringLiteral("a b")) << trace;
}

} // namespace
