// The settings' links to server access: the defaults whose value is a server address, the
// address of the main configuration, the service's hosts and the log switch it carries.
#include "Common/config/comconfig.h"

#include "Common/config/comserverconfig.h"
#include "Common/config/settingkeys.h"
#include "Common/config/urlhosts.h"
#include "Common/config/urlmanager.h"

QString setting::updateAddress()
{
    return UrlManager::instance()->mainUrlWithData(UrlManager::UPDATE_URL);
}

QString setting::startPageAddress()
{
    return UrlManager::instance()->mainUrlWithData(UrlManager::AD_STARTPAGE_DETAIL_URL);
}

void ComConfig::loadServerHosts(const QString &settingsPath)
{
    UrlHosts::loadFromSettings(settingsPath);
}

QString ComConfig::getComServerConfigAdd()
{
    return UrlManager::instance()->mainUrlWithData(UrlManager::GLOBAL_CONFIG_MAC_URL);
}

void ComConfig::setIsLogEnable()
{
    const bool enable = ComServerConfig::instance()->get_log_local_enable();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_outPutLog = enable;
}
