#pragma once

#include "Common/base/comfile.h"
#include "Common/config/comserverconfig.h"
#include "Common/tests/servicefixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TrackLib/heartbeatclock.h"
#include "TrackLib/playeractionstate.h"
#include "TrackLib/reportsender.h"
#include "TrackLib/rizazeriroro.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// A heartbeat and play clock that moves only when the test says so.
class ManualClock : public HeartbeatClock
{
public:
    qint64 nowMs() const override { return m_now; }
    void start() override
    {
        m_active = true;
        m_nextTick = m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setInterval(int ms) override { m_interval = ms; }

    // Moves the clock on, ticking at every interval it passes while started.
    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (m_active && m_nextTick <= end) {
            m_now = m_nextTick;
            m_nextTick += m_interval;
            emit tick();
        }
        m_now = end;
    }

private:
    qint64 m_now = 1000;
    qint64 m_nextTick = 0;
    int m_interval = 0;
    bool m_active = false;
};

// The play-session store as the reporter sees it: fills the empty values of the keys it knows.
class FakeStore
{
public:
    std::map<std::string, std::map<std::string, std::string>> sessions;

    PlaySessionQueryFunc query()
    {
        return [this](const std::string &key, std::map<std::string, std::string> &values) {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto session = sessions.find(key);
            if (session == sessions.end())
                return -1;
            for (auto &value : values) {
                const auto known = session->second.find(value.first);
                if (value.second.empty() && known != session->second.end())
                    value.second = known->second;
            }
            return 0;
        };
    }

private:
    std::mutex m_mutex;
};

// A fresh user, a loopback collector that records every report, and a sender with one worker,
// so that reports arrive in the order they were made.
class ReporterTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        collector.onPrefix("GET", "/", testkit::FixtureReply::text(200, ""));
        collector.on("GET", "/videoinfo", [this](const testkit::RecordedRequest &) {
            std::lock_guard<std::mutex> lock(m_videoInfoMutex);
            return testkit::FixtureReply::json(200, m_videoInfo);
        });
        ASSERT_TRUE(collector.start());
        configure(QJsonObject());
        ASSERT_TRUE(UrlHosts::setValue("analytics_host", QStringLiteral("127.0.0.1:%1").arg(collector.port())));
        ReportSenderLimits limits;
        limits.workers = 1;
        ReportSender::resetShared(limits);
        PlayerActionState::reset();
        // Address records live for the whole process: every test plays under keys of its own.
        static int run = 0;
        ++run;
        live = "live-" + std::to_string(run);
        vod = "vod-" + std::to_string(run);
        store.sessions[live] = {{"videoId", "cctv1"},  {"videoType", "LIVE"}, {"videoTitle", "News"},
                                    {"ch_n", "News"},      {"ch_id", "cctv1"},    {"ch_url", "http://cdn/live.m3u8"},
                                    {"player_n", "LIVE_PLAYER"}, {"bit", "1500"}, {"P2PStyle", "F"}};
        store.sessions[vod] = {{"videoId", "v42"},      {"videoType", "VOD"},  {"videoTitle", "Film"},
                                   {"v_n", "Film"},         {"v_id", "v42"},       {"v_ch", "store-channel"},
                                   {"v_url", "http://cdn/vod.m3u8"}, {"player_n", "VOD_PLAYER"}};
    }

    void TearDown() override
    {
        session.reset();
        ReportSender::resetShared();
        collector.stop();
        ServiceTest::TearDown();
    }

    // The main configuration with these members; the video information comes from the collector.
    void configure(QJsonObject main)
    {
        main.insert(QStringLiteral("ravo_video_info"), collector.url(QStringLiteral("/videoinfo")));
        ComServerConfig::freeinstance();
        useMain(main);
    }

    void setVideoInfo(const QByteArray &json)
    {
        std::lock_guard<std::mutex> lock(m_videoInfoMutex);
        m_videoInfo = json;
    }

    // A session with a hand-driven clock and the fake store.
    RizAzeriroro &newSession()
    {
        session = std::make_unique<RizAzeriroro>();
        EXPECT_TRUE(session->Init());
        clock = new ManualClock;
        session->setHeartbeatClock(clock);
        session->setPlaySessionQueryFunc(store.query());
        return *session;
    }

    // Waits for `count` reports in all.
    bool waitForReports(int count) { return collector.waitForRequests(count, 10000); }

    // Sends a marker report and waits for it: with one worker, every report made before it has
    // arrived by then.
    void flush()
    {
        RizAzeriroro marker;
        marker.Init();
        marker.onUninst();
        int found = -1;
        const bool arrived = testkit::waitUntil([&] {
            const QList<testkit::RecordedRequest> all = collector.requests();
            for (int i = all.size() - 1; i >= 0 && found < 0; --i)
                if (all[i].queryValue(QStringLiteral("act")) == QLatin1String("uninst") && !m_markers.contains(i))
                    found = i;
            return found >= 0;
        }, 10000);
        ASSERT_TRUE(arrived);
        m_markers.append(found);
        std::sort(m_markers.begin(), m_markers.end());
    }

    // The reports so far, marker reports left out.
    QList<testkit::RecordedRequest> reports() const
    {
        QList<testkit::RecordedRequest> all = collector.requests();
        for (int i = m_markers.size() - 1; i >= 0; --i)
            if (m_markers[i] < all.size())
                all.removeAt(m_markers[i]);
        QList<testkit::RecordedRequest> sent;
        for (const auto &request : all)
            if (request.path != "/videoinfo")
                sent << request;
        return sent;
    }

    QStringList paths() const
    {
        QStringList list;
        for (const auto &request : reports())
            list << QString::fromUtf8(request.path);
        return list;
    }

    // The pairs inside the "gokey" parameter of a report.
    static QMap<QString, QString> gokey(const testkit::RecordedRequest &request)
    {
        QMap<QString, QString> pairs;
        const QString text = request.queryValue(QStringLiteral("gokey"));
        if (text.isEmpty())
            return pairs;
        for (const QString &pair : text.split(QLatin1Char('&'))) {
            const int equals = pair.indexOf(QLatin1Char('='));
            pairs.insert(pair.left(equals), equals < 0 ? QString() : pair.mid(equals + 1));
        }
        return pairs;
    }

    testkit::FixtureServer collector;
    FakeStore store;
    std::string live; // a live play the store knows
    std::string vod;  // an on-demand play the store knows
    std::unique_ptr<RizAzeriroro> session;
    ManualClock *clock = nullptr;

private:
    QList<int> m_markers;
    std::mutex m_videoInfoMutex;
    QByteArray m_videoInfo = "{}";
};
