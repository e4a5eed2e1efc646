/*
 * Runs ComNetTool's HTTP calls against a local FixtureServer and compares what went over the wire
 * with what the caller gets back. A test registers replies by method and path, makes a blocking
 * call, then reads the recorded requests and the result. HttpRequestBase returns the full
 * CHttpResponse, while the GetHttpInfo overloads return the body alone or paired with an error
 * record. When the transfer itself fails, the status field holds libcurl's error code instead of
 * an HTTP status. The log tests also swap the process-wide Qt message handler and search the lines
 * gathered in g_log.
 */
#include "Common/config/comconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/clientsettings.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"

#include "Common/tests/settingsfixture.h"
#include "TestKit/fixtureserver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

// A temporary user: every transfer reads the settings (debug proxy switch).
class CurlTransport : public orvatest::SettingsTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because transfers read the settings it provides.
        orvatest::SettingsTest::SetUp();
        // The empty method matches any request method. The reply repeats method and body, so the
        // returned text alone shows what was sent.
        server.on("", "/echo", [](const RecordedRequest &r) {
            return FixtureReply::text(200, r.method + " " + r.body);
        });
        ASSERT_TRUE(server.start());
    }
    std::string url(const char *path) const { return server.url(path).toStdString(); }

    // GoogleTest builds a new fixture for every test, so routes and recorded requests never carry
    // over.
    FixtureServer server;
};

TEST_F(CurlTransport, MethodFollowsTheBody)
{
    // method is what the caller asks for and wireMethod what the server must see. An empty body
    // turns the request into a GET, whatever was asked.
    struct Case { std::string method; std::string body; QByteArray wireMethod; };
    const Case cases[] = {
        {"GET", "", "GET"},
        {"POST", "", "GET"},      // no body, no POST
        {"DELETE", "", "GET"},
        {"get", "a=1", "POST"},   // a body makes a GET a POST
        {"POST", "a=1&b=2", "POST"},
        {"PUT", "x", "PUT"},
        {"PATCH", "{\"k\":1}", "PATCH"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method + " " + c.body);
        // Forgets the previous case, so that the count of 1 and request(0) belong to this one.
        server.clearRequests();
        const std::string reply = ComNetTool::GetHttpInfo(url("/echo"), c.method, 5, c.body);
        ASSERT_EQ(server.requestCount(), 1);
        const RecordedRequest seen = server.request(0);
        EXPECT_EQ(seen.method, c.wireMethod);
        EXPECT_EQ(seen.body.toStdString(), c.body);
        EXPECT_EQ(reply, c.wireMethod.toStdString() + " " + c.body);
    }
}

TEST_F(CurlTransport, BodyIsSentAndReceivedWhole)
{
    // The length is given because a string built from the bare literal would end at the zero byte.
    // The test fails if either direction treats the body as a C string.
    const std::string body("a\0b", 3);
    server.on("POST", "/bin", FixtureReply::text(200, QByteArray("x\0y", 3)));
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/bin"), "POST", 5, body), std::string("x\0y", 3));
    EXPECT_EQ(server.request(0).body, QByteArray("a\0b", 3));
}

TEST_F(CurlTransport, HttpPostRequestPostsOnlyWithABody)
{
    EXPECT_EQ(ComNetTool::HttpPostRequest(url("/echo"), "q=1"), "POST q=1");
    // With no body the call goes out as GET. The trailing space comes from the echo route, which
    // puts one between the method and the empty body.
    EXPECT_EQ(ComNetTool::HttpPostRequest(url("/echo"), ""), "GET ");
}

TEST_F(CurlTransport, EmptyUrlSendsNothing)
{
    // An empty address yields an empty string without any request leaving.
    EXPECT_EQ(ComNetTool::GetHttpInfo("", "GET", 5, ""), "");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(CurlTransport, StatusesOtherThan200AreFailures)
{
    server.on("GET", "/created", FixtureReply::json(201, "{\"id\":1}"));
    server.on("GET", "/empty", FixtureReply::text(204, ""));
    server.on("GET", "/missing", FixtureReply::json(404, "{\"errcode\":12,\"errmsg\":\"bad\"}"));
    server.on("GET", "/boom", FixtureReply::text(500, "<html><body>oops</body></html>", "text/html"));
    struct Case { const char *path; int status; std::string errMsg; };
    // Even 201 and 204 count as failures, and the body is withheld from getResponse(). The 404
    // body with errcode and errmsg is passed on as the message; the other replies get the fixed
    // text.
    const Case cases[] = {
        {"/created", 201, "http error"},
        {"/empty", 204, "http error"},
        {"/missing", 404, "{\"errcode\":12,\"errmsg\":\"bad\"}"},
        {"/boom", 500, "http error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(url(c.path), "GET", 5));
        EXPECT_EQ(r.getHttpStatus(), c.status);
        EXPECT_EQ(r.getErrMsg(), c.errMsg);
        EXPECT_EQ(r.getResponse(), "");
        EXPECT_TRUE(r.getCookies().empty());
    }
}

TEST_F(CurlTransport, ErrorRecordsOfBothOverloads)
{
    server.on("GET", "/missing", FixtureReply::json(404, "{\"errcode\":12,\"errmsg\":\"bad\"}"));
    server.on("GET", "/boom", FixtureReply::text(500, "<html></html>", "text/html"));
    server.on("GET", "/ok", FixtureReply::text(200, "fine"));

    HttpHeaderList headers;
    // The overload that takes a header list also splits the JSON error body. Status 404 with
    // errcode 12 gives the code "C-404_12", and errmsg "bad" gives the message "C-404_bad".
    auto missing = ComNetTool::GetHttpInfo(CNetworkRequest(url("/missing"), "GET", 5), headers);
    EXPECT_EQ(missing.first, "");
    EXPECT_EQ(int(missing.second.getErrType()), 1090);
    EXPECT_EQ(missing.second.getErrCode(), "C-404_12");
    EXPECT_EQ(missing.second.getErrMsg(), "C-404_bad");
    EXPECT_EQ(missing.second.getHttpStatus(), 404);
    EXPECT_EQ(missing.second.getErrUrl().toStdString(), url("/missing"));
    // Headers are handed out for a failed request too.
    EXPECT_FALSE(headers.isEmpty());

    auto boom = ComNetTool::GetHttpInfo(CNetworkRequest(url("/boom"), "GET", 5));
    EXPECT_EQ(int(boom.second.getErrType()), 1090);
    EXPECT_EQ(boom.second.getErrMsg(), "http error");
    EXPECT_EQ(boom.second.getHttpStatus(), 500);

    // Same reply through the overload without headers: the JSON text arrives unsplit as the
    // message.
    auto plain = ComNetTool::GetHttpInfo(CNetworkRequest(url("/missing"), "GET", 5));
    EXPECT_EQ(plain.second.getErrMsg(), "{\"errcode\":12,\"errmsg\":\"bad\"}");

    auto ok = ComNetTool::GetHttpInfo(CNetworkRequest(url("/ok"), "GET", 5), headers);
    EXPECT_EQ(ok.first, "fine");
    EXPECT_EQ(int(ok.second.getErrType()), 0);
    EXPECT_EQ(ok.second.getHttpStatus(), 200);
    EXPECT_EQ(ok.second.getErrMsg(), "fine"); // this overload carries the body as its message

    // On success this overload leaves the message empty, unlike the one above, so a filled message
    // alone does not mean failure.
    auto okPlain = ComNetTool::GetHttpInfo(CNetworkRequest(url("/ok"), "GET", 5));
    EXPECT_EQ(int(okPlain.second.getErrType()), 0);
    EXPECT_EQ(okPlain.second.getErrMsg(), "");
}

TEST_F(CurlTransport, TimeoutIsLibcurlsCode)
{
    server.on("GET", "/slow", FixtureReply::text(200, "late").withDelay(3000));
    QElapsedTimer clock;
    clock.start();
    auto result = ComNetTool::GetHttpInfo(CNetworkRequest(url("/slow"), "GET", 1));
    // The bound lies between the 1 second timeout and the 3 second reply delay, so passing shows
    // that the timeout ended the call.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(result.first, "");
    // 28 is libcurl's operation-timed-out code, stored where an HTTP status would otherwise be.
    EXPECT_EQ(result.second.getHttpStatus(), 28);
    EXPECT_EQ(int(result.second.getErrType()), 1090);
    EXPECT_EQ(result.second.getErrMsg(), "Timeout was reached");
}

TEST_F(CurlTransport, RefusedConnectionIsLibcurlsCode)
{
    // Started and stopped only to learn a port that was free a moment ago and now has no listener.
    FixtureServer closed;
    ASSERT_TRUE(closed.start());
    const std::string address = closed.url("/x").toStdString();
    closed.stop();
    const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(address, "GET", 5));
    // 7 is libcurl's code for a failed connection.
    EXPECT_EQ(r.getHttpStatus(), 7);
    EXPECT_FALSE(r.getErrMsg().empty());
}

TEST_F(CurlTransport, RedirectsAreFollowedWithinBounds)
{
    server.on("GET", "/target", FixtureReply::text(200, "arrived"));
    server.redirect("/hop", "/target", 302);
    // A relative Location is resolved against the request's own path, so "target" leads to
    // /target.
    server.redirect("/relative", "target", 301);
    // Builds /chain0 to /chain7, each pointing to the next. Starting at /chain2 takes 5 hops and
    // must succeed; starting at /chain0 takes 7 and must fail.
    for (int i = 0; i < 7; ++i)
        server.redirect(QByteArray("/chain") + QByteArray::number(i),
                        QByteArray("/chain") + QByteArray::number(i + 1), 302);
    server.on("GET", "/chain7", FixtureReply::text(200, "end of chain"));
    // The server may only redirect to web addresses. Without that rule a reply could make the
    // client read a local file.
    server.redirect("/tofile", "file:///etc/hostname", 302);
    server.redirect("/toftp", "ftp://127.0.0.1/x", 302);

    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/hop"), "GET", 5, ""), "arrived");
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/relative"), "GET", 5, ""), "arrived");
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/chain2"), "GET", 5, ""), "end of chain"); // 5 hops
    const CHttpResponse tooMany = ComNetTool::HttpRequestBase(CNetworkRequest(url("/chain0"), "GET", 5));
    EXPECT_EQ(tooMany.getHttpStatus(), 47); // too many redirects
    EXPECT_EQ(tooMany.getResponse(), "");
    for (const char *path : {"/tofile", "/toftp"}) {
        const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(url(path), "GET", 5));
        EXPECT_EQ(r.getHttpStatus(), 1) << path; // unsupported protocol
        EXPECT_EQ(r.getResponse(), "");
    }
}

TEST_F(CurlTransport, PostRedirectBecomesGetWithoutTheBody)
{
    server.redirect("/form", "/echo", 302);
    // The 302 turns the POST into a GET and drops the body, so the form data does not reach the
    // redirect target.
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/form"), "POST", 5, "secret=1"), "GET ");
}

TEST_F(CurlTransport, OnlyWebAddressesAreFetched)
{
    // The scheme rule applies to the first address as well as to redirects. Code 1 is libcurl's
    // unsupported-protocol error.
    for (const char *address : {"file:///etc/hostname", "ftp://127.0.0.1/", "dict://127.0.0.1/"}) {
        const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(address, "GET", 2));
        EXPECT_EQ(r.getHttpStatus(), 1) << address;
        EXPECT_EQ(r.getResponse(), "") << address;
    }
}

TEST_F(CurlTransport, HeadersGoOutAndComeBackUnchanged)
{
    // Sends the received header values back as the body, so one exchange checks both directions.
    server.on("GET", "/headers", [](const RecordedRequest &r) {
        return FixtureReply::text(200, r.header("X-Trace") + "|" + r.header("lastcdnid"))
            .withHeader("X-Echo", "  spaced value");
    });
    CNetworkRequest request(url("/headers"), "GET", 5);
    EXPECT_TRUE(request.putHeader("X-Trace", "t1"));
    // A repeated name is rejected, not overwritten, and the return value tells the caller so. The
    // reply below starts with "t1", not "t2".
    EXPECT_FALSE(request.putHeader("X-Trace", "t2")); // the first value stays
    EXPECT_TRUE(request.putHeader("x-trace", "other")); // another name by case
    EXPECT_TRUE(request.putHeader("lastcdnid", "0"));
    HttpHeaderList headers;
    auto result = ComNetTool::GetHttpInfo(request, headers);
    EXPECT_EQ(result.first, "t1|0");
    // Without this flag a missing X-Echo header would let the loop pass unnoticed.
    bool found = false;
    for (const auto &pair : headers) {
        if (pair.first == "X-Echo") {
            // The value is kept raw: the space after the colon, the two leading spaces of the
            // value itself, and the line ending. Callers have to trim it themselves.
            EXPECT_EQ(pair.second, QByteArray("   spaced value\r\n"));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(CurlTransport, UserAgentNamesVersionAndSystem)
{
    // The version is set before the call because the User-Agent header is built from it.
    ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
    ComNetTool::GetHttpInfo(url("/echo"), "GET", 5, "");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).header("User-Agent").toStdString(),
              "PKETU/2.1.0.1/" + ComTool::getSystemInfo());
}

// A transfer with settings taken beforehand sends those and needs no live settings object.
TEST_F(CurlTransport, SettingsTakenBeforehandOutliveTheirObjects)
{
    ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
    ClientSettings settings = ClientSettings::current();
    EXPECT_EQ(settings.userAgent, "PKETU/2.1.0.1/" + ComTool::getSystemInfo());
    // Changed to a text that the live objects would not produce, so the header seen by the server
    // proves which source was used.
    settings.userAgent = "Taken/1";
    // Both shared objects are gone before the transfer starts, so it has only the settings passed
    // in to work with.
    ComConfig::freeinstance();
    ComVersionInfo::freeinstance();
    const CHttpResponse response = httpRequestWithSettings(CNetworkRequest(url("/echo"), "GET", 5), settings);
    EXPECT_EQ(response.getResponse(), "GET ");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).header("User-Agent").toStdString(), "Taken/1");
    // peekInstance() reports the object without creating it. A null here shows that the transfer
    // did not bring either object back.
    EXPECT_EQ(ComConfig::peekInstance(), nullptr);
    EXPECT_EQ(ComVersionInfo::peekInstance(), nullptr);
}

TEST_F(CurlTransport, CookiesLiveForOneTransfer)
{
    // The cookie is set on the redirect reply itself, so it has to be stored between the two hops
    // to reach /home.
    server.on("GET", "/login", FixtureReply::redirect(302, "/home")
                                   .withHeader("Set-Cookie", "userSeqId=abc; Path=/; HttpOnly"));
    // Returns the Cookie header it received as the body, then sets a second cookie.
    server.on("GET", "/home", [](const RecordedRequest &r) {
        return FixtureReply::text(200, r.header("Cookie")).withHeader("Set-Cookie", "verifycode=xyz; Path=/");
    });
    const CHttpResponse first = ComNetTool::HttpRequestBase(CNetworkRequest(url("/login"), "GET", 5));
    EXPECT_EQ(first.getResponse(), "userSeqId=abc"); // carried across the redirect
    ASSERT_EQ(first.getCookies().size(), 2u);
    // The two entries are joined before searching, so the test does not depend on their order.
    std::string all = first.getCookies()[0] + "\n" + first.getCookies()[1];
    // Cookies come in the Netscape cookie file format: fields separated by tabs, with "#HttpOnly_"
    // before the domain of an HttpOnly cookie.
    EXPECT_NE(all.find("#HttpOnly_127.0.0.1"), std::string::npos) << all;
    EXPECT_NE(all.find("userSeqId\tabc"), std::string::npos) << all;
    EXPECT_NE(all.find("verifycode\txyz"), std::string::npos) << all;
    // Set-Cookie lines are ordinary header pairs as well.
    int setCookies = 0;
    for (const auto &pair : first.getHeaderList())
        setCookies += pair.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0;
    // One comes from the redirect and one from the final reply, so the header list covers every
    // hop.
    EXPECT_EQ(setCookies, 2);

    // Nothing is kept for the next call.
    const CHttpResponse second = ComNetTool::HttpRequestBase(CNetworkRequest(url("/home"), "GET", 5));
    // /home returns the Cookie header it got. An empty body means that neither cookie of the first
    // call was sent again.
    EXPECT_EQ(second.getResponse(), "");
}

TEST_F(CurlTransport, EmptyOkReplyStillGivesCookies)
{
    // An empty body with status 200 is a success, unlike the 204 case, and its cookies must not be
    // lost.
    server.on("GET", "/blank", FixtureReply::text(200, "").withHeader("Set-Cookie", "a=1"));
    const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(url("/blank"), "GET", 5));
    EXPECT_EQ(r.getHttpStatus(), 200);
    EXPECT_EQ(r.getResponse(), "");
    EXPECT_EQ(r.getErrMsg(), "");
    EXPECT_EQ(r.getCookies().size(), 1u);
}

TEST_F(CurlTransport, RepliesBeyondTheCapFail)
{
    const QByteArray big(200 * 1024, 'z');
    server.on("GET", "/big", FixtureReply::text(200, big));
    // A chunked reply does not announce its total length, so the cap also has to hold while the
    // pieces arrive.
    server.on("GET", "/bigchunked", FixtureReply::text(200, big).withChunks({4096}));
    // The limit is shared by all transfers, so the old value must be put back for later tests. The
    // checks in between use EXPECT, which does not leave the function before that happens.
    const std::size_t saved = ComNetTool::replySizeLimit();
    ComNetTool::setReplySizeLimit(64 * 1024);
    for (const char *path : {"/big", "/bigchunked"}) {
        const CHttpResponse r = ComNetTool::HttpRequestBase(CNetworkRequest(url(path), "GET", 5));
        EXPECT_EQ(r.getHttpStatus(), 63) << path; // maximum file size exceeded
        EXPECT_EQ(r.getResponse(), "") << path;
    }
    ComNetTool::setReplySizeLimit(saved);
    // The same 204800-byte reply passes under the restored limit, so the failures above came from
    // the cap and not from the route.
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/bigchunked"), "GET", 5, "").size(), big.size());
}

TEST(ComNetToolReplyBuffer, GrowsUpToTheCapAndNeverPastIt)
{
    // Reply chunks as libcurl hands them, of a body that never ends.
    struct Case { std::size_t cap; std::size_t chunk; };
    // Covers a cap that is not a multiple of the chunk, one that is, tiny chunks, and one chunk
    // that fills the cap exactly. With 1000000 and 16384, 61 chunks fit (999424 bytes) and the
    // 62nd is refused.
    const Case cases[] = {{1000000, 16384}, {1 << 20, 16384}, {1000000, 7}, {100, 100}};
    for (const Case &c : cases) {
        std::string buffer;
        const std::string chunk(c.chunk, 'x');
        std::size_t kept = 0;
        while (ComNetTool::appendWithinCap(buffer, chunk.data(), chunk.size(), c.cap)) {
            kept += chunk.size();
            // Capacity is checked as well as size, since a string may reserve far more than it
            // holds when it grows, and that memory must stay under the cap too.
            ASSERT_LE(buffer.capacity(), c.cap) << c.cap << "/" << c.chunk << " at " << kept;
        }
        // A refused chunk must leave the buffer as it was, with no part of it appended.
        EXPECT_EQ(buffer.size(), kept) << c.cap << "/" << c.chunk;
        // The refusal must come no earlier than needed: one more chunk would really have passed
        // the cap.
        EXPECT_GT(kept + chunk.size(), c.cap) << c.cap << "/" << c.chunk;
        EXPECT_EQ(buffer, std::string(kept, 'x'));
    }
}

TEST(ComNetToolDomain, HostOfAnAddress)
{
    struct Case { std::string url; std::string host; };
    // The host is the text between "://" and the next slash, with the port kept. If the scheme or
    // that slash is missing, the result is empty.
    const Case cases[] = {
        {"https://vdn.example.org/api/x?y=1", "vdn.example.org"},
        {"http://127.0.0.1:8080/p", "127.0.0.1:8080"},
        {"http://host.example", ""},
        {"http://", ""},
        {"no-scheme/path", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComNetTool::GetDomainFromUrl(c.url), c.host) << c.url;
}

// At namespace scope because the Qt message handler is a plain function without an object. The
// unnamed namespace keeps it apart from the list of the same name in the network watch tests.
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

TEST_F(CurlTransport, LogLinesHoldNoSecrets)
{
    server.on("POST", "/login", FixtureReply::text(200, "ok")
                                    .withHeader("Set-Cookie", "userSeqId=cookievalue42; Path=/"));
    server.on("GET", "/fail", FixtureReply::text(500, "x"));
    g_log.clear();
    QtMessageHandler previous = qInstallMessageHandler(collect);
    // Each marker stands for one route into the log: the query, the posted body, the reply's
    // cookie and, in the next call, the query of a failing request.
    ComNetTool::GetHttpInfo(url("/login?user=u&password=hunter2"), "POST", 5, "phone=1&smscode=314159");
    ComNetTool::GetHttpInfo(url("/fail?token=tok77"), "GET", 5, "");
    // Restored before the checks, so that their own output does not land in g_log.
    qInstallMessageHandler(previous);
    const QString all = g_log.join('\n');
    // These three lines must be present. Without them the search below would also pass if nothing
    // had been logged.
    EXPECT_TRUE(all.contains("logkey_http Http request url:")) << all.toStdString();
    EXPECT_TRUE(all.contains("logkey_http response header:")) << all.toStdString();
    EXPECT_TRUE(all.contains("Http error code:")) << all.toStdString();
    for (const char *secret : {"hunter2", "314159", "cookievalue42", "tok77"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();
}

// A request that carries credentials: no redirect is followed, nothing of it but the host
// reaches the log, and it goes nowhere but https or a loopback host.
TEST_F(CurlTransport, SensitiveRequestsStayPrivate)
{
    server.on("POST", "/account", FixtureReply::text(200, "reply-rsecret")
                                      .withHeader("Set-Cookie", "verifycode=cookie-rsecret; Path=/"));
    server.on("GET", "/elsewhere", FixtureReply::text(200, "followed"));
    server.redirect("/moved", "/elsewhere", 302);
    g_log.clear();
    QtMessageHandler previous = qInstallMessageHandler(collect);

    // The letter before "secret" tells where a value was placed: q for query, b for body, c for
    // request cookie, r for reply, m for the moved request and p for the plain one.
    CNetworkRequest login(url("/account?user=query-qsecret"), "POST", 5);
    login.setPostData("password=body-bsecret");
    login.putHeader("Cookie", "verifycode=header-csecret");
    login.setSensitive(true);
    const CHttpResponse answered = ComNetTool::HttpRequestBase(login);

    CNetworkRequest moved(url("/moved?token=query-msecret"), "GET", 5);
    moved.setSensitive(true);
    const CHttpResponse notFollowed = ComNetTool::HttpRequestBase(moved);

    // Plain http to a host that is not loopback, although it would reach this server.
    const std::string remote = "http://account.example:" + std::to_string(server.port());
    CNetworkRequest plain(remote + "/account?user=query-psecret", "POST", 5);
    plain.setPostData("password=body-psecret");
    plain.setConnectAddress("127.0.0.1");
    plain.setSensitive(true);
    const CHttpResponse refused = ComNetTool::HttpRequestBase(plain);
    qInstallMessageHandler(previous);

    EXPECT_EQ(answered.getHttpStatus(), 200);
    EXPECT_EQ(answered.getResponse(), "reply-rsecret");
    EXPECT_EQ(server.request(0).body, "password=body-bsecret");
    EXPECT_EQ(server.request(0).header("Cookie"), "verifycode=header-csecret");
    // The 302 itself is handed to the caller, who has to decide what to do next.
    EXPECT_EQ(notFollowed.getHttpStatus(), 302);
    EXPECT_EQ(server.requestCount(), 2); // the redirect target was never asked
    EXPECT_NE(refused.getHttpStatus(), 200);
    EXPECT_EQ(refused.getResponse(), "");
    // The caller gets a reason in the message, though no reply was received.
    EXPECT_FALSE(refused.getErrMsg().empty());
    // Still two, login and moved: the plain request was stopped before it reached the server.
    EXPECT_EQ(server.requestCount(), 2);

    const QString all = g_log.join('\n');
    // The server's base address is the part that may be logged. Finding it shows that these
    // requests were logged at all.
    EXPECT_TRUE(all.contains(server.baseUrl())) << all.toStdString();
    for (const char *secret : {"qsecret", "bsecret", "csecret", "rsecret", "msecret", "psecret"})
        EXPECT_FALSE(all.contains(secret)) << secret << "\n" << all.toStdString();

    // Without the switch the same requests go through.
    EXPECT_EQ(ComNetTool::GetHttpInfo(url("/moved"), "GET", 5, ""), "followed");
    // The same foreign name and connect address now succeed, which shows that only the sensitive
    // switch blocked the earlier request.
    CNetworkRequest open(remote + "/elsewhere", "GET", 5);
    open.setConnectAddress("127.0.0.1");
    EXPECT_EQ(ComNetTool::HttpRequestBase(open).getResponse(), "followed");
}

} // namespace
