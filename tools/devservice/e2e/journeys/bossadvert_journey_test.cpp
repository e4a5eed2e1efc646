// The boss key, typed through the X server, with the pop-up advert on screen, through the real
// program against the emulator: it hides every window of the program and brings back what it hid.
#include "tools/devservice/e2e/journey.h"

namespace {

using BossAdvertJourney = journey::JourneyTest;

TEST_F(BossAdvertJourney, TheBossKeyHidesThePopUpAdvertWithTheMainWindowAndBringsItBack)
{
    drive({}, 180000);

    for (const QJsonObject &key : eventsOf("key"))
        EXPECT_TRUE(key.value("sent").toBool()) << journey::compact(key).toStdString();
    const QJsonObject hidden = eventsOf("bossHidden").value(0);
    ASSERT_FALSE(hidden.isEmpty()) << trace;
    EXPECT_FALSE(hidden.value("advert").toBool(true)) << "the advert stayed on screen\n" << trace;
    const QJsonObject shown = eventsOf("bossShown").value(0);
    ASSERT_FALSE(shown.isEmpty()) << trace;
    EXPECT_TRUE(shown.value("advert").toBool()) << "the advert did not come back\n" << trace;
}

} // namespace
