// The record service: favourites, history and subscriptions, per user.
#include "tools/devservice/tests/testservice.h"

using namespace devservice;

namespace {

// Speaks to the record service as a logged-in client would: session() yields a cookie, call()
// sends one request with it, rows() reads a list and ids() reduces that list to one comparable
// field.
class RecordsTest : public devtest::ServiceTest
{
protected:
    // Opens a session for the named user through the development route and returns it as the ready
    // text of a Cookie header.
    static std::string session(const char *user)
    {
        return "verifycode="
            + devtest::postJson(port(), "/_dev/session", std::string("{\"user\":\"") + user + "\"}")
                  .object()->getValue<std::string>("verifycode");
    }
    static std::string appid() { return service->data.deploymentValue("usercenter_app_id"); }
    // Sends one record request; GET parameters go in the query, others in a form body.
    static devtest::Response call(const std::string &cookie, const std::string &method, const std::string &path,
                                  const std::string &fields)
    {
        // The time comes from the service's own clock, not from the system's, so the request
        // agrees with the time the service goes by.
        const std::string common = "appid=" + appid() + "&timestamp=" + std::to_string(service->clock.nowSeconds());
        // Without fields no trailing "&" is added, so a delete of all rows sends only the common
        // parameters.
        const std::string all = fields.empty() ? common : common + "&" + fields;
        if (method == "GET")
            return devtest::request(port(), method, path + "?" + all, {}, {{"Cookie", cookie}});
        return devtest::request(port(), method, path, all,
                                {{"Cookie", cookie}, {"Content-Type", "application/x-www-form-urlencoded"}});
    }
    // Fetches a list and checks its envelope on the way. The checks are EXPECT because gtest's
    // ASSERT works only in functions that return nothing; the result code is compared as text,
    // "0".
    static JArray rows(const std::string &cookie, const std::string &path, const std::string &query = {})
    {
        const devtest::Response r = call(cookie, "GET", path, query);
        EXPECT_EQ(r.status, 200);
        const JObject o = r.object();
        EXPECT_EQ(o->getValue<std::string>("code"), "0");
        return o->getObject("data")->getArray("rows");
    }
    // Keeps the order of the list, so comparing the result checks the order of the rows as well as
    // their presence. Converting to text lets one helper read keys stored as numbers or as
    // strings.
    static std::vector<std::string> ids(const JArray &list, const char *key = "id")
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list->size(); ++i)
            out.push_back(list->getObject(i)->get(key).convert<std::string>());
        return out;
    }
};

const char *kFavourites = "/openapi/v2/collect/records";
const char *kFavourite = "/openapi/v2/collect/record";
const char *kHistories = "/openapi/v2/video/records";
const char *kHistory = "/openapi/v2/video/record";
const char *kSubscriptions = "/openapi/v2/subscribe/records";
const char *kSubscription = "/openapi/v2/subscribe/record";
// %2C is an encoded comma: the last parameter asks for types 1,2,3,4,5,6 in one list.
const char *kAllTypes = "page_no=1&page_size=1000&source_type=1%2C2%2C3%2C4%2C5%2C6";

TEST_F(RecordsTest, DemoStartsWithItsSeededRows)
{
    const std::string demo = session("demo");
    const JArray favourites = rows(demo, kFavourites, kAllTypes);
    ASSERT_EQ(ids(favourites, "source_id"), (std::vector<std::string>{"V1001", "VS01"}));
    // Here and below the JSON type is checked apart from the value: source_type and video_length
    // must be numbers, while play_time must be a string.
    EXPECT_TRUE(favourites->getObject(0)->get("source_type").isInteger());
    EXPECT_EQ(favourites->getObject(1)->getValue<int>("source_type"), 2);
    const JArray history = rows(demo, kHistories, "page_no=1&page_size=50");
    ASSERT_EQ(ids(history, "video_id"), (std::vector<std::string>{"V1001", "V1101"}));
    EXPECT_EQ(history->getObject(0)->getValue<std::string>("play_position"), "125");
    EXPECT_TRUE(history->getObject(0)->get("video_length").isInteger());
    EXPECT_TRUE(history->getObject(0)->get("play_time").isString());
    const JArray subscriptions = rows(demo, kSubscriptions, "page_no=1&page_size=1000");
    ASSERT_EQ(subscriptions->size(), 1u);
    const JObject s = subscriptions->getObject(0);
    // The id ends in start time and channel: 20:00 on ketu1. The day before them is left out of
    // the comparison, as it is for the begin time below.
    EXPECT_NE(s->getValue<std::string>("channel_id").find("2000ketu1"), std::string::npos);
    // Drops the ten characters of the date and the space behind it: "2026-01-01 20:00:00" becomes
    // "20:00:00".
    EXPECT_EQ(s->getValue<std::string>("item_begin_time").substr(11), "20:00:00");
    EXPECT_EQ(s->getValue<std::string>("channel_name"), "Ketu-1 综合");
}

// The steps are one story, not separate cases: each expects the rows its forerunners left, so
// their order matters. Favourites begin as F1 and F2, the add makes F3, deleting F1 leaves F2 and
// F3, and deleting type 2 leaves F3.
TEST_F(RecordsTest, WritesChangeOnlyTheRowsTheyName)
{
    const std::string demo = session("demo");
    const struct
    {
        const char *name;
        const char *method;
        const char *path;
        // Already form-encoded, since call() joins it to the request unchanged: percent escapes
        // for UTF-8 text and colons, "+" for a space.
        std::string fields;
        const char *listPath;
        std::string listQuery;
        std::vector<std::string> expected; // ids (or video ids for history) listed afterwards
        // The field that names a row in expected. History is compared by video, which shows that
        // playing V1001 again moves its row to the end instead of adding a second one.
        const char *listKey;
    } steps[] = {
        {"add a favourite", "PUT", kFavourite,
         "source_id=V1301&source_logo=x&source_title=%E7%89%87%E8%8A%B1&source_type=1&source_url=&source_video_id=",
         kFavourites, kAllTypes, {"F1", "F2", "F3"}, "id"},
        {"list one type", "GET", kFavourites, kAllTypes, kFavourites, "page_no=1&page_size=1000&source_type=2", {"F2"}, "id"},
        {"delete one favourite", "DELETE", kFavourite, "id=F1", kFavourites, kAllTypes, {"F2", "F3"}, "id"},
        {"delete favourites of type 2", "DELETE", kFavourites, "source_type=2", kFavourites, kAllTypes, {"F3"}, "id"},
        {"add history", "POST", kHistory,
         "play_position=42&play_time=1767268800&video_id=V1002&video_page_url=&video_set_id=", kHistories, "", {"V1001", "V1101", "V1002"}, "video_id"},
        {"history keeps one row per video", "POST", kHistory,
         "play_position=50&play_time=1767268900&video_id=V1001&video_page_url=&video_set_id=", kHistories, "", {"V1101", "V1002", "V1001"}, "video_id"},
        {"delete one history row", "DELETE", kHistory, "video_id=V1101", kHistories, "", {"V1002", "V1001"}, "video_id"},
        {"delete all history", "DELETE", kHistories, "", kHistories, "", {}, "video_id"},
        {"add a subscription", "PUT", kSubscription,
         "channel_id=202601012000ketu5&channel_name=Ketu-5&item_begin_time=2026-01-01+20%3A00%3A00&item_end_time=2026-01-01+21%3A00%3A00"
         "&item_name=x&subscribe_time=2026-01-01+10%3A00%3A00&subscribe_url=",
         kSubscriptions, "", {"S1", "S2"}, "id"},
        {"delete one subscription", "DELETE", kSubscription, "id=S1", kSubscriptions, "", {"S2"}, "id"},
        {"delete all subscriptions", "DELETE", kSubscriptions, "", kSubscriptions, "", {}, "id"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        const devtest::Response r = call(demo, step.method, step.path, step.fields);
        // ASSERT ends the test here, because after a failed write the later steps would compare
        // against rows that never came about.
        ASSERT_EQ(r.status, 200) << r.body;
        // Rows that share a path are told apart by their method.
        EXPECT_EQ(r.headers.at("x-devservice-route"), std::string(step.method) + " " + step.path);
        EXPECT_EQ(r.object()->getValue<std::string>("code"), "0");
        // Reads the list back with a request of its own, so the effect of the write is checked and
        // not just its reply.
        EXPECT_EQ(ids(rows(demo, step.listPath, step.listQuery), step.listKey), step.expected);
    }
    // The reply to an add names the new row.
    const devtest::Response added = call(demo, "PUT", kFavourite, "source_id=V1002&source_type=1");
    // Numbers are not used again: F3 is the only favourite left, yet the new one becomes F4.
    EXPECT_EQ(added.object()->getObject("data")->getValue<std::string>("id"), "F4");
    const devtest::Response subscribed = call(demo, "PUT", kSubscription, "channel_id=x");
    // The same holds for an empty list. S1 and S2 are both deleted by now, and the next
    // subscription is still S3, named under "number" instead of "id".
    EXPECT_EQ(subscribed.object()->getObject("data")->getValue<std::string>("number"), "S3");
}

// Keeps two sessions open at once, so a mix-up of the users' rows would show. The reset comes last
// because it makes both cookies worthless.
TEST_F(RecordsTest, UsersSeeOnlyTheirOwnRowsAndResetRestoresTheSeeds)
{
    const std::string demo = session("demo");
    const std::string vip = session("vip");
    ASSERT_EQ(call(vip, "PUT", kFavourite, "source_id=V1002&source_type=1").status, 200);
    EXPECT_EQ(ids(rows(vip, kFavourites, kAllTypes), "source_id"), (std::vector<std::string>{"V1002"}));
    EXPECT_EQ(ids(rows(demo, kFavourites, kAllTypes), "source_id"), (std::vector<std::string>{"V1001", "VS01"}));
    // Deleting another user's row id changes nothing for its owner.
    ASSERT_EQ(call(vip, "DELETE", kFavourite, "id=F1").status, 200);
    // The delete is answered with 200 whether or not it found a row, so the owner's list has to
    // show that both rows are still there.
    EXPECT_EQ(rows(demo, kFavourites, kAllTypes)->size(), 2u);
    // Empties the history first, so that the two rows found after the reset must have been put
    // back by it.
    ASSERT_EQ(call(demo, "DELETE", kHistories, "").status, 200);
    EXPECT_EQ(rows(demo, kHistories)->size(), 0u);

    ASSERT_EQ(devtest::postJson(port(), "/_dev/reset", "{}").status, 200);
    // The development route takes the user by name and needs no cookie, which matters now that the
    // sessions are gone.
    const JObject state = devtest::get(port(), "/_dev/state/records?user=demo").object();
    EXPECT_EQ(state->getArray("history")->size(), 2u);
    EXPECT_EQ(state->getArray("favourites")->size(), 2u);
    EXPECT_EQ(state->getArray("subscriptions")->size(), 1u);
    // Sessions end with a reset.
    EXPECT_EQ(call(demo, "GET", kHistories, "").object()->getValue<std::string>("code"), "401");
}

} // namespace
