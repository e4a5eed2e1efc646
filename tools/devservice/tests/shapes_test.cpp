// Every route of the JSON services, requested as the client requests it: status, content
// type, a non-empty body, the JSON types the client depends on, and ids that resolve.
#include "tools/devservice/crypto.h"
#include "tools/devservice/tests/testservice.h"

#include <set>

using namespace devservice;

namespace {

// "s" text, "n" integer, "a" array, "o" object, "b" boolean, "-" present with any type.
using Check = std::pair<std::string, char>;

// Walks a slash-separated path down a parsed document: "/data/list/0/guid" takes key data, key
// list, array index 0, then key guid. An empty result can also be a JSON null that is present, so
// absence is reported through found and callers must read that first. Escapes such as "~1" are not
// translated. v is taken by value, so the walk moves a local copy and the caller's document stays
// as it was.
Poco::Dynamic::Var pointerGet(Poco::Dynamic::Var v, const std::string &pointer, bool &found)
{
    // Set before the walk, so a path that names the document itself counts as found.
    found = true;
    // Position 0 holds the leading slash; the first name starts after it.
    size_t start = 1;
    // "" and "/" skip the loop and return the whole document. For "/a" start goes from 1 to 3,
    // past the size of 2, and the loop ends. For "/a/" it reaches 3, equal to the size, so one
    // more round looks up an empty name.
    while (start <= pointer.size() && pointer.size() > 1) {
        size_t end = pointer.find('/', start);
        // The last name has no slash behind it and runs to the end of the text; start then becomes
        // size + 1, which ends the loop.
        if (end == std::string::npos)
            end = pointer.size();
        const std::string part = pointer.substr(start, end - start);
        // has() is asked before get() so that a missing key ends as not found, while a key holding
        // null still counts as found.
        if (v.type() == typeid(JObject) && v.extract<JObject>()->has(part)) {
            v = v.extract<JObject>()->get(part);
        } else if (v.type() == typeid(JArray) && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))
                   && std::stoul(part) < v.extract<JArray>()->size()) {
            // The digit test in the condition comes before std::stoul, which throws on text
            // without a number, and the size test comes before get(). With three elements "/2" is
            // the last one found and "/3" falls through to not found.
            v = v.extract<JArray>()->get(static_cast<unsigned>(std::stoul(part)));
        } else {
            // Also reached when names are left over but v is already a text or a number, as when a
            // reply holds a scalar where the client expects an object.
            found = false;
            return {};
        }
        start = end + 1;
    }
    return v;
}

// Compares the JSON type as parsed, without converting: a quoted "5" satisfies 's' and fails 'n',
// and a bare 5 does the reverse. That difference is what the route table pins down.
bool hasType(const Poco::Dynamic::Var &v, char type)
{
    switch (type) {
    case 's': return v.isString();
    case 'n': return v.isInteger();
    case 'a': return v.type() == typeid(JArray);
    case 'o': return v.type() == typeid(JObject);
    case 'b': return v.isBoolean();
    // '-' ends here, as would a letter not listed above. Presence is tested by the caller through
    // pointerGet's found, so there is nothing more to check.
    default: return true;
    }
}

// Collects every text under keys that name ids, and every picture address.
void collect(const Poco::Dynamic::Var &v, const std::string &key, std::set<std::string> &ids,
             std::set<std::string> &pictures, const std::string &origin)
{
    // Recurses through the whole reply, so ids and addresses are found at any depth, not just at
    // the pointers a route checks. The caller owns both sets and passes them again for the next
    // reply, so they accumulate over all JSON routes.
    if (v.type() == typeid(JObject)) {
        // A member is passed on with its own name as the key, which is what the id test further
        // down compares.
        for (const auto &item : *v.extract<JObject>())
            collect(item.second, item.first, ids, pictures, origin);
    } else if (v.type() == typeid(JArray)) {
        const JArray a = v.extract<JArray>();
        // Elements inherit the key of their array: texts in "guid": ["A", "B"] would both count as
        // ids.
        for (unsigned i = 0; i < a->size(); ++i)
            collect(a->get(i), key, ids, pictures, origin);
    } else if (v.isString()) {
        const std::string text = v.convert<std::string>();
        // rfind with position 0 is a starts-with test. Addresses on another origin are left out,
        // since this service does not answer for them. The origin is cut off before storing, so
        // origin + "/img/poster/VS02.png" is kept as "/img/poster/VS02.png", the form devtest::get
        // takes beside the port.
        if (text.rfind(origin + "/img/", 0) == 0 || text.rfind(origin + "/pic/", 0) == 0
            || text.rfind(origin + "/apple3g/", 0) == 0)
            pictures.insert(text.substr(origin.size()));
        // A reply that brings in a new id key needs it added here, or its ids are not checked for
        // resolving.
        static const std::set<std::string> idKeys = {"guid", "itemId", "playid", "originalId", "bindVideoid", "video_id",
                                                     "vsetid", "vsetId", "bindVsetid", "channelSign", "source_id"};
        // Empty texts are dropped, otherwise the lookup at the end of the route test would ask for
        // an id of "". Ids sent as numbers do not get here, because this branch handles texts
        // only.
        if (!text.empty() && idKeys.count(key))
            ids.insert(text);
    }
}

// Adds nothing to the base fixture, which supplies port() and the running service; it gives these
// cases a suite name.
class ShapesTest : public devtest::ServiceTest
{
};

// Runs in two passes. The first sends the table's requests in order to one service, checks the
// replies and gathers the ids and pictures they mention; the second requests what was gathered.
// Row order matters where a request changes state, as follow does before unfollow.
TEST_F(ShapesTest, EveryRouteAnswersInTheShapeTheClientReads)
{
    // Signing keys and app ids are read from the service's own data, so the digests below stay
    // valid when the deployment values change.
    auto dep = [](const char *name) { return service->data.deploymentValue(name); };
    // The session belongs to user demo, whose id is the 10001 used in the signed texts and in the
    // query strings below.
    const std::string cookie = "verifycode="
        + devtest::postJson(port(), "/_dev/session", "{\"user\":\"demo\"}").object()->getValue<std::string>("verifycode");
    // The signed text is prefix, user id, video id and suffix joined by colons. It covers "V2001x"
    // exactly as the request sends it, so the signature is right and the reply is about the video,
    // not about the crc.
    const std::string likeCrc = crypto::md5Hex(dep("like_key_pre") + ":10001:V2001x:" + dep("like_key_code"));
    // The two ids are hashed in the order of the guid parameters in the "liked states" row;
    // swapping one side alone would change the digest.
    const std::string viewCrc = crypto::md5Hex(dep("like_key_pre") + ":10001:V1201:V1202:" + dep("like_key_code"));
    // The time is read from the service's clock, not from the test's own, so the value signed here
    // agrees with the service's idea of now.
    const std::string apiSign = ",," + std::to_string(service->clock.nowSeconds());
    // q is hashed in its percent-encoded form, the same characters the "suggestions" row puts in
    // its target. Hashing the decoded text would give another digest.
    const std::string suggest = crypto::md5Hex("api_sign&" + apiSign + "&app_key&" + dep("suggest_app_key") + "&q&%E5%BD%92&"
                                               + dep("suggest_secret"));
    // The guide rows ask for the service's current day, so they do not depend on the date on which
    // the test is run.
    const LocalDate today = zone::dateOf(static_cast<time_t>(service->clock.nowSeconds()));
    char day[32];
    // The padding matters because the date becomes three path segments: 7 March 2026 gives
    // "2026/03/07".
    std::snprintf(day, sizeof day, "%04d/%02d/%02d", today.year, today.month, today.day);
    // Common start of the query for the favourites, history and subscriptions rows; each of them
    // appends its own paging.
    const std::string records = "appid=" + dep("usercenter_app_id") + "&timestamp=1";
    // The same text has to appear in the Content-Type header of the feedback row and in the body,
    // where the receiver looks for it to split the parts.
    const std::string boundary = "XyZbOuNdArY";
    // One text field and one file. In a multipart body a delimiter line is "--" plus the boundary,
    // the last one has "--" behind it as well, and an empty CRLF line parts the headers from the
    // content.
    const std::string multipart = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"content\"\r\n\r\n播放卡顿\r\n--"
        + boundary + "\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"a.png\"\r\nContent-Type: application/octet-stream\r\n\r\nPNGDATA\r\n--"
        + boundary + "--\r\n";

    // One row is one request with what its reply must hold. Rows are aggregate-initialised, so the
    // order of the members is the order of the values in the table; a new member belongs at the
    // end with a default.
    const struct Route
    {
        const char *name;
        // An empty contentType means that no such header is sent, as in the GET rows and the
        // comment posts.
        std::string method, target, body, contentType;
        std::vector<std::pair<std::string, std::string>> headers;
        // Compared as a prefix, so "application/json; charset=utf-8" would match
        // "application/json". It also decides whether the body is parsed at all.
        std::string replyType;
        // Pointers with an index double as minimum lengths: "/data/list/9/vtype" fails unless the
        // list has ten entries.
        std::vector<Check> checks;
        // The default lets rows without exact texts leave the member out.
        std::vector<std::pair<std::string, std::string>> texts = {}; // pointer, exact text
    } routes[] = {
        {"main configuration", "GET", "/orvapcvip/global/mac/config.json", "", "", {}, "application/json",
         {{"/data/main/ad_enable", 's'}, {"/data/main/live_vp_retry_count", 's'}, {"/data/main/red_packet", 's'},
          {"/data/main/default_protocol", 's'}, {"/data/http_domain_list", 'o'}, {"/data/https_addr_list", 'o'}}},
        {"live configuration", "GET", "/liveconfig/bcspcliveorva_000.json", "", "", {}, "application/json",
         {{"/channel_info/0/channel", 's'}, {"/channel_info/0/lb", 's'}, {"/channel_info/0/audio", 'n'},
          {"/channel_info/4/bitrate", 's'}, {"/userbitrate_info/vip", 's'}, {"/cdnbitrate_info/HD", 's'}, {"/login_bitrate", 's'}}},
        {"update check", "GET", "/orva/mac_update_config.txt", "", "", {}, "application/json",
         {{"/result/update_url", 's'}, {"/result/version", 'a'}, {"/result/version_range", 'a'}}},
        {"vod bitrates", "GET", "/orvapcvip/global/vodbitratemapping/config.json", "", "", {}, "application/json",
         {{"/data/bitrate_range/0/value", 's'}, {"/data/bitrate_mapping/2/key", 's'}, {"/data/login_bitrate", 's'}}},
        {"server clock", "GET", "/timestamp.php", "", "", {}, "text/plain", {}},
        {"multi-angle event", "GET", "/newList/getMicroLiveInfo?cid=CHAL1321000315304810&microLiveId=MICRO1&serviceId=roveda", "", "", {},
         "application/json", {{"/data/base/title", 's'}, {"/data/live/0/type", 'n'}, {"/data/live/0/sort", 'n'},
                              {"/data/live/2/guid", 's'}, {"/data/tabs/0/briefContent", 's'}}},
        {"media videos", "GET", "/vapi/video/ocvlist.do?mid=M001&uid=10001", "", "", {{"Cookie", cookie}}, "application/json",
         {{"/data/0/guid", 's'}, {"/data/0/likeCount", 's'}, {"/data/0/vduration", 'n'}, {"/data/0/allowAd", 'n'}}},
        {"media header", "GET", "/vapi/media/info.do?mid=M001&uid=10001", "", "", {{"Cookie", cookie}}, "application/json",
         {{"/data/besubscribed", 'n'}, {"/data/vtotal", 'n'}, {"/data/isSubed", 'b'}, {"/data/biref", 's'}, {"/data/logoImg", 's'}}},
        {"follow", "GET", "/vapi/media/sub.do?mid=M001&uid=10001", "", "", {{"Cookie", cookie}}, "application/json",
         {{"/code", 'n'}, {"/msg", 's'}, {"/status", 's'}, {"/data", 's'}},
         {{"/msg", "Sucess"}, {"/status", "Sucess"}, {"/data", "Subed"}}},
        {"unfollow", "GET", "/vapi/media/unsub.do?mid=M001&uid=10001", "", "", {{"Cookie", cookie}}, "application/json",
         {{"/code", 'n'}, {"/data", 's'}}, {{"/msg", "Sucess"}, {"/data", "OK"}}},
        {"like, unknown video", "GET", "/ktyy?cmd=like&crc=" + likeCrc + "&guid=V2001x", "", "", {{"Cookie", cookie}},
         "application/json", {{"/errcode", 'n'}}},
        {"liked states", "GET", "/ktyy?cmd=view&guid=V1201&guid=V1202&usrid=10001&crc=" + viewCrc, "", "", {{"Cookie", cookie}},
         "application/json", {{"/likelist/1/guid", 's'}, {"/likelist/1/already", 'n'}, {"/likelist/1/like", 'n'}}},
        {"library index", "GET", "/orvapcvip/videolibrary/mainconfigV5/index.json", "", "", {}, "application/json",
         {{"/list/0/vid", 's'}, {"/list/0/haschildren", 'n'}, {"/list/0/type", 's'}, {"/list/0/url", 's'},
          {"/list/1/contenturl", 's'}}},
        {"library node", "GET", "/orvapcvip/videolibrary/mainconfigV5/node/lib-live.json", "", "", {}, "application/json",
         {{"/list/4/vid", 's'}, {"/list/0/videolibtype", 'n'}, {"/list/0/channelSign", 's'}, {"/list/3/vipFlag", 'n'}}},
        {"recommendations", "GET", "/list/getOrvaAppRecommend?fc=x&guid=V1001&sc=y&serviceId=roveda&type=0&utdid=u", "", "", {},
         "application/json", {{"/data/list/0/guid", 's'}, {"/data/list/0/length", 's'}, {"/data/list/0/url", 's'}}},
        {"home grid", "GET", "/json2015/personal/cainixihuan/index.json", "", "", {}, "application/json",
         {{"/data/list/9/vtype", 's'}, {"/data/list/0/imgUrl", 's'}, {"/data/list/0/order", 's'}}},
        {"column sets", "GET", "/newVideoset/getOrvaVideoAlbumList?c=ketu1&cs=1&n=30&p=1&serviceId=roveda", "", "", {},
         "application/json", {{"/data/total", 'n'}, {"/data/list/0/vsetid", 's'}, {"/data/list/0/vip_flag", 's'}}},
        {"channel information", "GET", "/epg/getChInfoById?id=ketu1&serviceId=roveda", "", "", {}, "application/json",
         {{"/data/title", 's'}, {"/data/interactType", 's'}}},
        {"video information", "GET", "/video/videoinfoByGuid?guid=V1101&serviceId=roveda", "", "", {}, "application/json",
         {{"/title", 's'}, {"/vip_flag", 's'}, {"/len", 's'}, {"/vset_cs", 's'}, {"/vsetid", 's'}, {"/ad", 's'}}},
        {"channel flags", "GET", "/epg/chlist?c=ketu5&opt=1&serviceId=roveda", "", "", {}, "application/json",
         {{"/0/vip_flag", 'n'}, {"/0/chn", 's'}, {"/0/type", 's'}}},
        {"episodes", "GET", "/NewVideo/getVideoListByVsetId?id=VS01&serviceId=roveda&p=1&n=20", "", "", {}, "application/json",
         {{"/data/total", 'n'}, {"/data/cs", 's'}, {"/data/ep_count", 's'}, {"/data/list/2/vip_flag", 's'}, {"/data/list/0/part", 's'}}},
        {"highlights", "GET", "/NewVideo/getVideoListByPid?guid=V1001&n=20&p=1&serviceId=roveda&sort=desc", "", "", {},
         "application/json", {{"/data/list/0/guid", 's'}, {"/data/list/0/id", 's'}, {"/data/list/0/length", 's'}}},
        {"user-built set", "GET", "/api/getSelfBuiltVideoSet?n=10&p=1&videoSetContentId=CUSTOM1", "", "", {}, "application/json",
         {{"/code", 'n'}, {"/data/videoList/1/guid", 's'}, {"/data/videoList/0/cvid", 's'}}},
        {"match", "GET", "/pc/game/game_detail?copyright=1&id=G01", "", "", {}, "application/json",
         {{"/gameStatus", 'n'}, {"/reverse", 'n'}, {"/liveList/0/channel", 's'}, {"/videoList/0/originalId", 's'},
          {"/tabList/0/id", 'n'}, {"/homeFullScore", 's'}}},
        {"album", "GET", "/newVideoset/getVideoAlbumInfoByVmsId?id=VS02&serviceId=roveda", "", "", {}, "application/json",
         {{"/data/ep_count", 's'}, {"/data/paly_time", 's'}, {"/data/cs", 's'}, {"/data/column_id", 's'}}},
        {"cms set", "GET", "/cms/C2-01.json", "", "", {}, "application/json",
         {{"/data/first_time", 's'}, {"/data/itemList/1/itemId", 's'}, {"/data/itemList/0/order", 's'}}},
        {"qvr set", "GET", "/qvr/Q3-01.json", "", "", {}, "application/json",
         {{"/lastupdate", 's'}, {"/data/0/playid", 's'}, {"/data/0/thumbpath", 's'}}},
        {"set 23", "GET", "/set23/S23-01.json", "", "", {}, "application/json", {{"/data/itemList/0/vid", 's'}}},
        {"set 24", "GET", "/set24/S24-01.json", "", "", {}, "application/json",
         {{"/data/itemList/0/templateData/1/vid", 's'}, {"/data/itemList/1/templateData/0/order", 's'}}},
        {"one-day guide", "GET", std::string("/api/getEPG/ketu1/") + day, "", "", {}, "application/json",
         {{"/code", 'n'}, {"/EPG/0/startTime", 's'}, {"/EPG/0/endTime", 's'}, {"/EPG/20/bindVsetid", 's'}}},
        {"rights periods", "GET", std::string("/epg/ctlist/") + day + "/ketu5.json", "", "", {}, "application/json",
         {{"/c", 's'}, {"/ct/0/startTime", 'n'}, {"/ct/0/endTime", 'n'}}},
        {"scope guide", "GET", "/epg/getScopeEpg?c=ketu3&preNum=2&serviceId=roveda&sufNum=2", "", "", {}, "application/json",
         {{"/code", 'n'}, {"/EPG/4/title", 's'}}},
        {"feedback post", "POST", "/fb/service?cmd=4", multipart, "multipart/form-data; boundary=" + boundary,
         {{"User-Agent", "RAVO_APP_CLIENT_uc_client"}}, "application/json", {{"/code", 's'}, {"/desc", 's'}}},
        {"feedback categories", "GET", "/fb/service?cmd=3&versionId=5&category=1&utdid=abc", "", "", {}, "application/json",
         {{"/errtype", 's'}, {"/data/4/id", 's'}, {"/data/0/type", 's'}}, {{"/errtype", "0"}}},
        {"hot words", "GET", "/api/hotSearch", "", "", {}, "application/json", {{"/code", 'n'}, {"/data/7/name", 's'}}},
        {"suggestions", "GET", "/service/orva_suggest.php?api_sign=" + apiSign + "&app_key=" + dep("suggest_app_key")
                                   + "&q=%E5%BD%92&signature=" + suggest, "", "", {}, "application/json", {{"/0/name", 's'}}},
        {"channel screenshot", "GET", "/pic/ketu1_2.png", "", "", {}, "image/png", {}},
        {"look-back screenshot", "GET", "/pic/2026/01/01/ketu5_01.png?livingrnd=5", "", "", {}, "image/png", {}},
        {"comments", "GET", "/comment/list?app=orva&avatar=1&itemid=ketu1&nature=1&page=1&prepage=20", "", "", {},
         "application/json", {{"/data/content/0/pid", 's'}, {"/data/content/0/agree", 'n'}, {"/data/content/0/dateline", 'n'},
                              {"/data/reply/1/0/author", 's'}}},
        {"comment replies", "GET", "/comment/list?app=orva&itemid=ketu1&nature=1&prepage=20&replyid=1&subpage=1", "", "", {},
         "application/json", {{"/data/reply/0/message", 's'}}},
        {"comment post", "POST", "/comment/post", "itemid=ketu1&message=hello&authorid=10001&author=demo&app=orva&itemtype=3", "",
         {{"Cookie", cookie + ";userSeqId=10001"}}, "application/json", {{"/code", 's'}}},
        {"comment reply post", "POST", "/comment/post", "app=orva&itemid=ketu1&tid=1&replyid=1&message=yes&authorid=10001&author=demo", "",
         {{"Cookie", cookie}}, "application/json", {{"/code", 's'}}},
        {"comment agree", "GET", "/comment/agree?app=orva&author=demo&authorid=10001&data=x&itemid=ketu1&itemtype=3&pid=2&tid=2", "", "",
         {}, "application/json", {{"/code", 's'}}},
        {"channel picture", "GET", "/apple3g/orva/pc5/channelImg/ketu2.png", "", "", {}, "image/png", {}},
        {"favourites", "GET", "/openapi/v2/collect/records?" + records + "&page_no=1&page_size=1000&source_type=1%2C2", "", "",
         {{"Cookie", cookie}}, "application/json", {{"/code", 's'}, {"/data/rows/0/source_type", 'n'}, {"/data/rows/0/source_id", 's'}}},
        {"history", "GET", "/openapi/v2/video/records?" + records + "&page_no=1&page_size=50", "", "", {{"Cookie", cookie}},
         "application/json", {{"/data/rows/0/video_length", 'n'}, {"/data/rows/0/play_position", 's'}, {"/data/rows/0/video_type", 'n'}}},
        {"subscriptions", "GET", "/openapi/v2/subscribe/records?" + records + "&page_no=1&page_size=1000", "", "", {{"Cookie", cookie}},
         "application/json", {{"/data/rows/0/item_begin_time", 's'}, {"/data/rows/0/live_url", 's'}}},
        {"poster", "GET", "/img/poster/VS02.png", "", "", {}, "image/png", {}},
        {"cms loading picture", "GET", "/img/cms/startpage.jpg", "", "", {}, "image/jpeg", {}},
        {"launch report", "GET", "/v.gif?gmkey=EXP&logtype=1&cna=x&spm-cnt=y&pre=&title=&gokey=a%3Db", "", "", {}, "image/gif", {}},
    };

    // Sets, because the same id or picture turns up in many replies and one request for it is
    // enough.
    std::set<std::string> ids;
    std::set<std::string> pictures;
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        // A copy, since the table is const and the Content-Type header may have to be added.
        std::vector<std::pair<std::string, std::string>> headers = route.headers;
        if (!route.contentType.empty())
            headers.emplace_back("Content-Type", route.contentType);
        const devtest::Response r = devtest::request(port(), route.method, route.target, route.body, headers);
        // ASSERT ends the whole test here: the steps below parse the body, and an error reply
        // would only produce misleading follow-up failures.
        ASSERT_EQ(r.status, 200) << r.body;
        ASSERT_FALSE(r.body.empty());
        // Position 0 means that the header begins with the expected type; a match further in, or
        // none, gives another number.
        EXPECT_EQ(r.headers.at("content-type").rfind(route.replyType, 0), 0u) << r.headers.at("content-type");
        // The route that answered is named, and it is the request's method or one for every method.
        const std::string named = r.headers.count("x-devservice-route") ? r.headers.at("x-devservice-route") : "";
        // A reply without the header leaves named empty, which fits neither prefix and so fails.
        // The space after the method makes the whole word count.
        EXPECT_TRUE(named.rfind(route.method + " ", 0) == 0 || named.rfind("* ", 0) == 0) << named;
        // Pictures and the plain-text clock are finished at this point; they have no JSON to walk.
        if (route.replyType != "application/json")
            continue;
        // A refusal can come with status 200 and a code in the body, so the raw text is searched
        // too. The pattern catches any errcode that starts with 4, such as 403 or 404, and lets 0
        // and 1 pass.
        EXPECT_EQ(r.body.find("errcode\":4"), std::string::npos);
        const Poco::Dynamic::Var doc = parseJson(r.body);
        for (const Check &check : route.checks) {
            bool found = false;
            const Poco::Dynamic::Var v = pointerGet(doc, check.first, found);
            // Without a value there is no type to judge, so a missing pointer stops the test and
            // shows the start of the body. A wrong type is an EXPECT, which lets the remaining
            // checks still report.
            ASSERT_TRUE(found) << check.first << " in " << r.body.substr(0, 400);
            EXPECT_TRUE(hasType(v, check.second)) << check.first << " is not of type " << check.second;
        }
        for (const auto &text : route.texts) {
            bool found = false;
            const Poco::Dynamic::Var v = pointerGet(doc, text.first, found);
            // The type is tested before the conversion, because convert would turn a number 0 into
            // "0" and hide that the client receives a number.
            ASSERT_TRUE(found && v.isString()) << text.first;
            EXPECT_EQ(v.convert<std::string>(), text.second) << text.first;
        }
        // The root has no name, so it is passed with an empty key, which is not among the id keys.
        collect(doc, "", ids, pictures, service->origin());
    }

    // What the replies name is served.
    EXPECT_FALSE(pictures.empty());
    // Guarded by the check above: with an empty set this loop would pass without having requested
    // anything.
    for (const std::string &picture : pictures) {
        const devtest::Response r = devtest::get(port(), picture);
        EXPECT_EQ(r.status, 200) << picture;
        // A missing header yields 1, which differs from the expected 0, so it is reported as a
        // failure of this picture.
        EXPECT_EQ(r.headers.count("content-type") ? r.headers.at("content-type").rfind("image/", 0) : 1u, 0u) << picture;
    }
    // An id is a video, a set or a channel (the angles of an event name channels by "guid").
    EXPECT_TRUE(ids.count("V1201") && ids.count("VS02") && ids.count("ketu5"));
    // Each gathered id has to resolve on at least one of three lookups; which one is not recorded,
    // since keys like "guid" do not tell the kind.
    for (const std::string &id : ids) {
        // The lookups stop at the first 200: a video costs one request, a set two and a channel
        // three.
        const bool served = devtest::get(port(), "/video/videoinfoByGuid?serviceId=roveda&guid=" + id).status == 200
            || devtest::get(port(), "/newVideoset/getVideoAlbumInfoByVmsId?serviceId=roveda&id=" + id).status == 200
            || devtest::get(port(), "/epg/getChInfoById?serviceId=roveda&id=" + id).status == 200;
        EXPECT_TRUE(served) << id;
    }
}

TEST_F(ShapesTest, HomeGridEntriesHoldTextsAndAKnownType)
{
    // The client turns every scalar into text and fails the load on null; it knows types 1 to 4.
    const JArray list = devtest::get(port(), "/json2015/personal/cainixihuan/index.json").object()->getObject("data")->getArray("list");
    // ASSERT, because the loop and its getObject calls rely on the entries being there.
    ASSERT_EQ(list->size(), 10u);
    std::set<std::string> types;
    for (unsigned i = 0; i < list->size(); ++i) {
        const JObject entry = list->getObject(i);
        // isString is false for null as well as for numbers and booleans, so this one test covers
        // both of the client's demands.
        for (const auto &item : *entry)
            EXPECT_TRUE(item.second.isString()) << i << " " << item.first;
        types.insert(entry->getValue<std::string>("vtype"));
    }
    // Equality of the sets works both ways: a missing type fails, and so does a fifth one. Repeats
    // among the ten entries collapse.
    EXPECT_EQ(types, (std::set<std::string>{"1", "2", "3", "4"}));
}

TEST_F(ShapesTest, VideoInformationHoldsOnlyTextsAndNeverTheErrorKey)
{
    // Runs over the service's own list of videos, so a video added to the data is covered without
    // touching the test.
    for (const Video &v : service->data.videos) {
        SCOPED_TRACE(v.id);
        const devtest::Response r = devtest::get(port(), "/video/videoinfoByGuid?guid=" + v.id + "&serviceId=roveda");
        ASSERT_EQ(r.status, 200);
        // Searched in the raw body, so the word is noticed at any depth.
        EXPECT_EQ(r.body.find("errcode"), std::string::npos);
        const JObject info = r.object();
        for (const auto &item : *info)
            EXPECT_TRUE(item.second.isString()) << item.first;
    }
    // An id the service does not have is told by status 404 alone; its body must be free of the
    // error key too.
    const devtest::Response unknown = devtest::get(port(), "/video/videoinfoByGuid?guid=V9999&serviceId=roveda");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body.find("errcode"), std::string::npos);
}

TEST_F(ShapesTest, ServerClockFollowsTheClockRoute)
{
    // The route answers with bare seconds as text, which stoll turns into a number for the
    // subtraction.
    const int64_t before = std::stoll(devtest::get(port(), "/timestamp.php").body);
    ASSERT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":3600}").status, 200);
    const int64_t after = std::stoll(devtest::get(port(), "/timestamp.php").body);
    // Time runs on between the two reads. Within the same second the difference is exactly 3600;
    // the upper bound leaves up to nine seconds for a slow machine.
    EXPECT_GE(after - before, 3600);
    EXPECT_LT(after - before, 3610);
    // An offset that is not a number has to be refused with 400.
    EXPECT_EQ(devtest::postJson(port(), "/_dev/clock", "{\"offsetSeconds\":\"x\"}").status, 400);
}

TEST_F(ShapesTest, ConfigRouteSetsAndRemovesServedKeysAndSwitchesTheUpdateKnob)
{
    // Both lambdas request the configuration anew on each call, so the checks see what is served
    // at that moment and not an earlier copy.
    auto main = [] {
        return devtest::get(port(), "/orvapcvip/global/mac/config.json").object()->getObject("data")->getObject("main");
    };
    auto ranges = [] {
        return devtest::get(port(), "/orva/mac_update_config.txt").object()->getObject("result")->getArray("version_range");
    };
    // The starting point: without the knob no version range is served, so the one found later
    // comes from the change.
    EXPECT_EQ(ranges()->size(), 0u);
    // One request covers four cases: a text replaces a served key, null removes one, an unknown
    // name is added, and "dev.update" switches the service's behaviour without being served
    // itself.
    ASSERT_EQ(devtest::postJson(port(), "/_dev/config",
                                "{\"ad_enable\":\"false\",\"chat_enable\":null,\"new_key\":\"1\",\"dev.update\":\"forced\"}")
                  .status,
              200);
    const JObject changed = main();
    EXPECT_EQ(changed->getValue<std::string>("ad_enable"), "false");
    EXPECT_FALSE(changed->has("chat_enable"));
    EXPECT_EQ(changed->getValue<std::string>("new_key"), "1");
    EXPECT_FALSE(changed->has("dev.update"));
    // The knob shows up on another route: "forced" makes the update check list a single range of
    // type "2".
    ASSERT_EQ(ranges()->size(), 1u);
    EXPECT_EQ(ranges()->getObject(0)->getValue<std::string>("type"), "2");
    // Values are texts or null; a JSON boolean is refused even though the key exists.
    EXPECT_EQ(devtest::postJson(port(), "/_dev/config", "{\"ad_enable\":true}").status, 400);
    // The reset must undo all kinds of change: the replaced text is back, the removed key is there
    // again and the update knob is off.
    ASSERT_EQ(devtest::postJson(port(), "/_dev/reset", "{}").status, 200);
    EXPECT_EQ(main()->getValue<std::string>("ad_enable"), "true");
    EXPECT_TRUE(main()->has("chat_enable"));
    EXPECT_EQ(ranges()->size(), 0u);
}

} // namespace
