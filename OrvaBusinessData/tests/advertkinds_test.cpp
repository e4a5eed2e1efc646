#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/advertfixture.h"

namespace {

struct KindCase
{
    const char *name;
    unsigned long long cmd;
    int videoType;
    const char *adid;
    const char *path;     // slot path requested, or nullptr for none
    const char *expected; // the posted result, compact
};

std::string compact(const CommandResult &result)
{
    std::ostringstream out;
    result->stringify(out);
    return out.str();
}

} // namespace

TEST_F(AdvertTest, PlayerPageKinds)
{
    QJsonObject templates;
    for (const char *key : {"liveAdPause", "vodAdPause", "liveAdBanner", "vodAdBanner", "livePlaylistBottomBanner",
                            "vodPlaylistBottomBanner", "livexuanfuIcon", "vodxuanfuIcon", "vodAdText"})
        templates.insert(key, server.url(QStringLiteral("/%1?c={channel}").arg(key)));
    templates.insert("vodAdAfter", server.url("/vodAdAfter?v={videoid}"));
    templates.insert("pop", server.url("/pop?ud={ud}"));
    setSlots(templates);
    server.onPrefix("GET", "/", [](const testkit::RecordedRequest &request) {
        if (request.path == "/adconfig")
            return testkit::FixtureReply::notFound();
        if (request.path == "/vodAdAfter")
            return testkit::FixtureReply::json(200, R"([{"guid":"g1","url":"","type":"0","duration":"5"},{"x":1},{"guid":"g2","url":"","type":"0","duration":"6"}])");
        if (request.path.startsWith("/vodPlaylist") || request.path.startsWith("/livePlaylist"))
            return testkit::FixtureReply::text(200, "<b>x</b>");
        if (request.path == "/pop")
            return testkit::FixtureReply::json(200, R"({"url":"u","type":"t"})");
        return testkit::FixtureReply::json(200, R"({"k":1})");
    });
    server.on("GET", "/adconfig", [this](const testkit::RecordedRequest &) {
        return testkit::FixtureReply::json(200, QJsonDocument(QJsonObject{{"orva_pc", slotsNow}}).toJson());
    });
    slotsNow = templates;
    makeBusinessObject();
    ASSERT_EQ(advert->getStartPageAdInfo(), ""); // caches the table

    const KindCase cases[] = {
        {"pause live", cmd::GetPauseAdInfo, 0, "A", "/liveAdPause",
         R"({"SUCCESS":1,"responsepauseaddata":"{\"k\":1}"})"},
        {"pause vod", cmd::GetPauseAdInfo, 2, "A", "/vodAdPause", R"({"SUCCESS":1,"responsepauseaddata":"{\"k\":1}"})"},
        {"pause no adverts", cmd::GetPauseAdInfo, 2, "0", nullptr, R"({"SUCCESS":0,"responsepauseaddata":""})"},
        {"banner look-back", cmd::GetBannerAdInfo, 1, "A", nullptr, R"({"SUCCESS":0,"responsebanneraddata":""})"},
        {"playlist banner", cmd::GetPlayListBannerAdInfo, 0, "A", "/livePlaylistBottomBanner",
         R"({"SUCCESS":1,"responsebanneraddata":"%3Cb%3Ex%3C%2Fb%3E"})"},
        {"icon", cmd::GetIconAdInfo, 2, "A", "/vodxuanfuIcon", R"({"SUCCESS":1,"data":"{\"k\":1}"})"},
        {"text live", cmd::GetVodTextAdInfo, 0, "A", nullptr, R"({"SUCCESS":0,"responsebanneraddata":""})"},
        {"text vod", cmd::GetVodTextAdInfo, 2, "A", "/vodAdText",
         R"({"SUCCESS":1,"responsebanneraddata":"{\"k\":1}"})"},
        {"after live", cmd::GetAfterAdInfo, 0, "A", nullptr, R"({"SUCCESS":0,"responseafteraddata":""})"},
        {"pop", cmd::GetPopAdInfo, 2, "0", "/pop",
         R"({"SUCCESS":1,"responsepopaddata":"{\"url\":\"u\",\"type\":\"t\"}"})"},
    };
    for (const KindCase &c : cases) {
        ASSERT_TRUE(advert->getListDataInfo(description(c.videoType, c.adid)));
        server.clearRequests();
        CommandResult result = run(c.cmd);
        ASSERT_FALSE(result.isNull()) << c.name;
        const QJsonObject got = QJsonDocument::fromJson(QByteArray::fromStdString(compact(result))).object();
        EXPECT_EQ(got, QJsonDocument::fromJson(c.expected).object()) << c.name << " " << compact(result);
        EXPECT_EQ(server.requestCount(), c.path ? 1 : 0) << c.name;
        if (c.path) {
            EXPECT_EQ(server.request(0).path, c.path) << c.name;
        }
    }

    // Post-roll: the slice without a guid is dropped, the two good ones stay in order.
    ASSERT_TRUE(advert->getListDataInfo(description(2, "A")));
    advert->setVideoLength(600);
    CommandResult post = run(cmd::GetAfterAdInfo);
    ASSERT_FALSE(post.isNull());
    EXPECT_EQ(post->getValue<int>("SUCCESS"), 1);
    const QJsonArray list =
        QJsonDocument::fromJson(QByteArray::fromStdString(post->getValue<std::string>("responseafteraddata"))).array();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject()["guid"].toString(), "g1");
    EXPECT_EQ(list[1].toObject()["guid"].toString(), "g2");
}

TEST_F(AdvertTest, UnreadableSlotTableIsAnsweredAsEmpty)
{
    server.on("GET", "/adconfig", testkit::FixtureReply::text(200, "not json"));
    makeBusinessObject();
    const std::pair<unsigned long long, const char *> cases[] = {
        {cmd::GetPauseAdInfo, R"({"responsepauseaddata":"","SUCCESS":0})"},
        {cmd::GetAfterAdInfo, R"({"responseafteraddata":"","SUCCESS":0})"},
        {cmd::GetBannerAdInfo, R"({"responsebanneraddata":"","SUCCESS":0})"},
        {cmd::GetPlayListBannerAdInfo, R"({"responsebanneraddata":"","SUCCESS":0})"},
        {cmd::GetVodTextAdInfo, R"({"responsebanneraddata":"","SUCCESS":0})"},
        {cmd::GetIconAdInfo, R"({"data":"","SUCCESS":0})"},
        {cmd::GetPopAdInfo, R"({"SUCCESS":0})"}};
    LogCapture log;
    for (const auto &c : cases) {
        CommandResult result = run(c.first);
        ASSERT_FALSE(result.isNull()) << c.first;
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(compact(result))).object(),
                  QJsonDocument::fromJson(c.second).object())
            << c.first;
    }
    EXPECT_EQ(log.countContaining("OrvaPlayListAdvertData::GetPopAdInfo std::exception error: "), 1);
}

TEST_F(AdvertTest, ASlotTableThatCannotBeFetchedIsNotAskedForOnEveryCommand)
{
    // With no service each fetch is a name look-up the group-0 worker waits for, and the plays
    // queued behind it with it; a table that came but lacks the slot is the service's answer and
    // is asked for again every time.
    const struct
    {
        const char *body;
        int fetchesOfThree;
    } cases[] = {{"not json", 1}, {R"({"orva_pc":{}})", 3}};
    for (const auto &c : cases) {
        server.clearRequests();
        server.on("GET", "/adconfig", testkit::FixtureReply::text(200, c.body));
        configure(QJsonObject());
        makeBusinessObject();
        for (int i = 0; i < 3; ++i)
            run(cmd::GetPopAdInfo);
        EXPECT_EQ(count(server, "/adconfig"), c.fetchesOfThree) << c.body;
        advert->setSlotTableRetryAfter(std::chrono::milliseconds(0));
        run(cmd::GetPopAdInfo);
        EXPECT_EQ(count(server, "/adconfig"), c.fetchesOfThree + 1) << c.body;
    }
}

TEST_F(AdvertTest, StartPageSendsItsTemplateUnchangedWithoutCookies)
{
    setSlots({{"qidongtu", server.url("/start?ud={ud}")}});
    server.on("GET", "/start", testkit::FixtureReply::json(200, R"({"click":"c","url":"u"})"));
    advert->setAdCookie(QList<QNetworkCookie>{[] {
        QNetworkCookie c("id", "1");
        c.setDomain("127.0.0.1");
        c.setPath("/");
        return c;
    }()});
    configure(QJsonObject{{"ad_enable", "false"}});
    EXPECT_EQ(advert->getStartPageAdInfo(), R"({"click":"c","url":"u"})");
    const testkit::RecordedRequest sent = server.request(1);
    EXPECT_EQ(sent.target, "/start?ud={ud}");
    EXPECT_FALSE(sent.headers.contains("Cookie"));
    // Cut short: not an advert.
    server.on("GET", "/start", testkit::FixtureReply::json(200, R"({"click":"c","url":"u")"));
    EXPECT_EQ(advert->getStartPageAdInfo(), "");
}
