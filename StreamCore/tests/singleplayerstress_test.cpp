#include "StreamCore/tests/coretestkit.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using coretest::CoreTest;
using testkit::waitUntil;

namespace {

class SinglePlayerStressTest : public CoreTest
{
};

// The engine's thread sends orders of every kind while the player reports events; the core must
// neither lose track of an order nor race (run it under the sanitizers).
TEST_F(SinglePlayerStressTest, TenThousandMixedOrdersWhileThePlayerReports)
{
    start(0, 1000);
    QRandomGenerator random(27);
    const Order::Type types[] = {Order::Type_OpenMedia, Order::Type_Play,      Order::Type_Pause,
                                 Order::Type_Stop,      Order::Type_Seek,      Order::Type_SetVolume,
                                 Order::Type_SetMute,   Order::Type_ChangeBitrate, Order::Type_SetSpeed};
    fake->setDuration(60000);
    int lastId = -1;
    for (int i = 0; i < 10000; ++i) {
        Order o;
        o.type = types[random.bounded(int(sizeof(types) / sizeof(types[0])))];
        switch (o.type) {
        case Order::Type_OpenMedia:
            o.setUrl(QStringLiteral("http://127.0.0.1:1/s%1.m3u8").arg(i));
            o.useHlsCache = random.bounded(2) == 1;
            o.sessionKey = QString::number(i);
            break;
        case Order::Type_Seek: o.seekPosition = random.bounded(70000); break;
        case Order::Type_SetVolume: o.volume = random.bounded(101); break;
        case Order::Type_SetMute: o.mute = random.bounded(2) == 1; break;
        case Order::Type_ChangeBitrate: o.bitrateIndex = random.bounded(3); break;
        case Order::Type_SetSpeed: o.speedText = QStringLiteral("1.%1").arg(random.bounded(10)); break;
        default: break;
        }
        core->sendOrder(o);
        lastId = o.id >= 0 ? o.id : lastId;
        switch (random.bounded(6)) {
        case 0: fake->reportPosition(random.bounded(60000)); break;
        case 1: fake->reportBuffer(random.bounded(100) / 100.0); break;
        case 2: fake->reportStatus(mediakit::BufferedMedia); break;
        case 3: fake->reportPaused(random.bounded(2) == 1); break;
        case 4: fake->reportError(mediakit::PlayerError(mediakit::PlayerError::ReadError, QStringLiteral("x"))); break;
        default: break;
        }
        // Reads the engine makes while the core works.
        (void)core->hasMedia();
        (void)core->getBitrateInfos();
        (void)core->getErrorInfo();
        (void)core->isPlaying();
        if (i % 16 == 0)
            QCoreApplication::processEvents();
        // Now and then the burst pauses until the core has worked off its queue: no order may
        // stay stuck behind a lost confirmation.
        if (i % 500 == 499) {
            ASSERT_TRUE(waitUntil([&] { return core->getOrderQueue()->empty(); }, 5000)) << i;
        }
    }
    // One last order runs to its end once the burst is over.
    const Order last = send(Order::Type_Stop);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Order o = core->currentOrder();
            return o.id == last.id && o.status != Order::Status_executing && o.status != Order::Status_Queued;
        },
        10000));
    EXPECT_TRUE(core->getOrderQueue()->empty());
    EXPECT_FALSE(core->isPlaying());
}

} // namespace
