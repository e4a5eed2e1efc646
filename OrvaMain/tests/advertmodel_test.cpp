// The play-list model's advert share: the advert objects it makes, the replies it hands them,
// showing and closing by kind, and the pre-roll handed over before the play data.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/ad/adpaster.h"
#include "OrvaMain/tests/advertfixture.h"

namespace {

using namespace adverttest;

using AdvertModelTest = AdvertTest;

TEST_F(AdvertModelTest, MakesTheNineAdvertObjectsInOrder)
{
    EXPECT_EQ(model->adObjectOrder(), (std::vector<int>{100, 101, 102, 104, 107, 105, 106, 103, 109}));
    for (int kind : {100, 101, 102, 103, 104, 105, 106, 107, 109}) {
        ASSERT_NE(ad(kind), nullptr) << kind;
        EXPECT_EQ(ad(kind)->adType(), kind);
    }
    for (int kind : {108, 110, 99})
        EXPECT_EQ(ad(kind), nullptr) << kind;
}

TEST_F(AdvertModelTest, RepliesReachTheirAdvertObjects)
{
    const QString image = R"({"bannertype":"jpg","bannerurl":"https://i.test/b.jpg","cornertype":"jpg",)"
                          R"("cornerurl":"https://i.test/c.jpg","type":"jpg","url":"https://i.test/p.jpg"})";
    auto reply = [&](const char *key, QJsonValue value, QJsonValue success = QJsonValue::Undefined) {
        QJsonObject object{{key, value}};
        if (!success.isUndefined())
            object.insert("SUCCESS", success);
        return text(object);
    };
    struct Case
    {
        const char *name;
        unsigned long cmd;
        std::string reply;
        QStringList signalsSeen; // media signals, by name, in order
    };
    const QStringList bannerThenCorner{"media.sigBannerDataChanged", "media.sigCornerDataChanged"};
    const std::vector<Case> cases = {
        {"banner reply feeds banner then corner", cmd::GetBannerAdInfo, reply("responsebanneraddata", image, 1),
         bannerThenCorner},
        {"without SUCCESS it is used", cmd::GetBannerAdInfo, reply("responsebanneraddata", image), bannerThenCorner},
        {"SUCCESS false changes nothing", cmd::GetBannerAdInfo, reply("responsebanneraddata", image, 0), {}},
        {"SUCCESS false as a boolean", cmd::GetBannerAdInfo, reply("responsebanneraddata", image, false), {}},
        {"no reply key", cmd::GetBannerAdInfo, reply("data", image, 1), {}},
        {"reply key not a text", cmd::GetBannerAdInfo, reply("responsebanneraddata", 5, 1), {}},
        {"empty text", cmd::GetBannerAdInfo, reply("responsebanneraddata", "", 1), {}},
        {"pop-up", cmd::GetPopAdInfo, reply("responsepopaddata", image, 1), {"media.sigPopDataChanged"}},
        {"pause", cmd::GetPauseAdInfo, reply("responsepauseaddata", image, 1), {"media.sigPauseDataChanged"}},
        {"post-roll",
         cmd::GetAfterAdInfo,
         reply("responseafteraddata", R"([{"duration":"5","url":"https://v.test/a.mp4"}])", 1),
         {"media.sigAppendMedia"}},
        {"play-list banner",
         cmd::GetPlayListBannerAdInfo,
         reply("responsebanneraddata", "%3Cb%3E", 1),
         {"media.sigPlayListBannerDataChanged"}},
        {"pause key on the pop-up reply is not read", cmd::GetPopAdInfo, reply("responsepauseaddata", image, 1), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        deliver(c.cmd, c.reply);
        QStringList seen;
        for (const QString &e : recorder.of("media."))
            seen << e.section('(', 0, 0);
        EXPECT_EQ(seen, c.signalsSeen);
    }

    // The text reply reaches the text advert; the start-page handler reads the pop-up key.
    deliver(cmd::GetVodTextAdInfo, reply("responsebanneraddata", R"({"text0":[{"text":"a"}]})", 1));
    EXPECT_TRUE(ad(AD_TEXT)->isAdActive());
    deliver(
        cmd::GetStartPageAdInfo,
        reply("responsepopaddata", R"({"eventype":"admaster","events":[{"time":"1","url":"https://m.test/s"}]})", 1));
    EXPECT_EQ(media.getMonitorEventType(), "admaster");
}

TEST_F(AdvertModelTest, ShowingAndClosingByKind)
{
    ad(AD_POP)->slotSetAdvertData(
        text(QJsonObject{{"eventype", "miaozhen"}, {"events", events({{"1", "https://m.test/s"}, {"-1", "https://m.test/e"}})}}));
    recorder.clear();
    model->showAdvert(AD_POP);
    model->closeAdvert(AD_POP);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/s", "m:https://m.test/e"}));
    EXPECT_EQ(recorder.of("sigCloseAd"), QStringList{"sigCloseAd(104)"});

    for (int kind : {108, 110, 7}) {
        recorder.clear();
        model->showAdvert(kind);
        model->closeAdvert(kind);
        EXPECT_EQ(recorder.emissions, QStringList{QStringLiteral("sigCloseAd(%1)").arg(kind)});
        EXPECT_TRUE(hub.sent.empty());
    }
}

TEST_F(AdvertModelTest, PreRollOnlyFromAPlayReplyWithAnAdvert)
{
    const std::string list = R"([{"duration":"5","url":"https://v.test/a.mp4"}])";
    const QString cases[] = {
        QString(), "not json", R"(["advert"])", R"({"title":"x"})", R"({"advert":5})", R"({"advert":""})",
    };
    for (const QString &c : cases) {
        model->setPreAdData(c);
        EXPECT_TRUE(media.pasterAdverts().empty()) << c.toStdString();
    }
    model->setPreAdData(QString::fromStdString(text(QJsonObject{{"advert", QString::fromStdString(list)}})));
    EXPECT_EQ(media.pasterAdverts().size(), 1u);
}

// The pre-roll is handed over before the play data, so its slices travel in the record that
// the player is given.
TEST_F(AdvertModelTest, PreRollSlicesTravelWithThePlayRecord)
{
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"V1001"})");
    QJsonObject info = mediadatatest::vodInfo();
    info.insert("advert", R"([{"duration":"15","url":"https://v.test/a.mp4"},{"duration":"10","url":"https://v.test/b.mp4"}])");
    QJsonObject reply{{"SUCCESS", 1}, {"playSessionKey", model->getPlaySessionId()}, {"playervideotype", 2},
                      {"playervideodata", mediadatatest::compact(info)}};
    deliver(cmd::PlayMediaReply, text(reply));
    ASSERT_EQ(log.played.size(), 1u);
    ASSERT_EQ(log.played[0].pasterSlices.size(), 2u);
    EXPECT_TRUE(log.played[0].hasPasterAd);
    EXPECT_EQ(log.played[0].pasterSlices[1].url, "https://v.test/b.mp4");
}

} // namespace
