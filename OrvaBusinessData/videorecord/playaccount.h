#pragma once

#include "OrvaBusinessData/account/comuserinfo.h"
#include "OrvaBusinessData/common/mediavideotype.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

// Several account values read together, copied in one step so they belong to one login.
using AccountSnapshot = ComUserInfo::Snapshot;

// What the play road and the player page need of the user's account. Reached through
// playAccount(), so that the records and their tests do not depend on how the account is kept.
class ORVABUSINESSDATA_EXPORT IPlayAccount
{
public:
    virtual ~IPlayAccount() = default;

    virtual bool IsLogged() = 0;
    virtual std::string GetUserId() = 0;
    // The user id while logged in; otherwise the MD5 of the MAC address (true) or the MAC
    // address itself (false); "" when the device has no MAC address.
    virtual std::string GetUserIdOrMacAddr(bool md5) = 0;
    virtual std::string GetVerifyCode() = 0;
    virtual bool IsAuth() = 0;
    virtual AccountSnapshot GetSnapshot() = 0;

    virtual bool memberVideoAuth(MediaVideoType type, const std::string &mediaId,
                                 std::string &playToken) = 0;
    virtual bool bVipUser() = 0;
    virtual std::string getVipUserInfo(bool refresh) = 0;
    virtual std::string cannelCard(const std::string &cardNo, const std::string &cardPwd) = 0;
    virtual std::string checkPaymentStatus(const std::string &orderInfo) = 0;
};

// The one process-wide account of the play road.
ORVABUSINESSDATA_EXPORT IPlayAccount *playAccount();
// Replaces it (not owned); null restores the built-in one, which is the user's ComUserInfo.
ORVABUSINESSDATA_EXPORT void setPlayAccount(IPlayAccount *account);
