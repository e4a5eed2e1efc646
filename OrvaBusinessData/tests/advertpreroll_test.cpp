/*
 * Drives getPreAdInfo() against two local HTTP servers: one serves the slot table and the slot
 * replies, the other (vdn) turns an advert id into a stream address. A test publishes a slot table
 * with setSlots(), scripts the replies, sets the video length and passes a media description, then
 * checks the returned list and the requests the servers recorded. The length is held by the advert
 * object, not by the description, so it has to be set before the call and stays for later calls.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/advertfixture.h"

#include <QJsonArray>

namespace {

// The url is empty on purpose of the checks below: an address found in the result can only have
// come from vdn. item(9) turns %1 into guid g9, which the vdn handler looks for.
const char *const kItem = R"({"guid":"g%1","url":"","type":"0","duration":"15","click":"c"})";

// Joins raw fragments as text, so a case can mix in items that are incomplete or not objects. The
// comma precedes each fragment but the first, and an empty list gives "[]".
QByteArray items(const QList<QByteArray> &list)
{
    QByteArray text = "[";
    for (int i = 0; i < list.size(); ++i)
        text += (i ? "," : "") + list[i];
    return text + "]";
}

QByteArray item(int n)
{
    return QString::fromLatin1(kItem).arg(n).toUtf8();
}

} // namespace

TEST_F(AdvertTest, PreRollGates)
{
    setSlots({{"vodAdCall", server.url("/vod?v={videoid}")}, {"liveAdCall", server.url("/live?c={channel}")}});
    server.on("GET", "/vod", testkit::FixtureReply::json(200, items({item(1)})));
    server.on("GET", "/live", testkit::FixtureReply::json(200, items({item(1)})));
    struct Case
    {
        const char *name;
        std::string description;
        long length;
        bool answered;
        int slotRequests;
    };
    // The first argument of description() is the video type: 2 on demand, 0 live, 1 look-back. On
    // demand needs 60 s, so 59 is refused and 60 passes, while live passes with length 0. The
    // other refused cases use 600, so their length cannot be the reason.
    const Case cases[] = {
        {"on demand 59 s", description(2, "A1"), 59, false, 0},
        {"on demand 60 s", description(2, "A1"), 60, true, 1},
        {"live of length 0", description(0, "A1"), 0, true, 1},
        {"look-back", description(1, "A1"), 600, false, 0},
        {"no adverts", description(2, "0"), 600, false, 0},
        {"paying user", R"({"videoType":2,"adid":"A1","bPaymentUser":true})", 600, false, 0},
        {"not json", "nope", 600, false, 0},
        {"empty", "", 600, false, 0},
    };
    for (const Case &c : cases) {
        // Clearing per case makes the counts below belong to this case alone.
        server.clearRequests();
        advert->setVideoLength(c.length);
        const std::string list = advert->getPreAdInfo(c.description);
        EXPECT_EQ(!list.empty(), c.answered) << c.name << list;
        // A refused case must not even ask for a slot; an empty result alone would not show that.
        EXPECT_EQ(count(server, "/vod") + count(server, "/live"), c.slotRequests) << c.name;
    }

    // Look-back leaves the media without adverts for the later kinds too.
    advert->getPreAdInfo(description(1, "A1"));
    // The description named "A1", yet the context ends with "0", the id that the "no adverts" case
    // passes.
    EXPECT_EQ(advert->context().catalogId, "0");
    makeBusinessObject();
    // Cleared after makeBusinessObject(), so only the pause command can add to the count.
    server.clearRequests();
    CommandResult pause = run(cmd::GetPauseAdInfo);
    ASSERT_FALSE(pause.isNull());
    EXPECT_EQ(pause->getValue<int>("SUCCESS"), 0);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(AdvertTest, PreRollItems)
{
    setSlots({{"vodAdCall", server.url("/vod?s=1")}});
    // The reply is chosen per request, so one slot list can mix items with and without a stream.
    vdn.on("GET", "/vdnad", [](const testkit::RecordedRequest &request) {
        // The advert id travels in the query; g9 has no stream, g8 no default stream.
        const QByteArray query = request.rawQuery;
        if (query.contains("g9"))
            return testkit::FixtureReply::json(200, "{}");
        if (query.contains("g8"))
            return testkit::FixtureReply::json(200, R"({"hls_url":"http://cdn.example/8.m3u8"})");
        return testkit::FixtureReply::json(200, R"({"hls_url":"http://cdn.example/a.m3u8","default_stream":"HD"})");
    });
    struct Case
    {
        const char *name;
        QByteArray reply;
        std::vector<std::string> guids; // kept, in order
    };
    // A bad item is dropped alone and the order of the rest is kept: g1, an item without guid, g3
    // gives g1, g3. A missing stream drops the item, a missing default stream does not.
    const Case cases[] = {
        {"second without guid", items({item(1), R"({"url":"","type":"0","duration":"5"})", item(3)}), {"g1", "g3"}},
        {"no duration", items({R"({"guid":"g1","url":"","type":"0"})", item(2)}), {"g2"}},
        {"no stream", items({item(9), item(2)}), {"g2"}},
        {"without default stream", items({item(8)}), {"g8"}},
        {"every item dropped", items({item(9), R"("text")"}), {}},
        {"object instead of array", item(1), {}},
        {"not json", "<html>", {}},
    };
    advert->setVideoLength(600);
    for (const Case &c : cases) {
        server.on("GET", "/vod", testkit::FixtureReply::json(200, c.reply));
        const std::string list = advert->getPreAdInfo(description(2, "A1"));
        // When nothing is left the result is an empty string, not "[]".
        if (c.guids.empty()) {
            EXPECT_EQ(list, "") << c.name;
            continue;
        }
        // The list must be compact JSON. Searching for blanks works because no value in these
        // replies contains one.
        EXPECT_EQ(list.find_first_of(" \n"), std::string::npos) << c.name << list;
        const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(list));
        ASSERT_TRUE(parsed.isArray()) << c.name << list;
        const QJsonArray array = parsed.array();
        // Has to stop the test on a mismatch, because the loop indexes c.guids by position in the
        // array.
        ASSERT_EQ(array.size(), static_cast<int>(c.guids.size())) << c.name;
        for (int i = 0; i < array.size(); ++i) {
            const QJsonObject kept = array[i].toObject();
            EXPECT_EQ(kept["guid"].toString().toStdString(), c.guids[i]) << c.name;
            EXPECT_TRUE(kept["url"].toString().endsWith(".m3u8")) << c.name;
            // For g8 the key must be absent, not present with an empty value.
            EXPECT_EQ(kept.contains("default_stream"), c.guids[i] != "g8") << c.name;
            EXPECT_EQ(kept["click"].toString(), "c") << c.name;
        }
    }
}

TEST_F(AdvertTest, PreRollSlotTableRefetchedUntilItHasTheOnDemandSlot)
{
    // The table lacks vodAdCall, so it is not kept as complete: two calls fetch /adconfig twice,
    // though the live slot they need was there the first time.
    setSlots({{"liveAdCall", server.url("/live?s=1")}});
    server.on("GET", "/live", testkit::FixtureReply::json(200, "[]"));
    advert->getPreAdInfo(description(0, "A1"));
    advert->getPreAdInfo(description(0, "A1"));
    EXPECT_EQ(count(server, "/adconfig"), 2);
    EXPECT_EQ(count(server, "/live"), 2);
}

TEST_F(AdvertTest, PreRollSlotReplyPastTheTimeOutGivesNothing)
{
    setSlots({{"vodAdCall", server.url("/vod?s=1")}});
    // The same reply is accepted in the tests above, so the empty result comes from the delay
    // alone.
    server.on("GET", "/vod", testkit::FixtureReply::json(200, items({item(1)})).withDelay(4500));
    advert->setVideoLength(600);
    EXPECT_EQ(advert->getPreAdInfo(description(2, "A1")), "");
    EXPECT_EQ(count(server, "/vod"), 1);
    // Without a slot reply in time, no stream lookup may start.
    EXPECT_EQ(count(vdn, "/vdnad"), 0);
}
