// Every way to log in through the real program against the emulator: a refused password, the
// SMS code, the QR code, an outside account, logging out, and the login a start makes alone.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

namespace {

using LoginsJourney = journey::JourneyTest;

constexpr const char *kLit = "#ffffff";
constexpr const char *kUnlit = "#8a8f99";

int posts(const QJsonArray &requests)
{
    int n = 0;
    for (const QJsonValue &entry : requests)
        n += entry.toObject().value("method").toString() == "POST";
    return n;
}

TEST_F(LoginsJourney, RefusedPasswordThenSmsQrAndQqLoginsLogoutsAndTheNextStartLogsIn)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    drive({{"PHASE", "first"}});

    // The tab chosen is the one lit.
    const QJsonObject opened = named("tabs", "opened");
    const QJsonObject password = named("tabs", "password");
    const QJsonObject sms = named("tabs", "sms");
    EXPECT_EQ(opened.value("sms").toString(), kLit) << trace;
    EXPECT_EQ(opened.value("password").toString(), kUnlit) << trace;
    EXPECT_EQ(password.value("password").toString(), kLit) << trace;
    EXPECT_EQ(password.value("sms").toString(), kUnlit) << trace;
    EXPECT_EQ(sms.value("sms").toString(), kLit) << trace;
    EXPECT_EQ(sms.value("password").toString(), kUnlit) << trace;

    // A wrong password is refused with its reason, and the dialog stays for another try.
    const QJsonObject refused = eventsOf("refused").value(0);
    EXPECT_TRUE(refused.value("text").toString().startsWith("登录失败原因")) << trace;
    EXPECT_TRUE(refused.value("dialog").toBool()) << trace;
    EXPECT_FALSE(refused.value("loggedIn").toBool()) << trace;

    // Three logins, each as the demo user, with a logout between them.
    const QList<QJsonObject> ins = eventsOf("in");
    ASSERT_EQ(ins.size(), 3) << trace;
    for (const QJsonObject &in : ins)
        EXPECT_EQ(in.value("nickname").toString(), "演示用户");
    EXPECT_EQ(eventsOf("out").size(), 2) << trace;
    EXPECT_EQ(posts(requests("/openapi/v2/user/login")), 1);
    EXPECT_EQ(posts(requests("/openapi/v2/user/quickLogin")), 1);
    EXPECT_GT(requests("/openapi/v2/user/QRCode/login/getQrcodeStatus").size(), 0);
    EXPECT_EQ(requests("/openapi/v2/user/oauth/qq").size(), 1);

    // The next start logs the user in by itself.
    drive({{"PHASE", "again"}});
    ASSERT_EQ(eventsOf("in").size(), 1) << trace;
    EXPECT_EQ(eventsOf("click").size(), 2) << "only the way to the user centre was clicked\n" << trace;
    EXPECT_EQ(posts(requests("/openapi/v2/user/refreshToken")), 1);
}

// Each run of the demo command starts the demo service afresh, with a new certificate; the
// login of the last run goes on, and the client fetches no certificate it was given.
TEST_F(LoginsJourney, TheDemoServiceStartedAgainKeepsTheLoginOfItsLastRun)
{
    const QStringList keeping{"--keep-state", user.dataHome() + "/service-state.json"};
    ASSERT_TRUE(startEmulator(keeping)) << emulator->errors().toStdString();
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    ASSERT_TRUE(startEmulator(keeping)) << emulator->errors().toStdString();
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));

    drive({{"PHASE", "again"}});
    ASSERT_EQ(eventsOf("in").size(), 1) << trace;
    EXPECT_EQ(posts(requests("/openapi/v2/user/refreshToken")), 1);
    program->stop();
    EXPECT_EQ(program->outputLines("CA file not fetched"), QStringList());
    EXPECT_EQ(program->outputLines("Http error code"), QStringList());
}

} // namespace
