// Serving rules of the HTTP layer, on a server with routes of the test's own.
#include "tools/devservice/httpserver.h"
#include "tools/devservice/tests/testclient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

using namespace devservice;
using devtest::Response;

namespace {

// A real server on a loopback port with a handful of small routes. The tests reach into faults,
// pacing and log directly and watch the effect through plain requests.
class ServingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        router.add("GET", "/hello", [](const Request &) { return Reply::json("{\"hello\":\"world\"}"); });
        router.add("POST", "/form", [](const Request &r) { return Reply::json("{\"n\":\"" + r.field("n") + "\"}"); });
        // The return type has to be written out: a body that only throws would be deduced as void
        // and not fit a handler.
        router.add("GET", "/throw", [](const Request &) -> Reply { throw std::runtime_error("handler fault"); });
        // An empty method stands for every method; such a route is named with a star, as in "*
        // /any".
        router.add("", "/any", [](const Request &r) { return Reply::json("{\"method\":\"" + r.method + "\"}"); });
        router.addPrefix("/files/", [](const Request &r) { return Reply::json("{\"path\":\"" + r.path + "\"}"); });
        context.router = &router;
        context.log = &log;
        context.faults = &faults;
        context.pacing = &pacing;
        // Time stands still at 0 for whatever asks the context for it.
        context.nowMs = [] { return int64_t(0); };
        // Comes after the context is filled, so no request can meet a server without its router or
        // log. The system picks the port and port() tells which.
        server.bind(0);
        server.start();
    }
    int port() const { return server.port(); }

    Router router;
    RequestLog log;
    FaultRules faults;
    Pacing pacing;
    ServerContext context;
    // Declared last and therefore destroyed first, while the router, log and rules that the
    // context points to still exist.
    HttpServer server{context};
};

TEST_F(ServingTest, AnswersEachKindOfRequestWithItsStatusAndAJsonBody)
{
    // With "n=" in front this is three bytes more than the limit.
    const std::string bigForm = "n=" + std::string(HttpServer::kFormLimit + 1, 'x');
    // The requests are written out byte by byte, since a regular client would refuse to send the
    // malformed ones. Sizes sit close to the limit: the chunk of hex 10001 is 65537 bytes, one
    // over 64 KiB, while "n=" plus kFormLimit - 2 letters meets the limit exactly and passes. The
    // small chunked form arrives as "n=a" and "bc" and must be joined to "abc".
    struct Case
    {
        const char *name;
        std::string raw;
        int status;
        const char *bodyPart;
        const char *route = ""; // the route named in the reply and the log; "" for none
    } cases[] = {
        {"known route", "GET /hello HTTP/1.1\r\nConnection: close\r\n\r\n", 200, "world", "GET /hello"},
        {"unknown path", "GET /nothing/here HTTP/1.1\r\nConnection: close\r\n\r\n", 404,
         "{\"errcode\":404,\"errmsg\":\"no route\"}"},
        {"known path, other method", "DELETE /hello HTTP/1.1\r\nConnection: close\r\n\r\n", 404, "no route"},
        {"route of every method", "PUT /any HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", 200,
         "{\"method\":\"PUT\"}", "* /any"},
        {"prefix route", "GET /files/a/b.txt HTTP/1.1\r\nConnection: close\r\n\r\n", 200, "/files/a/b.txt", "* /files/*"},
        {"prefix without its slash", "GET /files HTTP/1.1\r\nConnection: close\r\n\r\n", 404, "no route"},
        {"malformed request line", "GARBAGE\r\n\r\n", 400, "\"errcode\":400"},
        {"lower-case method", "get /hello HTTP/1.1\r\n\r\n", 400, "\"errcode\":400"},
        {"unknown protocol", "GET /hello SPDY/9\r\n\r\n", 400, "\"errcode\":400"},
        {"header without colon", "GET /hello HTTP/1.1\r\nbroken header\r\n\r\n", 400, "\"errcode\":400"},
        {"form over 64 KiB", "POST /form HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                                 + std::to_string(bigForm.size()) + "\r\n\r\n" + bigForm,
         413, "\"errcode\":413"},
        {"chunked form over 64 KiB", "POST /form HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10001\r\n" + std::string(0x10001, 'x') + "\r\n0\r\n\r\n",
         413, "\"errcode\":413"},
        {"form at the limit", "POST /form HTTP/1.1\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                                  + std::to_string(HttpServer::kFormLimit) + "\r\n\r\nn=" + std::string(HttpServer::kFormLimit - 2, 'y'),
         200, "yyyy", "POST /form"},
        {"chunked form", "POST /form HTTP/1.1\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nn=a\r\n2\r\nbc\r\n0\r\n\r\n",
         200, "{\"n\":\"abc\"}", "POST /form"},
        {"handler that throws", "GET /throw HTTP/1.1\r\nConnection: close\r\n\r\n", 500, "\"errcode\":500", "GET /throw"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Response r = devtest::send(port(), c.raw);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.body.find(c.bodyPart), std::string::npos) << r.body;
        EXPECT_TRUE(r.complete);
        // Error replies keep to the same framing as good ones: exactly one length and no chunks,
        // even where the request itself was chunked.
        EXPECT_EQ(r.headers.count("content-length"), 1u);
        EXPECT_EQ(r.headers.count("transfer-encoding"), 0u);
        const auto named = r.headers.find("x-devservice-route");
        // A reply without the header counts as naming the empty route, which is what the cases
        // without a route expect.
        EXPECT_EQ(named == r.headers.end() ? std::string() : named->second, c.route);
        const JArray logged = log.query(0, "")->getArray("items");
        // Must stop the test when the log is empty: size() - 1 on an unsigned 0 would wrap around
        // to a huge index.
        ASSERT_GT(logged->size(), 0u);
        // The requests go out one at a time, so the newest entry belongs to the case at hand.
        EXPECT_EQ(logged->getObject(logged->size() - 1)->getValue<std::string>("route"), c.route);
    }
}

TEST_F(ServingTest, KeepsServingOnOneConnectionAfterAHandlerThrows)
{
    // Both requests are sent at once. The first names no Connection header, which in HTTP/1.1
    // means the connection stays open; the second asks for the close that ends the reading.
    const std::string two = "GET /throw HTTP/1.1\r\n\r\nGET /hello HTTP/1.1\r\nConnection: close\r\n\r\n";
    const std::string replies = devtest::sendUntilClose(port(), two);
    const size_t failed = replies.find("HTTP/1.1 500 ");
    const size_t served = replies.find("HTTP/1.1 200 ");
    ASSERT_NE(failed, std::string::npos) << replies;
    ASSERT_NE(served, std::string::npos) << replies;
    EXPECT_LT(failed, served);
    // Searching from the 200 onwards makes sure the body belongs to the second reply.
    EXPECT_NE(replies.find("{\"hello\":\"world\"}", served), std::string::npos);
}

// The demo's fixed ports: a service started right after the last one ended takes them again,
// although that one's connections still wait out their time on the port.
TEST_F(ServingTest, ARestartTakesItsPortAgainAtOnce)
{
    int fixed = 0;
    {
        HttpServer first{context};
        first.bind(0);
        first.start();
        fixed = first.port();
        // A bare socket, because the connection must still be open when the server stops; the
        // request therefore asks for no close.
        const int client = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(client, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(fixed));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        const std::string ask = "GET /hello HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_EQ(::send(client, ask.data(), ask.size(), 0), static_cast<ssize_t>(ask.size()));
        char reply[512];
        // Waiting for the reply proves that the server has accepted and served this connection
        // before it is stopped.
        ASSERT_GT(recv(client, reply, sizeof reply, 0), 0);
        // The server ends the kept connection first, so its side of it waits on the port.
        first.stop();
        // Reads until the server's close arrives as 0. If the client closed first, the waiting
        // would fall to its side and the test would no longer show anything.
        while (recv(client, reply, sizeof reply, 0) > 0) {
        }
        close(client);
    }
    HttpServer again{context};
    // A plain bind would be refused while an old connection lingers in TIME_WAIT, so this passes
    // only if the server asks to reuse the address.
    EXPECT_NO_THROW(again.bind(fixed));
    again.start();
    EXPECT_EQ(devtest::get(fixed, "/hello").status, 200);
    again.stop();
}

// A rule for the next two requests under the prefix, made the case's way.
FaultRule twoOf(void (*make)(FaultRule &), const char *prefix = "/hello")
{
    // The lambdas given as make must capture nothing, as only those convert to a function pointer.
    FaultRule rule;
    rule.pathPrefix = prefix;
    rule.count = 2;
    make(rule);
    return rule;
}

// Each rule meets three matching requests: the first two must fail, the third must be served as
// usual. The status case uses the prefix "/hel", which shows that a prefix is compared as text and
// may end inside a path segment.
TEST_F(ServingTest, EachFaultKindAppliesToExactlyCountMatchingRequests)
{
    // The predicates describe what the client sees. Cutting after 5 bytes leaves {"hel of
    // {"hello":"world"}, a dropped connection gives no status at all, and an announced length of 2
    // to the power of 40, too large for 32 bits, leaves the reply incomplete.
    struct Case
    {
        const char *name;
        FaultRule rule;
        std::function<bool(const Response &)> failed;
    } cases[] = {
        {"status",
         twoOf(
             [](FaultRule &f) {
                 f.status = 503;
                 f.body = "down";
             },
             "/hel"),
         [](const Response &r) { return r.status == 503 && r.body == "down"; }},
        {"delay", twoOf([](FaultRule &f) { f.delayMs = 300; }), nullptr},
        {"dropped connection", twoOf([](FaultRule &f) { f.dropConnection = true; }),
         [](const Response &r) { return r.status == 0; }},
        {"truncated body", twoOf([](FaultRule &f) { f.truncateBytes = 5; }),
         [](const Response &r) { return r.status == 200 && !r.complete && r.body == "{\"hel"; }},
        {"announced length", twoOf([](FaultRule &f) { f.announcedLength = int64_t(1) << 40; }),
         [](const Response &r) { return r.status == 200 && !r.complete && r.body.empty(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The three requests below use the rule up, so nothing of it is left when the next case
        // adds its own.
        faults.add(c.rule);
        // A request that does not match leaves the rule alone.
        EXPECT_EQ(devtest::send(port(), "POST /form HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n").status, 200);
        for (int i = 0; i < 3; ++i) {
            const auto started = std::chrono::steady_clock::now();
            const Response r = devtest::get(port(), "/hello");
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
            const bool shouldFail = i < 2;
            // The delay case has no predicate: its replies are ordinary ones and only the time
            // taken tells them apart.
            if (c.failed) {
                EXPECT_EQ(c.failed(r), shouldFail) << "request " << i << " status " << r.status;
            } else {
                EXPECT_EQ(r.status, 200);
                if (shouldFail) {
                    // Only a lower bound, since a busy machine can make a reply later but never
                    // earlier than the rule allows.
                    EXPECT_GE(ms, 300) << "request " << i << " was not held back";
                }
            }
            if (!shouldFail) {
                EXPECT_EQ(r.status, 200);
                EXPECT_TRUE(r.complete);
            }
        }
    }
}

// A fault's own page on a range request: its length is the page's, and no range of the segment it
// replaced is left to announce the rest of that segment.
TEST_F(ServingTest, AFaultPageOnARangeRequestCarriesNoRangeOfTheAnswerItReplaced)
{
    router.add("GET", "/part", [](const Request &) {
        Reply part = Reply::text(std::string(1000, 'x'), "video/mp2t");
        // An honest partial answer: bytes 0 to 999 are the 1000 bytes of the body.
        part.status = 206;
        part.headers.emplace_back("Content-Range", "bytes 0-999/1000");
        return part;
    });
    // 200 is tried as well as 500, because a rule may replace the answer with a page that looks
    // like a success.
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        // The count is left at its default. The request after the loop expects the real answer
        // again, so each rule must be spent after one use.
        FaultRule rule;
        rule.pathPrefix = "/part";
        rule.status = status;
        rule.body = "<html><body>Bad Gateway</body></html>";
        faults.add(rule);
        const Response r = devtest::request(port(), "GET", "/part", {}, {{"Range", "bytes=0-"}});
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, rule.body);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.headers.count("content-range"), 0u);
    }
    // With no rule left the route's own header comes through, which shows that its absence above
    // was the rule's doing.
    EXPECT_EQ(devtest::request(port(), "GET", "/part", {}, {{"Range", "bytes=0-"}}).headers.at("content-range"),
              "bytes 0-999/1000");
}

// One client of several fails: a rule with a user agent takes only that client's requests.
TEST_F(ServingTest, AFaultForOneUserAgentLeavesTheOthersAlone)
{
    FaultRule rule;
    rule.pathPrefix = "/hello";
    rule.userAgent = "MSIE";
    rule.status = 500;
    faults.add(rule);
    // Sends the same request under a given agent. The rule's text needs to be only a part of it,
    // as "MSIE" is here.
    const auto as = [this](const std::string &agent) {
        return devtest::send(port(), "GET /hello HTTP/1.1\r\nConnection: close\r\nUser-Agent: " + agent + "\r\n\r\n").status;
    };
    // Goes first on purpose: a request from another client must neither fail nor use up the rule,
    // which then still hits the next one and is spent by the third.
    EXPECT_EQ(as("libmpv"), 200);
    EXPECT_EQ(as("Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0) "), 500);
    EXPECT_EQ(as("Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0) "), 200);
}

TEST_F(ServingTest, PacedPathsAreAnsweredLateUntilThePaceIsTakenBack)
{
    // Measures the whole round trip in milliseconds and checks that a paced request still
    // succeeds.
    auto took = [this](const std::string &path) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(devtest::get(port(), path).status, 200) << path;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    };
    pacing.set("/files/a/", 300);
    // Unlike a fault rule, a pace has no count: it holds for request after request until it is set
    // to 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(took("/files/a/1.ts"), 300) << "request " << i;
    // Served by the same "/files/" route, so the pace follows the path asked for and not the route
    // that answers.
    EXPECT_LT(took("/files/b/1.ts"), 300);
    pacing.set("/files/a/", 0);
    EXPECT_LT(took("/files/a/1.ts"), 300);
}

TEST_F(ServingTest, TheLogKeepsTheRangeAsked)
{
    // The header's name is in capitals to show that its case makes no difference.
    devtest::request(port(), "GET", "/files/a/1.ts", {}, {{"RANGE", "bytes=0-"}});
    devtest::get(port(), "/files/a/2.ts");
    const JArray items = log.query(0, "/files/")->getArray("items");
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(items->getObject(0)->getValue<std::string>("range"), "bytes=0-");
    // A request without a range is logged with an empty text, so the key can be read from either
    // entry.
    EXPECT_EQ(items->getObject(1)->getValue<std::string>("range"), "");
}

// Sends the three kinds of value at once, in cookie, query and form. Tokens keep their first four
// characters, so "tok123456" is logged as "tok1" and an ellipsis; passwords vanish together with
// their field names; ordinary fields stay whole.
TEST_F(ServingTest, RequestLogCutsCookiesAndTokensAndNeverHoldsPasswords)
{
    const std::string form = "n=1&password=Secret99&old_password=Old99&cardPwd=PWD0001&token=tok123456";
    devtest::request(port(), "POST", "/form?vtoken=abcdefgh&plain=yes", form,
                     {{"Cookie", "verifycode=abcdef123456; userSeqId=10001"}});
    const std::string text = toJson(log.query(0, "/form"));
    // The three escaped bytes are the ellipsis character in UTF-8.
    EXPECT_NE(text.find("\"verifycode\":\"abcd\xE2\x80\xA6\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"token\":\"tok1\xE2\x80\xA6\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"vtoken\":\"abcd\xE2\x80\xA6\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"plain\":\"yes\""), std::string::npos) << text;
    // Looks through the whole entry as text, so a value would be found under whatever key it was
    // kept. "password" also covers old_password, which contains it.
    for (const char *secret : {"Secret99", "Old99", "PWD0001", "abcdef123456", "password", "cardPwd"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
}

TEST(RequestLog, KeepsTheLastFiveThousandRequests)
{
    RequestLog log;
    Request request;
    request.method = "GET";
    // One request more than the log holds, so exactly the oldest, "/r/0", has to give way.
    for (int i = 0; i < 5001; ++i) {
        request.path = "/r/" + std::to_string(i);
        log.add(request, Reply(), i);
    }
    const JArray items = log.query(0, "/r/")->getArray("items");
    ASSERT_EQ(items->size(), RequestLog::kCapacity);
    // Entries come oldest first: "/r/1" leads and "/r/5000" ends the list.
    EXPECT_EQ(items->getObject(0)->getValue<std::string>("path"), "/r/1");
    // The numbers have no leading zeros, so this prefix could match only the entry that was
    // dropped.
    EXPECT_EQ(log.query(0, "/r/0")->getArray("items")->size(), 0u);
    // The first argument counts requests ever logged, not places in the list: of 5001 only the
    // last one is newer than what a reader at 5000 has seen.
    EXPECT_EQ(log.query(5000, "")->getArray("items")->size(), 1u);
}

} // namespace
