#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/playinforeader.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What a login signal carries in place of a password: these logins have none.
const QString kNoPassword = QStringLiteral("402713");

Poco::DynamicStruct oneText(const char *key, const QString &value)
{
    Poco::DynamicStruct params;
    params[key] = value.toStdString();
    return params;
}

} // namespace

void OrvaUserCenterModel::registerCodeLoginHandlers()
{
    addHandlerFunc(cmd::getLoginPicCode, [this](const CommandResult &result) { UserLoginPicCode(result); });
    addHandlerFunc(cmd::getLoginQRCode, [this](const CommandResult &result) { UserLoginQRCode(result); });
    addHandlerFunc(cmd::getLoginPicVerifition, [this](const CommandResult &result) { UserLoginPicVerifition(result); });
    addHandlerFunc(cmd::getLoginCheckPuzzle, [this](const CommandResult &result) { UserLoginCheckPuzzle(result); });
    addHandlerFunc(cmd::getLoginSmsCode, [this](const CommandResult &result) { UserLoginSmsCode(result); });
    addHandlerFunc(cmd::getLoginQuickSms, [this](const CommandResult &result) { UserLoginQuickSms(result); });
    addHandlerFunc(cmd::getLoginCheckQRCode, [this](const CommandResult &result) { UserLoginCheckQRCode(result); });
    addHandlerFunc(cmd::reqMobileBinding, [this](const CommandResult &result) { replyMobileBinding(result); });
    addHandlerFunc(cmd::OnLoginThird, [this](const CommandResult &result) { UserLoginThird(result); });
}

void OrvaUserCenterModel::reqLoginPicCode()
{
    sendTask(cmd::getLoginPicCode);
}

void OrvaUserCenterModel::reqLoginQRCode(QString strAutoLogin)
{
    sendTask(cmd::getLoginQRCode, oneText("autoLogin", strAutoLogin));
}

void OrvaUserCenterModel::reqCheckQRStatus(QString data)
{
    sendTask(cmd::getLoginCheckQRCode, oneText("qrcode", data));
}

void OrvaUserCenterModel::reqLoginPicVerifition()
{
    sendTask(cmd::getLoginPicVerifition);
}

void OrvaUserCenterModel::reqLoginCheckPuzzle(QString data)
{
    sendTask(cmd::getLoginCheckPuzzle, oneText("data", data));
}

void OrvaUserCenterModel::reqLoginSmsCode(QString data)
{
    sendTask(cmd::getLoginSmsCode, oneText("data", data));
}

void OrvaUserCenterModel::reqLoginQuickSms(QString data)
{
    sendTask(cmd::getLoginQuickSms, oneText("data", data));
}

void OrvaUserCenterModel::reqMobileBinding(QString data)
{
    sendTask(cmd::reqMobileBinding, oneText("data", data));
}

void OrvaUserCenterModel::UserLoginPicCode(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success())
        return;
    const QString path = reader.text("loginPicCodeUrl");
    if (!path.isEmpty())
        emit sigSetLoginPicCodeUrl(path);
}

void OrvaUserCenterModel::UserLoginQRCode(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success() || !reader.has("data") || !reader.has("qrcode"))
        return;
    const QString path = reader.text("data");
    if (!path.isEmpty())
        emit sigSetLoginQRCodeUrl(path, reader.text("qrcode"));
}

void OrvaUserCenterModel::UserLoginCheckQRCode(const CommandResult &)
{
    // On the QR road a failure only means that no phone has confirmed the code yet; the
    // confirmed login arrives as the common login result.
}

void OrvaUserCenterModel::UserLoginPicVerifition(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success())
        return;
    const QString data = reader.text("data");
    if (!data.isEmpty())
        emit sigSetLoginPicPuzzle(data);
}

void OrvaUserCenterModel::UserLoginCheckPuzzle(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    const QString passCode = reader.success() ? reader.text("data") : QString();
    if (passCode.isEmpty())
        emit sigCheckPuzzle(false, QString());
    else
        emit sigCheckPuzzle(true, passCode);
}

void OrvaUserCenterModel::UserLoginSmsCode(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    // Only a present, true "SUCCESS" means the code went out.
    emit sigGetSmsCode(reader.success(false), reader.text("data"));
}

void OrvaUserCenterModel::UserLoginQuickSms(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    if (reader.success()) {
        emit sigLogin(QStringLiteral("1"), reader.text("data"), QString(), QString(), QString(), QString(),
                      kNoPassword);
        return;
    }
    QString message = reader.text("data");
    if (message.isEmpty())
        message = QStringLiteral("短信登录失败！");
    emit sigLogin(QStringLiteral("0"), message, QString(), QString(), QString(), QString(), kNoPassword);
}

void OrvaUserCenterModel::replyMobileBinding(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    const bool hasData = reader.has("data");
    const QString data = reader.text("data");
    if (!reader.success() || !hasData) {
        emit sigReplyMobileBinding(false, hasData ? data : QStringLiteral("手机绑定失败！"));
        return;
    }
    // Text that is not JSON still means the number is bound; it only carries no new id.
    QJsonObject object;
    QJsonParseError parseError;
    PlayInfoReader::parseObject(data.toUtf8(), object, parseError);
    if (object.contains(QLatin1String("user_id")) && m_bufferData)
        m_bufferData->setUserId(PlayInfoReader::text(object, "user_id"));
    if (object.contains(QLatin1String("vipUserInfo")))
        emit sigVipUserInfo(PlayInfoReader::text(object, "vipUserInfo"));
    emit sigReplyMobileBinding(true, data);
    if (m_bufferData)
        m_bufferData->setUserIsAuth(true);
}

void OrvaUserCenterModel::UserLoginThird(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull())
        return;
    const QString failure = QStringLiteral("服务器通信错误");
    if (!reader.success()) {
        const QString message = reader.has("data") ? reader.text("data") : failure;
        emit sigLogin(QStringLiteral("0"), message, QString(), QString(), QString(), QString(), kNoPassword);
        return;
    }
    if (reader.has("clickEventData") && m_mediaData)
        emit m_mediaData->sigClickEvent(reader.text("clickEventData"));

    const QString data = reader.decoded("data");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // The data holds the login cookie: its length only.
        if (parseError.error != QJsonParseError::NoError)
            qDebug() << "UserLoginThird" << "line:" << __LINE__ << "Parse error, data length:" << data.size();
        // The dialog waits for an answer; a silent stop would keep it busy until closed.
        emit sigLogin(QStringLiteral("0"), failure, QString(), QString(), QString(), QString(), kNoPassword);
        return;
    }
    const QJsonObject object = document.object();
    const QString account = PlayInfoReader::text(object, "userName");
    const QString nickName = PlayInfoReader::text(object, "userNickName");
    const QString image = PlayInfoReader::text(object, "userImage");
    const QString type = PlayInfoReader::text(object, "userType");
    const QString cookie = PlayInfoReader::text(object, "userCookie");
    const QString userId = PlayInfoReader::text(object, "userId");
    if (object.contains(QLatin1String("bAuth")) && m_bufferData)
        m_bufferData->setUserIsAuth(PlayInfoReader::boolean(object, "bAuth"));
    const QString vipInfo = reader.text("vipUserInfo");
    emit sigVipUserInfo(vipInfo);

    storeLogin(userId, account, nickName, image, type, cookie, vipInfo);
    emit sigLogin(QStringLiteral("1"), QStringLiteral("成功"), nickName, nickName, image, type, kNoPassword);
    emit sigThirdLoginSuccess();
}
