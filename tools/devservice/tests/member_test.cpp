// Membership: tokens, the membership record, cards, orders and play rights.
#include "tools/devservice/crypto.h"
#include "tools/devservice/tests/accounttest.h"

using namespace devservice;
using devtest::Response;

namespace {

class MemberTest : public devtest::AccountTest
{
protected:
    static std::string body(const std::string &userId, const std::string &params, const std::string &token)
    {
        return "{\"header\":{\"appid\":\"" + appid() + "\",\"userId\":\"" + userId
            + "\",\"timestamp\":\"1767225600\"},\"params\":" + params + ",\"token\":\"" + token + "\"}";
    }
    static Response call(const std::string &path, const std::string &json, const std::string &cookie = {})
    {
        std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
        if (!cookie.empty())
            headers.emplace_back("Cookie", "verifycode=" + cookie);
        return devtest::request(port(), "POST", "/cmos-facade-server" + path, json, headers);
    }
    static std::string token(const char *user, const std::string &userId)
    {
        const Response r = call("/openapi/token/generate",
                                "{\"header\":{\"appid\":\"" + appid() + "\",\"userId\":\"" + userId
                                    + "\",\"timestamp\":\"1\"},\"params\":{}}",
                                session(user));
        EXPECT_EQ(r.object()->getValue<int>("code"), 10000);
        return r.object()->getObject("data")->getValue<std::string>("token");
    }
    static JArray memberships(const std::string &userId, const std::string &tok)
    {
        const Response r = call("/api/memberInfo/memberDetailInfo", body(userId, "{}", tok));
        EXPECT_EQ(r.object()->getValue<int>("code"), 10000);
        return r.object()->getObject("data")->getArray("memberPayCardsRelationRespList");
    }
    static int64_t expiry(const std::string &userId, const std::string &tok)
    {
        const JArray list = memberships(userId, tok);
        return list->size() == 1 ? list->getObject(0)->getValue<int64_t>("expiredTime") : 0;
    }
    static void moveClock(int seconds)
    {
        ASSERT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":" + std::to_string(seconds) + "}").status, 200);
    }
};

const int64_t kDayMs = 24LL * 3600 * 1000;

TEST_F(MemberTest, TheRecordHasTheServiceTypesAndBelongsToTheTokensUser)
{
    const std::string vip = token("vip", "10002");
    EXPECT_EQ(token("vip", "10002"), vip) << "kept until reset";
    const JArray list = memberships("10002", vip);
    ASSERT_EQ(list->size(), 1u);
    const JObject card = list->getObject(0);
    EXPECT_TRUE(card->get("type").isInteger());
    EXPECT_EQ(card->getValue<int>("type"), 2);
    EXPECT_EQ(card->getValue<int>("orderStatus"), 2);
    EXPECT_TRUE(card->get("isAutoPay").isBoolean());
    EXPECT_TRUE(card->get("expiredTime").isInteger());
    const int64_t days = (card->getValue<int64_t>("expiredTime") - service->clock.nowMs()) / kDayMs;
    EXPECT_EQ(days, 29) << "30 days ahead, counted from the reset a moment ago";

    EXPECT_EQ(memberships("10001", token("demo", "10001"))->size(), 0u);
    const Response foreign = call("/api/memberInfo/memberDetailInfo", body("10001", "{}", vip));
    EXPECT_EQ(foreign.object()->getValue<int>("code"), 10401);
    EXPECT_EQ(call("/openapi/token/generate", body("10001", "{}", "")).object()->getValue<int>("code"), 401);
}

TEST_F(MemberTest, ACardAddsThirtyDaysOnce)
{
    const std::string demo = token("demo", "10001");
    const std::string card = "{\"cardNo\":\"20260001\",\"cardPwd\":\"800001\"}";
    const Response redeemed = call("/api/card/cancelCard", body("10001", card, demo));
    EXPECT_EQ(redeemed.object()->getValue<int>("code"), 10000);
    EXPECT_EQ(redeemed.object()->getValue<std::string>("message"), "兑换成功");
    EXPECT_EQ((expiry("10001", demo) - service->clock.nowMs() + kDayMs / 2) / kDayMs, 30);
    for (const std::string &again : {card, std::string("{\"cardNo\":\"20260001\",\"cardPwd\":\"WRONG\"}")}) {
        const Response refused = call("/api/card/cancelCard", body("10001", again, demo));
        EXPECT_EQ(refused.object()->getValue<int>("code"), 20001);
        EXPECT_EQ(refused.object()->getValue<std::string>("message"), "激活失败===卡号或密码错误===");
    }
}

TEST_F(MemberTest, AnOrderIsNotPaidUntilCompletedAndThenExtendsTheMembership)
{
    const std::string vip = token("vip", "10002");
    const int64_t before = expiry("10002", vip);
    const Response order = devtest::request(port(), "POST", "/pay/order", "{}",
                                            {{"Content-Type", "application/json"}, {"Cookie", "verifycode=" + session("vip")}});
    const std::string id = order.object()->getValue<std::string>("orderId");
    ASSERT_EQ(id[0], 'O');
    auto status = [&](const std::string &orderId) {
        return call("/api/pay/queryTrade", body("10002", "{\"orderId\":\"" + orderId + "\"}", vip))
            .object()->getObject("data")->getValue<std::string>("status");
    };
    EXPECT_EQ(status(id), "NOTPAY");
    moveClock(60);
    EXPECT_EQ(status(id), "NOTPAY") << "no automatic payment without --auto-pay";
    ASSERT_EQ(devtest::postJson(port(), "/_dev/pay/complete", "{\"orderId\":\"" + id + "\"}").status, 200);
    EXPECT_EQ(status(id), "SUCCESS");
    EXPECT_EQ(expiry("10002", vip) - before, 30 * kDayMs);
    EXPECT_EQ(status("O000000000000"), "CLOSED");
}

TEST_F(MemberTest, PlayRightNeedsMembershipOnlyForMembershipItemsAndItsTokenIsRecorded)
{
    auto right = [](const std::string &userId, const std::string &tok, const std::string &video, int type) {
        return call("/api/memberEquity/memberVideoAuth",
                    body(userId, "{\"videoId\":\"" + video + "\",\"videoType\":" + std::to_string(type) + "}", tok))
            .object()->getObject("data");
    };
    const std::string demo = token("demo", "10001");
    const std::string vip = token("vip", "10002");
    EXPECT_FALSE(right("10001", demo, "V1103", 2)->getValue<bool>("isHave"));
    EXPECT_TRUE(right("10001", demo, "V1101", 2)->getValue<bool>("isHave")) << "a free item";
    EXPECT_FALSE(right("10001", demo, "ketu5", 0)->getValue<bool>("isHave")) << "a membership channel";
    const JObject granted = right("10002", vip, "V1103", 2);
    ASSERT_TRUE(granted->getValue<bool>("isHave"));
    const std::string playToken = granted->getValue<std::string>("playToken");
    ASSERT_FALSE(playToken.empty());

    auto dispatchVerdict = [](const std::string &playTokenSent) {
        const std::string tsp = std::to_string(service->clock.nowSeconds());
        const std::string vc = crypto::md5Hex(tsp + "1036" + service->data.deploymentValue("vdn_sign_key") + "10002", true);
        const int64_t since = devtest::get(port(), "/_dev/requests?since=0").object()->getValue<int64_t>("next");
        devtest::get(port(), "/api/getHttpVideoInfo.do?client=orva&im=0&pid=V1103&tsp=" + tsp + "&uid=10002&vc=" + vc
                                 + "&vn=1036&vtokenpos=1",
                     {{"vtoken", playTokenSent}});
        const JArray items = devtest::get(port(), "/_dev/requests?since=" + std::to_string(since)
                                                      + "&path=/api/getHttpVideoInfo.do")
                                 .object()->getArray("items");
        return items->size() == 1 ? items->getObject(0)->getValue<std::string>("verdict") : std::string();
    };
    EXPECT_NE(dispatchVerdict(playToken).find("vtoken valid"), std::string::npos);
    EXPECT_NE(dispatchVerdict("not-a-token").find("vtoken invalid"), std::string::npos);
    moveClock(601);
    EXPECT_NE(dispatchVerdict(playToken).find("vtoken invalid"), std::string::npos) << "valid 10 minutes";
}

} // namespace

namespace {

// The demo's knobs: a QR code confirmed at its third poll, an order paid 5 s after it was made.
TEST(DemoKnobs, AutoQrConfirmsAtTheNthPollAndAutoPayPaysOnTheEmulatorClock)
{
    devservice::Options options = devtest::testOptions();
    options.autoQr = 3;
    options.autoPay = 5;
    devservice::Service s(options);
    s.start();
    const int port = s.httpPort();
    const std::string appid = s.data.deploymentValue("usercenter_app_id");
    const std::string qr = devtest::get(port, "/openapi/v2/user/QRCode/login/generationQRCode?appid=" + appid + "&timestamp=1")
                               .object()->getObject("data")->getValue<std::string>("qrcode");
    const std::string poll = "/openapi/v2/user/QRCode/login/getQrcodeStatus?appid=" + appid + "&qrcode=" + qr + "&timestamp=1";
    EXPECT_EQ(devtest::get(port, poll).object()->getValue<std::string>("code"), "1");
    EXPECT_EQ(devtest::get(port, poll).object()->getValue<std::string>("code"), "1");
    const Response third = devtest::get(port, poll);
    EXPECT_EQ(third.object()->getValue<std::string>("code"), "0");
    EXPECT_EQ(third.cookies.size(), 2u);

    const std::string cookie = devtest::postJson(port, "/_dev/session", "{\"user\":\"demo\"}").object()->getValue<std::string>("verifycode");
    const std::string header = "\"header\":{\"appid\":\"" + appid + "\",\"userId\":\"10001\",\"timestamp\":\"1\"}";
    const std::string token = devtest::request(port, "POST", "/cmos-facade-server/openapi/token/generate",
                                               "{" + header + ",\"params\":{}}",
                                               {{"Content-Type", "application/json"}, {"Cookie", "verifycode=" + cookie}})
                                  .object()->getObject("data")->getValue<std::string>("token");
    const std::string id = devtest::request(port, "POST", "/pay/order", "{}",
                                            {{"Content-Type", "application/json"}, {"Cookie", "verifycode=" + cookie}})
                               .object()->getValue<std::string>("orderId");
    auto status = [&] {
        return devtest::postJson(port, "/cmos-facade-server/api/pay/queryTrade",
                                 "{" + header + ",\"params\":{\"orderId\":\"" + id + "\"},\"token\":\"" + token + "\"}")
            .object()->getObject("data")->getValue<std::string>("status");
    };
    EXPECT_EQ(status(), "NOTPAY");
    ASSERT_EQ(devtest::postJson(port, "/_dev/clock", "{\"offsetSeconds\":4}").status, 200);
    EXPECT_EQ(status(), "NOTPAY");
    ASSERT_EQ(devtest::postJson(port, "/_dev/clock", "{\"offsetSeconds\":6}").status, 200);
    EXPECT_EQ(status(), "SUCCESS");
}

} // namespace
