#include "Common/nettool/comnettool.h"
#include "Common/web/comcookiewebengine.h"
#include "Common/web/orvawebengineobject.h"
#include "Common/web/webbridgeguard.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"

#include <QFile>
#include <QSignalSpy>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>

using testkit::FixtureReply;
using testkit::FixtureServer;

namespace {

constexpr int kWaitMs = 20000;

// A page that asks for the bridge through its web channel and writes what happened into its
// title: "no-transport", "no-bridge", or "answer:<GetItem answer>" after it has also added a
// subscription and asked for the play history.
const char kBridgePage[] = R"HTML(<!DOCTYPE html>
<html><head><title>loading</title>
<script src="/qwebchannel.js"></script>
<script>
function report(text) { document.title = text; }
if (typeof qt === "undefined" || !qt.webChannelTransport) {
    report("no-transport");
} else {
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.interactObj;
        if (!bridge) { report("no-bridge"); return; }
        bridge.AddItem("subscribe", JSON.stringify({Name: "News", columnId: "C7"}));
        bridge.GetHistory(function (history) {
            bridge.GetItem("subscribe", "P1", function (answer) {
                report("answer:" + answer + "|history:" + history + "|version:" + bridge.orvaVersion);
            });
        });
    });
}
</script></head><body>bridge page</body></html>)HTML";

// A page that looks for the channel's transport and tries to use it. Framed by a page of its
// own site it reports into the top page's title.
const char kProbePage[] = R"HTML(<!DOCTYPE html>
<html><head><title>loading</title><script>
var seen = [];
var target = window === window.top ? document : window.top.document;
if (typeof qt !== "undefined") seen.push("qt");
if (typeof qt !== "undefined" && qt.webChannelTransport) {
    seen.push("transport");
    try { qt.webChannelTransport.send(JSON.stringify({type: 3, id: 0})); } catch (e) {}
}
target.title = "probe:" + (seen.length ? seen.join(",") : "nothing");
</script></head><body>probe</body></html>)HTML";

QByteArray webChannelScript()
{
    QFile file(":/qtwebchannel/qwebchannel.js");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void servePages(FixtureServer &server)
{
    server.on("GET", "/qwebchannel.js", FixtureReply::text(200, webChannelScript(), "application/javascript"));
    server.on("GET", "/bridge.html", FixtureReply::text(200, kBridgePage, "text/html; charset=utf-8"));
    server.on("GET", "/probe.html", FixtureReply::text(200, kProbePage, "text/html; charset=utf-8"));
    server.on("GET", "/framed.html",
              FixtureReply::text(200, "<title>loading</title><iframe src=\"/probe.html\"></iframe>",
                                 "text/html; charset=utf-8"));
}

class WebBridgeInEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(webChannelScript().isEmpty());
        servePages(m_allowed);
        servePages(m_other);
        ASSERT_TRUE(m_allowed.start());
        ASSERT_TRUE(m_other.start());
        WebBridgeGuard::setAllowedOrigins({m_allowed.baseUrl()});
        // The bridge reads the server clock: no measurement against a service here.
        comnettool_testing::setNetworkCheck([] { return false; });
        m_page = std::make_unique<QWebEnginePage>();
        m_bridge = std::make_unique<OrvaWebEngineObject>();
        // The user-center model answers inside the emission.
        QObject::connect(m_bridge.get(), &OrvaWebEngineObject::sigIsBookProgram, m_bridge.get(),
                         [this](QString id) { m_bridge->setIsBookProgramInfo("booked:" + id); },
                         Qt::DirectConnection);
        QObject::connect(m_bridge.get(), &OrvaWebEngineObject::sigFirstPageHistory, m_bridge.get(),
                         [this] { m_bridge->setFirstPageHistory("h1"); }, Qt::DirectConnection);
        m_bridge->setOrvaVersion("2.1.0.1");
        WebBridgeGuard::publish(m_page.get(), m_bridge.get());
    }
    void TearDown() override
    {
        m_page.reset();
        m_bridge.reset();
        WebBridgeGuard::setAllowedOrigins({});
        comnettool_testing::setNetworkCheck(nullptr);
    }

    // Loads `url` and waits until the page's title starts with one of the final prefixes.
    std::string loadAndReport(const QString &url)
    {
        m_page->setHtml("<title>blank</title>");
        testkit::waitUntil([this] { return m_page->title() == "blank"; }, kWaitMs);
        m_page->load(QUrl(url));
        const QStringList finals = {"no-transport", "no-bridge", "answer:", "probe:"};
        testkit::waitUntil([&] {
            for (const QString &prefix : finals)
                if (m_page->title().startsWith(prefix))
                    return true;
            return false;
        }, kWaitMs);
        return m_page->title().toStdString();
    }

    FixtureServer m_allowed;
    FixtureServer m_other;
    std::unique_ptr<OrvaWebEngineObject> m_bridge;
    std::unique_ptr<QWebEnginePage> m_page;
};

TEST_F(WebBridgeInEngine, AllowedPageCallsTheBridgeThroughTheWebChannel)
{
    QSignalSpy added(m_bridge.get(), &OrvaWebEngineObject::sigAddOneBookMediaData);
    QSignalSpy asked(m_bridge.get(), &OrvaWebEngineObject::sigIsBookProgram);

    EXPECT_EQ(loadAndReport(m_allowed.url("/bridge.html")), "answer:booked:P1|history:h1|version:2.1.0.1");
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), R"({"channel":"C7","program":"News"})");
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "P1");
}

TEST_F(WebBridgeInEngine, PageOfAnotherOriginGetsNoBridge)
{
    QSignalSpy added(m_bridge.get(), &OrvaWebEngineObject::sigAddOneBookMediaData);
    QSignalSpy asked(m_bridge.get(), &OrvaWebEngineObject::sigIsBookProgram);

    EXPECT_EQ(loadAndReport(m_other.url("/bridge.html")), "no-transport");
    EXPECT_EQ(loadAndReport(m_other.url("/probe.html")), "probe:nothing");
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(asked.count(), 0);
}

TEST_F(WebBridgeInEngine, FramesGetNoTransportEvenFromTheAllowedSite)
{
    EXPECT_EQ(loadAndReport(m_allowed.url("/probe.html")), "probe:qt,transport");
    EXPECT_EQ(loadAndReport(m_allowed.url("/framed.html")), "probe:nothing");
}

TEST_F(WebBridgeInEngine, TheSameViewFollowsEachDocumentsOrigin)
{
    QSignalSpy added(m_bridge.get(), &OrvaWebEngineObject::sigAddOneBookMediaData);

    EXPECT_EQ(loadAndReport(m_allowed.url("/bridge.html")).rfind("answer:", 0), 0u);
    EXPECT_EQ(loadAndReport(m_other.url("/bridge.html")), "no-transport");
    EXPECT_EQ(loadAndReport(m_allowed.url("/bridge.html")).rfind("answer:", 0), 0u);
    // A redirect from the allowed site to another one lands without the bridge.
    m_allowed.redirect("/away", m_other.url("/bridge.html").toUtf8());
    EXPECT_EQ(loadAndReport(m_allowed.url("/away")), "no-transport");
    EXPECT_EQ(added.count(), 2);
}

TEST_F(WebBridgeInEngine, CookieMirrorRecordsWhatTheEngineReports)
{
    QWebEngineCookieStore *store = QWebEngineProfile::defaultProfile()->cookieStore();
    ComCookieWebEngine mirror;
    auto names = [&] {
        QStringList list;
        for (const QNetworkCookie &c : mirror.getCookies())
            list << QString("%1=%2@%3").arg(QString(c.name()), QString(c.value()), c.domain());
        list.sort();
        return list;
    };

    // A page of the service sets its login cookie.
    m_allowed.on("GET", "/login.html",
                 FixtureReply::text(200, "<title>probe:logged in</title>", "text/html")
                     .withHeader("Set-Cookie", "userSeqId=42; Path=/"));
    EXPECT_EQ(loadAndReport(m_allowed.url("/login.html")), "probe:logged in");
    ASSERT_TRUE(testkit::waitUntil([&] { return names().contains("userSeqId=42@127.0.0.1"); }, kWaitMs))
        << names().join(" ").toStdString();

    // The same name from another site is kept beside it, not in its place.
    QNetworkCookie outside("userSeqId", "evil");
    outside.setDomain(".outside.example");
    outside.setPath("/");
    store->setCookie(outside, QUrl("https://www.outside.example/"));
    ASSERT_TRUE(testkit::waitUntil([&] { return names().size() == 2; }, kWaitMs));
    EXPECT_EQ(names(), (QStringList{"userSeqId=42@127.0.0.1", "userSeqId=evil@.outside.example"}));

    // deleteAll empties the mirror at once; the engine's cookies go too, so the service
    // sets the cookie again on the next visit and it is recorded again.
    mirror.deleteAll();
    EXPECT_TRUE(mirror.getCookies().isEmpty());
    m_allowed.on("GET", "/login.html",
                 FixtureReply::text(200, "<title>probe:again</title>", "text/html")
                     .withHeader("Set-Cookie", "userSeqId=43; Path=/"));
    EXPECT_EQ(loadAndReport(m_allowed.url("/login.html")), "probe:again");
    ASSERT_TRUE(testkit::waitUntil([&] { return names().contains("userSeqId=43@127.0.0.1"); }, kWaitMs))
        << names().join(" ").toStdString();
    store->deleteAllCookies();
}

} // namespace
