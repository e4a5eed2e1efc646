/*
 * Runs the fixture server over TLS and checks who accepts its certificate, that HTTP works the
 * same through the encryption, and that failed handshakes do no lasting harm. Clients differ
 * mainly in the authority file they are given: the server's own, an untrusted one, or none. A
 * request is recorded only after a successful handshake, so the record count also shows which
 * clients got through. The last tests look at the certificate set itself, once through a server
 * that uses it and once through the openssl program.
 */
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/tests/curlfetch.h"
#include "TestKit/tests/rawhttpclient.h"

#include <QFile>
#include <QProcess>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

class FixtureServerHttpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before the start, so the route is there for the first connection.
        server.on("GET", "/hello", FixtureReply::text(200, "secure hello"));
        ASSERT_TRUE(server.start());
    }

    // Sets nothing but the authority file, so whether a fetch succeeds depends on the certificate
    // chain alone.
    CurlOptions trusting(const QString &caFile)
    {
        CurlOptions options;
        options.caFile = caFile;
        return options;
    }

    FixtureServer server{FixtureServer::Scheme::Https};
};

} // namespace

TEST_F(FixtureServerHttpsTest, IsAcceptedByAClientThatTrustsTheTestAuthority)
{
    EXPECT_TRUE(server.isHttps());
    EXPECT_EQ(server.baseUrl(), QStringLiteral("https://127.0.0.1:%1").arg(server.port()));
    ASSERT_TRUE(QFile::exists(server.caCertificatePath()));

    // The certificate has to cover both the address and the name "localhost", as clients compare
    // it with the host in the URL. The second URL is put together by hand because url() uses the
    // address.
    const CurlResult byAddress = curlFetch(server.url("/hello"), trusting(server.caCertificatePath()));
    EXPECT_EQ(byAddress.code, CURLE_OK) << curl_easy_strerror(byAddress.code);
    EXPECT_EQ(byAddress.status, 200);
    EXPECT_EQ(byAddress.body, "secure hello");
    const CurlResult byName = curlFetch(QStringLiteral("https://localhost:%1/hello").arg(server.port()),
                                        trusting(server.caCertificatePath()));
    EXPECT_EQ(byName.code, CURLE_OK) << curl_easy_strerror(byName.code);
    EXPECT_EQ(byName.body, "secure hello");

    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_TRUE(server.request(0).secure);
    EXPECT_EQ(server.request(0).path, "/hello");
}

TEST_F(FixtureServerHttpsTest, IsRefusedByAClientThatTrustsAnotherAuthority)
{
    for (const QString &caFile : {server.untrustedCaCertificatePath(), QString()}) {
        // An empty CA file leaves libcurl with the system's authorities, which know nothing of ours.
        const CurlResult refused = curlFetch(server.url("/hello"), trusting(caFile));
        EXPECT_EQ(refused.code, CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(refused.code);
    }
    // The clients break off during the handshake, before any HTTP is sent, so there is nothing to
    // record.
    EXPECT_EQ(server.requestCount(), 0);
    // The failed handshakes leave the server serving.
    EXPECT_EQ(curlFetch(server.url("/hello"), trusting(server.caCertificatePath())).body, "secure hello");
}

TEST_F(FixtureServerHttpsTest, KeepsTlsConnectionsAliveAndCarriesLargeAndChunkedBodies)
{
    // 3 MiB is far more than the 16 KiB a TLS record can hold. The pattern repeats every 253
    // bytes, which does not divide such block sizes, so a lost or swapped block shifts the values
    // and is noticed.
    QByteArray big;
    for (int i = 0; i < 3 * 1024 * 1024; ++i)
        big += char(i % 253);
    server.on("GET", "/big", FixtureReply::text(200, big, "application/octet-stream"));
    server.on("GET", "/chunks", FixtureReply::text(200, "abcdefghij").withChunks({3}, 20));
    server.on("POST", "/echo", [](const RecordedRequest &r) { return FixtureReply::text(200, r.body); });

    CurlSession session;
    const CurlOptions options = trusting(server.caCertificatePath());
    EXPECT_EQ(session.fetch(server.url("/big"), options).body, big);
    EXPECT_EQ(session.fetch(server.url("/chunks"), options).body, "abcdefghij");
    // Copied so that the authority file stays the same; libcurl reuses a connection only for
    // matching TLS settings, and a single connection is expected below.
    CurlOptions post = options;
    // 1 MiB and 7 bytes, so the upload does not end on a round block boundary.
    post.body = big.left(1024 * 1024 + 7);
    EXPECT_EQ(session.fetch(server.url("/echo"), post).body, post.body);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(session.fetch(server.url("/hello"), options).status, 200);
    EXPECT_EQ(server.connectionCount(), 1);
    // One big download, one chunked, one upload and 50 small ones.
    EXPECT_EQ(server.requestCount(), 53);
}

TEST_F(FixtureServerHttpsTest, ServesQtClientsConfiguredWithTheTestAuthority)
{
    ASSERT_TRUE(QSslSocket::supportsSsl());
    for (const bool trusted : {false, true}) {
        // A manager of its own each time: one would reuse the connection it already trusts.
        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities instead of adding to them, so the outcome depends on
        // this one file.
        ssl.setCaCertificates(QSslCertificate::fromPath(trusted ? server.caCertificatePath()
                                                                : server.untrustedCaCertificatePath()));
        QNetworkRequest request(QUrl(server.url("/hello")));
        request.setSslConfiguration(ssl);
        // Declared after the manager and so destroyed before it. The manager is the reply's parent
        // and would otherwise delete it first, leaving this pointer to delete it again.
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        // A refused handshake finishes the reply too, so both rounds end here and differ only in
        // the error.
        ASSERT_TRUE(testkit::waitForSignal(finished, 1, 10000));
        if (trusted) {
            EXPECT_EQ(reply->error(), QNetworkReply::NoError) << qPrintable(reply->errorString());
            EXPECT_EQ(reply->readAll(), "secure hello");
        } else {
            EXPECT_EQ(reply->error(), QNetworkReply::SslHandshakeFailedError) << qPrintable(reply->errorString());
        }
    }
}

TEST_F(FixtureServerHttpsTest, SurvivesClientsThatDoNotSpeakTls)
{
    const QByteArray garbage[] = {
        "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n",
        QByteArray("\x16\x03\x01\x00\x05", 5),   // a record header, then nothing
        QByteArray(2000, '\xff'),
    };
    for (const QByteArray &bytes : garbage) {
        RawHttpClient client;
        ASSERT_TRUE(client.connectTo(server.port()));
        ASSERT_TRUE(client.send(bytes));
        // The five bytes announce a record of five more, so the server has every reason to keep
        // waiting, and the client leaves instead. The other two inputs cannot start a handshake,
        // and there the server must hang up.
        if (bytes.size() == 5)
            client.close();
        else
            EXPECT_TRUE(client.waitForClose());
    }
    EXPECT_EQ(curlFetch(server.url("/hello"), trusting(server.caCertificatePath())).body, "secure hello");
    // The plain HTTP request names a real route, yet it must not be answered or recorded on a TLS
    // port.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(TestCertificates, CanBeMadeAfreshForOneServer)
{
    auto own = std::make_shared<testkit::TestCertificates>();
    ASSERT_TRUE(own->isValid());
    // A set made for one server must not share its files with the common set.
    EXPECT_NE(own->caCertificatePath(), testkit::TestCertificates::shared()->caCertificatePath());
    for (const QString &path : {own->caCertificatePath(), own->caKeyPath(), own->serverCertificatePath(),
                                own->serverKeyPath(), own->untrustedCaCertificatePath()})
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);

    // The server is given this set explicitly, so only its authority can vouch for the connection.
    FixtureServer server(FixtureServer::Scheme::Https, own);
    server.on("GET", "/x", FixtureReply::text(200, "x"));
    ASSERT_TRUE(server.start());
    CurlOptions options;
    options.caFile = own->caCertificatePath();
    EXPECT_EQ(curlFetch(server.url("/x"), options).body, "x");
    // Another set's authority did not sign this server.
    options.caFile = testkit::TestCertificates::shared()->caCertificatePath();
    EXPECT_EQ(curlFetch(server.url("/x"), options).code, CURLE_PEER_FAILED_VERIFICATION);
}

TEST(TestCertificates, AreValidForTheCommandLineTool)
{
    // openssl verify is what an outside client does: the chain and the names must hold up.
    const auto certificates = testkit::TestCertificates::shared();
    QProcess verify;
    // Checks the chain, that the certificate may be used by a TLS server, and that it covers the
    // loopback address.
    verify.start("openssl", {"verify", "-CAfile", certificates->caCertificatePath(), "-purpose", "sslserver",
                             "-verify_ip", "127.0.0.1", certificates->serverCertificatePath()});
    // Also fails when the program could not be started, for example where openssl is not
    // installed.
    ASSERT_TRUE(verify.waitForFinished(10000));
    EXPECT_EQ(verify.exitCode(), 0) << verify.readAll().constData();
    // The process object can be used again because the first run has finished. This run has to
    // fail: the certificate is the same, but the authority did not sign it.
    verify.start("openssl", {"verify", "-CAfile", certificates->untrustedCaCertificatePath(),
                             certificates->serverCertificatePath()});
    ASSERT_TRUE(verify.waitForFinished(10000));
    EXPECT_NE(verify.exitCode(), 0);
}
