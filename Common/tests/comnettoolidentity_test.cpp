#include "Common/tests/servicefixture.h"

#include "Common/net/comversioninfo.h"
#include "Common/nettool/macaddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

namespace {

using Identity = servicetest::ServiceTest;

TEST(MacAddressChoice, FirstRealHardwareAddressOfANonLoopbackInterface)
{
    struct Case { const char *name; QList<MacCandidate> interfaces; std::string mac; };
    const Case cases[] = {
        {"first non-loopback wins",
         {{true, "00:00:00:00:00:00"}, {false, "96:37:C7:A2:DD:10"}, {false, "02:FC:00:00:00:01"}},
         "96:37:c7:a2:dd:10"},
        {"loopback with an address is skipped", {{true, "AA:BB:CC:DD:EE:FF"}, {false, "02:fc:00:00:00:01"}},
         "02:fc:00:00:00:01"},
        {"all-zero and empty addresses are skipped",
         {{false, ""}, {false, "00:00:00:00:00:00"}, {false, "0A:0B:0C:0D:0E:0F"}}, "0a:0b:0c:0d:0e:0f"},
        {"not six bytes (tunnels, infiniband)", {{false, "00:11:22:33:44:55:66:77"}, {false, "12:34"}}, ""},
        {"malformed bytes", {{false, "0G:11:22:33:44:55"}, {false, "1:11:22:33:44:55"}}, ""},
        {"nothing at all", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickMacAddress(c.interfaces), c.mac);
    }
}

TEST(MacAddress, SixLowerCaseBytesAndStable)
{
    const std::string first = ComNetTool::GetMacAddress();
    if (first.empty())
        GTEST_SKIP() << "this machine has no hardware address";
    EXPECT_TRUE(QRegularExpression("^([0-9a-f]{2}:){5}[0-9a-f]{2}$").match(QString::fromStdString(first)).hasMatch())
        << first;
    EXPECT_EQ(ComNetTool::GetMacAddress(), first);
}

TEST(LocalAddress, FirstIPv4AddressInDottedForm)
{
    const QString ip = QString::fromStdString(ComNetTool::GetLocalIP());
    // The loopback interface alone gives one.
    EXPECT_TRUE(QRegularExpression("^\\d{1,3}(\\.\\d{1,3}){3}$").match(ip).hasMatch()) << ip.toStdString();
}

TEST_F(Identity, InstallationUuidIsKeptAcrossRuns)
{
    const std::string uuid = ComNetTool::GetOrvaUUID();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(QString::fromStdString(uuid))
                    .hasMatch())
        << uuid;
    const QString file = userData() + "VODOREZOZUVA.ini";
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("UUID/Uuid").toString().toStdString(), uuid);

    // The settings object keeps another key of the same file; its writes must not drop the id.
    ComConfig::instance()->setIsFirstUse(false);
    ComConfig::freeinstance();
    EXPECT_EQ(ComNetTool::GetOrvaUUID(), uuid);
    EXPECT_TRUE(ComNetTool::SetOrvaUUID());
    EXPECT_EQ(ComNetTool::GetOrvaUUID(), uuid);
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("FIRSTUSE/isFirstUse").toString(), "0");
}

TEST_F(Identity, SetOrvaUuidCreatesOnlyWhenMissing)
{
    const QString file = userData() + "VODOREZOZUVA.ini";
    EXPECT_TRUE(ComNetTool::SetOrvaUUID());
    const QString stored = QSettings(file, QSettings::IniFormat).value("UUID/Uuid").toString();
    EXPECT_EQ(stored.size(), 36);
    EXPECT_TRUE(ComNetTool::SetOrvaUUID());
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("UUID/Uuid").toString(), stored);
}

TEST_F(Identity, ApiSignIsUuidVersionAndServerSeconds)
{
    ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
    const QStringList fields = QString::fromStdString(ComNetTool::GetOrvaApiSign()).split(',');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].toStdString(), ComNetTool::GetOrvaUUID());
    EXPECT_EQ(fields[1], "2.1.0.1");
    bool number = false;
    const qint64 seconds = fields[2].toLongLong(&number);
    EXPECT_TRUE(number);
    EXPECT_LE(std::llabs(seconds - ComNetTool::GetServiceTime(true)), 2);
}

TEST_F(Identity, UserIdOnlyForALoggedInRecord)
{
    struct Case { const char *name; const char *record; bool base64; std::string id; };
    const Case cases[] = {
        {"logged in", R"({"userId":"u123","currentStatus":true})", true, "u123"},
        {"numeric id", R"({"userId":4567,"currentStatus":true})", true, "4567"},
        {"logged out", R"({"userId":"u123","currentStatus":false})", true, ""},
        {"status as text", R"({"userId":"u123","currentStatus":"true"})", true, ""},
        {"no status", R"({"userId":"u123"})", true, ""},
        {"no id", R"({"currentStatus":true})", true, ""},
        {"not JSON", "garbage", true, ""},
        {"not Base64-wrapped", R"({"userId":"u123","currentStatus":true})", false, ""},
        {"missing file", nullptr, true, ""},
    };
    const QString path = userData() + "userdata.txt";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.record) {
            ASSERT_TRUE(ComFile::writeContent(path, QString::fromUtf8(c.record), c.base64));
        }
        EXPECT_EQ(ComNetTool::GetUserId(), c.id);
    }
}

TEST_F(Identity, SigningValuesAreSettingsWithBuiltInDefaults)
{
    const QString appKey = QString::fromStdString(ComNetTool::GetOrvaAppKey());
    const QString clientId = QString::fromStdString(ComNetTool::GetOrvaClientID());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(appKey).hasMatch()) << appKey.toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(clientId).hasMatch()) << clientId.toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(ComConfig::instance()->getVdnSigningKey()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(ComConfig::instance()->getSuggestAppKey()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(ComConfig::instance()->getSuggestSecret()).hasMatch());
    putSetting("Service/suggest_app_key", "ffeeddccbbaa99887766554433221100");
    putSetting("Service/suggest_secret", "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(ComConfig::instance()->getSuggestAppKey(), "ffeeddccbbaa99887766554433221100");
    EXPECT_EQ(ComConfig::instance()->getSuggestSecret(), "00112233445566778899AABBCCDDEEFF");

    putSetting("Service/app_key", "00112233445566778899aabbccddeeff");
    putSetting("Service/client_id", "FFEEDDCCBBAA99887766554433221100");
    EXPECT_EQ(ComNetTool::GetOrvaAppKey(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(ComNetTool::GetOrvaClientID(), "FFEEDDCCBBAA99887766554433221100");
    EXPECT_EQ(ComNetTool::GetOrvaSignature("a=1&b=2"), "a=1&b=2");
}

} // namespace
