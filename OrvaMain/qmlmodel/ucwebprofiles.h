#pragma once

#include <memory>

class QQuickWebEngineProfile;
class QWebEngineCookieStore;

// The web profiles of the user-center pages. Login, registration and no-cookie payment pages
// use one off-the-record profile, so their cookies never reach the disk or the general pages;
// every other page keeps the default profile.
class UcWebProfiles
{
public:
    enum Profile { Private, Default };

    virtual ~UcWebProfiles() = default;

    // Made on first call and kept for the rest of the run.
    virtual QQuickWebEngineProfile *privateProfile() = 0;
    virtual QWebEngineCookieStore *cookieStore(Profile profile) = 0;
    // Asks the web engine to delete every cookie of the profile (it does not wait).
    virtual void deleteCookies(Profile profile) = 0;

    // The web engine's own profiles.
    static std::unique_ptr<UcWebProfiles> engine();
};
