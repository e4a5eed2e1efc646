// The home page of the emulator in the client's web engine: its buttons call the bridge
// exactly as a service page does, and a page of another origin gets no bridge.
#include "Common/nettool/comnettool.h"
#include "Common/web/orvawebengineobject.h"
#include "Common/web/webbridgeguard.h"
#include "TestKit/devserviceprocess.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Upper bound in milliseconds for each wait on the page, its scripts or the bridge's signals.
constexpr int kWaitMs = 30000;
const QString kHome = QStringLiteral("/orvapcvip/online2022/homepage/index.shtml");

// One emulator and one user data directory serve the whole suite, while each test gets a new page
// and a new bridge. No signal count or page state carries over from one test to the next.
class HomePageBridge : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Created before the emulator starts and deleted after it has gone, in reverse order
        // below.
        user = new testkit::TempUserData;
        service = new testkit::DevServiceProcess(QStringLiteral(DEVSERVICE_PROGRAM),
                                                 QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
        ASSERT_TRUE(service->start()) << service->errors().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete service;
        delete user;
    }
    void SetUp() override
    {
        // The allowed origin comes from the running emulator, so it can be set only after the
        // suite's start; it is in place before the bridge is published to the page.
        WebBridgeGuard::setAllowedOrigins({service->origin()});
        // The bridge reads the server clock: no measurement here.
        comnettool_testing::setNetworkCheck([] { return false; });
        m_page = std::make_unique<QWebEnginePage>();
        m_bridge = std::make_unique<OrvaWebEngineObject>();
        WebBridgeGuard::publish(m_page.get(), m_bridge.get());
    }
    void TearDown() override
    {
        // The page goes first, because the bridge was published to it and must outlive it.
        m_page.reset();
        m_bridge.reset();
        // These two settings are global to the process, so they are put back for whatever runs
        // next.
        WebBridgeGuard::setAllowedOrigins({});
        comnettool_testing::setNetworkCheck(nullptr);
    }

    // Turns the asynchronous runJavaScript into a plain call by waiting until its callback has
    // run. The separate flag is needed because an empty string is also a valid result.
    QString evaluate(const QString &script)
    {
        QString result;
        bool done = false;
        m_page->runJavaScript(script, [&](const QVariant &value) {
            result = value.toString();
            done = true;
        });
        testkit::waitUntil([&] { return done; }, kWaitMs);
        return result;
    }
    // Loads the page and waits until its script has looked for the bridge: "ready" or "none".
    QString load(const QString &url)
    {
        // Loading only starts here. The polling below asks the page again and again, and an empty
        // answer means "not yet": no body so far, or no attribute on it. On a timeout the empty
        // string is returned and fails the callers' comparison.
        m_page->load(QUrl(url));
        QString state;
        testkit::waitUntil([&] {
            state = evaluate(QStringLiteral("document.body ? (document.body.getAttribute('data-bridge') || '') : ''"));
            return !state.isEmpty();
        }, kWaitMs);
        return state;
    }

    static inline testkit::TempUserData *user = nullptr;
    static inline testkit::DevServiceProcess *service = nullptr;
    // Declared before the page: members are destroyed in reverse order, so here too the page would
    // go before its bridge.
    std::unique_ptr<OrvaWebEngineObject> m_bridge;
    std::unique_ptr<QWebEnginePage> m_page;
};

TEST_F(HomePageBridge, ALiveButtonSendsTheChannelAsAServicePageDoes)
{
    // The spy is connected before the page loads, so no signal can be missed.
    QSignalSpy played(m_bridge.get(), &OrvaWebEngineObject::sigPlayVideoFromWeb);
    ASSERT_EQ(load(service->origin() + kHome), "ready");
    // click() returns nothing, so the trailing string gives the script a value to hand back.
    evaluate(QStringLiteral("document.getElementById('live-ketu1').click(); 'clicked'"));
    ASSERT_TRUE(testkit::waitUntil([&] { return played.count() > 0; }, kWaitMs));
    // Compared as text, so the order of the keys and the type of each value count, not just the
    // content.
    EXPECT_EQ(played.at(0).at(0).toString(),
              QString::fromUtf8(R"({"vtype":"8","adid":"","vipFlag":"0","chId":"ketu1","title":"Ketu-1 综合"})"));


    // Every other kind of item reaches the bridge's request of that kind.
    const struct
    {
        // The id of the button, then the type it must send, and the key under which this type
        // carries its identifier with the expected value.
        const char *button, *vtype, *key, *value;
    } kinds[] = {
        {"vod-V1001", "1", "itemId", "V1001"},     {"set-VS01", "2", "videoSetId", "VS01"},
        {"multiview-MICRO1", "16", "id", "MICRO1"}, {"medium-M001", "20", "mediaId", "M001"},
        {"custom-CUSTOM1", "29", "videoSetId", "CUSTOM1"}, {"game-G01", "38", "id", "G01"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.button);
        // The count before the click is also the index of the signal it causes: with one signal
        // recorded so far, the next is at(1).
        const int before = played.count();
        evaluate(QStringLiteral("document.getElementById('%1').click(); 'clicked'").arg(k.button));
        ASSERT_TRUE(testkit::waitUntil([&] { return played.count() > before; }, kWaitMs));
        const QJsonObject sent = QJsonDocument::fromJson(played.at(before).at(0).toString().toUtf8()).object();
        EXPECT_EQ(sent.value("vtype").toString(), k.vtype);
        // A missing key reads as an empty string, so an identifier sent under another key fails
        // here.
        EXPECT_EQ(sent.value(k.key).toString(), k.value);
    }

    QSignalSpy booked(m_bridge.get(), &OrvaWebEngineObject::sigAddOneBookMediaData);
    evaluate(QStringLiteral("document.getElementById('subscribe-ketu1').click(); 'clicked'"));
    ASSERT_TRUE(testkit::waitUntil([&] { return booked.count() > 0; }, kWaitMs));
    const QJsonObject item = QJsonDocument::fromJson(booked.at(0).at(0).toString().toUtf8()).object();
    EXPECT_EQ(item.value("channel").toString(), "ketu1");
    EXPECT_FALSE(item.value("st").toString().isEmpty()) << "the programme time was read";
}

TEST_F(HomePageBridge, EveryItemShowsItsPosterAndAViewersLabel)
{
    ASSERT_EQ(load(service->origin() + kHome), "ready");
    // Pictures arrive after the page's script has run.
    QString state;
    // The script answers "images unloaded": "12 3" keeps waiting, "12 0" ends it. The space in the
    // suffix matters, since "12 10" also ends in a zero. A picture that failed to load counts as
    // complete but has no width, hence the check for 320.
    ASSERT_TRUE(testkit::waitUntil([&] {
        state = evaluate(QStringLiteral("(function(){var imgs=Array.prototype.slice.call(document.images);"
                                        "var bad=imgs.filter(function(i){return !(i.complete&&i.naturalWidth===320);});"
                                        "return imgs.length+' '+bad.length;})()"));
        return state.endsWith(QLatin1String(" 0"));
    }, kWaitMs)) << "pictures, not loaded: " << state.toStdString();
    // A page without pictures would answer "0 0" and pass the wait above, so a minimum is
    // required.
    EXPECT_GE(state.section(' ', 0, 0).toInt(), 10);
    // What a button says is for a viewer: no bridge call names.
    const QString labels = evaluate(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('button'),"
                                                   "function(b){return b.textContent;}).join('|')"));
    // "undefined" is what a script prints for a field missing from its data.
    for (const char *internal : {"GetHistory", "playLiveVideo", "AddItem", "undefined"})
        EXPECT_FALSE(labels.contains(QLatin1String(internal))) << internal << " in " << labels.toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("凯途纪录片：山川"))) << labels.toStdString();
}

TEST_F(HomePageBridge, TheSamePageFromAnotherOriginHasNoBridge)
{
    QSignalSpy played(m_bridge.get(), &OrvaWebEngineObject::sigPlayVideoFromWeb);
    // The same server and port under another host name. An origin consists of scheme, host and
    // port, so this one is not on the allowed list.
    const QString other = QStringLiteral("http://localhost:%1").arg(service->httpPort()) + kHome;
    ASSERT_EQ(load(other), "none");
    evaluate(QStringLiteral("document.getElementById('live-ketu1').click(); 'clicked'"));
    // That nothing happens cannot be awaited as a condition, so a fixed pause gives a late signal
    // time to arrive before the count.
    QTest::qWait(300);
    EXPECT_EQ(played.count(), 0);
}

} // namespace
