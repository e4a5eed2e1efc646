#include "PlayMetrics/iplaymetrics.h"
#include "PlayMetrics/rizazeriroros.h"
#include "TrackLib/tests/reporterfixture.h"

#include <memory>

namespace {

// The analytics back-end on real reporter sessions, reporting to the loopback collector.
class AnalyticsBackEnd : public ReporterTest
{
protected:
    void SetUp() override
    {
        ReporterTest::SetUp();
        metrics = createIPlayMetrics(PlayMetrics_Analytics);
        ASSERT_NE(metrics, nullptr);
        metrics->setPlaySessionQueryFunc(store.query());
    }

    void TearDown() override
    {
        destoryIPlayMetrics(metrics);
        ReporterTest::TearDown();
    }

    bool hasSession() const { return static_cast<RizAzeriroros *>(metrics)->hasSession(); }

    IPlayMetrics *metrics = nullptr;
};

TEST(AnalyticsBackEndFactory, OnlyTheAnalyticsKind)
{
    IPlayMetrics *none = createIPlayMetrics(static_cast<PlayMetricsType>(2));
    EXPECT_EQ(none, nullptr);
    destoryIPlayMetrics(none);
    IPlayMetrics *made = createIPlayMetrics(PlayMetrics_Analytics);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->data(), nullptr);
    destoryIPlayMetrics(made);
    EXPECT_EQ(made, nullptr);
}

TEST_F(AnalyticsBackEnd, OneReporterSessionPerPlay)
{
    metrics->onLoading(live);
    metrics->onLoaded();
    metrics->onPlay();
    metrics->onPlay(); // the first-play report goes once
    metrics->onEnd();
    metrics->onEnd(); // already ended
    metrics->onStopped();
    EXPECT_FALSE(hasSession());
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.6", "/play.1.1", "/play.1.5"}));
    for (const auto &request : reports())
        EXPECT_EQ(gokey(request).value("type"), "LIVE");
}

// A stop before playback sends no end and keeps the session until the next loading ends it;
// a stop after playback ends the play.
TEST_F(AnalyticsBackEnd, StopEndsOnlyAPlayThatStarted)
{
    metrics->onLoading(live);
    metrics->onStopped();
    EXPECT_TRUE(hasSession());
    metrics->onLoading(vod);
    metrics->onPlay();
    metrics->onStopped();
    EXPECT_FALSE(hasSession());
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.5", "/play.1.3", "/play.1.1", "/play.1.5"}));
}

TEST_F(AnalyticsBackEnd, AnErrorClosesTheSessionAndTheNextPlayOpensANewOne)
{
    metrics->onLoading(live);
    metrics->onPlay();
    metrics->onError(OrvaError(ORVA_ERR_CDN_TS_DOWNLOAD, QString()));
    EXPECT_FALSE(hasSession());
    metrics->onPause(); // no session: dropped
    metrics->onEnd();
    // An event report with no session open opens one; the next loading replaces it.
    metrics->sendEvent(OrvaError(ORVA_ERR_META_NO_COPYRIGHT, QString()));
    EXPECT_TRUE(hasSession());
    metrics->onLoading(vod);
    metrics->onPlay();
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/play.1.1", "/play.1.4", "/play.1.3", "/play.1.1"}));
    const QList<testkit::RecordedRequest> sent = reports();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(gokey(sent[3]).value("type"), "VOD");
}

TEST_F(AnalyticsBackEnd, LaunchReportOncePerStart)
{
    metrics->onLoading(live);
    metrics->onSoftwareStart();
    EXPECT_FALSE(hasSession()); // the play's session went without an end report
    ASSERT_NO_FATAL_FAILURE(flush());
    EXPECT_EQ(paths(), QStringList({"/play.1.3", "/v.gif"}));
    EXPECT_EQ(reports().last().queryValue(QStringLiteral("act")), "launch");
}

} // namespace
