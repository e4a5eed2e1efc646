// Settings that carry the P2P engine's deployment values.
#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"

// Built-in values; a build overrides them with -D..., an installation with the settings file.
// The key must equal the one the service enciphers the P2P configuration with.
#ifndef ORVA_P2P_AES_KEY
#define ORVA_P2P_AES_KEY "Tq7vLm2xRw9pZs4k"
#endif
#ifndef ORVA_P2P_APP_ID
#define ORVA_P2P_APP_ID "7d2e9a0c4b8f1e6a3c5d0b92"
#endif
#ifndef ORVA_P2P_APP_KEY
#define ORVA_P2P_APP_KEY "Hd8wQz5nBt2yLr6J"
#endif
#ifndef ORVA_P2P_SECRET_KEY
#define ORVA_P2P_SECRET_KEY "Wn4hTz8kRb2mXc6vJp9sLd3fGq7yNa5e"
#endif
#ifndef ORVA_P2P_PACKAGE
#define ORVA_P2P_PACKAGE "orva.example"
#endif

QString ComConfig::getP2PAesKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("P2P/aes_key"), QStringLiteral(ORVA_P2P_AES_KEY));
}

QString ComConfig::getP2PAppId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("P2P/app_id"), QStringLiteral(ORVA_P2P_APP_ID));
}

QString ComConfig::getP2PAppKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("P2P/app_key"), QStringLiteral(ORVA_P2P_APP_KEY));
}

QString ComConfig::getP2PSecretKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("P2P/secret_key"), QStringLiteral(ORVA_P2P_SECRET_KEY));
}

QString ComConfig::getP2PPackage()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("P2P/package"), QStringLiteral(ORVA_P2P_PACKAGE));
}
