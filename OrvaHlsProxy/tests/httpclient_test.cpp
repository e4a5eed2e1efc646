/*
 * Tests the two ways in which the proxy fetches from an origin: SimpleGet, which returns once it
 * has filled a Dic, and HttpReply and HttpDownload, which report through callbacks on the calling
 * thread's request manager. Local servers supply the redirects, delays, dropped connections and
 * oversized bodies. The outcome is read from the Dic's `code`: 0 for success, 1 for a failed
 * request, 2 for a passed time limit. The recorded client sid and the trusted certificates are
 * shared by the whole process, so the fixtures reset them around each test.
 */
#include "Common/toolkit/comtool.h"
#include "OrvaHlsProxy/httpreply.h"
#include "OrvaHlsProxy/httprequestmanager.h"
#include "OrvaHlsProxy/originclient.h"
#include "OrvaHlsProxy/simpleget.h"
#include "TestKit/closedport.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::waitUntil;

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordClientSid(QString());
        ASSERT_TRUE(origin.start());
    }
    void TearDown() override { RecordClientSid(QString()); }

    QString url(const char *path) const { return origin.url(QString::fromLatin1(path)); }

    // The second field of statm is the resident size in pages, counted here as 4096 bytes each:
    // 25600 pages give 100 MB. The result is 0 where the file cannot be read.
    static qint64 ResidentMb()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        const QList<QByteArray> fields =
            statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ') : QList<QByteArray>();
        return fields.size() > 1 ? fields[1].toLongLong() * 4096 / (qint64(1024) * 1024) : 0;
    }

    static Dic Fetch(const QString &address, int timeoutMs = 5000)
    {
        Dic result;
        // The 0 says only that the call ran. Failed and timed-out requests return it as well, and
        // their outcome is in the Dic's `code`.
        EXPECT_EQ(SimpleGet(address, result, timeoutMs), 0);
        return result;
    }

    // The same request on this thread's manager, as the segment downloads make it.
    static Dic FetchHere(const QString &address)
    {
        // Success and failure both land here, and the optional tells "not finished yet" from an
        // empty Dic. It is declared before the reply, whose callbacks refer to it, and so outlives
        // it.
        std::optional<Dic> outcome;
        HttpReply reply(
            HttpRequestManager::ForCurrentThread()->Get(address), [&](Dic d) { outcome = std::move(d); },
            [&](Dic d) { outcome = std::move(d); });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(Dic());
    }

    FixtureServer origin;
};

TEST_F(HttpClientTest, RequestsCarryTheProxyUserAgentAndTheRecordedClientSid)
{
    origin.on("GET", "/h", FixtureReply::text(200, "ok"));
    const QByteArray agent = "PKETU/2.1.0.1/" + QByteArray::fromStdString(ComTool::getSystemInfo());

    EXPECT_EQ(Fetch(url("/h")).get<int>("code", -1), 0);
    EXPECT_EQ(FetchHere(url("/h")).get<int>("httpCode", -1), 200);
    // The sid goes beyond ASCII on purpose. In this UTF-16 literal the two escapes are the two
    // characters U+00C3 and U+00A9, which UTF-8 writes as two bytes each.
    RecordClientSid(QStringLiteral("sid-\xc3\xa9"));
    EXPECT_EQ(Fetch(url("/h")).get<int>("code", -1), 0);
    EXPECT_EQ(FetchHere(url("/h")).get<int>("httpCode", -1), 200);

    ASSERT_EQ(origin.requestCount(), 4);
    // Requests 0 and 1 were made before a sid was recorded and must lack the header entirely; 2
    // and 3 must have it. Each pair holds one request from either client.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(origin.request(i).header("User-Agent"), agent);
        EXPECT_EQ(origin.request(i).headers.contains("clientsid"), i >= 2);
    }
    EXPECT_EQ(origin.request(3).header("clientsid"), QStringLiteral("sid-\xc3\xa9").toUtf8());
}

TEST_F(HttpClientTest, SuccessAndErrorRecords)
{
    origin.on("GET", "/ok", FixtureReply::text(200, "body"));
    origin.on("GET", "/empty", FixtureReply::text(204, ""));
    origin.on("GET", "/missing", FixtureReply::json(404, R"({"errcode":9})"));

    Dic ok = Fetch(url("/ok"));
    EXPECT_EQ(ok.get<int>("code", -1), 0);
    EXPECT_EQ(ok.get<QString>("message", ""), "OK");
    EXPECT_EQ(ok.get<int>("httpCode", -1), 200);
    EXPECT_EQ(ok.get<QByteArray>("httpData", ""), "body");
    // On success the key is absent, not 0, so its presence alone marks a failure.
    EXPECT_EQ(ok.count("errorCode"), 0u);

    Dic empty = Fetch(url("/empty"));
    EXPECT_EQ(empty.get<int>("code", -1), 0);
    // A 204 is a success at this level, even without a body; it is up to the caller to want more.
    EXPECT_EQ(empty.get<int>("httpCode", -1), 204);

    Dic missing = Fetch(url("/missing"));
    EXPECT_EQ(missing.get<int>("code", -1), 1);
    EXPECT_EQ(missing.get<int>("httpCode", -1), 404);
    // The body of an error answer is handed on too, so a caller can read the origin's own error
    // record.
    EXPECT_EQ(missing.get<QByteArray>("httpData", ""), R"({"errcode":9})");
    const QString errorText = missing.get<QString>("errorMessage", "");
    EXPECT_TRUE(errorText.contains(QStringLiteral("Not Found"))) << errorText.toStdString();
    // The message is a fixed prefix followed by the same text that `errorMessage` holds.
    EXPECT_EQ(missing.get<QString>("message", ""), QStringLiteral("http_request_error_") + errorText);
    EXPECT_EQ(missing.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::ContentNotFoundError));
}

TEST_F(HttpClientTest, RedirectsEndAtTheLastAddressAndAreBounded)
{
    // Builds the chain /r1 to /r7, each address pointing to the next. Starting at /r2 takes five
    // hops and at /r1 six, which puts the limit exactly between the two.
    for (int i = 1; i <= 6; ++i)
        origin.redirect("/r" + QByteArray::number(i), "/r" + QByteArray::number(i + 1), 302);
    origin.on("GET", "/r7", FixtureReply::text(200, "end"));
    origin.redirect("/tofile", "file:///etc/hostname", 302);

    Dic five = Fetch(url("/r2"));
    EXPECT_EQ(five.get<int>("code", -1), 0);
    // After redirects `httpUrl` names the address that answered, not the one asked for.
    EXPECT_EQ(five.get<QString>("httpUrl", ""), url("/r7"));
    EXPECT_EQ(five.get<QByteArray>("httpData", ""), "end");

    Dic six = Fetch(url("/r1"));
    EXPECT_EQ(six.get<int>("code", -1), 1);
    EXPECT_EQ(six.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::TooManyRedirectsError));

    Dic local = Fetch(url("/tofile"));
    EXPECT_EQ(local.get<int>("code", -1), 1);
    EXPECT_FALSE(local.get<QString>("httpUrl", "").startsWith(QStringLiteral("file:")));
    // /etc/hostname normally holds the machine's name, so finding it in the data would show that
    // the redirect had been followed into the local file.
    EXPECT_FALSE(local.get<QByteArray>("httpData", "").contains(QSysInfo::machineHostName().toUtf8()));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched)
{
    const QStringList refused = {QStringLiteral("file:///etc/hostname"), QStringLiteral("qrc:/x.m3u8"),
                                 QStringLiteral("ftp://127.0.0.1:%1/x").arg(origin.port()),
                                 QStringLiteral("data:text/plain,hello")};
    for (const QString &address : refused) {
        SCOPED_TRACE(address.toStdString());
        Dic result = Fetch(address);
        EXPECT_EQ(result.get<int>("code", -1), 1);
        EXPECT_EQ(result.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::ProtocolUnknownError));
        EXPECT_TRUE(result.get<QString>("message", "").startsWith(QStringLiteral("http_request_error_")));
        // With "x" as the fallback a missing key would fail the check, so `httpData` has to be
        // present and empty.
        EXPECT_EQ(result.get<QByteArray>("httpData", "x"), QByteArray());
        Dic here = FetchHere(address);
        EXPECT_EQ(here.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::ProtocolUnknownError));
        EXPECT_EQ(here.get<QByteArray>("httpData", "x"), QByteArray());
    }
    // The ftp address carries the origin's own port, so an attempt to connect would be counted
    // here. The scheme is refused before any connection is made.
    EXPECT_EQ(origin.connectionCount(), 0);
}

TEST_F(HttpClientTest, CdnAddressesComeFromExactlyNamedFields)
{
    struct Case {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> fields;
        QString sip;
        QString cip;
    };
    // Spaces around a value are dropped, names match only in lower case, and the last of two equal
    // names counts. A missing field gives an empty string and not a missing key, which the
    // fallback "unset" would reveal.
    const std::vector<Case> cases = {
        {"plain", {{"cdnsip", " 1.1.1.1 "}, {"cdncip", "2.2.2.2"}}, "1.1.1.1", "2.2.2.2"},
        {"capitals", {{"CDNSIP", "1.1.1.1"}, {"Cdncip", "2.2.2.2"}}, "", ""},
        {"later wins", {{"cdnsip", "1.1.1.1"}, {"cdnsip", "3.3.3.3"}}, "3.3.3.3", ""},
        {"absent", {}, "", ""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        FixtureReply reply = FixtureReply::text(200, "x");
        for (const auto &field : test.fields)
            reply.withHeader(field.first, field.second);
        // Registering /cdn again replaces the previous case's reply.
        origin.on("GET", "/cdn", reply);
        Dic result = Fetch(url("/cdn"));
        EXPECT_EQ(result.get<QString>("cdnsip", "unset"), test.sip);
        EXPECT_EQ(result.get<QString>("cdncip", "unset"), test.cip);
    }
}

TEST_F(HttpClientTest, AnswersComeWholeHoweverTheyTravel)
{
    // The playlist is 3033 bytes long, more than the two listed chunks of 700 together, so the
    // chunked answer cannot be complete with its first part.
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n" + QByteArray(3000, '#') + "\n";
    origin.on("GET", "/gzip", FixtureReply::text(200, playlist).withGzip());
    origin.on("GET", "/chunked", FixtureReply::text(200, playlist).withChunks({700, 700}, 5));
    origin.on("GET", "/hop", FixtureReply::redirect(302, "/final").withHeader("cdnsip", "9.9.9.9"));
    origin.on("GET", "/final", FixtureReply::text(200, playlist).withHeader("cdncip", "2.2.2.2"));
    origin.on("GET", "/drop", FixtureReply::drop());
    const struct
    {
        const char *path;
        int code;
        const char *finalPath;
        const char *sip;
        const char *cip;
    } cases[] = {
        {"/gzip", 0, "/gzip", "", ""},
        {"/chunked", 0, "/chunked", "", ""},
        // The fields of the answer that ends the redirects, not of the hop before it.
        {"/hop", 0, "/final", "", "2.2.2.2"},
        {"/drop", 1, "/drop", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const Dic result = Fetch(url(c.path));
        EXPECT_EQ(result.get<int>("code", -1), c.code) << result.get<QString>("message", "").toStdString();
        // A failed request still names its address, as /drop shows.
        EXPECT_EQ(result.get<QString>("httpUrl", ""), url(c.finalPath));
        // The gzip case is compared with the plain playlist as well, so the caller gets it already
        // unpacked. A dropped connection leaves the data present but empty.
        EXPECT_EQ(result.get<QByteArray>("httpData", "x"), c.code == 0 ? playlist : QByteArray());
        EXPECT_EQ(result.get<QString>("cdnsip", "unset"), QString::fromLatin1(c.sip));
        EXPECT_EQ(result.get<QString>("cdncip", "unset"), QString::fromLatin1(c.cip));
    }

    // Nothing listens on this port, so the failure comes from the connection itself and no HTTP
    // answer is involved.
    const Dic refused = Fetch(QStringLiteral("http://127.0.0.1:%1/x.m3u8").arg(testkit::closedPort()));
    EXPECT_EQ(refused.get<int>("code", -1), 1);
    EXPECT_EQ(refused.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::ConnectionRefusedError));
}

// A caller without an event loop of its own is served by the proxy's loop thread.
TEST_F(HttpClientTest, ACallerWithoutAnEventLoopIsServedToo)
{
    origin.on("GET", "/ok", FixtureReply::text(200, "body"));
    origin.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(1500));
    Dic fetched;
    Dic late;
    // A std::thread brings no Qt event loop, and the join below blocks the test's own thread, so
    // neither of the two can drive these requests. The Dics are read only after the join, when the
    // thread no longer writes to them.
    std::thread caller([&] {
        SimpleGet(url("/ok"), fetched, 5000);
        SimpleGet(url("/slow"), late, 300);
    });
    caller.join();
    EXPECT_EQ(fetched.get<QByteArray>("httpData", ""), "body");
    // The limit of 300 ms passes long before the origin's 1500 ms delay is over.
    EXPECT_EQ(late.get<int>("code", -1), 2);
    EXPECT_EQ(Fetch(url("/ok")).get<QByteArray>("httpData", ""), "body");
}

TEST_F(HttpClientTest, TimeLimitWinsAndALateReplyChangesNothing)
{
    // The limit of 1500 ms ends the call 500 ms before the answer is due. The wait of 1000 ms
    // further down, whose condition is never true, then carries the test to about 2500 ms with the
    // event loop running, so a late reply has its chance to do harm.
    origin.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(2000));
    origin.on("GET", "/fast", FixtureReply::text(200, "fast"));

    Dic result;
    ASSERT_EQ(SimpleGet(url("/slow"), result, 1500), 0);
    // Exactly `code` and `message`: a timed-out request reports no status, address or data.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.get<int>("code", -1), 2);
    EXPECT_EQ(result.get<QString>("message", ""), "timeout(1500ms)");

    // Well past the moment the origin answers, the result is still the time limit's.
    waitUntil([] { return false; }, 1000);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result.get<int>("code", -1), 2);

    // The loop is free for the next request.
    EXPECT_EQ(Fetch(url("/fast"), 3000).get<QByteArray>("httpData", ""), "fast");
}

// An answer without end, or far larger than any playlist, is refused as it grows: a failed
// fetch in its time limit, the memory it takes bounded, the loop free for the next request.
TEST_F(HttpClientTest, AnAnswerPastAnyPlaylistsSizeIsRefused)
{
    origin.on("GET", "/endless", FixtureReply::text(200, QByteArray(64 * 1024, '#')).withEndlessBody());
    // One megabyte over the limit, so this body is finite and still too large, while /endless
    // never finishes at all.
    origin.on("GET", "/huge", FixtureReply::text(200, QByteArray(int(kSimpleGetLimitBytes) + 1024 * 1024, '#')));
    origin.on("GET", "/fast", FixtureReply::text(200, "fast"));
    for (const char *path : {"/endless", "/huge"}) {
        SCOPED_TRACE(path);
        // Measured anew for each path, so that one answer's memory is not charged to the other.
        const qint64 before = ResidentMb();
        const Dic result = Fetch(url(path), 4005);
        // Code 1 and not 2: the size ended the request, not the time limit of about four seconds.
        EXPECT_EQ(result.get<int>("code", -1), 1);
        EXPECT_TRUE(result.get<QString>("message", "").contains("larger than"))
            << result.get<QString>("message", "").toStdString();
        // What had arrived before the refusal is not handed out as if it were a playlist; the key
        // is missing altogether.
        EXPECT_EQ(result.count("httpData"), 0u);
        EXPECT_LT(ResidentMb() - before, 256) << "MB taken by the answer";
        EXPECT_EQ(Fetch(url("/fast"), 3000).get<QByteArray>("httpData", ""), "fast");
    }
}

TEST_F(HttpClientTest, DownloadsReportChunksWithTheAnnouncedSize)
{
    const QByteArray body(5000, 'z');
    // A chunked answer carries no Content-Length, so its size is unknown and reported as -1. The
    // second answer arrives in parts too but announces its 5000 bytes.
    origin.on("GET", "/chunked", FixtureReply::text(200, body).withChunks({1000}, 20));
    origin.on("GET", "/sized", FixtureReply::text(200, body).withPieces({1000}, 20));

    for (const char *path : {"/chunked", "/sized"}) {
        SCOPED_TRACE(path);
        QByteArray received;
        QList<long long> totals;
        bool finished = false;
        Dic end;
        // The callbacks write to the locals above, which are declared first and therefore still
        // exist when the download object is destroyed.
        HttpDownload download(
            HttpRequestManager::ForCurrentThread()->Get(url(path)),
            [&](QByteArray chunk, Dic dic) {
                received += chunk;
                // The fallback -2 differs from both expected values, so a missing key cannot pass
                // for "size unknown".
                totals.append(dic.get<long long>("totalSize", -2));
                EXPECT_EQ(dic.get<int>("httpCode", -1), 200);
                return 0;
            },
            [&](Dic dic) {
                end = std::move(dic);
                finished = true;
            },
            nullptr);
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        EXPECT_EQ(received, body);
        // The closing record has an empty `httpData`: the body travels only through the chunk
        // callback and is not delivered a second time.
        EXPECT_EQ(end.get<QByteArray>("httpData", "x"), QByteArray());
        ASSERT_FALSE(totals.isEmpty());
        const long long expected = QByteArray(path) == "/chunked" ? -1 : body.size();
        for (long long total : totals)
            EXPECT_EQ(total, expected);
    }
}

// A player waiting on a segment passed through gets each part as it arrives: a part that comes
// soon after the one before is not held back until the next (Qt's progress signal, which is
// spaced 100 ms apart, would keep it until more arrived or the body ended).
TEST_F(HttpClientTest, DownloadsHandOnAPartThatFollowsCloseBehindAnother)
{
    // A bare socket server lets the test choose the moment at which each part is written.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Set by the newConnection handler once the download connects, hence the null check in the
    // wait below. The socket belongs to the server.
    QTcpSocket *peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { peer = server.nextPendingConnection(); });
    const QByteArray part(1000, 'p');
    QByteArray received;
    bool finished = false;
    HttpDownload download(
        HttpRequestManager::ForCurrentThread()->Get(QStringLiteral("http://127.0.0.1:%1/ts").arg(server.serverPort())),
        [&](const QByteArray &chunk, const Dic &) {
            received += chunk;
            return 0;
        },
        [&](const Dic &) { finished = true; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return peer && peer->bytesAvailable() > 0; }));
    // The announced 3000 bytes are three parts of 1000, so the body stays incomplete, and the
    // download unfinished, until the third is written.
    peer->write("HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + part);
    ASSERT_TRUE(waitUntil([&] { return received.size() == part.size(); }));
    // Written as soon as the first part has been handed on, which makes it the part that follows
    // close behind. If it were held back until more data came, the next wait would run out,
    // because nothing more is sent before it ends.
    peer->write(part);
    // The third part is sent only once the second has been handed on.
    EXPECT_TRUE(waitUntil([&] { return received.size() == 2 * part.size(); }, 2000));
    peer->write(part);
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(received, part + part + part);
}

// Keeps an HTTPS and a plain server side by side, so that a redirect can try to lead from one to
// the other.
class HttpClientTlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = QSslConfiguration::defaultConfiguration();
        ASSERT_TRUE(secure.start());
        ASSERT_TRUE(plain.start());
    }
    // Both settings changed by Trust apply to the whole process. TearDown also runs after a failed
    // ASSERT, so they do not leak into later tests.
    void TearDown() override
    {
        OriginClient::TrustOnly(QString());
        QSslConfiguration::setDefaultConfiguration(saved);
    }

    // Both clients: the playlists' and the segments'.
    void Trust(const QString &caPath)
    {
        OriginClient::TrustOnly(caPath);
        // Starts from the saved configuration and replaces its list of authorities, so a second
        // call swaps the trusted authority and does not add to the first.
        QSslConfiguration tls = saved;
        tls.setCaCertificates(QSslCertificate::fromPath(caPath));
        QSslConfiguration::setDefaultConfiguration(tls);
    }

    QSslConfiguration saved;
    FixtureServer secure{FixtureServer::Scheme::Https};
    FixtureServer plain;
};

TEST_F(HttpClientTlsTest, CertificatesAreVerifiedAndNoRedirectLeavesTls)
{
    secure.on("GET", "/ok", FixtureReply::text(200, "secret"));
    // Leads from HTTPS to an http address, the step down that has to be refused.
    secure.redirect("/down", plain.url(QStringLiteral("/x")).toUtf8(), 302);
    plain.on("GET", "/x", FixtureReply::text(200, "in clear"));

    // The test authority is trusted only inside this test.
    Trust(secure.caCertificatePath());
    Dic trusted;
    SimpleGet(secure.url(QStringLiteral("/ok")), trusted, 5000);
    EXPECT_EQ(trusted.get<int>("code", -1), 0);
    EXPECT_EQ(trusted.get<QByteArray>("httpData", ""), "secret");

    Dic downgraded;
    SimpleGet(secure.url(QStringLiteral("/down")), downgraded, 5000);
    EXPECT_EQ(downgraded.get<int>("code", -1), 1);
    // The error names the redirect itself, which tells this refusal from a certificate or
    // connection failure.
    EXPECT_EQ(downgraded.get<int>("errorCode", -1), static_cast<int>(QNetworkReply::InsecureRedirectError));

    // Another server, as a client may keep a connection's TLS settings while it is cached.
    FixtureServer other{FixtureServer::Scheme::Https};
    ASSERT_TRUE(other.start());
    other.on("GET", "/ok", FixtureReply::text(200, "secret"));
    // From here on an authority is trusted that did not sign the server's certificate, so the same
    // kind of request that succeeded above must now fail.
    Trust(other.untrustedCaCertificatePath());
    Dic refused;
    SimpleGet(other.url(QStringLiteral("/ok")), refused, 5000);
    EXPECT_EQ(refused.get<int>("code", -1), 1);
    // The failure comes during the TLS handshake, before a request is sent, so no part of the body
    // reaches the caller.
    EXPECT_EQ(refused.get<QByteArray>("httpData", ""), QByteArray());
    // The plain server was never asked: the downgrade was stopped before the redirect was
    // followed.
    EXPECT_EQ(plain.requestCount(), 0);
}

} // namespace
