// The multi-angle and the match views, through the real program against the emulator: each
// opens and plays its first entry.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDateTime>

namespace {

using ViewsJourney = journey::JourneyTest;

TEST_F(ViewsJourney, TheMultiAngleAndTheMatchViewsOpenAndPlayTheirFirstEntry)
{
    // The match's first channel is a member's: a member watches, in the morning of the
    // service's day, outside that channel's period without rights.
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData(), "vip"));
    const QDateTime morning(QDate::currentDate(), QTime(10, 0));
    ASSERT_TRUE(emulator->clock(QDateTime::currentDateTime().secsTo(morning)));
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    EXPECT_FALSE(named("view", "multiAngle").isEmpty()) << trace;
    expectMovingPicture("multiAngle");
    EXPECT_FALSE(named("view", "match").isEmpty()) << trace;
    expectMovingPicture("match");

    // The first angle is Ketu-1, the match's first channel Ketu-5.
    EXPECT_GT(requestsWith("/api2/live.do", "ketu1"), 0);
    EXPECT_GT(requestsWith("/api2/live.do", "ketu5"), 0);
}

} // namespace
