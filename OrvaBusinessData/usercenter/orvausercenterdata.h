#pragma once

#include "OrvaBusinessData/account/comuserinfo.h"
#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"

#include <functional>
#include <string>

class IOrvaCommonData;
class CUsercenterFactory;

// The business object of group 2: login, logout and account changes, and the road of the
// user-center record commands to their items. Runs only on the user-center worker. Every
// handler answers exactly once, also when it fails.
// Members defined beyond orvausercenterdata.cpp: orvausercentercodes.cpp (code logins of the
// group-2 object: picture code, QR code, puzzle, SMS code and quick login);
// orvausercenterlogin.cpp (login roads and account changes of the group-2 object).
class ORVABUSINESSDATA_EXPORT OrvaUserCenterData : public IOrvaBusinessData
{
public:
    using ItemSource = std::function<CUserCenterBase *(UserCenterType)>;

    explicit OrvaUserCenterData(IOrvaCommonData *commonData);
    ~OrvaUserCenterData() override;

    void dispatchTask(InputMessage &message) override;
    int emptyTask(InputMessage &message, CommandResult &result);

    void setUsercenterFactory(CUsercenterFactory *factory);
    CUsercenterFactory *usercenterFactory() const { return m_usercenterFactory; }
    // Where the items come from; null restores the factory.
    void setItemSource(ItemSource source);

    // Login and account (LoadLoginData to reqMobileBinding).
    int LoadLoginData(InputMessage &message, CommandResult &result);
    int LoadLocalUserLoginData(InputMessage &message, CommandResult &result);
    int LoadIsRemberUserData(InputMessage &message, CommandResult &result);
    int CancelLoginHandler(InputMessage &message, CommandResult &result);
    int OnLoginThird(InputMessage &message, CommandResult &result);
    int OnLoginWeiBo(InputMessage &message, CommandResult &result);
    int OnLoginQQ(InputMessage &message, CommandResult &result);
    int OnLoginWeiXin(InputMessage &message, CommandResult &result);
    int OnAlterPassword(InputMessage &message, CommandResult &result);
    int OnAlterNickNameAndUserFace(InputMessage &message, CommandResult &result);
    int getLoginPicCode(InputMessage &message, CommandResult &result);
    int getLoginQRCode(InputMessage &message, CommandResult &result);
    int getLoginPicVerifition(InputMessage &message, CommandResult &result);
    int getLoginCheckPuzzle(InputMessage &message, CommandResult &result);
    int getLoginSmsCode(InputMessage &message, CommandResult &result);
    int getLoginQuickSms(InputMessage &message, CommandResult &result);
    int getLoginCheckQRCode(InputMessage &message, CommandResult &result);
    int registerNewUser(InputMessage &message, CommandResult &result);
    int reqMobileBinding(InputMessage &message, CommandResult &result);

    // Record commands, handed to their items.
    int historyHandlerMessage(InputMessage &message, CommandResult &result);
    int favoriteHandleMessage(InputMessage &message, CommandResult &result);
    int OnHomeFirst(InputMessage &message, CommandResult &result);
    int OnHomeNext(InputMessage &message, CommandResult &result);
    int scheduleHandleMessage(InputMessage &message, CommandResult &result);
    int downloadHandleMessage(InputMessage &message, CommandResult &result);

private:
    // Runs a handler body; an exception becomes one "SUCCESS" false reply under the id the
    // message has by then, unless the body already answered.
    int guarded(InputMessage &message, CommandResult &result, const std::function<void()> &body);
    void post(InputMessage &message, CommandResult &result);
    void postUnder(unsigned long long cmd, InputMessage &message, CommandResult &result);
    int routeToItem(UserCenterType type, InputMessage &message, CommandResult &result);
    CUserCenterBase *item(UserCenterType type);
    // Tells the record items that the user changed (a CancelLoginHandler message), while the account still
    // holds the user they are about to forget.
    void notifyItemsOfLogout(InputMessage &message, CommandResult &result);
    // After a successful login: when it replaced another user, the items refetch their lists.
    void afterLogin(const std::string &previousUser, const ComUserInfo::LoginData &data);
    int socialLogin(InputMessage &message, CommandResult &result, const char *clickItem);
    void answerLogin(InputMessage &message, CommandResult &result, const ComUserInfo::LoginData &data,
                     const char *clickItem, const char *clickPath);

    IOrvaCommonData *m_commonData;
    CUsercenterFactory *m_usercenterFactory = nullptr;
    ItemSource m_itemSource;
    bool m_answered = false;
};
