// History, favourites and subscriptions of the record service.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <sstream>

namespace devservice {

namespace {

JObject codeReply(const std::string &code, const std::string &message = {})
{
    JObject o = newObject();
    o->set("code", code);
    o->set("message", message);
    return o;
}

std::string value(const Request &r, const std::string &name)
{
    return r.method == "GET" ? r.param(name) : r.field(name);
}

using RecordHandler = std::function<Reply(Service &, const Request &, const std::string &userId)>;

// Every record request names the user-center app id and a logged-in session.
Handler checked(Service &s, RecordHandler handler)
{
    return [&s, handler](const Request &r) {
        std::string verdict = "appid ok";
        if (value(r, "appid") != s.data.deploymentValue("usercenter_app_id")) {
            Reply refused = s.reply(codeReply("403", "appid"), 403);
            refused.verdict = "appid mismatch";
            if (!s.options.laxSignatures)
                return refused;
            verdict = "appid mismatch (lax)";
        }
        const std::string user = s.sessionUser(r);
        if (user.empty()) {
            Reply refused = s.reply(codeReply("401", "未登录"), 401);
            refused.verdict = verdict + ";no session";
            return refused;
        }
        Reply reply = handler(s, r, user);
        reply.verdict = verdict;
        return reply;
    };
}

Reply listReply(Service &s, const JArray &rows)
{
    JObject data = newObject();
    data->set("rows", rows);
    JObject o = codeReply("0");
    o->set("data", data);
    return s.reply(o);
}

int toInt(const std::string &text, int fallback)
{
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() ? n : fallback;
    } catch (const std::exception &) {
        return fallback;
    }
}

Reply missing(Service &s, const std::string &name)
{
    return s.reply(codeReply("400", name + " missing"), 400);
}

} // namespace

void addRecordRoutes(Service &s)
{
    using K = RecordStore::Kind;

    // Favourites.
    s.router.add("GET", "/openapi/v2/collect/records", checked(s, [](Service &s, const Request &r, const std::string &user) {
        std::vector<std::string> types;
        std::stringstream wanted(r.param("source_type"));
        for (std::string t; std::getline(wanted, t, ',');)
            types.push_back(t);
        const JArray all = s.records.list(user, K::Favourites);
        JArray rows = newArray();
        for (unsigned i = 0; i < all->size(); ++i) {
            const JObject row = all->getObject(i);
            const std::string type = row->get("source_type").convert<std::string>();
            if (types.empty() || std::find(types.begin(), types.end(), type) != types.end())
                rows->add(row);
        }
        return listReply(s, rows);
    }));
    s.router.add("PUT", "/openapi/v2/collect/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        const int type = toInt(r.field("source_type"), 0);
        if (type < 1 || type > 6 || r.field("source_id").empty())
            return missing(s, "source_type or source_id");
        JObject row = newObject();
        row->set("source_type", type);
        for (const char *key : {"source_id", "source_video_id", "source_url", "source_logo", "source_title"})
            row->set(key, r.field(key));
        JObject data = newObject();
        data->set("id", s.records.add(user, K::Favourites, row));
        JObject o = codeReply("0");
        o->set("data", data);
        return s.reply(o);
    }));
    s.router.add("DELETE", "/openapi/v2/collect/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        if (r.field("id").empty())
            return missing(s, "id");
        s.records.remove(user, K::Favourites, "id", r.field("id"));
        return s.reply(codeReply("0"));
    }));
    s.router.add("DELETE", "/openapi/v2/collect/records", checked(s, [](Service &s, const Request &r, const std::string &user) {
        if (r.field("source_type").empty())
            return missing(s, "source_type");
        s.records.remove(user, K::Favourites, "source_type", r.field("source_type"));
        return s.reply(codeReply("0"));
    }));

    // History: one row per video, the newest position wins.
    s.router.add("GET", "/openapi/v2/video/records", checked(s, [](Service &s, const Request &, const std::string &user) {
        return listReply(s, s.records.list(user, K::History));
    }));
    s.router.add("POST", "/openapi/v2/video/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        const std::string id = r.field("video_id");
        if (id.empty())
            return missing(s, "video_id");
        s.records.remove(user, K::History, "video_id", id);
        s.records.add(user, K::History,
                      RecordStore::historyRow(s.data.video(id), id, r.field("video_set_id"), r.field("play_position"),
                                              r.field("play_time"), s.origin()));
        return s.reply(codeReply("0"));
    }));
    s.router.add("DELETE", "/openapi/v2/video/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        if (r.field("video_id").empty())
            return missing(s, "video_id");
        s.records.remove(user, K::History, "video_id", r.field("video_id"));
        return s.reply(codeReply("0"));
    }));
    s.router.add("DELETE", "/openapi/v2/video/records", checked(s, [](Service &s, const Request &, const std::string &user) {
        s.records.remove(user, K::History, "", "");
        return s.reply(codeReply("0"));
    }));

    // Subscriptions.
    s.router.add("GET", "/openapi/v2/subscribe/records", checked(s, [](Service &s, const Request &, const std::string &user) {
        return listReply(s, s.records.list(user, K::Subscriptions));
    }));
    s.router.add("PUT", "/openapi/v2/subscribe/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        if (r.field("channel_id").empty())
            return missing(s, "channel_id");
        JObject row = newObject();
        for (const char *key : {"subscribe_time", "channel_id", "channel_name", "item_begin_time", "item_end_time",
                                "item_name", "subscribe_url"})
            row->set(key, r.field(key));
        row->set("live_url", "");
        JObject data = newObject();
        data->set("number", s.records.add(user, K::Subscriptions, row));
        JObject o = codeReply("0");
        o->set("data", data);
        return s.reply(o);
    }));
    s.router.add("DELETE", "/openapi/v2/subscribe/record", checked(s, [](Service &s, const Request &r, const std::string &user) {
        if (r.field("id").empty())
            return missing(s, "id");
        s.records.remove(user, K::Subscriptions, "id", r.field("id"));
        return s.reply(codeReply("0"));
    }));
    s.router.add("DELETE", "/openapi/v2/subscribe/records", checked(s, [](Service &s, const Request &, const std::string &user) {
        s.records.remove(user, K::Subscriptions, "", "");
        return s.reply(codeReply("0"));
    }));
}

} // namespace devservice
