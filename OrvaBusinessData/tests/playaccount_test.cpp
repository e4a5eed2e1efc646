#include "comcode.h"
#include "comnettool.h"
#include "playaccount.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls that reach it, to show the seam routes to the replacement.
class CountingAccount : public IPlayAccount
{
public:
    int calls = 0;
    bool IsLogged() override { return ++calls, true; }
    std::string GetUserId() override { return ++calls, "U"; }
    std::string GetUserIdOrMacAddr(bool) override { return ++calls, "U"; }
    std::string GetVerifyCode() override { return ++calls, "V"; }
    bool IsAuth() override { return ++calls, true; }
    AccountSnapshot GetSnapshot() override { return ++calls, AccountSnapshot{true, "U", "", "", "V", true}; }
    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &token) override
    {
        token = "T";
        return ++calls, true;
    }
    bool bVipUser() override { return ++calls, true; }
    std::string getVipUserInfo(bool) override { return ++calls, "{}"; }
    std::string cannelCard(const std::string &, const std::string &) override { return ++calls, "{}"; }
    std::string checkPaymentStatus(const std::string &) override { return ++calls, "{}"; }
};

} // namespace

TEST(PlayAccount, BuiltInAccountIsLoggedOut)
{
    IPlayAccount *account = playAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_FALSE(account->IsLogged());
    EXPECT_EQ(account->GetUserId(), "");
    EXPECT_EQ(account->GetVerifyCode(), "");
    EXPECT_FALSE(account->IsAuth());
    const AccountSnapshot snapshot = account->GetSnapshot();
    EXPECT_FALSE(snapshot.logged);
    EXPECT_TRUE(snapshot.userId.empty() && snapshot.verifyCode.empty() && !snapshot.bAuth);

    std::string token = "untouched";
    EXPECT_FALSE(account->memberVideoAuth(MEDIA_VIDEO_VOD, "V1", token));
    EXPECT_EQ(token, "untouched");
    EXPECT_FALSE(account->bVipUser());
    EXPECT_EQ(account->getVipUserInfo(true), "");
    EXPECT_EQ(account->cannelCard("1", "2"), R"({"code":2010,"message":"用户未登录"})");
    EXPECT_EQ(account->checkPaymentStatus(R"({"orderId":"1"})"), R"({"code":2010,"message":"用户未登录"})");

    const std::string mac = ComNetTool::GetMacAddress();
    EXPECT_EQ(account->GetUserIdOrMacAddr(true), mac.empty() ? "" : ComCode::getMd5(mac));
    EXPECT_EQ(account->GetUserIdOrMacAddr(false), mac);
}

TEST(PlayAccount, ReplacementServesUntilReset)
{
    IPlayAccount *builtIn = playAccount();
    CountingAccount counting;
    setPlayAccount(&counting);
    EXPECT_EQ(playAccount(), &counting);
    EXPECT_TRUE(playAccount()->IsLogged());
    EXPECT_EQ(counting.calls, 1);
    setPlayAccount(nullptr);
    EXPECT_EQ(playAccount(), builtIn);
    EXPECT_FALSE(playAccount()->IsLogged());
}
