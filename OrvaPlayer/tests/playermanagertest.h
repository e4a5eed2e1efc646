#pragma once

#include "Common/config/bitrateconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/tests/servicefixture.h"
#include "OrvaPlayer/playermanager.h"
#include "OrvaPlayer/statisticsmanager.h"
#include "OrvaPlayer/strategy/playerstrategy.h"
#include "OrvaPlayer/tests/fakemediaplayer.h"
#include "TestKit/fixtureserver.h"
#include "TrackLib/reportsender.h"

#include <QSignalSpy>
#include <memory>
#include <mutex>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Each case: a fresh user, a manager on a fake engine wrapper, the live configuration and the
// time-shift rights query served from loopback. Channel ch1 offers HD, SD and LD with time
// shift; ch2 offers the automatic choice besides HD and SD.
class PlayerManagerTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        server.on("GET", "/live.json", testkit::FixtureReply::json(200, kLiveDocument));
        server.on("GET", "/vod.json", testkit::FixtureReply::text(404, ""));
        server.on("GET", "/api2/liveTimeshift.do", [this](const testkit::RecordedRequest &) { return rights(); });
        ASSERT_TRUE(server.start());
        collector.onPrefix("GET", "/", testkit::FixtureReply::text(200, ""));
        ASSERT_TRUE(collector.start());
        // Reports are built but not sent: a send still on its way when the next test replaces
        // the configurations would read them as they go.
        ReportSender::resetShared(ReportSenderLimits(), [](const std::string &, long) {});
        configure({});
        BitrateConfig::freeinstance();
        LiveConfig::freeinstance();
        ASSERT_TRUE(LiveConfig::instance()->ParseChannels(QString::fromUtf8(kLiveDocument)));
        makeManager();
    }

    void TearDown() override
    {
        statuses.reset();
        errors.reset();
        manager.reset();
        player.reset();
        ReportSender::resetShared();
        server.stop();
        collector.stop();
        LiveConfig::freeinstance();
        BitrateConfig::freeinstance();
        ServiceTest::TearDown();
    }

    void makeManager()
    {
        statuses.reset();
        errors.reset();
        manager.reset();
        player = std::make_shared<FakeMediaPlayer>();
        manager = std::make_unique<PlayerManager>(player);
        statuses = std::make_unique<QSignalSpy>(manager.get(), &IPlayerManager::sigStatusChanged);
        errors = std::make_unique<QSignalSpy>(manager->statisticsManager().get(), &StatisticsManager::sigOnError);
    }

    // The main configuration: the fixture's rows plus `extra` members. The manager goes
    // first: its HTTP-DNS thread reads the configuration (makeManager makes a new one).
    void configure(const QJsonObject &extra)
    {
        statuses.reset();
        errors.reset();
        manager.reset();
        QJsonObject main = extra;
        main.insert("live_config_url", server.url("/live.json"));
        main.insert("bitrate_vod", server.url("/vod.json"));
        main.insert("vdn_shift", server.url("/api2/liveTimeshift.do"));
        // The managers' analytics back-ends report to a loopback collector of their own.
        main.insert("ravo_video_info", collector.url("/videoinfo"));
        UrlHosts::setValue("analytics_host", QStringLiteral("127.0.0.1:%1").arg(collector.port()));
        ComServerConfig::freeinstance();
        useMain(main);
    }

    // What the rights query answers next.
    void serveRights(const testkit::FixtureReply &reply)
    {
        std::lock_guard<std::mutex> lock(m_rightsMutex);
        m_rights = reply;
    }

    void login() { emit manager->sigLoginStatusChanged(true, false); }

    static MediaPlayerData live(const char *channel = "ch1")
    {
        MediaPlayerData d;
        d.mediaVideoType = MediaVideoType_Live;
        d.channelId = channel;
        d.videoId = channel;
        d.hls1Url = "http://127.0.0.1:9/live/index.m3u8";
        d.hls4Url = "http://127.0.0.1:9/shift/index.m3u8";
        d.videoDuration = 1800;
        d.playSessionKey = "session-live";
        return d;
    }

    static MediaPlayerData vod()
    {
        MediaPlayerData d;
        d.mediaVideoType = MediaVideoType_Vod;
        d.videoId = "abc";
        d.title = "Film";
        d.videoLength = "3000";
        d.vodHlsUrl = "http://127.0.0.1:9/vod/index.m3u8";
        return d;
    }

    static MediaPlayerData localVod()
    {
        MediaPlayerData d = vod();
        d.isLocalVideo = true;
        d.bitrateType = "STD";
        d.bitrateUrlMap.insert("STD", R"([{"url":"/tmp/part1.mp4","duration":300}])");
        return d;
    }

    static MediaPlayerData lookBack(const char *base = "http://127.0.0.1:9/back/index.m3u8")
    {
        MediaPlayerData d;
        d.mediaVideoType = MediaVideoType_LookBack;
        d.channelId = "ch1";
        d.title = "[12-01]Evening news";
        d.hls4Url = base;
        d.bitrateType = "HD";
        d.lookBackBeginTime = 12;
        d.lookBackEndTime = 34;
        d.videoDuration = 3600;
        return d;
    }

    static MediaPlayerData timeShift(const char *base = "http://127.0.0.1:9/shift/index.m3u8")
    {
        MediaPlayerData d = live();
        d.mediaVideoType = MediaVideoType_TimeShift;
        d.hls4Url = base;
        return d;
    }

    static std::shared_ptr<OrvaMedia> advertClip(int seconds)
    {
        auto m = std::make_shared<OrvaMedia>();
        m->type = OrvaMedia::Type_Ad;
        OrvaMediaSlice s;
        s.duration = seconds;
        s.url = QStringLiteral("http://127.0.0.1:9/ad.mp4");
        m->slices << s;
        return m;
    }

    // The names of the statuses signalled since the spy started.
    QStringList statusNames() const
    {
        QStringList out;
        for (const QList<QVariant> &args : *statuses)
            out << IPlayerManager::statusName(args.at(0).value<IPlayerManager::Status>());
        return out;
    }

    QString lastStatusParameter() const { return statuses->isEmpty() ? QString() : statuses->last().at(1).toString(); }

    // Statistics error reports carrying this message.
    int errorReports(const QString &message) const
    {
        int n = 0;
        for (const QList<QVariant> &args : *errors)
            n += args.at(0).value<OrvaError>().getErrMsg() == message ? 1 : 0;
        return n;
    }

    // The engine reports that the last media handed over failed to start its session.
    void failLast() { emit player->sigNextMediaError(player->last()); }

    QString lastUrl() const { return player->last() ? player->last()->slices.value(0).url : QString(); }

    static constexpr const char *kLiveDocument =
        R"({"channel_info":[{"channel":"ch1","lb":"1","bitrate":"HD|SD|LD","Priority":"AD"},)"
        R"({"channel":"ch2","lb":"0","bitrate":"AD|HD|SD","Priority":"AD"},)"
        R"({"channel":"ch3","lb":"0","bitrate":"SHD|HD","Priority":"HD"}]})";

    testkit::FixtureServer server;
    testkit::FixtureServer collector; // analytics reports
    std::shared_ptr<FakeMediaPlayer> player;
    std::unique_ptr<PlayerManager> manager;
    std::unique_ptr<QSignalSpy> statuses;
    std::unique_ptr<QSignalSpy> errors;

private:
    testkit::FixtureReply rights()
    {
        std::lock_guard<std::mutex> lock(m_rightsMutex);
        return m_rights;
    }

    std::mutex m_rightsMutex;
    testkit::FixtureReply m_rights = testkit::FixtureReply::json(200, R"({"ack":"yes","status":"1","public":"1"})");
};
