#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// What the application knows about the signed-in user, shared by every view model and the
// pages ("data_server"). It has no parent and lives until the process ends.
class ComModelBufferData : public QObject
{
    Q_OBJECT

public:
    explicit ComModelBufferData(QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    Q_INVOKABLE QString userId() const { return m_userId; }
    bool bUserAuth() const { return m_userAuth; }
    bool isLogined() const { return m_logined; }
    QString userVerifyCode() const { return m_verifyCode; }
    QString userNameNum() const { return m_userNum; }
    QString userImage() const { return m_userImage; }
    // Always empty: the password is sent by the dialogs that ask for it and never kept.
    QString userPassword() const { return QString(); }
    QString userType() const { return m_userType; }
    QString getVipUserInfo() const { return m_vipUserInfo; }
    bool isAutoPay() const { return m_autoPay; }
    int getPayCardRuleId() const { return m_payCardRuleId; }

    void setPaymentInfo(const QString &paymentInfo);
    QJsonObject getPaymentInfo() const { return m_paymentInfo; }

public slots:
    void setUserName(QString userName);
    void setUserId(QString userId);
    void setUserIsAuth(bool bAuth);
    void setIsLogined(bool isLogined);
    void setUserVerifyCode(QString userVerifyCode);
    void setUserNameNum(QString userNum);
    void setUserImage(QString userImage);
    void setUserPassword(QString userPassword);
    void setUserType(QString userType);
    void setVipUserInfo(QString strVipUserInfo);

signals:
    void userNameChanged(QString userName);
    void userIdChanged(QString userId);
    void isLoginedChanged(bool isLogined);
    void userVerifyCodeChanged(QString userVerifyCode);

private:
    bool m_autoPay = false;
    bool m_logined = false;
    int m_payCardRuleId = 0;
    bool m_userAuth = false;
    QString m_userName = QStringLiteral("anonymous");
    QString m_userId = QStringLiteral("123456");
    QString m_verifyCode;
    QString m_userNum;
    QString m_userImage;
    QString m_userType;
    QString m_vipUserInfo;
    QJsonObject m_paymentInfo;
};
