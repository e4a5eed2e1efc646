// Time shift in a live channel and the look-back of a past programme from the programme guide,
// through the real program against the emulator.
#include "journey.h"

namespace {

// Play states of the player page.
constexpr int kPlayLive = 26;
constexpr int kPlayShift = 27;
constexpr int kPlayLookBack = 28;

using ShiftJourney = journey::JourneyTest;

TEST_F(ShiftJourney, BackInTheLiveChannelBackToLiveAndAPastProgrammeFromTheGuide)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    expectMovingPicture("live");
    expectMovingPicture("shift");
    EXPECT_TRUE(reachedAfter("shift", kPlayShift)) << trace;
    expectMovingPicture("backToLive");
    EXPECT_TRUE(reachedAfter("backToLive", kPlayLive)) << trace;
    expectMovingPicture("lookBack");
    EXPECT_TRUE(reachedAfter("lookBack", kPlayLookBack)) << trace;

    // The shifted and the past programme came from the channel's shift stream.
    EXPECT_GT(requests("/shift/ketu1/").size(), 0);
}

} // namespace
