#include "OrvaMain/tests/usercenterfixture.h"

#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/commandid.h"

#include <QNetworkCookie>
#include <QSettings>

namespace {

using uctest::kCookie;

const char *const kSeqId = "seq-4471";

class OutsideLoginTest : public uctest::UserCenterTest
{
protected:
    void SetUp() override
    {
        uctest::UserCenterTest::SetUp();
        setBackUrl("http://127.0.0.1:18080/passport/ssologin.html");
    }

    // The deployment values of the outside login, as an installation sets them.
    void setBackUrl(const QString &backUrl)
    {
        QSettings settings(settingFile(), QSettings::IniFormat);
        settings.setValue("Service/oauth_backurl", backUrl);
        settings.setValue("Service/oauth_appid_qq", "qq-app");
        settings.setValue("Service/oauth_appid_weibo", "wb-app");
        settings.setValue("Service/oauth_appid_weixin", "wx-app");
        settings.sync();
    }

    static QNetworkCookie cookie(const char *name, const QByteArray &value, const QString &domain)
    {
        QNetworkCookie made(name, value);
        made.setDomain(domain);
        return made;
    }

    // The two cookies the user-center site sets on return, as the web engine reports them.
    void feedLoginCookies(const QString &domain)
    {
        model->getCookWebEngine()->handleCookieAdded(cookie("userSeqId", kSeqId, domain));
        model->getCookWebEngine()->handleCookieAdded(cookie("verifycode", kCookie, domain));
    }

    static std::string value(const Poco::DynamicStruct &params, const std::string &key)
    {
        return params.contains(key) ? params[key].convert<std::string>() : "<none>";
    }
};

TEST_F(OutsideLoginTest, SignInAddressesCarryTheirParametersEncodedOnce)
{
    struct Case
    {
        const char *name;
        std::function<QString()> fetch;
        UrlManager::URL_TYPE row;
        const char *appId;
    };
    const std::vector<Case> cases = {
        {"QQ", [this] { return model->reqGetQQLoginUrl(); }, UrlManager::USER_CENTER_QQ_LOGIN, "qq-app"},
        {"Weibo", [this] { return model->reqGetWeiBoLoginUrl(); }, UrlManager::USER_CENTER_SINA_WEIBO_LOGIN, "wb-app"},
        {"WeChat", [this] { return model->reqGetWeiXinLoginUrl(); }, UrlManager::USER_CENTER_WEIXIN_LOGIN, "wx-app"},
    };
    const QString appId = ComConfig::instance()->getUserCenterAppId();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = QString::fromStdString(UrlManager::instance()->getMainUrl(c.row, 1).getMainUrl());
        EXPECT_EQ(c.fetch(), base + "?appid=" + appId +
                                 "&backurl=http%3A%2F%2F127.0.0.1%3A18080%2Fpassport%2Fssologin.html&method=login"
                                 "&oauth_appid=" + c.appId);
    }

    // A return address with its own query stays one value.
    setBackUrl("https://passport.example.com/ssologin.html?a=1&b=2");
    EXPECT_TRUE(model->reqGetQQLoginUrl().contains(
        "&backurl=https%3A%2F%2Fpassport.example.com%2Fssologin.html%3Fa%3D1%26b%3D2&method=login&"));
}

TEST_F(OutsideLoginTest, EachSignInStartsWithoutCookies)
{
    feedLoginCookies("127.0.0.1");
    model->reqGetQQLoginUrl();
    // A return page between two fetches finds nothing left of the earlier attempt.
    model->reqQQLoginFunction("http://127.0.0.1:18080/passport/ssologin.html");
    model->reqGetQQLoginUrl();
    EXPECT_EQ(profiles.deletions, (QStringList{"private", "private"}));
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_TRUE(model->getCookWebEngine()->getCookies().isEmpty());
}

TEST_F(OutsideLoginTest, OnlyTheSitesOwnReturnPageSendsTheLogin)
{
    struct Case
    {
        const char *backUrl;
        const char *service;
        const char *address;
        bool sent;
    };
    const char *const local = "http://127.0.0.1:18080/passport/ssologin.html";
    const char *const remote = "https://passport.example.com/passport/ssologin.html";
    const std::vector<Case> cases = {
        {local, "QQ", "http://127.0.0.1:18080/passport/ssologin.html", true},
        {local, "Weibo", "http://127.0.0.1:18080/passport/ssologin.html?state=x", true},
        {local, "QQ", "http://127.0.0.1:18080/passport/login.html", false},
        {local, "QQ", "http://localhost:18080/passport/ssologin.html", false},
        {remote, "QQ", "https://passport.example.com/passport/ssologin.html", true},
        {remote, "Weibo", "https://PASSPORT.example.com/passport/ssologin.html", true},
        {remote, "QQ", "http://passport.example.com/passport/ssologin.html", false},
        {remote, "QQ", "https://other.example/ssologin.html", false},
        {remote, "QQ", "https://passport.example.com/passport/SSOLOGIN.html", false},
        {remote, "QQ", "https://passport.example.com/x?next=ssologin.html", false},
        {remote, "QQ", "https://passport.example.com.evil.example/passport/ssologin.html", false},
        {remote, "QQ", "not an address ssologin.html", false},
        {remote, "QQ", "", false},
        {local, "WeChat", "http://127.0.0.1:18080/OauthClientWeixin/callback.do?code=dev", true},
        {local, "WeChat", "http://127.0.0.1:18080/OauthClientWeixin/callback.do?code=", false},
        {local, "WeChat", "http://127.0.0.1:18080/OauthClientWeixin/callback.do", false},
        {local, "WeChat", "http://127.0.0.1:18080/OauthClientWeixin/callback.do/x?code=1", false},
        {local, "WeChat", "http://127.0.0.1:18080/passport/ssologin.html?code=1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.service) + " " + c.address + " back " + c.backUrl);
        setBackUrl(c.backUrl);
        hub.sent.clear();
        model->getCookWebEngine()->clearCookies();
        const QString host = QUrl(c.address).host().isEmpty() ? "127.0.0.1" : QUrl(c.address).host();
        feedLoginCookies(host);
        const QString service = c.service;
        if (service == "QQ")
            model->reqQQLoginFunction(c.address);
        else if (service == "Weibo")
            model->reqWeiBoLoginFunction(c.address);
        else
            model->reqWeiXinLoginFunction(c.address);
        EXPECT_EQ(hub.sent.size(), c.sent ? 1u : 0u);
    }
}

TEST_F(OutsideLoginTest, LoginCookiesComeOnlyFromTheReturnHost)
{
    struct Case
    {
        const char *name;
        std::vector<QNetworkCookie> cookies;
        std::string userId;
        std::string verifyCode;
    };
    const QString host = "passport.example.com";
    const std::vector<Case> cases = {
        {"host-only cookies of the host",
         {cookie("userSeqId", "s1", host), cookie("verifycode", "v1", host)}, "s1", "v1"},
        {"parent domain", {cookie("userSeqId", "s2", ".example.com"), cookie("verifycode", "v2", "example.com")},
         "s2", "v2"},
        {"a top-level domain is no site", {cookie("userSeqId", "s3", "com"), cookie("verifycode", "v3", ".com")}, "",
         ""},
        {"another site's cookies",
         {cookie("userSeqId", "evil", "other.example"), cookie("verifycode", "evil", "other.example"),
          cookie("userSeqId", "s4", host), cookie("verifycode", "v4", host)},
         "s4", "v4"},
        {"a later cookie overrides",
         {cookie("userSeqId", "old", ".example.com"), cookie("verifycode", "v5", host), cookie("userSeqId", "new", host)},
         "new", "v5"},
        {"sibling host", {cookie("userSeqId", "s6", "www.example.com"), cookie("verifycode", "v6", "www.example.com")},
         "", ""},
        {"verify code alone", {cookie("verifycode", "v7", host)}, "", ""},
        {"no domain", {cookie("userSeqId", "s8", ""), cookie("verifycode", "v8", "")}, "", ""},
    };
    setBackUrl("https://passport.example.com/passport/ssologin.html");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hub.sent.clear();
        recorder.clear();
        for (const QNetworkCookie &each : c.cookies)
            model->getCookWebEngine()->handleCookieAdded(each);
        model->reqQQLoginFunction("https://passport.example.com/passport/ssologin.html");
        if (c.userId.empty()) {
            EXPECT_TRUE(hub.sent.empty());
            EXPECT_TRUE(recorder.emissions.isEmpty());
        } else {
            ASSERT_EQ(hub.sent.size(), 1u);
            EXPECT_EQ(hub.sent[0].cmd, 1743u);
            EXPECT_EQ(hub.sent[0].params.size(), 2u);
            EXPECT_EQ(value(hub.sent[0].params, "userId"), c.userId);
            EXPECT_EQ(value(hub.sent[0].params, "verifycode"), c.verifyCode);
        }
        model->getCookWebEngine()->clearCookies();
    }

    // An address has no parent domains, and "localhost" is not 127.0.0.1.
    setBackUrl("http://127.0.0.1:18080/passport/ssologin.html");
    for (const char *domain : {"localhost", "0.0.1", ".0.0.1"}) {
        SCOPED_TRACE(domain);
        hub.sent.clear();
        feedLoginCookies(domain);
        model->reqQQLoginFunction("http://127.0.0.1:18080/passport/ssologin.html");
        EXPECT_TRUE(hub.sent.empty());
        model->getCookWebEngine()->clearCookies();
    }
}

TEST_F(OutsideLoginTest, FoundCookiesCloseTheDialogThenSendTheLogin)
{
    struct Case
    {
        const char *service;
        std::function<void()> check;
        unsigned long cmd;
        QStringList signalsBefore;
    };
    const std::vector<Case> cases = {
        {"QQ",
         [this] { model->reqQQLoginFunction("http://127.0.0.1:18080/passport/ssologin.html"); },
         cmd::OnLoginQQ,
         {"sigCancelThirdLogin()"}},
        {"Weibo",
         [this] { model->reqWeiBoLoginFunction("http://127.0.0.1:18080/passport/ssologin.html"); },
         cmd::OnLoginWeiBo,
         {"sigCancelThirdLogin()"}},
        {"WeChat",
         [this] { model->reqWeiXinLoginFunction("http://127.0.0.1:18080/OauthClientWeixin/callback.do?code=dev"); },
         cmd::OnLoginWeiXin,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.service);
        hub.sent.clear();
        recorder.clear();
        feedLoginCookies("127.0.0.1");
        QStringList atSend;
        size_t sentAtSignal = 99;
        QMetaObject::Connection connection = QObject::connect(
            model, &OrvaUserCenterModel::sigCancelThirdLogin, [this, &sentAtSignal] { sentAtSignal = hub.sent.size(); });
        c.check();
        QObject::disconnect(connection);
        EXPECT_EQ(recorder.emissions, c.signalsBefore);
        if (!c.signalsBefore.isEmpty()) {
            EXPECT_EQ(sentAtSignal, 0u);
        }
        ASSERT_EQ(hub.sent.size(), 1u);
        EXPECT_EQ(hub.sent[0].cmd, c.cmd);
        EXPECT_EQ(value(hub.sent[0].params, "userId"), kSeqId);
        EXPECT_EQ(value(hub.sent[0].params, "verifycode"), kCookie);
        // The mirror is emptied: the next address of the same page sends nothing more.
        EXPECT_TRUE(model->getCookWebEngine()->getCookies().isEmpty());
        c.check();
        EXPECT_EQ(hub.sent.size(), 1u);
    }
    // The log names the page, never its query or a cookie.
    EXPECT_EQ(log.countContaining("code=dev"), 0);
    EXPECT_EQ(log.countContaining(kSeqId), 0);
    EXPECT_GE(log.countContaining("return page"), 3);
}

TEST_F(OutsideLoginTest, PickingAServiceNeedsTheNetwork)
{
    online = false;
    model->reqLoginFromQQ(102, true);
    model->reqLoginFromWeiXin(104, false);
    EXPECT_EQ(recorder.emissions,
              (QStringList{"media.sigHaveNoNetworkOnReqData()", "media.sigHaveNoNetworkOnReqData()"}));
    recorder.clear();
    online = true;
    model->reqLoginFromQQ(102, true);
    model->reqLoginFromWeiBo(103, false);
    // nType alone decides the dialog, whichever of the three is called.
    model->reqLoginFromWeiXin(102, false);
    EXPECT_EQ(recorder.emissions, (QStringList{"sigRegisterThirdLoginShow(102,true)", "sigRegisterThirdLoginShow(103,false)",
                                              "sigRegisterThirdLoginShow(102,false)"}));
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(OutsideLoginTest, DirectLoginsSendTheTwoValues)
{
    model->reqLoginFromQQ(QString("u1"), QString("c1"));
    model->reqLoginFromWeiBo(QString("u2"), QString("c2"));
    model->reqLoginFromWeiXin(QString(), QString());
    ASSERT_EQ(hub.sent.size(), 3u);
    const std::vector<std::tuple<unsigned long, std::string, std::string>> expected = {
        {cmd::OnLoginQQ, "u1", "c1"}, {cmd::OnLoginWeiBo, "u2", "c2"}, {cmd::OnLoginWeiXin, "", ""}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(hub.sent[i].cmd, std::get<0>(expected[i]));
        EXPECT_EQ(hub.sent[i].params.size(), 2u);
        EXPECT_EQ(value(hub.sent[i].params, "userId"), std::get<1>(expected[i]));
        EXPECT_EQ(value(hub.sent[i].params, "verifycode"), std::get<2>(expected[i]));
    }
}

} // namespace
