#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"

#include <thread>
#include <vector>

using namespace usercentertest;

using UserCenterFactoryTest = UserCenterTest;

TEST_F(UserCenterFactoryTest, KindsOutOfRangeGiveNull)
{
    CUsercenterFactory &made = makeFactory();
    for (int kind : {5, -1})
        EXPECT_EQ(made.createUsercenterItem(UserCenterType(kind)), nullptr) << kind;
    EXPECT_EQ(store->historyReads.load(), 0);
}

TEST_F(UserCenterFactoryTest, EightThreadsAskingAtOnceGetOneItemAndOneTableRead)
{
    account.logout();
    CUsercenterFactory &made = makeFactory();
    std::vector<CUserCenterBase *> seen(8, nullptr);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
            }
            seen[i] = made.createUsercenterItem(UserCenter_History);
        });
    }
    go = true;
    for (std::thread &t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (CUserCenterBase *item : seen)
        EXPECT_EQ(item, seen[0]);
    EXPECT_EQ(store->historyReads.load(), 1);
}

TEST_F(UserCenterFactoryTest, BaseItemAnswersItsDefaults)
{
    CUserCenterBase base(nullptr);
    EXPECT_TRUE(base.HasId("any"));
    EXPECT_FALSE(base.HasVSetId("any"));
    EXPECT_EQ(base.ToPlayInfo("x"), "");
    EXPECT_EQ(base.GetOneSheduleStr("x"), "");
    EXPECT_EQ(base.OnGetFirstpage8History(), "");
    EXPECT_FALSE(base.IsHaveSheduleNotShow());
    InputMessage message(cmd::HistoryList, {});
    CommandResult result(new Poco::JSON::Object());
    EXPECT_EQ(base.handleMessage(message, result), 1);
    EXPECT_EQ(result->size(), 0u);
    RecordingStore first;
    RecordingStore second;
    base.setOrvaCommonData(&first);
    base.setOrvaCommonData(&second);
    // Only the first store is kept: nothing shows it but a post, which base items never make.
    EXPECT_EQ(base.GetErrMsg(), "");
}

TEST_F(UserCenterFactoryTest, ExportedMakerAndFreer)
{
    CUsercenterFactory *made = create_usercenterfactory();
    ASSERT_NE(made, nullptr);
    free_usercenterfactory(made);
    EXPECT_EQ(made, nullptr);
    free_usercenterfactory(made);
}

TEST_F(UserCenterFactoryTest, ShutdownDropsQueuedOrdersBeforeTheItemsGo)
{
    CUsercenterFactory &made = makeFactory();
    CUserCenterHistory &item = history();
    ASSERT_TRUE(settle(1));
    server.clearRequests();
    // The worker is held in a first write; everything behind it is dropped at shutdown.
    addWhileWritesAreHeld("v1", 500);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(item.ExecFunctionInThread("CUserCenterHistory::DeleteAllNetData", std::string(kUser)));
    EXPECT_EQ(made.worker().pendingCount(), 5);
    factory.reset();
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(UserCenterFactoryTest, LogoutThroughTheAccountRouteClearsTheFetchState)
{
    makeFactory();
    history();
    ASSERT_TRUE(settle(1));
    RecordingStore results;
    OrvaUserCenterData userCenter(&results);
    userCenter.setUsercenterFactory(factory.get());
    InputMessage list(cmd::HistoryList, Poco::DynamicStruct(), InputMessage::UserCenter);
    list.params.insert("type", -1);
    CommandResult result(new Poco::JSON::Object());
    userCenter.historyHandlerMessage(list, result);
    ASSERT_EQ(results.posted.size(), 1u);
    EXPECT_EQ(results.posted[0].result->getValue<int>("SUCCESS"), 1);
    EXPECT_EQ(requestsTo(kListPath).size(), 1);

    InputMessage logout(cmd::CancelLoginHandler, Poco::DynamicStruct(), InputMessage::UserCenter);
    history().handleMessage(logout, result);
    run(cmd::HistoryList, Poco::DynamicStruct{});
    Poco::DynamicStruct all;
    all.insert("type", -1);
    run(cmd::HistoryList, all);
    EXPECT_EQ(requestsTo(kListPath).size(), 2);
}
