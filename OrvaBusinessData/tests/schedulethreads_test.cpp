#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/scheduletest.h"

#include <atomic>
#include <thread>

using namespace usercentertest;

// The questions of the programme guides and of the UI thread run while the user-center thread
// changes the bookings; under the thread sanitizer a missing guard shows here.
TEST_F(ScheduleTest, QuestionsFromOtherThreadsWhileCommandsRun)
{
    account.logout();
    CUserCenterSchedule &item = schedule();
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    std::thread guide([&] {
        while (!stop) {
            item.HasId(idOf(kEvening + 600, "c0"));
            ++asked;
        }
    });
    std::thread ui([&] {
        while (!stop) {
            item.IsHaveSheduleNotShow();
            item.GetOneSheduleStr(idOf(kEvening + 30, "c1"));
        }
    });
    for (int round = 0; round < 50; ++round) {
        const QString channel = QStringLiteral("c%1").arg(round % 3);
        book(booking(kEvening + 30 * (round % 3 + 1), channel));
        runSchedule(cmd::OnSchedulePlay);
        Poco::DynamicStruct one;
        one.insert("id", idOf(kEvening + 30 * (round % 3 + 1), channel.toStdString()));
        if (round % 2)
            runSchedule(cmd::OnDelOneSchedule, one);
        if (round % 7 == 0)
            runSchedule(cmd::OnDelAllSchedule);
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return asked.load() > 0; }, 5000));
    stop = true;
    guide.join();
    ui.join();
}

TEST(BusinessBufferThreads, PlayIdIsReadWhileItIsStored)
{
    CBusinessBufferData::freeinstance();
    CBusinessBufferData *buffer = CBusinessBufferData::instance();
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            const std::string id = buffer->getCurrentPlayId();
            ASSERT_TRUE(id.empty() || id.rfind("play-", 0) == 0) << id;
        }
    });
    for (int i = 0; i < 2000; ++i)
        buffer->setCurrentPlayId("play-" + std::to_string(i) + std::string(64, 'x'));
    stop = true;
    reader.join();
    EXPECT_EQ(buffer->getCurrentPlayId(), "play-1999" + std::string(64, 'x'));
    CBusinessBufferData::freeinstance();
}
