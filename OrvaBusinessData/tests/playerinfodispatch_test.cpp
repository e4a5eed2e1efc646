#include "OrvaBusinessData/tests/playerinfotest.h"

#include "Common/base/comfile.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "OrvaBusinessData/common/commandid.h"
#include "TestKit/signalwait.h"

#include <QFile>

namespace {

Poco::DynamicStruct params(std::initializer_list<std::pair<std::string, Poco::Dynamic::Var>> entries)
{
    Poco::DynamicStruct out;
    for (const auto &entry : entries)
        out[entry.first] = entry.second;
    return out;
}

} // namespace

TEST_F(PlayerInfoTest, EveryGroupRowRunsItsHandlerAndAnswersAsItsSenderExpects)
{
    const struct
    {
        unsigned long long cmd;
        Poco::DynamicStruct params;
        const char *answer; // null: no answer
    } cases[] = {
        {cmd::OnStartIsFirstRun, {}, R"({"SUCCESS":1,"data":true})"},
        {cmd::OnStartReqAdMsg, {}, nullptr},
        {cmd::receiveStatisticsInfo, params({{"statisticsislive", std::string("1")}}), nullptr},
        {cmd::AsyncInitData, {}, nullptr},
        {9999, {}, nullptr},
        {cmd::OnLiveStrategy, params({{"channel", std::string("c1")}}), R"({"SUCCESS":1,"channel":"c1"})"},
        {cmd::OnLiveStrategy, {}, R"({"SUCCESS":0})"},
        {cmd::LoadChannelEPGINF, params({{"channeldata", Poco::Dynamic::Var()}, {"dateinfo", std::string("-1")}}),
         R"({"SUCCESS":0})"},
        {cmd::OnMediaPlayerOneEPG, params({{"channel", Poco::Dynamic::Var()}, {"date", std::string("5")}}),
         R"({"SUCCESS":0})"},
        {cmd::OnVideoCopyrightOneDay, params({{"channel", Poco::Dynamic::Var()}, {"programData", std::string("5")}}),
         R"({"SUCCESS":0})"},
        {cmd::OnCheckVideoCopyright, params({{"videoType", std::string("x")}, {"data", std::string("{}")}}),
         R"({"SUCCESS":0,"videoType":-1})"},
        {cmd::OnShare, params({{"shareType", 0}, {"videoTitle", std::string("t")}}), R"({"SUCCESS":0})"},
    };
    for (const auto &c : cases) {
        const auto posted = run(c.cmd, c.params);
        if (!c.answer) {
            EXPECT_TRUE(posted.empty()) << c.cmd;
            continue;
        }
        ASSERT_EQ(posted.size(), 1u) << c.cmd;
        EXPECT_EQ(posted[0].cmd, c.cmd);
        EXPECT_EQ(text(posted[0].result), c.answer) << c.cmd;
    }
    // The live-configuration refresh fetched the configured document.
    bool liveFetched = false;
    for (const auto &request : server.requests())
        liveFetched |= request.path == "/live.json";
    EXPECT_TRUE(liveFetched);
}

TEST_F(PlayerInfoTest, MainConfigurationIsPassedOnAsReceivedAndOnlyADocumentIsCached)
{
    const QString cache = UrlManager::webConfigCachePath();
    const QByteArray document = "{\"data\":{\"main\":{\"x\":\"1\"}}}\n";
    const struct
    {
        const char *name;
        QByteArray body;
        QByteArray cached; // what the cache holds after it
    } cases[] = {
        {"an error page", "<html>503</html>", ""},
        {"a configuration", document, document},
        {"an error page after it", "<html>502</html>", document},
    };
    for (const auto &c : cases) {
        server.on("GET", "/config.json", testkit::FixtureReply::text(200, c.body, "text/html"));
        CommandResult result = runOne(cmd::reqMainConfig);
        EXPECT_EQ(result->getValue<int>("SUCCESS"), 1) << c.name;
        EXPECT_EQ(result->getValue<std::string>("data"), c.body.toStdString()) << c.name;
        EXPECT_EQ(ComFile::getFileContent(cache, true).toUtf8(), c.cached) << c.name;
    }
    server.stop();
    EXPECT_EQ(text(runOne(cmd::reqMainConfig)), R"({"SUCCESS":0})");
    EXPECT_EQ(ComFile::getFileContent(cache, true).toUtf8(), document);
}

TEST_F(PlayerInfoTest, ExperiencePageAndItsHttpPictureAreSaved)
{
    server.on("GET", "/pic.jpg", testkit::FixtureReply::text(200, "JPEG"));
    const QString folder = userData() + "qidongtu/";
    const struct
    {
        QByteArray imgLine;
        bool picture;
    } cases[] = {
        {"<p><img src=\"" + server.url("/pic.jpg").toUtf8() + "\" alt=\"a.jpg\"></p>", true},
        {"<p><img src=\"https://127.0.0.1:1/pic.jpg\"></p>", false},
    };
    putSetting("FristWebPage/experience_page", server.url("/exp.html"));
    for (const auto &c : cases) {
        QFile::remove(folder + "html.html");
        QFile::remove(folder + "pic2.jpg");
        const QByteArray page = "<html>\n" + c.imgLine + "\n<img src=\"http://127.0.0.1:1/second.jpg\">\n</html>\n";
        server.on("GET", "/exp.html", testkit::FixtureReply::text(200, page, "text/html"));
        EXPECT_TRUE(run(cmd::OnStartReqAdMsg).empty());
        EXPECT_EQ(readFile(folder + "html.html"), page);
        EXPECT_EQ(QFile::exists(folder + "pic2.jpg"), c.picture) << c.imgLine.constData();
        if (c.picture) {
            EXPECT_EQ(readFile(folder + "pic2.jpg"), "JPEG");
        }
    }
}

// The update check needs the network watch to find the network up.
class UpdateCheckTest : public PlayerInfoTest
{
protected:
    void SetUp() override
    {
        PlayerInfoTest::SetUp();
        writeFile(userData() + "config/setting.ini",
                  QString("[NetworkWatch]\nprobe_hosts=127.0.0.1:%1\nservice_host=127.0.0.1:%1\n"
                          "probe_timeout_ms=500\nonline_period_ms=60000\noffline_period_ms=60000\n")
                      .arg(server.port())
                      .toUtf8());
        ComConfig::freeinstance();
        ComNetServer::freeinstance();
        ComNetServer::instance();
        ASSERT_TRUE(testkit::waitUntil([] { return isHaveNetWork(); }, 10000));
        ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
    }
    void TearDown() override
    {
        ComNetServer::freeinstance();
        PlayerInfoTest::TearDown();
    }
    void updateAddress(const QString &path)
    {
        QJsonObject main = mainConfiguration(QString());
        main.insert("update_url", path.isEmpty() ? QString() : server.url(path));
        useMain(main);
    }
};

TEST_F(UpdateCheckTest, OnlyAReadDescriptionIsReportedAsChecked)
{
    server.on("GET", "/update.json",
              testkit::FixtureReply::json(200, R"({"result":{"update_url":"http://dl/x.dmg","version":[)"
                                               R"({"version":"2.1.0.1","type":"2","features":"new"}]}})"));
    server.on("GET", "/broken.json", testkit::FixtureReply::text(500, "{}"));
    server.on("GET", "/html.json", testkit::FixtureReply::text(200, "<html>"));
    updateAddress("/update.json");
    EXPECT_EQ(
        text(runOne(cmd::GetIsNeedUpdate)),
        R"({"SUCCESS":1,"reqisupsdate":true,"requpdatemessage":"new","requpdatetype":2,"requpdateurl":"http://dl/x.dmg"})");
    for (const char *path : {"", "/broken.json", "/html.json"}) {
        updateAddress(path);
        EXPECT_EQ(text(runOne(cmd::GetIsNeedUpdate)), R"({"SUCCESS":0})") << path;
    }
}
