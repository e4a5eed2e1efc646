#include "MediaKit/playtimeline.h"

#include <gtest/gtest.h>
#include <vector>

using mediakit::PlayTimeline;

namespace {

struct Sample
{
    qint64 raw;    // libmpv's position, ms
    qint64 wall;   // the steady clock, ms
    qint64 placed; // the position shown
};

// Positions one frame (40 ms) apart from `raw`, `count` of them, starting at `wall`.
void frames(std::vector<Sample> &out, qint64 raw, qint64 wall, int count, qint64 shift)
{
    for (qint64 i = 0; i < count; ++i)
        out.push_back({raw + 40 * i, wall + 40 * i, raw + 40 * i + shift});
}

TEST(PlayTimeline, CountsOnAcrossTimestampsThatBeginAgain)
{
    struct Case
    {
        const char *name;
        std::vector<Sample> samples;
        double speed;
    };
    std::vector<Case> cases;
    {
        // An advert's clock begins at 0 after 4 s of programme, as FFmpeg reads it.
        Case c{"back to zero", {}, 1.0};
        frames(c.samples, 3800, 3800, 3, 0);
        frames(c.samples, 0, 3920, 3, 3880);
        cases.push_back(c);
    }
    {
        // An advert from an encoder whose clock stands far ahead, then the programme again: at
        // each jump the position stands for one report, then counts on.
        Case c{"far ahead and back", {}, 1.0};
        frames(c.samples, 3800, 3800, 3, 0);
        frames(c.samples, 900000, 3920, 3, 3880 - 900000);
        frames(c.samples, 4000, 4040, 3, -40);
        cases.push_back(c);
    }
    {
        // The owner thread held up for five seconds: the position came on that far indeed.
        Case c{"late report", {{1000, 1000, 1000}, {6000, 6000, 6000}, {6040, 6040, 6040}}, 1.0};
        cases.push_back(c);
    }
    {
        // Played twice as fast, a report half a second late steps ahead a second.
        Case c{"fast play", {{1000, 1000, 1000}, {3100, 2000, 3100}}, 2.0};
        cases.push_back(c);
    }
    {
        // Standing still (paused, or waiting for data) is no jump.
        Case c{"still", {{2000, 1000, 2000}, {2000, 9000, 2000}, {2040, 9040, 2040}}, 1.0};
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        PlayTimeline timeline;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const Sample &s = c.samples[i];
            EXPECT_EQ(timeline.place(s.raw, s.wall, c.speed), s.placed) << c.name << ", sample " << i;
        }
    }
}

TEST(PlayTimeline, ARestartTakesThePositionAsItIs)
{
    PlayTimeline timeline;
    timeline.place(3900, 3900, 1.0);
    EXPECT_EQ(timeline.place(100, 3940, 1.0), 3900);
    // A seek back to 1 s lands where libmpv says.
    timeline.restart();
    EXPECT_EQ(timeline.place(1000, 5000, 1.0), 1000);
    EXPECT_EQ(timeline.place(1040, 5040, 1.0), 1040);
}

} // namespace
