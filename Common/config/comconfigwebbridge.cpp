#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"
#include "Common/web/webbridgeguard.h"

#include <QRegularExpression>
#include <mutex>

QStringList ComConfig::getWebBridgeOrigins()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString key = QStringLiteral("WebBridge/allowed_origins");
    if (!m_settingStore || !m_settingStore->contains(key))
        return WebBridgeGuard::defaultOrigins();
    // The INI reader already splits a comma-separated value into a list.
    const QVariant value = m_settingStore->value(key);
    const QStringList parts = value.type() == QVariant::StringList ? value.toStringList()
                                                                   : QStringList{value.toString()};
    QStringList origins;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString &part : parts)
        origins << part.split(separators, Qt::SkipEmptyParts);
    return origins;
}
