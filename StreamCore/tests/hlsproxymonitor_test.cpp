/*
 * Runs a session thread against a scripted HTTP route that answers as the proxy would, and checks
 * what the thread makes of the replies. A test starts an accepted session, queues monitor bodies,
 * emits a segment number on the thread's signal and waits for the monitor request before it reads
 * the recorder, the getters or the session record. The body queue is shared by the test and the
 * route's handler, so a mutex guards it. Bodies have to be queued before the segment is reported,
 * because an empty queue answers with a bare success.
 */
#include "StreamCore/tests/sessiontestkit.h"

#include <deque>
#include <mutex>

using namespace sessiontest;
using testkit::FixtureReply;
using testkit::RecordedRequest;
using testkit::waitUntil;

namespace {

// A proxied session whose route answers monitor requests from a script and switch requests by
// echoing the index (a negative one is refused, as the proxy does).
class ProxyMonitorTest : public ProxySessionTest
{
protected:
    void SetUp() override
    {
        ProxySessionTest::SetUp();
        // The proxy is published before the thread is made, so that the thread can find it from
        // its first start on.
        publishProxy();
        makeThread();
        // Makes segment numbers handed back show up as "segment N" lines, which the tests below
        // compare and count together with the other lines.
        recorder->recordSegments = true;
        // Whatever reaches this path with an action other than switch takes the next scripted
        // body, so queue bodies after startSession(), not before it.
        proxy.on("GET", "/key1_5.m3u8", [this](const RecordedRequest &r) {
            const QString action = r.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("switch")) {
                const int index = r.queryValue(QStringLiteral("index")).toInt();
                // Index 2 is answered with newVariantIndex 2 and newSegIndex 7, which the recorder
                // shows as "switched 2 7"; index -1 gets code 5 and shows as a failed switch.
                return FixtureReply::json(200, index < 0 ? QByteArray("{\"code\":5}")
                                                         : "{\"code\":0,\"newVariantIndex\":" + QByteArray::number(index)
                                                               + ",\"newSegIndex\":7}");
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            // With nothing scripted the cycle still succeeds, but the reply has no field to apply.
            QByteArray body = "{\"code\":0}";
            if (!m_monitorReplies.empty()) {
                body = m_monitorReplies.front();
                m_monitorReplies.pop_front();
            }
            return FixtureReply::json(200, body);
        });
    }

    void startSession(const QString &kind, int variantIndex, int defaultBitrate = 0, int mediaType = 1)
    {
        QJsonArray variants;
        // The variants come out as 400000, 800000 and 1200000 with indexes 0 to 2, so 0 has
        // nothing below it and 2 nothing above it.
        for (int i = 0; i < 3; ++i)
            variants.append(QJsonObject{{"bandwidth", 400000 * (i + 1)}, {"resolution", "640x360"}, {"index", i}});
        recorder->lines.clear();
        startAccepted(QJsonObject{{"proxyAddress", proxy.url(QStringLiteral("/key1_5.m3u8"))},
                                  {"mediaType", kind},
                                  {"initVariantIndex", variantIndex},
                                  {"allVariantInfo", variants}},
                      {QStringLiteral("http://o.test/a.m3u8")}, defaultBitrate, mediaType);
        // Drops the lines and requests of the start itself, so that the tests can compare whole
        // lists and count requests from zero.
        recorder->lines.clear();
        proxy.clearRequests();
    }

    void scriptMonitor(const QJsonObject &reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Bodies leave the queue in the order they came in, one for a request, so two scripted
        // replies pair up with the next two reports.
        m_monitorReplies.push_back(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    }

    // A monitor reply whose downloads took 100 ms each for the given ratios of play to download time.
    static QJsonObject downloads(const QList<double> &ratios)
    {
        // The duration is the ratio times the fixed download time: 1.9 becomes a tsDuration of 190
        // against 100, and 0 becomes a duration of 0.
        QJsonArray entries;
        for (double ratio : ratios)
            entries.append(QJsonObject{{"originAddress", "http://o.test/v/s.ts"}, {"tsSize", 1000},
                                       {"tsDuration", ratio * 100}, {"tsDownloadTime", 100}});
        return QJsonObject{{"code", 0}, {"tsDownload", entries}};
    }

    // Reports a segment and returns once its monitor cycle and any job it posted have run.
    void reportAndSettle(int segment)
    {
        // Counted before the signal goes out, so that the wait is for this report's request and
        // not met by one from an earlier cycle.
        const int before = requestsWith(QStringLiteral("monitor")).size();
        emit thread->sigUpdateCurrentSegmentNo(segment);
        // A failed ASSERT leaves just this helper, as it returns void; the calling test goes on
        // with its own checks.
        ASSERT_TRUE(waitUntil([&] { return requestsWith(QStringLiteral("monitor")).size() > before; }, 15000));
        settle();
    }
    void settle()
    {
        // Each turn runs after what the loop holds now; two cover the job a monitor cycle posts.
        for (int i = 0; i < 2; ++i)
            HlsSessionProbe::onThread(thread.get(), [] { return 0; });
        // The results those turns sent here arrive before the test goes on.
        QCoreApplication::processEvents();
    }

    // Gives the indexes as text in the order the requests arrived, so a test sees both what was
    // asked and how often, a refused -1 included.
    QStringList switchIndexes() const
    {
        QStringList indexes;
        for (const RecordedRequest &r : requestsWith(QStringLiteral("switch")))
            indexes.append(r.queryValue(QStringLiteral("index")));
        return indexes;
    }

private:
    std::mutex m_mutex;
    // Guarded by m_mutex; the front is the body the next monitor request gets.
    std::deque<QByteArray> m_monitorReplies;
};

TEST_F(ProxyMonitorTest, EverySegmentReportGoesBackToThePlayersAndAsksTheMonitorOnce)
{
    startSession(QStringLiteral("LIVE"), 0, 800000);
    // A refused cycle changes nothing, the monitor time included.
    scriptMonitor(QJsonObject{{"code", 1}, {"cdnsip", "1.1.1.1"}});
    // The number still comes back for this report, as the line "segment 3" below shows; the
    // refusal affects just what the monitor reply would have changed.
    reportAndSettle(3);
    EXPECT_EQ(thread->getM3u8UpdateTime(), 0);
    std::map<QString, QString> record;
    ComFile::getPlaySessionMessage(QStringLiteral("key1"), record);
    // A key the record lacks reads as empty text through operator[], so this also holds when the
    // session has no address yet.
    EXPECT_NE(record["cdnsip"], "1.1.1.1");

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    scriptMonitor(QJsonObject{{"code", 0}, {"cdnsip", "9.9.9.9"}, {"cdncip", "9.9.9.9"}});
    // The two replies differ so that the record tells which was applied last: the addresses of the
    // second have to replace 9.9.9.9.
    scriptMonitor(QJsonObject{{"code", 0}, {"cdnsip", "2.2.2.2"}, {"cdncip", "3.3.3.3"}});
    emit thread->sigUpdateCurrentSegmentNo(4);
    // Sent straight after the other without waiting, so two reports in quick succession must not
    // be merged: one request from before plus these two makes three.
    emit thread->sigUpdateCurrentSegmentNo(5);
    ASSERT_TRUE(waitUntil([&] { return requestsWith(QStringLiteral("monitor")).size() == 3; }, 15000));
    settle();
    EXPECT_EQ(recorder->lines, (QStringList{"segment 3", "segment 4", "segment 5"}));
    EXPECT_EQ(requestsWith(QStringLiteral("monitor")).size(), 3);
    for (const RecordedRequest &r : requestsWith(QStringLiteral("monitor")))
        EXPECT_EQ(r.queryValue(QStringLiteral("sessionId")), "key1");
    EXPECT_GE(thread->getM3u8UpdateTime(), before);
    ComFile::getPlaySessionMessage(QStringLiteral("key1"), record);
    EXPECT_EQ(record["cdnsip"], "2.2.2.2");
    EXPECT_EQ(record["cdncip"], "3.3.3.3");

    // After the stop, reports are the cache's: no number comes back from here, no request.
    emit thread->sigStopHlsPlay();
    emit thread->sigUpdateCurrentSegmentNo(6);
    // Gives the stop and the late report their turn on the loop first; otherwise the checks for
    // nothing could pass because nothing had run yet.
    settle();
    EXPECT_EQ(requestsWith(QStringLiteral("monitor")).size(), 3);
    EXPECT_FALSE(recorder->lines.contains(QStringLiteral("segment 6")));
}

TEST_F(ProxyMonitorTest, LoadedPositionIsReportedForOnDemandSessionsOnly)
{
    struct Case {
        QString kind;
        QJsonValue preload;
        QStringList lines;
    };
    // The position arrives in seconds and is reported in whole milliseconds, cut and not rounded:
    // 0.25 gives 250 and 0.0015 gives 1. A null or negative position counts as 0.
    const QList<Case> cases{
        {"VOD", 0.25, {"segment 1", "cached 250"}},
        {"VOD", 0.0015, {"segment 1", "cached 1"}},
        {"VOD", QJsonValue(), {"segment 1", "cached 0"}},
        {"VOD", -3.0, {"segment 1", "cached 0"}},
        {"LIVE", 0.25, {"segment 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.kind + " " + QString::number(c.preload.toDouble())).toStdString());
        startSession(c.kind, 0, 800000, c.kind == QLatin1String("VOD") ? 5 : 1);
        QJsonObject reply{{"code", 0}};
        // A default QJsonValue is null, which is not the same as undefined, so the third row sends
        // preloadPos as null and does not leave the key out.
        if (!c.preload.isUndefined())
            reply.insert(QStringLiteral("preloadPos"), c.preload);
        scriptMonitor(reply);
        reportAndSettle(1);
        ASSERT_TRUE(recorder->waitFor(c.lines.size()));
        // Comparing the whole list, after the loop has settled, also catches a "cached" line that
        // a LIVE session should not produce.
        EXPECT_EQ(recorder->lines, c.lines);
    }
}

TEST_F(ProxyMonitorTest, FailedSegmentRequestsBecomeErrorEvents)
{
    startSession(QStringLiteral("VOD"), 0, 800000, 5);
    QJsonArray errors{
        QJsonObject{{"url", "http://o.test/a.ts"}, {"httpCode", 404}, {"message", "Not Found"}, {"httpData", "<html>"}},
        QJsonObject{{"url", "http://o.test/b.ts"}, {"httpCode", 403}, {"message", "no"},
                    {"httpData", "{\"errcode\":7,\"errmsg\":\"Forbidden\"}"}},
        QJsonObject{{"url", "http://o.test/c.ts"}, {"httpCode", 500}, {"message", "ignored"},
                    {"httpData", "down at http://x.test/ and https://y.test/"}},
        QJsonObject{{"url", "http://o.test/d.ts"}, {"message", "m"}},
        QJsonObject{{"url", "http://o.test/seg%201.ts?t=1"}, {"httpCode", 200}, {"message", "OK"},
                    {"ts_cdnsip", "4.4.4.4"}, {"ts_cdncip", "5.5.5.5"}},
    };
    scriptMonitor(QJsonObject{{"code", 0}, {"httpError", errors}});
    reportAndSettle(2);
    ASSERT_TRUE(recorder->waitFor(5));
    EXPECT_EQ(recorder->only("event"), (QStringList{"event 1074 C-404 C-404_Not Found",
                                                     "event 1074 C-403_7 C-403_Forbidden",
                                                     "event 1074 C-500 C-500_down at x.test/ and y.test/",
                                                     "event 1074 C-0 C-0_m"}));
    std::map<QString, QString> record;
    ComFile::getPlaySessionMessage(QStringLiteral("key1"), record);
    // The entry with 200 leaves its mark here: its address is cut to the path, without the query,
    // and %20 is decoded to a blank.
    EXPECT_EQ(record["tsUrl"], "/seg 1.ts");
    EXPECT_EQ(record["tssip"], "4.4.4.4");
    EXPECT_EQ(record["tscip"], "5.5.5.5");
}

TEST_F(ProxyMonitorTest, AutomaticChangeFollowsTheRatioOfPlayToDownloadTime)
{
    struct Case {
        const char *name;
        int variant;
        // One inner list for each monitor cycle, holding the ratios of the downloads in that
        // reply.
        QList<QList<double>> cycles;
        QStringList switches;
    };
    // Four records are too few to decide and five are enough. The rows sit on both sides of the
    // limits: 1.9 is slow and 2 is not, 20 is fast and 19.9 is not. One slow record moves the
    // session down even beside four fast ones.
    const QList<Case> cases{
        {"four are kept, two more make six", 1, {{25, 25, 25, 25}, {1.0, 25}}, {"0"}},
        {"one slow moves down", 1, {{1.9, 25, 25, 25, 25}}, {"0"}},
        {"a zero duration is slow", 1, {{0, 25, 25, 25, 25}}, {"0"}},
        {"all fast moves up", 1, {{20, 25, 30, 40, 50}}, {"2"}},
        {"all fast at the top stays", 2, {{20, 25, 30, 40, 50}}, {}},
        {"in between stays", 1, {{2, 5, 19.9, 10, 3}}, {}},
        {"down from the lowest stays", 0, {{1, 1, 1, 1, 1}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startSession(QStringLiteral("LIVE"), c.variant);
        ASSERT_TRUE(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::autoVariant(thread.get()); }));
        for (int i = 0; i < c.cycles.size(); ++i) {
            scriptMonitor(downloads(c.cycles.at(i)));
            reportAndSettle(i + 1);
            if (i + 1 < c.cycles.size()) {
                // The count equals this cycle's own size because no row has more than one cycle
                // before its last.
                EXPECT_EQ(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::records(thread.get()); }),
                          c.cycles.at(i).size());
                EXPECT_TRUE(switchIndexes().isEmpty());
            }
        }
        EXPECT_EQ(switchIndexes(), c.switches);
        // Deciding uses the records up, also where the variant stays as it was.
        EXPECT_EQ(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::records(thread.get()); }), 0);
        EXPECT_TRUE(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::autoVariant(thread.get()); }));
        const int expected = c.switches.isEmpty() ? c.variant : c.switches.first().toInt();
        EXPECT_EQ(thread->getCurrentBitrateIndex(), expected);
        if (!c.switches.isEmpty()) {
            // One segment line for each cycle and one for the switch: two cycles make three lines.
            ASSERT_TRUE(recorder->waitFor(c.cycles.size() + 1));
            EXPECT_EQ(recorder->only("switched"), QStringList{QStringLiteral("switched %1 7").arg(expected)});
        }
    }
}

TEST_F(ProxyMonitorTest, ManualSwitchTurnsTheAutomaticChangeOffAndMinusOneTurnsItOn)
{
    startSession(QStringLiteral("LIVE"), 0);
    emit thread->sigAddChangeBitrateTask(2);
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_EQ(recorder->lines, QStringList{"switched 2 7"});
    EXPECT_EQ(thread->getCurrentBitrateIndex(), 2);
    EXPECT_FALSE(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::autoVariant(thread.get()); }));

    // While off, the automatic change only drops the records.
    scriptMonitor(downloads({1, 1, 1, 1, 1}));
    reportAndSettle(1);
    EXPECT_EQ(switchIndexes(), QStringList{"2"});
    EXPECT_EQ(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::records(thread.get()); }), 0);

    emit thread->sigAddChangeBitrateTask(-1);
    ASSERT_TRUE(waitUntil([&] { return recorder->only("switch failed").size() == 1; }, 15000));
    // The request with -1 does reach the proxy and is refused with code 5. The refusal leaves the
    // variant at 2, yet the automatic change is on again, so that does not depend on the proxy's
    // answer.
    EXPECT_EQ(switchIndexes(), (QStringList{"2", "-1"}));
    EXPECT_EQ(thread->getCurrentBitrateIndex(), 2);
    EXPECT_TRUE(HlsSessionProbe::onThread(thread.get(), [&] { return HlsSessionProbe::autoVariant(thread.get()); }));
}

} // namespace
