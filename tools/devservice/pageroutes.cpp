// Web pages the client's web views load, the pages outside accounts return to, and one stub
// page for every address that only a browser or a share text opens.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"
#include "tools/devservice/webpages.h"

#include <Poco/Exception.h>

namespace devservice {

namespace {

// Addresses only opened in a browser or put into share texts.
const char *const kBrowserOnly[] = {
    "/setpassword.php", "/login.html",
    "/special/guanyunew/fuwuxieyi/index.shtml", "/special/guanyunew/PAGE1381887126760260/index.shtml",
    "/special/guanyunew/20200605/index.shtml", "/appkhdxz/ydb/index.shtml", "/new_erji/index.shtml", "/",
    "/phone/video/index.shtml", "/apple3g/orva/pc/shareImg.png", "/share/share.php", "/index.php",
    "/cgi-bin/qzshare/cgi_qzshare_onekey", "/register/verify.html", "/special/m/privacy/renewal_privacy.html",
    "/special/m/privacy/vip_privacy.html", "/member/", "/orvapcvip/online2022/share/vide/index.shtml",
    "/orvapcvip/online2022/share/vida/index.shtml", "/orvapcvip/online2022/share/zjvide/index.shtml", "/live",
    "/orvapcvip/online2022/share/mid/index.shtml", "/orvapcvip/online2022/share/ydzb/index.shtml", "/match.html",
    "/download/orva.html", nullptr};

const char *const kHtml = "text/html; charset=utf-8";
const char *const kScript = "application/javascript; charset=utf-8";

// A page or file of the web folder with the origin filled in, as the type.
Reply filled(const Service &s, const std::string &text, const char *type = kHtml)
{
    return Reply::text(fillOrigin(text, s.origin()), type);
}

// The demo items the pages list, as a script: channels, videos, sets and the other kinds.
std::string catalog(const Service &s)
{
    JObject c = newObject();
    JArray channels = newArray();
    for (const Channel &ch : s.data.channels) {
        JObject o = newObject();
        o->set("id", ch.id);
        o->set("title", ch.title);
        o->set("vipFlag", std::to_string(ch.vipFlag));
        channels->add(o);
    }
    JArray videos = newArray();
    for (const Video &v : s.data.videos) {
        JObject o = newObject();
        o->set("id", v.id);
        o->set("title", v.title);
        o->set("vipFlag", v.vipFlag);
        o->set("set", v.set);
        videos->add(o);
    }
    JArray sets = newArray();
    for (const VideoSet &vs : s.data.sets) {
        JObject o = newObject();
        o->set("id", vs.id);
        o->set("title", vs.title);
        o->set("brief", vs.brief);
        o->set("cs", vs.cs);
        o->set("channel", vs.channel);
        o->set("year", vs.year);
        JArray list = newArray();
        for (const std::string &id : vs.videos)
            list->add(id);
        o->set("videos", list);
        sets->add(o);
    }
    c->set("channels", channels);
    c->set("videos", videos);
    c->set("sets", sets);
    c->set("custom", s.data.custom.empty() ? std::string() : s.data.custom.begin()->first);
    c->set("multiView", s.data.microEvents.empty() ? std::string() : textOf(s.data.microEvents.front(), "id"));
    c->set("game", s.data.matches.empty() ? std::string() : textOf(s.data.matches.front(), "id"));
    if (!s.data.mediaAccounts.empty()) {
        const MediaAccount &m = s.data.mediaAccounts.front();
        c->set("medium", m.id);
        c->set("mediumItem", m.videos.empty() ? std::string() : m.videos.front());
    }
    // "</" never appears in JSON text written so, so the script cannot end early.
    std::string text = toJson(c);
    for (size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at))
        text.replace(at, 2, "<\\/");
    return "var catalog = " + text + ";\n";
}

} // namespace

void addPageRoutes(Service &s)
{
    auto pages = std::make_shared<WebPages>();
    pages->load(s.options.dataDir + "/web");
    auto file = [&s, pages](const char *name, const char *type) {
        return [&s, pages, name, type](const Request &) { return filled(s, pages->page(name), type); };
    };
    auto page = [&file](const char *name) { return file(name, kHtml); };
    s.router.add("GET", "/orvapcvip/online2022/homepage/index.shtml", page("home.html"));
    s.router.add("GET", "/orvapcvip/online2022/search/search.html", page("search.html"));
    s.router.add("GET", "/orva2019/details/index.shtml", page("details.html"));
    s.router.add("GET", "/orva2019/detailsqvr/index.shtml", page("detailsqvr.html"));
    s.router.add("GET", "/orvapcvip/online2022/pay/index.shtml", page("pay.html"));
    s.router.add("GET", "/app/register.html", page("register.html"));
    s.router.add("GET", "/passport/ssologin.html", page("ssologin.html"));
    s.router.add("GET", "/OauthClientWeixin/callback.do", page("weixin-callback.html"));
    s.router.add("GET", "/orvapcvip/online2022/catalog.js", [&s](const Request &) {
        return Reply::text(catalog(s), kScript);
    });
    // The look and the cards the pages share.
    s.router.add("GET", "/orvapcvip/online2022/cards.css", file("cards.css", "text/css; charset=utf-8"));
    s.router.add("GET", "/orvapcvip/online2022/cards.js", file("cards.js", kScript));
    // The library's topic pages: the demo's sets and single videos, each playing on a click.
    s.router.addPrefix("/page/topic/", page("topic.html"));

    auto stub = [&s, pages](const Request &r) {
        std::string text = pages->page("stub.html");
        const std::string marker = "${PATH}";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
            text.replace(at, marker.size(), htmlEscape(r.path));
        return filled(s, text);
    };
    for (const char *const *path = kBrowserOnly; *path; ++path)
        if (!s.router.has("GET", *path))
            s.router.add("GET", *path, stub);
    s.router.addPrefix("/page/", stub);
    s.router.addPrefix("/ad/click/", stub);

    // The registration page's own form: a new account from a mobile and a password.
    s.router.add("POST", "/app/register.do", [&s](const Request &r) {
        JObject in;
        try {
            in = parseObject(r.body);
        } catch (const Poco::Exception &) {
            return Reply::error(400, "a JSON object is expected");
        }
        const std::string mobile = textOf(in, "mobile");
        const std::string password = textOf(in, "password");
        JObject o = newObject();
        if (mobile.empty() || password.empty())
            o->set("code", std::string("1"));
        else
            o->set("code", std::string(s.account.add(mobile, "", password) ? "0" : "2"));
        return s.reply(o);
    });
}

} // namespace devservice
