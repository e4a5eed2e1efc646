// Control routes for tests, under "/_dev/".
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <Poco/Exception.h>

namespace devservice {

namespace {

JObject body(const Request &r)
{
    return parseObject(r.body.empty() ? std::string("{}") : r.body);
}

Handler jsonIn(std::function<Reply(const JObject &)> handler)
{
    return [handler](const Request &r) {
        JObject in;
        try {
            in = body(r);
        } catch (const Poco::Exception &) {
            return Reply::error(400, "a JSON object is expected");
        }
        try {
            return handler(in);
        } catch (const Poco::Exception &e) {
            return Reply::error(400, e.message());
        }
    };
}

JObject ok()
{
    JObject o = newObject();
    o->set("ok", true);
    return o;
}

} // namespace

void addControlRoutes(Service &s)
{
    s.router.add("GET", "/_dev/health", [&s](const Request &) {
        JObject o = ok();
        o->set("http", s.httpPort());
        o->set("https", s.httpsPort());
        o->set("mediaReady", true);
        return s.reply(o);
    });
    s.router.add("GET", "/_dev/requests", [&s](const Request &r) {
        int64_t since = 0;
        try {
            since = std::stoll(r.param("since", "0"));
        } catch (const std::exception &) {
            return Reply::error(400, "since is a number");
        }
        return s.reply(s.log.query(since, r.param("path")));
    });
    s.router.add("POST", "/_dev/config", jsonIn([&s](const JObject &in) {
        for (const auto &item : *in) {
            if (item.second.isEmpty())
                s.mainConfig.set(item.first, std::nullopt);
            else if (item.second.isString())
                s.mainConfig.set(item.first, item.second.convert<std::string>());
            else
                return Reply::error(400, item.first + ": a text or null is expected");
        }
        return s.reply(ok());
    }));
    s.router.add("POST", "/_dev/fault", jsonIn([&s](const JObject &in) {
        s.faults.add(FaultRule::fromJson(in));
        return s.reply(ok());
    }));
    s.router.add("POST", "/_dev/pace", jsonIn([&s](const JObject &in) {
        const std::string prefix = textOf(in, "pathPrefix");
        if (prefix.empty() || !in->has("delayMs") || !in->get("delayMs").isInteger())
            return Reply::error(400, "a pathPrefix and a whole delayMs are expected");
        const int delayMs = in->getValue<int>("delayMs");
        // Bounded so that a mistaken pace cannot stall a test run.
        if (delayMs < 0 || delayMs > 10000)
            return Reply::error(400, "delayMs is 0 to 10000");
        s.pacing.set(prefix, delayMs);
        return s.reply(ok());
    }));
    s.router.add("POST", "/_dev/clock", jsonIn([&s](const JObject &in) {
        if (!in->has("offsetSeconds") || !in->get("offsetSeconds").isNumeric())
            return Reply::error(400, "offsetSeconds is a number");
        s.clock.setOffsetSeconds(in->getValue<double>("offsetSeconds"));
        return s.reply(ok());
    }));
    s.router.add("POST", "/_dev/session", jsonIn([&s](const JObject &in) {
        const User *user = s.data.user(textOf(in, "user"));
        if (!user)
            return Reply::error(404, "no such user");
        JObject o = newObject();
        o->set("userSeqId", user->id);
        o->set("verifycode", s.sessions.open(user->id));
        return s.reply(o);
    }));
    s.router.add("GET", "/_dev/state/records", [&s](const Request &r) {
        const User *user = s.data.user(r.param("user"));
        if (!user)
            return Reply::error(404, "no such user");
        return s.reply(s.records.dump(user->id));
    });
    s.router.add("POST", "/_dev/channel", jsonIn([&s](const JObject &in) {
        if (!s.channels.set(textOf(in, "id"), textOf(in, "status")))
            return Reply::error(400, "a known channel id and a status \"0\" or \"1\" are expected");
        return s.reply(ok());
    }));
    s.router.add("POST", "/_dev/reset", [&s](const Request &) {
        s.reset();
        return s.reply(ok());
    });
}

} // namespace devservice
