// The play a logout starts again, through the real program against the emulator.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

namespace {

using ReplayJourney = journey::JourneyTest;

// The home page names the series only; the replay plays the episode that played, whatever the
// series' list says by then (here: nothing, it fails).
TEST_F(ReplayJourney, ALogoutPlaysTheEpisodeOfTheHomePagesSeriesAgain)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive();
    expectMovingPicture("playSet");
    expectMovingPicture("logout");

    // The stream asked for the first play and for the replay.
    QStringList played;
    const QJsonArray streams = requests("/api/getHttpVideoInfo.do");
    for (const QJsonValue &entry : streams)
        played << entry.toObject().value("query").toObject().value("pid").toString();
    EXPECT_EQ(played, QStringList({"V1101", "V1101"})) << trace;
}

} // namespace
