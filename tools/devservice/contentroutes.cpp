// Video information, sets, albums, recommendations, channels, media accounts, likes, the
// video library and the set documents of favourites.
#include "tools/devservice/crypto.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <algorithm>
#include <cstdio>

namespace devservice {

namespace {

std::string clockText(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string pageUrl(const std::string &kind, const std::string &id)
{
    return "${ORIGIN}/page/" + kind + "/" + id;
}

Reply notFound(const Service &s, const std::string &what)
{
    JObject o = newObject();
    o->set("message", "no such " + what);
    return s.reply(o, 404);
}

int intParam(const Request &r, const std::string &name, int fallback)
{
    try {
        const std::string v = r.param(name);
        return v.empty() ? fallback : std::stoi(v);
    } catch (const std::exception &) {
        return fallback;
    }
}

JObject wrapData(const Poco::Dynamic::Var &data)
{
    JObject o = newObject();
    o->set("data", data);
    return o;
}

// The like signature: MD5 of KEYPRE ":" user id, ":" each id, ":" KEYCODE.
std::string likeCrc(const Service &s, const std::string &userId, const std::vector<std::string> &ids)
{
    std::string text = s.data.deploymentValue("like_key_pre") + ":" + userId;
    for (const std::string &id : ids)
        text += ":" + id;
    return crypto::md5Hex(text + ":" + s.data.deploymentValue("like_key_code"));
}

Reply likeRoute(Service &s, const Request &r)
{
    const std::string cmd = r.param("cmd");
    const std::string userId = s.sessionUser(r);
    std::vector<std::string> ids = r.params("guid");
    const bool signedOk = r.param("crc") == likeCrc(s, userId, ids);
    std::string verdict = signedOk ? "crc ok" : "crc mismatch";
    if (!signedOk && !s.options.laxSignatures) {
        JObject o = newObject();
        o->set("errcode", 1);
        Reply reply = s.reply(o);
        reply.verdict = verdict;
        return reply;
    }
    if (!signedOk)
        verdict += " (lax)";
    Reply reply;
    if (cmd == "like" || cmd == "dislike") {
        if (ids.size() != 1 || !s.data.video(ids[0])) {
            JObject o = newObject();
            o->set("errcode", 1);
            reply = s.reply(o);
        } else {
            s.social.setLike(ids[0], userId, cmd == "like");
            JObject o = newObject();
            o->set("errcode", 0);
            reply = s.reply(o);
        }
    } else if (cmd == "view") {
        JArray list = newArray();
        for (const std::string &id : ids) {
            const auto state = s.social.likes(id, userId);
            JObject o = newObject();
            o->set("guid", id);
            o->set("already", state.second ? 1 : 0);
            o->set("like", state.first);
            list->add(o);
        }
        JObject o = newObject();
        o->set("likelist", list);
        reply = s.reply(o);
    } else {
        reply = Reply::error(404, "no route");
    }
    reply.verdict = verdict;
    return reply;
}

} // namespace

void addContentRoutes(Service &s)
{
    const DataStore &d = s.data;

    // Multi-angle event panel.
    s.router.add("GET", "/newList/getMicroLiveInfo", [&s, &d](const Request &r) {
        const JObject event = d.microEvent(r.param("microLiveId"));
        if (!event)
            return notFound(s, "event");
        JObject base = newObject();
        base->set("title", event->getValue<std::string>("title"));
        base->set("summary", event->getValue<std::string>("summary"));
        JArray live = newArray();
        const JArray angles = event->getArray("angles");
        for (unsigned i = 0; i < angles->size(); ++i) {
            const JObject a = angles->getObject(i);
            const std::string guid = a->getValue<std::string>("guid");
            JObject o = newObject();
            o->set("guid", guid);
            o->set("title", a->getValue<std::string>("title"));
            o->set("type", a->getValue<int>("type"));
            o->set("itemid", "");
            o->set("showImage", s.poster(guid));
            o->set("subscriptImage", "");
            o->set("sort", static_cast<int>(i + 1));
            o->set("vip_flag", "0");
            live->add(o);
        }
        JObject data = newObject();
        data->set("base", base);
        data->set("live", live);
        data->set("tabs", event->getArray("tabs"));
        return s.reply(wrapData(data));
    });

    // Media accounts: video list, header, follow and unfollow.
    s.router.add("GET", "/vapi/video/ocvlist.do", [&s, &d](const Request &r) {
        const MediaAccount *m = d.mediaAccount(r.param("mid"));
        if (!m)
            return notFound(s, "media account");
        JArray list = newArray();
        for (const std::string &id : m->videos) {
            const Video *v = d.video(id);
            JObject o = newObject();
            o->set("guid", v->id);
            o->set("title", v->title);
            o->set("image1", s.poster(v->id));
            o->set("likeCount", std::to_string(s.social.likes(v->id, "").first));
            o->set("vduration", v->seconds);
            o->set("vbrief", v->brief);
            o->set("vip_flag", v->vipFlag);
            o->set("fc", v->fc);
            o->set("sc", v->sc);
            o->set("allowAd", v->ad == "1" ? 0 : 1);
            list->add(o);
        }
        return s.reply(wrapData(list));
    });
    auto followerOf = [&s](const Request &r) {
        const std::string user = s.sessionUser(r);
        return user.empty() ? r.param("uid") : user;
    };
    s.router.add("GET", "/vapi/media/info.do", [&s, &d, followerOf](const Request &r) {
        const MediaAccount *m = d.mediaAccount(r.param("mid"));
        if (!m)
            return notFound(s, "media account");
        const std::string user = followerOf(r);
        JObject o = newObject();
        o->set("logoImg", s.poster(m->id));
        o->set("besubscribed", s.social.followers(m->id, m->subscribers));
        o->set("vtotal", static_cast<int>(m->videos.size()));
        o->set("mediaName", m->name);
        o->set("isSubed", !user.empty() && s.social.follows(user, m->id));
        o->set("mediaId", m->id);
        o->set("biref", m->brief);
        return s.reply(wrapData(o));
    });
    for (const bool on : {true, false}) {
        s.router.add("GET", on ? "/vapi/media/sub.do" : "/vapi/media/unsub.do", [&s, &d, followerOf, on](const Request &r) {
            const MediaAccount *m = d.mediaAccount(r.param("mid"));
            const std::string user = followerOf(r);
            if (!m || user.empty())
                return notFound(s, m ? "user" : "media account");
            s.social.setFollow(user, m->id, on);
            JObject o = newObject();
            o->set("code", 200);
            o->set("msg", "Sucess"); // spelled as the service spells it
            o->set("status", "Sucess");
            o->set("data", on ? "Subed" : "OK");
            return s.reply(o);
        });
    }
    s.router.add("GET", "/ktyy", [&s](const Request &r) { return likeRoute(s, r); });

    // Video library: the index and its node documents.
    s.router.add("GET", "/orvapcvip/videolibrary/mainconfigV5/index.json", [&s, &d](const Request &) {
        return s.reply(d.libraryIndex);
    });
    s.router.addPrefix("/orvapcvip/videolibrary/mainconfigV5/node/", [&s, &d](const Request &r) {
        const std::string prefix = "/orvapcvip/videolibrary/mainconfigV5/node/";
        const std::string name = r.path.substr(prefix.size());
        const std::string vid = name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0
            ? name.substr(0, name.size() - 5) : std::string();
        auto it = d.libraryNodes.find(vid);
        if (it == d.libraryNodes.end())
            return Reply::error(404, "no route");
        return s.reply(it->second);
    });

    // Recommendations for a video.
    s.router.add("GET", "/list/getOrvaAppRecommend", [&s, &d](const Request &r) {
        JArray list = newArray();
        const JArray ids = d.side->getArray("recommend");
        for (unsigned i = 0; i < ids->size(); ++i) {
            const Video *v = d.video(ids->getElement<std::string>(i));
            if (v->id == r.param("guid"))
                continue;
            JObject o = newObject();
            o->set("guid", v->id);
            o->set("title", v->title);
            o->set("image", s.poster(v->id));
            o->set("length", clockText(v->seconds));
            o->set("vip_flag", v->vipFlag);
            o->set("ad", v->ad);
            o->set("fc", v->fc);
            o->set("sc", v->sc);
            o->set("url", pageUrl("video", v->id));
            list->add(o);
        }
        JObject data = newObject();
        data->set("list", list);
        return s.reply(wrapData(data));
    });

    // The user-center home grid.
    s.router.add("GET", "/json2015/personal/cainixihuan/index.json", [&s, &d](const Request &) {
        JArray list = newArray();
        const JArray grid = d.side->getArray("homeGrid");
        for (unsigned i = 0; i < grid->size(); ++i) {
            const JObject g = grid->getObject(i);
            const std::string vid = g->getValue<std::string>("vid");
            const std::string vset = g->getValue<std::string>("vsetId");
            JObject o = newObject();
            o->set("title", g->getValue<std::string>("title"));
            o->set("imgUrl", s.poster(vid.empty() ? vset : vid));
            for (const char *key : {"bigImgUrl", "vtype", "vsetId", "vsetCid", "qvr", "order", "vid"})
                o->set(key, g->getValue<std::string>(key));
            list->add(o);
        }
        JObject data = newObject();
        data->set("list", list);
        return s.reply(wrapData(data));
    });

    // Column sets of a channel.
    s.router.add("GET", "/newVideoset/getOrvaVideoAlbumList", [&s, &d](const Request &r) {
        const Channel *c = d.channel(r.param("c"));
        JArray list = newArray();
        if (c) {
            for (const std::string &id : c->albums) {
                const VideoSet *set = d.set(id);
                JObject o = newObject();
                o->set("title", set->title);
                o->set("image", s.poster(set->id));
                o->set("vsetid", set->id);
                o->set("vip_flag", "0");
                list->add(o);
            }
        }
        JObject data = newObject();
        data->set("total", static_cast<int>(list->size()));
        data->set("list", list);
        return s.reply(wrapData(data));
    });

    // Live title and live-comment switch.
    s.router.add("GET", "/epg/getChInfoById", [&s, &d](const Request &r) {
        const Channel *c = d.channel(r.param("id"));
        if (!c)
            return notFound(s, "channel");
        JObject data = newObject();
        data->set("title", c->title);
        data->set("interactType", c->interactType);
        return s.reply(wrapData(data));
    });

    // Video information: top-level strings only, and never the text "errcode".
    s.router.add("GET", "/video/videoinfoByGuid", [&s, &d](const Request &r) {
        const Video *v = d.video(r.param("guid"));
        if (!v)
            return notFound(s, "video");
        const VideoSet *set = v->set.empty() ? nullptr : d.set(v->set);
        JObject o = newObject();
        o->set("title", v->title);
        o->set("brief", v->brief);
        o->set("img", s.poster(v->id));
        o->set("url", pageUrl("video", v->id));
        o->set("fc", v->fc);
        o->set("sc", v->sc);
        o->set("cvid", v->album);
        o->set("vip_flag", v->vipFlag);
        o->set("len", clockText(v->seconds));
        o->set("vset_cs", set ? set->cs : std::string());
        o->set("vsetid", v->set);
        o->set("ad", v->ad);
        return s.reply(o);
    });

    // Channel membership flags: a JSON array.
    s.router.add("GET", "/epg/chlist", [&s, &d](const Request &r) {
        JArray list = newArray();
        const std::string wanted = r.param("c");
        for (const Channel &c : d.channels) {
            if (!wanted.empty() && c.id != wanted)
                continue;
            JObject o = newObject();
            o->set("vip_flag", c.vipFlag);
            o->set("chn", c.title);
            o->set("chname", c.title);
            o->set("type", "1");
            list->add(o);
        }
        return s.reply(list);
    });

    // Episode lists of a set, paged.
    s.router.add("GET", "/NewVideo/getVideoListByVsetId", [&s, &d](const Request &r) {
        const VideoSet *set = d.set(r.param("id"));
        if (!set)
            return notFound(s, "set");
        std::vector<std::string> ids = set->videos;
        if (r.param("sort") == "desc")
            std::reverse(ids.begin(), ids.end());
        const int n = std::max(1, intParam(r, "n", static_cast<int>(ids.size()) + 1));
        const int p = std::max(1, intParam(r, "p", 1));
        JArray list = newArray();
        for (size_t i = static_cast<size_t>((p - 1) * n); i < ids.size() && i < static_cast<size_t>(p * n); ++i) {
            const Video *v = d.video(ids[i]);
            JObject o = newObject();
            o->set("guid", v->id);
            o->set("vsetid", set->id);
            o->set("title", v->title);
            o->set("brief", v->brief);
            o->set("image", s.poster(v->id));
            o->set("url", pageUrl("video", v->id));
            o->set("album_id", v->album);
            o->set("length", clockText(v->seconds));
            o->set("vip_flag", v->vipFlag);
            o->set("ad", v->ad);
            o->set("fc", v->fc);
            o->set("sc", v->sc);
            o->set("part", v->part);
            list->add(o);
        }
        JObject data = newObject();
        data->set("id", set->id);
        data->set("title", set->title);
        data->set("brief", set->brief);
        data->set("image", s.poster(set->id));
        data->set("total", static_cast<int>(set->videos.size()));
        data->set("cs", set->cs);
        data->set("ep_count", std::to_string(set->videos.size()));
        data->set("channel", set->channel);
        data->set("year", set->year);
        data->set("area", set->area);
        data->set("play_time", set->playTime);
        data->set("director", set->director);
        data->set("editor", set->editor);
        data->set("actors", set->actors);
        data->set("lang", set->lang);
        data->set("list", list);
        return s.reply(wrapData(data));
    });

    // Highlights of a video.
    s.router.add("GET", "/NewVideo/getVideoListByPid", [&s, &d](const Request &r) {
        const Video *owner = d.video(r.param("guid"));
        JArray list = newArray();
        if (owner) {
            for (const std::string &id : owner->highlights) {
                const Video *v = d.video(id);
                JObject o = newObject();
                o->set("guid", v->id);
                o->set("id", v->album);
                o->set("title", v->title);
                o->set("image", s.poster(v->id));
                o->set("length", clockText(v->seconds));
                o->set("vip_flag", v->vipFlag);
                o->set("url", pageUrl("video", v->id));
                o->set("fc", v->fc);
                o->set("sc", v->sc);
                list->add(o);
            }
        }
        JObject data = newObject();
        data->set("list", list);
        return s.reply(wrapData(data));
    });

    // A user-built set; another "code" hides the view.
    s.router.add("GET", "/api/getSelfBuiltVideoSet", [&s, &d](const Request &r) {
        auto it = d.custom.find(r.param("videoSetContentId"));
        JObject o = newObject();
        if (it == d.custom.end()) {
            o->set("code", 404);
            o->set("data", newObject());
            return s.reply(o);
        }
        JArray list = newArray();
        for (const std::string &id : it->second.groups.front()) {
            const Video *v = d.video(id);
            JObject item = newObject();
            item->set("guid", v->id);
            item->set("title", v->title);
            item->set("image", s.poster(v->id));
            item->set("length", clockText(v->seconds));
            item->set("vip_flag", v->vipFlag);
            item->set("cvid", v->album);
            item->set("fc", v->fc);
            item->set("sc", v->sc);
            list->add(item);
        }
        JObject data = newObject();
        data->set("title", it->second.title);
        data->set("brief", it->second.brief);
        data->set("videoList", list);
        o->set("code", 200);
        o->set("data", data);
        return s.reply(o);
    });

    // A sports match, the object at top level.
    s.router.add("GET", "/pc/game/game_detail", [&s, &d](const Request &r) {
        const JObject match = d.match(r.param("id"));
        return match ? s.reply(match) : notFound(s, "match");
    });

    // Album details.
    s.router.add("GET", "/newVideoset/getVideoAlbumInfoByVmsId", [&s, &d](const Request &r) {
        const VideoSet *set = d.set(r.param("id"));
        if (!set)
            return notFound(s, "set");
        const bool column = set->cs == "1";
        JObject data = newObject();
        data->set("cs", set->cs);
        data->set("title", set->title);
        data->set("image", s.poster(set->id));
        data->set("ep_count", std::to_string(set->videos.size()));
        data->set("channel", set->channel);
        data->set("year", set->year);
        data->set("area", set->area);
        data->set("paly_time", set->playTime); // spelled as the service spells it
        data->set("director", set->director);
        data->set("editor", set->editor);
        data->set("actors", set->actors);
        data->set("lang", set->lang);
        data->set("column_id", column ? set->id : std::string());
        data->set("column_name", column ? set->title : std::string());
        data->set("column_playdate", column ? set->playTime : std::string());
        return s.reply(wrapData(data));
    });

    // Set documents of favourites (CMS, QVR, types 23 and 24), each at "/<kind>/<id>.json".
    auto docRoute = [&s](const std::string &prefix, const std::map<std::string, SetDocument> &docs,
                         std::function<JObject(const SetDocument &)> render) {
        s.router.addPrefix(prefix, [&s, prefix, &docs, render](const Request &r) {
            const std::string name = r.path.substr(prefix.size());
            if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0)
                return Reply::error(404, "no route");
            auto it = docs.find(name.substr(0, name.size() - 5));
            return it == docs.end() ? Reply::error(404, "no route") : s.reply(render(it->second));
        });
    };
    auto item = [&s, &d](const std::string &idKey, const std::string &id, size_t order) {
        const Video *v = d.video(id);
        JObject o = newObject();
        o->set(idKey, id);
        o->set("title", v->title);
        o->set("imgUrl", s.poster(id));
        o->set("order", std::to_string(order));
        return o;
    };
    docRoute("/cms/", d.cms, [&s, item](const SetDocument &doc) {
        JArray items = newArray();
        for (size_t i = 0; i < doc.groups.front().size(); ++i)
            items->add(item("itemId", doc.groups.front()[i], i + 1));
        JObject data = newObject();
        data->set("title", doc.title);
        data->set("imgUrl", s.poster(doc.id));
        data->set("brief", doc.brief);
        data->set("first_time", doc.date);
        data->set("itemList", items);
        return wrapData(data);
    });
    docRoute("/qvr/", d.qvr, [&s, &d](const SetDocument &doc) {
        JArray items = newArray();
        for (const std::string &id : doc.groups.front()) {
            JObject o = newObject();
            o->set("username", "凯途用户");
            o->set("headpic", "${ORIGIN}/img/avatar/1.png");
            o->set("description", d.video(id)->brief);
            o->set("playid", id);
            o->set("title", "凯途用户：" + d.video(id)->title);
            o->set("thumbpath", s.poster(id));
            items->add(o);
        }
        JObject out = newObject();
        out->set("lastupdate", doc.date);
        out->set("data", items);
        return out;
    });
    docRoute("/set23/", d.set23, [item](const SetDocument &doc) {
        JArray items = newArray();
        for (size_t i = 0; i < doc.groups.front().size(); ++i)
            items->add(item("vid", doc.groups.front()[i], i + 1));
        JObject data = newObject();
        data->set("title", doc.title);
        data->set("itemList", items);
        return wrapData(data);
    });
    docRoute("/set24/", d.set24, [item](const SetDocument &doc) {
        JArray entries = newArray();
        for (const auto &group : doc.groups) {
            JArray templ = newArray();
            for (size_t i = 0; i < group.size(); ++i)
                templ->add(item("vid", group[i], i + 1));
            JObject entry = newObject();
            entry->set("templateData", templ);
            entries->add(entry);
        }
        JObject data = newObject();
        data->set("title", doc.title);
        data->set("itemList", entries);
        return wrapData(data);
    });
}

} // namespace devservice
