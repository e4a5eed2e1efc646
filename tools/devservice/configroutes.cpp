// Main and live configuration, bitrates, version check and the server clock.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

namespace devservice {

namespace {

JObject liveConfig(const Service &s)
{
    JObject doc = newObject();
    JArray channels = newArray();
    for (const Channel &c : s.data.channels) {
        JObject o = newObject();
        o->set("channel", c.id);
        o->set("lb", c.lb);
        o->set("bitrate", c.bitrate);
        o->set("Priority", c.priority);
        o->set("login_bitrate", c.loginBitrate);
        o->set("audio", c.audio);
        channels->add(o);
    }
    doc->set("channel_info", channels);
    for (const auto &item : *s.data.liveExtras)
        doc->set(item.first, item.second);
    return doc;
}

JObject updateDocument(const Service &s)
{
    const std::string mode = s.mainConfig.knob("dev.update", "none");
    JArray ranges = newArray();
    if (mode == "optional" || mode == "forced") {
        // A range over every version makes the knob work whatever version the client reports.
        JObject range = newObject();
        range->set("min_ver", "0.0.0.0");
        range->set("max_ver", "99.99.99.99");
        range->set("type", mode == "forced" ? "2" : "1");
        range->set("features", s.data.side->getValue<std::string>("updateFeatures"));
        ranges->add(range);
    }
    JObject result = newObject();
    result->set("update_url", "${ORIGIN}/download/orva.html");
    result->set("version", newArray());
    result->set("version_range", ranges);
    JObject doc = newObject();
    doc->set("result", result);
    return doc;
}

} // namespace

void addConfigRoutes(Service &s)
{
    s.router.add("GET", "/orvapcvip/global/mac/config.json", [&s](const Request &) {
        return s.reply(s.mainConfig.document(s.origin(), static_cast<time_t>(s.clock.nowSeconds())));
    });
    s.router.add("GET", "/liveconfig/bcspcliveorva_000.json", [&s](const Request &) { return s.reply(liveConfig(s)); });
    s.router.add("GET", "/orva/mac_update_config.txt", [&s](const Request &) { return s.reply(updateDocument(s)); });
    s.router.add("GET", "/orvapcvip/global/vodbitratemapping/config.json", [&s](const Request &) {
        JObject doc = newObject();
        doc->set("data", s.data.vodBitrates);
        return s.reply(doc);
    });
    s.router.add("GET", "/timestamp.php", [&s](const Request &) {
        return Reply::text(std::to_string(s.clock.nowSeconds()));
    });
}

} // namespace devservice
