/*
 * Checks what the advert code sends out and stores: monitor reports run as commands, the filter on
 * report addresses, and the loading picture saved in the user data directory. The report fixture
 * registers its server as a service host before the business object is made, so reports to that
 * host and port pass while a second server on the same machine is refused. Reports and the picture
 * command post no result, which store.posted confirms; their effect shows in recorded requests,
 * log lines and files.
 */
#include "OrvaBusinessData/tests/advertfixture.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/resultrecorder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

// The parameter is one JSON text built by concatenation without escaping, so neither argument may
// contain a quote or a backslash.
Poco::DynamicStruct monitor(const std::string &userAgent, const std::string &url)
{
    Poco::DynamicStruct params;
    params["requestmonitoraddata"] = R"({"UserAgent":")" + userAgent + R"(","url":")" + url + R"("})";
    return params;
}

// Unlike monitor(), this command takes the bare address and has no field for a user agent.
Poco::DynamicStruct master(const std::string &url)
{
    Poco::DynamicStruct params;
    params["requestmonitoradmasterdata"] = url;
    return params;
}

// Encodes a real picture, so the bytes pass where an HTML page or a cut-off body is rejected.
QByteArray jpeg()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

// Adds to AdvertTest a server that counts as a service host. Without the portal_host entry its
// loopback address would be refused like the others in ReportAddresses.
class AdvertReportTest : public AdvertTest
{
protected:
    void SetUp() override
    {
        AdvertTest::SetUp();
        // The fixture is one of the service's hosts.
        ASSERT_TRUE(UrlHosts::setValue("portal_host", QStringLiteral("127.0.0.1:%1").arg(server.port())));
        // Each answer sets a cookie, so any later request to this host shows whether stored
        // cookies are sent.
        server.on("GET", "/m", testkit::FixtureReply::text(200, "ok").withHeader("Set-Cookie", "seen=1"));
        makeBusinessObject();
    }
};

TEST_F(AdvertReportTest, MonitorReportHeadersAndCookies)
{
    run(cmd::sendAdMonitorData, monitor("Agent/1", server.url("/m").toStdString()));
    // An empty agent falls back to the program's own, which starts with "PKETU/". This second
    // request is also the first that can carry the cookie set by the first reply.
    run(cmd::sendAdMonitorData, monitor("", server.url("/m").toStdString()));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.request(0).header("User-Agent"), "Agent/1");
    EXPECT_FALSE(server.request(0).headers.contains("Cookie"));
    EXPECT_TRUE(server.request(1).header("User-Agent").startsWith("PKETU/"));
    EXPECT_EQ(server.request(1).header("Cookie"), "seen=1;");

    // The cookie a report set is carried by the next slot request to that host.
    advert->getAdJsonObject("banner", server.url("/m").toStdString(), 0);
    EXPECT_EQ(server.request(2).header("Cookie"), "seen=1;");

    run(cmd::sendAdMasterMonitorData, master(server.url("/m").toStdString()));
    // An empty address sends nothing. The total of 4 is two monitor reports, one slot request and
    // one master report.
    run(cmd::sendAdMasterMonitorData, master(""));
    ASSERT_EQ(server.requestCount(), 4);
    // The cookie is stored by now, yet the master report goes without it.
    EXPECT_FALSE(server.request(3).headers.contains("Cookie"));
    EXPECT_TRUE(server.request(3).header("User-Agent").startsWith("PKETU/"));
    EXPECT_TRUE(store.posted.empty());
}

TEST_F(AdvertReportTest, ReportAddresses)
{
    testkit::FixtureServer other;
    ASSERT_TRUE(other.start());
    other.on("GET", "/m", testkit::FixtureReply::text(200, "ok"));
    // The redirect starts on an allowed host and leads to a refused one, so it tests that the
    // check is not passed by the first address alone.
    server.redirect("/away", other.url("/m").toUtf8());
    // The first two addresses differ only in port, so the port is part of the match. Loopback,
    // private, shared, link-local and multicast ranges are refused, also when written as IPv6 or
    // as one number: 127 * 16777216 + 1 = 2130706433 is 127.0.0.1. A non-HTTP scheme is refused
    // too.
    const std::pair<std::string, bool> cases[] = {
        {server.url("/m").toStdString(), true},
        {other.url("/m").toStdString(), false},
        {"http://localhost/", false},
        {"http://x.localhost/", false},
        {"http://10.1.2.3/", false},
        {"http://192.168.1.1/", false},
        {"http://172.20.0.1/", false},
        {"http://100.64.0.1/", false},
        {"http://[::1]/", false},
        {"http://[::ffff:127.0.0.1]/", false},
        {"http://[fd00::1]/", false},
        {"http://169.254.169.254/", false},
        {"http://0.0.0.0/", false},
        {"http://224.0.0.1/", false},
        {"http://2130706433/", false},
        {"file:///etc/passwd", false},
        {"http://ads.example.com/m", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AdvertData::isReportAddressAllowed(QUrl(QString::fromStdString(c.first))), c.second) << c.first;

    LogCapture log;
    // Both report commands go through the same two steps; the comparison picks the parameter shape
    // each one reads.
    for (unsigned long long cmd : {2638ull, 2646ull}) {
        run(cmd, cmd == cmd::sendAdMonitorData ? monitor("", other.url("/m").toStdString())
                                               : master(other.url("/m").toStdString()));
        run(cmd, cmd == cmd::sendAdMonitorData ? monitor("", server.url("/away").toStdString())
                                               : master(server.url("/away").toStdString()));
    }
    // Neither the direct address nor the redirect target may be reached, while /away itself is
    // asked once per command.
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_EQ(count(server, "/away"), 2);
    // One line per command for the direct address; the redirects add none with this text.
    EXPECT_EQ(log.countContaining("Advert report address refused:"), 2);
    EXPECT_TRUE(store.posted.empty());
}

TEST_F(AdvertReportTest, LoadingPicture)
{
    const QString target = ComConfig::instance()->getUserDataDir() + "startpage.jpg";
    // The trailing "old" makes the bytes differ from a fresh jpeg(), so the checks can tell a kept
    // file from a replaced one.
    const QByteArray old = jpeg() + "old";
    writeFile(target, old);
    const QByteArray good = jpeg();
    server.on("GET", "/good.jpg", testkit::FixtureReply::text(200, good, "image/jpeg"));
    server.on("GET", "/html.jpg", testkit::FixtureReply::text(200, "<html></html>", "text/html"));
    // Announces 4000 bytes, sends at most 20 and closes, which gives a transfer that breaks off
    // midway.
    server.on("GET", "/cut.jpg", testkit::FixtureReply::text(200, good.left(20), "image/jpeg").withHeader("Content-Length", "4000").withClose());
    struct Case
    {
        const char *name;
        QByteArray reply;
        bool result;
    };
    // The path under test comes first and a good picture second. As the old file stays in the
    // failing cases, the second entry is not used as a substitute.
    auto listing = [this](const char *path) {
        return QStringLiteral(R"({"data":[{"url":"%1"},{"url":"%2"}]})").arg(server.url(path), server.url("/good.jpg")).toUtf8();
    };
    // The result tells whether the listing was usable, not whether a picture was saved: a 404 or a
    // cut-off picture still returns true, and only a reply without a data array returns false.
    const Case kept[] = {
        {"not json", "nope", false},
        {"no data", R"({"x":1})", false},
        {"empty data", R"({"data":[]})", true},
        {"no url", R"({"data":[{}]})", true},
        {"404", listing("/missing.jpg"), true},
        {"html", listing("/html.jpg"), true},
        {"cut off", listing("/cut.jpg"), true},
    };
    for (const Case &c : kept) {
        server.on("GET", "/cms", testkit::FixtureReply::json(200, c.reply));
        EXPECT_EQ(advert->saveCmsImg(), c.result) << c.name;
        EXPECT_EQ(readFile(target), old) << c.name;
        // A failed download must not leave its partial file behind.
        EXPECT_FALSE(QFile::exists(target + ".part")) << c.name;
    }
    server.on("GET", "/cms", testkit::FixtureReply::json(200, listing("/good.jpg")));
    run(cmd::SaveCmsImage);
    EXPECT_EQ(readFile(target), good);
    EXPECT_TRUE(store.posted.empty());
}

TEST_F(AdvertReportTest, LoadingPictureOverHttpsWhenAsked)
{
    const std::pair<const char *, const char *> cases[] = {
        {"http://pic.invalid/a.jpg", "https://pic.invalid/a.jpg"},
        {"https://pic.invalid/a.jpg", "https://pic.invalid/a.jpg"},
        {"ftp://x/http://pic.invalid/a.jpg", "ftp://x/http://pic.invalid/a.jpg"},
    };
    // The switch is given as the string "true", not as a JSON boolean.
    useMain(QJsonObject{{"pic_use_https", "true"}, {"cms_loading", server.url("/cms")}});
    for (const auto &c : cases) {
        server.on("GET", "/cms", testkit::FixtureReply::json(200, QStringLiteral(R"({"data":[{"url":"%1"}]})").arg(c.first).toUtf8()));
        // A new capture per address keeps the log counts of the cases apart. The .invalid hosts
        // never resolve, so the log is where the address used can be seen.
        LogCapture log;
        EXPECT_TRUE(advert->saveCmsImg());
        EXPECT_GE(log.countContaining(c.second), 1) << c.first;
        // Checked only for a rewritten address; for an unchanged one both texts are equal and the
        // check above already requires it in the log.
        if (std::string(c.first) != c.second) {
            EXPECT_EQ(log.countContaining(c.first), 0) << c.first;
        }
    }
}
