// A live channel from the home page and from the video library's tree, through the real
// program against the emulator.
#include "tools/devservice/e2e/journey.h"

namespace {

using LiveJourney = journey::JourneyTest;

TEST_F(LiveJourney, FromTheHomePageAndFromTheLibraryTreeTheWindowComesUpOnTopWithMovingPictures)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    expectMovingPicture("homeLive");
    expectMovingPicture("treeLive");
    // The player was open but under the main window when the third channel was asked for.
    const QJsonObject behind = firstAfter("behind", journey::timeOf(named("click", "treeLive")));
    ASSERT_FALSE(behind.isEmpty()) << trace;
    EXPECT_LE(journey::timeOf(behind), journey::timeOf(named("click", "treeLiveAgain"))) << trace;
    expectMovingPicture("treeLiveAgain");
    for (const char *what : {"homeLive", "treeLive", "treeLiveAgain"})
        expectRaisedInTime(what);
    EXPECT_EQ(eventsOf("closed").size(), 2) << trace;

    // Each channel was dispatched and its segments fetched.
    EXPECT_GT(requestsWith("/api2/live.do", "ketu1"), 0);
    EXPECT_GT(requestsWith("/api2/live.do", "ketu2"), 0);
    EXPECT_GT(requestsWith("/api2/live.do", "ketu3"), 0);
    EXPECT_GT(requests("/seg/ketu1/").size(), 0);
    EXPECT_GT(requests("/seg/ketu2/").size(), 0);
    EXPECT_GT(requests("/seg/ketu3/").size(), 0);

    // The demo's log stays readable: the seeded CA file is used as it is, never fetched again,
    // and the unconfigured HTTP DNS says so once, not at every pass of its thread.
    program->stop();
    EXPECT_EQ(program->outputLines("CA file not fetched"), QStringList());
    EXPECT_LE(program->outputLines("api or hosts is empty").size(), 1) << program->outputLines("httpdns").join('\n').toStdString();
}

} // namespace
