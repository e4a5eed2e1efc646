// Login roads and account changes of the group-2 object.
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"

#include "OrvaBusinessData/account/accountrequest.h"
#include "OrvaBusinessData/account/comuserinfo.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/messageparams.h"

#include <QJsonObject>
#include <QString>

using messageparams::textOr;

namespace {

// Blanks at both ends removed, as the login dialog's account field may carry them.
std::string trimmed(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

std::string clickEvent(const std::string &item, const std::string &path)
{
    QJsonObject event;
    event.insert(QStringLiteral("item"), QString::fromStdString(item));
    event.insert(QStringLiteral("path"), QString::fromStdString(path));
    return messageparams::compact(event);
}

// Takes a secret out of the message as soon as it is read.
std::string takeSecret(InputMessage &message, const char *key, bool &present)
{
    std::string value;
    present = messageparams::text(message, key, value);
    message.params.erase(key);
    return value;
}

} // namespace

void OrvaUserCenterData::answerLogin(InputMessage &message, CommandResult &result,
                                     const ComUserInfo::LoginData &data, const char *clickItem,
                                     const char *clickPath)
{
    setAccountSuccess(result, true);
    result->set("data", data.toJson());
    result->set("vipUserInfo", data.vipUserInfo);
    if (clickItem)
        result->set("clickEventData", clickEvent(clickItem, clickPath));
    post(message, result);
}

int OrvaUserCenterData::LoadLoginData(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        bool hasPassword = false;
        std::string password = takeSecret(message, "password", hasPassword);
        std::string account;
        const bool hasAccount = messageparams::text(message, "usernum", account);
        account = trimmed(account);
        if (!hasAccount || account.empty() || trimmed(password).empty()) {
            wipeSecret(password);
            setAccountSuccess(result, false);
            post(message, result);
            return;
        }
        const std::string previous = ComUserInfo::instance()->GetUserId();
        const ComUserInfo::LoginData data = ComUserInfo::instance()->PasswordLogin(
            account, password, textOr(message, "userpiccode"), messageparams::flag(message, "remberuser", false),
            messageparams::flag(message, "autolog", false));
        afterLogin(previous, data);
        answerLogin(message, result, data, "密码", "用户中心-登录-密码登录");
    });
}

int OrvaUserCenterData::LoadLocalUserLoginData(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        ComUserInfo::LoginData data;
        const std::string previous = ComUserInfo::instance()->GetUserId();
        const ComUserInfo::AutoLogin outcome = ComUserInfo::instance()->LoginFromRecord(data);
        setAccountSuccess(result, true);
        if (outcome == ComUserInfo::AutoLogin::Accepted) {
            afterLogin(previous, data);
            result->set("isautologin", true);
            result->set("data", data.toJson());
            result->set("vipUserInfo", data.vipUserInfo);
        } else {
            result->set("isautologin", false);
            result->set("data", std::string());
        }
        post(message, result);
    });
}

int OrvaUserCenterData::socialLogin(InputMessage &message, CommandResult &result, const char *clickItem)
{
    return guarded(message, result, [&] {
        message.cmd = cmd::OnLoginThird;
        std::string userId;
        std::string verifyCode;
        if (!messageparams::text(message, "userId", userId) || !messageparams::text(message, "verifycode", verifyCode)
            || verifyCode.empty()) {
            setAccountSuccess(result, false);
            post(message, result);
            return;
        }
        const std::string previous = ComUserInfo::instance()->GetUserId();
        const ComUserInfo::LoginData data = ComUserInfo::instance()->NewLoginFromThird(userId, verifyCode);
        if (!data.success()) {
            setAccountSuccess(result, false);
            post(message, result);
            return;
        }
        afterLogin(previous, data);
        const std::string path = clickItem ? std::string("用户中心-登录-") + clickItem : std::string();
        answerLogin(message, result, data, clickItem, path.c_str());
    });
}

int OrvaUserCenterData::OnLoginThird(InputMessage &message, CommandResult &result)
{
    return socialLogin(message, result, nullptr);
}

int OrvaUserCenterData::OnLoginWeiBo(InputMessage &message, CommandResult &result)
{
    return socialLogin(message, result, "微博");
}

int OrvaUserCenterData::OnLoginQQ(InputMessage &message, CommandResult &result)
{
    return socialLogin(message, result, "QQ");
}

int OrvaUserCenterData::OnLoginWeiXin(InputMessage &message, CommandResult &result)
{
    return socialLogin(message, result, "微信");
}

int OrvaUserCenterData::OnAlterPassword(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        bool hasNew = false;
        bool hasOld = false;
        std::string newPassword = takeSecret(message, "new_password", hasNew);
        std::string oldPassword = takeSecret(message, "old_password", hasOld);
        result->set("userId", textOr(message, "userId"));
        result->set("new_password", std::string());
        ComUserInfo::Change change;
        change.message = "密码修改失败";
        if (ComUserInfo::instance()->IsLogged() && !newPassword.empty()) {
            if (oldPassword.empty())
                change.message = "请输入当前密码";
            else
                change = ComUserInfo::instance()->AlterPassword(oldPassword, newPassword);
        }
        wipeSecret(newPassword);
        wipeSecret(oldPassword);
        setAccountSuccess(result, change.ok);
        result->set("error_type", std::string(change.ok ? "1" : "0"));
        result->set("error_message", change.message);
        post(message, result);
    });
}

int OrvaUserCenterData::OnAlterNickNameAndUserFace(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        const std::string nickName = textOr(message, "new_nickname");
        const std::string userFace = textOr(message, "new_userface");
        result->set("userId", textOr(message, "userId"));
        result->set("new_nickname", nickName);
        result->set("new_userface", userFace);
        const ComUserInfo::Change change = ComUserInfo::instance()->AlterNickNameAndUserFace(nickName, userFace);
        setAccountSuccess(result, change.ok);
        result->set("error_type", std::string(change.ok ? "1" : "0"));
        result->set("error_message", change.message);
        post(message, result);
    });
}

int OrvaUserCenterData::registerNewUser(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        QJsonObject data;
        const bool usable = messageparams::object(message, "data", data);
        // The form carries the new password: it leaves the message at once.
        message.params.erase("data");
        const std::string type = messageparams::member(data, "type");
        std::string password = messageparams::member(data, "password");
        data.remove(QStringLiteral("password"));
        const std::string code =
            messageparams::member(data, type == "phone" ? "verCode" : "captcha_pass_code");
        std::string serviceMessage;
        ComUserInfo::Registration outcome = ComUserInfo::Registration::Failed;
        if (usable && !password.empty())
            outcome = ComUserInfo::instance()->RegisterNewUser(type, messageparams::member(data, "id"), password,
                                                               code, serviceMessage);
        wipeSecret(password);
        // The dialog reads this reply the other way round: false means registered.
        if (outcome == ComUserInfo::Registration::Accepted) {
            setAccountSuccess(result, false);
            result->set("data", std::string("ok"));
        } else {
            setAccountSuccess(result, true);
            result->set("data", serviceMessage.empty() ? std::string("error") : serviceMessage);
        }
        post(message, result);
    });
}

int OrvaUserCenterData::reqMobileBinding(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        QJsonObject data;
        messageparams::object(message, "data", data);
        const std::string mobile = messageparams::member(data, "mobile");
        const std::string smsCode = messageparams::member(data, "sms_code");
        std::string serviceMessage;
        std::string userId;
        if (ComUserInfo::instance()->IsLogged() && !mobile.empty() && !smsCode.empty())
            userId = ComUserInfo::instance()->BindMobile(mobile, smsCode, serviceMessage);
        if (userId.empty()) {
            setAccountSuccess(result, false);
            result->set("data", serviceMessage.empty() ? std::string("未知错误！") : serviceMessage);
        } else {
            QJsonObject bound;
            bound.insert(QStringLiteral("user_id"), QString::fromStdString(userId));
            bound.insert(QStringLiteral("vipUserInfo"),
                         QString::fromStdString(ComUserInfo::instance()->getVipUserInfo(true)));
            setAccountSuccess(result, true);
            result->set("data", messageparams::compact(bound));
        }
        post(message, result);
    });
}
