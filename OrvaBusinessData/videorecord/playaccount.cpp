#include "playaccount.h"

#include "comcode.h"
#include "comnettool.h"

#include <QDebug>
#include <atomic>

namespace {

const char kNotLogged[] = R"({"code":2010,"message":"用户未登录"})";

// The account as it stands while nobody is logged in.
class LoggedOutPlayAccount : public IPlayAccount
{
public:
    bool IsLogged() override { return false; }
    std::string GetUserId() override { return std::string(); }
    std::string GetUserIdOrMacAddr(bool md5) override
    {
        const std::string mac = ComNetTool::GetMacAddress();
        if (mac.empty())
            return std::string();
        return md5 ? ComCode::getMd5(mac) : mac;
    }
    std::string GetVerifyCode() override { return std::string(); }
    bool IsAuth() override { return false; }
    AccountSnapshot GetSnapshot() override { return AccountSnapshot(); }

    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &) override
    {
        qDebug() << "[OrvaBusinessdata]" << __FUNCTION__ << "line:" << __LINE__ << "用户未登录!";
        return false;
    }
    bool bVipUser() override { return false; }
    std::string getVipUserInfo(bool) override { return std::string(); }
    std::string cannelCard(const std::string &, const std::string &) override { return kNotLogged; }
    std::string checkPaymentStatus(const std::string &) override { return kNotLogged; }
};

IPlayAccount *builtInAccount()
{
    static LoggedOutPlayAccount account;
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
