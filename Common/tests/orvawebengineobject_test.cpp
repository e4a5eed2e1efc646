/*
 * Tests OrvaWebEngineObject, the object through which a web page and the application talk. A page
 * calls its methods by name, the object checks and reshapes the JSON it is given, and signals
 * carry the result to the application. Some questions run the other way round: a Get method emits
 * a signal, a listener stores the answer during the emission, and the method returns it. The
 * fixture pins version, clock and network state before a bridge is built, because construction
 * copies the version and the time.
 */
#include "Common/config/liveconfig.h"
#include "Common/net/comversioninfo.h"
#include "Common/nettool/comnettool.h"
#include "Common/web/orvawebengineobject.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Text that is not a JSON object yields an empty object. Comparing objects rather than text makes
// a check independent of key order and spacing.
QJsonObject json(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonObject json(const char *text)
{
    return json(QString::fromUtf8(text));
}

// Takes an argument recorded by QSignalSpy, which stores each one as a QVariant.
QJsonObject json(const QVariant &signalArgument)
{
    return json(signalArgument.toString());
}

// The bridge writes compact JSON: the same object written compactly is the same text.
QString compactText(const QString &text)
{
    // QJsonObject keeps its keys sorted, so expected texts may list their members in any readable
    // order and still match.
    return QString::fromUtf8(QJsonDocument(json(text)).toJson(QJsonDocument::Compact));
}

// A fixed local clock with a measured server offset of 9.5 s, and no network.
class BridgeTest : public ::testing::Test
{
protected:
    static constexpr qint64 kLocalMs = 1700000123456LL;
    // The bridge works in whole seconds: 1700000123456 + 9500 = 1700000132956 ms, cut to
    // 1700000132. The same value results here from 1700000123 + 9, because .456 and .5 together
    // don't reach another second.
    static constexpr uint kServerSeconds = uint(kLocalMs / 1000 + 9);
    // Static because the clock hook is a plain function without an object. A test may move it
    // forward, and SetUp puts it back.
    static inline qint64 s_localMs = kLocalMs;

    static qint64 localClock() { return s_localMs; }
    static bool offline() { return false; }

    void SetUp() override
    {
        // Must be set before a test builds its bridge, which reads the version once in its
        // constructor.
        ComVersionInfo::instance()->setOrvaFileVersion("2.1.0.1");
        s_localMs = kLocalMs;
        comnettool_testing::setNetworkCheck(&offline);
        comnettool_testing::setLocalClock(&localClock);
        // The offset counts as measured together with the flag below, so both are set. Reporting
        // the network as offline keeps a real synchronisation from replacing them.
        ComNetTool::m_mistiming = 9500;
        ComNetTool::m_time_synchronization_succeeded = true;
    }
    void TearDown() override
    {
        // The clock, the hooks and the version are process-wide, so leaving them set would affect
        // tests that run later.
        comnettool_testing::resetServerClock();
        comnettool_testing::setLocalClock(nullptr);
        comnettool_testing::setNetworkCheck(nullptr);
        ComVersionInfo::instance()->setOrvaFileVersion(QString());
    }
};

// --- the page interface ---

TEST_F(BridgeTest, MetaObjectIsThePagesInterfaceInOrder)
{
    // These lists fix names, argument types and declaration order. Renaming, retyping or moving a
    // method in the header fails here, even where C++ callers would still compile, since callers
    // by name get no help from the compiler.
    const QStringList signalList = {
        "sigFreshPage()", "isSupportLookBackCallback(bool)", "getItemCallback(QString)",
        "getCurrentEPGCallback(QString)", "sendStringSignal(QString)", "sentGoSearchToHtml(QString)",
        "sigUpdateHistory()", "sigChangeLivePlayTab()", "sigLoginInfo(QString)",
        "orvaVersionChanged(QString)", "currentEPGChanged(QString)", "serverTimeChanged(int)",
        "pcMacChanged(QString)", "uidChanged(QString)", "osVerChanged(QString)", "isMacChange(bool)",
        "sigSetUserAgent(QString)", "sigPlayWebPageMedia(QString)", "sigAddOneBookMediaData(QString)",
        "sigDeleteOneBookMediaData(QString)", "sigIsBookProgram(QString)",
        "sigGSReport(QString,QString,QString)", "sigFirstPageHistory()",
        "sigPlayWebHistoryPageMedia(QString)", "sigOpenUsercenterHistoryPage()", "sigFeedback()",
        "sigPlayVideoFromWeb(QString)"};
    const QStringList slotList = {
        "freshPage()", "SetUserAgent(QString)", "recvStringSlot(QString)",
        "HevcFireEvent4(QString,QString,QString)", "HistoryPlayEvent(QString)",
        "GSReport(QString,QString,QString)", "FireNewPage(QString)", "FireLiveVR(QString)",
        "FireVodVR(QString)", "AddItem(QString,QString)", "DelItem(QString,QString)",
        "OpenInteractDetail(QString)", "OpenMobileLiveTab()", "setOrvaVersion(QString)",
        "setCurrentEPG(QString)", "setServerTime(uint)", "setPcMac(QString)", "setUid(QString)",
        "setOsVer(QString)", "setIsMacOs(bool)", "GetServerTime()", "GetUID()", "GetOSVer()",
        "GetOrvaVersion()", "GetIsMacOs()", "Feedback()", "playVodVideo(QString)",
        "playVSetVideo(QString)", "playLiveVideo(QString)", "playMultiViewVideo(QString)",
        "playCustomizeVideo(QString)", "playGameDetail(QString)", "playMediumVideo(QString)",
        "setPopupWindowInfo(QString)", "getPopupWindowInfo()"};
    const QStringList methodList = {
        "GetItem(QString,QString)", "IsSupportLookBack(QString)", "GetCurrentEPG()",
        "sendStringToHtml(QString)", "fromCppCallHtmlJsFun(QString)", "execLiveOpenMobileLiveTab()",
        "goSearchToHtml(QString)", "setIsBookProgramInfo(QString)", "setFirstPageHistory(QString)",
        "GetHistory()", "OpenHistoryPage()", "updateUserHistory()"};

    const QMetaObject &meta = OrvaWebEngineObject::staticMetaObject;
    QStringList signalsSeen, slotsSeen, methodsSeen;
    // Starting at methodOffset leaves out what QObject itself declares, such as destroyed() and
    // deleteLater().
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        EXPECT_EQ(method.access(), QMetaMethod::Public) << method.methodSignature().constData();
        const QString signature = QString::fromLatin1(method.methodSignature());
        switch (method.methodType()) {
        case QMetaMethod::Signal: signalsSeen << signature; break;
        case QMetaMethod::Slot: slotsSeen << signature; break;
        // What is neither signal nor slot is an invokable method; the object has no other kind to
        // list here.
        default: methodsSeen << signature; break;
        }
    }
    EXPECT_EQ(signalsSeen, signalList);
    EXPECT_EQ(slotsSeen, slotList);
    EXPECT_EQ(methodsSeen, methodList);

    // The application's QML handlers name these arguments.
    auto argumentNames = [&](const char *signature) {
        // The signature must be in Qt's normalised form, without spaces. An unknown one gives
        // index -1 and an invalid method without names, so the comparison fails instead of
        // crashing.
        const QMetaMethod m = meta.method(meta.indexOfMethod(signature));
        QStringList names;
        for (const QByteArray &name : m.parameterNames())
            names << QString::fromLatin1(name);
        return names;
    };
    EXPECT_EQ(argumentNames("sigPlayWebPageMedia(QString)"), QStringList{"mediaInfo"});
    EXPECT_EQ(argumentNames("sigAddOneBookMediaData(QString)"), QStringList{"mediainfo"});
    EXPECT_EQ(argumentNames("sigIsBookProgram(QString)"), QStringList{"itemData"});
    EXPECT_EQ(argumentNames("sigPlayVideoFromWeb(QString)"), QStringList{"mediaInfo"});
    EXPECT_EQ(argumentNames("sigGSReport(QString,QString,QString)"),
              (QStringList{"actionName", "category", "label"}));

    const char *properties[] = {"orvaVersion", "serverTime", "pcMac", "uid", "osVer", "isMac"};
    for (const char *name : properties) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << name;
        // A page can follow a property when it has a notify signal, and the bridge's own setters
        // are reached through the write access.
        EXPECT_TRUE(property.isWritable() && property.hasNotifySignal()) << name;
    }
}

// The uid starts empty, the system version and the Mac flag are fixed, and the rest is read from
// the version, network and clock helpers at construction.
TEST_F(BridgeTest, ConstructionPublishesVersionMacClockAndFixedTexts)
{
    OrvaWebEngineObject bridge;
    EXPECT_EQ(bridge.property("orvaVersion").toString(), "2.1.0.1");
    EXPECT_EQ(bridge.property("pcMac").toString(), QString::fromStdString(ComNetTool::GetMacAddress()));
    EXPECT_EQ(bridge.property("serverTime").toUInt(), kServerSeconds);
    EXPECT_EQ(bridge.property("uid").toString(), "");
    EXPECT_EQ(bridge.property("osVer").toString(), "111111111111111111");
    EXPECT_TRUE(bridge.property("isMac").toBool());
    EXPECT_EQ(bridge.getPopupWindowInfo(), "");
}

TEST_F(BridgeTest, SettersSignalOnlyChanges)
{
    OrvaWebEngineObject bridge;
    struct Case {
        const char *property;
        const char *signal;
        QVariant same;
        QVariant changed;
    };
    // By name, as the web page's channel reaches the notify signals.
    const Case cases[] = {
        {"orvaVersion", SIGNAL(orvaVersionChanged(QString)), "2.1.0.1", "2.2.0.0"},
        {"pcMac", SIGNAL(pcMacChanged(QString)), QString::fromStdString(ComNetTool::GetMacAddress()), "00:11:22:33:44:55"},
        {"uid", SIGNAL(uidChanged(QString)), "", "user-7"},
        {"osVer", SIGNAL(osVerChanged(QString)), "111111111111111111", "12"},
        {"isMac", SIGNAL(isMacChange(bool)), true, false},
        {"serverTime", SIGNAL(serverTimeChanged(int)), kServerSeconds, 5u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        QSignalSpy spy(&bridge, c.signal);
        // setProperty returns false for a name that isn't a declared property, so a misspelt row
        // fails here rather than creating a dynamic property.
        ASSERT_TRUE(bridge.setProperty(c.property, c.same));
        EXPECT_EQ(spy.count(), 0);
        ASSERT_TRUE(bridge.setProperty(c.property, c.changed));
        ASSERT_EQ(spy.count(), 1);
        // Compared as text because the types can differ: serverTimeChanged carries an int while
        // the property is unsigned, and both read "5".
        EXPECT_EQ(spy.at(0).at(0).toString(), c.changed.toString());
        EXPECT_EQ(bridge.property(c.property), c.changed);
    }

    QSignalSpy epg(&bridge, &OrvaWebEngineObject::currentEPGChanged);
    bridge.setCurrentEPG("news at ten");
    bridge.setCurrentEPG("news at ten");
    ASSERT_EQ(epg.count(), 1);
    EXPECT_EQ(epg.at(0).at(0).toString(), "news at ten");
}

TEST_F(BridgeTest, ServerTimeSignalCarriesTheStoredValueAsSignedInteger)
{
    OrvaWebEngineObject bridge;
    QSignalSpy spy(&bridge, &OrvaWebEngineObject::serverTimeChanged);
    // The largest 32-bit value has all bits set, which reads as -1 in the signal's int. A listener
    // that needs the full range must read the property, which still returns 4294967295.
    bridge.setServerTime(4294967295u);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
    EXPECT_EQ(bridge.serverTime(), 4294967295u);
}

TEST_F(BridgeTest, GetAnswersAreFixedOrFreshNotTheStoredProperties)
{
    // Values are stored first, so that a getter which returned them would be noticed. GetUID,
    // GetCurrentEPG, GetOSVer and GetIsMacOs give constants instead.
    OrvaWebEngineObject bridge;
    bridge.setUid("user-7");
    bridge.setCurrentEPG("evening news");
    bridge.setOsVer("12");
    EXPECT_EQ(bridge.GetUID(), "");
    EXPECT_EQ(bridge.property("uid").toString(), "user-7");
    EXPECT_EQ(bridge.GetCurrentEPG(), "test");
    EXPECT_EQ(bridge.GetOSVer(), "111111111111111111");
    EXPECT_TRUE(bridge.GetIsMacOs());

    // GetOrvaVersion asks again at each call, while the property keeps the value copied at
    // construction.
    ComVersionInfo::instance()->setOrvaFileVersion("2.3.0.0");
    EXPECT_EQ(bridge.GetOrvaVersion(), "2.3.0.0");
    EXPECT_EQ(bridge.property("orvaVersion").toString(), "2.1.0.1");

    // One minute later on the local clock, GetServerTime is 60 seconds ahead, and the stored
    // serverTime hasn't moved. Asking for the time does not update the property.
    s_localMs = kLocalMs + 60000;
    EXPECT_EQ(bridge.GetServerTime(), kServerSeconds + 60);
    EXPECT_EQ(bridge.serverTime(), kServerSeconds);
}

TEST_F(BridgeTest, SimpleCallsEmitTheirSignals)
{
    OrvaWebEngineObject bridge;
    struct Case {
        const char *method;
        QList<QGenericArgument> args;
        const char *signal;
        QVariantList expected;
    };
    // Q_ARG keeps a pointer to its argument, not a copy. These strings are therefore named locals
    // that outlive the table; temporaries would be gone before the calls are made.
    const QString text = "hello page";
    const QString key = "weather";
    const QString a = "play", b = "live", c = "cctv";
    const QString ua = "https://ua.example/";
    const Case cases[] = {
        {"freshPage", {}, SIGNAL(sigFreshPage()), {}},
        {"SetUserAgent", {Q_ARG(QString, ua)}, SIGNAL(sigSetUserAgent(QString)), {ua}},
        {"GSReport", {Q_ARG(QString, a), Q_ARG(QString, b), Q_ARG(QString, c)},
         SIGNAL(sigGSReport(QString, QString, QString)), {a, b, c}},
        {"OpenMobileLiveTab", {}, SIGNAL(sigChangeLivePlayTab()), {}},
        {"Feedback", {}, SIGNAL(sigFeedback()), {}},
        {"sendStringToHtml", {Q_ARG(QString, text)}, SIGNAL(sendStringSignal(QString)), {text}},
        {"fromCppCallHtmlJsFun", {Q_ARG(QString, key)}, SIGNAL(sentGoSearchToHtml(QString)), {key}},
        {"goSearchToHtml", {Q_ARG(QString, key)}, SIGNAL(sentGoSearchToHtml(QString)), {key}},
        {"OpenHistoryPage", {}, SIGNAL(sigOpenUsercenterHistoryPage()), {}},
        {"updateUserHistory", {}, SIGNAL(sigUpdateHistory()), {}},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.method);
        QSignalSpy spy(&bridge, cs.signal);
        // An unused QGenericArgument has no name, and invokeMethod ends the argument list there.
        // One call thus serves methods with zero to three parameters.
        QGenericArgument g[3];
        for (int i = 0; i < cs.args.size(); ++i)
            g[i] = cs.args.at(i);
        ASSERT_TRUE(QMetaObject::invokeMethod(&bridge, cs.method, Qt::DirectConnection, g[0], g[1], g[2]));
        ASSERT_EQ(spy.count(), 1);
        // The recorded arguments are compared as a whole list, so a missing, extra or swapped one
        // fails.
        EXPECT_EQ(spy.at(0), cs.expected);
    }

    // Calls that do nothing emit nothing at all.
    QSignalSpy any(&bridge, &OrvaWebEngineObject::sigPlayWebPageMedia);
    bridge.recvStringSlot("x");
    bridge.FireLiveVR("https://vr.example/live");
    bridge.FireVodVR("https://vr.example/vod");
    bridge.OpenInteractDetail("https://example.org/detail");
    bridge.execLiveOpenMobileLiveTab();
    EXPECT_EQ(any.count(), 0);
}

// --- play requests ---

struct PlayCase {
    const char *name;
    // Invoked by name through the meta-object, so one table drives the different play methods in
    // the way a page reaches them.
    const char *method;
    QString data;
    // Expected sigPlayWebPageMedia payload; empty: not emitted.
    QString webPageMedia;
    // Expected sigPlayVideoFromWeb payload; "=" means the received text unchanged; empty: none.
    QString videoFromWeb;
};

TEST_F(BridgeTest, PlayRequestsTable)
{
    // Each request names its kind in vtype as text. The vod, set and live methods send the
    // received text on unchanged as the second signal, while the others send the object with a
    // sourceType added.
    const QString vod = R"({"vtype":"1","adid":"ad1","vipFlag":"0","itemId":"VIDE1","title":"Film","fc":"f","sc":"s"})";
    // Title, fc and sc are absent here, yet the payload must carry them as empty texts. videoSetId
    // is different: it appears in the payload when the page sent it and is otherwise left out, as
    // the plain vod request shows.
    const QString vodSet = R"({"vtype":"1","adid":"ad1","vipFlag":"0","itemId":"VIDE1","videoSetId":"VSET9"})";
    const QString vset = R"({"vtype":"2","adid":"a","vipFlag":"1","itemId":"V2","title":"T","videoSetId":"VS","vsetCs":"x","fc":"1","sc":"2"})";
    // For live requests the item id comes from chId, videoType is 0 and the event is FireEvent4.
    // The fc member is not copied into the payload.
    const QString live = R"({"vtype":"8","adid":"a","vipFlag":"0","chId":"ketu1","title":"One","fc":"1"})";
    // Already contains sourceType 2, which must be replaced by 5 rather than kept. The array must
    // pass through intact.
    const QString multi = R"({"vtype":"16","adid":"a","vipFlag":"0","id":"M1","sourceType":2,"extra":[1,2]})";
    const QString custom = R"({"vtype":"29","adid":"a","vipFlag":"0","videoSetId":"C1"})";
    const QString game = R"({"vtype":"38","adid":"a","vipFlag":"0","id":"G1"})";
    const QString medium = R"({"vtype":"20","adid":"a","vipFlag":"0","mediaId":"MD","itemId":" I7 ","title":"M"})";
    // An item id made of blanks counts as none, so the first signal is skipped and the second
    // still goes out. In the request above, " I7 " counts as present and is passed on with its
    // blanks.
    const QString mediumBlank = R"({"vtype":"20","adid":"a","vipFlag":"0","mediaId":"MD","itemId":"   "})";

    const PlayCase cases[] = {
        {"vod", "playVodVideo", vod,
         R"({"szItemId":"VIDE1","title":"Film","videoType":2,"eventType":"FirePlayEvent","adid":"ad1","fc":"f","sc":"s","vipFlag":"0","sourceType":1})",
         "="},
        {"vod copies videoSetId when sent", "playVodVideo", vodSet,
         R"({"szItemId":"VIDE1","title":"","videoType":2,"eventType":"FirePlayEvent","adid":"ad1","fc":"","sc":"","vipFlag":"0","sourceType":1,"videoSetId":"VSET9"})",
         "="},
        {"vset", "playVSetVideo", vset,
         R"({"szItemId":"V2","title":"T","videoType":2,"eventType":"FirePlayEvent","adid":"a","fc":"1","sc":"2","vipFlag":"1","sourceType":1,"videoSetId":"VS"})",
         "="},
        {"live", "playLiveVideo", live,
         R"({"szItemId":"ketu1","title":"One","videoType":0,"eventType":"FireEvent4","adid":"a","vipFlag":"0","sourceType":4})",
         "="},
        {"multi view sets sourceType 5", "playMultiViewVideo", multi, "",
         R"({"vtype":"16","adid":"a","vipFlag":"0","id":"M1","sourceType":5,"extra":[1,2]})"},
        {"customize", "playCustomizeVideo", custom, "",
         R"({"vtype":"29","adid":"a","vipFlag":"0","videoSetId":"C1","sourceType":7})"},
        {"game", "playGameDetail", game, "", R"({"vtype":"38","adid":"a","vipFlag":"0","id":"G1","sourceType":6})"},
        {"medium with item", "playMediumVideo", medium,
         R"({"szItemId":" I7 ","title":"M","videoType":2,"eventType":"FirePlayEvent","adid":"a","fc":"","sc":"","vipFlag":"0","sourceType":8})",
         R"({"vtype":"20","adid":"a","vipFlag":"0","mediaId":"MD","itemId":" I7 ","title":"M","sourceType":8})"},
        {"medium with blank item", "playMediumVideo", mediumBlank, "",
         R"({"vtype":"20","adid":"a","vipFlag":"0","mediaId":"MD","itemId":"   ","sourceType":8})"},
        // Rejections.
        {"vtype as a number", "playVodVideo", R"({"vtype":1,"adid":"a","vipFlag":"0","itemId":"V"})", "", ""},
        {"adid missing", "playVodVideo", R"({"vtype":"1","vipFlag":"0","itemId":"V"})", "", ""},
        {"vipFlag missing", "playLiveVideo", R"({"vtype":"8","adid":"a","chId":"c"})", "", ""},
        {"wrong vtype", "playLiveVideo", vod, "", ""},
        {"required key missing", "playVodVideo", R"({"vtype":"1","adid":"a","vipFlag":"0"})", "", ""},
        {"vsetCs required though not copied", "playVSetVideo",
         R"({"vtype":"2","adid":"a","vipFlag":"0","videoSetId":"VS"})", "", ""},
        {"not JSON", "playGameDetail", "vtype=38", "", ""},
        {"JSON array", "playGameDetail", R"(["vtype","adid","vipFlag"])", "", ""},
    };
    for (const PlayCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new bridge per row keeps the connections and the stored state of one case out of the
        // next.
        OrvaWebEngineObject bridge;
        // Both signals write to one list with a four-character prefix, because two separate spies
        // would count the emissions but not show which came first.
        QList<QString> order;
        QObject::connect(&bridge, &OrvaWebEngineObject::sigPlayWebPageMedia, [&](QString s) { order << "web:" + s; });
        QObject::connect(&bridge, &OrvaWebEngineObject::sigPlayVideoFromWeb, [&](QString s) { order << "tab:" + s; });
        // Everything runs in one thread, so the connections are direct and the list is complete
        // when the call returns.
        ASSERT_TRUE(QMetaObject::invokeMethod(&bridge, c.method, Q_ARG(QString, c.data)));

        // Counts the emissions the row accounts for. The first signal must come before the second,
        // and the size check at the end catches any that the row doesn't expect, which is the
        // whole test for the rejected requests.
        int expected = 0;
        if (!c.webPageMedia.isEmpty()) {
            ASSERT_GT(order.size(), expected);
            ASSERT_TRUE(order.at(expected).startsWith("web:"));
            EXPECT_EQ(order.at(expected).mid(4), compactText(c.webPageMedia));
            ++expected;
        }
        if (!c.videoFromWeb.isEmpty()) {
            ASSERT_GT(order.size(), expected);
            ASSERT_TRUE(order.at(expected).startsWith("tab:"));
            // The unchanged text is compared directly with the input. Compacting it first would
            // hide a bridge that parsed and rewrote it.
            if (c.videoFromWeb == "=")
                EXPECT_EQ(order.at(expected).mid(4), c.data);
            else
                EXPECT_EQ(order.at(expected).mid(4), compactText(c.videoFromWeb));
            ++expected;
        }
        EXPECT_EQ(order.size(), expected) << order.join(" | ").toStdString();
    }
}

TEST_F(BridgeTest, HevcAndHistoryPlayRequests)
{
    OrvaWebEngineObject bridge;
    QSignalSpy web(&bridge, &OrvaWebEngineObject::sigPlayWebPageMedia);
    bridge.HevcFireEvent4("Title", "https://cdn.example/a.m3u8", "ID9");
    ASSERT_EQ(web.count(), 1);
    EXPECT_EQ(json(web.at(0).at(0)),
              json(R"({"eventType":"HevcFireEvent4","videoTitle":"Title","szMediaAddress":"https://cdn.example/a.m3u8","szMediaId":"ID9"})"));

    QSignalSpy history(&bridge, &OrvaWebEngineObject::sigPlayWebHistoryPageMedia);
    // The three known members are copied when present, others are dropped, and userPageType 2 is
    // added. A wrong type gives a default: 2.5 is not a whole number and becomes 0, the text "2"
    // also becomes 0, and a numeric mediaId becomes empty.
    const std::pair<QString, QString> cases[] = {
        {R"({"mediaId":"M1","videoTitle":"T","videoType":2,"other":1})",
         R"({"mediaId":"M1","videoTitle":"T","videoType":2,"userPageType":2})"},
        {R"({"videoType":2.5})", R"({"videoType":0,"userPageType":2})"},
        {R"({"videoType":"2","mediaId":7})", R"({"videoType":0,"mediaId":"","userPageType":2})"},
        {R"({})", R"({"userPageType":2})"},
    };
    for (const auto &c : cases) {
        history.clear();
        bridge.HistoryPlayEvent(c.first);
        ASSERT_EQ(history.count(), 1) << c.first.toStdString();
        EXPECT_EQ(json(history.at(0).at(0)), json(c.second)) << c.first.toStdString();
    }
    history.clear();
    // An empty object above was still announced, but text that holds no object at all is dropped
    // without a signal.
    bridge.HistoryPlayEvent("not json");
    bridge.HistoryPlayEvent("[1,2]");
    EXPECT_EQ(history.count(), 0);
}

// --- subscriptions ---

QString localSeconds(const char *text)
{
    // Converts in the time zone of the machine that runs the test, so the expected seconds fit
    // wherever it runs.
    return QString::number(QDateTime::fromString(text, "yyyy/MM/dd hh:mm").toSecsSinceEpoch());
}

TEST_F(BridgeTest, AddItemConvertsTheProgramme)
{
    OrvaWebEngineObject bridge;
    QSignalSpy spy(&bridge, &OrvaWebEngineObject::sigAddOneBookMediaData);
    bridge.AddItem("subscribe",
                   R"({"channel":"Channel 1","Name":"News","playAddress":"https://live.example/1",
                       "playtime":"2024/03/05 19:00","endTime":"2024/03/05 19:30","columnId":"C7","x":"y"})");
    ASSERT_EQ(spy.count(), 1);
    const QString payload = spy.at(0).at(0).toString();
    EXPECT_EQ(payload, compactText(payload));
    const QJsonObject item = json(payload);
    // The members change names on the way: channel becomes title, Name becomes program,
    // playAddress becomes url, and columnId takes over the name channel. The two times become
    // seconds written as text, not as numbers. The unknown member x is dropped.
    EXPECT_EQ(item, (QJsonObject{{"title", "Channel 1"},
                                 {"program", "News"},
                                 {"url", "https://live.example/1"},
                                 {"st", localSeconds("2024/03/05 19:00")},
                                 {"et", localSeconds("2024/03/05 19:30")},
                                 {"channel", "C7"}}));
    // The times are local wall-clock times.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(item.value("st").toString().toLongLong()).toString("yyyy/MM/dd hh:mm"),
              "2024/03/05 19:00");

    // Only the keys the page sent are copied; non-text values read as empty.
    spy.clear();
    bridge.AddItem("subscribe", R"({"Name":5,"columnId":"C1"})");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(json(spy.at(0).at(0)), (QJsonObject{{"program", ""}, {"channel", "C1"}}));
}

TEST_F(BridgeTest, AddItemSkipsAProgrammeWithAnUnreadableTime)
{
    OrvaWebEngineObject bridge;
    QSignalSpy spy(&bridge, &OrvaWebEngineObject::sigAddOneBookMediaData);
    // Covers a wrong separator, free text, a date without a time, an empty text and a month 13
    // that has the right shape but no such date.
    const char *badTimes[] = {"2024-03-05 19:00", "tomorrow", "2024/03/05", "", "2024/13/05 19:00"};
    for (const char *bad : badTimes) {
        // One unreadable time is enough to drop the whole programme, whichever of the two it is. A
        // time that is absent is a different case and is accepted, as the test above shows with a
        // programme that has neither.
        bridge.AddItem("subscribe", QString(R"({"Name":"News","playtime":"%1","endTime":"2024/03/05 19:30"})").arg(bad));
        bridge.AddItem("subscribe", QString(R"({"Name":"News","playtime":"2024/03/05 19:00","endTime":"%1"})").arg(bad));
        // A number is no text, so it reads as empty and counts as an unreadable time.
        bridge.AddItem("subscribe", QString(R"({"Name":"News","playtime":5})"));
    }
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(BridgeTest, AddItemAndDelItemRejectionsAndUnreadableItems)
{
    OrvaWebEngineObject bridge;
    QSignalSpy add(&bridge, &OrvaWebEngineObject::sigAddOneBookMediaData);
    QSignalSpy del(&bridge, &OrvaWebEngineObject::sigDeleteOneBookMediaData);
    bridge.AddItem("favourite", R"({"Name":"News"})");
    // The type must be exactly "subscribe"; a capital letter already makes it another type. An
    // empty item is refused as well.
    bridge.AddItem("Subscribe", R"({"Name":"News"})");
    bridge.AddItem("subscribe", "");
    bridge.DelItem("favourite", "P1");
    bridge.DelItem("subscribe", "");
    EXPECT_EQ(add.count(), 0);
    EXPECT_EQ(del.count(), 0);

    // Text that is filled but not a JSON object is not refused. It reads as an object without
    // members, so listeners of this signal must be ready for "{}".
    bridge.AddItem("subscribe", "not json");
    bridge.AddItem("subscribe", "[1]");
    ASSERT_EQ(add.count(), 2);
    EXPECT_EQ(add.at(0).at(0).toString(), "{}");
    EXPECT_EQ(add.at(1).at(0).toString(), "{}");

    // Deleting takes a plain identifier, which is passed on without being parsed.
    bridge.DelItem("subscribe", "programme-42");
    ASSERT_EQ(del.count(), 1);
    EXPECT_EQ(del.at(0).at(0).toString(), "programme-42");
}

TEST_F(BridgeTest, GetItemIsAnsweredDuringTheEmission)
{
    OrvaWebEngineObject bridge;
    const QString answer = R"({"itemId":"P1","columnId":"C","columnName":"News"})";
    QStringList asked;
    // The user-center handler answers synchronously, inside the emission.
    QObject::connect(&bridge, &OrvaWebEngineObject::sigIsBookProgram, &bridge,
                     [&](QString id) {
                         // Runs inside GetItem, between the emission and the moment the answer is
                         // read. A queued connection would store the answer after GetItem had
                         // already returned, so the listener has to be connected directly.
                         asked << id;
                         bridge.setIsBookProgramInfo(answer);
                     },
                     Qt::DirectConnection);
    QSignalSpy question(&bridge, &OrvaWebEngineObject::sigIsBookProgram);
    QSignalSpy callback(&bridge, &OrvaWebEngineObject::getItemCallback);

    EXPECT_EQ(bridge.GetItem("subscribe", "P1"), answer);
    EXPECT_EQ(asked, QStringList{"P1"});
    ASSERT_EQ(question.count(), 1);
    ASSERT_EQ(callback.count(), 1);
    // The answer reaches the page twice, as the return value and through the callback signal, and
    // both must be the same text.
    EXPECT_EQ(callback.at(0).at(0).toString(), answer);

    // Another item type: no question, the default answer, the earlier answer is gone.
    const QString fallback = bridge.GetItem("favourite", "P1");
    // The item type is checked before anything is asked, so neither the question nor the callback
    // is emitted and both counts stay at 1. The result is an object with empty members, not an
    // empty text.
    EXPECT_EQ(fallback, compactText(R"({"itemId":"","columnId":"","columnName":""})"));
    EXPECT_EQ(question.count(), 1);
    EXPECT_EQ(callback.count(), 1);
    EXPECT_EQ(json(bridge.GetItem("subscribe", "")), json(fallback));
    EXPECT_EQ(question.count(), 1);
}

TEST_F(BridgeTest, GetItemWithoutListenerAnswersTheDefault)
{
    OrvaWebEngineObject bridge;
    // Set before the question is asked, so it must not be taken for its answer: GetItem drops an
    // earlier text first.
    bridge.setIsBookProgramInfo("stale");
    QSignalSpy callback(&bridge, &OrvaWebEngineObject::getItemCallback);
    const QString result = bridge.GetItem("subscribe", "P2");
    EXPECT_EQ(json(result), json(R"({"itemId":"","columnId":"","columnName":""})"));
    // With the right type the callback is emitted even if nobody answered, and it carries the
    // default.
    ASSERT_EQ(callback.count(), 1);
    EXPECT_EQ(callback.at(0).at(0).toString(), result);
}

TEST_F(BridgeTest, GetHistoryIsAnsweredDuringTheEmission)
{
    OrvaWebEngineObject bridge;
    EXPECT_EQ(bridge.GetHistory(), ""); // nobody answers: the previous (empty) value

    int page = 0;
    auto connection = QObject::connect(&bridge, &OrvaWebEngineObject::sigFirstPageHistory, &bridge,
                                       [&] { bridge.setFirstPageHistory(QString(R"({"page":%1})").arg(++page)); },
                                       Qt::DirectConnection);
    QSignalSpy spy(&bridge, &OrvaWebEngineObject::sigFirstPageHistory);
    EXPECT_EQ(bridge.GetHistory(), R"({"page":1})");
    EXPECT_EQ(bridge.GetHistory(), R"({"page":2})");
    EXPECT_EQ(spy.count(), 2);

    QObject::disconnect(connection);
    // Unlike GetItem, GetHistory keeps the last answer, so with no listener left it returns the
    // second page once more.
    EXPECT_EQ(bridge.GetHistory(), R"({"page":2})");
}

// --- other calls ---

TEST_F(BridgeTest, IsSupportLookBackAsksTheLiveConfiguration)
{
    // Filling the table directly means the lookups below find it loaded and need no download,
    // which suits a fixture without a server.
    ASSERT_TRUE(LiveConfig::instance()->ParseChannels(
        R"({"channel_info":[{"channel":"ketu1","lb":"1"},{"channel":"ketu9","lb":"0"}]})"));
    OrvaWebEngineObject bridge;
    QSignalSpy spy(&bridge, &OrvaWebEngineObject::isSupportLookBackCallback);
    EXPECT_TRUE(bridge.IsSupportLookBack("ketu1"));
    EXPECT_FALSE(bridge.IsSupportLookBack("ketu9"));
    // Both answers are signalled, the negative one too, so a page that waits for the callback
    // isn't left without a reply.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
    // The channels live in a singleton and would otherwise still be there for later tests.
    LiveConfig::freeinstance();
}

// Records addresses in place of the desktop. QDesktopServices calls the handler by the name "open"
// through the meta-object, so the method has to stay a slot of a class with Q_OBJECT.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST_F(BridgeTest, FireNewPageOpensOnlyWebAddresses)
{
    OpenedUrls recorder;
    const char *schemes[] = {"http", "https", "file", "javascript", "orvatest"};
    // Schemes that must be refused get a handler too. If the bridge let one through, it would show
    // up in the recorder instead of starting a program on the machine.
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    OrvaWebEngineObject bridge;
    bridge.FireNewPage("https://help.example/page?a=1");
    bridge.FireNewPage("file:///etc/passwd");
    bridge.FireNewPage("javascript:alert(1)");
    bridge.FireNewPage("orvatest://run");
    bridge.FireNewPage("");
    // The handlers point at a local object, so they are removed before it goes out of scope and
    // before an assertion can leave the test early.
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.at(0), QUrl("https://help.example/page?a=1"));
}

TEST_F(BridgeTest, PopupWindowInfoKeepsTheLastNonEmptyText)
{
    OrvaWebEngineObject bridge;
    bridge.setPopupWindowInfo(R"({"w":1})");
    // An empty text is ignored instead of clearing the stored one, so a page can't use it to reset
    // the information; the next filled text replaces it.
    bridge.setPopupWindowInfo("");
    EXPECT_EQ(bridge.getPopupWindowInfo(), R"({"w":1})");
    bridge.setPopupWindowInfo(R"({"w":2})");
    EXPECT_EQ(bridge.getPopupWindowInfo(), R"({"w":2})");
}

} // namespace

#include "orvawebengineobject_test.moc"
