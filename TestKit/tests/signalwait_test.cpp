/*
 * Checks that the wait helpers return true once a signal or condition comes and false once their
 * time is up.
 */
#include "TestKit/signalwait.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(SignalWait, ReturnsWhenTheSignalArrives)
{
    QTimer timer;
    timer.setSingleShot(true);
    QSignalSpy spy(&timer, &QTimer::timeout);
    timer.start(10);
    EXPECT_TRUE(testkit::waitForSignal(spy, 1, 2000));
}

TEST(SignalWait, GivesUpAfterTheBound)
{
    QTimer timer;
    // This timer is not started, so the spy stays empty and the wait must run out its 100 ms.
    QSignalSpy spy(&timer, &QTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(testkit::waitForSignal(spy, 1, 100));
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST(SignalWait, WaitUntilSeesAConditionBecomeTrue)
{
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(testkit::waitUntil([&] { return done; }, 2000));
    EXPECT_FALSE(testkit::waitUntil([] { return false; }, 50));
}
