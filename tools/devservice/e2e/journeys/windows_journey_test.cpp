// Windows through the real program against the emulator: a dialog the viewer opened in the main
// window stays in front when a play comes forward on its own.
#include "tools/devservice/e2e/journey.h"

namespace {

using WindowsJourney = journey::JourneyTest;

TEST_F(WindowsJourney, AnOpenDialogStaysInFrontOfAPlayThatComesForward)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    expectMovingPicture("vod");
    ASSERT_FALSE(eventsOf("dialog").isEmpty()) << trace;
    const QJsonObject replayed = eventsOf("replayed").value(0);
    ASSERT_FALSE(replayed.isEmpty()) << trace;
    EXPECT_TRUE(replayed.value("playerVisible").toBool()) << trace;
    EXPECT_TRUE(replayed.value("dialogShown").toBool()) << trace;
    EXPECT_TRUE(replayed.value("dialogSeen").toBool()) << "the player covers the dialog\n" << trace;
    EXPECT_TRUE(reachedAfter("replay", 11)) << "the play was not started again\n" << trace;
}

} // namespace
