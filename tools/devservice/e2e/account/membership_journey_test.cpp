// Membership through the real program against the emulator: the demo card entered in 星河卡激活,
// and the next start of the program, with the service kept running, showing the membership in
// the window and in the user centre.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

namespace {

using MembershipJourney = journey::JourneyTest;

TEST_F(MembershipJourney, TheCardMakesAMemberAndTheNextStartShowsIt)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));

    drive({{"PHASE", "card"}});
    const QJsonObject typed = eventsOf("typed").value(0);
    EXPECT_EQ(typed.value("code").toString(), QStringLiteral("20260001")) << trace;
    EXPECT_EQ(typed.value("verify").toString(), QStringLiteral("800001")) << trace;
    // Nothing is sent before the agreement is ticked.
    EXPECT_FALSE(typed.value("enabled").toBool(true)) << trace;
    const QJsonObject card = eventsOf("card").value(0);
    ASSERT_TRUE(card.value("line").toString().startsWith(QStringLiteral("有效期至: "))) << trace;
    EXPECT_EQ(card.value("window").toInt(), 2) << trace;

    drive({{"PHASE", "again"}});
    const QJsonObject started = eventsOf("started").value(0);
    EXPECT_EQ(started.value("window").toInt(), 2) << trace;
    EXPECT_EQ(started.value("titleBar").toString(), QStringLiteral("演示用户")) << trace;
    const QJsonObject centre = eventsOf("centre").value(0);
    EXPECT_EQ(centre.value("line").toString(), card.value("line").toString()) << trace;
    EXPECT_EQ(centre.value("status").toInt(), 2) << trace;
    EXPECT_TRUE(centre.value("badge").toBool()) << trace;
}

} // namespace
