// Adverts: the CMS loading document, the slot table, the slot replies and the impression reports.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <atomic>
#include <memory>

namespace devservice {

namespace {

const char *const kVodQuery = "?c={catalog}&vs={videosetid}&v={videoid}&d={duration}&ud={ud}";
const char *const kLiveQuery = "?ch={channel}&ud={ud}";

std::string slotUrl(const std::string &slot, const std::string &query)
{
    return "${ORIGIN}/ad/slot/" + slot + query;
}

std::string monitorUrl(const std::string &id, const std::string &event)
{
    return "${ORIGIN}/ad/monitor/" + id + "/" + (event == "-1" ? std::string("end") : event);
}

std::string clickUrl(const std::string &id)
{
    return "${ORIGIN}/ad/click/" + id;
}

std::string picture(const std::string &name)
{
    return "${ORIGIN}/img/ad/" + name + ".jpg";
}

JObject slotTable()
{
    JObject t = newObject();
    for (const char *slot : {"vodAdCall", "vodAdPause", "vodAdAfter", "vodAdBanner", "vodPlaylistBottomBanner",
                             "vodxuanfuIcon", "vodAdText"})
        t->set(slot, slotUrl(slot, kVodQuery));
    for (const char *slot : {"liveAdCall", "liveAdPause", "liveAdBanner", "livePlaylistBottomBanner", "livexuanfuIcon"})
        t->set(slot, slotUrl(slot, kLiveQuery));
    t->set("pop", slotUrl("pop", "?ud={ud}"));
    t->set("qidongtu", slotUrl("qidongtu", ""));
    return t;
}

// A clip of a pre-roll or post-roll list, with its reports.
JObject clipItem(const AdvertClip &clip, int seconds)
{
    JObject o = newObject();
    o->set("guid", clip.id);
    o->set("url", "");
    o->set("type", "video");
    o->set("duration", std::to_string(seconds));
    o->set("click", clickUrl(clip.id));
    o->set("eventype", clip.measure);
    JArray events = newArray();
    for (const std::string &time : clip.events) {
        JObject e = newObject();
        e->set("time", time);
        e->set("url", monitorUrl(clip.id, time));
        events->add(e);
    }
    o->set("events", events);
    return o;
}

JObject pictureAdvert(const std::string &name, const std::string &clickId, const std::string &measure)
{
    JObject o = newObject();
    o->set("type", "jpg");
    o->set("url", picture(name));
    o->set("click", clickUrl(clickId));
    o->set("eventype", measure);
    o->set("events", newArray());
    return o;
}

} // namespace

void addAdvertRoutes(Service &s)
{
    const MediaProfile profile(s.options.mediaProfile);
    // Every slot reply sets a cookie with a number counting the slot requests of this run.
    auto counter = std::make_shared<std::atomic<int>>(0);
    s.onReset([counter] { *counter = 0; });

    s.router.add("GET", "/orva2019/startimg/startimg.json", [&s](const Request &) {
        JObject item = newObject();
        item->set("url", "${ORIGIN}/img/cms/startpage.jpg");
        JArray list = newArray();
        list->add(item);
        JObject o = newObject();
        o->set("data", list);
        return s.reply(o);
    });
    s.router.add("GET", "/nettv/adp/online/new/adlist_newMerge_pc.js", [&s](const Request &) {
        JObject o = newObject();
        o->set("orva_pc", slotTable());
        return s.reply(o);
    });

    auto slot = [&s, counter](const std::string &name, std::function<Reply()> body) {
        s.router.add("GET", "/ad/slot/" + name, [counter, body](const Request &) {
            Reply reply = body();
            reply.headers.emplace_back("Set-Cookie", "adck=" + std::to_string(++*counter) + "; Path=/");
            return reply;
        });
    };
    auto clips = [&s, profile](const JArray &ids) {
        JArray list = newArray();
        for (unsigned i = 0; i < ids->size(); ++i) {
            const AdvertClip *clip = s.data.advertClip(ids->getElement<std::string>(i));
            list->add(clipItem(*clip, profile.clipSeconds(clip->seconds)));
        }
        return s.reply(list);
    };
    const JObject preroll = s.data.adverts->getObject("preroll");
    slot("vodAdCall", [clips, preroll] { return clips(preroll->getArray("vod")); });
    slot("liveAdCall", [clips, preroll] { return clips(preroll->getArray("live")); });
    slot("vodAdAfter", [clips, &s] { return clips(s.data.adverts->getArray("postroll")); });
    for (const char *name : {"vodAdPause", "liveAdPause"})
        slot(name, [&s] { return s.reply(pictureAdvert("pause", "PAUSE", "miaozhen")); });
    for (const char *name : {"vodAdBanner", "liveAdBanner"})
        slot(name, [&s] {
            // One text for the banner and its corner.
            JObject o = newObject();
            o->set("bannertype", "jpg");
            o->set("bannerurl", picture("banner"));
            o->set("cornertype", "jpg");
            o->set("cornerurl", picture("corner"));
            o->set("click", clickUrl("BANNER"));
            o->set("eventype", "miaozhen");
            o->set("events", newArray());
            return s.reply(o);
        });
    for (const char *name : {"vodPlaylistBottomBanner", "livePlaylistBottomBanner"})
        slot(name, [&s] {
            const std::string html = "<a href=\"" + clickUrl("PLAYLIST") + "\"><img src=\"" + picture("banner")
                + "\" width=\"728\" height=\"90\"></a>";
            return Reply::text(fillOrigin(html, s.origin()), "text/html; charset=utf-8");
        });
    for (const char *name : {"vodxuanfuIcon", "livexuanfuIcon"})
        slot(name, [&s] {
            JObject o = newObject();
            o->set("imgurl", picture("icon"));
            o->set("clickurl", clickUrl("ICON1"));
            return s.reply(o);
        });
    slot("vodAdText", [&s] {
        JObject o = newObject();
        const JArray groups = s.data.adverts->getArray("texts");
        for (unsigned g = 0; g < groups->size(); ++g)
            o->set("text" + std::to_string(g), groups->getArray(g));
        return s.reply(o);
    });
    slot("pop", [&s] { return s.reply(pictureAdvert("pop", "POP", "")); });
    slot("qidongtu", [&s] {
        JObject o = newObject();
        o->set("url", picture("start"));
        o->set("click", clickUrl("START"));
        o->set("eventype", "miaozhen");
        JArray events = newArray();
        const JArray seconds = s.data.adverts->getArray("startPageEvents");
        for (unsigned i = 0; i < seconds->size(); ++i) {
            const std::string time = std::to_string(seconds->getElement<int>(i));
            JObject e = newObject();
            e->set("time", time);
            e->set("url", monitorUrl("START", time));
            events->add(e);
        }
        o->set("events", events);
        return s.reply(o);
    });

    // Impression reports: nothing to answer; the request log keeps them for tests.
    s.router.addPrefix("/ad/monitor/", [](const Request &) { return Reply::text(""); });
}

} // namespace devservice
