// The player's keys through the X server, as a viewer types them, through the real program
// against the emulator: Space pauses and plays on, Right steps forward, Escape leaves full screen;
// the title bar's menu reaches the settings and their hot keys.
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
    for (const char *reached : {"paused", "resumed", "stepped", "fullScreen", "windowed"})
        EXPECT_FALSE(eventsOf(reached).isEmpty()) << reached << "\n" << trace;
    const QJsonObject hotKeys = eventsOf("hotKeys").value(0);
    EXPECT_EQ(hotKeys.value("play").toString(), QStringLiteral("SPACE")) << trace;
    EXPECT_EQ(hotKeys.value("boss").toString(), QStringLiteral("ALT+L")) << trace;
    EXPECT_TRUE(eventsOf("typed").value(0).value("sent").toBool()) << trace;
    EXPECT_EQ(eventsOf("searchText").value(0).value("text").toString(), QStringLiteral("a b")) << trace;
}

} // namespace
