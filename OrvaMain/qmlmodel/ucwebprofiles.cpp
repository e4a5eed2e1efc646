#include "OrvaMain/qmlmodel/ucwebprofiles.h"

#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>

namespace {

class EngineProfiles : public UcWebProfiles
{
public:
    QQuickWebEngineProfile *privateProfile() override
    {
        // No storage name: off the record, cookies in memory only.
        if (!m_private) {
            m_private.reset(new QQuickWebEngineProfile());
            // Handed to QML without a parent: the JavaScript collector must not take it.
            QQmlEngine::setObjectOwnership(m_private.get(), QQmlEngine::CppOwnership);
        }
        return m_private.get();
    }

    QWebEngineCookieStore *cookieStore(Profile profile) override
    {
        QQuickWebEngineProfile *owner =
            profile == Private ? privateProfile() : QQuickWebEngineProfile::defaultProfile();
        return owner ? owner->cookieStore() : nullptr;
    }

    void deleteCookies(Profile profile) override
    {
        if (QWebEngineCookieStore *store = cookieStore(profile))
            store->deleteAllCookies();
    }

private:
    std::unique_ptr<QQuickWebEngineProfile> m_private;
};

} // namespace

std::unique_ptr<UcWebProfiles> UcWebProfiles::engine()
{
    return std::make_unique<EngineProfiles>();
}
