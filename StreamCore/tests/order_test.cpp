/*
 * Checks how orders are numbered, queued, printed and measured, and how a core treats orders sent
 * to it. The first tests use a queue or an order by itself, with fixed times instead of a clock.
 * The last group sends through a core created with a scripted backend, then looks straight into
 * its queue. Those checks count on nothing taking orders out in the meantime, so the core's thread
 * must not be running.
 */
#include "StreamCore/player/order.h"
#include "StreamCore/player/orderqueue.h"
#include "StreamCore/tests/coretestkit.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

Order ofType(Order::Type type)
{
    Order o;
    o.type = type;
    return o;
}

// Each core numbers its orders in a block of 10000 starting at core * 10000. The base itself is
// skipped at first and appears only after the wrap: core 1 gives 10001 to 19999, then 10000, then
// 10001 again.
TEST(OrderQueueTest, IdsRunPerCoreAndWrapToTheBase)
{
    const struct {
        unsigned int core;
        int first;
        int last;
        int afterWrap;
    } cases[] = {{0, 1, 9999, 0}, {1, 10001, 19999, 10000}};
    for (const auto &c : cases) {
        // Nothing is popped in the loop, so the capacity must exceed the 10001 pushes; an order
        // that did not fit would keep the id -1.
        OrderQueue queue(20000, c.core);
        QList<int> ids;
        for (int i = 0; i < 10001; ++i) {
            Order o = ofType(Order::Type_Play);
            queue.push(o);
            ids << o.id;
        }
        EXPECT_EQ(ids.first(), c.first) << c.core;
        EXPECT_EQ(ids.at(9998), c.last) << c.core;
        EXPECT_EQ(ids.at(9999), c.afterWrap) << c.core;
        EXPECT_EQ(ids.at(10000), c.first) << c.core;
    }
}

// push() writes the id and the queued status back into the caller's order, and does so only when
// the order is accepted. An id still at -1 is therefore how a sender can tell that a full queue
// dropped it.
TEST(OrderQueueTest, TheOrderBeyondCapacityIsLostUntouched)
{
    OrderQueue queue(50, 0);
    for (int i = 0; i < 50; ++i) {
        Order o = ofType(Order::Type_Seek);
        queue.push(o);
        EXPECT_EQ(o.status, Order::Status_Queued);
    }
    Order lost = ofType(Order::Type_Seek);
    queue.push(lost);
    EXPECT_EQ(lost.id, -1);
    EXPECT_EQ(lost.status, Order::Status_null);
    EXPECT_EQ(queue.size(), 50u);
}

TEST(OrderQueueTest, TakeFirstRemovesTheOldestAndClearOrdersKeepsTheRestInOrder)
{
    OrderQueue queue(50, 0);
    for (Order::Type t : {Order::Type_Play, Order::Type_Seek, Order::Type_Pause, Order::Type_Seek}) {
        Order o = ofType(t);
        queue.push(o);
    }
    // Both seeks go, although they are not next to each other; play and pause keep their relative
    // order.
    queue.clearOrders(Order::Type_Seek);
    ASSERT_EQ(queue.size(), 2u);
    Order taken;
    ASSERT_TRUE(queue.takeFirst(taken));
    EXPECT_EQ(taken.type, Order::Type_Play);
    EXPECT_EQ(queue.first().type, Order::Type_Pause);
    queue.pop();
    EXPECT_TRUE(queue.empty());
    // On an empty queue takeFirst() reports false, so its result has to be checked before the
    // order is used.
    EXPECT_FALSE(queue.takeFirst(taken));
}

// Times are milliseconds since midnight, so a later moment can have the smaller number. From
// 86399000 to 8999 it is 1000 ms up to midnight plus 8999 after it, 9999 in all.
TEST(OrderQueueTest, ElapsedTimeCrossesMidnight)
{
    const int64_t lastSecond = 86399000; // 23:59:59.000
    EXPECT_EQ(OrderQueue::elapsedSince(lastSecond, 8999), 9999);
    EXPECT_EQ(OrderQueue::elapsedSince(lastSecond, 9000), 10000);
    EXPECT_EQ(OrderQueue::elapsedSince(1000, 1500), 500);
}

// The whole text is compared, line breaks and spacing included, so any change of format shows
// here. The execution time is derived: 350 - 100 = 250.
TEST(OrderTest, TextOfAnOpenOrder)
{
    Order o = ofType(Order::Type_OpenMedia);
    // "%1"-like sequences of an address stay as they are.
    ASSERT_TRUE(o.setUrl(QStringLiteral("http://h/a%201.m3u8?k=%3A")));
    o.startPosition = 1500;
    o.id = 7;
    o.playerId = 0;
    o.status = Order::Status_finished;
    o.beginTime = 100;
    o.endTime = 350;
    o.reason = QStringLiteral("why");
    EXPECT_EQ(o.toString(),
              QStringLiteral("order(type : Type_OpenMedia, status : Status_finished, id : 7, player_id : 0, "
                             "priority : Priority_0, begin_time : 100, end_time : 350, execution_time : 250, "
                             "time_out : 10000, \nparams : \"http://h/a%201.m3u8?k=%3A : 1500\", \nreason = why)"));
}

// The parameter part depends on the type: a speed prints its text as given, a seek its position, a
// mute 1 for true, and the stop orders, which carry no parameter, print null.
TEST(OrderTest, ParameterTextsByType)
{
    Order speed = ofType(Order::Type_SetSpeed);
    speed.speedText = QStringLiteral("1.25");
    EXPECT_EQ(speed.typeName(), QString());
    Order seek = ofType(Order::Type_Seek);
    seek.seekPosition = 42000;
    Order volume = ofType(Order::Type_SetVolume);
    volume.volume = 40;
    Order mute = ofType(Order::Type_SetMute);
    mute.mute = true;
    const struct {
        Order order;
        const char *params;
        const char *type;
    } cases[] = {{speed, "1.25", ""},
                 {seek, "42000", "Type_Seek"},
                 {volume, "40", "Type_SetVolume"},
                 {mute, "1", "Type_SetMute"},
                 {ofType(Order::Type_Stop), "null", "Type_Stop"},
                 {ofType(Order::Type_StopPlayerThread), "null", "Type_StopPlayerThread"}};
    for (const auto &c : cases) {
        const QString text = c.order.toString();
        // Orders that were never queued show the defaults: no status and -1 for both ids.
        EXPECT_TRUE(text.startsWith(QStringLiteral("order(type : %1, status : Status_null, id : -1, player_id : -1")
                                        .arg(QLatin1String(c.type))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nparams : %1, \nreason = )").arg(QLatin1String(c.params))))
            << text.toStdString();
    }
}

// An end equal to the begin also counts as zero; with the end at 5600 the result is 5600 - 5000 =
// 600.
TEST(OrderTest, ExecutionTimeIsZeroUntilTheOrderEnds)
{
    Order o;
    o.beginTime = 5000;
    EXPECT_EQ(o.executionTime(), 0);
    o.endTime = 5000;
    EXPECT_EQ(o.executionTime(), 0);
    o.endTime = 5600;
    EXPECT_EQ(o.executionTime(), 600);
}

TEST(OrderTest, AnAddressThatDoesNotFitIsRefusedNotCut)
{
    Order o = ofType(Order::Type_OpenMedia);
    // The prefix has 9 characters, so the address is exactly 4095 bytes long, the longest one
    // accepted.
    const QString fits = QStringLiteral("http://h/") + QString(4095 - 9, QLatin1Char('a'));
    ASSERT_TRUE(o.setUrl(fits));
    EXPECT_EQ(o.urlText(), fits);
    // One byte more is refused, and the address stored before is dropped too: after a failed
    // setUrl() the order has no address rather than the old one.
    EXPECT_FALSE(o.setUrl(fits + QLatin1Char('a')));
    EXPECT_TRUE(o.urlText().isEmpty());
    // Counted in bytes of the local encoding, not in characters.
    const QString wide = QStringLiteral("http://h/") + QString(2100, QChar(0x00e9));
    // In UTF-8 each of the 2100 letters takes two bytes: 9 + 4200 = 4209, over the limit, although
    // the text has only 2109 characters.
    EXPECT_FALSE(o.setUrl(wide));
}

// Queueing rules of a core, before its thread runs.
class SendOrderTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        // The core has index 1, so the ids expected below come from the block that starts at
        // 10001.
        core = std::make_unique<SinglePlayer>(1);
        core->setBackendFactory([this](QObject *parent) {
            fake = new coretest::ScriptedBackend(parent);
            return fake;
        });
        ASSERT_TRUE(core->Init());
    }
};

// The replaced order is removed and the newer one joins at the back, so the pause now comes first.
// Ids are not reused: the three sends take 10001, 10002 and 10003 although only two orders remain.
TEST_F(SendOrderTest, ANewerOrderReplacesAQueuedOneOfItsType)
{
    Order first = ofType(Order::Type_SetVolume);
    first.volume = 10;
    Order pause = ofType(Order::Type_Pause);
    Order second = ofType(Order::Type_SetVolume);
    second.volume = 20;
    core->sendOrder(first);
    core->sendOrder(pause);
    core->sendOrder(second);
    OrderQueue *queue = core->getOrderQueue();
    ASSERT_EQ(queue->size(), 2u);
    EXPECT_EQ(second.playerId, 1);
    EXPECT_EQ(second.id, 10003);
    Order a;
    Order b;
    ASSERT_TRUE(queue->takeFirst(a));
    ASSERT_TRUE(queue->takeFirst(b));
    EXPECT_EQ(a.type, Order::Type_Pause);
    EXPECT_EQ(b.volume, 20);
}

// A stop makes the waiting orders pointless, so sending it clears them and leaves the stop as the
// only entry.
TEST_F(SendOrderTest, AStopBehindThreeOrdersIsLeftAlone)
{
    for (Order::Type t : {Order::Type_Play, Order::Type_Seek, Order::Type_SetMute})
        send(t);
    // Three different types are sent because a repeated type would replace its predecessor and the
    // count would fall short of three.
    ASSERT_EQ(core->getOrderQueue()->size(), 3u);
    send(Order::Type_Stop);
    ASSERT_EQ(core->getOrderQueue()->size(), 1u);
    EXPECT_EQ(core->getOrderQueue()->first().type, Order::Type_Stop);
}

} // namespace
