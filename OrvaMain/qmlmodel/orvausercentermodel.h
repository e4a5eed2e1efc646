#pragma once

#include "commodel.h"

// The user-center model ("uc_server"); until it is built, the members the shell and its
// pages call.
class OrvaUserCenterModel : public ComModel
{
    Q_OBJECT

public:
    OrvaUserCenterModel(ITaskHub *taskHub, QObject *parent);

    Q_INVOKABLE void reqGetAutoLogInfo();
    Q_INVOKABLE void reqInitDownloadControler();
    Q_INVOKABLE void reqIsRunBookTimer();
    Q_INVOKABLE bool reqIsLoad();
    Q_INVOKABLE void reqNotAllowLoad(int nType);
    Q_INVOKABLE void reqClearCookies();
    Q_INVOKABLE void reqSetFeedbackClick(bool clicked);
    // The row's address with its parameters; empty for a row the table does not have.
    Q_INVOKABLE QString reqGetMainUrl(int urlType);
    // Keeps the last payment reply in the shared user state.
    Q_INVOKABLE void setPaymentUserInfo(QString paymentInfo);

    // Lets the periodic subscription-reminder update run; cleared when the window quits.
    bool bookUpdateEnabled = true;

signals:
    void sigLogin(QString errMsgStr, QString errTypeStr, QString userNameStr, QString userNickNameStr,
                  QString userImgStr, QString userType, QString userPasswordStr);
    void sigLogout(QString errMsgStr, QString errTypeStr, QString userId);
    void sigVipUserInfo(QString strVipUserInfo);
    void sigLoginDialogShow(bool isShow);
    void sigLoadWarning(int nType);
    void sigRegisterThirdLoginShow(int type, bool isShow);
    void sigDownMediaLoadedSuccess(QString errMsgStr, QString guid, QString title, QString path);
    void sigDownloadfail(QString errMsgStr);
};
