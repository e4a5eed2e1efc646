#include "comcookiewebengine.h"
#include "faketaskhub.h"
#include "orvausercentermodel.h"
#include "signalwait.h"
#include "ucwebprofiles.h"

#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QSignalSpy>
#include <QWebEngineCookieStore>
#include <gtest/gtest.h>

namespace {

QNetworkCookie loginCookie(const char *name, const char *value)
{
    QNetworkCookie cookie(name, value);
    cookie.setDomain(".orva.example");
    cookie.setPath("/");
    return cookie;
}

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
}

TEST(WebProfilesTest, MirrorSeesThePrivateProfileAndLogoutEmptiesBoth)
{
    FakeTaskHub hub;
    OrvaUserCenterModel model(&hub, nullptr);
    QWebEngineCookieStore *privateStore = model.privateWebProfile()->cookieStore();
    QWebEngineCookieStore *defaultStore = QQuickWebEngineProfile::defaultProfile()->cookieStore();
    ComCookieWebEngine *mirror = model.getCookWebEngine();

    QSignalSpy privateAdded(privateStore, &QWebEngineCookieStore::cookieAdded);
    QSignalSpy defaultAdded(defaultStore, &QWebEngineCookieStore::cookieAdded);
    defaultStore->setCookie(loginCookie("general", "g1"));
    privateStore->setCookie(loginCookie("verifycode", "v1"));
    ASSERT_TRUE(testkit::waitForSignal(privateAdded));
    ASSERT_TRUE(testkit::waitForSignal(defaultAdded));
    const QList<QNetworkCookie> mirrored = mirror->getCookies();
    ASSERT_EQ(mirrored.size(), 1);
    EXPECT_EQ(mirrored.first().name(), "verifycode");

    QSignalSpy privateRemoved(privateStore, &QWebEngineCookieStore::cookieRemoved);
    QSignalSpy defaultRemoved(defaultStore, &QWebEngineCookieStore::cookieRemoved);
    model.reqLogout(QString());
    EXPECT_TRUE(mirror->getCookies().isEmpty());
    ASSERT_EQ(hub.sent.size(), 1u);
    EXPECT_EQ(hub.sent[0].cmd, 1740u);
    ASSERT_TRUE(testkit::waitForSignal(privateRemoved));
    ASSERT_TRUE(testkit::waitForSignal(defaultRemoved));
    EXPECT_EQ(privateRemoved.at(0).at(0).value<QNetworkCookie>().name(), "verifycode");
    EXPECT_EQ(defaultRemoved.at(0).at(0).value<QNetworkCookie>().name(), "general");
}

} // namespace
