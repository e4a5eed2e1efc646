// Settings that carry the service's request-signing values and the HTTP-DNS host name.
#include "Common/config/comconfig.h"

#include "Common/config/comsettingsstore.h"

// Built-in deployment values; a build overrides them with -D..., an installation with the
// settings file.
#ifndef ORVA_VDN_SIGNING_KEY
#define ORVA_VDN_SIGNING_KEY "3F6A1C9E0B7D2E4F8A5C1B3D7E9F0A2C"
#endif
#ifndef ORVA_SERVICE_APP_KEY
#define ORVA_SERVICE_APP_KEY "8d2f6b1e4a7c9e0f3b5d7a1c2e4f6a8b"
#endif
#ifndef ORVA_SERVICE_CLIENT_ID
#define ORVA_SERVICE_CLIENT_ID "C4E7A1F3B9D20E6A8C5F1B7D3E9A0C2F"
#endif
// The search-suggestion service's application key (lower-case hex) and signing secret
// (upper-case hex); the operator supplies the real values.
#ifndef ORVA_SUGGEST_APP_KEY
#define ORVA_SUGGEST_APP_KEY "0123456789abcdef0123456789abcdef"
#endif
#ifndef ORVA_SUGGEST_SECRET
#define ORVA_SUGGEST_SECRET "FEDCBA9876543210FEDCBA9876543210"
#endif
#ifndef ORVA_SHARE_APP_KEY
#define ORVA_SHARE_APP_KEY "100000000"
#endif
// The like signature's prefix (4 characters) and salt (12 characters), shared with the service.
#ifndef ORVA_LIKE_KEY_PRE
#define ORVA_LIKE_KEY_PRE "Lk0p"
#endif
#ifndef ORVA_LIKE_KEY_CODE
#define ORVA_LIKE_KEY_CODE "Lk0SaltCode1"
#endif
#ifndef ORVA_HTTPDNS_SERVICE_HOST
#define ORVA_HTTPDNS_SERVICE_HOST "httpdns.orva.example"
#endif

QString ComConfig::getVdnSigningKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/vdn_sign_key"), QStringLiteral(ORVA_VDN_SIGNING_KEY));
}

QString ComConfig::getServiceAppKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/app_key"), QStringLiteral(ORVA_SERVICE_APP_KEY));
}

QString ComConfig::getServiceClientId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/client_id"), QStringLiteral(ORVA_SERVICE_CLIENT_ID));
}

QString ComConfig::getHttpDnsServiceHost()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/httpdns_host"),
                                QStringLiteral(ORVA_HTTPDNS_SERVICE_HOST));
}

QString ComConfig::getShareAppKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/share_app_key"), QStringLiteral(ORVA_SHARE_APP_KEY));
}

QString ComConfig::getSuggestAppKey()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/suggest_app_key"), QStringLiteral(ORVA_SUGGEST_APP_KEY));
}

QString ComConfig::getSuggestSecret()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/suggest_secret"), QStringLiteral(ORVA_SUGGEST_SECRET));
}

QString ComConfig::getExperiencePage()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("FristWebPage/experience_page"), QString());
}

QString ComConfig::getLikeKeyPre()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/like_key_pre"), QStringLiteral(ORVA_LIKE_KEY_PRE));
}

QString ComConfig::getLikeKeyCode()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_settingStore->text(QStringLiteral("Service/like_key_code"), QStringLiteral(ORVA_LIKE_KEY_CODE));
}
