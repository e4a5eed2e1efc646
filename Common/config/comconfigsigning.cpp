// Settings that carry the service's request-signing values and the HTTP-DNS host name.
#include "Common/config/comconfig.h"

#include "Common/config/settingkeys.h"

QString ComConfig::getVdnSigningKey()
{
    return mainText(setting::VdnSigningKey);
}

QString ComConfig::getServiceAppKey()
{
    return mainText(setting::ServiceAppKey);
}

QString ComConfig::getServiceClientId()
{
    return mainText(setting::ServiceClientId);
}

QString ComConfig::getHttpDnsServiceHost()
{
    return mainText(setting::HttpDnsServiceHost);
}

QString ComConfig::getShareAppKey()
{
    return mainText(setting::ShareAppKey);
}

QString ComConfig::getSuggestAppKey()
{
    return mainText(setting::SuggestAppKey);
}

QString ComConfig::getSuggestSecret()
{
    return mainText(setting::SuggestSecret);
}

QString ComConfig::getExperiencePage()
{
    return mainText(setting::ExperiencePage);
}

QString ComConfig::getLikeKeyPre()
{
    return mainText(setting::LikeKeyPre);
}

QString ComConfig::getLikeKeyCode()
{
    return mainText(setting::LikeKeyCode);
}
