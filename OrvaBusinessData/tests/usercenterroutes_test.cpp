#include "OrvaBusinessData/tests/accounttest.h"

#include "Common/base/comcode.h"
#include "OrvaBusinessData/common/commandid.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

class CountingItem : public CUserCenterBase
{
public:
    explicit CountingItem(int type)
        : m_type(type)
    {
    }
    int handleMessage(InputMessage &, CommandResult &result) override
    {
        ++calls;
        if (throws)
            throw std::runtime_error("item failed");
        result->set("SUCCESS", true);
        result->set("item", m_type);
        return 1;
    }
    int calls = 0;
    bool throws = false;

private:
    int m_type;
};

std::string fixedMac()
{
    return "aa:bb:cc:dd:ee:ff";
}

std::string noMac()
{
    return std::string();
}

} // namespace

TEST_F(AccountTest, RecordCommandsReachTheirItemAndAreAnsweredOnce)
{
    CountingItem items[] = {CountingItem(0), CountingItem(1), CountingItem(2), CountingItem(3), CountingItem(4)};
    userCenter->setItemSource([&](UserCenterType type) { return &items[type]; });
    const struct
    {
        unsigned long long cmd;
        int type;
    } cases[] = {
        {cmd::HistoryList, 1},          {cmd::HistoryDeleteAll, 1},    {cmd::OnReqFavor, 2},
        {cmd::OnClearNewDataNum, 2},    {cmd::OnHomeFirst, 0},         {cmd::OnHomeNext, 0},
        {cmd::OnReqSchedule, 3},        {cmd::OnSchedulePlay, 3},      {cmd::AddDownloadVideoTask, 4},
        {cmd::DownloadManagerStart, 4}, {cmd::GetVsidDownloadlist, 4}, {cmd::StartNextTask, 4},
    };
    for (const auto &c : cases) {
        for (auto &item : items)
            item.calls = 0;
        const auto replies = run(c.cmd);
        ASSERT_EQ(replies.size(), 1u) << c.cmd;
        EXPECT_EQ(replies[0].cmd, c.cmd);
        EXPECT_EQ(replies[0].result->getValue<int>("item"), c.type) << c.cmd;
        for (int type = 0; type < 5; ++type)
            EXPECT_EQ(items[type].calls, type == c.type ? 1 : 0) << c.cmd;
    }

    items[4].throws = true;
    auto replies = run(cmd::DownloadProgress);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].cmd, 2240u);

    userCenter->setItemSource([](UserCenterType) { return nullptr; });
    replies = run(cmd::OnDelOneFavor);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("SUCCESS"));
}

TEST_F(AccountTest, EveryUserCenterCommandHasAHandler)
{
    int rows = 0;
    for (std::uint64_t cmd = 1700; cmd < 2300; ++cmd) {
        if (OrvaDispatchTask::instance()->getGroup(cmd) != InputMessage::UserCenter)
            continue;
        ++rows;
        EXPECT_NE(OrvaDispatchTask::instance()->getUserCenterTask(cmd).handler, nullptr) << cmd;
        EXPECT_EQ(run(cmd, Poco::DynamicStruct()).size(), 1u) << cmd;
        ComUserInfo::instance()->Logout();
    }
    EXPECT_EQ(rows, 61);
    EXPECT_EQ(OrvaDispatchTask::instance()->getUserCenterTask(cmd::LoadCatalogList).handler,
              &OrvaUserCenterData::emptyTask);
}

TEST_F(AccountTest, LoggedOutIdComesFromTheMacAddress)
{
    comuserinfo_testing::setMacAddressSource(&fixedMac);
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(true), ComCode::getMd5("aa:bb:cc:dd:ee:ff"));
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(false), "aa:bb:cc:dd:ee:ff");
    comuserinfo_testing::setMacAddressSource(&noMac);
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(true), "");
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(false), "");
    loginAs("U1", accountsecrets::kCookie);
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(true), "U1");
    EXPECT_EQ(ComUserInfo::instance()->GetUserIdOrMacAddr(false), "U1");
}

// Readers on other threads never see a half-made login.
TEST_F(AccountTest, ReadersSeeWholeLoginsOnly)
{
    ComUserInfo *account = ComUserInfo::instance();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> loggedSeen{0};
    std::thread reader([&] {
        while (!done.load()) {
            const ComUserInfo::Snapshot snapshot = account->GetSnapshot();
            if (snapshot.logged) {
                ++loggedSeen;
                if (snapshot.userId.empty() || snapshot.verifyCode.empty())
                    ++torn;
            }
            account->IsLogged();
            account->GetUserId();
            account->GetVerifyCode();
        }
    });
    ComUserInfo::LoginRoad road;
    road.userId = "U1";
    road.cookie = accountsecrets::kCookie;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(account->CompleteLogin(road).success());
        account->Logout();
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}
