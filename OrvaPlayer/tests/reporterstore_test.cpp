// The analytics reporter completing its reports from the real play-session store.
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/nettool/comnettool.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/tempuserdata.h"
#include "TrackLib/reportsender.h"
#include "TrackLib/rizazeriroro.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool offline()
{
    return false;
}

QMap<QString, QString> gokeyPairs(const testkit::RecordedRequest &request)
{
    QMap<QString, QString> pairs;
    for (const QString &pair : request.queryValue(QStringLiteral("gokey")).split(QLatin1Char('&'))) {
        const int equals = pair.indexOf(QLatin1Char('='));
        pairs.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return pairs;
}

class ReporterStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
        ASSERT_TRUE(user.isValid());
        comnettool_testing::setNetworkCheck(&offline);
        collector.onPrefix("GET", "/", testkit::FixtureReply::text(200, ""));
        ASSERT_TRUE(collector.start());
        const QString host = QStringLiteral("127.0.0.1:%1").arg(collector.port());
        ASSERT_TRUE(UrlHosts::setValue("analytics_host", host));
        ASSERT_TRUE(UrlHosts::setValue("content_api_host", host)); // the video information
        ReportSenderLimits limits;
        limits.workers = 1; // reports arrive in the order they were made
        ReportSender::resetShared(limits);
    }

    void TearDown() override
    {
        ReportSender::resetShared();
        collector.stop();
        comnettool_testing::setNetworkCheck(nullptr);
        ComServerConfig::freeinstance();
        ComConfig::freeinstance();
        UrlHosts::resetToDefaults();
    }

    testkit::TempUserData user;
    testkit::FixtureServer collector;
};

} // namespace

TEST_F(ReporterStoreTest, PlayReportsAreCompletedFromTheSessionOfTheirKey)
{
    IPlaySessionManager *store = IPlaySessionManager::Instance();
    ASSERT_EQ(store->CreateNewPlaySession("reporter-live", "live", "start",
                                          R"({"videoType":"0","title":"News","channel":"ch01"})"),
              0);
    ASSERT_EQ(store->UpdateSessionInfo("reporter-live", "vdnRequestUrl", "http://127.0.0.1:8080/ch01.m3u8"), 0);
    ASSERT_EQ(store->CreateNewPlaySession("reporter-vod", "vod", "start",
                                          R"({"videoType":"2","title":"Film","videoId":"v42"})"),
              0);

    RizAzeriroro session;
    ASSERT_TRUE(session.Init());
    session.setPlaySessionQueryFunc([store](const std::string &key, std::map<std::string, std::string> &info) {
        return store->GetPlaySessionInfo(key, info);
    });
    session.onLoading("reporter-live");
    session.onError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    session.onLoading("no-such-session"); // nothing known: no play type, no report
    session.setFullScreen(true);
    session.onLoading("reporter-vod");
    ASSERT_TRUE(collector.waitForRequests(4, 15000));

    // The on-demand play's information was fetched by the loading itself, beside the reports.
    QList<testkit::RecordedRequest> sent;
    QStringList paths;
    for (const auto &request : collector.requests()) {
        if (request.path == "/video/videoinfoByGuid") {
            EXPECT_EQ(request.queryValue("guid"), "v42");
            continue;
        }
        sent << request;
        paths << QString::fromUtf8(request.path);
    }
    ASSERT_EQ(paths, QStringList({"/play.1.3", "/play.1.4", "/play.1.3"}));

    for (int i : {0, 1}) {
        const QMap<QString, QString> live = gokeyPairs(sent[i]);
        EXPECT_EQ(live.value("type"), "LIVE");
        EXPECT_EQ(live.value("ch_n"), "News");
        EXPECT_EQ(live.value("ch_id"), "ch01");
        EXPECT_EQ(live.value("ch_url"), "http://127.0.0.1:8080/ch01.m3u8");
        EXPECT_EQ(live.value("player_n"), "ZOREZI_CDN_LIVE_DRM_PLAYER");
        EXPECT_EQ(live.value("P2PStyle"), "T");
    }
    EXPECT_EQ(gokeyPairs(sent[0]).value("title"), "News");

    const testkit::RecordedRequest &vodLoading = sent.last();
    const QMap<QString, QString> vod = gokeyPairs(vodLoading);
    EXPECT_EQ(vod.value("type"), "VOD");
    EXPECT_EQ(vod.value("v_n"), "Film");
    EXPECT_EQ(vod.value("v_id"), "v42");
    EXPECT_EQ(vod.value("player_n"), "ZOREZI_VOD_DRM_PLAYER");
    EXPECT_EQ(vod.value("P2PStyle"), "F");
    EXPECT_FALSE(vod.contains("ch_url"));
}
