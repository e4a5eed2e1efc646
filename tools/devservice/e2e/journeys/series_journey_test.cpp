// The library tree's column and series folders, episodes of a series from the tree and from the
// player's side panel, through the real program against the emulator.
#include "tools/devservice/e2e/journey.h"

namespace {

constexpr int kPlayOnDemand = 25;

using SeriesJourney = journey::JourneyTest;

TEST_F(SeriesJourney, AnEpisodeFromTheLibraryTreeThenTheNextFromTheSidePanel)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    // A column and a series are folders of their videos: opening one plays nothing, and no set
    // is ever asked for as a video.
    EXPECT_EQ(named("listed", "column").value("label").toString(), QStringLiteral("新闻30分 2026-01-01")) << trace;
    EXPECT_EQ(requestsWith("/video/videoinfoByGuid", "VS0"), 0);
    EXPECT_EQ(requestsWith("/api/getHttpVideoInfo.do", "VS0"), 0);

    expectMovingPicture("treeEpisode");
    EXPECT_TRUE(reachedAfter("treeEpisode", kPlayOnDemand)) << trace;
    expectMovingPicture("panelEpisode");
    EXPECT_TRUE(reachedAfter("panelEpisode", kPlayOnDemand)) << trace;

    // Home again from the user centre, by the tree's 首页.
    expectMovingPicture("homeAgain");
    // The tree's 专题 is a page of the service's videos, one of which plays.
    expectMovingPicture("fromTopic");
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1002"), 0);

    // Both went down the on-demand road: their video information, no programme guide for them.
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1101"), 0);
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1102"), 0);
    for (const QJsonValue &entry : requests("/"))
        EXPECT_FALSE(entry.toObject().value("path").toString().contains("V110")
                     && entry.toObject().value("status").toInt() == 404)
            << journey::compact(entry).toStdString();
}

} // namespace
