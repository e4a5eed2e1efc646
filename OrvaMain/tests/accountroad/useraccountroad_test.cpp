/*
 * Takes user-center requests through the whole round trip, from the model's call to its signal and
 * the shared state. A request only queues a command in the fake hub; runSentCommands executes what
 * is queued and feeds the answers back. Each test therefore sends, pumps and then checks, and a
 * signal expected before the pump would not be there.
 */
#include "OrvaBusinessData/tests/accounttest.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/ucwebprofiles.h"
#include "OrvaMain/tests/faketaskhub.h"

#include <QSignalSpy>

namespace {

// Null profiles and stores let the model run without a web engine, and deleting cookies does
// nothing.
class NoWebEngine : public UcWebProfiles
{
public:
    QQuickWebEngineProfile *privateProfile() override { return nullptr; }
    QWebEngineCookieStore *cookieStore(Profile) override { return nullptr; }
    void deleteCookies(Profile) override {}
};

// The model's commands are run by the real account against the service emulator, and their
// replies come back through the factory as in the program.
class UserAccountRoadTest : public AccountTest
{
protected:
    // The base comes first, since the commands run on its account and emulator. The profiles are
    // replaced before any request can ask for them.
    void SetUp() override
    {
        AccountTest::SetUp();
        factory = std::make_unique<OrvaMainViewModelDao>(&hub, nullptr);
        ASSERT_TRUE(factory->Init());
        model = factory->createUserCenterModel();
        model->setWebProfiles(std::make_unique<NoWebEngine>());
        state = factory->createComBufferDataModel();
    }
    void TearDown() override
    {
        // The factory holds the hub's address and goes before the base is taken down; model and
        // state came from it and must not be used afterwards.
        factory.reset();
        AccountTest::TearDown();
    }

    void runSentCommands()
    {
        // Worked on as a copy: a reply handler that sends a new command would otherwise grow the
        // list under the loop. Such a command waits for the next call.
        const std::vector<FakeTaskHub::Sent> sent = hub.sent;
        hub.sent.clear();
        for (const FakeTaskHub::Sent &command : sent) {
            for (const RecordingStore::Posted &reply : run(command.cmd, command.params)) {
                // The result has to be in the hub before the factory is told of its id.
                hub.store(static_cast<unsigned long>(reply.cmd), reply.result);
                factory->acceptMessage(static_cast<unsigned long>(reply.cmd));
            }
        }
    }

    FakeTaskHub hub;
    std::unique_ptr<OrvaMainViewModelDao> factory;
    OrvaUserCenterModel *model = nullptr;
    ComModelBufferData *state = nullptr;
};

TEST_F(UserAccountRoadTest, PasswordLoginThenLogout)
{
    QSignalSpy login(model, &OrvaUserCenterModel::sigLogin);
    QSignalSpy logout(model, &OrvaUserCenterModel::sigLogout);
    model->reqLogin("account-name", accountsecrets::kPassword, true, true, "");
    runSentCommands();
    ASSERT_EQ(login.count(), 1);
    EXPECT_EQ(login.at(0).at(0).toString(), "1");
    EXPECT_EQ(login.at(0).at(2).toString(), "account-name");
    EXPECT_EQ(login.at(0).at(3).toString(), "Nick");
    EXPECT_EQ(login.at(0).at(6).toString(), "");
    EXPECT_TRUE(state->isLogined());
    EXPECT_EQ(state->userId(), "U1");
    EXPECT_EQ(state->userVerifyCode(), accountsecrets::kCookie);

    model->reqLogout("U1");
    runSentCommands();
    ASSERT_EQ(logout.count(), 1);
    EXPECT_EQ(logout.at(0).at(0).toString(), "1");
    EXPECT_FALSE(state->isLogined());
    EXPECT_EQ(state->userVerifyCode(), "");
    // Logout clears the verify code but keeps the account name.
    EXPECT_EQ(state->userNameNum(), "account-name");
}

TEST_F(UserAccountRoadTest, StartLogsTheRememberedUserInAgain)
{
    QSignalSpy login(model, &OrvaUserCenterModel::sigLogin);
    QSignalSpy notAutomatic(model, &OrvaUserCenterModel::sigSetAutoLogInfo);
    // There is no remembered record yet, so the answer is the not-automatic signal and no login.
    model->reqGetAutoLogInfo();
    runSentCommands();
    EXPECT_EQ(login.count(), 0);
    ASSERT_EQ(notAutomatic.count(), 1);
    EXPECT_EQ(notAutomatic.at(0).at(1).toString(), "不自动登录");

    writeRecord(QJsonObject{{"userId", "U1"}, {"username", "account-name"}, {"nickName", "Nick"},
                            {"cookie", accountsecrets::kCookie}, {"userType", "1"}, {"remberuser", true},
                            {"autologin", true}, {"currentStatus", true}});
    // The refresh answers with a different cookie from the recorded one, and the state must end up
    // holding the new one.
    emulator->script(paths::kRefresh, AccountEmulator::loginCookies("U1", accountsecrets::kRotatedCookie));
    model->reqGetAutoLogInfo();
    runSentCommands();
    ASSERT_EQ(login.count(), 1);
    EXPECT_EQ(login.at(0).at(0).toString(), "1");
    EXPECT_EQ(login.at(0).at(1).toString(), "成功");
    EXPECT_EQ(login.at(0).at(6).toString(), "");
    EXPECT_TRUE(state->isLogined());
    EXPECT_EQ(state->userVerifyCode(), accountsecrets::kRotatedCookie);
}

} // namespace
