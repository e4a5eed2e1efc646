// Programme guides and the broadcast-rights periods of a day.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

namespace devservice {

namespace {

// The times go out as strings of epoch seconds, while the rights gap route below sends numbers.
// p.slot must not be null.
JObject programmeJson(const Programme &p, bool encodeTitle)
{
    JObject o = newObject();
    o->set("title", encodeTitle ? percentEncode(p.slot->title) : p.slot->title);
    o->set("startTime", std::to_string(p.start));
    o->set("endTime", std::to_string(p.end));
    o->set("bindVideoid", p.slot->bindVideoid);
    o->set("bindMid", p.slot->bindMid);
    o->set("bindVsetid", p.slot->bindVsetid);
    return o;
}

Reply guide(const Service &s, const std::string &channel, const std::vector<Programme> &list)
{
    JObject o = newObject();
    // The 204 is a field of the JSON body, and such a reply has no "EPG" key, so clients must read
    // the code first.
    if (list.empty()) {
        o->set("code", 204); // a day without programmes
        return s.reply(o);
    }
    JArray items = newArray();
    const bool encode = s.data.percentEncodedEpg.count(channel) > 0;
    for (const Programme &p : list)
        items->add(programmeJson(p, encode));
    o->set("code", 200);
    o->set("EPG", items);
    return s.reply(o);
}

} // namespace

void addEpgRoutes(Service &s)
{
    // "/api/getEPG/<channel>/yyyy/MM/dd"
    s.router.addPrefix("/api/getEPG/", [&s](const Request &r) {
        // For "/api/getEPG/abc/2025/01/02" the rest is "abc/2025/01/02": the first slash ends the
        // channel, and all after it must parse as the date.
        const std::string rest = r.path.substr(std::string("/api/getEPG/").size());
        const size_t slash = rest.find('/');
        LocalDate date;
        // The npos test has to come first, as npos + 1 wraps to 0 and would offer the whole rest
        // as a date.
        if (slash == std::string::npos || !zone::parseDate(rest.substr(slash + 1), date))
            return Reply::error(404, "no route");
        const std::string channel = rest.substr(0, slash);
        if (!s.data.channel(channel))
            return Reply::error(404, "no such channel");
        const LocalDate today = zone::dateOf(static_cast<time_t>(s.clock.nowSeconds()));
        // A known channel with a date outside the window is answered like an empty day, not with
        // an HTTP error.
        if (!Epg::served(date, today))
            return guide(s, channel, {});
        return guide(s, channel, s.epg.day(channel, date));
    });

    // Programmes around now.
    s.router.add("GET", "/epg/getScopeEpg", [&s](const Request &r) {
        const std::string channel = r.param("c");
        if (!s.data.channel(channel))
            return Reply::error(404, "no such channel");
        // Counts are held to 0..48: "99" gives 48 and "-3" gives 0. Text that std::stoi cannot
        // convert throws and gives 2.
        auto count = [&r](const char *name) {
            try {
                return std::max(0, std::min(48, std::stoi(r.param(name, "2"))));
            } catch (const std::exception &) {
                return 2;
            }
        };
        return guide(s, channel, s.epg.around(channel, static_cast<time_t>(s.clock.nowSeconds()), count("preNum"),
                                              count("sufNum")));
    });

    // "/epg/ctlist/yyyy/MM/dd/<channel>.json": the day's rights gaps.
    s.router.addPrefix("/epg/ctlist/", [&s](const Request &r) {
        const std::string rest = r.path.substr(std::string("/epg/ctlist/").size());
        LocalDate date;
        // Sixteen is the date (10), a slash and ".json" (5) with an empty channel id. The size
        // test runs first because rest[10] and size() - 5 depend on it.
        if (rest.size() < 16 || !zone::parseDate(rest.substr(0, 10), date) || rest[10] != '/'
            || rest.compare(rest.size() - 5, 5, ".json") != 0)
            return Reply::error(404, "no route");
        // "2025/01/02/abc.json" has 19 characters: the id starts at 11 and is 19 - 16 = 3 long.
        const Channel *channel = s.data.channel(rest.substr(11, rest.size() - 16));
        if (!channel)
            return Reply::error(404, "no such channel");
        JArray periods = newArray();
        // The served window is not applied here, so other dates get their gaps too; a channel
        // without gaps gets an empty array.
        for (const auto &gap : s.epg.gaps(*channel, date)) {
            JObject o = newObject();
            o->set("startTime", static_cast<int64_t>(gap.first));
            o->set("endTime", static_cast<int64_t>(gap.second));
            periods->add(o);
        }
        JObject o = newObject();
        o->set("c", channel->id);
        o->set("ct", periods);
        return s.reply(o);
    });
}

} // namespace devservice
