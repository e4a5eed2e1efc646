// Video dispatch: live, on-demand, time-shift rights and advert streams, each signed with "vc".
#include "tools/devservice/crypto.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <cstdlib>

namespace devservice {

namespace {

constexpr int64_t kTspWindowSeconds = 300;
const char *const kChapterLists[] = {"chapters", "chapters2", "chapters3"}; // LD, STD, HD

// The "vc" check: upper-case MD5 of tsp + vn + key + uid, a fresh "tsp" and the fixed client
// values. Empty when the request passes, else the name of the failed check.
std::string failedCheck(const Service &s, const Request &r)
{
    if (r.param("client") != "orva")
        return "client";
    if (r.param("im") != "0")
        return "im";
    if (r.param("vn") != "1036")
        return "vn";
    const std::string tsp = r.param("tsp");
    char *end = nullptr;
    const long long sent = std::strtoll(tsp.c_str(), &end, 10);
    if (tsp.empty() || *end != '\0' || std::llabs(sent - s.clock.nowSeconds()) > kTspWindowSeconds)
        return "tsp";
    const std::string expected = crypto::md5Hex(tsp + r.param("vn") + s.data.deploymentValue("vdn_sign_key") + r.param("uid"), true);
    return r.param("vc") == expected ? std::string() : "vc";
}

// Refuses an unsigned request unless signatures are lax; notes the verdict either way.
Handler signedRoute(Service &s, std::function<Reply(const Request &)> handler)
{
    return [&s, handler](const Request &r) {
        const std::string failed = failedCheck(s, r);
        if (!failed.empty() && !s.options.laxSignatures) {
            Reply refused = Reply::error(403, failed);
            refused.verdict = failed + " mismatch";
            return refused;
        }
        Reply reply = handler(r);
        std::string verdict = failed.empty() ? "vc ok" : failed + " mismatch (lax)";
        // The stream is served either way; the log tells whether the play token was one of row 146.
        if (!r.header("vtoken").empty()) {
            const std::string item = r.hasParam("pid") ? r.param("pid") : r.param("channel");
            verdict += s.members.playTokenValid(r.header("vtoken"), item, s.clock.nowMs()) ? ";vtoken valid"
                                                                                            : ";vtoken invalid";
        }
        reply.verdict = verdict;
        return reply;
    };
}

JObject location()
{
    JObject lc = newObject();
    lc->set("ip", "127.0.0.1");
    lc->set("country_code", "CN");
    lc->set("provice_code", "11"); // spelled as the service spells it
    lc->set("city_code", "1100");
    lc->set("isp_code", "1");
    return lc;
}

JObject answer(const std::string &status)
{
    JObject o = newObject();
    o->set("ack", "yes");
    o->set("status", status);
    return o;
}

void addServingFields(JObject &o)
{
    JObject cdn = newObject();
    cdn->set("cdn_code", "DEV");
    o->set("hls_cdn_info", cdn);
    o->set("client_sid", "dev-" + crypto::randomHex(8));
    o->set("lc", location());
}

std::string nologinCap(const Service &s)
{
    const std::string fallback = "b=800-1600";
    if (!s.data.liveExtras->has("userbitrate_info"))
        return fallback;
    return textOf(s.data.liveExtras->getObject("userbitrate_info"), "nlogin", fallback);
}

JArray chapterList(const std::string &guid, const std::string &variant, const std::vector<int> &lengths)
{
    JArray list = newArray();
    for (size_t n = 0; n < lengths.size(); ++n) {
        JObject o = newObject();
        o->set("url", "${ORIGIN}/vodseg/" + guid + "/" + variant + "/" + std::to_string(n) + ".ts");
        o->set("duration", lengths[n]);
        list->add(o);
    }
    return list;
}

} // namespace

void addVdnRoutes(Service &s)
{
    const MediaProfile profile(s.options.mediaProfile);

    s.router.add("GET", "/api2/live.do", signedRoute(s, [&s](const Request &r) {
        const std::string channel = r.param("channel");
        const std::string status = s.channels.status(channel);
        JObject o = answer(status);
        if (status == "1") {
            const Channel *c = s.data.channel(channel);
            o->set("public", s.epg.inGap(*c, static_cast<time_t>(s.clock.nowSeconds())) ? "0" : "1");
            JObject urls = newObject();
            urls->set("hls1", "${ORIGIN}/live/" + channel + "/index.m3u8?contentid=" + channel + "&" + nologinCap(s));
            urls->set("hls4", "${ORIGIN}/shift/" + channel + "/index.m3u8?contentid=" + channel);
            o->set("hls_url", urls);
        }
        addServingFields(o);
        return s.reply(o);
    }));

    s.router.add("GET", "/api/getHttpVideoInfo.do", signedRoute(s, [&s, profile](const Request &r) {
        const Video *v = s.data.video(r.param("pid"));
        if (!v)
            return s.reply(answer("4")); // no such video
        JObject o = newObject();
        o->set("title", v->title);
        o->set("ack", "yes");
        o->set("status", v->status);
        if (v->status == "1") {
            o->set("public", "1");
            o->set("hls_url", "${ORIGIN}/vod/" + v->id + "/master.m3u8?contentid=" + v->id);
            o->set("play_channel", "KETU");
            o->set("column", v->set);
            o->set("default_stream", kChapterLists[2]);
            const std::vector<int> lengths = MediaProfile::segments(profile.vodSeconds(v->seconds));
            JObject video = newObject();
            video->set("totalLength", std::to_string(v->seconds));
            const auto &variants = MediaProfile::declared();
            for (size_t i = 0; i < variants.size(); ++i)
                video->set(kChapterLists[i], chapterList(v->id, variants[i].name, lengths));
            o->set("video", video);
            o->set("segments", v->segments);
        }
        addServingFields(o);
        return s.reply(o);
    }));

    s.router.add("GET", "/api2/liveTimeshift.do", signedRoute(s, [&s](const Request &r) {
        const std::string channel = r.param("channel");
        const std::string status = s.channels.status(channel);
        JObject o = answer(status);
        if (status == "1") {
            char *end = nullptr;
            const std::string text = r.param("starttime");
            const long long start = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0')
                return Reply::error(400, "starttime is decimal seconds");
            o->set("public", s.epg.inGap(*s.data.channel(channel), static_cast<time_t>(start)) ? "0" : "1");
        }
        return s.reply(o);
    }));

    s.router.add("GET", "/api/getVideoInfoAd.do", signedRoute(s, [&s](const Request &r) {
        const std::string guid = r.param("pid");
        if (!s.data.advertClip(guid))
            return s.reply(answer("4"));
        JObject o = newObject();
        o->set("hls_url", "${ORIGIN}/vod/" + guid + "/master.m3u8");
        o->set("default_stream", kChapterLists[0]);
        return s.reply(o);
    }));
}

} // namespace devservice
