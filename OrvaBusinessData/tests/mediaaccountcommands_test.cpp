#include "OrvaBusinessData/tests/playrequestfixture.h"

#include "Common/base/comcode.h"
#include "Common/nettool/cnetworkrequest.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/verifycookie.h"

#include <functional>

using playtest::PlayRequestTest;

namespace {

class MediaAccountCommands : public PlayRequestTest
{
protected:
    void SetUp() override
    {
        PlayRequestTest::SetUp();
        putSetting("Service/like_key_pre", "PreK");
        putSetting("Service/like_key_code", "SaltSaltSalt");
        scripted.logged = true;
        for (const char *path : {"/vapi/media/sub.do", "/vapi/media/unsub.do", "/ktyy"})
            answer(path, R"({"code":0})");
    }

    // The signature as the service checks it.
    static std::string crc(const std::string &userId, const std::vector<std::string> &ids)
    {
        std::string text = "PreK:" + userId;
        for (const std::string &id : ids)
            text += ":" + id;
        return ComCode::getMd5(text + ":SaltSaltSalt");
    }

    QStringList queries() const
    {
        QStringList out;
        for (const testkit::RecordedRequest &request : server.requests())
            out << QString::fromUtf8(request.path + "?" + request.rawQuery);
        return out;
    }
};

} // namespace

TEST_F(MediaAccountCommands, RequestsCarryTheirParametersAndTheVerifyCode)
{
    struct Case
    {
        const char *name;
        unsigned long long cmd;
        std::map<std::string, std::string> params;
        bool logged;
        int success;
        QStringList queries;
    };
    const Case cases[] = {
        {"subscribe",
         cmd::addMediaSubscription,
         {{"data", R"({"mid":"M1"})"}},
         true,
         1,
         {"/vapi/media/sub.do?mid=M1&uid=u1"}},
        {"unsubscribe an id holding &",
         cmd::delMediaSubscription,
         {{"data", R"({"mid":"a&b"})"}},
         true,
         1,
         {"/vapi/media/unsub.do?mid=a%26b&uid=u1"}},
        {"mid as a number", cmd::addMediaSubscription, {{"data", R"({"mid":7})"}}, true, 0, {}},
        {"subscribe while logged out", cmd::addMediaSubscription, {{"data", R"({"mid":"M1"})"}}, false, 0, {}},
        {"data that does not parse", cmd::addMediaSubscription, {{"data", "{x"}}, true, 0, {}},
        {"like",
         cmd::addLikeVideo,
         {{"data", R"({"itemId":"I1"})"}},
         true,
         1,
         {QString::fromStdString("/ktyy?cmd=like&crc=" + crc("u1", {"I1"}) + "&guid=I1")}},
        {"withdraw a like",
         cmd::delLikeVideo,
         {{"data", R"({"itemId":"I 2"})"}},
         true,
         1,
         {QString::fromStdString("/ktyy?cmd=dislike&crc=" + crc("u1", {"I 2"}) + "&guid=I%202")}},
        {"like while logged out", cmd::addLikeVideo, {{"data", R"({"itemId":"I1"})"}}, false, 0, {}},
        {"liked states of a list",
         cmd::reqMediaVideoLikedInfos,
         {{"ReqMediaVideoLikedInfosParamJsonStr", R"({"VideoNumberId":"N1","VideoNumberVideoGuIds":"a,,b"})"}},
         true,
         1,
         {QString::fromStdString("/ktyy?cmd=view&guid=a&guid=&guid=b&usrid=u1&crc=" + crc("u1", {"a", "", "b"}))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.logged = c.logged;
        server.clearRequests();
        store.clear();
        run(c.cmd, c.params);
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{c.cmd}));
        EXPECT_EQ(store.last().success(), c.success);
        EXPECT_EQ(queries(), c.queries);
        for (const testkit::RecordedRequest &request : server.requests())
            EXPECT_EQ(request.header("Cookie"), "verifycode=c00kie");
        if (c.success && c.cmd != cmd::reqMediaVideoLikedInfos) {
            EXPECT_EQ(store.last().text("data"), R"({"code":0})");
        }
    }
    EXPECT_EQ(store.last().text("VideoNumberId"), "N1");
    EXPECT_EQ(store.last().text("VideoNumberVideoLikedInfos"), R"({"code":0})");
}

TEST_F(MediaAccountCommands, LikedStatesWithoutAnAnswerAreNoSuccess)
{
    server.on("GET", "/ktyy", testkit::FixtureReply::text(500, ""));
    run(cmd::reqMediaVideoLikedInfos,
        {{"ReqMediaVideoLikedInfosParamJsonStr", R"({"VideoNumberId":"N1","VideoNumberVideoGuIds":"a"})"}});
    EXPECT_EQ(store.last().success(), 0);
    EXPECT_EQ(store.last().text("VideoNumberId"), "N1");
    EXPECT_EQ(store.last().text("VideoNumberVideoLikedInfos"), "");
}

TEST_F(MediaAccountCommands, VerifyCodeTravelsOnlyWhereItIsSafe)
{
    struct Case
    {
        const char *url;
        const char *code;
        bool sent;
    };
    const Case cases[] = {
        {"https://media.example/vapi/media/sub.do", "c00kie", true},
        {"http://127.0.0.1:9/vapi/media/sub.do", "c00kie", true},
        {"http://[::1]:9/vapi/media/sub.do", "c00kie", true},
        {"http://localhost:9/vapi/media/sub.do", "c00kie", true},
        {"http://media.example/vapi/media/sub.do", "c00kie", false},
        {"https://media.example/vapi/media/sub.do", "c00;kie", false},
        {"https://media.example/vapi/media/sub.do", "c00 kie", false},
        {"https://media.example/vapi/media/sub.do", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.url) + " / " + c.code);
        CNetworkRequest request(c.url, "GET", 10);
        EXPECT_EQ(putVerifyCookie(request, c.code), c.sent);
        EXPECT_EQ(request.getHeadersMap().count("Cookie"), c.sent ? 1u : 0u);
        EXPECT_EQ(request.isSensitive(), c.sent);
        if (c.sent) {
            EXPECT_EQ(request.getHeadersMap().at("Cookie"), std::string("verifycode=") + c.code);
        }
    }

    // A code that is no cookie value goes nowhere, the request still does.
    scripted.verifyCode = "a;b";
    run(cmd::addMediaSubscription, {{"data", R"({"mid":"M1"})"}});
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.request(0).header("Cookie").isEmpty());
    EXPECT_EQ(store.last().success(), 1);
}

TEST_F(MediaAccountCommands, CardPaymentAndMatchFollowTheirAnswers)
{
    struct Case
    {
        const char *name;
        unsigned long long cmd;
        std::map<std::string, std::string> params;
        std::function<void(playtest::ScriptedAccount &)> account;
        int success;
        const char *data;        // null: no "data"
        bool membershipFetched;
    };
    const auto cardAnswer = [](const char *answer) {
        return [answer](playtest::ScriptedAccount &a) { a.cardAnswer = answer; };
    };
    const auto paymentAnswer = [](const char *answer) {
        return [answer](playtest::ScriptedAccount &a) { a.paymentAnswer = answer; };
    };
    const auto none = [](playtest::ScriptedAccount &) {};
    const Case cases[] = {
        {"card redeemed",
         cmd::reqCancelCard,
         {{"cardNo", "1"}, {"cardPwd", "2"}},
         cardAnswer(R"({"code":10000})"),
         1,
         R"({"code":10000})",
         true},
        {"card refused",
         cmd::reqCancelCard,
         {{"cardNo", "1"}, {"cardPwd", "2"}},
         cardAnswer(R"({"code":10001})"),
         1,
         R"({"code":10001})",
         false},
        {"card without password",
         cmd::reqCancelCard,
         {{"cardNo", "1"}, {"cardPwd", ""}},
         cardAnswer(R"({"code":10000})"),
         0,
         nullptr,
         false},
        {"card number missing",
         cmd::reqCancelCard,
         {{"cardPwd", "2"}},
         cardAnswer(R"({"code":10000})"),
         0,
         nullptr,
         false},
        {"order paid",
         cmd::reqCheckPaymentStatus,
         {{"orderInfo", R"({"orderId":"o1"})"}},
         paymentAnswer(R"({"code":10000,"data":{"status":"success"}})"),
         1,
         R"({"code":10000,"data":{"status":"success"}})",
         true},
        {"order code as text",
         cmd::reqCheckPaymentStatus,
         {{"orderInfo", R"({"orderId":"o1"})"}},
         paymentAnswer(R"({"code":"10000","data":{"status":"SUCCESS"}})"),
         1,
         R"({"code":"10000","data":{"status":"SUCCESS"}})",
         false},
        {"order not paid yet",
         cmd::reqCheckPaymentStatus,
         {{"orderInfo", R"({"orderId":"o1"})"}},
         paymentAnswer(R"({"code":10000,"data":{"status":"WAIT"}})"),
         1,
         R"({"code":10000,"data":{"status":"WAIT"}})",
         false},
        {"order missing", cmd::reqCheckPaymentStatus, {}, none, 0, nullptr, false},
        {"order empty", cmd::reqCheckPaymentStatus, {{"orderInfo", ""}}, none, 0, nullptr, false},
        {"match kind as a number",
         cmd::refreshPlayerMatchInfo,
         {{"data", R"({"vtype":38,"id":"g1"})"}},
         none,
         0,
         nullptr,
         false},
        {"match refreshed",
         cmd::refreshPlayerMatchInfo,
         {{"data", R"({"vtype":"38","id":"g&1"})"}},
         none,
         1,
         R"({"match":1})",
         false},
        {"other kind", cmd::refreshPlayerMatchInfo, {{"data", R"({"vtype":"8","id":"g1"})"}}, none, 0, nullptr, false},
    };
    answer("/pc/game/game_detail", R"({"match":1})");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted = playtest::ScriptedAccount();
        c.account(scripted);
        store.clear();
        server.clearRequests();
        run(c.cmd, c.params);
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{c.cmd}));
        const playtest::RecordingStore::Event reply = store.last();
        EXPECT_EQ(reply.success(), c.success);
        EXPECT_EQ(reply.has("data"), c.data != nullptr);
        if (c.data) {
            EXPECT_EQ(reply.text("data"), c.data);
        }
        EXPECT_EQ(scripted.vipInfoAsked, c.membershipFetched ? 1 : 0);
        if (c.success && c.cmd != cmd::refreshPlayerMatchInfo) {
            EXPECT_EQ(reply.text("userVipInfo"), c.membershipFetched ? scripted.vipInfo : "");
        }
    }
    EXPECT_EQ(store.last().has("vtype"), false);
    ASSERT_EQ(server.requestCount(), 0);

    run(cmd::refreshPlayerMatchInfo, {{"data", R"({"vtype":"38","id":"g&1"})"}});
    EXPECT_EQ(store.last().text("vtype"), "38");
    EXPECT_EQ(server.request(0).rawQuery, "copyright=1&id=g%261");

    // A match service that sends nothing gives the panel nothing to show.
    server.on("GET", "/pc/game/game_detail", testkit::FixtureReply::text(200, ""));
    run(cmd::refreshPlayerMatchInfo, {{"data", R"({"vtype":"38","id":"g1"})"}});
    EXPECT_EQ(store.last().success(), 0);
}

TEST_F(MediaAccountCommands, HandlerThatThrowsIsAnsweredOnce)
{
    // A parameter that cannot be read as text makes the handler throw.
    Poco::DynamicStruct params;
    params.insert("cardNo", Poco::Dynamic::Var());
    params.insert("cardPwd", "2");
    InputMessage message(cmd::reqCancelCard, params);
    data->dispatchTask(message);
    ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::reqCancelCard}));
    EXPECT_EQ(store.last().success(), 0);
}
