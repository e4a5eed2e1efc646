#pragma once

#include "Common/base/comcode.h"
#include "Common/tests/servicefixture.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playlistadvert/advertdata.h"
#include "OrvaBusinessData/playlistadvert/iadvertfetcher.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <sstream>
#include <mutex>

// A fresh user whose global advert interface, advert stream information and loading-picture
// service are loopback fixtures; `server` answers the slot table and slots, `vdn` the streams.
class AdvertTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        OrvaDispatchTask::instance()->init_task_fun();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(vdn.start());
        server.on("GET", "/adconfig", [this](const testkit::RecordedRequest &) {
            std::lock_guard<std::mutex> lock(m_tableMutex);
            return testkit::FixtureReply::json(200, m_table);
        });
        vdn.on("GET", "/vdnad", testkit::FixtureReply::json(200, R"({"hls_url":"http://cdn.example/a.m3u8","default_stream":"HD"})"));
        setSlots(QJsonObject());
        configure(QJsonObject());
    }

    void TearDown() override
    {
        data.reset();
        advert.reset();
        setAdvertFetcherMaker([] { return std::make_shared<AdvertData>(); });
        server.stop();
        vdn.stop();
        ServiceTest::TearDown();
    }

    // The main configuration with the fixtures' rows and `extra`, and a new fetcher reading it.
    void configure(const QJsonObject &extra)
    {
        QJsonObject main = extra;
        main.insert("ad_config", server.url("/adconfig"));
        main.insert("vdn_advert", vdn.url("/vdnad"));
        main.insert("cms_loading", server.url("/cms"));
        useMain(main);
        advert = std::make_shared<AdvertData>();
        advert->setRequestTimeout(3);
    }

    // The slot table the global interface answers: these templates under "orva_pc".
    void setSlots(const QJsonObject &templates)
    {
        QJsonObject root;
        root.insert("orva_pc", templates);
        std::lock_guard<std::mutex> lock(m_tableMutex);
        m_table = QJsonDocument(root).toJson(QJsonDocument::Compact);
    }

    // A business object whose advert commands use `advert`.
    void makeBusinessObject()
    {
        std::shared_ptr<AdvertData> shared = advert;
        setAdvertFetcherMaker([shared] { return shared; });
        data = std::make_unique<OrvaPlayListAdvertData>(&store);
        ASSERT_TRUE(data->Init());
    }

    CommandResult run(unsigned long long cmd, const Poco::DynamicStruct &params = Poco::DynamicStruct())
    {
        const std::size_t before = store.posted.size();
        InputMessage message(cmd, params);
        data->dispatchTask(message);
        return store.posted.size() > before ? store.posted.back().result : CommandResult();
    }

    static std::string description(int type, const char *adid, const char *vsid = "VS01", const char *id = "V1",
                                   const char *fc = "", const char *sc = "")
    {
        QJsonObject object{{"videoType", type}, {"adid", adid}, {"videoVsid", vsid}, {"videoId", id},
                           {"fc", fc},          {"sc", sc},     {"title", "t"},      {"bPaymentUser", false}};
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    }

    int count(const testkit::FixtureServer &at, const char *path) const
    {
        int n = 0;
        for (const testkit::RecordedRequest &request : at.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }

    static std::string digest() { return ComCode::getMd5(ComNetTool::GetMacAddress()); }

    std::string localhostUrl(const char *path) const
    {
        return "http://localhost:" + std::to_string(server.port()) + path;
    }

    QJsonObject slotsNow;
    testkit::FixtureServer server;
    testkit::FixtureServer vdn;
    std::shared_ptr<AdvertData> advert;
    RecordingStore store;
    std::unique_ptr<OrvaPlayListAdvertData> data;

private:
    std::mutex m_tableMutex;
    QByteArray m_table;
};
