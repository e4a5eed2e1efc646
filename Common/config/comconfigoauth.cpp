// Settings that carry the outside social-login deployment values.
#include "Common/config/comconfig.h"

#include "Common/config/settingkeys.h"

QString ComConfig::getOauthAppIdQQ()
{
    return mainText(setting::OauthAppIdQQ);
}

QString ComConfig::getOauthAppIdWeibo()
{
    return mainText(setting::OauthAppIdWeibo);
}

QString ComConfig::getOauthAppIdWeixin()
{
    return mainText(setting::OauthAppIdWeixin);
}

QString ComConfig::getOauthBackUrl()
{
    return mainText(setting::OauthBackUrl);
}
