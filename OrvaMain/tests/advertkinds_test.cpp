// The banner, corner, pause, pop-up, play-list banner and on-demand text adverts: what each
// hands the media data model and when its reports go out.
#include "OrvaMain/qmlmodel/ad/advodtext.h"
#include "OrvaMain/tests/advertfixture.h"

namespace {

using namespace adverttest;

using AdvertKindTest = AdvertTest;

const char kClick[] = "https://click.test/b";

TEST_F(AdvertKindTest, ImageAdvertsHandOverDisplayDataAndStartTheirReports)
{
    auto displayOf = [this](int kind) {
        switch (kind) {
        case AD_BANNER: return media.getBannerData();
        case AD_CORNER: return media.getCornerData();
        case AD_PAUSE: return media.getPauseData();
        default: return media.getPopData();
        }
    };
    struct Case
    {
        const char *name;
        int kind;
        QJsonObject advert;
        QString display; // "old": the previous data stays
        std::vector<std::string> reportsOnArrival;
    };
    const QJsonArray first = events({{"1", "https://m.test/1"}});
    const std::vector<Case> cases = {
        {"banner jpg", AD_BANNER,
         {{"eventype", "miaozhen"}, {"events", first}, {"bannertype", "jpg"}, {"bannerurl", "https://img.test/b.jpg"},
          {"click", kClick}},
         QStringLiteral("imageadhttps://img.test/b.jpg`") + kClick, {"m:https://m.test/1"}},
        {"banner png still reports", AD_BANNER,
         {{"eventype", "miaozhen"}, {"events", first}, {"bannertype", "png"}, {"bannerurl", "https://img.test/b.png"}},
         "old", {"m:https://m.test/1"}},
        {"banner without image address", AD_BANNER, {{"bannertype", "jpg"}, {"click", kClick}}, "old", {}},
        {"banner with a file image", AD_BANNER, {{"bannertype", "jpg"}, {"bannerurl", "file:///etc/x.jpg"}}, "old", {}},
        {"banner gif with a grave accent", AD_BANNER,
         {{"bannertype", "gif"}, {"bannerurl", "https://img.test/a`b.gif"}, {"click", kClick}},
         QStringLiteral("imageadhttps://img.test/a%60b.gif`") + kClick, {}},
        {"corner waits for showing", AD_CORNER,
         {{"eventype", "miaozhen"}, {"events", first}, {"cornertype", "jpg"}, {"cornerurl", "http://img.test/c.jpg"}},
         "imageadhttp://img.test/c.jpg`", {}},
        {"pause reports at once", AD_PAUSE,
         {{"eventype", "admaster"}, {"events", first}, {"type", "jpg"}, {"url", "https://img.test/p.jpg"}, {"click", kClick}},
         QStringLiteral("imageadhttps://img.test/p.jpg`") + kClick, {"m:https://m.test/1"}},
        {"pop-up waits for showing", AD_POP,
         {{"eventype", "miaozhen"}, {"events", first}, {"type", "gif"}, {"url", "https://img.test/o.gif"}},
         "imageadhttps://img.test/o.gif`", {}},
        {"pop-up with a script image", AD_POP, {{"type", "gif"}, {"url", "javascript:alert(1)"}}, "old", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        media.setBannerData("old");
        media.setCornerData("old");
        media.setPauseData("old");
        media.setPopData("old");
        ad(c.kind)->ClearMonitorData();
        takeReports();
        ad(c.kind)->slotSetAdvertData(text(c.advert));
        EXPECT_EQ(displayOf(c.kind), c.display);
        EXPECT_EQ(takeReports(), c.reportsOnArrival);
    }

    // A text that does not parse changes neither the data nor the plan.
    ad(AD_CORNER)->slotSetAdvertData(text(cases[5].advert));
    ad(AD_CORNER)->slotSetAdvertData("{not json");
    EXPECT_EQ(media.getCornerData(), "imageadhttp://img.test/c.jpg`");
    EXPECT_EQ(ad(AD_CORNER)->plan().size(), 1u);
}

TEST_F(AdvertKindTest, EndReportsOnClosingByKind)
{
    const QJsonArray closing = events({{"-1", "https://m.test/end"}});
    // The corner was never shown, yet its close sends the end report.
    ad(AD_CORNER)->slotSetAdvertData(text(QJsonObject{{"eventype", "miaozhen"}, {"events", closing}}));
    model->closeAdvert(AD_CORNER);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/end"}));

    // The banner's reports run from arrival; closing twice reports once.
    ad(AD_BANNER)->slotSetAdvertData(text(QJsonObject{{"eventype", "miaozhen"}, {"events", closing}}));
    model->closeAdvert(AD_BANNER);
    model->closeAdvert(AD_BANNER);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/end"}));

    // The pop-up reports between showing and closing.
    ad(AD_POP)->slotSetAdvertData(text(QJsonObject{{"eventype", "miaozhen"},
                                                   {"events", events({{"1", "https://m.test/s"}, {"-1", "https://m.test/end"}})}}));
    EXPECT_TRUE(takeReports().empty());
    model->showAdvert(AD_POP);
    model->closeAdvert(AD_POP);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/s", "m:https://m.test/end"}));
}

TEST_F(AdvertKindTest, PauseAdvertSendsTheFirstOfEachSecondUntilItCloses)
{
    AdBase *pause = ad(AD_PAUSE);
    pause->slotSetAdvertData(text(QJsonObject{
        {"eventype", "xyz"},
        {"events", events({{"1", "https://m.test/1"}, {"2", "https://m.test/2a"}, {"2", "https://m.test/2b"},
                           {"-1", "https://m.test/end"}})},
        {"type", "jpg"},
        {"url", "https://img.test/p.jpg"}}));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/1"}));
    tick(pause);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/2a"}));
    for (int i = 0; i < 3; ++i)
        tick(pause);
    EXPECT_TRUE(takeReports().empty());
    EXPECT_TRUE(pause->monitorTicker()->isActive());

    model->showAdvert(AD_PAUSE);
    EXPECT_TRUE(takeReports().empty());
    model->closeAdvert(AD_PAUSE);
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/end"}));
    EXPECT_FALSE(pause->monitorTicker()->isActive());
    model->closeAdvert(AD_PAUSE);
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(AdvertKindTest, PlayListBannerMarkupIsDecoded)
{
    const std::pair<std::string, QString> cases[] = {
        {"%3Cdiv%3Ea%20b%3C%2Fdiv%3E", "<div>a b</div>"},
        {"%E4%B8%AD", QString::fromUtf8("中")},
        {"caf%E9", QString::fromLatin1("caf\xe9")},
        {"100%", "100%"},
    };
    for (const auto &c : cases) {
        model->setAdData(AD_PLAYLIST_BANNER, c.first);
        EXPECT_EQ(media.getPlayListBannerData(), c.second) << c.first;
    }
}

TEST_F(AdvertKindTest, TextLinksRotateEveryFiveSeconds)
{
    auto group = [](const char *one, const char *two) {
        return QJsonArray{QJsonObject{{"text", one}, {"clkurl", QStringLiteral("https://t.test/") + one}},
                          QJsonObject{{"text", two}, {"clkurl", QStringLiteral("https://t.test/") + two}}};
    };
    auto *text = static_cast<AdVodText *>(ad(AD_TEXT));
    model->setAdData(AD_TEXT, this->text(QJsonObject{{"text0", group("a", "b")}, {"text1", group("c", "d")}}));
    EXPECT_EQ(text->textTicker()->interval(), 5000);
    EXPECT_TRUE(text->isAdActive());
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        text->textTicker()->tick();
        shown << media.getTextOneClickUrl() + " " + media.getTextTwoClickUrl();
    }
    EXPECT_EQ(shown, (QStringList{"https://t.test/a https://t.test/b", "https://t.test/c https://t.test/d",
                                  "https://t.test/a https://t.test/b"}));

    // A group of one link sets the second one empty.
    recorder.clear();
    model->setAdData(AD_TEXT, this->text(QJsonObject{{"text0", QJsonArray{QJsonObject{{"text", "e"}}}}}));
    text->textTicker()->tick(); // the rotation goes on where it was: c and d, then the new group
    text->textTicker()->tick();
    EXPECT_EQ(recorder.of("media.sigTextTwoClickUrlChanged").last(), "media.sigTextTwoClickUrlChanged(,)");
    EXPECT_EQ(recorder.of("media.sigTextOneClickUrlChanged").last(), "media.sigTextOneClickUrlChanged(e,)");

    // Group numbers are looked for up to the number of members.
    media.sigPlayerStatusChanged(11);
    EXPECT_EQ(text->groupCount(), 0u);
    model->setAdData(AD_TEXT, this->text(QJsonObject{{"other", 1}, {"text1", group("c", "d")}, {"text2", group("x", "y")}}));
    EXPECT_EQ(text->groupCount(), 2u);
    model->setAdData(AD_TEXT, this->text(QJsonObject{{"other", 1}, {"text2", group("x", "y")}}));
    EXPECT_EQ(text->groupCount(), 2u);
}

TEST_F(AdvertKindTest, NewMediumEmptiesBannerAndCornerAndStopsTheTexts)
{
    media.setBannerData("b");
    media.setCornerData("c");
    media.setPauseData("p");
    media.setPopData("o");
    auto *text = static_cast<AdVodText *>(ad(AD_TEXT));
    model->setAdData(AD_TEXT, R"({"text0":[{"text":"a"}]})");
    ASSERT_TRUE(text->textTicker()->isActive());

    media.sigPlayerStatusChanged(11);
    EXPECT_EQ(media.getBannerData(), "");
    EXPECT_EQ(media.getCornerData(), "");
    EXPECT_EQ(media.getPauseData(), "p");
    EXPECT_EQ(media.getPopData(), "o");
    EXPECT_FALSE(text->textTicker()->isActive());
    EXPECT_FALSE(text->isAdActive());

    // Other states leave everything.
    media.setBannerData("b");
    media.sigPlayerStatusChanged(12);
    EXPECT_EQ(media.getBannerData(), "b");
}

} // namespace
