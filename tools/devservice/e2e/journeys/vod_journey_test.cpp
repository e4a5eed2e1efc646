// On demand through the player's own controls, through the real program against the emulator:
// seek, pause, quality, speed and the next episode.
#include "tools/devservice/e2e/journey.h"

namespace {

using VodJourney = journey::JourneyTest;

TEST_F(VodJourney, SeekPauseQualitySpeedAndTheNextEpisode)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    expectMovingPicture("vod");

    // The click halfway along the bar took the play there.
    const QJsonObject seeked = eventsOf("seeked").value(0);
    ASSERT_FALSE(seeked.isEmpty()) << trace;
    EXPECT_NEAR(seeked.value("position").toDouble() / seeked.value("duration").toDouble(), 0.5, 0.1) << trace;

    // Paused, the picture stands still; played again, it moves.
    const QJsonObject paused = named("motion", "paused");
    ASSERT_FALSE(paused.isEmpty()) << trace;
    EXPECT_FALSE(paused.value("moved").toBool()) << trace;
    const QJsonObject resumed = named("motion", "resume");
    ASSERT_FALSE(resumed.isEmpty()) << trace;
    EXPECT_TRUE(resumed.value("moved").toBool()) << trace;

    // Another quality is in effect, from another variant of the video.
    const QJsonObject quality = eventsOf("quality").value(0);
    ASSERT_FALSE(quality.isEmpty()) << trace;
    EXPECT_NE(quality.value("from").toString(), quality.value("to").toString());

    // At 1.5X the position runs half as fast again as the clock, and the button says so.
    const QJsonObject rate = eventsOf("rate").value(0);
    ASSERT_FALSE(rate.isEmpty()) << trace;
    EXPECT_NEAR(rate.value("rate").toDouble(), 1.5, 0.2) << trace;
    EXPECT_EQ(rate.value("label").toString(), QStringLiteral("1.5X")) << trace;

    // The next episode plays.
    expectMovingPicture("next");
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1101"), 0);
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1102"), 0);
}

} // namespace
