#include "tools/devservice/datastore.h"

#include <Poco/Exception.h>

#include <fstream>
#include <sstream>

namespace devservice {

namespace {

const char *const kDeploymentNames[] = {
    "vdn_sign_key", "app_key", "client_id", "usercenter_app_id",
    "like_key_pre", "like_key_code", "suggest_app_key", "suggest_secret", "share_app_key",
    "oauth_appid_weixin", "oauth_appid_qq", "oauth_appid_weibo", "oauth_backurl",
    "analytics_visitor_id", "analytics_page_id", "analytics_app_key", "analytics_click_visitor_id",
    "analytics_click_page_id", "httpdns_host"};

template <typename T>
const T *findById(const std::vector<T> &list, const std::string &id)
{
    for (const T &item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

JObject findObject(const std::vector<JObject> &list, const std::string &id)
{
    for (const JObject &item : list)
        if (textOf(item, "id") == id)
            return item;
    return nullptr;
}

} // namespace

int parseClock(const std::string &text)
{
    if (text.size() != 5 || text[2] != ':')
        return -1;
    for (int i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9')
            return -1;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    if (h > 24 || m > 59 || (h == 24 && m != 0))
        return -1;
    return h * 60 + m;
}

DataNode DataStore::read(const std::string &file) const
{
    std::ifstream in(m_dir + "/" + file, std::ios::binary);
    if (!in)
        throw DataError(file, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return DataNode(parseJson(text.str()), file);
    } catch (const Poco::Exception &e) {
        throw DataError(file, "", "not JSON: " + e.message());
    }
}

void DataStore::load(const std::string &dir)
{
    m_dir = dir;
    loadDeployment();
    loadMainConfig();
    loadVideos();
    loadSets();
    loadChannels();
    loadMediaAccounts();
    loadEvents();
    loadAdverts();
    loadUsers();
    loadSide();
    loadLibrary();
    loadEpg();
}

void DataStore::loadDeployment()
{
    const DataNode service = read("deployment.json").at("Service");
    for (const char *name : kDeploymentNames)
        deployment.emplace_back(name, service.at(name).str());
}

void DataStore::loadMainConfig()
{
    const DataNode main = read("mainconfig.json").at("main");
    for (const std::string &key : main.keys())
        main.at(key).str(); // every value of the served document is a JSON string
    mainTemplate = main.object();
}

void DataStore::loadVideos()
{
    const DataNode list = read("videos.json").at("videos");
    for (size_t i = 0; i < list.size(); ++i) {
        const DataNode n = list[i];
        Video v;
        v.id = n.str("id");
        v.title = n.str("title");
        v.brief = n.str("brief");
        v.seconds = static_cast<int>(n.integer("seconds"));
        v.fc = n.str("fc");
        v.sc = n.str("sc");
        v.vipFlag = n.str("vip_flag");
        v.ad = n.str("ad");
        v.set = n.optStr("set");
        v.part = n.optStr("part");
        v.album = n.optStr("album");
        v.status = n.str("status");
        v.segments = n.has("segments") ? n.at("segments").array() : newArray();
        if (n.has("highlights"))
            v.highlights = n.strings("highlights");
        if (video(v.id))
            n.at("id").fail("duplicate id " + v.id);
        videos.push_back(v);
    }
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t k = 0; k < videos[i].highlights.size(); ++k)
            if (!video(videos[i].highlights[k]))
                list[i].at("highlights")[k].fail("no video " + videos[i].highlights[k]);
}

void DataStore::loadSets()
{
    const DataNode root = read("sets.json");
    const DataNode list = root.at("vsets");
    auto needVideos = [this](const DataNode &owner, const std::string &key) {
        std::vector<std::string> ids = owner.strings(key);
        for (size_t k = 0; k < ids.size(); ++k)
            if (!video(ids[k]))
                owner.at(key)[k].fail("no video " + ids[k]);
        return ids;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const DataNode n = list[i];
        VideoSet s;
        s.id = n.str("id");
        s.title = n.str("title");
        s.brief = n.str("brief");
        s.cs = n.str("cs");
        s.channel = n.str("channel");
        s.year = n.str("year");
        s.area = n.str("area");
        s.playTime = n.str("play_time");
        s.director = n.str("director");
        s.editor = n.str("editor");
        s.actors = n.str("actors");
        s.lang = n.str("lang");
        s.videos = needVideos(n, "videos");
        sets.push_back(s);
    }
    for (const Video &v : videos)
        if (!v.set.empty() && !set(v.set))
            throw DataError("videos.json", "/videos", "video " + v.id + " names no set " + v.set);

    auto documents = [&](const char *key, std::map<std::string, SetDocument> &into) {
        const DataNode docs = root.at(key);
        for (size_t i = 0; i < docs.size(); ++i) {
            const DataNode n = docs[i];
            SetDocument d;
            d.id = n.str("id");
            d.title = n.str("title");
            d.brief = n.optStr("brief");
            d.date = n.optStr("date");
            if (n.has("groups")) {
                const DataNode groups = n.at("groups");
                for (size_t g = 0; g < groups.size(); ++g) {
                    std::vector<std::string> ids;
                    for (size_t k = 0; k < groups[g].size(); ++k) {
                        ids.push_back(groups[g][k].str());
                        if (!video(ids.back()))
                            groups[g][k].fail("no video " + ids.back());
                    }
                    d.groups.push_back(ids);
                }
            } else {
                d.groups.push_back(needVideos(n, "items"));
            }
            into[d.id] = d;
        }
    };
    documents("cms", cms);
    documents("qvr", qvr);
    documents("set23", set23);
    documents("set24", set24);
    documents("custom", custom);
}

void DataStore::loadChannels()
{
    const DataNode root = read("channels.json");
    const DataNode list = root.at("channels");
    for (size_t i = 0; i < list.size(); ++i) {
        const DataNode n = list[i];
        Channel c;
        c.id = n.str("id");
        c.title = n.str("title");
        c.lb = n.str("lb");
        c.bitrate = n.str("bitrate");
        c.priority = n.str("Priority");
        c.loginBitrate = n.str("login_bitrate");
        c.audio = static_cast<int>(n.integer("audio"));
        c.vipFlag = static_cast<int>(n.integer("vip_flag"));
        c.interactType = n.str("interactType");
        c.liveType = n.str("liveType");
        c.status = n.str("status");
        const DataNode gaps = n.at("rightsGaps");
        for (size_t g = 0; g < gaps.size(); ++g) {
            const std::string text = gaps[g].str();
            const int from = text.size() == 11 && text[5] == '-' ? parseClock(text.substr(0, 5)) : -1;
            const int to = from >= 0 ? parseClock(text.substr(6)) : -1;
            if (to <= from)
                gaps[g].fail("expected \"HH:MM-HH:MM\"");
            c.rightsGaps.emplace_back(from, to);
        }
        c.albums = n.strings("albums");
        for (size_t k = 0; k < c.albums.size(); ++k)
            if (!set(c.albums[k]))
                n.at("albums")[k].fail("no set " + c.albums[k]);
        channels.push_back(c);
    }
    liveExtras = root.at("live").object();
    vodBitrates = root.at("vod").object();
    for (const char *key : {"bitrate_desc", "bitrate_range", "bitrate_mapping", "bitrate_description"})
        root.at("vod").at(key).array();
}

void DataStore::loadMediaAccounts()
{
    const DataNode list = read("media_accounts.json").at("accounts");
    for (size_t i = 0; i < list.size(); ++i) {
        const DataNode n = list[i];
        MediaAccount m;
        m.id = n.str("id");
        m.name = n.str("name");
        m.brief = n.str("brief");
        m.subscribers = static_cast<int>(n.integer("subscribers"));
        m.videos = n.strings("videos");
        for (size_t k = 0; k < m.videos.size(); ++k)
            if (!video(m.videos[k]))
                n.at("videos")[k].fail("no video " + m.videos[k]);
        mediaAccounts.push_back(m);
    }
}

void DataStore::loadEvents()
{
    const DataNode root = read("events.json");
    const DataNode micro = root.at("micro");
    for (size_t i = 0; i < micro.size(); ++i) {
        const DataNode n = micro[i];
        n.str("id");
        n.str("title");
        n.str("summary");
        const DataNode angles = n.at("angles");
        for (size_t k = 0; k < angles.size(); ++k) {
            const std::string guid = angles[k].str("guid");
            const int64_t type = angles[k].integer("type");
            angles[k].str("title");
            if (type == 0 ? !channel(guid) : !video(guid))
                angles[k].at("guid").fail("no " + std::string(type == 0 ? "channel " : "video ") + guid);
        }
        n.at("tabs").array();
        microEvents.push_back(n.object());
    }
    const DataNode games = root.at("matches");
    for (size_t i = 0; i < games.size(); ++i) {
        const DataNode n = games[i];
        for (const char *key : {"id", "leagueName", "gameRound", "gameName", "startTime", "homeName",
                                "guestName", "homeFullScore", "guestFullScore", "statusDesc", "appStatusDesc"})
            n.str(key);
        n.integer("gameStatus");
        n.integer("reverse");
        const DataNode live = n.at("liveList");
        for (size_t k = 0; k < live.size(); ++k)
            if (!channel(live[k].str("channel")))
                live[k].at("channel").fail("no channel " + live[k].str("channel"));
        const DataNode vods = n.at("videoList");
        for (size_t k = 0; k < vods.size(); ++k)
            if (!video(vods[k].str("originalId")))
                vods[k].at("originalId").fail("no video " + vods[k].str("originalId"));
        n.at("tabList").array();
        matches.push_back(n.object());
    }
}

void DataStore::loadAdverts()
{
    const DataNode root = read("adverts.json");
    const DataNode list = root.at("clips");
    for (size_t i = 0; i < list.size(); ++i) {
        AdvertClip c;
        c.id = list[i].str("id");
        c.seconds = static_cast<int>(list[i].integer("seconds"));
        c.measure = list[i].str("measure");
        c.events = list[i].strings("events");
        if (c.seconds <= 0)
            list[i].at("seconds").fail("expected a positive length");
        clips.push_back(c);
    }
    auto needClips = [this](const DataNode &owner, const std::string &key) {
        const std::vector<std::string> ids = owner.strings(key);
        for (size_t k = 0; k < ids.size(); ++k)
            if (!advertClip(ids[k]))
                owner.at(key)[k].fail("no clip " + ids[k]);
    };
    needClips(root.at("preroll"), "vod");
    needClips(root.at("preroll"), "live");
    needClips(root, "postroll");
    const DataNode texts = root.at("texts");
    for (size_t g = 0; g < texts.size(); ++g)
        for (size_t i = 0; i < texts[g].size(); ++i) {
            texts[g][i].str("text");
            texts[g][i].str("clkurl");
        }
    const DataNode seconds = root.at("startPageEvents");
    for (size_t i = 0; i < seconds.size(); ++i)
        seconds[i].integer();
    const DataNode pictures = root.at("pictures");
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].str("name");
        if (pictures[i].integer("width") <= 0 || pictures[i].integer("height") <= 0)
            pictures[i].fail("expected a positive size");
    }
    adverts = root.object();
}

void DataStore::loadUsers()
{
    const DataNode root = read("users.json");
    const DataNode list = root.at("users");
    for (size_t i = 0; i < list.size(); ++i) {
        const DataNode n = list[i];
        User u;
        u.name = n.str("name");
        u.password = n.str("password");
        u.id = n.str("id");
        u.nickname = n.str("nickname");
        u.mobile = n.str("mobile");
        u.email = n.str("email");
        u.raw = n.object();
        const DataNode member = n.at("membership");
        if (!member.value().isEmpty()) {
            Membership m;
            m.type = static_cast<int>(member.integer("type"));
            m.orderStatus = static_cast<int>(member.integer("orderStatus"));
            m.days = static_cast<int>(member.integer("days"));
            m.payCardRuleId = static_cast<int>(member.integer("payCardRuleId"));
            if (!member.at("isAutoPay").value().isBoolean())
                member.at("isAutoPay").fail("expected a boolean");
            m.isAutoPay = member.at("isAutoPay").value().convert<bool>();
            u.membership = m;
        }
        const DataNode records = n.at("records");
        const DataNode history = records.at("history");
        for (size_t k = 0; k < history.size(); ++k) {
            UserRecords::History h{history[k].str("video"), static_cast<int>(history[k].integer("position"))};
            if (!video(h.video))
                history[k].at("video").fail("no video " + h.video);
            u.records.history.push_back(h);
        }
        const DataNode favourites = records.at("favourites");
        for (size_t k = 0; k < favourites.size(); ++k) {
            UserRecords::Favourite f{static_cast<int>(favourites[k].integer("source_type")),
                                     favourites[k].str("source_id")};
            if (f.sourceType == 1 ? !video(f.sourceId) : f.sourceType == 2 ? !set(f.sourceId) : false)
                favourites[k].at("source_id").fail("no item " + f.sourceId);
            u.records.favourites.push_back(f);
        }
        const DataNode subscriptions = records.at("subscriptions");
        for (size_t k = 0; k < subscriptions.size(); ++k) {
            UserRecords::Subscription s{subscriptions[k].str("channel"),
                                        static_cast<int>(subscriptions[k].integer("dayOffset")),
                                        parseClock(subscriptions[k].str("time"))};
            if (!channel(s.channel))
                subscriptions[k].at("channel").fail("no channel " + s.channel);
            if (s.minute < 0)
                subscriptions[k].at("time").fail("expected \"HH:MM\"");
            u.records.subscriptions.push_back(s);
        }
        users.push_back(u);
    }
    const DataNode cardList = root.at("cards");
    for (size_t i = 0; i < cardList.size(); ++i)
        cards.push_back({cardList[i].str("no"), cardList[i].str("password"),
                         static_cast<int>(cardList[i].integer("days"))});
    smsCode = root.str("smsCode");
    planDays = static_cast<int>(root.integer("planDays"));
}

void DataStore::loadSide()
{
    const DataNode root = read("side.json");
    root.strings("hotWords");
    const DataNode categories = root.at("feedbackCategories");
    for (size_t i = 0; i < categories.size(); ++i) {
        categories[i].str("id");
        categories[i].str("type");
    }
    const DataNode grid = root.at("homeGrid");
    for (size_t i = 0; i < grid.size(); ++i) {
        const DataNode n = grid[i];
        for (const char *key : {"title", "bigImgUrl", "vsetCid", "qvr", "order"})
            n.str(key);
        const std::string vtype = n.str("vtype");
        if (vtype != "1" && vtype != "2" && vtype != "3" && vtype != "4")
            n.at("vtype").fail("expected \"1\"..\"4\"");
        const std::string vid = n.str("vid");
        const std::string vset = n.str("vsetId");
        if (!vid.empty() && !video(vid))
            n.at("vid").fail("no video " + vid);
        if (!vset.empty() && !set(vset))
            n.at("vsetId").fail("no set " + vset);
    }
    const DataNode comments = root.at("comments");
    for (size_t i = 0; i < comments.size(); ++i) {
        comments[i].str("author");
        comments[i].str("message");
    }
    root.at("reply").str("author");
    root.at("reply").str("message");
    const std::vector<std::string> recommend = root.strings("recommend");
    for (size_t k = 0; k < recommend.size(); ++k)
        if (!video(recommend[k]))
            root.at("recommend")[k].fail("no video " + recommend[k]);
    root.str("updateFeatures");
    side = root.object();
}

void DataStore::loadLibrary()
{
    const DataNode root = read("library.json");
    libraryIndex = root.at("index").object();
    const DataNode nodes = root.at("nodes");
    for (const std::string &key : nodes.keys()) {
        nodes.at(key).at("list").array();
        libraryNodes[key] = nodes.at(key).object();
    }
    // Every folder points at a node document that exists.
    auto checkList = [&](const DataNode &list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string url = list[i].optStr("contenturl");
            if (url.empty())
                continue;
            const std::string prefix = "node/", suffix = ".json";
            const bool shaped = url.size() > prefix.size() + suffix.size() && url.rfind(prefix, 0) == 0
                && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0;
            const std::string vid = shaped ? url.substr(prefix.size(), url.size() - prefix.size() - suffix.size()) : "";
            if (!shaped || !libraryNodes.count(vid))
                list[i].at("contenturl").fail("no node document " + url);
        }
    };
    checkList(root.at("index").at("list"));
    for (const std::string &key : nodes.keys())
        checkList(nodes.at(key).at("list"));
}

void DataStore::loadEpg()
{
    const DataNode root = read("epg.json");
    const DataNode templates = root.at("templates");
    for (const std::string &ch : templates.keys()) {
        const DataNode list = templates.at(ch);
        if (!channel(ch))
            list.fail("no channel " + ch);
        std::vector<EpgSlot> slots;
        int expected = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const DataNode n = list[i];
            EpgSlot s;
            s.minute = parseClock(n.str("start"));
            if (s.minute != expected)
                n.at("start").fail("programmes must follow each other from 00:00");
            const int64_t minutes = n.integer("minutes");
            if (minutes <= 0)
                n.at("minutes").fail("expected a positive length");
            expected = s.minute + static_cast<int>(minutes);
            s.title = n.str("title");
            s.bindVideoid = n.optStr("bindVideoid");
            s.bindVsetid = n.optStr("bindVsetid");
            s.bindMid = n.optStr("bindMid");
            if (!s.bindVideoid.empty() && !video(s.bindVideoid))
                n.at("bindVideoid").fail("no video " + s.bindVideoid);
            if (!s.bindVsetid.empty() && !set(s.bindVsetid))
                n.at("bindVsetid").fail("no set " + s.bindVsetid);
            slots.push_back(s);
        }
        if (expected != 24 * 60)
            list.fail("programmes must fill the day");
        epg[ch] = slots;
    }
    for (const std::string &ch : root.strings("percentEncoded"))
        percentEncodedEpg.insert(ch);
}

const Channel *DataStore::channel(const std::string &id) const { return findById(channels, id); }
const Video *DataStore::video(const std::string &id) const { return findById(videos, id); }
const VideoSet *DataStore::set(const std::string &id) const { return findById(sets, id); }
const MediaAccount *DataStore::mediaAccount(const std::string &id) const { return findById(mediaAccounts, id); }
const AdvertClip *DataStore::advertClip(const std::string &id) const { return findById(clips, id); }
JObject DataStore::microEvent(const std::string &id) const { return findObject(microEvents, id); }
JObject DataStore::match(const std::string &id) const { return findObject(matches, id); }

const User *DataStore::user(const std::string &name) const
{
    for (const User &u : users)
        if (u.name == name)
            return &u;
    return nullptr;
}

const User *DataStore::userById(const std::string &id) const
{
    for (const User &u : users)
        if (u.id == id)
            return &u;
    return nullptr;
}

std::string DataStore::deploymentValue(const std::string &name) const
{
    for (const auto &item : deployment)
        if (item.first == name)
            return item.second;
    return {};
}

} // namespace devservice
