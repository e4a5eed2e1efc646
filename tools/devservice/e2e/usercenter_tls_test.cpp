// The client's own ciphers, HTTP DNS and TLS code against the emulator.
#include "Common/config/urlmanager.h"
#include "Common/net/httpdnsthread.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "tools/devservice/e2e/e2efixture.h"

#include <QUrlQuery>

namespace {

using devtest::EndToEndTest;

// Returns "domain|subdomains|value" of the first cookie with this name, or an empty string when
// none matches, which then fails the callers' comparisons.
QString cookieOf(const std::vector<std::string> &lines, const QString &name)
{
    // libcurl's cookie lines: domain, subdomains, path, secure, expiry, name, value.
    for (const std::string &line : lines) {
        // Lines of HttpOnly cookies start with #HttpOnly_ before the domain, so a leading # must
        // not be taken for a remark and skipped.
        const QStringList f = QString::fromStdString(line).split(QLatin1Char('\t'));
        // The count is checked first because f[5] and f[6] are read without any further test.
        if (f.size() == 7 && f[5] == name)
            return f[0] + QLatin1Char('|') + f[1] + QLatin1Char('|') + f[6];
    }
    return {};
}

TEST_F(EndToEndTest, PasswordLoginWithTheClientsCiphersSetsBothCookies)
{
    ComConfig *config = ComConfig::instance();
    // The configuration holds only the body of the key; the PEM frame is put around it here before
    // the cipher gets it.
    const QString pem = QStringLiteral("-----BEGIN PUBLIC KEY-----\n") + config->getUserRsaPublicKey()
        + QStringLiteral("\n-----END PUBLIC KEY-----");
    const QString password = ComTool::rsa_pub_encrypt_base64(QStringLiteral("Demo1234"), pem);
    ASSERT_FALSE(password.isEmpty());
    std::string body = "appid=" + config->getUserCenterAppId().toStdString() + "&captcha_pass_code=&password="
        + password.toStdString() + "&timestamp=" + std::to_string(QDateTime::currentSecsSinceEpoch()) + "&username=demo";
    // The digest covers the body exactly as built so far, with its fields in alphabetical order.
    // It is appended last because it cannot cover itself; a field added after this line would be
    // unsigned.
    body += "&sign=" + ComTool::cryptoShaHex(body, "sha512");

    CNetworkRequest request(emulator->origin().toStdString() + "/openapi/v2/user/login", "POST", 10);
    request.putHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData(body);
    request.setSensitive(true);
    const CHttpResponse response = ComNetTool::HttpRequestBase(request);
    ASSERT_EQ(response.getHttpStatus(), 200) << response.getErrMsg();
    const QJsonObject reply = QJsonDocument::fromJson(QByteArray::fromStdString(response.getResponse())).object();
    // A second level of success: the HTTP status above says the request was answered, this code
    // says the login was accepted.
    EXPECT_EQ(reply.value("code").toString(), "0") << response.getResponse();
    // Host-only and HttpOnly, as libcurl records them.
    EXPECT_EQ(cookieOf(response.getCookies(), "userSeqId"), "#HttpOnly_127.0.0.1|FALSE|10001");
    const QString verifycode = cookieOf(response.getCookies(), "verifycode");
    EXPECT_TRUE(verifycode.startsWith("#HttpOnly_127.0.0.1|FALSE|")) << verifycode.toStdString();
    EXPECT_EQ(verifycode.section('|', 2).size(), 32);
}

TEST_F(EndToEndTest, HttpDnsAndVideoDispatchGoOverTlsCheckedWithTheSeededCaFile)
{
    const QString tlsAuthority = QStringLiteral("127.0.0.1:%1").arg(emulator->httpsPort());
    // Both services move to the TLS port. The order matters: the emulator changes its
    // configuration first, then the client fetches and applies it, and only then are requests
    // made.
    ASSERT_TRUE(emulator->config({{"httpdns_interface", tlsAuthority},
                                  {"vdn_live", "https://" + tlsAuthority + "/api2/live.do"}}));
    const QByteArray main = devtest::httpGet(emulator->origin() + "/orvapcvip/global/mac/config.json");
    ASSERT_TRUE(UrlManager::instance()->applyWebConfig(QString::fromUtf8(main)));
    // Read after the configuration is fetched, so both log queries below start at the same point
    // and count only the lookup and the dispatch.
    const qint64 since = emulator->requests().value("next").toVariant().toLongLong();

    HttpDnsThread *dns = HttpDnsThread::instance();
    EXPECT_FALSE(dns->GetCaFile().isEmpty()) << "the seeded CA file";
    ASSERT_TRUE(dns->requestIPAddress());
    const QJsonArray asked = emulator->requests(since, "/httpdns").value("items").toArray();
    ASSERT_EQ(asked.size(), 1);
    const QJsonObject entry = asked[0].toObject();
    EXPECT_EQ(entry.value("query").toObject().value("hosts").toString(), "127.0.0.1");
    EXPECT_EQ(entry.value("host").toString(), QStringLiteral("httpdns.devservice.test:%1").arg(emulator->httpsPort()));
    EXPECT_EQ(entry.value("port").toInt(), emulator->httpsPort());
    // The answer must also have been stored, since this lookup by host name reads it back from the
    // same instance.
    EXPECT_EQ(dns->getIP("127.0.0.1"), "127.0.0.1");

    const auto vdn = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "ketu1", "", "");
    const QJsonObject live = QJsonDocument::fromJson(QByteArray::fromStdString(vdn.first)).object();
    EXPECT_EQ(live.value("status").toString(), "1") << vdn.first;
    const QJsonArray dispatched = emulator->requests(since, "/api2/live.do").value("items").toArray();
    ASSERT_EQ(dispatched.size(), 1) << "the first attempt succeeds";
    // The port tells that the dispatch took the TLS address from the applied configuration and not
    // the plain one.
    EXPECT_EQ(dispatched[0].toObject().value("port").toInt(), emulator->httpsPort());
    EXPECT_EQ(dispatched[0].toObject().value("verdict").toString(), "vc ok");
    dns->close();
    // Later cases see the configuration of the seeded start again.
    ASSERT_TRUE(emulator->config({{"httpdns_interface", ""}, {"vdn_live", QJsonValue::Null}}));
    // Resetting the emulator is not enough: UrlManager is one instance for the whole process and
    // keeps the TLS addresses until a configuration is applied again.
    ASSERT_TRUE(UrlManager::instance()->applyWebConfig(
        QString::fromUtf8(devtest::httpGet(emulator->origin() + "/orvapcvip/global/mac/config.json"))));
}

} // namespace
