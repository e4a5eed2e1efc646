// The library's topic page over a slow network, through the real program against the emulator:
// from the click until it is in, the home page it replaces is covered and the busy sign runs.
#include "tools/devservice/e2e/journey.h"

namespace {

using TopicJourney = journey::JourneyTest;

TEST_F(TopicJourney, ThePageShownGoesUnderTheBusySignWhileTheTopicLoads)
{
    constexpr int kPageDelayMs = 3000;
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(emulator->pace("/page/topic/", kPageDelayMs));
    drive();

    const QList<QJsonObject> seen = eventsOf("seen");
    ASSERT_FALSE(seen.isEmpty()) << trace;
    int covered = 0;
    for (const QJsonObject &s : seen) {
        const std::string shown = journey::compact(s).toStdString();
        // A moment for the click to become a load; from then until the topic page is in.
        if (s.value("at").toDouble() < 300 || !s.value("loading").toBool())
            continue;
        EXPECT_TRUE(s.value("cover").toBool()) << "the page before stays on show: " << shown;
        EXPECT_TRUE(s.value("busy").toBool()) << "no sign of work: " << shown;
        ++covered;
    }
    // The topic page took its time: the samples of its load are there. (The whole trace, with
    // the view's load signals, if a sample failed above.)
    EXPECT_GE(covered, 10) << trace;
    if (HasFailure() && covered >= 10)
        ADD_FAILURE() << "the samples and the view's load signals:\n" << trace;
    const QJsonObject &last = seen.last();
    EXPECT_TRUE(last.value("url").toString().contains("/page/topic/")) << trace;
    EXPECT_FALSE(last.value("cover").toBool()) << trace;
    EXPECT_FALSE(last.value("busy").toBool()) << trace;
    EXPECT_GE(last.value("at").toDouble(), kPageDelayMs) << trace;
}

} // namespace
