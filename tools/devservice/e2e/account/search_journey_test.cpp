// The title bar's search through the real program against the emulator, from the home page,
// the player and the user centre, with Enter and with the magnifier, and a word of 今日推荐.
#include "tools/devservice/e2e/journey.h"

namespace {

using SearchJourney = journey::JourneyTest;

TEST_F(SearchJourney, ResultsShowOnTheMainPageAndPlayFromHomePlayerAndUserCentre)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    const struct { const char *place; const char *words; } searches[] = {
        {"home", "片花"}, {"player", "江河"}, {"centre", "归途"}};
    for (const auto &s : searches) {
        SCOPED_TRACE(s.place);
        const QJsonObject shown = named("results", s.place);
        ASSERT_FALSE(shown.isEmpty()) << trace;
        EXPECT_TRUE(shown.value("home").toBool()) << trace;
        EXPECT_FALSE(shown.value("centre").toBool()) << trace;
        EXPECT_TRUE(shown.value("address").toString().contains(QString("keys=") + QString::fromUtf8(s.words))) << trace;
        // The results page loaded and lists what was searched for.
        EXPECT_TRUE(shown.value("shown").toString().startsWith(QString("搜索: ") + QString::fromUtf8(s.words))) << trace;
        EXPECT_FALSE(shown.value("shown").toString().contains("没有找到相关内容")) << trace;
    }
    // A hot word clicked in the search panel is searched.
    const QString hotWord = eventsOf("hotWord").value(0).value("word").toString();
    ASSERT_FALSE(hotWord.isEmpty()) << trace;
    EXPECT_TRUE(named("results", "hot").value("address").toString().contains("keys=" + hotWord)) << trace;
    EXPECT_TRUE(named("results", "hot").value("shown").toString().startsWith("搜索: " + hotWord)) << trace;
    expectMovingPicture("fromHome");
    expectMovingPicture("fromPlayer");
    expectMovingPicture("fromCentre");
    EXPECT_GT(requestsWith("/api/getHttpVideoInfo.do", "V1101"), 0);
}

} // namespace
