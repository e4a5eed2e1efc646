/*
 * Checks when the user-center model's schedule timer makes it send to the task hub. Updates need
 * both a running timer and bookUpdateEnabled; each is missing once before both are met.
 */
#include "OrvaMain/tests/usercenterfixture.h"
#include "TestKit/signalwait.h"

#include <QTimer>

namespace {

using ScheduleTimerTest = uctest::UserCenterTest;

// Calls the slot by name, without waiting for a timeout; an unknown name fails the assertion.
void tick(OrvaUserCenterModel *model)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "updateTimeInfo", Qt::DirectConnection));
}

TEST_F(ScheduleTimerTest, CreatedStoppedAtTenSeconds)
{
    EXPECT_FALSE(model->scheduleTimer()->isActive());
    EXPECT_FALSE(model->scheduleTimer()->isSingleShot());
    EXPECT_EQ(model->scheduleTimer()->interval(), 10000);
    EXPECT_TRUE(model->bookUpdateEnabled);
}

TEST_F(ScheduleTimerTest, OnlyAnEnabledRunningTimerSendsUpdates)
{
    tick(model);
    EXPECT_TRUE(hub.sent.empty());

    model->setScheduleInterval(60000);
    model->scheduleTimer()->start();
    model->bookUpdateEnabled = false;
    tick(model);
    EXPECT_TRUE(hub.sent.empty());

    model->bookUpdateEnabled = true;
    // With so short an interval the timer may fire several times before it is stopped, so every
    // message is checked.
    model->setScheduleInterval(5);
    model->scheduleTimer()->start();
    ASSERT_TRUE(testkit::waitUntil([this] { return !hub.sent.empty(); }));
    model->scheduleTimer()->stop();
    for (const FakeTaskHub::Sent &sent : hub.sent) {
        EXPECT_EQ(sent.cmd, 2141u);
        EXPECT_TRUE(sent.params.empty());
    }
}

} // namespace
