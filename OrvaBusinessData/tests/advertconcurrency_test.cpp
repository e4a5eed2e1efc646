#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/advertfixture.h"

#include <atomic>
#include <thread>

class AdvertConcurrencyTest : public AdvertTest
{
protected:
    void SetUp() override
    {
        AdvertTest::SetUp();
        server.onPrefix("GET", "/", [](const testkit::RecordedRequest &request) {
            if (request.path == "/start")
                return testkit::FixtureReply::json(200, R"({"click":"c","url":"u"})");
            return testkit::FixtureReply::json(200, R"([{"guid":"g1","url":"","type":"0","duration":"5"}])");
        });
        server.on("GET", "/adconfig", [this](const testkit::RecordedRequest &) {
            return testkit::FixtureReply::json(200, tableText);
        });
        tableText = QJsonDocument(QJsonObject{{"orva_pc", QJsonObject{
            {"vodAdCall", server.url("/vod?vs={videosetid}&v={videoid}")},
            {"vodAdPause", server.url("/pause?vs={videosetid}&v={videoid}")},
            {"vodAdBanner", server.url("/banner?vs={videosetid}&v={videoid}")},
            {"qidongtu", server.url("/start")}}}}).toJson(QJsonDocument::Compact);
        // Each advert stream is held for 3 s.
        vdn.on("GET", "/vdnad", testkit::FixtureReply::json(200, R"({"hls_url":"http://cdn.example/a.m3u8"})").withDelay(3000));
        makeBusinessObject();
        advert->setVideoLength(600);
    }

    QByteArray tableText;
};

TEST_F(AdvertConcurrencyTest, ThreadsNeverMixOneMediaWithAnother)
{
    std::atomic<bool> queriesDone{false};
    std::vector<std::string> lists;
    std::thread task([&] {
        for (const char *media : {"A", "B"}) {
            const std::string vs = std::string("VS") + media;
            const std::string v = std::string("V") + media;
            lists.push_back(data->makePreRollTask(description(2, "AD", vs.c_str(), v.c_str()))());
        }
        queriesDone = true;
    });
    std::thread worker([&] {
        for (int round = 0; !queriesDone && round < 2000; ++round) {
            advert->setVideoLength(round % 2 ? 75 : 600);
            run(cmd::GetPauseAdInfo);
            run(cmd::GetBannerAdInfo);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    ASSERT_TRUE(vdn.waitForRequests(1, 10000));
    const std::string start = data->GetStartPageAdInfo();
    EXPECT_FALSE(queriesDone.load()) << "the start page waited for a pre-roll query";
    EXPECT_EQ(start, R"({"click":"c","url":"u"})");
    task.join();
    worker.join();

    ASSERT_EQ(lists.size(), 2u);
    int slotQueries = 0;
    for (const testkit::RecordedRequest &request : server.requests()) {
        if (!request.hasQueryItem("vs"))
            continue;
        ++slotQueries;
        const QString vs = request.queryValue("vs");
        const QString v = request.queryValue("v");
        EXPECT_TRUE((vs == "VSA" && v == "VA") || (vs == "VSB" && v == "VB"))
            << request.target.toStdString();
    }
    EXPECT_GE(slotQueries, 2);
}

TEST_F(AdvertConcurrencyTest, TaskOutlivesTheBusinessObject)
{
    std::function<std::string()> preRoll = data->makePreRollTask(description(2, "AD", "VSA", "VA"));
    std::string list;
    std::thread task([&] { list = preRoll(); });
    ASSERT_TRUE(vdn.waitForRequests(1, 10000));
    data.reset();
    setAdvertFetcherMaker(nullptr);
    advert.reset();
    task.join();
    preRoll = nullptr;
    EXPECT_NE(list.find("a.m3u8"), std::string::npos) << list;
}
