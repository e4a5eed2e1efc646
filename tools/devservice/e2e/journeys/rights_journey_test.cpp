// Channels the viewer may not simply watch, through the real program against the emulator: a
// member's channel while logged out, and a programme without broadcast rights ("public" "0").
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDateTime>

namespace {

// The notice and the end of loading come this soon after the click.
constexpr int kNoticeBoundMs = 10000;
// The offer's box on black draws under a hundred colours (its texts' edges); a picture of the
// test channels draws many hundred.
constexpr int kOfferColoursBound = 200;

class RightsJourney : public journey::JourneyTest
{
protected:
    // What the player showed after the click named `what`, and that it stopped loading soon.
    QJsonObject noticeShown(const QString &what) const
    {
        const QJsonObject clicked = named("click", what);
        const QJsonObject notice = named("notice", what);
        const QJsonObject settled = named("settled", what);
        EXPECT_FALSE(clicked.isEmpty()) << trace;
        EXPECT_FALSE(notice.isEmpty()) << trace;
        EXPECT_FALSE(settled.isEmpty()) << trace;
        EXPECT_LE(journey::timeOf(settled) - journey::timeOf(clicked), kNoticeBoundMs) << trace;
        return notice;
    }
};

TEST_F(RightsJourney, AMembersChannelWhileLoggedOutOffersMembershipWithoutAStream)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive();

    const QJsonObject notice = noticeShown("channel");
    EXPECT_EQ(notice.value("panel").toString(), QStringLiteral("membership")) << trace;
    EXPECT_EQ(notice.value("text").toString(), QStringLiteral("购买星河卡畅享本片")) << trace;
    EXPECT_EQ(requestsWith("/api2/live.do", "ketu5"), 0);
}

// The offer comes over an empty picture, not over the last frame of the channel played before.
TEST_F(RightsJourney, TheOfferAfterAnotherChannelHidesThatChannelsLastFrame)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive({{"FIRST", "ketu1"}});

    expectMovingPicture("first");
    const QJsonObject notice = noticeShown("channel");
    EXPECT_EQ(notice.value("panel").toString(), QStringLiteral("membership")) << trace;
    EXPECT_LT(notice.value("colours").toInt(), kOfferColoursBound) << trace;
}

TEST_F(RightsJourney, ProgrammesWithoutBroadcastRightsShowTheServicesRightsText)
{
    // A member, at 21:30 of the service's day: inside the channel's period without rights
    // (20:00 to 22:00), live and for the look-back of the programme that began at 20:00.
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData(), "vip"));
    const QDateTime evening(QDate::currentDate(), QTime(21, 30));
    ASSERT_TRUE(emulator->clock(QDateTime::currentDateTime().secsTo(evening)));
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive({{"PAST", "20:00"}});

    // The service's texts: for this channel live (its configuration's special channel), and for
    // a programme gone back to.
    const struct {
        const char *what;
        QString text;
    } notices[] = {{"channel", QStringLiteral("因版权原因，该时段节目暂不提供")},
                   {"lookBack", QStringLiteral("时移节目版权归凯途所有")}};
    for (const auto &n : notices) {
        SCOPED_TRACE(n.what);
        const QJsonObject notice = noticeShown(n.what);
        EXPECT_EQ(notice.value("panel").toString(), QStringLiteral("rights")) << trace;
        EXPECT_EQ(notice.value("text").toString(), n.text) << trace;
    }
    EXPECT_GT(requestsWith("/api2/live.do", "ketu5"), 0);
}

} // namespace
