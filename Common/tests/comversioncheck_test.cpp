#include "Common/config/comserverconfig.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/tests/serverconfigreset.h"
#include "Common/tests/settingsfixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QDateTime>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(VersionCompare, OlderThanTable)
{
    struct Case {
        const char *a;
        const char *b;
        bool older;
    };
    const Case cases[] = {
        {"2.1.0.1", "2.1.0.10", true},
        {"2.1.0.10", "2.1.0.1", false},
        {"2.1.0.10", "2.1.0.9", false},
        {"2.1.0.9", "2.1.0.10", true},
        {"2.1", "2.1.0.0", false},
        {"2.1.0.0", "2.1", false},
        {"2.1.0.1.9", "2.1.0.1", false}, // the fifth part is ignored
        {"2.1.0.1", "2.1.0.1.9", false},
        {"2.x.0.1", "2.0.0.2", true},    // a part that is not a number counts as 0
        {"2..0.1", "2.0.0.2", true},     // so does an empty part
        {"1.9.9.9", "2.0.0.0", true},
        {"3.0.0.0", "2.99.99.99", false},
        {"2.1.0.1", "2.1.0.1", false},
        {"", "0.0.0.1", true},
        {"-1.0.0.0", "0.0.0.0", true},   // signed numbers
        {"10.0.0.0", "9.0.0.0", false},  // numbers, not text
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComVersionInfo::compareVersion(c.a, c.b), c.older) << c.a << " vs " << c.b;
}

TEST(VersionCompare, BetweenTable)
{
    struct Case {
        const char *low;
        const char *version;
        const char *high;
        bool between;
    };
    const Case cases[] = {
        {"2.0.0.0", "2.1.0.1", "2.1.0.1", true},   // equal to high
        {"2.0.0.0", "2.1.0.1", "2.1.0.0", false},
        {"2.1", "2.1.0.0", "3.0.0.0", true},       // not newer than low although the text differs
        {"2.1.0.1", "2.1.0.1", "2.0.0.0", true},   // equal to low, whatever high says
        {"2.1.0.2", "2.1.0.1", "3.0.0.0", false},  // older than low
        {"2.0.0.0", "2.1.0.10", "2.1.0.9", false},
        {"2.0.0.0", "2.1.0.9", "2.1.0.10", true},
        {"2.0.0.0", "2.1.0.1.5", "2.1.0.1", false}, // equal in value to high, not in text
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComVersionInfo::compareBetWeenVersion(c.low, c.version, c.high), c.between)
            << c.low << " <= " << c.version << " <= " << c.high;
}

// A fresh version object running 2.1.0.1 for each case.
class VersionCheck : public orvatest::SettingsTest
{
protected:
    void SetUp() override
    {
        orvatest::SettingsTest::SetUp();
        ComVersionInfo::freeinstance();
        info()->setOrvaFileVersion("2.1.0.1");
    }
    void TearDown() override
    {
        ComVersionInfo::freeinstance();
        comnettool_testing::resetServerClock();
        comnettool_testing::setLocalClock(nullptr);
        comnettool_testing::setNetworkCheck(nullptr);
        orvatest::SettingsTest::TearDown();
    }
    static ComVersionInfo *info() { return ComVersionInfo::instance(); }
    static QString document(const QString &versions, const QString &ranges)
    {
        return QString(R"({"result":{"update_url":"https://download.orva.example/orva.dmg","version":[%1],"version_range":[%2]}})")
            .arg(versions, ranges);
    }
};

TEST_F(VersionCheck, ExactVersionEntryOffersTheUpdate)
{
    info()->setVersionInfo(document(
        R"({"version":"2.1.0.0","type":"2","features":"not ours"},
           {"version":"2.1.0.1","type":"1","features":"faster start"},
           {"version":"2.1.0.1","type":"2","features":"later entry"})",
        R"({"min_ver":"2.0.0.0","max_ver":"3.0.0.0","type":"2","features":"range"})"));
    EXPECT_TRUE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 1);
    EXPECT_EQ(info()->updateMsg, "faster start");
    EXPECT_EQ(info()->updateUrl, "https://download.orva.example/orva.dmg");
}

TEST_F(VersionCheck, ExactTypeZeroEndsTheCheckBeforeTheRanges)
{
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":"0","features":"stay"})",
                                    R"({"min_ver":"2.0.0.0","max_ver":"3.0.0.0","type":"2","features":"range"})"));
    EXPECT_FALSE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 0);
    EXPECT_EQ(info()->updateMsg, "stay");
}

TEST_F(VersionCheck, UnknownExactTypeFallsThroughToTheRanges)
{
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":"3","features":"odd"})",
                                    R"({"min_ver":"2.2.0.0","max_ver":"3.0.0.0","type":"2","features":"not ours"},
                                       {"min_ver":"2.0.0.0","max_ver":"2.1.0.1","type":"2","features":"forced"})"));
    EXPECT_TRUE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 2);
    EXPECT_EQ(info()->updateMsg, "forced");

    // Nothing else applies: the unknown type stays, no update.
    ComVersionInfo::freeinstance();
    info()->setOrvaFileVersion("2.1.0.1");
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":"3","features":"odd"})",
                                    R"({"min_ver":"2.2.0.0","max_ver":"3.0.0.0","type":"2"})"));
    EXPECT_FALSE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 3);
    EXPECT_EQ(info()->updateMsg, "");
}

TEST_F(VersionCheck, TypeMustBeDecimalText)
{
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":2,"features":"number"})",
                                    R"({"min_ver":"2.0.0.0","max_ver":"3.0.0.0","type":"two","features":"word"})"));
    // The number reads as 0: no update, and the ranges are not read.
    EXPECT_FALSE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 0);
    EXPECT_EQ(info()->updateMsg, "number");
}

TEST_F(VersionCheck, RangeTypeZeroEndsTheWalk)
{
    info()->setVersionInfo(document("", R"({"min_ver":"2.0.0.0","max_ver":"2.5","type":"0","features":"none"},
                                          {"min_ver":"2.0.0.0","max_ver":"3.0.0.0","type":"1","features":"later"})"));
    EXPECT_FALSE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 0);
    EXPECT_EQ(info()->updateMsg, "none");
}

TEST_F(VersionCheck, UnusableTextsChangeNothing)
{
    const char *texts[] = {"", "not json", "[1,2]", "\"text\""};
    for (const char *text : texts) {
        info()->setVersionInfo(text);
        EXPECT_FALSE(info()->isUpdate) << text;
        EXPECT_EQ(info()->updateType, -1) << text;
        EXPECT_EQ(info()->updateUrl, "") << text;
    }
    // A document without a result: the address is emptied, nothing else.
    info()->updateUrl = "https://old.example/";
    info()->setVersionInfo(R"({"other":1})");
    EXPECT_EQ(info()->updateUrl, "");
    EXPECT_EQ(info()->updateType, -1);
}

TEST_F(VersionCheck, AnUpdateOnceOfferedIsNeverWithdrawn)
{
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":"1","features":"first"})", ""));
    ASSERT_TRUE(info()->isUpdate);
    info()->setVersionInfo(document(R"({"version":"2.1.0.1","type":"0","features":"second"})", ""));
    EXPECT_TRUE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 0);
    EXPECT_EQ(info()->updateMsg, "second");
}

qint64 localMs(const char *text)
{
    return QDateTime::fromString(text, "yyyy/MM/dd hh:mm").toMSecsSinceEpoch();
}

qint64 g_localMs = 0;
qint64 localClock()
{
    return g_localMs;
}
bool offline()
{
    return false;
}

TEST_F(VersionCheck, PostponementLastsForTheServerDay)
{
    // The server is 14 minutes ahead of the local clock, already measured.
    g_localMs = localMs("2024/03/05 09:15");
    comnettool_testing::setLocalClock(&localClock);
    comnettool_testing::setNetworkCheck(&offline);
    ComNetTool::m_mistiming = 14 * 60 * 1000;
    ComNetTool::m_time_synchronization_succeeded = true;
    restart();
    info()->updateType = 1;
    EXPECT_TRUE(info()->compareVersionUpdateDate()); // never postponed: "1900/01/01"

    info()->setWaitUpdateDate();
    EXPECT_EQ(ComConfig::instance()->m_lastRun, "2024/03/05");
    EXPECT_EQ(QSettings(settingFile(), QSettings::IniFormat).value("UPDATE/last_run").toString(),
              "2024/03/05");
    EXPECT_FALSE(info()->compareVersionUpdateDate());

    g_localMs = localMs("2024/03/05 23:45"); // 23:59 on the server
    EXPECT_FALSE(info()->compareVersionUpdateDate());
    // The postponement survives a restart.
    restart();
    EXPECT_FALSE(info()->compareVersionUpdateDate());

    info()->updateType = 2; // a forced update is always due
    EXPECT_TRUE(info()->compareVersionUpdateDate());
    info()->updateType = 1;

    g_localMs = localMs("2024/03/05 23:46"); // 00:00 of the next server day
    EXPECT_TRUE(info()->compareVersionUpdateDate());
}

// --- fetching the update configuration ---

class UpdateCheck : public VersionCheck
{
protected:
    void SetUp() override
    {
        VersionCheck::SetUp();
        ComNetServer::freeinstance();
        ComServerConfig::freeinstance();
        m_server.on("GET", "/update.json",
                    testkit::FixtureReply::json(
                        200, document(R"({"version":"2.1.0.1","type":"2","features":"must"})", "").toUtf8()));
        m_server.on("GET", "/broken.json", testkit::FixtureReply::text(500, "{\"result\":{}}"));
        ASSERT_TRUE(m_server.start());
    }
    void TearDown() override
    {
        ComNetServer::freeinstance();
        ComServerConfig::freeinstance();
        VersionCheck::TearDown();
    }

    // The network watch probes the fixture (online) or a name that never resolves (offline).
    void network(bool online)
    {
        const QString target = online ? QString("127.0.0.1:%1").arg(m_server.port()) : QString("offline.invalid");
        writeFile(settingFile(), QString("[NetworkWatch]\nprobe_hosts=%1\nservice_host=%1\n"
                                         "probe_timeout_ms=500\nonline_period_ms=60000\noffline_period_ms=60000\n")
                                     .arg(target).toUtf8());
        restart();
        ComNetServer::freeinstance();
        ComNetServer::instance();
        testkit::waitUntil([&] { return isHaveNetWork() == online; }, 10000);
        ASSERT_EQ(isHaveNetWork(), online);
    }

    void updateAddress(const QString &path)
    {
        ComServerConfig::instance()->initServerConfig(
            configtest::document({{"update_url", path.isEmpty() ? QString() : m_server.url(path)}}));
    }

    testkit::FixtureServer m_server;
};

TEST_F(UpdateCheck, FetchesAndReadsTheUpdateConfiguration)
{
    network(true);
    updateAddress("/update.json");
    EXPECT_TRUE(info()->checkIsNeedUpdate());
    ASSERT_EQ(m_server.requestCount(), 1);
    EXPECT_EQ(m_server.request(0).method, "GET");
    EXPECT_TRUE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, 2);
    EXPECT_EQ(info()->updateMsg, "must");
    EXPECT_EQ(info()->updateUrl, "https://download.orva.example/orva.dmg");
}

TEST_F(UpdateCheck, AFailedFetchStillCountsAsACheckAndChangesNothing)
{
    network(true);
    updateAddress("/broken.json");
    EXPECT_TRUE(info()->checkIsNeedUpdate());
    EXPECT_EQ(m_server.requestCount(), 1);
    EXPECT_FALSE(info()->isUpdate);
    EXPECT_EQ(info()->updateType, -1);
}

TEST_F(UpdateCheck, NoRequestWithoutNetworkOrAddress)
{
    network(true);
    updateAddress("");
    EXPECT_FALSE(info()->checkIsNeedUpdate());

    network(false);
    updateAddress("/update.json");
    EXPECT_FALSE(info()->checkIsNeedUpdate());
    EXPECT_EQ(m_server.requestCount(), 0);
    EXPECT_FALSE(info()->isUpdate);
}

} // namespace
