// Signed requests: like "crc", suggestion "signature", and the record service's app id and session.
#include "tools/devservice/crypto.h"
#include "tools/devservice/tests/testservice.h"

using namespace devservice;

namespace {

// Builds the signatures in the test itself from the service's deployment values, so a change in
// how the service composes the signed text shows up as a refusal.
class SignatureTest : public devtest::ServiceTest
{
protected:
    static std::string value(const char *name) { return service->data.deploymentValue(name); }
    // The order of ids counts, as they are hashed one after another. A logged-out user is an empty
    // text that keeps its colon: "" with V1001 gives KEYPRE::V1001:KEYCODE, while 10001 with V1002
    // gives KEYPRE:10001:V1002:KEYCODE.
    static std::string crc(const std::string &user, const std::vector<std::string> &ids)
    {
        // KEYPRE ":" user id, ":" each id, ":" KEYCODE, lower-case MD5.
        std::string text = value("like_key_pre") + ":" + user;
        for (const std::string &id : ids)
            text += ":" + id;
        return crypto::md5Hex(text + ":" + value("like_key_code"));
    }
    // Returns the bare verifycode; callers put "verifycode=" in front for the Cookie header. The
    // user name goes into the JSON text unescaped, so it must hold no quotes or backslashes.
    static std::string session(const char *user)
    {
        return devtest::postJson(port(), "/_dev/session", std::string("{\"user\":\"") + user + "\"}")
            .object()->getValue<std::string>("verifycode");
    }
    // q must arrive already percent-encoded, exactly as it will stand in the request; nothing is
    // encoded here.
    static std::string suggestSignature(const std::string &apiSign, const std::string &q)
    {
        return crypto::md5Hex("api_sign&" + apiSign + "&app_key&" + value("suggest_app_key") + "&q&" + q + "&"
                              + value("suggest_secret"));
    }
};

// Alters one character in the middle, index 16 of a 32-digit MD5. 'a' becomes 'b' and everything
// else becomes 'a', so the result always differs yet keeps its length and hex form. The text must
// not be empty.
std::string changeOne(std::string text)
{
    text[text.size() / 2] = text[text.size() / 2] == 'a' ? 'b' : 'a';
    return text;
}

TEST_F(SignatureTest, LikeRequestsNeedTheCrcOfTheSessionUserAndTheIds)
{
    // One session serves both logged-in cases, so the like given in the second is visible to the
    // view in the third.
    const std::string cookie = session("demo");
    // The cases build on each other and must keep their order: V1001 is liked without a session,
    // V1002 as demo, and the third case then reads the states of both. ids must repeat the guid
    // values of query in the same order, since they are what gets signed.
    const struct
    {
        const char *name;
        bool loggedIn;
        std::vector<std::string> ids;
        std::string query;
    } cases[] = {
        {"logged out, like one id", false, {"V1001"}, "/ktyy?cmd=like&guid=V1001"},
        {"logged in, like one id", true, {"V1002"}, "/ktyy?cmd=like&guid=V1002"},
        {"logged in, view three ids", true, {"V1001", "V1002", "V1101"}, "/ktyy?cmd=view&guid=V1001&guid=V1002&guid=V1101&usrid=10001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> headers;
        if (c.loggedIn)
            headers.emplace_back("Cookie", "verifycode=" + cookie);
        // The signed user is the one of the session, or an empty text when no cookie is sent.
        const std::string good = crc(c.loggedIn ? "10001" : "", c.ids);
        const devtest::Response served = devtest::get(port(), c.query + "&crc=" + good, headers);
        ASSERT_EQ(served.status, 200);
        const JObject o = served.object();
        // Both commands share the loop: a view answers with "likelist", a like with a bare
        // errcode.
        if (o->has("likelist")) {
            const JArray list = o->getArray("likelist");
            // The entries are expected in the order of the request, so index 0 is V1001 and index
            // 1 is V1002 below.
            ASSERT_EQ(list->size(), c.ids.size());
            EXPECT_EQ(list->getObject(1)->getValue<int>("already"), 1); // liked in the case before
            EXPECT_EQ(list->getObject(0)->getValue<int>("already"), 0); // liked while logged out only
            EXPECT_TRUE(list->getObject(0)->get("like").isInteger());
        } else {
            EXPECT_EQ(served.body, "{\"errcode\":0}");
        }
        // The same request with one digit of the crc changed. This route refuses with status 200
        // and errcode 1, so the body has to be checked.
        const devtest::Response refused = devtest::get(port(), c.query + "&crc=" + changeOne(good), headers);
        EXPECT_EQ(refused.status, 200);
        EXPECT_EQ(refused.body, "{\"errcode\":1}");
        // Signed for one user, sent by another: refused too.
        const std::string other = crc(c.loggedIn ? "" : "10001", c.ids);
        // Swaps the users: the logged-out case is signed for 10001, the logged-in ones for nobody.
        EXPECT_EQ(devtest::get(port(), c.query + "&crc=" + other, headers).body, "{\"errcode\":1}");
    }
}

TEST_F(SignatureTest, SuggestionsNeedTheSignatureOverTheEncodedQuery)
{
    const std::string apiSign = ",," + std::to_string(service->clock.nowSeconds());
    const std::string q = "%E6%96%B0%E9%97%BB"; // "新闻", as the client encodes it
    const std::string signature = suggestSignature(apiSign, q);
    // Stops before q and signature, so that the cases below can append altered ones.
    const std::string base = "/service/orva_suggest.php?api_sign=" + apiSign + "&app_key=" + value("suggest_app_key");
    const devtest::Response served = devtest::get(port(), base + "&q=" + q + "&signature=" + signature);
    ASSERT_EQ(served.status, 200);
    const Poco::Dynamic::Var list = parseJson(served.body);
    // The type is asserted first because extract throws when the root is something other than an
    // array.
    ASSERT_EQ(list.type(), typeid(JArray));
    const JArray names = list.extract<JArray>();
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(names->size(), 2u);
    for (unsigned i = 0; i < names->size(); ++i)
        EXPECT_EQ(names->getObject(i)->getValue<std::string>("name").rfind("新闻", 0), 0u);

    // Each row alters one item of the request that was just served and keeps the old signature or
    // damages it, so the refusal comes down to that item.
    const struct
    {
        const char *name;
        std::string target;
    } refused[] = {
        {"q changed", base + "&q=%E6%96%B0&signature=" + signature},
        {"api_sign changed", "/service/orva_suggest.php?api_sign=,,1&app_key=" + value("suggest_app_key") + "&q=" + q
                                 + "&signature=" + signature},
        {"signature changed", base + "&q=" + q + "&signature=" + changeOne(signature)},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        const devtest::Response r = devtest::get(port(), c.target);
        // Unlike the like route, this one refuses with the HTTP status as well as with errcode in
        // the body.
        EXPECT_EQ(r.status, 403);
        EXPECT_EQ(r.object()->getValue<int>("errcode"), 403);
    }
}

TEST_F(SignatureTest, RecordRequestsNeedTheAppIdAndAKnownSession)
{
    const std::string cookie = "verifycode=" + session("demo");
    const std::string appid = value("usercenter_app_id");
    const std::string list = "/openapi/v2/video/records?page_no=1&page_size=50&timestamp=1&appid=";
    // The verdict is read from "code" in the body, which is a text here: "0" when served, "403" or
    // "401" when refused.
    EXPECT_EQ(devtest::get(port(), list + appid, {{"Cookie", cookie}}).object()->getValue<std::string>("code"), "0");
    // A good session does not make up for a wrong app id.
    EXPECT_EQ(devtest::get(port(), list + "WRONGAPPID000001", {{"Cookie", cookie}}).object()->getValue<std::string>("code"), "403");
    // The app id is right and the verifycode has the form of one, but no session was opened under
    // it. Sending no cookie, as below, gets the same code.
    EXPECT_EQ(devtest::get(port(), list + appid, {{"Cookie", "verifycode=0123456789abcdef0123456789abcdef"}})
                  .object()->getValue<std::string>("code"),
              "401");
    EXPECT_EQ(devtest::get(port(), list + appid).object()->getValue<std::string>("code"), "401");
}

// With --lax-signatures the same requests are served and the verdict is logged.
class LaxSignatureTest : public ::testing::Test
{
protected:
    // A service of its own, since the option has to be set before the service is built; the one
    // used by the strict cases is left alone.
    static void SetUpTestSuite()
    {
        Options o = devtest::testOptions();
        o.laxSignatures = true;
        lax = std::make_unique<Service>(o);
        lax->start();
    }
    // Ends the service together with the suite instead of leaving it to static destruction at
    // program exit.
    static void TearDownTestSuite() { lax.reset(); }
    static inline std::unique_ptr<Service> lax;
};

TEST_F(LaxSignatureTest, ServesMismatchesAndLogsTheVerdict)
{
    const int port = lax->httpPort();
    // No cookie and a crc that cannot be an MD5, yet the like is answered as a success.
    EXPECT_EQ(devtest::get(port, "/ktyy?cmd=like&guid=V1001&crc=0000").body, "{\"errcode\":0}");
    const std::string cookie = "verifycode="
        + devtest::postJson(port, "/_dev/session", "{\"user\":\"demo\"}").object()->getValue<std::string>("verifycode");
    // The session is valid and only the app id is wrong, so the mismatch logged for it is the app
    // id's.
    const devtest::Response records = devtest::get(port, "/openapi/v2/video/records?appid=WRONGAPPID000001&page_no=1&page_size=50&timestamp=1",
                                                   {{"Cookie", cookie}});
    EXPECT_EQ(records.status, 200);
    EXPECT_EQ(records.object()->getValue<std::string>("code"), "0");
    const devtest::Response suggest = devtest::get(port, "/service/orva_suggest.php?api_sign=,,1&app_key=x&q=%E5%BD%92&signature=bad");
    EXPECT_EQ(suggest.status, 200);
    EXPECT_NE(suggest.body.find("归途"), std::string::npos);
    // Read after the three requests above, each of which must have left its own message; being
    // served is only half of what lax mode promises.
    const std::string log = toJson(lax->log.query(0, ""));
    EXPECT_NE(log.find("crc mismatch (lax)"), std::string::npos);
    EXPECT_NE(log.find("signature mismatch (lax)"), std::string::npos);
    EXPECT_NE(log.find("appid mismatch (lax)"), std::string::npos);
    // The time is current, so that vc is the one item the live request gets wrong.
    const std::string tsp = std::to_string(lax->clock.nowSeconds());
    const devtest::Response live = devtest::get(port, "/api2/live.do?channel=ketu1&client=orva&im=0&tsp=" + tsp
                                                          + "&uid=u&vc=BAD&vn=1036");
    EXPECT_EQ(live.status, 200);
    EXPECT_EQ(live.object()->getValue<std::string>("status"), "1");
    EXPECT_NE(toJson(lax->log.query(0, "/api2/")).find("vc mismatch (lax)"), std::string::npos);
}

} // namespace
