// Settings that carry the analytics collector's account identifiers.
#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"

// Placeholders of the collector's shapes; a build overrides them with -D..., an installation
// with the settings file.
#ifndef ORVA_ANALYTICS_VISITOR_ID
#define ORVA_ANALYTICS_VISITOR_ID "OrvaVisitor0000000000001"
#endif
#ifndef ORVA_ANALYTICS_PAGE_ID
#define ORVA_ANALYTICS_PAGE_ID "a2h0c.orvapc.home.index.00001"
#endif
#ifndef ORVA_ANALYTICS_APP_KEY
#define ORVA_ANALYTICS_APP_KEY "10000001"
#endif
#ifndef ORVA_ANALYTICS_CLICK_VISITOR_ID
#define ORVA_ANALYTICS_CLICK_VISITOR_ID "OrvaClickVisitor00000001"
#endif
#ifndef ORVA_ANALYTICS_CLICK_PAGE_ID
#define ORVA_ANALYTICS_CLICK_PAGE_ID "a2h0c.orvapc.clickpage.playerpage.0001"
#endif

QString ComConfig::getAnalyticsVisitorId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/analytics_visitor_id"),
                                QStringLiteral(ORVA_ANALYTICS_VISITOR_ID));
}

QString ComConfig::getAnalyticsPageId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/analytics_page_id"), QStringLiteral(ORVA_ANALYTICS_PAGE_ID));
}

QString ComConfig::getAnalyticsAppKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/analytics_app_key"), QStringLiteral(ORVA_ANALYTICS_APP_KEY));
}

QString ComConfig::getAnalyticsClickVisitorId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/analytics_click_visitor_id"),
                                QStringLiteral(ORVA_ANALYTICS_CLICK_VISITOR_ID));
}

QString ComConfig::getAnalyticsClickPageId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/analytics_click_page_id"),
                                QStringLiteral(ORVA_ANALYTICS_CLICK_PAGE_ID));
}
