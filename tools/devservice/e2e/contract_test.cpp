// The client's own code against the emulator: a user-data folder seeded by the emulator
// points every host, deployment value and configuration of the client at it.
#include "Common/base/comfile.h"
#include "Common/base/common_global.h"
#include "Common/config/bitrateconfig.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/liveconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/config/urlmanager.h"
#include "Common/net/comnetserver.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"
#include "tools/devservice/e2e/e2efixture.h"
#include "tools/devservice/inifile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

namespace {

using devtest::httpGet;
using devtest::httpPostJson;

// Expected values come from the deployment data file itself, so a value changed there needs no
// edit in the tests. Content that does not parse gives an empty object, and each lookup in it then
// reads as an empty string instead of failing here.
QJsonObject deployment()
{
    return QJsonDocument::fromJson(testkit::readFile(QStringLiteral(DEVSERVICE_DATA_DIR "/deployment.json")))
        .object().value("Service").toObject();
}

// Only the permission bits are kept: a regular file whose mode is 0100600 comes back as 0600. When
// stat fails the result is -1, which no masked mode can equal, so a missing file fails a
// comparison instead of passing it.
int fileMode(const QString &path)
{
    // The struct keyword is needed because the type shares its name with the stat function called
    // below.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

using devtest::EndToEndTest;

TEST_F(EndToEndTest, EveryHostSettingPointsAtTheEmulator)
{
    const QStringList names = UrlHosts::names();
    // The exact count keeps the loop from passing on an empty or shortened list, and makes a host
    // added to or removed from the client show up here.
    ASSERT_EQ(names.size(), 42);
    for (const QString &name : names)
        EXPECT_EQ(UrlHosts::value(name), hostValue()) << name.toStdString();
}

TEST_F(EndToEndTest, DeploymentValuesReachTheClientsSettings)
{
    const QJsonObject values = deployment();
    ComConfig *config = ComConfig::instance();
    EXPECT_EQ(config->getVdnSigningKey(), values.value("vdn_sign_key").toString());
    EXPECT_EQ(config->getServiceAppKey(), values.value("app_key").toString());
    EXPECT_EQ(config->getServiceClientId(), values.value("client_id").toString());
    EXPECT_EQ(config->getHttpDnsServiceHost(), QStringLiteral("httpdns.devservice.test"));
    EXPECT_EQ(config->getWebBridgeOrigins(), QStringList{emulator->origin()});
    EXPECT_EQ(config->getUserCenterAppId(), values.value("usercenter_app_id").toString());

    // Keys the client does not read yet, read as its settings reader reads them.
    QSettings settings(userData + "config/setting.ini", QSettings::IniFormat);
    for (const char *key : {"like_key_pre", "like_key_code", "suggest_app_key", "suggest_secret",
                            "share_app_key", "oauth_appid_weixin", "analytics_visitor_id"})
        EXPECT_EQ(settings.value(QStringLiteral("Service/") + key).toString(), values.value(key).toString()) << key;
    // This value depends on where the emulator listens, so it is compared with the running origin
    // and not with the data file.
    EXPECT_EQ(settings.value("Service/oauth_backurl").toString(), emulator->origin() + "/passport/ssologin.html");
    const QString body = config->getUserRsaPublicKey();
    EXPECT_EQ(body, settings.value("Service/user_rsa_public_key").toString());
    // The setting holds only the text between the PEM marker lines. The PEM reader finds a key by
    // those markers, so they are put back around it before parsing.
    const QByteArray pem = "-----BEGIN PUBLIC KEY-----\n" + body.toLatin1() + "\n-----END PUBLIC KEY-----\n";
    // The BIO reads the memory of pem without copying it, so pem has to outlive it. It is freed
    // before the null check because a failed ASSERT returns from the test at once and would leak
    // it.
    BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(EVP_PKEY_get_base_id(key), EVP_PKEY_RSA);
    EXPECT_EQ(EVP_PKEY_get_bits(key), 2048);
    EVP_PKEY_free(key);
}

TEST_F(EndToEndTest, TheNetworkWatchSeesTheEmulator)
{
    EXPECT_TRUE(ComNetServer::checkNetwork());
}

TEST_F(EndToEndTest, StartUpTakesTheSeededMainConfigurationWithoutARequest)
{
    UrlManager::instance()->getWebConfig();
    // The count is taken after the load: the values checked below must have come from the seeded
    // copy, as the emulator saw no request for the configuration.
    EXPECT_EQ(requestsTo("/orvapcvip/global/mac/config.json").size(), 0);
    ComServerConfig *config = ComServerConfig::instance();
    EXPECT_TRUE(config->get_default_http_protocol());
    EXPECT_EQ(config->get_live_config_url(), emulator->origin() + "/liveconfig/bcspcliveorva_000.json");
    EXPECT_EQ(config->getSpecialChannelHasCopyright(), QStringLiteral("ketu5"));
    EXPECT_FALSE(config->getHasLiveXP2p());

    const struct
    {
        UrlManager::URL_TYPE type;
    } rows[] = {{UrlManager::GLOBAL_CONFIG_MAC_URL}, {UrlManager::VDN_LIVE_URL}, {UrlManager::USER_CENTER_LOGIN},
                {UrlManager::USER_CENTER_GET_USER_INFO}, {UrlManager::USER_PAYMENT_URL}, {UrlManager::USER_VIP_GET_TOKEN}};
    for (const auto &row : rows) {
        // The client's own table supplies both the key that names a failing row and the path
        // expected after the origin. The null check comes first because both are read through this
        // pointer.
        const UrlManager::UrlRow *info = UrlManager::findRow(row.type);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->key);
        const QString url = QString::fromStdString(UrlManager::instance()->getMainUrl(row.type, 1).getMainUrl());
        EXPECT_EQ(url, emulator->origin() + QString::fromLatin1(info->path));
    }
}

TEST_F(EndToEndTest, EveryRowServedHereIsAddressedToTheEmulator)
{
    UrlManager::instance()->getWebConfig();
    // Configuration, content, guides, side information, records and analytics rows.
    std::vector<int> rows = {2, 3, 78, 95, 170, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 26, 100, 102, 103, 169, 175,
                             176, 177, 179, 180, 101, 174, 178, 73, 74, 86, 89, 94, 96, 97, 98, 104};
    // Both ranges include their last number: 156 to 167 adds 12 rows and 44 to 72 adds 29, which
    // with the 37 listed above makes 78. The numbers are cast to URL_TYPE unchecked by the
    // compiler, so renumbering that enum silently changes which rows are covered.
    for (int row = 156; row <= 167; ++row)
        rows.push_back(row);
    for (int row = 44; row <= 72; ++row)
        rows.push_back(row);
    for (int row : rows) {
        const auto type = static_cast<UrlManager::URL_TYPE>(row);
        const UrlManager::UrlRow *info = UrlManager::findRow(type);
        ASSERT_NE(info, nullptr) << row;
        SCOPED_TRACE(info->key);
        // Flag 0 keeps a row's own query in the address, so the whole path is compared.
        const QString url = QString::fromStdString(UrlManager::instance()->getMainUrl(type, 0).getMainUrl());
        EXPECT_EQ(url, emulator->origin() + QString::fromLatin1(info->path));
    }
    // Rows the client sends without parameters are answered through its own transport (row 2
    // is left out: start-up must not have fetched it, which another test checks).
    for (int row : {3, 15, 26, 74, 78, 86, 95, 170}) {
        const auto type = static_cast<UrlManager::URL_TYPE>(row);
        SCOPED_TRACE(row);
        EXPECT_FALSE(httpGet(UrlManager::instance()->mainUrlWithData(type)).isEmpty());
    }
}

TEST_F(EndToEndTest, LiveAndOnDemandConfigurationsLoadThroughTheClient)
{
    // The main configuration carries the address of the live configuration, so it is loaded before
    // LiveConfig is initialised.
    UrlManager::instance()->getWebConfig();
    LiveConfig *live = LiveConfig::instance();
    ASSERT_TRUE(live->Init());
    for (const char *channel : {"ketu1", "ketu2", "ketu3", "ketu5", "ketu15"})
        EXPECT_NE(live->GetChannelConfig(channel).bitrate, "AD") << channel;
    EXPECT_TRUE(live->IsSupportShifting("ketu1"));
    EXPECT_FALSE(live->IsSupportShifting("ketu3"));
    EXPECT_TRUE(live->bLoginBitrate("ketu2", "HD"));

    BitrateConfig *bitrates = BitrateConfig::instance();
    const BitrateRange hd = bitrates->GetBitrateRange(QStringLiteral("HD"));
    // The bounds count in units of 1024, so HD runs from 921600 to 1638400.
    EXPECT_EQ(hd.minBitrate, 900 * 1024);
    EXPECT_EQ(hd.maxBitrate, 1600 * 1024);
    EXPECT_EQ(bitrates->GetBitrateTypeFromChapter(QStringLiteral("chapters3")), QStringLiteral("HD"));
}

TEST_F(EndToEndTest, ServerClockFollowsTheEmulatorsOffset)
{
    ASSERT_FALSE(httpPostJson(emulator->origin() + "/_dev/clock", "{\"offsetSeconds\":9}").isEmpty());
    // Dropping the stored clock makes the next call measure the nine-second offset afresh instead
    // of keeping an earlier result.
    comnettool_testing::resetServerClock();
    ComNetTool::SetMistimingBetweenServiceAndLocal();
    const qint64 offset = ComNetTool::GetMistimingBetweenServiceAndLocal();
    // The offset is in milliseconds: nine seconds should read as about 9000, and one second either
    // way is allowed for the request and rounding. These are EXPECTs so that the clean-up below
    // runs even when they fail.
    EXPECT_GE(offset, 8000);
    EXPECT_LE(offset, 10000);
    // The emulator's clock goes back first and the client's stored one is dropped second. In the
    // other order, a measurement made in between could carry the nine seconds into later tests.
    httpPostJson(emulator->origin() + "/_dev/clock", "{\"offsetSeconds\":0}");
    comnettool_testing::resetServerClock();
}

TEST_F(EndToEndTest, VersionCheckFollowsTheUpdateKnob)
{
    UrlManager::instance()->getWebConfig();
    const struct
    {
        const char *mode;
        bool update;
        int type;
    } cases[] = {{"none", false, -1}, {"optional", true, 1}, {"forced", true, 2}};
    ComVersionInfo *info = ComVersionInfo::instance();
    // The network watch probes on its own thread; its first verdict comes within a probe.
    QElapsedTimer timer;
    // The wait polls every 20 ms and gives up after ten seconds, so a watch that never reports
    // fails the assertion below instead of hanging the run.
    timer.start();
    while (!isHaveNetWork() && timer.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_TRUE(isHaveNetWork());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        setConfig(QByteArray("{\"dev.update\":\"") + c.mode + "\"}");
        // Once set the flag is never cleared and the range list is then not read.
        info->isUpdate = false;
        // Starting from -1 lets the "none" case show that the check left the type alone, and keeps
        // one case's type from passing for the next one's.
        info->updateType = -1;
        // True is expected for "none" as well, so the return value says that the check went
        // through. Whether there is an update is read from isUpdate.
        ASSERT_TRUE(info->checkIsNeedUpdate());
        EXPECT_EQ(info->isUpdate, c.update);
        EXPECT_EQ(info->updateType, c.type);
        EXPECT_EQ(info->updateUrl, emulator->origin() + "/download/orva.html");
    }
    setConfig("{\"dev.update\":null}");
}

TEST_F(EndToEndTest, TheSettingsReaderTakesWhatTheIniWriterWrites)
{
    // Most of these have a meaning of their own in an INI file. Unquoted, QSettings would split
    // "a,b" into a list, which toString() turns into an empty string, end "a;b" at the semicolon,
    // take the backslash as an escape, and trim the outer spaces.
    const QStringList values = {"plain", "a,b", "a;b", "k=v", "say \"hi\"", "C:\\dir", " leading", "trailing ",
                                "http://127.0.0.1:1/p?x=1&y=2", ""};
    // The section present from the start checks that adding a table leaves earlier text readable.
    devservice::IniFile ini("[Network]\nport=51999\n");
    for (int i = 0; i < values.size(); ++i)
        ini.set("Table/k" + std::to_string(i), values[i].toStdString());
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    ASSERT_TRUE(testkit::writeFile(path, QByteArray::fromStdString(ini.text())));
    QSettings settings(path, QSettings::IniFormat);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(settings.value(QStringLiteral("Table/k%1").arg(i)).toString(), values[i]) << i;
    EXPECT_EQ(settings.value("Network/port").toInt(), 51999);
}

TEST_F(EndToEndTest, SeedingAgainKeepsOtherSettingsAndReplacesOldHosts)
{
    QTemporaryDir home;
    const QString seed = home.filePath("userdata");
    ASSERT_TRUE(QDir().mkpath(seed + "/config"));
    // The port and volume stand for settings the seeding must not touch, while client_host holds
    // an old address it must replace.
    ASSERT_TRUE(testkit::writeFile(seed + "/config/setting.ini",
                                   "[Network]\nport=51999\n\n[VOLUME]\nvol_value=37\n\n[Hosts]\nclient_host=127.0.0.1:1\n"));
    testkit::DevServiceProcess second(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
    second.setSeedFolder(seed);
    ASSERT_TRUE(second.start()) << second.errors().toStdString();
    // The port is noted while the service runs. The files are examined only after it has stopped,
    // so nothing is still writing them.
    const int secondPort = second.httpPort();
    second.stop();
    EXPECT_EQ(second.exitCode(), 0);
    QSettings settings(seed + "/config/setting.ini", QSettings::IniFormat);
    EXPECT_EQ(settings.value("Network/port").toInt(), 51999);
    EXPECT_EQ(settings.value("VOLUME/vol_value").toInt(), 37);
    EXPECT_EQ(settings.value("Hosts/client_host").toString(), QStringLiteral("127.0.0.1:%1").arg(secondPort));
    // Seeding has to leave both files readable and writable by their owner alone, including the
    // setting.ini that was there before it.
    EXPECT_EQ(fileMode(seed + "/config/setting.ini"), 0600);
    EXPECT_EQ(fileMode(seed + "/mainconfig.json"), 0600);
    // The cached configuration is stored enciphered, so it goes through the client's own
    // deciphering before it is parsed. Text that does not come out as JSON gives an empty object,
    // and the address comparison below then fails.
    const QJsonObject cached = QJsonDocument::fromJson(ComFile::deciphering(testkit::readFile(seed + "/mainconfig.json")).toUtf8()).object();
    EXPECT_EQ(cached.value("data").toObject().value("main").toObject().value("vdn_live").toString(),
              QStringLiteral("http://127.0.0.1:%1/api2/live.do").arg(secondPort));
}

} // namespace
