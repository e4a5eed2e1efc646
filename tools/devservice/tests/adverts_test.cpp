// Adverts: the slot table, each slot's reply in the shape the client reads, the advert cookie
// and the impression reports.
#include "tools/devservice/tests/testservice.h"

using namespace devservice;

namespace {

class AdvertsTest : public devtest::ServiceTest
{
};

bool isText(const JObject &o, const char *key)
{
    // The type is tested as well as the presence, because getValue<std::string> would also turn a
    // number into text and so hide a wrong type.
    return o->has(key) && o->get(key).isString();
}

TEST_F(AdvertsTest, SlotTableNamesServedSlotsWithTheClientsPlaceholders)
{
    const JObject table = devtest::get(port(), "/nettv/adp/online/new/adlist_newMerge_pc.js").object()->getObject("orva_pc");
    ASSERT_EQ(table->size(), 14u);
    const std::string base = service->origin() + "/ad/slot/";
    // Walks the table by name, so the slot's name decides which placeholders its address must
    // carry. Names that start with neither "vod" nor "live" are only checked for their address and
    // for being served.
    for (const auto &item : *table) {
        SCOPED_TRACE(item.first);
        const std::string url = item.second.convert<std::string>();
        ASSERT_EQ(url.rfind(base + item.first, 0), 0u) << url;
        const bool live = item.first.rfind("live", 0) == 0;
        if (item.first.rfind("vod", 0) == 0) {
            // The braces must arrive untouched, since it is the client that puts the values in.
            EXPECT_EQ(url.substr(url.find('?')), "?c={catalog}&vs={videosetid}&v={videoid}&d={duration}&ud={ud}");
        }
        if (live) {
            EXPECT_EQ(url.substr(url.find('?')), "?ch={channel}&ud={ud}");
        }
        // Cuts the path out between the origin and the question mark. With an origin of 21
        // characters and the question mark at 33, the count is 12, which gives "/ad/slot/pop". An
        // address without a question mark is taken to its end.
        const std::string path = url.substr(service->origin().size(), url.find('?') == std::string::npos ? std::string::npos
                                                                                                         : url.find('?') - service->origin().size());
        EXPECT_EQ(devtest::get(port(), path + "?ud=x", {{"Cookie", ""}}).status, 200) << path;
    }
    const JArray loading = devtest::get(port(), "/orva2019/startimg/startimg.json").object()->getArray("data");
    const std::string picture = loading->getObject(0)->getValue<std::string>("url");
    const devtest::Response jpeg = devtest::get(port(), picture.substr(service->origin().size()));
    EXPECT_EQ(jpeg.status, 200);
    EXPECT_EQ(jpeg.headers.at("content-type"), "image/jpeg");
}

TEST_F(AdvertsTest, EachSlotAnswersInItsShape)
{
    // The same query goes to every slot in the table, the live ones included.
    const std::string vod = "?c=C1&vs=VS01&v=V1101&d=120&ud=u&_fc=x&_sc=y";
    // Pairs each slot with a check of its own, because the replies share no common shape. An
    // ASSERT that fails inside a check leaves only that function, and the loop goes on to the
    // cookie.
    const struct
    {
        const char *slot;
        std::function<void(const devtest::Response &)> check;
    } cases[] = {
        {"vodAdCall", [](const devtest::Response &r) {
             // The reply is a JSON array at the top level, so it is parsed here instead of through
             // object(), which the slots with a single object use.
             const JArray list = parseJson(r.body).extract<JArray>();
             ASSERT_EQ(list->size(), 1u);
             const JObject ad = list->getObject(0);
             EXPECT_EQ(ad->getValue<std::string>("guid"), "AD01");
             EXPECT_EQ(ad->getValue<std::string>("duration"), "8"); // the clip as encoded in tiny
             EXPECT_EQ(ad->getValue<std::string>("eventype"), "miaozhen");
             const JArray events = ad->getArray("events");
             ASSERT_EQ(events->size(), 2u);
             EXPECT_EQ(events->getObject(0)->getValue<std::string>("time"), "1");
             // The time -1 belongs to the report for the end of the clip: the last test follows
             // this same event to an address ending in "/end".
             EXPECT_EQ(events->getObject(1)->getValue<std::string>("time"), "-1");
             EXPECT_TRUE(isText(events->getObject(1), "url"));
         }},
        {"liveAdCall", [](const devtest::Response &r) {
             const JObject ad = parseJson(r.body).extract<JArray>()->getObject(0);
             EXPECT_EQ(ad->getValue<std::string>("guid"), "AD02");
             EXPECT_EQ(ad->getValue<std::string>("duration"), "4");
             EXPECT_EQ(ad->getValue<std::string>("eventype"), "admaster");
             EXPECT_EQ(ad->getArray("events")->size(), 1u);
         }},
        {"vodAdAfter", [](const devtest::Response &r) {
             EXPECT_EQ(parseJson(r.body).extract<JArray>()->getObject(0)->getValue<std::string>("guid"), "AD02");
         }},
        {"vodAdPause", [](const devtest::Response &r) {
             const JObject o = r.object();
             EXPECT_EQ(o->getValue<std::string>("type"), "jpg");
             EXPECT_TRUE(isText(o, "url") && isText(o, "click") && isText(o, "eventype"));
             EXPECT_TRUE(o->isArray("events"));
         }},
        {"liveAdBanner", [](const devtest::Response &r) {
             const JObject o = r.object();
             for (const char *key : {"bannertype", "bannerurl", "cornertype", "cornerurl", "click", "eventype"})
                 EXPECT_TRUE(isText(o, key)) << key;
         }},
        {"vodPlaylistBottomBanner", [](const devtest::Response &r) {
             // This slot is answered with markup to be shown as it is, not with JSON.
             EXPECT_EQ(r.headers.at("content-type").rfind("text/html", 0), 0u);
             EXPECT_EQ(r.body.rfind("<a ", 0), 0u);
         }},
        {"livexuanfuIcon", [](const devtest::Response &r) {
             EXPECT_TRUE(isText(r.object(), "imgurl") && isText(r.object(), "clickurl"));
         }},
        {"vodAdText", [](const devtest::Response &r) {
             const JObject o = r.object();
             ASSERT_TRUE(o->isArray("text0") && o->isArray("text1"));
             EXPECT_EQ(o->getArray("text1")->size(), 2u);
             EXPECT_TRUE(isText(o->getArray("text0")->getObject(0), "clkurl"));
         }},
        {"pop", [](const devtest::Response &r) { EXPECT_TRUE(isText(r.object(), "type") && isText(r.object(), "url")); }},
        {"qidongtu", [](const devtest::Response &r) {
             const JObject o = r.object();
             EXPECT_TRUE(isText(o, "click") && isText(o, "url"));
             const JArray events = o->getArray("events");
             // Five reports, one for each time from 1 to 5: the entry at index 0 has time 1, the
             // one at index 4 time 5.
             ASSERT_EQ(events->size(), 5u);
             for (unsigned i = 0; i < events->size(); ++i)
                 EXPECT_EQ(events->getObject(i)->getValue<std::string>("time"), std::to_string(i + 1));
         }},
    };
    // Starting from 0, the first slot must receive cookie 1 and the tenth cookie 10. A slot
    // request added inside the loop would break the count.
    int lastCookie = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        const devtest::Response r = devtest::get(port(), std::string("/ad/slot/") + c.slot + vod, {{"Cookie", ""}});
        ASSERT_EQ(r.status, 200);
        ASSERT_FALSE(r.body.empty());
        c.check(r);
        // The advert cookie counts up from one slot request to the next.
        const std::string cookie = r.headers.at("set-cookie");
        ASSERT_EQ(cookie.rfind("adck=", 0), 0u) << cookie;
        // Skips the 5 characters of "adck="; stoi then stops at the first character that is not a
        // digit, so attributes behind the number do no harm.
        const int n = std::stoi(cookie.substr(5));
        EXPECT_EQ(n, lastCookie + 1);
        lastCookie = n;
    }
}

TEST_F(AdvertsTest, PictureAddressesOfTheSlotsAreServed)
{
    for (const char *slot : {"vodAdPause", "vodAdBanner", "vodxuanfuIcon", "pop", "qidongtu"}) {
        const std::string body = devtest::get(port(), std::string("/ad/slot/") + slot).body;
        const std::string origin = service->origin();
        // Searches the raw text of the reply, so a picture is found under whichever key it stands.
        // Each address runs up to its closing quote, and the next search starts one character past
        // the last match.
        for (size_t at = body.find(origin + "/img/"); at != std::string::npos; at = body.find(origin + "/img/", at + 1)) {
            const std::string path = body.substr(at + origin.size(), body.find('"', at) - at - origin.size());
            const devtest::Response r = devtest::get(port(), path);
            EXPECT_EQ(r.status, 200) << path;
            EXPECT_EQ(r.headers.at("content-type"), "image/jpeg") << path;
        }
    }
}

TEST_F(AdvertsTest, ImpressionReportsAreAnsweredAndLoggedWithTheirUserAgent)
{
    const JArray events = parseJson(devtest::get(port(), "/ad/slot/vodAdCall").body).extract<JArray>()->getObject(0)->getArray("events");
    const std::string url = events->getObject(1)->getValue<std::string>("url");
    const std::string path = url.substr(service->origin().size());
    // Asks with a path that matches no request, just to learn the number the log will give next.
    // Reading from there later leaves out everything that was logged before the report.
    const int64_t before = devtest::get(port(), "/_dev/requests?since=0&path=/none").object()->getValue<int64_t>("next");
    const devtest::Response r = devtest::get(port(), path, {{"User-Agent", "Report-Agent/1.0"}, {"Cookie", "adck=7"}});
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.empty());
    // The path works as a filter that also takes longer paths, as the entry found is for
    // "/ad/monitor/AD01/end". Exactly one entry shows that the report was logged once.
    const JArray items = devtest::get(port(), "/_dev/requests?since=" + std::to_string(before) + "&path=/ad/monitor/").object()->getArray("items");
    ASSERT_EQ(items->size(), 1u);
    const JObject entry = items->getObject(0);
    EXPECT_EQ(entry->getValue<std::string>("path"), "/ad/monitor/AD01/end");
    EXPECT_EQ(entry->getValue<std::string>("userAgent"), "Report-Agent/1.0");
    // The log keeps the cookies by name, so the report can be tied to the advert cookie it was
    // sent with.
    EXPECT_TRUE(entry->getObject("cookies")->has("adck"));
}

} // namespace
