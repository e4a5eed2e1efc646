#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"
#include "OrvaMain/tests/faketaskhub.h"

#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <gtest/gtest.h>

namespace {

TEST(WebProfilesTest, LoginPagesGetOneProfileOffTheRecord)
{
    FakeTaskHub hub;
    OrvaUserCenterModel model(&hub, nullptr);
    QQuickWebEngineProfile *profile = model.privateWebProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isOffTheRecord());
    EXPECT_EQ(profile->persistentCookiesPolicy(), QQuickWebEngineProfile::NoPersistentCookies);
    EXPECT_NE(profile, QQuickWebEngineProfile::defaultProfile());
    EXPECT_EQ(model.privateWebProfile(), profile);
    // QML receives it without a parent; its collector must leave it alone.
    EXPECT_EQ(QQmlEngine::objectOwnership(profile), QQmlEngine::CppOwnership);
    EXPECT_EQ(UcWebProfiles::engine()->cookieStore(UcWebProfiles::Default),
              QQuickWebEngineProfile::defaultProfile()->cookieStore());
}

} // namespace
