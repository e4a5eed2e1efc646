#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/scheduletest.h"

using namespace usercentertest;

namespace {

class ScheduleRemindersTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        account.logout();
    }
    void putRow(std::int64_t start, const std::string &channel = "ketu1")
    {
        ScheduleData row;
        row.id = idOf(start, channel);
        row.setId = channel;
        row.title = "T";
        row.playAddress = channel;
        row.startTime = start;
        row.endTime = start + 600;
        ASSERT_TRUE(real->createScheduleTable());
        ASSERT_TRUE(real->insertOneScheduleData(row));
    }
    // The id of the booking OnSchedulePlay announces, or "" when it answers "SUCCESS" 0.
    std::string due()
    {
        CommandResult result = runSchedule(cmd::OnSchedulePlay);
        if (success(result) == 0) {
            EXPECT_EQ(result->size(), 1u);
            return "";
        }
        const QJsonObject data = QJsonDocument::fromJson(QByteArray::fromStdString(text(result, "data"))).object();
        EXPECT_EQ(data.value("scheduleId").toString().toStdString(), text(result, "id"));
        return text(result, "id");
    }
    static Poco::DynamicStruct idParam(const std::string &id)
    {
        Poco::DynamicStruct p;
        p.insert("id", id);
        return p;
    }
};

} // namespace

TEST_F(ScheduleRemindersTest, DueSixtySecondsAheadButNotSixtyOne)
{
    ASSERT_EQ(success(book(booking(kEvening + 61, "late"))), 1);
    EXPECT_EQ(due(), "");
    EXPECT_TRUE(schedule().IsHaveSheduleNotShow());
    ASSERT_EQ(success(book(booking(kEvening + 60, "soon"))), 1);
    EXPECT_EQ(due(), idOf(kEvening + 60, "soon"));
    clock = kEvening + 1;
    EXPECT_EQ(due(), idOf(kEvening + 61, "late"));
}

TEST_F(ScheduleRemindersTest, BookingsDueTogetherComeEarliestFirstThenNone)
{
    ASSERT_EQ(success(book(booking(kEvening + 50, "second"))), 1);
    ASSERT_EQ(success(book(booking(kEvening + 10, "first"))), 1);
    EXPECT_EQ(due(), idOf(kEvening + 10, "first"));
    EXPECT_EQ(due(), idOf(kEvening + 50, "second"));
    EXPECT_EQ(due(), "");
}

TEST_F(ScheduleRemindersTest, AnnouncedBookingStaysListedButIsNotAwaited)
{
    ASSERT_EQ(success(book(booking(kEvening + 30))), 1);
    ASSERT_EQ(due(), idOf(kEvening + 30));
    EXPECT_FALSE(schedule().IsHaveSheduleNotShow());
    EXPECT_EQ(due(), "");
    CommandResult list = runSchedule(cmd::OnReqSchedule);
    ASSERT_EQ(success(list), 1);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(text(list, "data"))).array().size(), 1);
}

TEST_F(ScheduleRemindersTest, LateBookingIsAnnouncedAtOnceButNotListed)
{
    ASSERT_EQ(success(book(booking(kEvening - 3600))), 1);
    CommandResult list = runSchedule(cmd::OnReqSchedule);
    EXPECT_EQ(success(list), 0);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(due(), idOf(kEvening - 3600));
}

TEST_F(ScheduleRemindersTest, LocalLoadKeepsWhatHasNotBegun)
{
    putRow(kEvening, "now");
    putRow(kEvening - 1, "begun");
    EXPECT_EQ(scheduleIds(), std::vector<std::string>{idOf(kEvening, "now")});
    // A new run reads the table again: the begun row was removed from it.
    factory.reset();
    clock = kEvening - 10;
    makeFactory();
    EXPECT_EQ(scheduleIds(), std::vector<std::string>{idOf(kEvening, "now")});
}

TEST_F(ScheduleRemindersTest, AddAndDeleteCases)
{
    const std::string id = idOf(kEvening + 600);
    ASSERT_EQ(success(book(booking(kEvening + 600))), 1);
    EXPECT_EQ(success(book(booking(kEvening + 600))), 0);
    EXPECT_TRUE(schedule().HasId(id));
    EXPECT_FALSE(schedule().HasId(""));

    CommandResult unknown = runSchedule(cmd::OnDelOneSchedule, idParam("nobody"));
    EXPECT_EQ(success(unknown), 0);
    EXPECT_EQ(text(unknown, "id"), "nobody");
    EXPECT_EQ(schedule().GetErrMsg(), "找不到该条记录");
    CommandResult noId = runSchedule(cmd::OnDelOneSchedule);
    EXPECT_EQ(success(noId), 0);
    EXPECT_EQ(noId->size(), 1u);

    CommandResult removed = runSchedule(cmd::OnDelOneSchedule, idParam(id));
    EXPECT_EQ(success(removed), 1);
    EXPECT_FALSE(schedule().HasId(id));

    ASSERT_EQ(success(book(booking(kEvening + 700))), 1);
    EXPECT_EQ(success(runSchedule(cmd::OnDelAllSchedule)), 1);
    EXPECT_TRUE(schedule().entries().empty());
    std::vector<std::shared_ptr<ScheduleData>> rows;
    real->selectAllScheduleData(rows);
    EXPECT_TRUE(rows.empty());
    // Logged out throughout: nothing went to the service.
    EXPECT_EQ(factory->worker().pendingCount(), 0);
    EXPECT_TRUE(requestsTo(kScheduleOnePath).isEmpty());
    EXPECT_TRUE(requestsTo(kSchedulePath).isEmpty());
}

// A store that refuses every write tells the user so itself; the run's bookings change all the
// same and reach the service.
TEST_F(ScheduleRemindersTest, ARefusingStoreKeepsTheRunsBookingsAndTheServiceIsTold)
{
    account.login(kUser, kCookie);
    schedule();
    ASSERT_TRUE(settleSchedule(1));
    const std::string kept = idOf(kEvening + 600);
    ASSERT_EQ(success(book(booking(kEvening + 600))), 1);
    server.clearRequests();

    store->refuseInserts = true;
    const std::string added = idOf(kEvening + 900);
    EXPECT_EQ(success(book(booking(kEvening + 900))), 1);
    EXPECT_EQ(server.requestCount(), 1);
    store->refuseDeletes = true;
    EXPECT_EQ(success(runSchedule(cmd::OnDelOneSchedule, idParam(kept))), 1);
    ASSERT_TRUE(settleSchedule());
    EXPECT_EQ(scheduleIds(), std::vector<std::string>{added});
}
