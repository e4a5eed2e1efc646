#include "OrvaBusinessData/account/comuserinfo.h"

#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/account/accountrequest.h"
#include "OrvaBusinessData/account/userrecord.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

std::atomic<std::string (*)()> g_macSource{nullptr};

ComUserInfo::LoginData refused(const std::string &errType, const std::string &errMsg,
                               const std::string &userType)
{
    ComUserInfo::LoginData data;
    data.errType = errType;
    data.errMsg = errMsg;
    data.userType = userType;
    return data;
}

// The authenticated flag from the is-auth answer: a non-zero integer, as text or number.
bool authenticatedFrom(const AccountReply &reply, bool &answered)
{
    answered = reply.accepted();
    if (!answered)
        return false;
    if (reply.data.isDouble())
        return reply.data.toDouble() != 0;
    bool isNumber = false;
    const qlonglong value = reply.data.toString().trimmed().toLongLong(&isNumber);
    return isNumber && value != 0;
}

} // namespace

namespace comuserinfo_testing {
void setMacAddressSource(std::string (*source)())
{
    g_macSource.store(source);
}
} // namespace comuserinfo_testing

std::string ComUserInfo::LoginData::toJson() const
{
    // Members are written one by one: Qt's own objects would sort the keys.
    auto text = [](const std::string &value) { return QString::fromStdString(value); };
    std::string json = "{";
    auto member = [&](const char *key, const QJsonValue &value, bool last = false) {
        QJsonObject one;
        one.insert(QLatin1String(key), value);
        QByteArray piece = QJsonDocument(one).toJson(QJsonDocument::Compact);
        json += piece.mid(1, piece.size() - 2).toStdString();
        if (!last)
            json += ",";
    };
    member("errType", text(errType));
    member("errMsg", text(errMsg));
    member("userId", text(userId));
    member("userName", text(userName));
    member("userNickName", text(userNickName));
    member("userImage", text(userImage));
    member("userCookie", text(userCookie));
    member("userPassword", QString());
    member("bAuth", bAuth);
    member("userType", text(userType), true);
    json += "}";
    return json;
}

ComUserInfo *ComUserInfo::instance()
{
    // Lives until the process ends: other threads may still read it during shutdown.
    static ComUserInfo *account = new ComUserInfo();
    return account;
}

std::string ComUserInfo::GetUserId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userId;
}

std::string ComUserInfo::GetUserIdOrMacAddr(bool md5) const
{
    if (IsLogged()) {
        std::string id = GetUserId();
        if (!id.empty())
            return id;
    }
    std::string (*source)() = g_macSource.load();
    const std::string mac = source ? source() : ComNetTool::GetMacAddress();
    if (mac.empty())
        return std::string();
    return md5 ? ComCode::getMd5(mac) : mac;
}

std::string ComUserInfo::GetUserName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userName;
}

std::string ComUserInfo::GetNickName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nickName;
}

std::string ComUserInfo::GetVerifyCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cookie;
}

bool ComUserInfo::IsAuth() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bAuth;
}

ComUserInfo::Snapshot ComUserInfo::GetSnapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Snapshot snapshot;
    snapshot.logged = m_logged.load();
    snapshot.userId = m_userId;
    snapshot.userName = m_userName;
    snapshot.nickName = m_nickName;
    snapshot.verifyCode = m_cookie;
    snapshot.bAuth = m_bAuth;
    return snapshot;
}

ComUserInfo::LoginData ComUserInfo::PasswordLogin(const std::string &account, std::string &password,
                                                  const std::string &passCode, bool remember, bool autoLogin)
{
    std::string encrypted = AccountRequest::encryptPassword(password);
    wipeSecret(password);
    if (encrypted.empty())
        return refused("100", std::string(), "1");
    AccountForm form;
    form.add("username", account);
    form.addEncoded("password", encrypted);
    form.add("captcha_pass_code", passCode);
    const AccountReply reply = AccountRequest::post(UrlManager::USER_CENTER_LOGIN, form, nullptr, true);
    wipeSecret(encrypted);
    if (!reply.answered)
        return refused("109", std::string(), "1");
    if (!reply.accepted())
        return refused(reply.code, reply.message, "1");
    LoginRoad road;
    road.userName = account;
    road.userType = "1";
    road.remember = remember;
    road.autoLogin = autoLogin;
    return LoginFromCookies(reply, road);
}

ComUserInfo::LoginData ComUserInfo::LoginFromCookies(const AccountReply &reply, LoginRoad road)
{
    road.userId = reply.cookie("userSeqId");
    road.cookie = reply.cookie("verifycode");
    if (road.userId.empty() || road.cookie.empty())
        return refused("100", std::string(), road.userType);
    return CompleteLogin(road);
}

ComUserInfo::AutoLogin ComUserInfo::LoginFromRecord(LoginData &data)
{
    if (IsLogged())
        return AutoLogin::Skipped;
    UserRecord record;
    if (!UserRecord::read(record))
        return AutoLogin::Skipped;
    if (record.cookie.empty() || !record.autologin) {
        qDebug() << "LoginFromRecord" << "line:" << __LINE__ << "Auto login is false";
        return AutoLogin::Skipped;
    }
    AccountForm form;
    form.add("userId", record.userId);
    const AccountReply reply =
        AccountRequest::post(UrlManager::USER_CENTER_REFRESH_TOKEN, form, &record.cookie, false);
    if (!reply.answered)
        return AutoLogin::NoAnswer;
    bool refusedByService = !reply.accepted() || reply.cookie("userSeqId") != record.userId
                            || record.userId.empty() || reply.cookie("verifycode").empty();
    if (!refusedByService) {
        LoginRoad road;
        road.userId = record.userId;
        road.cookie = reply.cookie("verifycode");
        road.userName = record.username;
        road.userType = record.userType.empty() ? "1" : record.userType;
        road.remember = record.remberuser;
        road.autoLogin = record.autologin;
        road.authWithoutAnswer = record.bAuth;
        data = CompleteLogin(road);
        if (data.success())
            return AutoLogin::Accepted;
        if (data.errType == "109")
            return AutoLogin::NoAnswer;
        refusedByService = true;
    }
    qDebug() << "LoginFromRecord" << "line:" << __LINE__ << "Auto login is false";
    record.cookie.clear();
    record.currentStatus = false;
    record.write();
    return AutoLogin::Refused;
}

ComUserInfo::LoginData ComUserInfo::NewLoginFromThird(const std::string &userId,
                                                      const std::string &verifyCode)
{
    LoginRoad road;
    road.userId = userId;
    road.cookie = verifyCode;
    road.userType = "0";
    road.remember = false;
    road.autoLogin = true;
    return CompleteLogin(road);
}

ComUserInfo::LoginData ComUserInfo::CompleteLogin(const LoginRoad &road)
{
    if (road.cookie.empty())
        return refused("100", std::string(), road.userType);

    const AccountReply info =
        AccountRequest::get(UrlManager::USER_CENTER_GET_USER_INFO, AccountForm(), &road.cookie);
    if (!info.answered)
        return refused("109", std::string(), road.userType);
    if (!info.accepted())
        return refused(info.code, info.message, road.userType);
    const std::string userId = info.dataText("userId");
    if (userId.empty() || (!road.userId.empty() && userId != road.userId))
        return refused("100", std::string(), road.userType);

    bool authAnswered = false;
    bool bAuth = authenticatedFrom(
        AccountRequest::get(UrlManager::USER_CENTER_IS_AUTH, AccountForm(), &road.cookie), authAnswered);
    if (!authAnswered)
        bAuth = road.authWithoutAnswer;

    LoginData data;
    data.errType = "0";
    data.userId = userId;
    data.userName = road.userName.empty() ? info.dataText("userName") : road.userName;
    data.userNickName = info.dataText("nickName");
    data.userImage = info.dataText("userFace");
    data.userCookie = road.cookie;
    data.bAuth = bAuth;
    data.userType = road.userType;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_userId = data.userId;
        m_userName = data.userName;
        m_nickName = data.userNickName;
        m_userImage = data.userImage;
        m_cookie = data.userCookie;
        m_bAuth = data.bAuth;
        m_userType = data.userType;
        m_remember = road.remember;
        m_autoLogin = road.autoLogin;
        m_vipUserInfo.clear();
        m_memberToken.clear();
        m_logged.store(true);
    }
    writeRecord();
    data.vipUserInfo = getVipUserInfo(true);
    return data;
}

void ComUserInfo::Logout()
{
    UserRecord previous;
    const bool hadRecord = UserRecord::read(previous);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logged.store(false);
        m_userId.clear();
        m_userName.clear();
        m_nickName.clear();
        m_userImage.clear();
        m_cookie.clear();
        m_bAuth = false;
        m_userType.clear();
        m_remember = false;
        m_autoLogin = false;
        m_vipUserInfo.clear();
        m_memberToken.clear();
    }
    UserRecord record;
    if (hadRecord && previous.remberuser) {
        record.username = previous.username;
        record.remberuser = true;
    }
    record.write();
}

void ComUserInfo::writeRecord() const
{
    UserRecord record;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        record.userId = m_userId;
        record.currentStatus = m_logged.load();
        record.username = m_userName;
        record.nickName = m_nickName;
        record.userImage = m_userImage;
        // The cookie is what automatic login needs; without it nothing secret is kept.
        record.cookie = (record.currentStatus && m_autoLogin) ? m_cookie : std::string();
        record.bAuth = m_bAuth;
        record.userType = m_userType;
        record.remberuser = m_remember;
        record.autologin = m_autoLogin;
    }
    record.write();
}
