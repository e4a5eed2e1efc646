/*
 * Checks how the user record on disk drives automatic login, the remembered name and logout. A
 * test writes the record, scripts the account emulator, runs a command and compares four things:
 * the reply, the logged-in state in ComUserInfo, the record afterwards and the requests sent.
 * ComUserInfo is one shared instance and the record is one file, so loops have to reset both
 * between cases. Log text is read under logMutex.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/accounttest.h"

namespace {

// Builds a complete record of a logged-in, remembered user U1; only the cookie and the auto-login
// flag vary, the two values that decide whether a refresh is tried.
QJsonObject storedRecord(const char *cookie, bool autologin)
{
    return QJsonObject{{"userId", "U1"},        {"currentStatus", true}, {"username", "account-name"},
                       {"nickName", "Nick"},    {"userImage", ""},       {"cookie", cookie},
                       {"bAuth", true},         {"userType", "1"},       {"remberuser", true},
                       {"autologin", autologin}};
}

// A fake record item that notes which commands reached it and whether a user was logged in.
class NotingItem : public CUserCenterBase
{
public:
    // Keeps a reference to the caller's vector, so several items write into one list in call
    // order; the vector must outlive them.
    NotingItem(int type, std::vector<std::pair<int, bool>> &calls)
        : m_type(type)
        , m_calls(calls)
    {
    }
    int handleMessage(InputMessage &message, CommandResult &result) override
    {
        // Packs item and command into one number: item 1 with command 1740 gives 11740. The login
        // state is read during the call, which shows whether the user was still known at that
        // moment.
        m_calls.emplace_back(m_type * 10000 + int(message.cmd), ComUserInfo::instance()->IsLogged());
        result->set("item", m_type);
        return 1;
    }

private:
    int m_type;
    std::vector<std::pair<int, bool>> &m_calls;
};

} // namespace

TEST_F(AccountTest, AutoLoginFollowsTheRecord)
{
    // Valid login cookies, but for U2, while the stored record belongs to U1.
    AccountEmulator::Script otherUser = AccountEmulator::loginCookies("U2", accountsecrets::kRotatedCookie);
    AccountEmulator::Script down;
    down.drop = true;
    const struct
    {
        const char *name;
        bool hasRecord;
        QJsonObject record;
        AccountEmulator::Script refresh;
        bool accepted;
        int refreshRequests;
        // An empty string is different from null here: it means the cookie was wiped from the
        // record.
        const char *recordCookieAfter; // null: record unchanged
    } cases[] = {
        {"no record", false, {}, AccountEmulator::accepted(), false, 0, nullptr},
        {"record without cookie", true, storedRecord("", true), AccountEmulator::accepted(), false, 0, nullptr},
        {"auto-login off", true, storedRecord(accountsecrets::kCookie, false), AccountEmulator::accepted(), false, 0,
         nullptr},
        {"accepted", true, storedRecord(accountsecrets::kCookie, true),
         AccountEmulator::loginCookies("U1", accountsecrets::kRotatedCookie), true, 1, accountsecrets::kRotatedCookie},
        {"refused", true, storedRecord(accountsecrets::kCookie, true), AccountEmulator::refusal("401", "expired"),
         false, 1, ""},
        {"another user's cookie", true, storedRecord(accountsecrets::kCookie, true), otherUser, false, 1, ""},
        {"no answer", true, storedRecord(accountsecrets::kCookie, true), down, false, 1, nullptr},
    };
    for (const auto &c : cases) {
        // An accepted case leaves a user logged in, and the command does nothing then, so the next
        // case would not test its record without this.
        ComUserInfo::instance()->Logout();
        QFile::remove(UserRecord::path());
        if (c.hasRecord)
            writeRecord(c.record);
        emulator->script(paths::kRefresh, c.refresh);
        clearRequests();
        {
            // The block ends the lock before the command runs and adds its own log lines.
            std::lock_guard<std::mutex> lock(logMutex);
            capturedLog.clear();
        }
        const auto replies = run(cmd::LoadLocalUserLoginData);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        const CommandResult &result = replies[0].result;
        // SUCCESS is true even when no login took place; the outcome is in isautologin.
        EXPECT_TRUE(result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_EQ(result->getValue<bool>("isautologin"), c.accepted) << c.name;
        EXPECT_EQ(requestCount(paths::kRefresh), c.refreshRequests) << c.name;
        EXPECT_EQ(ComUserInfo::instance()->IsLogged(), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(json(result->getValue<std::string>("data")).value("userCookie").toString(),
                      accountsecrets::kRotatedCookie);
            EXPECT_TRUE(result->has("vipUserInfo"));
            EXPECT_EQ(ComUserInfo::instance()->GetVerifyCode(), accountsecrets::kRotatedCookie);
            // The refresh carried the stored cookie and the record's id.
            const auto refresh = emulator->requestsTo(paths::kRefresh).at(0);
            // The refresh must present the old cookie, while the reply and ComUserInfo above
            // already hold the rotated one.
            EXPECT_EQ(refresh.header("Cookie"), QByteArray("verifycode=") + accountsecrets::kCookie);
            EXPECT_EQ(AccountEmulator::formItems(refresh.body).at("userId"), "U1");
        } else {
            EXPECT_EQ(result->getValue<std::string>("data"), "") << c.name;
            EXPECT_FALSE(result->has("vipUserInfo")) << c.name;
        }
        if (!c.hasRecord) {
            // The command must not create a record where there was none.
            EXPECT_FALSE(QFile::exists(UserRecord::path()));
            continue;
        }
        const QJsonObject after = recordObject();
        if (c.recordCookieAfter) {
            EXPECT_EQ(after.value("cookie").toString(), c.recordCookieAfter) << c.name;
            // currentStatus follows the outcome, so a refused login also marks the record as
            // logged out.
            EXPECT_EQ(after.value("currentStatus"), QJsonValue(c.accepted)) << c.name;
        } else {
            // Compares the whole object, so a change to any field would be noticed.
            EXPECT_EQ(after, c.record) << c.name;
        }
        // For "refused" the expected cookie is "", not null, so the log line is expected. For "no
        // answer" it is null, and the record has both cookie and auto-login, so both flags are
        // false and the line must be missing.
        const bool loggedRefusal = c.recordCookieAfter && !c.accepted;
        const bool turnedDown = c.record.value("cookie").toString().isEmpty() || !c.record.value("autologin").toBool();
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_EQ(capturedLog.contains("Auto login is false"), loggedRefusal || turnedDown) << c.name;
    }
}

TEST_F(AccountTest, AutoLoginRewritesALegacyRecordWithoutItsPassword)
{
    QJsonObject legacy = storedRecord(accountsecrets::kCookie, true);
    // Adds the field that an old record may hold and that must be gone after the command has run.
    legacy.insert("passwd", "old-plain-password");
    writeRecord(legacy);
    run(cmd::LoadLocalUserLoginData);
    // Searches the raw file text, which would also find the password under another key; the next
    // check looks for the key itself.
    EXPECT_FALSE(ComFile::getFileContent(UserRecord::path(), true).contains("old-plain-password"));
    EXPECT_FALSE(recordObject().contains("passwd"));
    // Readable and writable by the owner only, also after the rewrite.
    EXPECT_EQ(fileMode(UserRecord::path()), 0600);
}

TEST_F(AccountTest, AutoLoginWhileLoggedInSendsNothing)
{
    loginAs("U1", accountsecrets::kCookie, true, true);
    clearRequests();
    const auto replies = run(cmd::LoadLocalUserLoginData);
    ASSERT_EQ(replies.size(), 1u);
    // The flag reports a login made by this command, so it is false although a user is logged in.
    EXPECT_FALSE(replies[0].result->getValue<bool>("isautologin"));
    EXPECT_EQ(emulator->server().requestCount(), 0);
}

TEST_F(AccountTest, UnreadableRecordCountsAsNone)
{
    ASSERT_TRUE(ComFile::writeContent(UserRecord::path(), "not json at all", true));
    const auto replies = run(cmd::LoadIsRemberUserData);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].result->getValue<bool>("isremberpassword"));
    std::lock_guard<std::mutex> lock(logMutex);
    EXPECT_TRUE(capturedLog.contains("user record unreadable"));
    // The log names the problem but must not repeat the content of the file, which could hold
    // account data.
    EXPECT_FALSE(capturedLog.contains("not json"));
}

TEST_F(AccountTest, RememberedAccountOffersOnlyTheName)
{
    // The data is compared as text, so the compact form and the sorted keys count. autologin is
    // false and passwd empty even though the stored record has auto-login on. A user who is not
    // remembered gets the same object with an empty name; without a record the data is an empty
    // string.
    const struct
    {
        const char *name;
        bool hasRecord;
        bool remember;
        const char *expectedData;
    } cases[] = {
        {"remembered", true, true, R"({"autologin":false,"passwd":"","remberuser":true,"username":"account-name"})"},
        {"not remembered", true, false, R"({"autologin":false,"passwd":"","remberuser":false,"username":""})"},
        {"no record", false, false, ""},
    };
    for (const auto &c : cases) {
        QFile::remove(UserRecord::path());
        if (c.hasRecord) {
            QJsonObject record = storedRecord(accountsecrets::kCookie, true);
            record.insert("remberuser", c.remember);
            writeRecord(record);
        }
        const auto replies = run(cmd::LoadIsRemberUserData);
        ASSERT_EQ(replies.size(), 1u) << c.name;
        const CommandResult &result = replies[0].result;
        EXPECT_TRUE(result->getValue<bool>("SUCCESS")) << c.name;
        EXPECT_EQ(result->getValue<bool>("isremberpassword"), c.remember) << c.name;
        EXPECT_EQ(result->getValue<std::string>("data"), c.expectedData) << c.name;
        EXPECT_EQ(result->getValue<std::string>("data").find(accountsecrets::kCookie), std::string::npos);
    }
}

TEST_F(AccountTest, LogoutTellsTheItemsFirstThenForgetsTheUser)
{
    std::vector<std::pair<int, bool>> calls;
    NotingItem history(1, calls), favorite(2, calls), schedule(3, calls);
    // Supplies the noting items by type; any other type yields null, so logout has to cope with
    // only these three.
    userCenter->setItemSource([&](UserCenterType type) -> CUserCenterBase * {
        switch (type) {
        case UserCenter_History:
            return &history;
        case UserCenter_Favorite:
            return &favorite;
        case UserCenter_Schedule:
            return &schedule;
        default:
            return nullptr;
        }
    });
    for (bool remember : {true, false}) {
        loginAs("U1", accountsecrets::kCookie, remember, true);
        // Makes sure there is membership data to lose, otherwise the empty check after logout
        // would prove nothing.
        ASSERT_FALSE(ComUserInfo::instance()->getVipUserInfo(false).empty());
        calls.clear();
        clearRequests();
        const auto replies = run(cmd::CancelLoginHandler);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].cmd, 1740u);
        EXPECT_TRUE(replies[0].result->getValue<bool>("SUCCESS"));
        // History, favorite and schedule are told in this order, and true means the user was still
        // logged in. Clearing the user first would turn these into false.
        EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{11740, true}, {21740, true}, {31740, true}}));
        EXPECT_FALSE(ComUserInfo::instance()->IsLogged());
        EXPECT_EQ(ComUserInfo::instance()->GetUserId(), "");
        EXPECT_EQ(ComUserInfo::instance()->GetVerifyCode(), "");
        EXPECT_EQ(ComUserInfo::instance()->getVipUserInfo(false), "");
        // Logout is purely local and sends nothing to the account service.
        EXPECT_EQ(emulator->server().requestCount(), 0);
        // The record stays but loses id, cookie and auto-login. Only the name depends on the
        // remember flag.
        const QJsonObject record = recordObject();
        EXPECT_EQ(record.value("currentStatus"), QJsonValue(false));
        EXPECT_EQ(record.value("userId").toString(), "");
        EXPECT_EQ(record.value("cookie").toString(), "");
        EXPECT_EQ(record.value("autologin"), QJsonValue(false));
        EXPECT_EQ(record.value("username").toString(), remember ? "account-name" : "");
        EXPECT_EQ(record.value("remberuser"), QJsonValue(remember));
        EXPECT_EQ(fileMode(UserRecord::path()), 0600);
        EXPECT_EQ(ComNetTool::GetUserId(), "");
    }
    // The next login fetches a new membership token.
    loginAs("U1", accountsecrets::kCookie);
    // Requests were last cleared before the logout, which sent none, so the one token request
    // belongs to this login. A token kept over logout would give 0.
    EXPECT_EQ(requestCount(paths::kToken), 1);

    // A login over another user without logout also tells the items.
    calls.clear();
    loginAs("U2", accountsecrets::kRotatedCookie);
    // The items get the logout command while U1 is still logged in, then U2 takes over.
    EXPECT_EQ(calls, (std::vector<std::pair<int, bool>>{{11740, true}, {21740, true}, {31740, true}}));
    calls.clear();
    loginAs("U2", accountsecrets::kRotatedCookie);
    // Logging in again as the same user is no change of user, so the items hear nothing.
    EXPECT_TRUE(calls.empty());
}
