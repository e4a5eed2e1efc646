/*
 * Stores the signed-in user's state behind setters that keep the value and, for name, id, login
 * state and verify code, announce a change with a signal. The remaining setters are silent, so
 * their readers have to fetch the value when they need it. setVipUserInfo() also derives the
 * renewal flag and card rule from the membership JSON, which keeps the getters free of parsing.
 */
#include "OrvaMain/qmlmodel/commodelbufferdata.h"

#include "Common/toolkit/comtool.h"

#include <QDebug>
#include <QJsonArray>

// The given parent is ignored, so destroying it does not delete this object.
ComModelBufferData::ComModelBufferData(QObject *) : QObject(nullptr)
{
}

void ComModelBufferData::setUserName(QString userName)
{
    // An equal value returns early, so a handler that writes the same name back cannot start a
    // loop.
    if (m_userName == userName)
        return;
    m_userName = userName;
    emit userNameChanged(m_userName);
}

void ComModelBufferData::setUserId(QString userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit userIdChanged(m_userId);
}

void ComModelBufferData::setUserIsAuth(bool bAuth)
{
    m_userAuth = bAuth;
}

void ComModelBufferData::setIsLogined(bool isLogined)
{
    if (m_logined == isLogined)
        return;
    m_logined = isLogined;
    emit isLoginedChanged(m_logined);
}

void ComModelBufferData::setUserVerifyCode(QString userVerifyCode)
{
    if (m_verifyCode == userVerifyCode)
        return;
    m_verifyCode = userVerifyCode;
    emit userVerifyCodeChanged(m_verifyCode);
}

void ComModelBufferData::setUserNameNum(QString userNum)
{
    if (m_userNum != userNum)
        m_userNum = userNum;
}

void ComModelBufferData::setUserImage(QString userImage)
{
    if (m_userImage != userImage)
        m_userImage = userImage;
}

void ComModelBufferData::setUserPassword(QString)
{
    // Not kept: nothing reads it back, and a password in memory is one more place to leak it.
}

void ComModelBufferData::setUserType(QString userType)
{
    if (m_userType != userType)
        m_userType = userType;
}

void ComModelBufferData::setVipUserInfo(QString strVipUserInfo)
{
    m_vipUserInfo = strVipUserInfo;
    // No membership text (a logout) leaves no renewal state of the previous user behind.
    if (m_vipUserInfo.isEmpty()) {
        m_autoPay = false;
        m_payCardRuleId = 0;
        return;
    }
    QJsonObject reply;
    if (!ComTool::getJsonObject(m_vipUserInfo, reply)) {
        qDebug() << "setVipUserInfo" << "line:" << __LINE__ << m_vipUserInfo;
        return;
    }
    const QJsonArray cards = reply.value(QLatin1String("data")).toObject()
                                 .value(QLatin1String("memberPayCardsRelationRespList")).toArray();
    // Reset before the search, so a list without a matching card ends with renewal off.
    m_autoPay = false;
    m_payCardRuleId = 0;
    // The first card whose type is the number 2 decides: with types 1, 2, 2 the second card is
    // read and the third is not looked at.
    for (const QJsonValue &value : cards) {
        const QJsonObject card = value.toObject();
        // A "type" given as text does not count.
        if (!card.contains(QLatin1String("type")) || card.value(QLatin1String("type")).toInt(0) != 2)
            continue;
        m_autoPay = card.value(QLatin1String("isAutoPay")).toBool(false);
        m_payCardRuleId = card.value(QLatin1String("payCardRuleId")).toInt(0);
        break;
    }
}

void ComModelBufferData::setPaymentInfo(const QString &paymentInfo)
{
    // Emptied first, so values of the previous payment are not carried into the new one.
    m_paymentInfo = QJsonObject();
    ComTool::getJsonObject(paymentInfo, m_paymentInfo);
}
