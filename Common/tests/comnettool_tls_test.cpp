#include "Common/nettool/comnettool.h"

#include "Common/tests/settingsfixture.h"
#include "TestKit/fixtureserver.h"

#include <QHttpMultiPart>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

class Tls : public orvatest::SettingsTest
{
protected:
    void SetUp() override
    {
        orvatest::SettingsTest::SetUp();
        secure.on("", "/hello", [](const RecordedRequest &r) { return FixtureReply::text(200, "hello " + r.body); });
        plain.on("", "/landing", [](const RecordedRequest &r) { return FixtureReply::text(200, "landed " + r.body); });
        ASSERT_TRUE(secure.start());
        ASSERT_TRUE(plain.start());
        secure.redirect("/down", plain.url("/landing").toUtf8(), 302);
    }
    std::string secureUrl(const char *path) const { return secure.url(path).toStdString(); }

    QNetworkRequest qtRequest(const char *path, const QString &caPath) const
    {
        QNetworkRequest request(QUrl(secure.url(path)));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!caPath.isEmpty())
            tls.setCaCertificates(QSslCertificate::fromPath(caPath));
        request.setSslConfiguration(tls);
        return request;
    }

    FixtureServer secure{FixtureServer::Scheme::Https};
    FixtureServer plain;
};

TEST_F(Tls, CurlTrustsOnlyTheGivenAuthority)
{
    CNetworkRequest trusted(secureUrl("/hello"), "GET", 5);
    trusted.setCaFilePath(secure.caCertificatePath().toStdString());
    EXPECT_EQ(ComNetTool::HttpRequestBase(trusted).getResponse(), "hello ");

    struct Case { std::string ca; bool flags; };
    const Case refusals[] = {
        {secure.untrustedCaCertificatePath().toStdString(), false},
        {secure.untrustedCaCertificatePath().toStdString(), true},
        {"", false}, // the system's authorities do not know the test one
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.ca);
        CNetworkRequest request(secureUrl("/hello"), "GET", 5);
        request.setCaFilePath(c.ca);
        request.setIsVerifyPeer(c.flags); // the flags change nothing: verification stays on
        request.setIsVerifyHost(c.flags);
        const CHttpResponse response = ComNetTool::HttpRequestBase(request);
        EXPECT_EQ(response.getResponse(), "");
        EXPECT_EQ(response.getHttpStatus(), 60); // peer certificate not verified
    }
}

TEST_F(Tls, CurlNeverCarriesABodyFromHttpsToHttp)
{
    CNetworkRequest get(secureUrl("/down"), "GET", 5);
    get.setCaFilePath(secure.caCertificatePath().toStdString());
    EXPECT_EQ(ComNetTool::HttpRequestBase(get).getResponse(), "landed ");
    plain.clearRequests();

    CNetworkRequest put(secureUrl("/down"), "PUT", 5);
    put.setCaFilePath(secure.caCertificatePath().toStdString());
    put.setPostData("password=secret");
    const CHttpResponse response = ComNetTool::HttpRequestBase(put);
    EXPECT_EQ(response.getResponse(), "");
    EXPECT_EQ(response.getHttpStatus(), 1);
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(Tls, QtTrustsOnlyTheGivenAuthorityWithTls12OrLater)
{
    QList<QNetworkCookie> cookies;
    QNetworkRequest trusted = qtRequest("/hello", secure.caCertificatePath());
    EXPECT_EQ(ComNetTool::GetHttpInfo(trusted, cookies, "", true, 10), "hello ");
    EXPECT_EQ(trusted.sslConfiguration().protocol(), QSsl::TlsV1_2OrLater);
    EXPECT_EQ(trusted.sslConfiguration().peerVerifyMode(), QSslSocket::VerifyPeer);

    for (const QString &ca : {secure.untrustedCaCertificatePath(), QString()}) {
        QNetworkRequest refused = qtRequest("/hello", ca);
        const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(refused, "", true, 10);
        EXPECT_EQ(record.body, "");
        EXPECT_FALSE(record.errText.empty());
        EXPECT_EQ(record.status, 0);
    }

    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"text\"");
    part.setBody("feedback");
    multi->append(part);
    QNetworkRequest upload = qtRequest("/hello", secure.caCertificatePath());
    EXPECT_EQ(ComNetTool::GetHttpInfo(upload, multi, 10).rfind("hello ", 0), 0u);
    QNetworkRequest refusedUpload = qtRequest("/hello", secure.untrustedCaCertificatePath());
    EXPECT_EQ(ComNetTool::GetHttpInfo(refusedUpload, multi, 10), "");
    delete multi;
}

TEST_F(Tls, QtNeverCarriesABodyFromHttpsToHttp)
{
    QList<QNetworkCookie> cookies;
    QNetworkRequest get = qtRequest("/down", secure.caCertificatePath());
    EXPECT_EQ(ComNetTool::GetHttpInfo(get, cookies, "", true, 10), "landed ");
    plain.clearRequests();

    QNetworkRequest post = qtRequest("/down", secure.caCertificatePath());
    const ComNetTool::OldHttpResult record = ComNetTool::OldHttpRequestBase(post, "password=secret", false, 10);
    EXPECT_EQ(record.body, "");
    EXPECT_EQ(record.status, 302);
    EXPECT_FALSE(record.errText.empty());
    EXPECT_EQ(plain.requestCount(), 0);
}

} // namespace
