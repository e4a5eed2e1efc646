// Settings that carry the outside social-login deployment values.
#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"

// Built-in placeholders of the right shape; an installation sets the real values.
#ifndef ORVA_OAUTH_APPID_QQ
#define ORVA_OAUTH_APPID_QQ "100000000"
#endif
#ifndef ORVA_OAUTH_APPID_WEIBO
#define ORVA_OAUTH_APPID_WEIBO "3000000000"
#endif
#ifndef ORVA_OAUTH_APPID_WEIXIN
#define ORVA_OAUTH_APPID_WEIXIN "wx0000000000000000"
#endif
#ifndef ORVA_OAUTH_BACKURL
#define ORVA_OAUTH_BACKURL "https://passport.orva.example/passport/ssologin.html"
#endif

QString ComConfig::getOauthAppIdQQ()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/oauth_appid_qq"), QStringLiteral(ORVA_OAUTH_APPID_QQ));
}

QString ComConfig::getOauthAppIdWeibo()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/oauth_appid_weibo"), QStringLiteral(ORVA_OAUTH_APPID_WEIBO));
}

QString ComConfig::getOauthAppIdWeixin()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/oauth_appid_weixin"), QStringLiteral(ORVA_OAUTH_APPID_WEIXIN));
}

QString ComConfig::getOauthBackUrl()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/oauth_backurl"), QStringLiteral(ORVA_OAUTH_BACKURL));
}
