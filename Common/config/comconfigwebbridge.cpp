#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"
#include "Common/web/webbridgeguard.h"

#include <QRegularExpression>
#include <mutex>

QString setting::webBridgeSites()
{
    return WebBridgeGuard::defaultOrigins().join(QLatin1Char(','));
}

QStringList ComConfig::getWebBridgeOrigins()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return setting::read(*m_settingStore, setting::WebBridgeOrigins).split(separators, Qt::SkipEmptyParts);
}
