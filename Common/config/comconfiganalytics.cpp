// Settings that carry the analytics collector's account identifiers.
#include "Common/config/comconfig.h"

#include "Common/config/settingkeys.h"

QString ComConfig::getAnalyticsVisitorId()
{
    return mainText(setting::AnalyticsVisitorId);
}

QString ComConfig::getAnalyticsPageId()
{
    return mainText(setting::AnalyticsPageId);
}

QString ComConfig::getAnalyticsAppKey()
{
    return mainText(setting::AnalyticsAppKey);
}

QString ComConfig::getAnalyticsClickVisitorId()
{
    return mainText(setting::AnalyticsClickVisitorId);
}

QString ComConfig::getAnalyticsClickPageId()
{
    return mainText(setting::AnalyticsClickPageId);
}
