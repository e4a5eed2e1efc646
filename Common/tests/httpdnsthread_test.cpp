#include "Common/tests/servicefixture.h"

#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"

#include <QThread>
#include <atomic>
#include <mutex>

using testkit::FixtureReply;
using testkit::FixtureServer;
using testkit::RecordedRequest;

namespace {

const QByteArray kTwoHosts =
    R"({"dns":[{"host":"vdn.example","ips":["10.0.0.1","10.0.0.2"],"ttl":300,"maxAlive":600},)"
    R"({"host":"img.example","ips":["10.0.0.9"],"ttl":300,"maxAlive":600}]})";

class HttpDns : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        service.on("GET", "/httpdns", [this](const RecordedRequest &) {
            ++dnsRequests;
            std::lock_guard<std::mutex> lock(replyLock);
            return reply;
        });
        service.on("GET", "/certs/ca.pem", FixtureReply::text(200, readFile(service.caCertificatePath())));
        service.on("GET", "/certs/bad.pem", FixtureReply::text(200, "this is no certificate"));
        ASSERT_TRUE(service.start());
        // The test authority stands in for the system's to fetch the CA file itself.
        comnettool_testing::setDefaultCaFile(service.caCertificatePath().toStdString());
        putSetting("Service/httpdns_host", "localhost");
        useMain({{"httpdns_interface", QString("127.0.0.1:%1").arg(service.port())},
                 {"httpdns_hosts", "vdn.example,img.example"},
                 {"ketu_dsc", service.url("/certs/ca.pem")}});
        answer(FixtureReply::json(200, kTwoHosts));
    }

    void answer(const FixtureReply &next)
    {
        std::lock_guard<std::mutex> lock(replyLock);
        reply = next;
    }

    // A fresh object whose thread, once started, sleeps long between passes.
    static HttpDnsThread *fresh(std::chrono::milliseconds pass = std::chrono::hours(1))
    {
        HttpDnsThread::freeinstance();
        HttpDnsThread *dns = HttpDnsThread::instance();
        dns->setPassInterval(pass);
        return dns;
    }

    FixtureServer service{FixtureServer::Scheme::Https};
    std::atomic<int> dnsRequests{0};
    std::mutex replyLock;
    FixtureReply reply;
};

TEST_F(HttpDns, RequestShapeAndCertificateFile)
{
    HttpDnsThread *dns = fresh();
    ASSERT_TRUE(dns->requestIPAddress());
    ASSERT_EQ(dnsRequests.load(), 1);
    RecordedRequest seen;
    for (const RecordedRequest &r : service.requests())
        if (r.path == "/httpdns")
            seen = r;
    EXPECT_TRUE(seen.secure);
    EXPECT_EQ(seen.rawQuery, "hosts=vdn.example,img.example");
    // A numeric service address is reached under the service's host name.
    EXPECT_EQ(seen.header("host").toStdString(), "localhost:" + std::to_string(service.port()));

    const QString caFile = userData() + "ca.pem";
    EXPECT_EQ(dns->GetCaFile(), caFile);
    EXPECT_EQ(readFile(caFile), readFile(service.caCertificatePath()));
    EXPECT_EQ(dns->getIP("vdn.example"), "10.0.0.1"); // the first of two addresses
    EXPECT_EQ(dns->getIP("img.example"), "10.0.0.9");
}

TEST_F(HttpDns, CertificateIsCheckedForTheServiceHostName)
{
    putSetting("Service/httpdns_host", "wrong.example");
    EXPECT_FALSE(fresh()->requestIPAddress());
    EXPECT_EQ(dnsRequests.load(), 0);

    // A service given by name is reached as it stands.
    useMain({{"httpdns_interface", QString("localhost:%1").arg(service.port())}});
    EXPECT_TRUE(fresh()->requestIPAddress());
    EXPECT_EQ(dnsRequests.load(), 1);
}

TEST_F(HttpDns, ReplyParsing)
{
    struct Case { const char *name; FixtureReply reply; bool ok; const char *vdn; const char *img; };
    const Case cases[] = {
        {"two hosts", FixtureReply::json(200, kTwoHosts), true, "10.0.0.1", "10.0.0.9"},
        {"errcode inside a valid reply", FixtureReply::json(200, QByteArray(kTwoHosts).replace("{\"dns\"", "{\"errcode\":0,\"dns\"")), false, "", ""},
        {"error reply", FixtureReply::json(200, R"({"errcode":1001,"errmsg":"denied"})"), false, "", ""},
        {"not JSON", FixtureReply::text(200, "hello"), false, "", ""},
        {"no dns", FixtureReply::json(200, R"({"data":[]})"), false, "", ""},
        {"dns not an array", FixtureReply::json(200, R"({"dns":{}})"), false, "", ""},
        {"empty array", FixtureReply::json(200, R"({"dns":[]})"), true, "", ""},
        {"second lacks maxAlive",
         FixtureReply::json(200, R"({"dns":[{"host":"vdn.example","ips":["10.0.0.1"],"ttl":1,"maxAlive":1},)"
                                 R"({"host":"img.example","ips":["10.0.0.9"],"ttl":1}]})"),
         false, "10.0.0.1", ""},
        {"no addresses", FixtureReply::json(200, R"({"dns":[{"host":"vdn.example","ips":[],"ttl":1,"maxAlive":1}]})"), false, "", ""},
        {"empty address", FixtureReply::json(200, R"({"dns":[{"host":"vdn.example","ips":[""],"ttl":1,"maxAlive":1}]})"), false, "", ""},
        {"not an address", FixtureReply::json(200, R"({"dns":[{"host":"vdn.example","ips":["x:1,y"],"ttl":1,"maxAlive":1}]})"), false, "", ""},
        {"server error", FixtureReply::json(500, kTwoHosts), false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.reply);
        HttpDnsThread *dns = fresh();
        EXPECT_EQ(dns->requestIPAddress(), c.ok);
        EXPECT_EQ(dns->getIP("vdn.example"), c.vdn);
        EXPECT_EQ(dns->getIP("img.example"), c.img);
    }
}

TEST_F(HttpDns, NothingToAskWithoutServiceOrHosts)
{
    for (const char *empty : {"httpdns_interface", "httpdns_hosts"}) {
        SCOPED_TRACE(empty);
        useMain({{"httpdns_interface", QString("127.0.0.1:%1").arg(service.port())},
                 {"httpdns_hosts", "vdn.example"},
                 {empty, ""}});
        EXPECT_FALSE(fresh()->requestIPAddress());
    }
    EXPECT_EQ(dnsRequests.load(), 0);
}

TEST_F(HttpDns, UnconfiguredSaysSoOnceUntilTheConfigurationChanges)
{
    const QString unconfigured = "api or hosts is empty";
    const QString configured = QString("127.0.0.1:%1").arg(service.port());
    useMain({{"httpdns_interface", ""}});
    LogCapture log;
    HttpDnsThread *dns = fresh(std::chrono::milliseconds(20));
    EXPECT_EQ(dns->getIP("vdn.example"), ""); // starts the thread, which keeps coming back
    // Said at the thread's first pass, whenever a busy machine lets it run; not at the next ten.
    ASSERT_TRUE(testkit::waitUntil([&] { return log.countContaining(unconfigured) > 0; }));
    QThread::msleep(200);
    EXPECT_EQ(log.countContaining(unconfigured), 1);
    EXPECT_EQ(dnsRequests.load(), 0);

    useMain({{"httpdns_interface", configured}});
    ASSERT_TRUE(testkit::waitUntil([&] { return !dns->getIP("vdn.example").isEmpty(); }));
    EXPECT_EQ(dnsRequests.load(), 1);

    // Unconfigured again: said once more, then quiet.
    useMain({{"httpdns_interface", ""}});
    EXPECT_FALSE(dns->requestIPAddress());
    EXPECT_FALSE(dns->requestIPAddress());
    EXPECT_FALSE(dns->requestIPAddress());
    EXPECT_EQ(log.countContaining(unconfigured), 2);
    dns->close();
}

TEST_F(HttpDns, ServiceAddressesTakeTurns)
{
    FixtureServer second(FixtureServer::Scheme::Https);
    FixtureServer third(FixtureServer::Scheme::Https);
    std::mutex orderLock;
    QList<int> order;
    auto route = [&](FixtureServer &server, int id) {
        server.on("GET", "/httpdns", [&, id](const RecordedRequest &) {
            std::lock_guard<std::mutex> lock(orderLock);
            order << id;
            return FixtureReply::json(200, R"({"dns":[]})");
        });
    };
    route(service, 0);
    route(second, 1);
    route(third, 2);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(third.start());
    useMain({{"httpdns_interface", QString("127.0.0.1:%1,127.0.0.1:%2,127.0.0.1:%3")
                                       .arg(service.port()).arg(second.port()).arg(third.port())}});
    HttpDnsThread *dns = fresh();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dns->requestIPAddress());
    std::lock_guard<std::mutex> lock(orderLock);
    ASSERT_EQ(order.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 1) % 3);
}

std::atomic<qint64> g_now{0};

TEST_F(HttpDns, ThreadAsksForMissingAndExpiredHosts)
{
    answer(FixtureReply::json(200, R"({"dns":[{"host":"vdn.example","ips":["10.0.0.1"],"ttl":1000,"maxAlive":100}]})"));
    g_now = 5000;
    HttpDnsThread *dns = fresh(std::chrono::milliseconds(20));
    dns->setClock([] { return g_now.load(); });

    // Unknown: empty at once, asked for within a pass.
    EXPECT_EQ(dns->getIP("vdn.example"), "");
    ASSERT_TRUE(testkit::waitUntil([&] { return !dns->getIP("vdn.example").isEmpty(); }));
    EXPECT_TRUE(dns->isRunning());
    EXPECT_EQ(dnsRequests.load(), 1);

    // Older than maxAlive but not ttl: still served, not asked for again.
    g_now = 5200;
    EXPECT_EQ(dns->getIP("vdn.example"), "10.0.0.1");
    QThread::msleep(150);
    EXPECT_EQ(dnsRequests.load(), 1);

    // Older than ttl: the next pass asks again.
    g_now = 6001;
    EXPECT_TRUE(testkit::waitUntil([&] { return dnsRequests.load() >= 2; }));

    dns->close();
    EXPECT_FALSE(dns->isRunning());
    dns->getIP("vdn.example"); // a stopped object does not come back to life
    EXPECT_TRUE(testkit::waitUntil([&] { return !dns->isRunning(); }));
}

TEST_F(HttpDns, CertificateFileComesOnlyFromAVerifiedPeerAndOnlyAsPem)
{
    FixtureServer plain;
    plain.on("GET", "/certs/ca.pem", FixtureReply::text(200, readFile(service.caCertificatePath())));
    ASSERT_TRUE(plain.start());
    struct Case { const char *name; QString address; bool trustTestAuthority; QString file; };
    const Case cases[] = {
        {"no address", "", true, ""},
        {"no file name", service.url("/certs/"), true, ""},
        {"parent folder as name", service.url("/certs/.."), true, ""},
        {"plain http", plain.url("/certs/ca.pem"), true, ""},
        {"not a certificate", service.url("/certs/bad.pem"), true, ""},
        {"not found", service.url("/certs/none.pem"), true, ""},
        {"unverified peer", service.url("/certs/ca.pem"), false, ""},
        {"verified PEM", service.url("/certs/ca.pem"), true, "ca.pem"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : filesIn(userData()))
            if (name != "VODOREZOZUVA.ini")
                QFile::remove(userData() + name);
        useMain({{"ketu_dsc", c.address}});
        comnettool_testing::setDefaultCaFile(c.trustTestAuthority ? service.caCertificatePath().toStdString()
                                                                  : std::string());
        HttpDnsThread *dns = fresh();
        const QString expected = c.file.isEmpty() ? QString() : userData() + c.file;
        EXPECT_EQ(dns->GetCaFile(), expected);
        EXPECT_EQ(HttpDnsThread::CheckDownloadCaFile(), !c.file.isEmpty());
        QStringList left = filesIn(userData());
        left.removeAll("VODOREZOZUVA.ini");
        EXPECT_EQ(left, c.file.isEmpty() ? QStringList() : QStringList{c.file});
    }
    EXPECT_EQ(plain.requestCount(), 0);

    // Once there, the file is used as it is.
    service.clearRequests();
    EXPECT_EQ(HttpDnsThread::instance()->GetCaFile(), userData() + "ca.pem");
    EXPECT_EQ(service.requestCount(), 0);
}

} // namespace
