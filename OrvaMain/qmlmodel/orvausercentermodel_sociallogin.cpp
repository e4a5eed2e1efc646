#include "OrvaMain/qmlmodel/orvausercentermodel.h"

#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/web/comcookiewebengine.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/socialreturnpage.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"

#include <QDebug>
#include <QUrl>

namespace {

struct ServiceRow
{
    SocialService service;
    const char *name;
    UrlManager::URL_TYPE signInRow;
    unsigned long loginCommand;
    // QQ and Weibo close their dialog as soon as the cookies are found; the WeChat dialog
    // stays until the login result.
    bool closesDialog;
    QString (ComConfig::*appId)();
};

const ServiceRow kServices[] = {
    {SocialService::QQ, "QQ", UrlManager::USER_CENTER_QQ_LOGIN, cmd::OnLoginQQ, true, &ComConfig::getOauthAppIdQQ},
    {SocialService::Weibo, "Weibo", UrlManager::USER_CENTER_SINA_WEIBO_LOGIN, cmd::OnLoginWeiBo, true,
     &ComConfig::getOauthAppIdWeibo},
    {SocialService::WeChat, "WeChat", UrlManager::USER_CENTER_WEIXIN_LOGIN, cmd::OnLoginWeiXin, false,
     &ComConfig::getOauthAppIdWeixin},
};

const ServiceRow &rowOf(SocialService service)
{
    for (const ServiceRow &row : kServices) {
        if (row.service == service)
            return row;
    }
    return kServices[0];
}

// The host the service's return page must be on.
QString returnHost(SocialService service)
{
    if (service == SocialService::WeChat) {
        const CDealHttpData passport =
            UrlManager::instance()->getMainUrl(UrlManager::THIRD_WEIXIN_DIALOG_LOGIN_URL, 1);
        return QUrl(QString::fromStdString(passport.getMainUrl())).host();
    }
    return QUrl(ComConfig::instance()->getOauthBackUrl()).host();
}

} // namespace

void OrvaUserCenterModel::showSocialLogin(int nType, bool bPlayer)
{
    if (m_networkProbe()) {
        emit sigRegisterThirdLoginShow(nType, bPlayer);
        return;
    }
    if (m_mediaData)
        emit m_mediaData->sigHaveNoNetworkOnReqData();
}

void OrvaUserCenterModel::reqLoginFromQQ(int nType, bool bPlayer)
{
    showSocialLogin(nType, bPlayer);
}

void OrvaUserCenterModel::reqLoginFromWeiBo(int nType, bool bPlayer)
{
    showSocialLogin(nType, bPlayer);
}

void OrvaUserCenterModel::reqLoginFromWeiXin(int nType, bool bPlayer)
{
    showSocialLogin(nType, bPlayer);
}

void OrvaUserCenterModel::reqLoginFromQQ(QString userId, QString verifycode)
{
    sendSocialLogin(SocialService::QQ, userId, verifycode);
}

void OrvaUserCenterModel::reqLoginFromWeiBo(QString userId, QString verifycode)
{
    sendSocialLogin(SocialService::Weibo, userId, verifycode);
}

void OrvaUserCenterModel::reqLoginFromWeiXin(QString userId, QString verifycode)
{
    sendSocialLogin(SocialService::WeChat, userId, verifycode);
}

void OrvaUserCenterModel::sendSocialLogin(SocialService service, const QString &userId, const QString &verifyCode)
{
    Poco::DynamicStruct params;
    params["userId"] = userId.toStdString();
    params["verifycode"] = verifyCode.toStdString();
    sendTask(rowOf(service).loginCommand, params);
}

QString OrvaUserCenterModel::reqGetQQLoginUrl()
{
    return socialLoginUrl(SocialService::QQ);
}

QString OrvaUserCenterModel::reqGetWeiBoLoginUrl()
{
    return socialLoginUrl(SocialService::Weibo);
}

QString OrvaUserCenterModel::reqGetWeiXinLoginUrl()
{
    return socialLoginUrl(SocialService::WeChat);
}

QString OrvaUserCenterModel::socialLoginUrl(SocialService service)
{
    // A fresh sign-in: no cookie of an earlier attempt may be taken for this one. The mirror
    // watches the private profile, whose store is wiped with it.
    getCookWebEngine()->clearCookies();
    webProfiles().deleteCookies(UcWebProfiles::Private);

    const ServiceRow &row = rowOf(service);
    ComConfig *config = ComConfig::instance();
    CDealHttpData address = UrlManager::instance()->getMainUrl(row.signInRow, 1);
    address.putData("appid", config->getUserCenterAppId().toStdString());
    address.putData("backurl", config->getOauthBackUrl().toStdString());
    address.putData("method", "login");
    address.putData("oauth_appid", (config->*row.appId)().toStdString());
    // Each value percent-encoded once: a return address holding "&" or "?" stays one value.
    return QString::fromStdString(address.getMainUrlAndEncodeData());
}

void OrvaUserCenterModel::reqQQLoginFunction(QString strUrl)
{
    checkSocialReturnPage(SocialService::QQ, strUrl);
}

void OrvaUserCenterModel::reqWeiBoLoginFunction(QString strUrl)
{
    checkSocialReturnPage(SocialService::Weibo, strUrl);
}

void OrvaUserCenterModel::reqWeiXinLoginFunction(QString strUrl)
{
    checkSocialReturnPage(SocialService::WeChat, strUrl);
}

void OrvaUserCenterModel::checkSocialReturnPage(SocialService service, const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString host = returnHost(service);
    if (!SocialReturnPage::matches(service, url, host))
        return;

    m_cookies = getCookWebEngine()->getCookies();
    const SocialReturnPage::LoginCookies found = SocialReturnPage::loginCookies(m_cookies, host);
    const ServiceRow &row = rowOf(service);
    // Scheme, host and path only: the query and the cookies carry the login.
    qDebug() << "[OrvaMain]" << __FUNCTION__ << row.name << "return page" << SocialReturnPage::forLog(url)
             << "login cookies found:" << (!found.userId.isEmpty() && !found.verifyCode.isEmpty());
    // A later address of the view tries again.
    if (found.userId.isEmpty() || found.verifyCode.isEmpty())
        return;

    if (row.closesDialog)
        emit sigCancelThirdLogin();
    // Emptied, so that later addresses of the same page send no second login.
    getCookWebEngine()->clearCookies();
    sendSocialLogin(service, found.userId, found.verifyCode);
}
