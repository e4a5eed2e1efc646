#pragma once

#include "Common/config/liveconfig.h"
#include "Common/tests/servicefixture.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/scopedtimezone.h"

#include <Poco/JSON/Stringifier.h>
#include <QByteArray>
#include <memory>
#include <mutex>
#include <sstream>

// Each case: a fresh user, every row of the player side information pointed at a loopback
// fixture, a live configuration where c1 offers time shift and c2 does not, a fixed clock and
// Asia/Shanghai as the local zone.
class PlayerInfoTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        setZone("Asia/Shanghai");
        OrvaDispatchTask::instance()->init_task_fun();
        ASSERT_TRUE(server.start());
        server.onPrefix("GET", "/api/getEPG/", [this](const testkit::RecordedRequest &) { return reply(); });
        server.onPrefix("GET", "/epg/ctlist/", [this](const testkit::RecordedRequest &) { return reply(); });
        server.on("GET", "/api2/live.do", [this](const testkit::RecordedRequest &) { return reply(); });
        server.on("GET", "/api2/liveTimeshift.do", [this](const testkit::RecordedRequest &) { return reply(); });
        server.on("GET", "/live.json", testkit::FixtureReply::json(200, kLiveDocument));
        useMain(mainConfiguration(QString()));
        LiveConfig::freeinstance();
        ASSERT_TRUE(LiveConfig::instance()->ParseChannels(QString::fromUtf8(kLiveDocument)));
        object = std::make_unique<OrvaPlayerOtherInfoData>(&store);
        object->setClock([this] { return clock; });
    }

    void TearDown() override
    {
        object.reset();
        server.stop();
        LiveConfig::freeinstance();
        m_zone.reset();
        ServiceTest::TearDown();
    }

    // The zone for the rest of the case; the one before the case comes back at its end.
    void setZone(const char *zone)
    {
        m_zone.reset();
        m_zone = std::make_unique<testkit::ScopedTimeZone>(zone);
    }

    // Every row of the group at the fixture; `rightsQuery` is appended to the rights row.
    QJsonObject mainConfiguration(const QString &rightsQuery) const
    {
        QJsonObject main;
        main.insert("one_day_epg", server.url("/api/getEPG"));
        main.insert("get_oneday_video_copyright", server.url("/epg/ctlist") + rightsQuery);
        main.insert("vdn_live", server.url("/api2/live.do"));
        main.insert("vdn_shift", server.url("/api2/liveTimeshift.do"));
        main.insert("cms_phone_share_page", server.url("/phone/video/index.shtml"));
        main.insert("img_ketupic_share", server.url("/apple3g/orva/pc/shareImg.png"));
        main.insert("third_shina_weibo", server.url("/share/share.php"));
        main.insert("third_qq_webo", server.url("/index.php"));
        main.insert("third_qq_zone", server.url("/cgi-bin/qzshare/cgi_qzshare_onekey"));
        main.insert("mac_config", server.url("/config.json"));
        main.insert("live_config_url", server.url("/live.json"));
        main.insert("bitrate_vod", server.url("/vod.json"));
        return main;
    }

    // What the EPG, rights and VDN routes answer next.
    void serve(const testkit::FixtureReply &next)
    {
        std::lock_guard<std::mutex> lock(m_replyMutex);
        m_reply = next;
    }
    void serveJson(const QByteArray &body) { serve(testkit::FixtureReply::json(200, body)); }

    // Runs one command as the group-3 worker does; the replies it posted.
    std::vector<RecordingStore::Posted> run(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        store.posted.clear();
        InputMessage message(cmd, params, InputMessage::PlayerOtherInfo);
        object->dispatchTask(message);
        return store.posted;
    }

    // The single reply of a command (a failed expectation when there is not exactly one).
    CommandResult runOne(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        const auto posted = run(cmd, params);
        EXPECT_EQ(posted.size(), 1u) << cmd;
        return posted.empty() ? CommandResult(new Poco::JSON::Object()) : posted.front().result;
    }

    static std::string text(const CommandResult &result)
    {
        std::ostringstream out;
        Poco::JSON::Stringifier::condense(result, out);
        return out.str();
    }

    static QJsonArray array(const CommandResult &result, const std::string &key)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(result->getValue<std::string>(key))).array();
    }

    static constexpr const char *kLiveDocument =
        R"({"channel_info":[{"channel":"c1","lb":"1"},{"channel":"c2","lb":"0"}]})";

    testkit::FixtureServer server;
    RecordingStore store;
    std::unique_ptr<OrvaPlayerOtherInfoData> object;
    long long clock = 1714563600;

private:
    testkit::FixtureReply reply()
    {
        std::lock_guard<std::mutex> lock(m_replyMutex);
        return m_reply;
    }

    std::mutex m_replyMutex;
    testkit::FixtureReply m_reply = testkit::FixtureReply::notFound();
    std::unique_ptr<testkit::ScopedTimeZone> m_zone;
};
