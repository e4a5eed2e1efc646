/*
 * Checks the task factory and the hub calls that hand their answer straight back to the caller,
 * getBusinessData and getDataBaseData. CountingPlayListAdvertData adds creation and destruction
 * counts to the real object, which shows when the factory makes, reuses or frees it. A test that
 * replaces a group's maker does so before the group is first used, because the object made is then
 * kept.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TaskHub/tests/taskhubfixture.h"
#include "TestKit/signalwait.h"

#include <QFile>

namespace {

// Compared as plain text, so the spacing counts too, including the missing space before
// "columnName".
const char kDefaultSchedule[] = "{ \"itemId\": \"\", \"columnId\": \"\",\"columnName\": \"\"}";

class CountingPlayListAdvertData : public OrvaPlayListAdvertData
{
public:
    // Counts before Init is called, so an object whose Init fails still shows up as created.
    CountingPlayListAdvertData(IOrvaCommonData *store, BusinessLog *log)
        : OrvaPlayListAdvertData(store), m_log(log)
    {
        ++m_log->created;
    }
    ~CountingPlayListAdvertData() override { ++m_log->destroyed; }

private:
    BusinessLog *m_log;
};

} // namespace

TEST_F(TaskHubTest, FactoryCreatesAndOpensTheLocalDatabase)
{
    ASSERT_NE(hub->taskFactory()->database(), nullptr);
    EXPECT_TRUE(QFile::exists(userData.folder() + "userdata.db"));
}

TEST_F(TaskHubTest, SubscriptionLookupWithoutIdGivesTheDefaultText)
{
    Poco::DynamicStruct params;
    CommandResult result = hub->getBusinessData(cmd::GetOneSheduleStr, &params);
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->getValue<std::string>("reqepgwebepgshuduledata"), kDefaultSchedule);
    // These direct answers carry their own key without the SUCCESS field that command replies
    // have.
    EXPECT_FALSE(result->has("SUCCESS"));

    // An id with no stored entry behind it must give the same default as no id at all.
    params.insert("webepgfrogramsheduleid", "42");
    result = hub->getBusinessData(cmd::GetOneSheduleStr, &params);
    EXPECT_EQ(result->getValue<std::string>("reqepgwebepgshuduledata"), kDefaultSchedule);
    EXPECT_FALSE(result->has("SUCCESS"));
}

TEST_F(TaskHubTest, SynchronousAnswersOfOtherIds)
{
    Poco::DynamicStruct params;
    // Having nothing to say gives an empty object, not a null one, so size can be called on the
    // result directly.
    EXPECT_EQ(hub->getBusinessData(cmd::OnStartIsFirstRun, &params)->size(), 0u);
    EXPECT_EQ(hub->getDataBaseData(cmd::HistoryList, &params)->size(), 0u);
    // No booking awaits its reminder.
    CommandResult result = hub->getBusinessData(cmd::IsHaveSheduleNotShow, &params);
    EXPECT_FALSE(result->getValue<bool>("reqishavescheduledata"));
    EXPECT_FALSE(result->has("SUCCESS"));
    // The history answers from its (empty) list.
    result = hub->getBusinessData(cmd::OnGetFirstpage8History, &params);
    EXPECT_EQ(result->getValue<std::string>("reqfirstpage8history"), "[]");
    EXPECT_FALSE(result->has("SUCCESS"));
    // These lookups leave the caller's map alone, unlike GetStartPageAdInfo, which answers through
    // it.
    EXPECT_EQ(params.size(), 0u);
}

TEST_F(TaskHubTest, StartPageAdvertIsWrittenIntoTheCallersMapOnce)
{
    hub->taskFactory()->setGroupMaker(
        InputMessage::PlayListAdvert,
        [this](IOrvaCommonData *store) { return new CountingPlayListAdvertData(store, &business); },
        [](IOrvaBusinessData *object) { return static_cast<OrvaPlayListAdvertData *>(object)->Init(); });

    // A "data" entry that the caller already has is kept: "mine" must survive the call, and the
    // returned object stays empty.
    Poco::DynamicStruct kept;
    kept.insert("data", "mine");
    CommandResult result = hub->getBusinessData(cmd::GetStartPageAdInfo, &kept);
    EXPECT_EQ(result->size(), 0u);
    EXPECT_EQ(kept["data"].convert<std::string>(), "mine");
    EXPECT_EQ(business.created, 1);

    Poco::DynamicStruct fresh;
    hub->getBusinessData(cmd::GetStartPageAdInfo, &fresh);
    // Without an entry of its own, the caller's map gains the key.
    EXPECT_TRUE(fresh.contains("data"));
    EXPECT_EQ(fresh["data"].convert<std::string>(), "");

    // The first group-0 command finds the object the synchronous call made.
    send(cmd::GetPopAdInfo, "x");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetPopAdInfo).size() == 1; }, 5000));
    EXPECT_EQ(business.created, 1);
    EXPECT_EQ(business.destroyed, 0);
}

TEST_F(TaskHubTest, StartPageAdvertWithoutBusinessObjectLeavesTheMapAlone)
{
    hub->taskFactory()->setGroupMaker(
        InputMessage::PlayListAdvert,
        [this](IOrvaCommonData *store) { return new CountingPlayListAdvertData(store, &business); },
        [](IOrvaBusinessData *) { return false; });
    Poco::DynamicStruct params;
    hub->getBusinessData(cmd::GetStartPageAdInfo, &params);
    // With Init refused there is no object to ask, so the key is not added; a caller can tell this
    // from an answer by testing for "data".
    EXPECT_FALSE(params.contains("data"));
    EXPECT_EQ(initFailures, 1);
    EXPECT_EQ(business.destroyed, 1);
}
