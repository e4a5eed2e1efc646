#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/config/comserverconfig.h"
#include "Common/web/comcookiewebengine.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/playinforeader.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What a login signal carries in place of a password.
const QString kNoPassword = QStringLiteral("402713");

struct FailureText
{
    const char *errType;
    const char *passwordLogin;
    const char *autoLogin;
};

const FailureText kFailureTexts[] = {
    {"100", "登录失败原因：内部程序错", "登录失败原因：内部程序错"},
    {"102", "登录失败原因：账号或密码不能为空", "登录失败原因：账号或密码不能为空"},
    {"101", "登录失败原因：验证码错误", "登录失败原因：验证码错误"},
    {"104", "登录失败原因：账号或密码错误", "登录失败原因：帐号未注册"},
    {"105", "登录失败原因：密码错误", "登录失败原因：密码错误"},
    {"106", "登录失败原因：账号没激活", "登录失败原因：账号没激活"},
    {"107", "登录失败原因：帐号被封", "登录失败原因：帐号被封"},
    {"108", "登录失败原因：帐号被拉黑", "登录失败原因：帐号被拉黑"},
    {"109", "登录失败原因：网络错误", "登录失败原因：网络错误"},
};

// The text of a refused login; `otherwise` for a code the table does not list.
QString failureText(const QString &errType, bool autoLogin, const QString &otherwise)
{
    for (const FailureText &row : kFailureTexts) {
        if (errType == QLatin1String(row.errType))
            return QString::fromUtf8(autoLogin ? row.autoLogin : row.passwordLogin);
    }
    return otherwise;
}

// The login data object's fields. The password it may hold is never read: it would only
// travel on to QML and the shared state.
struct LoginData
{
    QString errMsg;
    QString errType;
    QString account;
    QString nickName;
    QString image;
    QString type;
    QString cookie;
    QString userId;

    explicit LoginData(const QJsonObject &data)
        : errMsg(PlayInfoReader::text(data, "errMsg")),
          errType(PlayInfoReader::text(data, "errType")),
          account(PlayInfoReader::text(data, "userName")),
          nickName(PlayInfoReader::text(data, "userNickName")),
          image(PlayInfoReader::text(data, "userImage")),
          type(PlayInfoReader::text(data, "userType")),
          cookie(PlayInfoReader::text(data, "userCookie")),
          userId(PlayInfoReader::text(data, "userId"))
    {
    }
};

Poco::DynamicStruct loginParams(const QString &userName, const QString &psw, bool isRePsw, bool isAutoLogin,
                                const QString &userPicCode)
{
    Poco::DynamicStruct params;
    params["usernum"] = userName.toStdString();
    params["password"] = psw.toStdString();
    params["remberuser"] = isRePsw;
    params["autolog"] = isAutoLogin;
    params["userpiccode"] = userPicCode.toStdString();
    return params;
}

} // namespace

void OrvaUserCenterModel::registerLoginHandlers()
{
    addHandlerFunc(cmd::LoadLoginData, [this](const CommandResult &result) { UserLogin(result); });
    addHandlerFunc(cmd::LoadLocalUserLoginData, [this](const CommandResult &result) { UserLoginMessage(result); });
    addHandlerFunc(cmd::LoadIsRemberUserData, [this](const CommandResult &result) { IsRemberUser(result); });
    addHandlerFunc(cmd::CancelLoginHandler, [this](const CommandResult &result) { CancelLogin(result); });
}

void OrvaUserCenterModel::reqLogin(QString userName, QString psw, bool isRePsw, bool isAutoLogin, QString userPicCode)
{
    // The typed password goes into this map only; neither is logged.
    sendTask(cmd::LoadLoginData, loginParams(userName, psw, isRePsw, isAutoLogin, userPicCode));
}

void OrvaUserCenterModel::reqGetAutoLogInfo()
{
    sendTask(cmd::LoadLocalUserLoginData);
}

void OrvaUserCenterModel::reqGetRemPswUserInfo()
{
    sendTask(cmd::LoadIsRemberUserData);
}

void OrvaUserCenterModel::reqLogout(QString)
{
    // Both profiles: a page of either may hold the service's login cookie.
    getCookWebEngine()->clearCookies();
    m_cookies.clear();
    webProfiles().deleteCookies(UcWebProfiles::Private);
    webProfiles().deleteCookies(UcWebProfiles::Default);
    sendTask(cmd::CancelLoginHandler);
}

bool OrvaUserCenterModel::reqIsLoad()
{
    return m_bufferData && m_bufferData->isLogined();
}

bool OrvaUserCenterModel::bUserAuth()
{
    return m_bufferData && m_bufferData->bUserAuth();
}

void OrvaUserCenterModel::reqLoginDialogShow(bool isModal)
{
    if (m_networkProbe()) {
        emit sigLoginDialogShow(isModal);
        return;
    }
    if (m_mediaData)
        emit m_mediaData->sigHaveNoNetworkOnReqData();
}

void OrvaUserCenterModel::reqNotAllowLoad(int nType)
{
    emit sigLoadWarning(nType);
}

void OrvaUserCenterModel::reqInitCookie()
{
    getCookWebEngine();
}

void OrvaUserCenterModel::reqClearCookies()
{
    getCookWebEngine()->clearCookies();
}

QString OrvaUserCenterModel::getDefaultLoginType()
{
    return ComServerConfig::instance()->getDefaultLoginType();
}

void OrvaUserCenterModel::storeLogin(const QString &userId, const QString &account, const QString &nickName,
                                     const QString &image, const QString &type, const QString &cookie,
                                     const QString &vipInfo)
{
    if (!m_bufferData)
        return;
    m_bufferData->setUserId(userId);
    m_bufferData->setUserName(nickName);
    m_bufferData->setUserVerifyCode(cookie);
    m_bufferData->setIsLogined(true);
    m_bufferData->setUserNameNum(account);
    m_bufferData->setUserImage(image);
    m_bufferData->setUserType(type);
    m_bufferData->setVipUserInfo(vipInfo);
}

void OrvaUserCenterModel::UserLogin(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    const QString networkError = QStringLiteral("网络请求错误");
    if (!reader.success()) {
        emit sigLogin(QStringLiteral("0"), networkError, QString(), QString(), QString(), QString(), kNoPassword);
        return;
    }
    const QString data = reader.decoded("data");
    if (reader.has("clickEventData") && m_mediaData)
        emit m_mediaData->sigClickEvent(reader.text("clickEventData"));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // The data holds the login cookie: its length only.
        if (parseError.error != QJsonParseError::NoError)
            qDebug() << "UserLogin" << "line:" << __LINE__ << "Parse error, data length:" << data.size();
        // The dialog waits for an answer; a silent stop would keep it busy until closed.
        emit sigLogin(QStringLiteral("0"), networkError, QString(), QString(), QString(), QString(), kNoPassword);
        return;
    }
    const QJsonObject object = document.object();
    const LoginData login(object);
    if (object.contains(QLatin1String("bAuth")) && m_bufferData)
        m_bufferData->setUserIsAuth(PlayInfoReader::boolean(object, "bAuth"));
    const QString vipInfo = reader.text("vipUserInfo");
    emit sigVipUserInfo(vipInfo);

    if (login.errType == QLatin1String("0")) {
        storeLogin(login.userId, login.account, login.nickName, login.image, login.type, login.cookie, vipInfo);
        emit sigLogin(QStringLiteral("1"), login.errMsg, login.account, login.nickName, login.image, login.type,
                      QString());
        return;
    }
    emit sigLogin(QStringLiteral("0"), failureText(login.errType, false, login.errMsg), QString(), QString(),
                  QString(), QString(), kNoPassword);
}

void OrvaUserCenterModel::UserLoginMessage(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (!reader.success()) {
        emit sigSetAutoLogInfo(QStringLiteral("0"), QStringLiteral("错误"), false, QString());
        return;
    }
    if (reader.boolean("isautologin")) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reader.decoded("data").toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return;
        const QJsonObject object = document.object();
        const LoginData login(object);
        if (object.contains(QLatin1String("bAuth")) && m_bufferData)
            m_bufferData->setUserIsAuth(PlayInfoReader::boolean(object, "bAuth"));
        const QString vipInfo = reader.text("vipUserInfo");
        emit sigVipUserInfo(vipInfo);
        if (login.errType == QLatin1String("0")) {
            storeLogin(login.userId, login.account, login.nickName, login.image, login.type, login.cookie, vipInfo);
            emit sigLogin(QStringLiteral("1"), QStringLiteral("成功"), login.account, login.nickName, login.image,
                          login.type, QString());
            return;
        }
        emit sigLogin(QStringLiteral("0"), failureText(login.errType, true, QStringLiteral("登录失败")), QString(),
                      QString(), QString(), QString(), kNoPassword);
        return;
    }
    if (m_bufferData && m_bufferData->isLogined()) {
        // A page asks again for the current user: repeat the login from the shared state, its
        // membership first as a login gives it, so that a page made after the login shows it too.
        const QString vipInfo = m_bufferData->getVipUserInfo();
        if (!vipInfo.isEmpty())
            emit sigVipUserInfo(vipInfo);
        emit sigLogin(QStringLiteral("1"), QStringLiteral("成功"), m_bufferData->userNameNum(),
                      m_bufferData->userName(), m_bufferData->userImage(), m_bufferData->userType(), QString());
        return;
    }
    emit sigSetAutoLogInfo(QStringLiteral("1"), QStringLiteral("不自动登录"), false, QString());
}

void OrvaUserCenterModel::IsRemberUser(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    const QString notRemembered = QStringLiteral("不记密码");
    if (!reader.success()) {
        emit sigSetRemPswInfo(QStringLiteral("0"), notRemembered, false, QString());
        return;
    }
    const QString data = reader.decoded("data");
    if (reader.boolean("isremberpassword"))
        emit sigSetRemPswInfo(QStringLiteral("1"), QStringLiteral("记住密码"), true, data);
    else
        emit sigSetRemPswInfo(QStringLiteral("0"), notRemembered, false, data);
}

void OrvaUserCenterModel::CancelLogin(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success()) {
        emit sigLogout(QStringLiteral("0"), QStringLiteral("失败"), QString());
        return;
    }
    if (m_bufferData) {
        m_bufferData->setUserId(QString());
        m_bufferData->setUserName(QString());
        m_bufferData->setVipUserInfo(QString());
        m_bufferData->setUserVerifyCode(QString());
        m_bufferData->setIsLogined(false);
    }
    emit sigLogout(QStringLiteral("1"), QStringLiteral("成功"), QString());
}
