#include "OrvaBusinessData/videorecord/playaccount.h"

#include <atomic>

namespace {

// The user's own account object.
class UserPlayAccount : public IPlayAccount
{
public:
    bool IsLogged() override { return user()->IsLogged(); }
    std::string GetUserId() override { return user()->GetUserId(); }
    std::string GetUserIdOrMacAddr(bool md5) override { return user()->GetUserIdOrMacAddr(md5); }
    std::string GetVerifyCode() override { return user()->GetVerifyCode(); }
    bool IsAuth() override { return user()->IsAuth(); }
    AccountSnapshot GetSnapshot() override { return user()->GetSnapshot(); }

    bool memberVideoAuth(MediaVideoType type, const std::string &mediaId, std::string &playToken) override
    {
        return user()->memberVideoAuth(type, mediaId, playToken);
    }
    bool bVipUser() override { return user()->bVipUser(); }
    std::string getVipUserInfo(bool refresh) override { return user()->getVipUserInfo(refresh); }
    std::string cannelCard(const std::string &cardNo, const std::string &cardPwd) override
    {
        return user()->cannelCard(cardNo, cardPwd);
    }
    std::string checkPaymentStatus(const std::string &orderInfo) override
    {
        return user()->checkPaymentStatus(orderInfo);
    }

private:
    static ComUserInfo *user() { return ComUserInfo::instance(); }
};

IPlayAccount *builtInAccount()
{
    static UserPlayAccount account;
    return &account;
}

std::atomic<IPlayAccount *> g_account{nullptr};

} // namespace

IPlayAccount *playAccount()
{
    IPlayAccount *account = g_account.load(std::memory_order_acquire);
    return account ? account : builtInAccount();
}

void setPlayAccount(IPlayAccount *account)
{
    g_account.store(account, std::memory_order_release);
}
