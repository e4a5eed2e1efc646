/*
 * Drives a playback core through its orders against a scripted player and checks how each order
 * ends, what reaches the player and which signals come out. A test calls start(), which puts the
 * core and `fake` in place, then sends orders and waits for a status by order id; `sigs` gathers
 * the signals the core emits. Switching off an answer flag such as answerOpen keeps an order
 * executing, so that a test can report events in the middle of it or let it time out. Tests that
 * loop over cases call TearDown() themselves, so that no state passes from one case to the next.
 */
#include "StreamCore/tests/coretestkit.h"

#include "MediaKit/mediatypes.h"
#include "MediaKit/playererror.h"

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using coretest::CoreTest;
using coretest::OrderLog;
using coretest::ScriptedBackend;
using mediakit::PlayerError;
using testkit::waitUntil;

namespace {

class SinglePlayerTest : public CoreTest
{
};

// Follows every field of an open order to its destination: the player calls, the format options,
// the cache settings or the core's own getters.
TEST_F(SinglePlayerTest, AnOpenFinishesAtBufferedWithOpenThenPlay)
{
    start();
    fake->setBitrates({{800000, 25, QStringLiteral("640x360")}, {400000, 25, QString()}});
    // Cleared first, so that the true value checked below can only have been set by the open.
    mediakit::setStopShowBackground(false);
    Order o;
    o.type = Order::Type_OpenMedia;
    ASSERT_TRUE(o.setUrl(QStringLiteral("http://127.0.0.1:1/vod.m3u8")));
    o.sessionKey = QStringLiteral("key-7");
    o.startPosition = 1500;
    o.maxBitrate = 200000000;
    o.isVod = true;
    o.useHlsCache = true;
    o.contentId = QStringLiteral("cid");
    o.isLocalFile = true;
    o.speed = 1.5;
    core->sendOrder(o);
    ASSERT_TRUE(waitOrder(o.id, Order::Status_finished));
    // The signals may arrive after the status has changed, so they are awaited separately.
    ASSERT_TRUE(waitUntil([&] { return sigs->names.size() >= 2; }));

    EXPECT_EQ(sigs->names.mid(0, 2), (QStringList{QStringLiteral("open"), QStringLiteral("play")}));
    EXPECT_TRUE(sigs->buffers.contains(100));
    EXPECT_TRUE(mediakit::stopShowBackground());
    // Skips the first recorded call and fixes the order of the next seven. Position and speed must
    // reach the player before "play", and 1500, 1.5 and 200000000 are the order's own
    // startPosition, speed and maxBitrate.
    EXPECT_EQ(fake->calls().mid(1, 7),
              (QStringList{QStringLiteral("setBufferMode 2"), QStringLiteral("setBufferValueAndBufferMax 50 3"),
                           QStringLiteral("setStartPosition 1500"), QStringLiteral("setSpeed 1.5"),
                           QStringLiteral("setOptionsForFormat"),
                           QStringLiteral("play http://127.0.0.1:1/vod.m3u8 200000000 1"),
                           // The player started: the next open starts at the beginning.
                           QStringLiteral("setStartPosition 0")}));
    const QVariant segments = fake->formatOptions().value(QStringLiteral("nMaxSegments"));
    // A missing option would also read as 0 through toInt(), so the type is checked first to show
    // that an integer 0 was really stored.
    EXPECT_EQ(segments.type(), QVariant::Int);
    EXPECT_EQ(segments.toInt(), 0);
    EXPECT_TRUE(fake->lastCache().useHlsCache);
    EXPECT_EQ(fake->lastCache().contentId, QStringLiteral("cid"));
    EXPECT_TRUE(fake->lastCache().isLocalFile);
    EXPECT_EQ(core->getAddress(), QStringLiteral("http://127.0.0.1:1/vod.m3u8"));
    EXPECT_TRUE(core->isPlaying());
    const QList<OrvaMediaBitrateInfo> infos = core->getBitrateInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos.at(0).bitrate, 800000);
    EXPECT_EQ(infos.at(0).frameRate, 25);
    // The fake was given "640x360" for this entry, yet the core's list carries only bitrate and
    // frame rate and leaves the resolution empty.
    EXPECT_TRUE(infos.at(0).resolution.empty());
}

TEST_F(SinglePlayerTest, AnEmptyAddressEndsByTimeoutThenTheNextOrderRuns)
{
    // The second argument is the order timeout; a short one lets the test see an order expire
    // without the long default wait.
    start(0, 300);
    const Order open = sendOpen(QString());
    const Order pause = send(Order::Type_Pause);
    ASSERT_TRUE(waitOrder(open.id, Order::Status_executing));
    // The pause stays queued while the open executes. Orders run one at a time, so it reaches the
    // player only after the open has timed out.
    EXPECT_EQ(fake->count(QStringLiteral("pause")), 0);
    ASSERT_TRUE(waitEnded(open, "Status_timeout", QStringLiteral("--Timeout--")));
    ASSERT_TRUE(waitOrder(pause.id, Order::Status_finished));
    EXPECT_EQ(fake->count(QStringLiteral("play")), 0);
    EXPECT_EQ(fake->count(QStringLiteral("pause 1")), 1);
    EXPECT_FALSE(core->isPlaying());
}

// A slow network: an open made ahead, paused, outlasts its order; the play asked for meanwhile
// says neither pause nor play while nothing plays, and the open is told when the media plays.
TEST_F(SinglePlayerTest, AnOpenThatOutlastsItsOrderIsToldWhenItPlays)
{
    start(0, 300);
    fake->answerOpen = false;
    // The last argument is the paused flag, so this player is loading and already paused.
    fake->setState(mediakit::LoadingMedia, false, true);
    Order open;
    open.type = Order::Type_OpenMedia;
    ASSERT_TRUE(open.setUrl(QStringLiteral("http://127.0.0.1:1/slow.m3u8")));
    open.openPaused = true;
    core->sendOrder(open);
    // The order ends here, but the open itself does not: the core has to remember that "open" is
    // still to be told.
    ASSERT_TRUE(waitOrder(open.id, Order::Status_timeout));
    const Order pause = send(Order::Type_Pause);
    const Order play = send(Order::Type_Play);
    ASSERT_TRUE(waitOrder(play.id, Order::Status_finished)) << core->currentOrder().toString().toStdString();
    // Lets the event loop run for a while, so that a signal emitted too early would have been
    // delivered before the empty list is checked.
    QTest::qWait(100);
    EXPECT_EQ(sigs->names, QStringList()) << "while it still opens; the pause order " << pause.id;

    // The state is set before it is reported, so that a core looking at the player during the
    // report finds it playing.
    fake->setState(mediakit::BufferedMedia, true, false);
    fake->reportStatus(mediakit::BufferedMedia);
    ASSERT_TRUE(waitUntil([&] { return sigs->names.size() >= 2; }));
    EXPECT_EQ(sigs->names.mid(0, 2), (QStringList{QStringLiteral("open"), QStringLiteral("play")}));
    // Told once: a later report plays on without opening again.
    fake->reportPaused(false);
    ASSERT_TRUE(waitUntil([&] { return sigs->names.size() >= 3; }));
    EXPECT_EQ(sigs->names.count(QStringLiteral("open")), 1);
}

TEST_F(SinglePlayerTest, OrdersWithNothingToDoAreIgnoredWithTheirReason)
{
    using mediakit::BufferedMedia;
    // Each row puts the player into a state that leaves its order nothing to do, then names the
    // signal and reason expected and the player call that must not be made.
    const struct {
        const char *name;
        std::function<void(ScriptedBackend *)> setup;
        std::function<void(Order &)> order;
        const char *signal; // emitted for the ignored order, "" for none
        const char *reason;
        const char *untouched; // a call that must not reach the player
    } cases[] = {
        {"pause a paused player", [](ScriptedBackend *f) { f->setState(BufferedMedia, true, true); },
         [](Order &o) { o.type = Order::Type_Pause; }, "pause", "current status is already pause", "pause"},
        {"play a playing player", [](ScriptedBackend *f) { f->setState(BufferedMedia, true, false); },
         [](Order &o) { o.type = Order::Type_Play; }, "play", "current status is already play", "pause"},
        {"volume 40 at 0.4", [](ScriptedBackend *f) { f->setAudio(0.4, false); },
         [](Order &o) {
             o.type = Order::Type_SetVolume;
             o.volume = 40;
         },
         "", "current volume is already 40", "setVolume"},
        {"volume 40 at 0.405", [](ScriptedBackend *f) { f->setAudio(0.405, false); },
         [](Order &o) {
             // 0.405 is 40.5 percent and still counts as the 40 asked for, so a difference below
             // one percent does not lead to a player call.
             o.type = Order::Type_SetVolume;
             o.volume = 40;
         },
         "", "current volume is already 40", "setVolume"},
        {"mute a muted output", [](ScriptedBackend *f) { f->setAudio(1.0, true); },
         [](Order &o) {
             o.type = Order::Type_SetMute;
             o.mute = true;
         },
         "", "current mute is already true", "setMute"},
        {"stop with nothing playing", [](ScriptedBackend *f) { f->setState(mediakit::NoMedia, false, false); },
         [](Order &o) { o.type = Order::Type_Stop; }, "stop", "No media is playing, no need to stop.", "stop"},
        {"seek past the duration",
         [](ScriptedBackend *f) {
             f->setState(BufferedMedia, true, false);
             f->setDuration(4000);
         },
         [](Order &o) {
             o.type = Order::Type_Seek;
             // One past the duration of 4000. An ignored seek still emits "seekFinished", so
             // whoever asked for it gets an answer.
             o.seekPosition = 4001;
         },
         "seekFinished", "no need to seek", "seek"},
        {"seek to a negative position", [](ScriptedBackend *f) { f->setState(BufferedMedia, true, false); },
         [](Order &o) {
             o.type = Order::Type_Seek;
             o.seekPosition = -1;
         },
         "seekFinished", "no need to seek", "seek"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Must come after start(), which provides the fake, and before the order is sent, because
        // the core judges the order by the player's state.
        c.setup(fake);
        Order o;
        c.order(o);
        core->sendOrder(o);
        ASSERT_TRUE(waitOrder(o.id, Order::Status_ignore));
        // The ended order can still be read here because no other order has been sent to take its
        // place.
        EXPECT_EQ(core->currentOrder().reason, QString::fromLatin1(c.reason));
        // An empty text has the terminator as its first character, so this is false for the rows
        // that expect no signal.
        if (*c.signal) {
            ASSERT_TRUE(waitUntil([&] { return !sigs->names.isEmpty(); }));
            // Compares the whole list, so an extra signal fails the case as well as a wrong one.
            EXPECT_EQ(sigs->names, QStringList{QString::fromLatin1(c.signal)});
        } else {
            EXPECT_TRUE(sigs->names.isEmpty()) << sigs->names.join(',').toStdString();
        }
        EXPECT_EQ(fake->count(QString::fromLatin1(c.untouched)), 0);
        // Ends the round by hand. The framework calls TearDown() once more after the last case, so
        // it has to bear being called twice in a row.
        TearDown();
    }
}

TEST_F(SinglePlayerTest, OrdersFinishOnThePlayersConfirmation)
{
    start();
    openPlaying();
    // The seek to 4000 needs a longer duration, otherwise it would be ignored as past the end.
    fake->setDuration(10000);
    // Full volume and no mute make the volume and mute orders below real changes; an order for the
    // value already set would be ignored.
    fake->setAudio(1.0, false);

    Order seek;
    seek.type = Order::Type_Seek;
    seek.seekPosition = 4000;
    core->sendOrder(seek);
    ASSERT_TRUE(waitOrder(seek.id, Order::Status_finished));
    EXPECT_EQ(fake->count(QStringLiteral("seek 4000")), 1);

    Order volume;
    volume.type = Order::Type_SetVolume;
    volume.volume = 30;
    core->sendOrder(volume);
    ASSERT_TRUE(waitOrder(volume.id, Order::Status_finished));
    // Orders and getVolume() count from 0 to 100, while the player's own volume runs from 0 to 1.
    EXPECT_EQ(core->getVolume(), 30);

    Order mute;
    mute.type = Order::Type_SetMute;
    mute.mute = true;
    core->sendOrder(mute);
    ASSERT_TRUE(waitOrder(mute.id, Order::Status_finished));
    EXPECT_TRUE(core->isMute());

    Order bitrate;
    bitrate.type = Order::Type_ChangeBitrate;
    bitrate.bitrateIndex = 2;
    core->sendOrder(bitrate);
    ASSERT_TRUE(waitOrder(bitrate.id, Order::Status_finished));
    EXPECT_EQ(fake->count(QStringLiteral("changeBitrate 2 1")), 1);

    const Order pause = send(Order::Type_Pause);
    ASSERT_TRUE(waitOrder(pause.id, Order::Status_finished));
    const Order play = send(Order::Type_Play);
    ASSERT_TRUE(waitOrder(play.id, Order::Status_finished));
    // The open has already emitted one "play", so the play order is shown by the second.
    ASSERT_TRUE(waitUntil([&] { return sigs->names.count(QStringLiteral("play")) >= 2; }));
    EXPECT_TRUE(sigs->names.contains(QStringLiteral("seekFinished")));
    EXPECT_TRUE(sigs->names.contains(QStringLiteral("pause")));

    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_finished));
    ASSERT_TRUE(waitUntil([&] { return sigs->names.contains(QStringLiteral("stop")); }));
    EXPECT_FALSE(core->isPlaying());
    // A finished stop also empties the bitrate list, so nothing of the old media is offered
    // afterwards.
    EXPECT_TRUE(core->getBitrateInfos().isEmpty());
}

TEST_F(SinglePlayerTest, AVolumeReportOffTheTargetDoesNotFinishTheOrder)
{
    start(0, 300);
    fake->setAudio(1.0, false);
    // With the fake's own answer switched off, the report emitted below is the only one the order
    // can see.
    fake->answerVolume = false;
    Order volume;
    volume.type = Order::Type_SetVolume;
    volume.volume = 50;
    core->sendOrder(volume);
    // The report must meet an order that is already executing, otherwise it would say nothing
    // about how a target is matched.
    ASSERT_TRUE(waitOrder(volume.id, Order::Status_executing));
    // 0.52 is 52 percent against a target of 50. The core logs the mismatch and keeps waiting, so
    // the order ends by its timeout.
    emit fake->volumeChanged(0.52);
    ASSERT_TRUE(waitEnded(volume, "Status_timeout"));
    EXPECT_TRUE(OrderLog::has({QStringLiteral("======m_current_order->volume = 50, volume = 0.52")}));
}

TEST_F(SinglePlayerTest, AStopDuringAnOpenAbortsItAndEmptiesTheQueue)
{
    start();
    fake->answerOpen = false;
    const Order open = sendOpen(QStringLiteral("http://127.0.0.1:1/slow.m3u8"));
    ASSERT_TRUE(waitOrder(open.id, Order::Status_executing));
    send(Order::Type_Seek);
    send(Order::Type_Pause);
    // Counts the seek and the pause only; the executing open has already left the queue.
    ASSERT_EQ(core->getOrderQueue()->size(), 2u);
    EXPECT_EQ(fake->holds.load(), 0);
    const Order stop = send(Order::Type_Stop);
    // Held as the order is sent, while the core's thread is still busy with the open.
    EXPECT_EQ(fake->holds.load(), 1);
    // The stop does not wait behind the open: it ends it as aborted, and the orders queued between
    // them are dropped without reaching the player.
    ASSERT_TRUE(waitEnded(open, "Status_abort", QStringLiteral("reason = Meet stop order")));
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_finished));
    EXPECT_EQ(fake->count(QStringLiteral("seek")), 0);
    EXPECT_EQ(fake->count(QStringLiteral("pause")), 0);
    EXPECT_EQ(fake->count(QStringLiteral("stop")), 1);
    // An aborted open is not announced, even though the order had begun.
    EXPECT_FALSE(sigs->names.contains(QStringLiteral("open")));
}

TEST_F(SinglePlayerTest, AnOpenThatFailsEndsWithTheErrorAndItsCode)
{
    start();
    fake->answerOpen = false;
    const Order open = sendOpen(QStringLiteral("http://127.0.0.1:1/missing.m3u8"), QStringLiteral("key-404"));
    ASSERT_TRUE(waitOrder(open.id, Order::Status_executing));
    // The core handles the report before this call returns, which is why the status and signals
    // below are read without waiting.
    fake->reportError(PlayerError::fromHttpStatus(PlayerError::OpenError, 404));
    // A failed open counts as finished, not as timed out or aborted; the failure itself is told by
    // the "error" signal and getErrorInfo().
    EXPECT_EQ(core->currentOrder().status, Order::Status_finished);
    ASSERT_EQ(sigs->names, QStringList{QStringLiteral("error")});
    EXPECT_EQ(sigs->lastError.getErrCode(), QStringLiteral("C-4042"));
    EXPECT_EQ(sigs->lastError.getErrType(), ORVA_ERR_UNKNOWN);
    EXPECT_EQ(sigs->lastError.getErrMsg(), PlayerError::fromHttpStatus(PlayerError::OpenError, 404).string());
    // The error carries the session key of the open that failed, so a receiver can tell which
    // media it belongs to.
    EXPECT_EQ(sigs->lastKey, QStringLiteral("key-404"));
    EXPECT_EQ(core->getErrorInfo().getErrCode(), QStringLiteral("C-4042"));
    EXPECT_FALSE(core->isPlaying());
}

TEST_F(SinglePlayerTest, ErrorsInterruptedByUserOrDuringAStopAreIntercepted)
{
    start();
    openPlaying();
    // Held back because of its text: no stop is under way at this point.
    fake->reportError(PlayerError(PlayerError::ReadError, QStringLiteral("interrupted by user")));
    EXPECT_FALSE(sigs->names.contains(QStringLiteral("error")));
    EXPECT_TRUE(core->getErrorInfo().getErrMsg().isEmpty());

    // Keeps the stop executing, so that the next error falls inside it. That error has an ordinary
    // text and is held back because of the stop alone.
    fake->answerStop = false;
    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_executing));
    fake->reportError(PlayerError(PlayerError::ReadError, QStringLiteral("Error reading stream data")));
    // Delivers anything still queued, so that a late "error" would show up in the checks that
    // follow.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sigs->names.contains(QStringLiteral("error")));
    EXPECT_TRUE(core->getErrorInfo().getErrMsg().isEmpty());
    EXPECT_TRUE(OrderLog::has({QStringLiteral("Intercept error,during stop:")}));
}

TEST_F(SinglePlayerTest, PositionsThroughTheCacheRunOnAcrossJumps)
{
    // With the cache, a jump in the raw position repeats the last reported value and counting goes
    // on from there. After 6000 a raw 0 gives 6000 again, and the following 1000 adds its step of
    // 1000 to give 7000. The forward jump to 20000 and then 21000 ends the same way. Without the
    // cache the raw values pass unchanged.
    const struct {
        bool cache;
        QList<qint64> raw;
        QList<qint64> reported;
    } cases[] = {
        {true, {5000, 6000, 0, 1000}, {5000, 6000, 6000, 7000}},
        {true, {5000, 6000, 20000, 21000}, {5000, 6000, 6000, 7000}},
        {false, {5000, 6000, 0, 1000}, {5000, 6000, 0, 1000}},
    };
    for (const auto &c : cases) {
        start();
        Order o;
        o.type = Order::Type_OpenMedia;
        ASSERT_TRUE(o.setUrl(QStringLiteral("http://127.0.0.1:1/c.m3u8")));
        o.useHlsCache = c.cache;
        core->sendOrder(o);
        ASSERT_TRUE(waitOrder(o.id, Order::Status_finished));
        for (qint64 p : c.raw)
            fake->reportPosition(p);
        EXPECT_EQ(sigs->positions, c.reported) << c.cache;
        TearDown();
    }
}

TEST_F(SinglePlayerTest, BufferIsSentInWholePercentsExceptDuringAStop)
{
    start();
    openPlaying();
    // Opening reports buffer values of its own, which would otherwise stand in front of the two
    // expected here.
    sigs->buffers.clear();
    // 0.999 becomes 99 because the fraction is cut off, not rounded, so 100 is not shown before
    // the buffer is full.
    fake->reportBuffer(0.999);
    fake->reportBuffer(0.5);
    EXPECT_EQ(sigs->buffers, (QList<int>{99, 50}));

    fake->answerStop = false;
    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_executing));
    sigs->names.clear();
    fake->reportBuffer(0.7);
    // A status report during the stop is kept quiet as well; outside a stop it could announce
    // playback that is about to end.
    fake->reportStatus(mediakit::BufferedMedia);
    EXPECT_EQ(sigs->buffers, (QList<int>{99, 50}));
    EXPECT_TRUE(sigs->names.isEmpty());
}

TEST_F(SinglePlayerTest, TheEndDuringAStopAbortsItWithoutEnd)
{
    start();
    openPlaying();
    fake->answerStop = false;
    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_executing));
    // The media ends before the player confirms the stop. The order is closed as aborted, so it
    // does not hang until its timeout, and "end" is not emitted because a stop had been asked for.
    fake->reportStatus(mediakit::EndOfMedia);
    ASSERT_TRUE(waitEnded(stop, "Status_abort", QStringLiteral("reason = media end")));
    EXPECT_FALSE(sigs->names.contains(QStringLiteral("end")));
}

TEST_F(SinglePlayerTest, TheEndOfTheMediaIsReportedWithItsSessionKey)
{
    start();
    openPlaying();
    fake->reportStatus(mediakit::EndOfMedia);
    ASSERT_TRUE(sigs->names.contains(QStringLiteral("end")));
    // The test sets no key itself; this one belongs to the media opened by openPlaying().
    EXPECT_EQ(sigs->lastKey, QStringLiteral("session-1"));
    EXPECT_FALSE(core->isPlaying());
}

TEST_F(SinglePlayerTest, StatusReportsOfAnotherSenderAreRefused)
{
    start();
    openPlaying();
    sigs->names.clear();
    // A direct call has no signal sender, so the slot cannot match it to its player and ignores
    // it. The end of the media is used because accepting it would show at once, as an "end" signal
    // and a core that no longer plays.
    core->sltRecvStateChanged(mediakit::EndOfMedia);
    EXPECT_TRUE(sigs->names.isEmpty());
    EXPECT_TRUE(core->isPlaying());
}

TEST_F(SinglePlayerTest, OrderLogLinesCarryTheOrderText)
{
    // The number given here appears in the log tag as "Player1", which tells the lines of several
    // cores apart.
    start(1);
    const Order open = sendOpen(QStringLiteral("http://127.0.0.1:1/log.m3u8"));
    ASSERT_TRUE(waitOrder(open.id, Order::Status_finished));
    // Taken from the core after the end, because the local `open` is a copy that does not follow
    // what the core changes in its order.
    const QString text = core->currentOrder().toString();
    EXPECT_TRUE(OrderLog::hasLine(QStringLiteral("[Playerorder][Player1] --  --Finished-- ") + text));
    EXPECT_TRUE(OrderLog::has({QStringLiteral("[Playerorder][Player1] -- status changed Buffered")}));
}

TEST_F(SinglePlayerTest, UndeclaredOrderTypesEndByTimeout)
{
    // The player confirms neither type, so the timeout is what ends them and frees the queue for
    // later orders.
    for (Order::Type type : {Order::Type_SetAspectRatio, Order::Type_StopPlayerThread}) {
        start(0, 200);
        const Order o = send(type);
        ASSERT_TRUE(waitOrder(o.id, Order::Status_timeout)) << type;
        TearDown();
    }
}

TEST_F(SinglePlayerTest, AStopThatTimesOutStillReportsStop)
{
    start(0, 200);
    openPlaying();
    fake->answerStop = false;
    const Order stop = send(Order::Type_Stop);
    ASSERT_TRUE(waitOrder(stop.id, Order::Status_timeout));
    // The signal comes although the player never confirmed, so a listener waiting for "stop" is
    // not left hanging.
    ASSERT_TRUE(waitUntil([&] { return sigs->names.contains(QStringLiteral("stop")); }));
}

TEST_F(SinglePlayerTest, AnOrderStartedBeforeMidnightTimesOutTenSecondsLater)
{
    // Milliseconds since midnight. The value is atomic because the core may read it on its own
    // thread while the test changes it, and the shared pointer keeps it alive for as long as the
    // core holds the function.
    auto clock = std::make_shared<std::atomic<int64_t>>(86399000); // 23:59:59.000
    start(0, Order::kDefaultTimeout, [clock] { return clock->load(); });
    const Order o = send(Order::Type_SetAspectRatio);
    // The begin time has to be taken before the clock moves on, or the order would seem to start
    // after midnight.
    ASSERT_TRUE(waitOrder(o.id, Order::Status_executing));
    // 1000 ms remain until midnight and 8999 follow, which makes 9999, one short of the default
    // timeout of 10000. Plain subtraction would give a negative time, so the wrap over midnight
    // has to be counted in.
    clock->store(8999); // 00:00:08.999
    EXPECT_FALSE(waitOrder(o.id, Order::Status_timeout, 200));
    clock->store(9000);
    ASSERT_TRUE(waitOrder(o.id, Order::Status_timeout));
    EXPECT_EQ(core->currentOrder().beginTime, 86399000);
    EXPECT_EQ(core->currentOrder().endTime, 9000);
}

TEST_F(SinglePlayerTest, ASpeedTextIsReadFromItsLeadingNumberAndNoPositiveNumberKeepsTheSpeed)
{
    // Reading stops at the first character that does not continue the number, so "1,5" gives 1 and
    // ".75X" gives 0.75. Blanks around the number are skipped. "X1.5" has no leading number, and
    // zero, negative values and "nan" are not positive, so the speed stays as it is.
    const struct {
        const char *text;
        const char *call; // "" when the speed must stay
    } cases[] = {{"1.25", "setSpeed 1.25"}, {" 2 ", "setSpeed 2"}, {"1.5X", "setSpeed 1.5"}, {"2.0X", "setSpeed 2"},
                 {"0.5X", "setSpeed 0.5"},  {"1,5", "setSpeed 1"}, {".75X", "setSpeed 0.75"}, {"fast", ""},
                 {"0", ""},                 {"0.0X", ""},          {"-1.5", ""},             {"", ""},
                 {"nan", ""},               {"X1.5", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        start();
        Order o;
        o.type = Order::Type_SetSpeed;
        o.speedText = QString::fromLatin1(c.text);
        core->sendOrder(o);
        // A text without a usable speed finishes too; it is neither ignored nor left to time out.
        ASSERT_TRUE(waitOrder(o.id, Order::Status_finished));
        // The bare name counts calls with any argument, so a further call with another speed would
        // be noticed.
        EXPECT_EQ(fake->count(QStringLiteral("setSpeed")), *c.call ? 1 : 0);
        if (*c.call) {
            EXPECT_EQ(fake->count(QString::fromLatin1(c.call)), 1);
        }
        TearDown();
    }
}

TEST_F(SinglePlayerTest, ADirectSpeedCallLeavesAnOpenUnderWay)
{
    start();
    fake->answerOpen = false;
    const Order open = sendOpen(QStringLiteral("http://127.0.0.1:1/s.m3u8"));
    ASSERT_TRUE(waitOrder(open.id, Order::Status_executing));
    // Called directly instead of being sent as an order, so it neither waits behind the open nor
    // replaces it as the current order, and the player has the new speed at once.
    core->setSpeed(QStringLiteral("1.5"));
    EXPECT_EQ(core->currentOrder().status, Order::Status_executing);
    EXPECT_EQ(fake->currentSpeed(), 1.5);
}

TEST_F(SinglePlayerTest, ACoreWithoutAudioOutputLetsVolumeOrdersTimeOut)
{
    start(0, 200);
    // Without an output there is nothing to set or confirm: the order is not ignored but runs into
    // its timeout, and the core reads as muted at volume 0.
    fake->audioOutput = false;
    Order volume;
    volume.type = Order::Type_SetVolume;
    volume.volume = 10;
    core->sendOrder(volume);
    ASSERT_TRUE(waitOrder(volume.id, Order::Status_timeout));
    EXPECT_EQ(fake->count(QStringLiteral("setVolume")), 0);
    EXPECT_TRUE(core->isMute());
    EXPECT_EQ(core->getVolume(), 0);
}

} // namespace
