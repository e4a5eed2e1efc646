// Membership rows (token, record, card, order, play right) and the payment page's order route.
#include "tools/devservice/accountreply.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <Poco/Exception.h>

namespace devservice {

namespace {

Reply memberReply(const Service &s, int code, const std::string &message, const JObject &data = newObject())
{
    JObject o = newObject();
    o->set("code", code);
    o->set("message", message);
    o->set("data", data);
    return s.reply(o);
}

struct MemberRequest
{
    std::string userId;
    JObject params;
};

// Parses the body and runs the checks: "appid" of the header, then the token of row 142 (or
// the session, for row 142 itself).
Handler route(Service &s, bool tokenRow, std::function<Reply(const MemberRequest &)> handler)
{
    return [&s, tokenRow, handler](const Request &r) {
        JObject body;
        try {
            body = parseObject(r.body);
        } catch (const Poco::Exception &) {
            return Reply::error(400, "a JSON object is expected");
        }
        const JObject header = body->getObject("header");
        MemberRequest in;
        in.params = body->getObject("params") ? body->getObject("params") : newObject();
        std::string verdict;
        Reply out;
        if (!account::check(s, header && textOf(header, "appid") == s.data.deploymentValue("usercenter_app_id"),
                            "appid", verdict)) {
            out = Reply::error(403, "appid");
        } else if (tokenRow) {
            in.userId = s.sessionUser(r);
            out = in.userId.empty() ? memberReply(s, 401, "未登录") : handler(in);
        } else {
            in.userId = header ? textOf(header, "userId") : std::string();
            const bool valid = s.members.tokenIsFor(textOf(body, "token"), in.userId);
            verdict += valid ? ";token ok" : ";token invalid";
            out = valid ? handler(in) : memberReply(s, 10401, "token无效");
        }
        out.verdict = verdict;
        return out;
    };
}

// Whether an item needs membership: a membership channel or video of the data files.
bool needsMembership(const Service &s, const std::string &videoId, int videoType)
{
    if (videoType == 0) {
        const Channel *c = s.data.channel(videoId);
        return c && c->vipFlag != 0;
    }
    const Video *v = s.data.video(videoId);
    return v && v->vipFlag != "0";
}

} // namespace

void addMemberRoutes(Service &s)
{
    const std::string base = "/cmos-facade-server";
    s.router.add("POST", base + "/openapi/token/generate", route(s, true, [&s](const MemberRequest &in) {
        JObject data = newObject();
        data->set("token", s.members.token(in.userId));
        return memberReply(s, 10000, "", data);
    }));
    s.router.add("POST", base + "/api/memberInfo/memberDetailInfo", route(s, false, [&s](const MemberRequest &in) {
        JArray list = newArray();
        const MemberState::Record record = s.members.record(in.userId);
        if (record.expiresMs > 0) {
            JObject item = newObject();
            item->set("type", record.plan.type);
            item->set("orderStatus", record.expiresMs > s.clock.nowMs() ? 2 : 3);
            item->set("isAutoPay", record.plan.isAutoPay);
            item->set("expiredTime", record.expiresMs);
            item->set("payCardRuleId", record.plan.payCardRuleId);
            list->add(item);
        }
        JObject data = newObject();
        data->set("memberPayCardsRelationRespList", list);
        return memberReply(s, 10000, "success", data);
    }));
    s.router.add("POST", base + "/api/card/cancelCard", route(s, false, [&s](const MemberRequest &in) {
        if (!s.members.redeem(in.userId, textOf(in.params, "cardNo"), textOf(in.params, "cardPwd"), s.clock.nowMs()))
            return memberReply(s, 20001, "激活失败===卡号或密码错误===");
        return memberReply(s, 10000, "兑换成功");
    }));
    s.router.add("POST", base + "/api/pay/queryTrade", route(s, false, [&s](const MemberRequest &in) {
        const char *status = "CLOSED";
        switch (s.members.orderStatus(textOf(in.params, "orderId"), s.clock.nowMs())) {
        case MemberState::OrderStatus::Paid: status = "SUCCESS"; break;
        case MemberState::OrderStatus::NotPaid: status = "NOTPAY"; break;
        case MemberState::OrderStatus::Unknown: break;
        }
        JObject data = newObject();
        data->set("status", std::string(status));
        return memberReply(s, 10000, "", data);
    }));
    s.router.add("POST", base + "/api/memberEquity/memberVideoAuth", route(s, false, [&s](const MemberRequest &in) {
        const std::string videoId = textOf(in.params, "videoId");
        int videoType = 2;
        if (in.params->has("videoType") && in.params->get("videoType").isNumeric())
            videoType = in.params->getValue<int>("videoType");
        const int64_t now = s.clock.nowMs();
        const bool has = !needsMembership(s, videoId, videoType) || s.members.isMember(in.userId, now);
        JObject data = newObject();
        data->set("isHave", has);
        data->set("playToken", has ? s.members.playToken(videoId, now) : std::string());
        return memberReply(s, 10000, "", data);
    }));

    // The payment page makes its order here: the session's user, else the page's user id.
    s.router.add("POST", "/pay/order", [&s](const Request &r) {
        std::string user = s.sessionUser(r);
        if (user.empty()) {
            try {
                user = textOf(parseObject(r.body.empty() ? "{}" : r.body), "userId");
            } catch (const Poco::Exception &) {
            }
            if (!s.account.byId(user))
                return Reply::error(401, "no user");
        }
        JObject o = newObject();
        o->set("orderId", s.members.order(user, s.clock.nowMs()));
        return s.reply(o);
    });
    s.router.add("POST", "/_dev/pay/complete", [&s](const Request &r) {
        std::string id;
        try {
            id = textOf(parseObject(r.body), "orderId");
        } catch (const Poco::Exception &) {
            return Reply::error(400, "a JSON object is expected");
        }
        if (!s.members.pay(id, s.clock.nowMs()))
            return Reply::error(404, "no such order");
        JObject o = newObject();
        o->set("ok", true);
        return s.reply(o);
    });
    s.onReset([&s] { s.members.reset(s.clock.nowMs()); });
}

} // namespace devservice
