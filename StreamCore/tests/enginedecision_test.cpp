#include "Common/config/bitrateconfig.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/tests/enginetestkit.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace enginetest;
using testkit::waitUntil;

namespace {

using DecisionTest = EngineTest;

TEST_F(DecisionTest, CacheSettingsTypeAndFreeSpaceChooseTheRoad)
{
    makeEngine();
    const quint64 gib = MultiCorePlayer::kVodCacheMinFreeBytes;
    struct Row {
        OrvaMedia::Type type;
        int noHlsCache;
        bool vod;
        bool live;
        quint64 free;
        bool throughCache;
    } rows[] = {
        {OrvaMedia::Type_Ad, 0, true, true, 2 * gib, false},
        {OrvaMedia::Type_Live, 0, false, true, 0, true},
        {OrvaMedia::Type_Live, 0, true, false, 2 * gib, false},
        {OrvaMedia::Type_Live, 1, true, true, 2 * gib, false},
        {OrvaMedia::Type_TimeShift, 0, false, true, 0, true},
        {OrvaMedia::Type_Vod, 0, true, false, gib - 1, false},
        {OrvaMedia::Type_Vod, 0, true, false, gib, true},
        {OrvaMedia::Type_Vod, 0, false, true, 2 * gib, false},
        {OrvaMedia::Type_Vod, 1, true, true, 2 * gib, false},
        {OrvaMedia::Type_LookBack, 0, true, false, gib, true},
        {OrvaMedia::Type_LookBack, 0, true, false, gib - 1, false},
        {OrvaMedia::Type_LookBackSeek, 0, true, false, 2 * gib, true},
    };
    int n = 0;
    for (const Row &r : rows) {
        SCOPED_TRACE(n++);
        setServerConfig(false, r.vod, r.live);
        freeBytes = r.free;
        sigs->lines.clear();
        sigs->cached.clear();
        auto m = makeMedia(r.type, {QStringLiteral("http://127.0.0.1:1/m%1.m3u8").arg(n)}, 10, r.noHlsCache);
        engine->play(m);
        EXPECT_EQ(engine->isUseHlsCache(m), r.throughCache);
        // A direct play announces the medium at once; an HLS play first waits for its session.
        EXPECT_EQ(sigs->only("mediaChanged").size(), r.throughCache ? 0 : 1);
        EXPECT_EQ(sigs->cached, r.throughCache ? QList<int64_t>{0} : QList<int64_t>{});
    }
}

TEST_F(DecisionTest, LiveAddressesCarryTheCdnParameterAndOthersAreUnchanged)
{
    makeEngine();
    engine->slotLoginStatusChanged(true, false);
    const QString param = BitrateConfig::instance()->getLiveCdnBitrateParam(QStringLiteral("LOGIN"));
    ASSERT_FALSE(param.isEmpty());

    auto live = makeMedia(OrvaMedia::Type_Live, {QStringLiteral("http://b/live.m3u8")});
    live->slices[0].hlsUrl = QStringLiteral("http://a/live.m3u8?x=1");
    EXPECT_EQ(engine->GetPlayAddressList(live),
              (QStringList{"http://a/live.m3u8?x=1&" + param, "http://b/live.m3u8?" + param}));

    auto vod = makeMedia(OrvaMedia::Type_Vod, {QStringLiteral("http://b/vod.m3u8")});
    vod->slices[0].hlsUrl = QStringLiteral("http://a/vod.m3u8?x=1");
    EXPECT_EQ(engine->GetPlayAddressList(vod), (QStringList{"http://a/vod.m3u8?x=1", "http://b/vod.m3u8"}));

    auto onlyUrl = makeMedia(OrvaMedia::Type_Vod, {QStringLiteral("http://b/vod.m3u8")});
    EXPECT_EQ(engine->GetPlayAddressList(onlyUrl), QStringList{"http://b/vod.m3u8"});
    auto neither = makeMedia(OrvaMedia::Type_Vod, {QString()});
    EXPECT_TRUE(engine->GetPlayAddressList(neither).isEmpty());
    EXPECT_TRUE(engine->GetPlayAddressList(makeMedia(OrvaMedia::Type_Live, {})).isEmpty());
}

TEST(ContentId, IsTheValueOfTheContentIdParameterInAnyCase)
{
    const QList<QPair<QString, QString>> rows = {
        {"http://h/a.m3u8?x=1&ConTentID=abc&y=2", "abc"},
        {"http://h/a.m3u8?contentid=abc", "abc"},
        {"http://h/a.m3u8?contentid=", ""},
        {"http://h/a.m3u8?acontentid=abc", ""},
        {"http://h/a.m3u8?x=1", ""},
        {"", ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(MultiCorePlayer::getContentIdFromUrl(r.first), r.second) << r.first.toStdString();
}

TEST_F(DecisionTest, OpenOrderCeilingFollowsTheMediaType)
{
    makeEngine();
    const int hd = BitrateConfig::instance()->GetBitrateRange(QStringLiteral("HD")).maxBitrate;
    ASSERT_GT(hd, 0);
    struct Row {
        OrvaMedia::Type type;
        QString sliceKey;
        int maxBitrate;
        qint64 expected;
    } rows[] = {
        {OrvaMedia::Type_Ad, "HD", 0, hd},
        {OrvaMedia::Type_Ad, "nothing", 0, 0},
        {OrvaMedia::Type_Ad, "HD", 123, 123},
        {OrvaMedia::Type_Vod, "", 0, 200000000},
        {OrvaMedia::Type_Live, "", 0, -1},
        {OrvaMedia::Type_LookBack, "", 0, -1},
    };
    for (const Row &r : rows) {
        auto m = makeMedia(r.type, {QStringLiteral("http://h/a.m3u8"), QStringLiteral("http://h/b.m3u8")});
        m->slices[1].bitrate = r.sliceKey;
        m->sliceIndex = 1;
        m->maxBitrate = r.maxBitrate;
        Order order;
        ASSERT_TRUE(engine->setOrderTypeOfOpenmedia(order, m));
        EXPECT_EQ(order.maxBitrate, r.expected) << r.sliceKey.toStdString();
        EXPECT_EQ(order.urlText(), QStringLiteral("http://h/a.m3u8"));
        EXPECT_EQ(order.isVod, r.type == OrvaMedia::Type_Vod);
    }
}

TEST_F(DecisionTest, MediaThatCannotBeOpenedAreRefusedWithAnError)
{
    makeEngine();
    engine->play(makeMedia(OrvaMedia::Type_Vod, {}));
    ASSERT_EQ(sigs->only("error").size(), 1);
    EXPECT_EQ(int(sigs->lastError.getErrType()), 1082);
    EXPECT_TRUE(sigs->only("mediaChanged").isEmpty());

    const QString tooLong = QStringLiteral("http://h/") + QString(Order::kUrlSize, QLatin1Char('a'));
    engine->play(makeMedia(OrvaMedia::Type_Live, {tooLong}));
    ASSERT_EQ(sigs->only("error").size(), 2);
    EXPECT_EQ(int(sigs->lastError.getErrType()), 1082);
    QTest::qWait(100);
    EXPECT_TRUE(work(engine->currentCore()).isEmpty());
}

TEST_F(DecisionTest, CoresThatCannotBeMadeLeaveAnEngineThatRefusesToPlay)
{
    engine = std::make_unique<MultiCorePlayer>();
    engine->setCoreBackendFactory([](QObject *) { return nullptr; });
    // The out-of-memory report is a modal box on a widget application: close it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(50);
    engine->init(OrvaMediaPlayerSettings());
    closer.stop();
    EXPECT_FALSE(engine->initialized());
    sigs = std::make_unique<EngineSignals>(engine.get());
    engine->play(makeMedia(OrvaMedia::Type_Live, {QStringLiteral("http://h/a.m3u8")}));
    EXPECT_EQ(sigs->only("error").size(), 1);
    engine->appendMedia(makeMedia(OrvaMedia::Type_Live, {QStringLiteral("http://h/b.m3u8")}));
    engine->seek(10);
    engine->togglePause(true);
}

TEST_F(DecisionTest, AspectModesReachTheVideoItem)
{
    makeEngine();
    mediakit::VideoItem item;
    engine->setAspectRatio(AspectRatio_4_3, 2.0); // no renderer yet: nothing
    EXPECT_EQ(item.outAspectRatioMode(), mediakit::VideoItem::VideoAspectRatio);
    engine->setVideoRender(&item);
    struct Row {
        int mode;
        double ratio;
        mediakit::VideoItem::OutAspectRatioMode expectedMode;
        double expectedRatio;
    } rows[] = {
        {3, 2.0, mediakit::VideoItem::CustomAspectRation, 4.0 / 3.0},
        {4, 2.0, mediakit::VideoItem::CustomAspectRation, 16.0 / 9.0},
        {2, 2.5, mediakit::VideoItem::CustomAspectRation, 2.5},
        {0, 0.0, mediakit::VideoItem::RendererAspectRatio, 2.5},
        {5, 9.0, mediakit::VideoItem::RendererAspectRatio, 2.5},
        {1, 0.0, mediakit::VideoItem::VideoAspectRatio, 2.5},
    };
    for (const Row &r : rows) {
        engine->setAspectRatio(AspectRatioMode(r.mode), r.ratio);
        EXPECT_EQ(item.outAspectRatioMode(), r.expectedMode) << r.mode;
        EXPECT_DOUBLE_EQ(item.outAspectRatio(), r.expectedRatio) << r.mode;
    }
    QObject notAnItem;
    engine->setVideoRender(&notAnItem);
    engine->setAspectRatio(AspectRatio_4_3);
    EXPECT_EQ(item.outAspectRatioMode(), mediakit::VideoItem::VideoAspectRatio);
}

TEST_F(DecisionTest, TheSpeedTextsNumberIsTheSpeedVodsOpenAtAndNoPositiveNumberKeepsIt)
{
    makeEngine();
    // The control bar's text: the number and "X".
    engine->setSpeed(QStringLiteral("1.5X"));
    for (const QString &bad : {QStringLiteral("fast"), QStringLiteral("0"), QStringLiteral("-2"), QString()}) {
        engine->setSpeed(bad);
        EXPECT_DOUBLE_EQ(engine->speed(), 1.5) << bad.toStdString();
    }
    engine->play(makeMedia(OrvaMedia::Type_Vod, {QStringLiteral("http://h/vod.m3u8")}));
    SinglePlayer *core = engine->currentCore();
    ASSERT_TRUE(waitUntil([&] { return !work(core).isEmpty(); }));
    EXPECT_EQ(setBeforeLastOpen(core, "setSpeed"), QStringLiteral("1.5"));
    // A live medium opens at the normal speed.
    engine->play(makeMedia(OrvaMedia::Type_Live, {QStringLiteral("http://h/live.m3u8")}));
    ASSERT_TRUE(waitUntil([&] { return work(core).size() >= 2; }));
    EXPECT_EQ(setBeforeLastOpen(core, "setSpeed"), QStringLiteral("1"));
}

// A player that learns an on-demand stream's length only as it reads on: the engine's length
// follows it on the direct road, while a sliced medium keeps the sum of its slices.
TEST_F(DecisionTest, AVodsLengthFollowsThePlayerWhenItComesAfterTheOpen)
{
    makeEngine();
    struct Case
    {
        QStringList urls;
        qint64 expected;
    };
    for (const Case &c : {Case{{QStringLiteral("http://h/vod.m3u8")}, 8000},
                          Case{{QStringLiteral("http://h/s0.ts"), QStringLiteral("http://h/s1.ts")}, 20000}}) {
        SCOPED_TRACE(c.urls.join(' ').toStdString());
        sigs->lines.clear();
        sigs->durations.clear();
        engine->play(makeMedia(OrvaMedia::Type_Vod, c.urls));
        coretest::ScriptedBackend *f = fakeOf(engine->currentCore());
        f->setDuration(900);
        ASSERT_TRUE(sigs->waitFor("open"));
        f->setDuration(8000);
        f->reportPosition(500);
        ASSERT_TRUE(waitUntil([&] { return !sigs->positions.isEmpty() && !sigs->durations.isEmpty(); }));
        QTest::qWait(50);
        EXPECT_EQ(sigs->durations.constLast(), c.expected);
        engine->stop();
    }
}

TEST_F(DecisionTest, DirectSeekOfASlicedVodOpensTheSliceOrSeeksWithinIt)
{
    makeEngine();
    for (auto *f : fakes)
        f->setDuration(10000);
    auto vod = makeMedia(OrvaMedia::Type_Vod, {"http://h/s0.ts", "http://h/s1.ts", "http://h/s2.ts"});
    engine->play(vod);
    SinglePlayer *first = engine->currentCore();
    ASSERT_TRUE(waitWork(first, {"play http://h/s0.ts 200000000 1"}));

    engine->seek(15000); // slice 1 at 5 s, slice 2 ahead in the other core
    ASSERT_TRUE(waitUntil([&] { return work(first).size() == 3; }));
    EXPECT_EQ(work(first).mid(1), (QStringList{"stop", "play http://h/s1.ts 200000000 1"}));
    EXPECT_EQ(vod->sliceIndex, 1);
    EXPECT_EQ(startOfLastOpen(first), 5000);
    EXPECT_TRUE(waitWork(engine->otherCore(), {"play http://h/s2.ts 200000000 1 paused"}));

    engine->seek(45000); // past the end: slice 0 at 0
    ASSERT_TRUE(waitUntil([&] { return work(first).size() == 5; }));
    EXPECT_EQ(work(first).mid(3), (QStringList{"stop", "play http://h/s0.ts 200000000 1"}));
    EXPECT_EQ(vod->sliceIndex, 0);
    EXPECT_EQ(startOfLastOpen(first), 0);

    engine->seek(4000); // within slice 0: a seek and a resume only
    ASSERT_TRUE(waitUntil([&] { return work(first).size() == 6; }));
    EXPECT_EQ(work(first).last(), QStringLiteral("seek 4000"));
    EXPECT_TRUE(waitUntil([&] { return first->currentOrder().type == Order::Type_Play; }));
    QTest::qWait(100);
    EXPECT_EQ(work(first).size(), 6);
}

} // namespace

namespace {

TEST_F(DecisionTest, TheFactoryMakesTheTwoCoreEngineWithoutAWidgetOfItsOwn)
{
    IStreamCore *made = createStreamCore();
    ASSERT_NE(qobject_cast<MultiCorePlayer *>(made), nullptr);
    EXPECT_EQ(made->getRenderWidget(), nullptr);
    EXPECT_EQ(made->getDuration(), 0);
    EXPECT_EQ(made->getPosition(), 0);
    destoryStreamCore(made);
    EXPECT_EQ(made, nullptr);
}

} // namespace
