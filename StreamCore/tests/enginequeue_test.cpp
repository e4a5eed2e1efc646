#include "StreamCore/tests/enginetestkit.h"

#include <QTest>

using namespace enginetest;
using testkit::waitUntil;

namespace {

class QueueTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        makeEngine();
        for (auto *f : fakes)
            f->setDuration(10000);
    }
    SinglePlayer *core0() const { return engine->core(0); }
    SinglePlayer *core1() const { return engine->core(1); }
    void position(SinglePlayer *core, qint64 ms) { fakeOf(core)->reportPosition(ms); }
    void end(SinglePlayer *core) { fakeOf(core)->reportStatus(mediakit::EndOfMedia); }
    void fail(SinglePlayer *core, const QString &text = QStringLiteral("broken clip"))
    {
        fakeOf(core)->reportError(mediakit::PlayerError(mediakit::PlayerError::OpenError, text));
    }
    // The other core opened `address` paused and was told to hold it.
    bool heldAhead(SinglePlayer *core, const QString &address)
    {
        return waitUntil([&] {
            const QStringList w = work(core);
            return !w.isEmpty() && w.last().startsWith("play " + address + " ") && w.last().endsWith(QLatin1String(" paused"))
                   && core->currentOrder().type == Order::Type_Pause;
        });
    }
};

TEST_F(QueueTest, AdvertClipsAndMediaAreOpenedAheadAndHandedOverWithAPlayOrderOnly)
{
    auto ad1 = makeMedia(OrvaMedia::Type_Ad, {"http://h/a1.ts", "http://h/a2.ts"});
    auto ad2 = makeMedia(OrvaMedia::Type_Ad, {"http://h/b.ts"});
    auto live = makeMedia(OrvaMedia::Type_Live, {"http://h/live.m3u8"});
    engine->play(ad1);
    engine->appendMedia(ad2);
    engine->appendMedia(live);
    EXPECT_EQ(engine->queuedCount(), 2);
    ASSERT_TRUE(sigs->waitFor("open"));
    EXPECT_EQ(ad1->duration, 20000);

    position(core0(), 4000); // 6 s left: nothing yet
    QTest::qWait(50);
    EXPECT_TRUE(work(core1()).isEmpty());
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/a2.ts"));

    end(core0()); // the next clip takes over in the other core
    ASSERT_TRUE(waitWork(core1(), {"play http://h/a2.ts 0 0 paused", "pause 0"})) << work(core1()).join(" | ").toStdString();
    EXPECT_EQ(ad1->sliceIndex, 1);
    EXPECT_EQ(engine->currentCore(), core1());

    position(core1(), 6000);
    ASSERT_TRUE(heldAhead(core0(), "http://h/b.ts"));
    EXPECT_EQ(engine->queuedCount(), 1);
    const int before = work(core0()).size();
    end(core1());
    ASSERT_TRUE(waitUntil([&] { return work(core0()).size() == before + 1; }));
    EXPECT_EQ(work(core0()).last(), QStringLiteral("pause 0"));
    // The core whose advert ended is told to stop.
    EXPECT_TRUE(waitUntil([&] { return core1()->currentOrder().type == Order::Type_Stop; }));
    EXPECT_TRUE(sigs->only("adEnd").isEmpty());

    position(core0(), 5500);
    ASSERT_TRUE(heldAhead(core1(), "http://h/live.m3u8"));
    ASSERT_TRUE(waitUntil([&] { return live->state == 1; }));
    const int liveBefore = work(core1()).size();
    end(core0());
    ASSERT_TRUE(sigs->waitFor("adEnd"));
    ASSERT_TRUE(waitUntil([&] { return work(core1()).size() == liveBefore + 1; }));
    EXPECT_EQ(work(core1()).last(), QStringLiteral("pause 0"));
    QTest::qWait(50);
    EXPECT_EQ(sigs->only("adEnd").size(), 1);
    EXPECT_EQ(sigs->only("mediaChanged"),
              (QStringList{"mediaChanged http://h/a1.ts", "mediaChanged http://h/b.ts", "mediaChanged http://h/live.m3u8"}));
    EXPECT_EQ(engine->currentMedia(), live);
    EXPECT_EQ(live->duration, 10000);
    EXPECT_EQ(live->sliceIndex, 0);

    // Nothing follows a live medium.
    engine->appendMedia(makeMedia(OrvaMedia::Type_Vod, {"http://h/v.m3u8"}));
    EXPECT_EQ(engine->queuedCount(), 0);
}

TEST_F(QueueTest, TheLastMediaEndingEndsThePlay)
{
    auto vod = makeMedia(OrvaMedia::Type_Vod, {"http://h/v.m3u8"});
    engine->play(vod);
    ASSERT_TRUE(sigs->waitFor("open"));
    end(core0());
    ASSERT_TRUE(sigs->waitFor("end"));
    QTest::qWait(50);
    EXPECT_EQ(sigs->only("end").size(), 1);
    EXPECT_EQ(vod->state, 3);
}

TEST_F(QueueTest, SkippingAnAdvert)
{
    // A programme is not skipped.
    engine->play(makeMedia(OrvaMedia::Type_Live, {"http://h/live.m3u8"}));
    ASSERT_TRUE(sigs->waitFor("open"));
    engine->skipAd();
    EXPECT_TRUE(sigs->only("adEnd").isEmpty());

    // An advert alone stops.
    engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://h/a.ts"}));
    ASSERT_TRUE(sigs->waitFor("open", 2));
    sigs->lines.clear();
    engine->skipAd();
    EXPECT_EQ(sigs->lines, QStringList{"adEnd"});
    EXPECT_TRUE(waitUntil([&] { return work(engine->currentCore()).endsWith(QStringLiteral("stop")); }));

    // With the programme opened ahead: it takes over at once.
    auto vod = makeMedia(OrvaMedia::Type_Vod, {"http://h/v.m3u8"});
    engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://h/b.ts"}));
    engine->appendMedia(vod);
    SinglePlayer *playing = engine->currentCore();
    SinglePlayer *ahead = engine->otherCore();
    ASSERT_TRUE(waitUntil([&] { return work(playing).last().startsWith(QLatin1String("play http://h/b.ts")); }));
    position(playing, 5000);
    ASSERT_TRUE(heldAhead(ahead, "http://h/v.m3u8"));
    sigs->lines.clear();
    engine->skipAd();
    EXPECT_EQ(sigs->lines, (QStringList{"adEnd", "mediaChanged http://h/v.m3u8"}));
    EXPECT_EQ(engine->currentCore(), ahead);
    EXPECT_TRUE(waitUntil([&] { return work(ahead).last() == QLatin1String("pause 0"); }));
    EXPECT_EQ(sigs->durations.last(), 10000);

    // With the programme queued only: it opens afresh.
    engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://h/c.ts"}));
    engine->appendMedia(makeMedia(OrvaMedia::Type_Vod, {"http://h/w.m3u8"}));
    sigs->lines.clear();
    engine->skipAd();
    EXPECT_EQ(sigs->lines, (QStringList{"adEnd", "mediaChanged http://h/w.m3u8"}));
    EXPECT_TRUE(waitUntil([&] { return work(engine->currentCore()).last() == QLatin1String("play http://h/w.m3u8 200000000 1"); }));
}

TEST_F(QueueTest, AFailedMiddleClipIsDroppedAndTheNextPlaysInTheSameCore)
{
    auto ad = makeMedia(OrvaMedia::Type_Ad, {"http://h/c1.ts", "http://h/c2.ts", "http://h/c3.ts"});
    engine->play(ad);
    ASSERT_TRUE(sigs->waitFor("open"));
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/c2.ts"));
    end(core0());
    ASSERT_TRUE(waitUntil([&] { return work(core1()).last() == QLatin1String("pause 0"); }));

    fail(core1());
    ASSERT_TRUE(waitUntil([&] { return work(core1()).contains(QStringLiteral("play http://h/c3.ts 0 0")); }));
    EXPECT_EQ(engine->currentCore(), core1());
    ASSERT_EQ(ad->slices.size(), 2);
    EXPECT_EQ(ad->slices.at(1).url, QStringLiteral("http://h/c3.ts"));
    EXPECT_TRUE(sigs->only("error").isEmpty());
    // The clip after it is opened ahead again near its end.
    position(core1(), 5000);
    EXPECT_TRUE(sigs->only("error").isEmpty());
}

TEST_F(QueueTest, TheLastClipFailingAheadOpensTheNextMediaAhead)
{
    auto ad = makeMedia(OrvaMedia::Type_Ad, {"http://h/c1.ts", "http://h/c2.ts"});
    engine->play(ad);
    engine->appendMedia(makeMedia(OrvaMedia::Type_Live, {"http://h/live.m3u8"}));
    ASSERT_TRUE(sigs->waitFor("open"));
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/c2.ts"));
    fail(core1());
    ASSERT_TRUE(heldAhead(core1(), "http://h/live.m3u8"));
    EXPECT_EQ(engine->queuedCount(), 0);
    EXPECT_TRUE(sigs->only("error").isEmpty());
}

TEST_F(QueueTest, TheNextClipOfAnAdvertOpenedAheadStaysPausedAndPlaysAtTheHandOver)
{
    auto ad = makeMedia(OrvaMedia::Type_Ad, {"http://h/c1.ts", "http://h/c2.ts"});
    engine->play(ad);
    ASSERT_TRUE(sigs->waitFor("open"));
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/c2.ts"));
    // The held clip starts on its own and reports a position: it is paused again, never stopped.
    fakeOf(core1())->setState(mediakit::BufferedMedia, true, false);
    position(core1(), 1500);
    ASSERT_TRUE(waitUntil([&] { return fakeOf(core1())->count(QStringLiteral("pause 1")) == 1; }));
    EXPECT_FALSE(work(core1()).contains(QStringLiteral("stop")));
    end(core0());
    ASSERT_TRUE(waitUntil([&] { return work(core1()).last() == QLatin1String("pause 0"); }));
    EXPECT_TRUE(sigs->only("error").isEmpty());
}

TEST_F(QueueTest, AHandOverToACoreWithAStoredErrorFailsInsteadOfStalling)
{
    engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://h/a.ts"}));
    auto vod = makeMedia(OrvaMedia::Type_Vod, {"http://h/v.m3u8"});
    engine->appendMedia(vod);
    ASSERT_TRUE(sigs->waitFor("open"));
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/v.m3u8"));
    ASSERT_TRUE(waitUntil([&] { return vod->state == 1; }));
    core1()->setErrorInfo(OrvaError(QStringLiteral("decoder gone")));
    const int before = work(core1()).size();
    end(core0());
    ASSERT_TRUE(sigs->waitFor("error"));
    EXPECT_EQ(sigs->only("error"), QStringList{"error 1082 decoder gone"});
    QTest::qWait(50);
    EXPECT_EQ(work(core1()).size(), before);
}

TEST_F(QueueTest, AFailedCurrentMediaHandsOverToTheMediaOpenedAhead)
{
    engine->play(makeMedia(OrvaMedia::Type_Ad, {"http://h/a.ts"}));
    auto vod = makeMedia(OrvaMedia::Type_Vod, {"http://h/v.m3u8"});
    engine->appendMedia(vod);
    ASSERT_TRUE(sigs->waitFor("open"));
    position(core0(), 5000);
    ASSERT_TRUE(heldAhead(core1(), "http://h/v.m3u8"));
    sigs->lines.clear();
    fail(core0());
    ASSERT_TRUE(waitUntil([&] { return work(core1()).last() == QLatin1String("pause 0"); }));
    EXPECT_EQ(engine->currentMedia(), vod);
    EXPECT_TRUE(sigs->only("error").isEmpty());
    // The advert's end is told, as when it plays to its last frame.
    EXPECT_EQ(sigs->only("adEnd").size(), 1);
    EXPECT_EQ(sigs->lines.mid(0, 2), (QStringList{"adEnd", "mediaChanged http://h/v.m3u8"}));
}

} // namespace
