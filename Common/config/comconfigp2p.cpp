// Settings that carry the P2P engine's deployment values.
#include "Common/config/comconfig.h"

#include "Common/config/settingkeys.h"

QString ComConfig::getP2PAesKey()
{
    return mainText(setting::P2PAesKey);
}

QString ComConfig::getP2PAppId()
{
    return mainText(setting::P2PAppId);
}

QString ComConfig::getP2PAppKey()
{
    return mainText(setting::P2PAppKey);
}

QString ComConfig::getP2PSecretKey()
{
    return mainText(setting::P2PSecretKey);
}

QString ComConfig::getP2PPackage()
{
    return mainText(setting::P2PPackage);
}
