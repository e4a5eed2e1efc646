#pragma once

#include "OrvaBusinessData/common/mediavideotype.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonObject>
#include <atomic>
#include <mutex>
#include <string>

struct AccountReply;

// The process-wide account: who is logged in, the login cookie, and the membership calls.
// Login, logout and profile changes run only on the user-center worker; every other thread
// reads through the accessors, which copy under the lock. No request runs while the lock is
// held, and no password is ever kept.
// Members defined beyond comuserinfo.cpp: comuserinfomember.cpp (membership calls of the account:
// record, card redemption, order state and video rights); comuserinfoprofile.cpp (account changes:
// password, nickname and picture, registration and mobile binding).
class ORVABUSINESSDATA_EXPORT ComUserInfo
{
public:
    struct Snapshot
    {
        bool logged = false;
        std::string userId;
        std::string userName;
        std::string nickName;
        std::string verifyCode;
        bool bAuth = false;
    };

    // The outcome of a login road, as the login dialog reads it.
    struct LoginData
    {
        std::string errType = "109";
        std::string errMsg;
        std::string userId;
        std::string userName;
        std::string userNickName;
        std::string userImage;
        std::string userCookie;
        bool bAuth = false;
        std::string userType;
        // The membership record fetched after the login; not part of the object.
        std::string vipUserInfo;

        bool success() const { return errType == "0"; }
        std::string toJson() const;
    };

    // What a login road knows before the account service confirms it.
    struct LoginRoad
    {
        std::string userId; // may be empty: then the user-info reply names the user
        std::string cookie;
        std::string userName;
        std::string userType = "0";
        bool remember = false;
        bool autoLogin = false;
        // The authenticated flag to keep when the is-auth request gets no answer.
        bool authWithoutAnswer = false;
    };

    // A profile change: success, and the text the dialog shows on failure.
    struct Change
    {
        bool ok = false;
        std::string message;
    };

    enum class AutoLogin { Skipped, Accepted, Refused, NoAnswer };
    enum class Registration { Accepted, Refused, Failed };

    static ComUserInfo *instance();

    bool IsLogged() const { return m_logged.load(); }
    std::string GetUserId() const;
    std::string GetUserIdOrMacAddr(bool md5) const;
    std::string GetUserName() const;
    std::string GetNickName() const;
    std::string GetVerifyCode() const;
    bool IsAuth() const;
    Snapshot GetSnapshot() const;

    // --- Membership (any thread) ---
    bool memberVideoAuth(MediaVideoType kind, const std::string &id, std::string &playToken);
    bool bVipUser();
    std::string getVipUserInfo(bool refresh);
    std::string cannelCard(const std::string &cardNo, const std::string &cardPwd);
    std::string checkPaymentStatus(const std::string &orderInfo);

    // --- Login roads and account changes (user-center worker only) ---
    // The password is wiped before this returns. `passCode`: the pass code of a solved puzzle.
    LoginData PasswordLogin(const std::string &account, std::string &password, const std::string &passCode,
                            bool remember, bool autoLogin);
    AutoLogin LoginFromRecord(LoginData &data);
    LoginData NewLoginFromThird(const std::string &userId, const std::string &verifyCode);
    // A reply of a road that sets the login cookies ("userSeqId", "verifycode").
    LoginData LoginFromCookies(const AccountReply &reply, LoginRoad road);
    LoginData CompleteLogin(const LoginRoad &road);
    void Logout();

    Change AlterPassword(std::string &oldPassword, std::string &newPassword);
    Change AlterNickNameAndUserFace(const std::string &nickName, const std::string &userFace);
    Registration RegisterNewUser(const std::string &type, const std::string &id,
                                 std::string &password, const std::string &code, std::string &message);
    // The id after binding, or empty with the service's message.
    std::string BindMobile(const std::string &mobile, const std::string &smsCode, std::string &message);

private:
    struct MemberReply
    {
        bool answered = false;
        long long code = 0;
        QJsonObject data;
        std::string text;
    };

    ComUserInfo() = default;

    void writeRecord() const;
    std::string membershipToken();
    // `token` null: the token request itself, which sends the login cookie instead.
    MemberReply memberPost(int type, const QJsonObject &params, const std::string *token) const;
    MemberReply memberCall(int type, const QJsonObject &params);

    mutable std::mutex m_mutex;
    std::atomic<bool> m_logged{false};
    std::string m_userId;
    std::string m_userName;
    std::string m_nickName;
    std::string m_userImage;
    std::string m_cookie;
    bool m_bAuth = false;
    std::string m_userType;
    bool m_remember = false;
    bool m_autoLogin = false;
    std::string m_vipUserInfo;
    std::string m_memberToken;
};

namespace comuserinfo_testing {
// Where the logged-out id comes from; null: the machine's MAC address.
ORVABUSINESSDATA_EXPORT void setMacAddressSource(std::string (*source)());
} // namespace comuserinfo_testing
