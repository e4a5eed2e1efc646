/*
 * Checks the model's handling of programme subscriptions: the reminder timer, the requests it
 * sends, and the signals it makes from replies. Synchronous questions are answered by handlers in
 * hub.business, asynchronous requests collect in hub.sent, and deliver() feeds replies back to the
 * model. Signals and the fixture's question marks share recorder.emissions, which makes their
 * order testable. The timer runs while the records report something unannounced, and a successful
 * change makes the model ask them again.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/ucrecordsfixture.h"
#include "TestKit/scopedtimezone.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// The records' answer to "is any subscription still unannounced", asked synchronously; each
// question is written into the signal record so that its place among the emissions shows.
class SubscriptionTest : public uctest::UcRecordsTest
{
protected:
    void SetUp() override
    {
        uctest::UcRecordsTest::SetUp();
        // The handler reads the flag at each call, so a test can change the records' answer
        // halfway through.
        hub.business[cmd::IsHaveSheduleNotShow] = [this](const Poco::DynamicStruct &params) {
            EXPECT_TRUE(params.empty());
            recorder.emissions << QString("asked2142(%1)").arg(unannounced ? "true" : "false");
            CommandResult answer(new Poco::JSON::Object());
            answer->set("reqishavescheduledata", unannounced);
            return answer;
        };
    }

    // Runs the event loop for a while (tests that wait for something not to happen).
    static void spin(int msecs)
    {
        // Timers fire only while events are processed, so a plain sleep would prove nothing. The
        // limit lies a second above the wanted time, leaving the elapsed time to end the wait.
        QElapsedTimer timer;
        timer.start();
        testkit::waitUntil([&] { return timer.elapsed() >= msecs; }, msecs + 1000);
    }

    bool unannounced = true;
};

TEST_F(SubscriptionTest, TimerFollowsTheRecordsAndTicksOnlyWhileEnabled)
{
    model->setScheduleInterval(5);
    model->reqIsRunBookTimer();
    ASSERT_TRUE(model->scheduleTimer()->isActive());
    // Two ticks, not one, show that the timer repeats.
    ASSERT_TRUE(testkit::waitUntil([this] { return hub.sentOf(cmd::OnSchedulePlay).size() >= 2; }));

    // Disabling does not stop the timer: it stays active, and its ticks send nothing.
    model->bookUpdateEnabled = false;
    const size_t sentWhileEnabled = hub.sent.size();
    spin(60);
    EXPECT_EQ(hub.sent.size(), sentWhileEnabled);
    EXPECT_TRUE(model->scheduleTimer()->isActive());

    model->bookUpdateEnabled = true;
    // A new answer alone changes nothing; the model has to ask again before the timer stops.
    unannounced = false;
    model->reqIsRunBookTimer();
    EXPECT_FALSE(model->scheduleTimer()->isActive());
    const size_t sentWhenStopped = hub.sent.size();
    spin(60);
    EXPECT_EQ(hub.sent.size(), sentWhenStopped);
    model->reqBookMediaPlayUpdate();
    EXPECT_EQ(hub.sent.size(), sentWhenStopped);
    // Together with the count below, this shows that only OnSchedulePlay was sent, and without
    // parameters.
    for (const FakeTaskHub::Sent &sent : hub.sent)
        EXPECT_EQ(uctest::paramsText(sent.params), "") << sent.cmd;
    EXPECT_EQ(hub.sentOf(cmd::OnSchedulePlay).size(), hub.sent.size());
}

TEST_F(SubscriptionTest, OnDemandUpdateNeedsARunningTimer)
{
    model->reqBookMediaPlayUpdate();
    EXPECT_TRUE(hub.sent.empty());
    // With so long an interval no tick falls into the test, so the one request seen comes from the
    // direct call.
    model->setScheduleInterval(60000);
    model->reqIsRunBookTimer();
    model->reqBookMediaPlayUpdate();
    EXPECT_EQ(sentText(), QStringList{"OnSchedulePlay{}"});
}

TEST_F(SubscriptionTest, NoAnswerLeavesTheTimerAsItWas)
{
    model->setScheduleInterval(60000);
    model->reqIsRunBookTimer();
    // Without a handler the question gets no answer. That is not taken as "nothing left", which
    // would stop the timer.
    hub.business.erase(cmd::IsHaveSheduleNotShow);
    model->reqIsRunBookTimer();
    EXPECT_TRUE(model->scheduleTimer()->isActive());
}

TEST_F(SubscriptionTest, ChangesRecheckTheTimerAfterTheirSignal)
{
    struct Case
    {
        unsigned long id;
        std::string json;
        QStringList expected;
    };
    // A success row expects the signal first and the question after it; a failure row expects the
    // signal alone, with its payload emptied even if the reply carried one. The reply {} has no
    // SUCCESS key and counts as a success.
    const std::vector<Case> cases = {
        {cmd::OnAddSchedule,
         R"({"SUCCESS": true, "record": "{\"scheduleId\":\"s1\"}"})",
         {"sigAddOneBookMediaData(1,加载成功！,{\"scheduleId\":\"s1\"})", "asked2142(true)"}},
        {cmd::OnDelOneSchedule,
         R"({"SUCCESS": true, "id": "s1"})",
         {"sigDeleteOneBookMediaData(1,加载成功！,s1)", "asked2142(true)"}},
        {cmd::OnDelAllSchedule, R"({})", {"sigDeleteAllBookMediaData(1,加载成功！)", "asked2142(true)"}},
        {cmd::OnAddSchedule, R"({"SUCCESS": false, "record": "x"})", {"sigAddOneBookMediaData(0,加载失败！,)"}},
        {cmd::OnDelOneSchedule, R"({"SUCCESS": false, "id": "s1"})", {"sigDeleteOneBookMediaData(0,加载失败！,)"}},
        {cmd::OnDelAllSchedule, R"({"SUCCESS": false})", {"sigDeleteAllBookMediaData(0,加载失败！)"}},
    };
    model->setScheduleInterval(60000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        clearAll();
        // Stopped before each case, so an active timer afterwards can only come from this reply.
        model->scheduleTimer()->stop();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
        // Two expected entries mean that the question was asked and answered with true, which
        // starts the timer.
        EXPECT_EQ(model->scheduleTimer()->isActive(), c.expected.size() == 2);
    }
}

TEST_F(SubscriptionTest, ListAndReminderReplies)
{
    struct Case
    {
        unsigned long id;
        std::string json;
        QString expected;
    };
    // A failed reply loses its data here as well: "[]" arrives as an empty text.
    const std::vector<Case> cases = {
        {cmd::OnReqSchedule, R"({"SUCCESS": true, "data": "[{\"scheduleId\":\"s1\"}]"})",
         "sigBookMediaData(1,加载成功！,[{\"scheduleId\":\"s1\"}])"},
        {cmd::OnReqSchedule, R"({"SUCCESS": false, "data": "[]"})", "sigBookMediaData(0,加载失败！,)"},
        {cmd::OnSchedulePlay, R"({"SUCCESS": true, "id": "s2", "data": "{\"scheduleId\":\"s2\"}"})",
         "sigBookMediaPlayUpdate(1,加载成功！,s2,{\"scheduleId\":\"s2\"})"},
        {cmd::OnSchedulePlay, R"({"SUCCESS": false})", "sigBookMediaPlayUpdate(0,加载失败！,,)"},
    };
    // The timer is stopped: a reminder already asked for is still shown.
    ASSERT_FALSE(model->scheduleTimer()->isActive());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        clearAll();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, QStringList{c.expected});
    }
}

TEST_F(SubscriptionTest, RequestsCarryTheirKeys)
{
    model->reqBookMediaData();
    model->reqAddOneBookMediaData("{\"id\":\"202401011900ketu1\"}");
    model->reqDeleteOneBookMediaData("202401011900ketu1");
    model->reqDeleteAllBookMediaData();
    EXPECT_EQ(sentText(), (QStringList{"OnReqSchedule{}", "OnAddSchedule{record=\"{\"id\":\"202401011900ketu1\"}\"}",
                                       "OnDelOneSchedule{id=\"202401011900ketu1\"}", "OnDelAllSchedule{}"}));
}

TEST_F(SubscriptionTest, BookedCheckAsksForTheLocalStartMinute)
{
    // The id is the local start minute followed by the channel, so the zone must be fixed. Second
    // 0 is 08:00 on 1 January 1970 at UTC+8, which gives "197001010800ketu1".
    testkit::ScopedTimeZone zone("Asia/Shanghai");
    QStringList askedIds;
    QString answerText;
    // The handler notes each id asked for and returns whatever answerText holds at that moment,
    // letting the loop vary the reply.
    hub.business[cmd::GetOneSheduleStr] = [&](const Poco::DynamicStruct &params) {
        askedIds << QString::fromStdString(params["webepgfrogramsheduleid"].toString());
        CommandResult answer(new Poco::JSON::Object());
        answer->set("reqepgwebepgshuduledata", answerText.toStdString());
        return answer;
    };
    struct Case
    {
        const char *name;
        QString answer;
        bool booked;
    };
    // An object whose itemId is empty counts as not booked, and so does an answer that cannot be
    // parsed.
    const std::vector<Case> cases = {
        // The records' stand-in for a programme nobody booked.
        {"default object", R"({"itemId":"","columnId":"","columnName":""})", false},
        {"booked programme", R"({"itemId":"197001010800ketu1","Channel":"Ketu-1"})", true},
        {"not JSON", "booked", false},
        {"empty", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answerText = c.answer;
        EXPECT_EQ(model->reqCheckBook("0", "ketu1"), c.booked);
    }
    answerText = "{}";
    model->reqCheckBook("1704106800", "ketu2"); // 2024-01-01 19:00 in Shanghai
    // A start time that is no number is treated as 0 and gives the 1970 minute again.
    model->reqCheckBook("abc", "ketu3");
    EXPECT_EQ(askedIds, (QStringList{"197001010800ketu1", "197001010800ketu1", "197001010800ketu1",
                                     "197001010800ketu1", "202401011900ketu2", "197001010800ketu3"}));

    answerText = "{\"itemId\":\"x\"}";
    // This call takes a complete id and hands the records' answer back as it came, without judging
    // it.
    EXPECT_EQ(model->reqIsBookProgram("202401011900ketu2"), answerText);
    hub.business.erase(cmd::GetOneSheduleStr);
    EXPECT_EQ(model->reqIsBookProgram("202401011900ketu2"), "");
    EXPECT_FALSE(model->reqCheckBook("0", "ketu1"));
    // The checks above went through the synchronous path, so nothing was queued as a request.
    EXPECT_TRUE(hub.sent.empty());
}

} // namespace
