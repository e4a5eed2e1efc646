// The player page's advert state and the start page's loading picture and impression table.
#include "Common/toolkit/comtool.h"
#include "OrvaMain/qmlmodel/cmspicturelookup.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "OrvaMain/tests/signalrecorder.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QUrl>

namespace {

using namespace mediadatatest;
using testkit::FixtureReply;
using testkit::FixtureServer;

class AdvertStateTest : public MediaDataTest
{
protected:
    void TearDown() override
    {
        ComMediaData::setUserAgentSource(nullptr);
        MediaDataTest::TearDown();
    }
    static PasterAdvert advert(int seconds, const char *click)
    {
        PasterAdvert a;
        a.duration = seconds;
        a.clickUrl = click;
        return a;
    }
    static void useMain(const QJsonObject &main)
    {
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document(main)));
    }
};

struct CountdownCase
{
    qlonglong elapsedMs;
    int remain;
    bool signalled;
};

TEST_F(AdvertStateTest, CountdownOfThirtySecondsOfAdverts)
{
    const std::vector<CountdownCase> cases = {{12500, 18, true}, {30999, 0, true}, {31000, 30, false}, {0, 30, true}};
    media.parsePasterAdvertData(std::vector<OrvaMediaSlice>(2), 30, true);
    EXPECT_TRUE(record().hasPasterAd);
    EXPECT_EQ(record().pasterSlices.size(), 2u);
    for (const CountdownCase &c : cases) {
        QSignalSpy spy(&media, &ComMediaData::sigCurrentAdTimeChanged);
        media.setCurrentAdTime(c.elapsedMs);
        EXPECT_EQ(media.getCurrentAdTime(), c.remain) << c.elapsedMs;
        ASSERT_EQ(spy.count(), c.signalled ? 1 : 0) << c.elapsedMs;
        if (c.signalled) {
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.remain);
        }
    }
}

TEST_F(AdvertStateTest, ClickAddressIsTheAdvertOnScreen)
{
    EXPECT_EQ(media.getPasterClickUrl(), "") << "nothing before any advert";
    media.setPasterAdData({advert(15, "http://first"), advert(10, "http://second")});
    media.parsePasterAdvertData(25);
    media.setCurrentAdTime(13000); // 12 s remain: the first advert is on screen
    EXPECT_EQ(media.getPasterClickUrl(), "http://first");
    media.setCurrentAdTime(20000); // 5 s remain: the second
    EXPECT_EQ(media.getPasterClickUrl(), "http://second");
    media.setPasterAdData({});
    EXPECT_EQ(media.getPasterClickUrl(), "http://second") << "an empty list keeps the previous address";
    media.clearPasterAd();
    EXPECT_TRUE(record().pasterSlices.empty());
}

TEST_F(AdvertStateTest, SettersSignalAlsoEmptyTextsExceptThePauseAdvert)
{
    SignalRecorder recorder;
    recorder.watch(&media);
    media.setPopData("");
    media.setBannerData("");
    media.setCornerData("");
    media.setPlayListBannerData("");
    media.setPauseData("");
    media.setPauseData("P");
    media.setTextOneClickUrl("one", "http://1");
    media.setTextTwoClickUrl("two", "http://2");
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigPopDataChanged()", "sigBannerDataChanged()", "sigCornerDataChanged()",
                           "sigPlayListBannerDataChanged()", "sigPauseDataChanged(P)",
                           "sigTextOneClickUrlChanged(one,http://1)", "sigTextTwoClickUrlChanged(two,http://2)"}));
    EXPECT_EQ(media.getPauseData(), "P");
    EXPECT_EQ(media.getTextOneClickUrl(), "http://1");
    EXPECT_EQ(media.getTextTwoClickUrl(), "http://2");
}

TEST_F(AdvertStateTest, StartPageAdvertNeedsTheServerSwitch)
{
    media.setStartPageData("<p>ad</p>", "http://detail");
    EXPECT_FALSE(media.getHasStartPageAd());
    EXPECT_EQ(media.getStartPageAdData(), "<p>ad</p>");
    EXPECT_EQ(media.getStartPageClickUrl(), "http://detail");
    media.setHasStartPageAd(true);
    EXPECT_FALSE(media.getHasStartPageAd());

    useMain({{"loading_ad_enable", "true"}});
    media.setStartPageData("<p>ad</p>");
    EXPECT_TRUE(media.getHasStartPageAd());
    EXPECT_EQ(media.getStartPageClickUrl(), "");
    media.setStartPageData("");
    EXPECT_FALSE(media.getHasStartPageAd());
}

TEST_F(AdvertStateTest, AdmasterKeepsOnlyTheFirstEventWithAnAddressAtSecondOne)
{
    media.SetMonitorData(QJsonArray{QJsonObject{{"time", "5"}}, QJsonObject{{"url", "http://a"}, {"time", "9"}},
                                    QJsonObject{{"url", "http://b"}}},
                         "admaster");
    EXPECT_EQ(media.getMonitorEventType(), "admaster");
    EXPECT_EQ(media.getMonitorUrl(1), "http://a");
    EXPECT_EQ(media.getMonitorUrl(9), "");

    media.SetMonitorData(QJsonArray{}, "miaozhen");
    EXPECT_EQ(media.getMonitorEventType(), "admaster") << "an empty list changes nothing";
    media.SetMonitorData(QJsonArray{QJsonObject{{"url", "http://x"}}}, "other");
    EXPECT_EQ(media.getMonitorUrl(1), "") << "an unknown vendor leaves the table empty";
}

TEST_F(AdvertStateTest, MiaozhenReportsAreJsonWithTheFirstEntryOfTheSecond)
{
    ComMediaData::setUserAgentSource([] { return QStringLiteral("Agent/1.0"); });
    const QString quoted = QStringLiteral(R"(http://m.example/r?a="b"&c=\d)");
    media.SetMonitorData(QJsonArray{QJsonObject{{"url", "http://skipped"}, {"time", ""}},
                                    QJsonObject{{"url", "http://no-time"}},
                                    QJsonObject{{"url", quoted}, {"time", "3"}},
                                    QJsonObject{{"url", "http://later"}, {"time", "3"}},
                                    QJsonObject{{"url", "http://bad"}, {"time", "x"}}},
                         "miaozhen");
    EXPECT_EQ(media.getMonitorUrl(1), R"({"UserAgent":"Agent/1.0","url":"http://no-time"})");
    QJsonObject report;
    ASSERT_TRUE(ComTool::getJsonObject(media.getMonitorUrl(3), report));
    EXPECT_EQ(report.value("url").toString(), quoted);
    EXPECT_EQ(media.getMonitorUrl(0), R"({"UserAgent":"Agent/1.0","url":"http://bad"})")
        << "a time that is not a number counts as 0";
    EXPECT_EQ(media.getMonitorUrl(2), "");

    ComMediaData::setUserAgentSource([] { return QString(); });
    EXPECT_TRUE(media.getMonitorUrl(1).startsWith(R"({"UserAgent":"Mozilla/5.0 (Windows NT 6.1; WOW64))"));
}

// --- The loading picture ---

class CmsPictureTest : public AdvertStateTest
{
protected:
    void SetUp() override
    {
        AdvertStateTest::SetUp();
        ASSERT_TRUE(server.start());
        useMain({{"cms_loading", server.url("/cms")}});
    }
    void TearDown() override
    {
        server.stop();
        AdvertStateTest::TearDown();
    }
    void serve(const QByteArray &body, int delayMs = 0)
    {
        server.on("GET", "/cms", FixtureReply::json(200, body).withDelay(delayMs));
    }
    // The picture-advert text once the lookup has answered.
    QString answered()
    {
        media.setHasCmsAd(true);
        EXPECT_TRUE(server.waitForRequests(1));
        QString text;
        EXPECT_TRUE(testkit::waitUntil([&] {
            text = media.getCmsAdUrl();
            return text != absent();
        }));
        return text;
    }
    QString absent() const { return "imagead" + ComConfig::instance()->getUserDataDir() + "startpage.jpg`"; }

    FixtureServer server;
};

TEST_F(CmsPictureTest, CachedFileIsAFileUrlEvenInAnOddFolder)
{
    const QString folder = QDir(home()).filePath("a b#c") + "/";
    ComConfig::instance()->getUserDataDir() = folder;
    writeFile(folder + "startpage.jpg", "jpg");
    const QString text = media.getCmsAdUrl();
    ASSERT_TRUE(text.startsWith("imagead") && text.endsWith('`')) << text.toStdString();
    const QUrl address(text.mid(7).chopped(1));
    EXPECT_TRUE(address.isLocalFile());
    EXPECT_EQ(address.toLocalFile(), folder + "startpage.jpg");
    EXPECT_EQ(server.requestCount(), 0) << "a cached picture needs no lookup";
}

TEST_F(CmsPictureTest, ServedAddressIsUsed)
{
    serve(R"({"data":[{"url":"http://pics.example/start.jpg"}]})");
    EXPECT_EQ(answered(), "imageadhttp://pics.example/start.jpg`");
}

TEST_F(CmsPictureTest, HttpsSwitchUpgradesTheServedAddress)
{
    useMain({{"cms_loading", server.url("/cms")}, {"pic_use_https", "true"}});
    serve(R"({"data":[{"url":"http://pics.example/start.jpg"}]})");
    EXPECT_EQ(answered(), "imageadhttps://pics.example/start.jpg`");
}

struct ServedCase
{
    const char *name;
    std::string answer;
    QString address;
};

TEST(CmsPictureAnswer, OnlyOneHttpPictureCounts)
{
    const std::vector<ServedCase> cases = {
        {"http", R"({"data":[{"url":"http://a/1.jpg"}]})", "http://a/1.jpg"},
        {"https", R"({"data":[{"url":"https://a/1.jpg"}]})", "https://a/1.jpg"},
        {"local file", R"({"data":[{"url":"file:///etc/passwd"}]})", ""},
        {"script", R"x({"data":[{"url":"javascript:alert(1)"}]})x", ""},
        {"relative", R"({"data":[{"url":"/etc/passwd"}]})", ""},
        {"two pictures", R"({"data":[{"url":"http://a/1.jpg"},{"url":"http://a/2.jpg"}]})", ""},
        {"no data", R"({"url":"http://a/1.jpg"})", ""},
        {"not json", "<html>", ""},
        {"nothing", "", ""},
    };
    for (const ServedCase &c : cases)
        EXPECT_EQ(CmsPictureLookup::addressOf(c.answer), c.address) << c.name;
}

TEST_F(CmsPictureTest, LookupOfAServedFileAddressFindsNothing)
{
    serve(R"({"data":[{"url":"file:///etc/passwd"}]})");
    CmsPictureLookup lookup(server.url("/cms").toStdString());
    ASSERT_TRUE(testkit::waitUntil([&] { return lookup.finished(); }));
    EXPECT_EQ(lookup.address(), "");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CmsPictureTest, SlowServiceNeverHoldsTheCaller)
{
    serve(R"({"data":[{"url":"http://pics.example/slow.jpg"}]})", 5000);
    QElapsedTimer timer;
    timer.start();
    const QString first = media.getCmsAdUrl();
    const QString second = media.getCmsAdUrl();
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_EQ(first, absent());
    EXPECT_EQ(second, absent());
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestCount(), 1) << "one lookup, however often asked";
}

} // namespace
