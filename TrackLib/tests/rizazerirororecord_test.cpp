#include "TrackLib/rizazerirororecord.h"

#include <gtest/gtest.h>

namespace {

_rizazerirorodata filledRecord()
{
    _rizazerirorodata r;
    r.isLive = true;
    r.bitrate = 800;
    r.frameRate = 25;
    r.duration = 5;
    r.bufferTime = 6;
    r.playTime = 7;
    r.videoId = "v";
    r.title = "t";
    r.displayTitle = "d";
    r.reserved5 = "last";
    r.playerName = "p";
    return r;
}

TEST(AnalyticsRecord, AssignedThenClearedKeepsNothingOfItsSource)
{
    _rizazerirorodata r;
    r = filledRecord();
    r.clear();
    EXPECT_FALSE(r.isLive);
    EXPECT_EQ(r.bitrate, 0);
    EXPECT_EQ(r.frameRate, 0);
    EXPECT_EQ(r.duration, 0u);
    EXPECT_EQ(r.bufferTime, 0);
    EXPECT_EQ(r.playTime, 0);
    for (const std::string *text : {&r.videoId, &r.title, &r.displayTitle, &r.reserved5, &r.playerName})
        EXPECT_TRUE(text->empty());
}

TEST(AnalyticsRecord, ACopyIsIndependent)
{
    const _rizazerirorodata source = filledRecord();
    _rizazerirorodata copy(source);
    copy.videoId = "changed";
    copy.reserved5.clear();
    EXPECT_EQ(source.videoId, "v");
    EXPECT_EQ(source.reserved5, "last");
}

TEST(AnalyticsRecord, PreferredTitleTable)
{
    struct Case { const char *title, *display, *expected; bool found; };
    const Case cases[] = {
        {"abc", "", "abc", true},
        {"abc", "shown", "shown", true},
        {"", "shown", "shown", true},
        {"", "", "caller", false},
    };
    for (const Case &c : cases) {
        _rizazerirorodata r;
        r.title = c.title;
        r.displayTitle = c.display;
        std::string value = "caller";
        EXPECT_EQ(r.preferredTitle(value), c.found) << c.title << "/" << c.display;
        EXPECT_EQ(value, c.expected);
    }
}

} // namespace
