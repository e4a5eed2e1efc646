// Full screen taken with the bar's button through the X pointer, under a window manager: with the
// pointer at rest the bars hide as they do in a window, and come back when it moves.
#include "tools/devservice/e2e/journey.h"

namespace {

using FullScreenJourney = journey::JourneyTest;

TEST_F(FullScreenJourney, TheBarsHideWhileThePointerRestsAndComeBackWhenItMoves)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive({}, 120000);

    const QJsonObject rested = eventsOf("rested").value(0);
    ASSERT_FALSE(rested.isEmpty()) << trace;
    EXPECT_TRUE(rested.value("fullScreen").toBool()) << trace;
    EXPECT_FALSE(rested.value("bars").toBool(true)) << "the control bar stayed\n" << trace;
    EXPECT_FALSE(rested.value("top").toBool(true)) << "the top bar stayed\n" << trace;
    EXPECT_FALSE(eventsOf("moved").isEmpty()) << trace;
}

} // namespace
