/*
 * Exercises the VDN calls of ComNetTool: building signed request addresses, sending them with
 * retries and HTTP DNS, and reading the stream, rights, advert and title replies. The Vdn fixture
 * gives each kind of request its own route and points the configuration at the fixture server, so
 * a test can compare both the returned values and the requests recorded on the other side. Tests
 * replace a route by registering it again, and they clear the recorded requests between cases
 * because counts and indexes refer to the whole record. Signing key, clock, network check and HTTP
 * DNS entries must be set before the call under test.
 */
#include "Common/tests/servicefixture.h"

#include "Common/base/comcode.h"
#include "TestKit/fixtureserver.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <mutex>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

// Local time in milliseconds, as handed out by fixedClock(). It lives at file scope because the
// function has no object to read it from, and it is atomic so that a reading from another thread
// is no data race.
std::atomic<qint64> g_localMs{0};
qint64 fixedClock()
{
    return g_localMs.load();
}

// Collects the messages of every thread while it lives.
class MessageCapture
{
public:
    // Empties the shared list before the handler goes in, so messages of an earlier capture are
    // not found again. The handler returned by Qt is kept for the destructor.
    MessageCapture()
    {
        std::lock_guard<std::mutex> lock(s_lock);
        s_messages.clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    // Puts back the handler found at construction. Captures therefore have to end in the reverse
    // order of their creation, or a finished one would be installed again.
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    QString all() const
    {
        std::lock_guard<std::mutex> lock(s_lock);
        return s_messages.join('\n');
    }

private:
    // Runs on whichever thread logs, hence the lock. Messages are only stored and not passed on to
    // the previous handler, so they do not show in the test output.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        std::lock_guard<std::mutex> lock(s_lock);
        s_messages << msg;
    }
    // Static because Qt calls the handler as a plain function without an object. All captures
    // share this list, and creating a second one empties what the first has gathered.
    static inline std::mutex s_lock;
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Keeps order and duplicates, so a comparison with a fixed list also notices an unsorted query or
// a parameter that appears twice.
QStringList names(const RecordedRequest &request)
{
    QStringList out;
    for (const auto &item : request.queryItems)
        out << item.first;
    return out;
}

class Vdn : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The replies differ from route to route, so the text that comes back tells which address
        // was asked.
        server.on("GET", "/api2/live.do", FixtureReply::json(200, R"({"hls_url":"live"})"));
        server.on("GET", "/api/getHttpVideoInfo.do", FixtureReply::json(200, R"({"hls_url":"vod"})"));
        server.on("GET", "/api2/liveTimeshift.do", FixtureReply::json(200, R"({"ack":"yes","status":"1","public":"1"})"));
        server.on("GET", "/api/getVideoInfoAd.do", FixtureReply::json(200, R"({"hls_url":"ad","default_stream":"ds"})"));
        server.on("GET", "/timestamp.php", FixtureReply::text(200, "1800000010"));
        ASSERT_TRUE(server.start());
        useMain({{"vdn_live", server.url("/api2/live.do")},
                 {"vdn_vod", server.url("/api/getHttpVideoInfo.do")},
                 {"vdn_shift", server.url("/api2/liveTimeshift.do")},
                 {"vdn_advert", server.url("/api/getVideoInfoAd.do")},
                 {"server_time", server.url("/timestamp.php")}});
    }

    // The same base addresses under the name "localhost", for HTTP DNS to stand in for.
    void useLocalhost(const FixtureServer &target)
    {
        // Scheme and port come from the given server; only the host is a name, because HTTP DNS
        // entries are stored by host name. Just the live address is redirected.
        const QString base = QString("%1://localhost:%2").arg(target.isHttps() ? "https" : "http").arg(target.port());
        useMain({{"vdn_live", base + "/api2/live.do"}});
    }

    FixtureServer server;
};

TEST_F(Vdn, LiveRequestIsSignedAndCarriesTheCdnHints)
{
    // The local clock stands at 1800000000.5 s and the server answers 1800000010, which is 9.5 s
    // ahead. The tsp expected below, 1800000009, equals the local whole second plus 9 whole
    // seconds of difference, not the server's own figure.
    g_localMs = 1800000000500;
    comnettool_testing::setLocalClock(&fixedClock);
    // With this check in place the time is fetched before the stream information. Tests below that
    // do without it and count requests see no clock request.
    comnettool_testing::setNetworkCheck(&online);
    putSetting("Service/vdn_sign_key", "0123456789ABCDEF0123456789ABCDEF");

    const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "");
    EXPECT_EQ(reply.first, R"({"hls_url":"live"})");
    EXPECT_EQ(reply.second.getHttpStatus(), 200);
    EXPECT_FALSE(reply.second.getHttpDnsIpStatus());

    // An ASSERT, because the lines below read requests 0 and 1 by index.
    ASSERT_EQ(server.requestCount(), 2); // the clock, then the stream information
    EXPECT_EQ(server.request(0).path, "/timestamp.php");
    const RecordedRequest seen = server.request(1);
    EXPECT_EQ(names(seen), QStringList({"channel", "client", "im", "tsp", "uid", "vc", "vn"}));
    // The MAC address travels as it is in the utid header, while the query carries its MD5 as uid.
    const std::string mac = ComNetTool::GetMacAddress();
    const std::string uid = ComCode::getMd5(mac);
    EXPECT_EQ(seen.queryValue("channel"), "cctv1");
    EXPECT_EQ(seen.queryValue("client"), "orva");
    EXPECT_EQ(seen.queryValue("im"), "0");
    EXPECT_EQ(seen.queryValue("tsp"), "1800000009");
    EXPECT_EQ(seen.queryValue("vn"), "1036");
    EXPECT_EQ(seen.queryValue("uid").toStdString(), uid);
    // The signature is the MD5, in capitals, of tsp, vn, signing key and uid joined without
    // separators. The literals must therefore match the tsp and vn checked above and the key
    // stored at the start of the test.
    const std::string vc =
        ComCode::strLowerToUpper(ComCode::getMd5("1800000009" "1036" "0123456789ABCDEF0123456789ABCDEF" + uid));
    EXPECT_EQ(seen.queryValue("vc").toStdString(), vc);

    EXPECT_EQ(seen.header("utid").toStdString(), mac);
    // "0" is sent as long as no lastcdnid has been stored; the end of this test stores one and
    // sees it in the next request.
    EXPECT_EQ(seen.header("lastcdnid"), "0");
    EXPECT_EQ(seen.header("lastcdntype"), "hls");
    // The play token passed in was empty, so neither its header nor its marker may appear.
    EXPECT_FALSE(seen.headers.contains("vtoken"));
    EXPECT_FALSE(seen.rawQuery.contains("vtokenpos"));

    ComFile::writeMemoryContent("Statistics/lastcdnid", "cdn42");
    ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "");
    // Index 2 is the second stream request. It would be a clock request if the time were fetched
    // again, so this also shows that the first answer is reused.
    EXPECT_EQ(server.request(2).header("lastcdnid"), "cdn42");
}

TEST_F(Vdn, ParametersOfEachKind)
{
    // idName is the parameter that carries the id: channel for live and timeshift, pid for video
    // on demand and adverts. params lists the names in the order they must have in the address.
    struct Case { int type; const char *id; const char *start; QStringList params; QString idName; };
    const Case cases[] = {
        {ComNetTool::VDN_LIVE, "cctv1", "", {"channel", "client", "im", "tsp", "uid", "vc", "vn"}, "channel"},
        {ComNetTool::VDN_VOD, "v0123", "", {"client", "im", "pid", "tsp", "uid", "vc", "vn"}, "pid"},
        {ComNetTool::VDN_SHIFT, "cctv1", "1683000000", {"channel", "client", "im", "starttime", "tsp", "uid", "vc", "vn"}, "channel"},
        {ComNetTool::VDN_ADVERT, "ad77", "", {"client", "im", "pid", "ptype", "tsp", "uid", "vc", "vn", "wlan"}, "pid"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const QUrl url(QString::fromStdString(ComNetTool::GetVideoVndRequestUrl(c.type, c.id, c.start)));
        QStringList seen;
        // Splitting the text of the query keeps the order in which the parameters were written.
        for (const QString &pair : url.query().split('&'))
            seen << pair.section('=', 0, 0);
        EXPECT_EQ(seen, c.params);
        const QString query = url.query();
        EXPECT_TRUE(query.contains(c.idName + "=" + c.id));
        if (c.type == ComNetTool::VDN_SHIFT) {
            EXPECT_TRUE(query.contains("starttime=1683000000"));
        }
        if (c.type == ComNetTool::VDN_ADVERT) {
            EXPECT_TRUE(query.contains("wlan=w") && query.contains("ptype=1"));
        }
        // The tail of the pattern makes sure that the value ends after 32 capital hex digits; a
        // longer one would not match.
        EXPECT_TRUE(QRegularExpression("vc=[0-9A-F]{32}(&|$)").match(query).hasMatch());
    }
    // Parameters already in the configured address are merged in name order.
    useMain({{"vdn_live", server.url("/api2/live.do?zone=east&area=1")}});
    // area lands before channel and zone after vn, so the sorting covers configured and added
    // parameters together.
    const QUrl merged(QString::fromStdString(ComNetTool::GetVdnVcmd5(ComNetTool::VDN_LIVE, "cctv1", "")));
    EXPECT_TRUE(merged.query().startsWith("area=1&channel=cctv1&client=orva&im=0&tsp="));
    EXPECT_TRUE(merged.query().contains("&vn=1036&zone=east"));
}

TEST_F(Vdn, InvalidArgumentsBuildNothingAndSendNothing)
{
    struct Case { int type; const char *id; };
    // One known kind with an empty id, then two numbers outside the known kinds with a usable id:
    // either fault alone is enough to refuse.
    const Case cases[] = {{ComNetTool::VDN_LIVE, ""}, {4, "cctv1"}, {-1, "cctv1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // A new capture per case, so the message found was logged by this case and not by the one
        // before.
        MessageCapture log;
        EXPECT_EQ(ComNetTool::GetVdnVcmd5(c.type, c.id, ""), "");
        EXPECT_TRUE(log.all().contains("Param is invalid, vdnType:"));
        // The refusal reaches the caller as an error object with its own type and text, not as a
        // failed request.
        const auto reply = ComNetTool::GetVideoVndInfo(c.type, c.id, "", "");
        EXPECT_EQ(reply.first, "");
        EXPECT_EQ(reply.second.getErrType(), ORVA_ERR_VDN_REQUEST_4901);
        EXPECT_EQ(reply.second.getErrMsg(), "vdn url is empty");
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(Vdn, IdsCannotChangeTheQuery)
{
    // onTheWire is the encoded text as it is sent. In "a&vn=9" the "&" becomes %26 and the "="
    // becomes %3D, so the id stays one value; unencoded it would add a second vn.
    struct Case { const char *id; const char *onTheWire; };
    const Case cases[] = {
        {"cctv-1_HD.x~", "channel=cctv-1_HD.x~"},     // a plain id goes out unchanged
        {"a&vn=9", "channel=a%26vn%3D9"},
        {"x y#z", "channel=x%20y%23z"},
        {"100%", "channel=100%25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        server.clearRequests();
        ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, c.id, "", "");
        ASSERT_EQ(server.requestCount(), 1);
        const RecordedRequest seen = server.request(0);
        // The raw query can be compared from its start because channel sorts before the other
        // names.
        EXPECT_TRUE(seen.rawQuery.startsWith(c.onTheWire)) << seen.rawQuery.toStdString();
        // Decoding must give back the id exactly, which rules out double encoding: "100%" is sent
        // as "100%25" and read as "100%".
        EXPECT_EQ(seen.queryValue("channel"), c.id);
        EXPECT_EQ(names(seen), QStringList({"channel", "client", "im", "tsp", "uid", "vc", "vn"}));
    }
}

TEST_F(Vdn, PlayTokenGoesInAHeaderWithAMarker)
{
    // This overload takes an address that is already built and signed. The marker is appended at
    // its end, outside the name order, and the token itself goes into the header.
    const std::string url = ComNetTool::GetVideoVndRequestUrl(ComNetTool::VDN_VOD, "v0123", "");
    ComNetTool::GetVideoVndInfo(url, "tok-secret");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.request(0).rawQuery.endsWith("&vtokenpos=1"));
    EXPECT_EQ(server.request(0).header("vtoken"), "tok-secret");
}

TEST_F(Vdn, SigningKeyNeverReachesTheLog)
{
    putSetting("Service/vdn_sign_key", "FEDCBA9876543210FEDCBA9876543210");
    MessageCapture log;
    ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "");
    ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(ComNetTool::VDN_SHIFT, "cctv1", "1683000000");
    // Shows first that something was captured; on an empty log the check for the key would pass
    // without proving anything.
    EXPECT_TRUE(log.all().contains("Vod vdn url"));
    EXPECT_FALSE(log.all().contains("FEDCBA9876543210FEDCBA9876543210"));
}

TEST_F(Vdn, EveryAttemptFailingWithoutHttpDns)
{
    // Takes the place of the live route registered in SetUp, so the attempts all meet a 500.
    server.on("GET", "/api2/live.do", FixtureReply::text(500, "busy"));
    const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "");
    // Without a stored HTTP DNS address the request is tried three times. The reply then keeps the
    // last HTTP status, and the HTTP DNS mark is set although the address field stays empty.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(reply.first, "");
    EXPECT_EQ(reply.second.getErrType(), ORVA_ERR_META_HTTP_REQUEST);
    EXPECT_EQ(reply.second.getHttpStatus(), 500);
    EXPECT_TRUE(reply.second.getHttpDnsIpStatus());
    EXPECT_EQ(reply.second.getHttpDnsErrIpAddress(), "");
}

TEST_F(Vdn, HttpDnsAttemptComesFirstThenTheDomain)
{
    useLocalhost(server);
    struct Case {
        const char *name;
        const char *dnsAddress;
        int status;
        int requestsSeen;
        bool ok;
        bool dnsMarked;
    };
    const Case cases[] = {
        // The address works: one request, no mark.
        {"address answers", "127.0.0.1", 200, 1, true, false},
        // Nothing listens at the address: the domain answers in the same cycle.
        {"address dead, domain answers", "127.0.0.3", 200, 1, true, true},
        // Everything fails: address, then the domain five times.
        {"all fail through the address", "127.0.0.1", 500, 6, false, true},
        {"all fail, address dead", "127.0.0.3", 500, 5, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.on("GET", "/api2/live.do", FixtureReply::text(c.status, "stream"));
        // Stored anew for each case, before the call, so that the address of the previous case is
        // no longer used.
        HttpDnsThread::instance()->save("localhost", c.dnsAddress, 600, 600);

        const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "");
        EXPECT_EQ(server.requestCount(), c.requestsSeen);
        EXPECT_EQ(reply.first, c.ok ? "stream" : "");
        EXPECT_EQ(reply.second.getHttpDnsIpStatus(), c.dnsMarked);
        EXPECT_EQ(reply.second.getHttpDnsErrIpAddress(), c.dnsMarked ? QString(c.dnsAddress) : QString());
        // The Host header must name localhost and the port even when the connection went straight
        // to the address, since a server picks its site by that name.
        for (const RecordedRequest &seen : server.requests())
            EXPECT_EQ(seen.header("host").toStdString(), "localhost:" + std::to_string(server.port()));
    }
}

TEST_F(Vdn, HttpDnsKeepsTheCertificateCheckOfTheHostName)
{
    FixtureServer secure(FixtureServer::Scheme::Https);
    secure.on("GET", "/api2/live.do", FixtureReply::json(200, R"({"hls_url":"tls"})"));
    ASSERT_TRUE(secure.start());
    // Sets the live address, and the next call to useMain adds the CA setting to it. The test
    // needs both at once.
    useLocalhost(secure);
    // The CA file of HTTP DNS, already fetched.
    useMain({{"ketu_dsc", secure.url("/certs/ca.pem")}});
    HttpDnsThread::instance()->save("localhost", "127.0.0.1", 600, 600);

    struct Case { QString authority; int requestsSeen; bool ok; };
    // With the wrong authority the TLS handshake fails before any HTTP is sent. The server then
    // records 0 requests, although both the address and the name were open to it.
    const Case cases[] = {
        {secure.caCertificatePath(), 1, true},
        {secure.untrustedCaCertificatePath(), 0, false}, // verification stays on for every attempt
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.authority.toStdString());
        secure.clearRequests();
        // The CA file is overwritten before the call, so each case is verified against its own
        // authority.
        writeFile(userData() + "ca.pem", readFile(c.authority));
        const auto reply = ComNetTool::GetVideoVndInfo(ComNetTool::VDN_LIVE, "cctv1", "", "tok");
        EXPECT_EQ(secure.requestCount(), c.requestsSeen);
        EXPECT_EQ(reply.first, c.ok ? R"({"hls_url":"tls"})" : "");
        // The mark is the opposite of success here: with the right authority the first attempt, by
        // address, already succeeds.
        EXPECT_EQ(reply.second.getHttpDnsIpStatus(), !c.ok);
        if (c.ok) {
            EXPECT_TRUE(secure.request(0).secure);
            EXPECT_EQ(secure.request(0).header("vtoken"), "tok");
        }
    }
}

TEST_F(Vdn, RightsCheck)
{
    // An empty message means that the text is not compared. An allowed reply carries
    // ORVA_ERR_UNKNOWN as its type, so callers have to go by the flag and not by the type.
    struct Case { const char *name; int status; QByteArray body; bool allowed; ORVA_ERR type; QString message; };
    // ack is compared without regard to case, but public must be the text "1": the number 1 counts
    // as no rights. A status given as a number reads as empty text and is reported as offline, as
    // the message "status:," shows. With status "1" the ack still decides, and where public is
    // missing or the reply is not JSON the message is the body itself.
    const Case cases[] = {
        {"allowed, ack in capitals", 200, R"({"ack":"YES","status":"1","public":"1"})", true, ORVA_ERR_UNKNOWN, ""},
        {"no rights", 200, R"({"ack":"yes","status":"1","public":"0"})", false, ORVA_ERR_META_NO_COPYRIGHT, "no copyright"},
        {"public as a number", 200, R"({"ack":"yes","status":"1","public":1})", false, ORVA_ERR_META_NO_COPYRIGHT, "no copyright"},
        {"public missing", 200, R"({"ack":"yes","status":"1"})", false, ORVA_ERR_META_PARSE_JSON, R"({"ack":"yes","status":"1"})"},
        {"offline", 200, R"({"ack":"yes","status":"0"})", false, ORVA_ERR_VDN_LIVE_OFFLINE, "channel offline, status:0, ack:yes"},
        {"gone", 200, R"({"ack":"no","status":"2"})", false, ORVA_ERR_VDN_LIVE_NOEXIST, "channel not exist, status:2, ack:no"},
        {"other status", 200, R"({"ack":"yes","status":"7"})", false, ORVA_ERR_VDN_LIVE_ACK_STATUS, "channel exception, status:7, ack:yes"},
        {"refused ack", 200, R"({"ack":"no","status":"1"})", false, ORVA_ERR_VDN_LIVE_ACK_STATUS, "channel exception, status:1, ack:no"},
        {"status as a number", 200, R"({"ack":"yes","status":1})", false, ORVA_ERR_VDN_LIVE_OFFLINE, "channel offline, status:, ack:yes"},
        {"ack missing", 200, R"({"status":"1"})", false, ORVA_ERR_VDN_VOD_ACK_STATUS, "ack or status not exist"},
        {"not JSON", 200, "<html>", false, ORVA_ERR_VDN_COPYRIGHT_PARSE, "<html>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.on("GET", "/api2/liveTimeshift.do", FixtureReply::json(c.status, c.body));
        const auto result = ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(ComNetTool::VDN_SHIFT, "cctv1", "1683000000");
        EXPECT_EQ(result.first, c.allowed);
        EXPECT_EQ(result.second.getErrType(), c.type);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(result.second.getErrMsg(), c.message);
        }
        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.request(0).queryValue("starttime"), "1683000000");
        EXPECT_EQ(server.request(0).header("lastcdntype"), "hls");
    }

    // An empty body cannot be parsed, so the type is the same as for the HTML reply above; the
    // status 404 is kept beside it and tells the two apart.
    server.on("GET", "/api2/liveTimeshift.do", FixtureReply::text(404, ""));
    const auto empty = ComNetTool::reqTimeshiftAndLookbackVdnCopyrightInfo(ComNetTool::VDN_SHIFT, "cctv1", "1");
    EXPECT_FALSE(empty.first);
    EXPECT_EQ(empty.second.getErrType(), ORVA_ERR_VDN_COPYRIGHT_PARSE);
    EXPECT_EQ(empty.second.getHttpStatus(), 404);
}

TEST_F(Vdn, AdvertStream)
{
    // The pair holds hls_url first and default_stream second.
    EXPECT_EQ(ComNetTool::GetVdnAdUrl("ad77"), std::make_pair(std::string("ad"), std::string("ds")));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).queryValue("pid"), "ad77");
    EXPECT_EQ(server.request(0).header("lastcdnid"), "0");

    // The two fields are read independently: a number in hls_url leaves that half empty while
    // default_stream still yields "d". An array or an empty reply gives two empty halves, not an
    // error.
    struct Case { const char *reply; std::string hls; std::string stream; };
    const Case cases[] = {
        {R"({"hls_url":"h"})", "h", ""},
        {R"({"hls_url":5,"default_stream":"d"})", "", "d"},
        {"[1,2]", "", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ComNetTool::parseVdnAdData(c.reply), std::make_pair(c.hls, c.stream));
    }
}

TEST_F(Vdn, LiveTitle)
{
    // A request without the right serviceId gets a 400, so losing that parameter would make the
    // title check fail.
    server.on("GET", "/epg/getChInfoById", [](const RecordedRequest &r) {
        if (r.queryValue("serviceId") != "roveda")
            return FixtureReply::text(400, "");
        if (r.queryValue("id") == "cctv1")
            return FixtureReply::json(200, R"({"data":{"title":"News Channel"}})");
        return FixtureReply::json(200, R"({"data":{}})");
    });
    useMain({{"ravo_epg_channel_info", server.url("/epg/getChInfoById")}});
    EXPECT_EQ(ComNetTool::GetLiveTitle("cctv1"), "News Channel");
    // A reply whose data has no title gives empty text.
    EXPECT_EQ(ComNetTool::GetLiveTitle("cctv2"), "");
    EXPECT_EQ(server.request(0).rawQuery, "id=cctv1&serviceId=roveda");
}

} // namespace
