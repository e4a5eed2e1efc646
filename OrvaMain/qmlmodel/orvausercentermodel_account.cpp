#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/base/comcode.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

namespace {

const QString kOffline = QStringLiteral("网络连接错误！");
// Larger than any picture dialog: a bigger size is a fault, not a picture to allocate.
constexpr int kMaxCropSide = 8192;

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A "file:" URL gives its local path; any other text is a percent-encoded path.
QString localPathOf(const QString &source)
{
    const QUrl url(source);
    if (url.isLocalFile())
        return url.toLocalFile();
    return QString::fromStdString(ComCode::urlDecode(source.toStdString()));
}

bool sideInRange(int side)
{
    return side > 0 && side <= kMaxCropSide;
}

} // namespace

void OrvaUserCenterModel::registerAccountHandlers()
{
    addHandlerFunc(cmd::OnAlterPassword, [this](const CommandResult &result) { UserLoginAlterPwd(result); });
    addHandlerFunc(cmd::OnAlterNickNameAndUserFace,
                   [this](const CommandResult &result) { UserLoginAlterNameAndFace(result); });
    addHandlerFunc(cmd::registerNewUser, [this](const CommandResult &result) { RegisterNewUser(result); });
    addHandlerFunc(cmd::reqCancelCard, [this](const CommandResult &result) { replyCancelCard(result); });
    addHandlerFunc(cmd::reqCheckPaymentStatus,
                   [this](const CommandResult &result) { replyCheckPaymentStatus(result); });
}

void OrvaUserCenterModel::reqUserDataChangePwd(QString userId, QString newPwd)
{
    // Without the current password the account refuses the change and says so.
    reqUserDataChangePwd(userId, newPwd, QString());
}

void OrvaUserCenterModel::reqUserDataChangePwd(QString userId, QString newPwd, QString oldPwd)
{
    // The passwords go into this map only: never back to QML, never into a log line.
    if (!m_networkProbe()) {
        emit sigUserDataChangePwd(kOffline, QStringLiteral("-1"), userId, QString());
        return;
    }
    Poco::DynamicStruct params;
    params["userId"] = userId.toStdString();
    params["new_password"] = newPwd.toStdString();
    params["old_password"] = oldPwd.toStdString();
    sendTask(cmd::OnAlterPassword, params);
}

void OrvaUserCenterModel::reqUserDataChangeInfo(QString userId, QString userNickName, QString logoLocalUrl)
{
    if (!m_networkProbe()) {
        emit sigUserDataChangeInfo(kOffline, QStringLiteral("-1"), userId, userNickName, logoLocalUrl);
        return;
    }
    Poco::DynamicStruct params;
    params["userId"] = userId.toStdString();
    params["new_nickname"] = userNickName.toStdString();
    params["new_userface"] = logoLocalUrl.toStdString();
    sendTask(cmd::OnAlterNickNameAndUserFace, params);
}

void OrvaUserCenterModel::reqUserDataCropLogo(QString sourceImage, int imgW, int imgH, int cx, int cy, int cropW,
                                              int cropH)
{
    const QString source = localPathOf(sourceImage);
    QImage image;
    if (!image.load(source)) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "Logo load imageError" << source;
        return;
    }
    if (!sideInRange(imgW) || !sideInRange(imgH) || !sideInRange(cropW) || !sideInRange(cropH)) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "Logo crop size refused" << imgW << imgH << cropW << cropH;
        return;
    }
    // The frame is given in the picture as the dialog draws it; outside the picture stays zero.
    // With an alpha channel, the zero outside the picture stays zero in the written file.
    const QImage cropped = image.scaled(imgW, imgH, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_ARGB32)
                               .copy(QRect(cx, cy, cropW, cropH));
    const QString target = QDir::cleanPath(ComConfig::instance()->getUserDataDir() + QStringLiteral("/logo.png"));
    // Written whole or not at all: the profile change uploads this file.
    QSaveFile file(target);
    if (cropped.isNull() || !file.open(QIODevice::WriteOnly) || !cropped.save(&file, "PNG") || !file.commit()) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "Logo crop save imageError" << target;
        return;
    }
    emit sigUserDataCropLogo(target);
}

void OrvaUserCenterModel::reqRegisterWidget(int nType, bool bIsShowedOnPlayPage)
{
    emit sigRegisterThirdLoginShow(nType, bIsShowedOnPlayPage);
}

void OrvaUserCenterModel::reqUserCenterForgetPwd()
{
    openInBrowser(reqGetMainUrl(UrlManager::USERCENTER_SET_PASSWORD_URL));
}

void OrvaUserCenterModel::reqUserCenterChangeInfo()
{
    openInBrowser(reqGetMainUrl(UrlManager::USERCENTER_LOGIN_PAGE_URL));
}

void OrvaUserCenterModel::reqOpenUrlWithBrower(QString strUrl)
{
    openInBrowser(strUrl);
}

void OrvaUserCenterModel::openInBrowser(const QString &address)
{
    if (address.isEmpty())
        return;
    // Pages pass addresses from their own content: only web addresses reach the browser.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "refused address of scheme" << scheme;
        return;
    }
    ComTool::openUrlWithBorwer(address.toStdString());
}

void OrvaUserCenterModel::reqRegisterSmsCode(QString data)
{
    reqLoginSmsCode(data);
}

void OrvaUserCenterModel::regRegisterByPhoneNumber(QString data)
{
    Poco::DynamicStruct params;
    params["data"] = data.toStdString();
    sendTask(cmd::registerNewUser, params);
}

void OrvaUserCenterModel::regRegisterByEmail(QString data)
{
    regRegisterByPhoneNumber(data);
}

void OrvaUserCenterModel::getH5UserInfo()
{
    if (!reqIsLoad()) {
        emit sigUserInfo(QString());
        return;
    }
    const QJsonObject info{{QStringLiteral("userId"), m_bufferData->userId()},
                           {QStringLiteral("userName"), m_bufferData->userName()},
                           {QStringLiteral("verifyCode"), m_bufferData->userVerifyCode()},
                           {QStringLiteral("productId"), QStringLiteral("RoveDA")}};
    emit sigUserInfo(compact(info));
}

QString OrvaUserCenterModel::getPaymentUserInfo()
{
    if (!reqIsLoad())
        return QString();
    QJsonObject info = m_bufferData->getPaymentInfo();
    info.insert(QStringLiteral("userId"), m_bufferData->userId());
    info.insert(QStringLiteral("nickName"), m_bufferData->userName());
    info.insert(QStringLiteral("verifyCode"), m_bufferData->userVerifyCode());
    info.insert(QStringLiteral("isAutoPay"), m_bufferData->isAutoPay());
    info.insert(QStringLiteral("payCardRuleId"), m_bufferData->getPayCardRuleId());
    return compact(info);
}

bool OrvaUserCenterModel::getVipPaymentStatus()
{
    return ComServerConfig::instance()->getVipPaymentStatus();
}

void OrvaUserCenterModel::UserLoginAlterPwd(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull()) {
        emit sigUserDataChangePwd(QStringLiteral("失败"), QStringLiteral("0"), QString(), QString());
        return;
    }
    // A password never travels back to QML, whatever the result holds.
    emit sigUserDataChangePwd(reader.text("error_message"), reader.text("error_type"), reader.text("userId"),
                              QString());
}

void OrvaUserCenterModel::UserLoginAlterNameAndFace(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull()) {
        emit sigUserDataChangeInfo(QStringLiteral("失败"), QStringLiteral("0"), QString(), QString(), QString());
        return;
    }
    emit sigUserDataChangeInfo(reader.text("error_message"), reader.text("error_type"), reader.text("userId"),
                               reader.text("new_nickname"), reader.text("new_userface"));
}

void OrvaUserCenterModel::RegisterNewUser(const CommandResult &result)
{
    const UcResultReader reader(result);
    // No usable answer must not leave the dialog busy: it reads as a failure without a message.
    if (reader.isNull() || !reader.hasFlag("SUCCESS")) {
        emit sigRegisterResult(false, QStringLiteral("error"));
        return;
    }
    // The sense is inverted: true means the service refused the registration.
    if (reader.success())
        emit sigRegisterResult(false, reader.text("data"));
    else
        emit sigRegisterResult(true, QStringLiteral("OK"));
}

void OrvaUserCenterModel::replyCancelCard(const CommandResult &result)
{
    const UcResultReader reader(result);
    if (reader.isNull() || !reader.success())
        return;
    const QString vipInfo = reader.text("userVipInfo");
    if (vipInfo.isEmpty())
        return;
    emit sigVipUserInfo(vipInfo);
    if (m_bufferData)
        m_bufferData->setVipUserInfo(vipInfo);
}

void OrvaUserCenterModel::replyCheckPaymentStatus(const CommandResult &result)
{
    // The payment page's result changes the membership exactly as a redeemed card does.
    replyCancelCard(result);
}
