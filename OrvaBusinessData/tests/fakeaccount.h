/*
 * Gives tests an account whose public fields they set directly, with the logged flag deciding
 * whether the getters read those fields. There is no locking, so set the fields before other
 * threads read them.
 */
#pragma once

#include "OrvaBusinessData/videorecord/playaccount.h"

#include <string>

namespace recordtest {

// An account that the test logs in and out; its values read empty while logged out, as the
// real account's do.
class FakeAccount : public IPlayAccount
{
public:
    bool logged = false;
    std::string userId;
    std::string userName;
    std::string nickName;
    std::string verifyCode;
    std::string macDigest = "0123456789abcdef0123456789abcdef";

    bool IsLogged() override { return logged; }
    std::string GetUserId() override { return logged ? userId : std::string(); }
    // While logged out, md5 chooses between the digest and the fixed text "mac". While logged in
    // it has no effect.
    std::string GetUserIdOrMacAddr(bool md5) override { return logged ? userId : md5 ? macDigest : "mac"; }
    std::string GetVerifyCode() override { return logged ? verifyCode : std::string(); }
    bool IsAuth() override { return false; }
    AccountSnapshot GetSnapshot() override
    {
        AccountSnapshot snapshot;
        snapshot.logged = logged;
        // Logged out, the strings keep their default values and only the flag is copied.
        if (logged) {
            snapshot.userId = userId;
            snapshot.userName = userName;
            snapshot.nickName = nickName;
            snapshot.verifyCode = verifyCode;
        }
        return snapshot;
    }
    // Refuses without writing to the output string, whether or not the account is logged in.
    bool memberVideoAuth(MediaVideoType, const std::string &, std::string &) override { return false; }
    bool bVipUser() override { return false; }
    std::string getVipUserInfo(bool) override { return std::string(); }
    std::string cannelCard(const std::string &, const std::string &) override { return std::string(); }
    std::string checkPaymentStatus(const std::string &) override { return std::string(); }
};

} // namespace recordtest
