// Impression reports: which addresses may leave, how many per second, their wire form, and the
// plan of an advert's events over its seconds on screen.
#include "Common/config/urlhosts.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/advertfixture.h"
#include "TestKit/logcapture.h"

namespace {

using namespace adverttest;

using ImpressionReportTest = AdvertTest;

// Both ways out, the monitor text and the plain address, must apply the same rule; the reports
// show them as "m:" and "a:".
TEST_F(ImpressionReportTest, OnlyOutsideWebAddressesAreReported)
{
    // The prefix has 15 characters, so the address is 2049 long, which must be refused for its
    // length alone.
    const std::string longAddress = "https://m.test/" + std::string(2049 - 15, 'a');
    ASSERT_EQ(longAddress.size(), 2049u);
    struct Case
    {
        std::string url;
        bool sent;
    };
    // Loopback is tried in several spellings: 127.1, the single number 2130706433 (0x7F000001) and
    // the IPv4-mapped IPv6 form all mean 127.0.0.1. Private, shared, link-local, unspecified and
    // multicast addresses follow, then localhost with a trailing dot and as a parent domain.
    const std::vector<Case> cases = {
        {"https://m.test/a", true},
        {"http://m.test/a?x=1", true},
        {"ftp://m.test/a", false},
        {"file:///x", false},
        {"javascript:x", false},
        {"http://127.0.0.1:9/x", false},
        {"http://127.1/x", false},
        {"http://2130706433/x", false},
        {"http://[::1]/x", false},
        {"http://[::ffff:127.0.0.1]/x", false},
        {"http://10.1.2.3/x", false},
        {"http://172.16.0.1/x", false},
        {"http://192.168.0.1/x", false},
        {"http://100.64.1.1/x", false},
        {"http://169.254.169.254/x", false},
        {"http://[fe80::1]/x", false},
        {"http://[fd00::1]/x", false},
        {"http://0.0.0.0/x", false},
        {"http://224.0.0.1/x", false},
        {"http://localhost/x", false},
        {"http://localhost./x", false},
        {"http://a.localhost/x", false},
        {longAddress, false},
        {"/relative", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        const QString url = QString::fromStdString(c.url);
        model->reqMonitorAdInfo(ComMediaData::monitorReportText("UA/1", url));
        model->reqAdMasterAdInfo(url);
        // Moves the clock on a second, so that no row's reports count against the limit for one
        // second.
        clockMs += 1000;
        const std::vector<std::string> expected =
            c.sent ? std::vector<std::string>{"m:" + c.url, "a:" + c.url} : std::vector<std::string>{};
        EXPECT_EQ(takeReports(), expected);
    }

    // The service's own hosts pass, which is how a local emulator is reached.
    ASSERT_TRUE(UrlHosts::setValue(UrlHosts::names().first(), "127.0.0.1:9"));
    model->reqAdMasterAdInfo("http://127.0.0.1:9/x");
    model->reqAdMasterAdInfo("http://127.0.0.1:10/x");
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"a:http://127.0.0.1:9/x"}));
}

// An empty text, broken JSON, an array, a missing url and a url that is a number must all be
// dropped before anything reaches the hub.
TEST_F(ImpressionReportTest, MonitorTextsThatAreNotReportsSendNothing)
{
    for (const char *text : {"", "not json", "[\"https://m.test/a\"]", R"({"UserAgent":"UA/1"})",
                             R"({"url":5})"}) {
        model->reqMonitorAdInfo(QString::fromUtf8(text));
        EXPECT_TRUE(hub.sent.empty()) << text;
    }
    model->reqAdMasterAdInfo(QString());
    EXPECT_TRUE(hub.sent.empty());
}

// Of 20 reports in the same second 8 leave and 12 are dropped. The drop is logged once, not for
// each report, so a flood does not fill the log as well.
TEST_F(ImpressionReportTest, AtMostEightReportsLeaveInOneSecond)
{
    LogCapture capture;
    for (int i = 0; i < 20; ++i)
        model->reqAdMasterAdInfo(QStringLiteral("https://m.test/%1").arg(i));
    EXPECT_EQ(takeReports().size(), 8u);
    EXPECT_EQ(capture.countContaining("in one second dropped"), 1);

    // One second later there is room again, here for a report of the other kind.
    clockMs += 1000;
    model->reqMonitorAdInfo(ComMediaData::monitorReportText("UA/1", "https://m.test/next"));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"m:https://m.test/next"}));
}

// The address holds quotes, so text joined without escaping would not parse. The wire form is
// compared as text and then read back to the original address.
TEST_F(ImpressionReportTest, MonitorReportTextIsWrittenAsJson)
{
    QJsonObject advert{{"eventype", "miaozhen"}, {"events", events({{"1", "https://m.test/a?q=\"x\""}})},
                       {"cornerurl", "https://img.test/c.jpg"}, {"cornertype", "jpg"}};
    ad(AD_CORNER)->slotSetAdvertData(text(advert));
    // Showing the advert is enough to send the report for second 1; no tick is needed.
    ad(AD_CORNER)->ShowAd();
    ASSERT_EQ(hub.sentOf(cmd::sendAdMonitorData).size(), 1u);
    const std::string wire = param(hub.sentOf(cmd::sendAdMonitorData)[0], "requestmonitoraddata");
    EXPECT_EQ(wire, R"({"UserAgent":"UA/1","url":"https://m.test/a?q=\"x\""})");
    EXPECT_EQ(playlisttest::parsed(wire).value("url").toString(), "https://m.test/a?q=\"x\"");
}

// The plan of an advert's events, driven step by step: S starts the reports, T is one tick of
// the one-second timer, C closes (end reports), X clears. Each step lists the reports it sent
// and whether the timer runs afterwards.
TEST_F(ImpressionReportTest, PlanSendsEachSecondsReportsAsTheVendorAsks)
{
    // One entry of reports and one digit of running belong to each letter of steps, all matched by
    // position.
    struct Case
    {
        const char *name;
        const char *vendor;
        QJsonArray events;
        std::string steps;
        std::vector<std::vector<std::string>> reports;
        std::string running;
    };
    const std::string a = "https://m.test/a", b = "https://m.test/b", e = "https://m.test/end";
    // Second 1 is reported at the start itself, and a later second n on the n-th tick. With events
    // at 1 and 3, S sends a, the third tick sends b, and the fourth finds nothing left and stops
    // the timer: 11110. For admaster the event at 5 is dropped, so the first tick already stops
    // it. An unknown vendor sends nothing, yet its timer runs as long as the plan does.
    const std::vector<Case> cases = {
        {"seconds 1 and 3", "miaozhen", events({{"1", "https://m.test/a"}, {"3", "https://m.test/b"}}), "STTTT",
         {{"m:" + a}, {}, {}, {"m:" + b}, {}}, "11110"},
        {"only second 1", "miaozhen", events({{"1", "https://m.test/a"}}), "ST", {{"m:" + a}, {}}, "10"},
        {"two of one second, in order", "guoshuang", events({{"2", "https://m.test/a"}, {"2", "https://m.test/b"}}),
         "STT", {{}, {}, {"m:" + a, "m:" + b}}, "111"},
        {"admaster keeps second 1 only", "admaster",
         events({{"5", "https://m.test/b"}, {"-1", "https://m.test/end"}, {"1", "https://m.test/a"}}), "STC",
         {{"a:" + a}, {}, {}}, "100"},
        {"end report only on close", "miaozhen", events({{"-1", "https://m.test/end"}, {"1", "https://m.test/a"}}),
         "STTC", {{"m:" + a}, {}, {}, {"m:" + e}}, "1110"},
        {"unknown vendor sends nothing", "xyz", events({{"1", "https://m.test/a"}, {"2", "https://m.test/b"}}),
         "STTT", {{}, {}, {}, {}}, "1110"},
        {"started twice reports once", "miaozhen", events({{"1", "https://m.test/a"}, {"3", "https://m.test/b"}}),
         "SS", {{"m:" + a}, {}}, "11"},
        {"clearing sends no end reports", "miaozhen",
         events({{"-1", "https://m.test/end"}, {"1", "https://m.test/a"}}), "SXC", {{"m:" + a}, {}, {}}, "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AdBase *corner = ad(AD_CORNER);
        // Ends the previous row's plan without its end reports, so that neither events nor a
        // running timer reach this row.
        corner->ClearMonitorData();
        corner->slotSetAdvertData(text(QJsonObject{{"eventype", c.vendor}, {"events", c.events}}));
        // Empties the reports, so that the first step is compared only with its own.
        takeReports();
        ASSERT_EQ(c.steps.size(), c.reports.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            switch (c.steps[i]) {
            case 'S': corner->StartMonitor(); break;
            case 'T': tick(corner); break;
            case 'C': corner->StopMonitor(); break;
            case 'X': corner->ClearMonitorData(); break;
            }
            EXPECT_EQ(takeReports(), c.reports[i]) << "step " << i;
            EXPECT_EQ(corner->monitorTicker()->isActive(), c.running[i] == '1') << "step " << i;
        }
    }
}

// Skipped are an empty time, an empty address, a time given as a number, a missing time and
// anything past 86400 seconds, which is one day. The text "x" is not skipped: it reads as 0.
TEST_F(ImpressionReportTest, EventsThatCannotBeReadOrComeTooLateAreSkipped)
{
    QJsonArray list = events({{"", "https://m.test/empty-time"}, {"2", ""}, {"86401", "https://m.test/late"},
                              {"86400", "https://m.test/day"}, {"x", "https://m.test/zero"}});
    list.append(QJsonObject{{"time", 5}, {"url", "https://m.test/number"}});
    list.append(QJsonObject{{"url", "https://m.test/no-time"}});
    AdBase *corner = ad(AD_CORNER);
    corner->slotSetAdvertData(text(QJsonObject{{"eventype", "miaozhen"}, {"events", list}}));
    std::vector<std::pair<int, std::string>> plan;
    for (const auto &entry : corner->plan())
        plan.emplace_back(entry.first, entry.second.url);
    // The plan is ordered by second, so the entry at 0 comes before the one at 86400 although it
    // was listed after it.
    EXPECT_EQ(plan, (std::vector<std::pair<int, std::string>>{{0, "https://m.test/zero"},
                                                              {86400, "https://m.test/day"}}));
}

// The text is "imagead", the image, a backquote and the click address. A backquote inside the
// image is written as %60, so the first one is always the separator; the click address comes last
// and keeps its own. Without an image the whole text is empty.
TEST_F(ImpressionReportTest, ImageAdvertTextCarriesImageAndClick)
{
    const AdBase *base = ad(AD_BANNER);
    EXPECT_EQ(base->getImgHtmlAd("", "https://c.test/"), "");
    EXPECT_EQ(base->getImgHtmlAd("a", "b"), "imageada`b");
    EXPECT_EQ(base->getImgHtmlAd("https://i.test/x`y.jpg", "https://c.test/`z"),
              "imageadhttps://i.test/x%60y.jpg`https://c.test/`z");
}

} // namespace
