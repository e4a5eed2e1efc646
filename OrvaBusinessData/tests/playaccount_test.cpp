#include "OrvaBusinessData/tests/accounttest.h"

#include "Common/base/comcode.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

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
    AccountSnapshot GetSnapshot() override { return ++calls, AccountSnapshot(); }
    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &) override { return ++calls, true; }
    bool bVipUser() override { return ++calls, true; }
    std::string getVipUserInfo(bool) override { return ++calls, "{}"; }
    std::string cannelCard(const std::string &, const std::string &) override { return ++calls, "{}"; }
    std::string checkPaymentStatus(const std::string &) override { return ++calls, "{}"; }
};

std::string fixedMac()
{
    return "02:00:00:00:00:01";
}

class PlayAccountSeam : public AccountTest
{
protected:
    void TearDown() override
    {
        comuserinfo_testing::setMacAddressSource(nullptr);
        setPlayAccount(nullptr);
        AccountTest::TearDown();
    }
};

} // namespace

TEST_F(PlayAccountSeam, BuiltInAccountIsTheUsersAccount)
{
    comuserinfo_testing::setMacAddressSource(&fixedMac);
    IPlayAccount *account = playAccount();
    EXPECT_FALSE(account->IsLogged());
    EXPECT_EQ(account->GetUserIdOrMacAddr(true), ComCode::getMd5(fixedMac()));
    EXPECT_EQ(account->GetUserIdOrMacAddr(false), fixedMac());
    EXPECT_EQ(account->cannelCard("1", "2"), R"({"code":2010,"message":"用户未登录"})");
    std::string token = "untouched";
    EXPECT_FALSE(account->memberVideoAuth(MEDIA_VIDEO_VOD, "V1", token));
    EXPECT_EQ(token, "untouched");

    loginAs("U7", accountsecrets::kCookie);
    EXPECT_TRUE(account->IsLogged());
    EXPECT_EQ(account->GetUserId(), "U7");
    EXPECT_EQ(account->GetUserIdOrMacAddr(true), "U7");
    EXPECT_EQ(account->GetVerifyCode(), accountsecrets::kCookie);
    const AccountSnapshot snapshot = account->GetSnapshot();
    EXPECT_TRUE(snapshot.logged);
    EXPECT_EQ(snapshot.userId, "U7");
    EXPECT_EQ(snapshot.verifyCode, accountsecrets::kCookie);
}

TEST_F(PlayAccountSeam, ReplacementServesUntilReset)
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
