#include "OrvaBusinessData/tests/accounttest.h"

#include <QJsonArray>

TEST_F(AccountTest, VideoRightFollowsTheMembershipService)
{
    std::string token = "unchanged";
    EXPECT_FALSE(ComUserInfo::instance()->memberVideoAuth(MEDIA_VIDEO_VOD, "V1", token));
    EXPECT_EQ(emulator->server().requestCount(), 0);
    {
        std::lock_guard<std::mutex> lock(logMutex);
        EXPECT_TRUE(capturedLog.contains("用户未登录!"));
    }

    loginAs("U1", accountsecrets::kCookie);
    // The token request carries the login cookie, not a token.
    const auto tokenRequest = emulator->requestsTo(paths::kToken);
    ASSERT_EQ(tokenRequest.size(), 1u);
    EXPECT_EQ(tokenRequest.at(0).header("Cookie"), QByteArray("verifycode=") + accountsecrets::kCookie);
    EXPECT_FALSE(json(tokenRequest.at(0).body.toStdString()).contains("token"));
    AccountEmulator::Script down;
    down.drop = true;
    const struct
    {
        const char *name;
        std::vector<AccountEmulator::Script> replies;
        bool granted;
        const char *token;
        int tokenRequests;
        int authRequests;
    } cases[] = {
        {"granted", {AccountEmulator::member(10000, {{"isHave", true}, {"playToken", "PLAY-1"}})}, true, "PLAY-1", 0, 1},
        {"denied", {AccountEmulator::member(10000, {{"isHave", false}})}, false, "", 0, 1},
        {"no verdict", {AccountEmulator::member(10000, {})}, false, "unchanged", 0, 1},
        {"token renewed once",
         {AccountEmulator::member(10401, {}), AccountEmulator::member(10000, {{"isHave", true}, {"playToken", "P2"}})},
         true, "P2", 1, 2},
        {"token refused twice", {AccountEmulator::member(10401, {}), AccountEmulator::member(10401, {})}, false,
         "unchanged", 1, 2},
        {"no answer", {down}, false, "unchanged", 0, 1},
    };
    for (const auto &c : cases) {
        // The token of the login is kept; each case starts with it.
        ASSERT_GT(ComUserInfo::instance()->getVipUserInfo(true).size(), 0u) << c.name;
        clearRequests();
        for (const auto &reply : c.replies)
            emulator->scriptOnce(paths::kVideoAuth, reply);
        token = "unchanged";
        EXPECT_EQ(ComUserInfo::instance()->memberVideoAuth(MEDIA_VIDEO_LOOKBACK, "V1", token), c.granted) << c.name;
        EXPECT_EQ(token, c.token) << c.name;
        EXPECT_EQ(requestCount(paths::kToken), c.tokenRequests) << c.name;
        EXPECT_EQ(requestCount(paths::kVideoAuth), int(c.replies.size())) << c.name;
        const QJsonObject body = json(emulator->requestsTo(paths::kVideoAuth).at(0).body.toStdString());
        EXPECT_EQ(body.value("params").toObject().value("videoType").toInt(), 1) << c.name;
        EXPECT_EQ(body.value("params").toObject().value("videoId").toString(), "V1") << c.name;
        EXPECT_EQ(body.value("header").toObject().value("userId").toString(), "U1") << c.name;
        EXPECT_EQ(body.value("token").toString(), accountsecrets::kMemberToken) << c.name;
    }
}

TEST_F(AccountTest, MembershipIsReadFromTheKeptRecord)
{
    auto card = [](int type, int status) { return QJsonObject{{"type", type}, {"orderStatus", status}}; };
    const struct
    {
        const char *name;
        int code;
        QJsonArray cards;
        bool member;
    } cases[] = {
        {"valid", 10000, {card(1, 3), card(2, 2)}, true},
        {"expired first", 10000, {card(2, 3), card(2, 2)}, false},
        {"other states skipped", 10000, {card(2, 1), card(2, 2)}, true},
        {"type 1 only", 10000, {card(1, 2)}, false},
        {"code not success", 10500, {card(2, 2)}, false},
        {"empty", 10000, {}, false},
    };
    EXPECT_FALSE(ComUserInfo::instance()->bVipUser());
    EXPECT_EQ(ComUserInfo::instance()->getVipUserInfo(true), "");
    loginAs("U1", accountsecrets::kCookie);
    for (const auto &c : cases) {
        emulator->script(paths::kMemberInfo,
                         AccountEmulator::member(c.code, {{"memberPayCardsRelationRespList", c.cards}}));
        const std::string record = ComUserInfo::instance()->getVipUserInfo(true);
        EXPECT_EQ(json(record).value("code").toInt(), c.code) << c.name;
        EXPECT_EQ(ComUserInfo::instance()->bVipUser(), c.member) << c.name;
    }
    // Without refresh the kept record answers; a failed refresh keeps it.
    clearRequests();
    const std::string kept = ComUserInfo::instance()->getVipUserInfo(false);
    EXPECT_EQ(requestCount(paths::kMemberInfo), 0);
    AccountEmulator::Script down;
    down.drop = true;
    emulator->script(paths::kMemberInfo, down);
    EXPECT_EQ(ComUserInfo::instance()->getVipUserInfo(true), "");
    EXPECT_EQ(ComUserInfo::instance()->getVipUserInfo(false), kept);
}

TEST_F(AccountTest, CardAndOrderCallsAnswerLocallyOrPassTheServiceOn)
{
    ComUserInfo *account = ComUserInfo::instance();
    const std::string notLogged = R"({"code":2010,"message":"用户未登录"})";
    EXPECT_EQ(account->cannelCard("C1", accountsecrets::kCardPassword), notLogged);
    EXPECT_EQ(account->checkPaymentStatus(R"({"orderId":"O1"})"), notLogged);

    loginAs("U1", accountsecrets::kCookie);
    const std::string badParameters = R"({"code":2011,"message":"参数错误"})";
    EXPECT_EQ(account->cannelCard("", accountsecrets::kCardPassword), badParameters);
    EXPECT_EQ(account->cannelCard("C1", ""), badParameters);
    for (const char *order : {"", "[]", R"({"orderId":""})", R"({"other":"O1"})"})
        EXPECT_EQ(account->checkPaymentStatus(order), badParameters) << order;

    AccountEmulator::Script cardReply = AccountEmulator::member(10000, {});
    cardReply.message = "兑换成功";
    emulator->script(paths::kCard, cardReply);
    emulator->script(paths::kOrder, AccountEmulator::member(10000, {{"status", "SUCCESS"}}));
    const QJsonObject card = json(account->cannelCard("C1", accountsecrets::kCardPassword));
    EXPECT_EQ(card.value("code").toInt(), 10000);
    EXPECT_EQ(card.value("message").toString(), "兑换成功");
    const QJsonObject order = json(account->checkPaymentStatus(R"({"orderId":"O1"})"));
    EXPECT_EQ(order.value("data").toObject().value("status").toString(), "SUCCESS");
    const QJsonObject cardBody = json(emulator->requestsTo(paths::kCard).at(0).body.toStdString());
    EXPECT_EQ(cardBody.value("params").toObject().value("cardPwd").toString(), accountsecrets::kCardPassword);
    EXPECT_EQ(emulator->requestsTo(paths::kCard).at(0).header("Content-Type"), "application/json");

    configure({{"user_vip_cancelcard", deadAddress(paths::kCard)}, {"user_vip_check_payment_status", deadAddress(paths::kOrder)}});
    const std::string noAnswer = R"({"code":2012,"message":"网络请求失败"})";
    EXPECT_EQ(account->cannelCard("C1", accountsecrets::kCardPassword), noAnswer);
    EXPECT_EQ(account->checkPaymentStatus(R"({"orderId":"O1"})"), noAnswer);
}
