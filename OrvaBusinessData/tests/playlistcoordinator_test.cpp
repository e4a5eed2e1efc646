// The playlist coordinator: which source it asks for a saved set or column, and how often.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistlive.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"

#include <QMap>

using namespace playlisttest;

namespace {

// Adds a count of requests per path, which shows that a source was asked and that no other one
// was.
class PlaylistCoordinator : public PlaylistTest
{
protected:
    QMap<QByteArray, int> requestsByPath() const
    {
        QMap<QByteArray, int> counts;
        // QMap creates a missing entry with 0, so the first request to a path counts as 1.
        for (const testkit::RecordedRequest &request : server.requests())
            counts[request.path] += 1;
        return counts;
    }
};

// Separates an output the call never wrote from one it cleared. To a caller both may look like "no
// data", but an untouched text still holds whatever was in it before.
enum class Text { Untouched, Emptied, Written };

// Relies on the caller having filled the text with kSentinel before the call; otherwise Untouched
// could not be recognised.
void expectText(const std::string &text, Text expected)
{
    switch (expected) {
    case Text::Untouched:
        EXPECT_EQ(text, kSentinel);
        break;
    case Text::Emptied:
        EXPECT_EQ(text, "");
        break;
    case Text::Written:
        EXPECT_NE(text, kSentinel);
        EXPECT_NE(text, "");
        break;
    }
}

// The single item has its id, title, image and order. The "broken element" case below sends an
// item with the id alone, which is enough to empty the whole list.
const QByteArray kCmsDoc =
    R"({"data":{"title":"S","imgUrl":"i","brief":"b","first_time":"f","itemList":[{"itemId":"I1","title":"t","imgUrl":"p","order":"1"}]}})";
const QByteArray kVmsDoc =
    R"({"data":{"id":"VS01","title":"T","total":1,"list":[{"guid":"V1","vsetid":"VS01","title":"t"}]}})";

} // namespace

TEST_F(PlaylistCoordinator, SavedSetsAskTheirSourceAndRetryAFailedListOnce)
{
    // A good source takes two requests, one for the set and one for the list. A list that fails is
    // asked for once more, which makes three. The broken element stays at two, since there the
    // list text was emptied rather than left unwritten, and that is not retried. Set types 4, 22
    // and 25 and kind 2 ask for nothing and write nothing.
    const struct
    {
        const char *name;
        int kind;
        int setType;
        QByteArray path;
        QList<QByteArray> bodies;
        int requests;
        Text set;
        Text list;
    } cases[] = {
        {"cms without data", 3, 2, "/cms/s1.json", {R"({"title":"S"})"}, 3, Text::Untouched, Text::Untouched},
        {"cms with a broken element", 3, 2, "/cms/s1.json",
         {R"({"data":{"title":"S","imgUrl":"i","brief":"b","first_time":"f","itemList":[{"itemId":"I1"}]}})"}, 2,
         Text::Written, Text::Emptied},
        {"cms complete", 3, 2, "/cms/s1.json", {kCmsDoc}, 2, Text::Written, Text::Written},
        {"qvr without data", 3, 3, "/qvr/s1.json", {R"({"lastupdate":"x"})"}, 3, Text::Emptied, Text::Untouched},
        {"set 23 failing throughout", 3, 23, "/set23/s1.json", {""}, 9, Text::Emptied, Text::Untouched},
        {"set 24 with one video first", 3, 24, "/set24/s1.json",
         {R"({"data":{"title":"S","itemList":[{"templateData":[{"vid":"V","title":"t","imgUrl":"p","order":"1"}]}]}})"}, 3,
         Text::Written, Text::Untouched},
        {"vms with an empty list", 3, 1, kSetListPath, {R"({"data":{"total":2,"list":[]}})"}, 3, Text::Written,
         Text::Untouched},
        {"vms complete", 3, 1, kSetListPath, {kVmsDoc}, 2, Text::Written, Text::Written},
        {"set type 4", 3, 4, "/cms/s1.json", {kCmsDoc}, 0, Text::Untouched, Text::Untouched},
        {"set type 22", 3, 22, "/cms/s1.json", {kCmsDoc}, 0, Text::Untouched, Text::Untouched},
        {"set type 25", 3, 25, "/cms/s1.json", {kCmsDoc}, 0, Text::Untouched, Text::Untouched},
        {"kind 2", 2, 2, "/cms/s1.json", {kCmsDoc}, 0, Text::Untouched, Text::Untouched},
        {"column", 1, 0, kSetListPath, {kVmsDoc}, 2, Text::Written, Text::Written},
    };
    // One coordinator serves all cases in turn, so a case also shows that nothing left over from
    // the one before leaks into its two texts.
    CVideoOnPlayList coordinator;
    ASSERT_TRUE(coordinator.Init());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        serve(c.path, c.bodies);
        // Sets read through the set list and columns are named by a plain id. The other sources
        // are named by the full address of their document on the test server.
        const std::string id = c.path == kSetListPath ? std::string("VS01") : address(c.path.constData());
        std::string set = kSentinel;
        std::string list = kSentinel;
        // True in every case, even when the source failed or was never asked. The result is
        // therefore no sign of success, and a caller has to look at the two texts.
        EXPECT_TRUE(coordinator.GetVSetListData(id, "cid", c.kind, c.setType, set, list));
        EXPECT_EQ(server.requestCount(), c.requests);
        // Together with the total above, this proves that every request went to the expected path.
        EXPECT_EQ(requestsByPath().value(c.path), c.requests);
        expectText(set, c.set);
        expectText(list, c.list);
        // Only a written list can be parsed. Through the coordinator each item has position 0 and
        // an empty adid, whereas the on-demand part used directly gives position 1.
        if (c.list == Text::Written) {
            for (const QJsonValue &item : parsedList(list)) {
                EXPECT_EQ(item.toObject().value("videoPosition"), QJsonValue(0));
                EXPECT_EQ(item.toObject().value("adid"), QJsonValue(""));
            }
        }
    }
}

TEST_F(PlaylistCoordinator, ColumnRequestsAskForTheirPage)
{
    serve(kSetListPath, kVmsDoc);
    CVideoOnPlayList coordinator;
    ASSERT_TRUE(coordinator.Init());

    std::string set = kSentinel;
    std::string list = kSentinel;
    // Any kind that is not a column, here 3, is refused before a request is sent, and both texts
    // keep what the caller put in.
    EXPECT_FALSE(coordinator.GetColumnVSetListData("C1", "", 3, 0, 2, 25, set, list));
    EXPECT_EQ(set, kSentinel);
    EXPECT_EQ(list, kSentinel);
    EXPECT_EQ(server.requestCount(), 0);

    EXPECT_TRUE(coordinator.GetColumnVSetListData("C1", "", 1, 0, 2, 25, set, list));
    // The order is fixed: first the newest single video, which describes the set, then the page
    // that was asked for.
    EXPECT_EQ(queries(), (QList<QString>{"id=C1&n=1&serviceId=roveda&sort=desc", "id=C1&n=25&p=2&serviceId=roveda"}));
    EXPECT_EQ(parsedObject(set).value("videoVsid"), QJsonValue("VS01"));
    EXPECT_EQ(parsedList(list).size(), 1);
    EXPECT_EQ(coordinator.columnPart()->columnId, "C1");

    server.clearRequests();
    EXPECT_TRUE(coordinator.GetVSetListData("C2", "", 1, 0, set, list));
    // The general call has no page arguments, so a column read through it gets page 1 with 30
    // videos. Request 0 is the one for the set, so the page is found in request 1.
    EXPECT_EQ(server.request(1).queryValue("p"), "1");
    EXPECT_EQ(server.request(1).queryValue("n"), "30");
}

TEST_F(PlaylistCoordinator, DestroyingItWritesTheLinesOfEveryPartInOrder)
{
    auto coordinator = std::make_unique<CVideoOnPlayList>();
    ASSERT_TRUE(coordinator->Init());
    // Started after Init, so the capture holds what destruction writes and not the lines of
    // construction.
    LogCapture log;
    coordinator.reset();
    QStringList destructs = log.lines().filter("OrvaBusinessData Destruct");
    // Compared as a whole list, so a part that is added, dropped or destroyed in another order
    // fails here. The coordinator's own line comes before those of its parts.
    EXPECT_EQ(destructs, (QStringList{"OrvaBusinessData Destruct [ ~CVideoOnPlayList ]",
                                      "OrvaBusinessData Destruct [ ~CVideoOnPlayListLive ]",
                                      "OrvaBusinessData Destruct [ ~CVideoOnPlayListVod ]",
                                      "OrvaBusinessData Destruct [ ~CVideoOnPlayListColumn ]",
                                      "OrvaBusinessData Destruct [ ~CVideoOnPlayListEPG ]",
                                      "OrvaBusinessData Destruct [ ~CVideoLibraryData ]"}));
}

TEST_F(PlaylistCoordinator, GroupZeroObjectOwnsAWorkingCoordinator)
{
    serve("/cms/s1.json", kCmsDoc);
    auto object = std::make_unique<OrvaPlayListAdvertData>(nullptr);
    ASSERT_TRUE(object->Init());
    // Checked before use because the pointer is dereferenced below; Init has to run before the
    // coordinator is asked for.
    ASSERT_NE(object->playList(), nullptr);
    std::string set;
    std::string list;
    object->playList()->GetVSetListData(address("/cms/s1.json"), "", 3, 2, set, list);
    EXPECT_EQ(parsedObject(set).value("videVsTitle"), QJsonValue("S"));
    EXPECT_EQ(parsedList(list).size(), 1);

    LogCapture log;
    object.reset();
    const QStringList destructs = log.lines().filter("OrvaBusinessData Destruct");
    // The object's own line plus the six of the coordinator and its parts. The size is asserted
    // first so that at(0) and at(1) are valid.
    ASSERT_EQ(destructs.size(), 7);
    EXPECT_EQ(destructs.at(0), "OrvaBusinessData Destruct [ ~OrvaPlayListAdvertData ]");
    EXPECT_EQ(destructs.at(1), "OrvaBusinessData Destruct [ ~CVideoOnPlayList ]");
}

TEST_F(PlaylistCoordinator, WrappersKeepTheLastSetTheyRead)
{
    CVideoOnPlayListVod vod;
    const std::string cms = address("/cms/s1.json");
    const std::string qvr = address("/qvr/s1.json");

    {
        // An empty address is refused without a request, yet the set type has already changed to
        // 2. The type thus tells what was last attempted, not what was last read. The block ends
        // this capture before the later one begins.
        LogCapture log;
        EXPECT_FALSE(vod.SetCMSPlayListData(""));
        EXPECT_EQ(vod.setType, 2);
        EXPECT_EQ(vod.itemCount, 0);
        EXPECT_EQ(server.requestCount(), 0);
    }

    serve("/cms/s1.json", kCmsDoc);
    EXPECT_TRUE(vod.SetCMSPlayListData(cms));
    EXPECT_EQ(vod.itemCount, 1);
    // After a successful read the copy equals the list; the failures below make the two differ.
    EXPECT_EQ(vod.listCopy, vod.listText);
    const QJsonObject item = parsedList(vod.listText).at(0).toObject();
    EXPECT_EQ(item.value("videoPosition"), QJsonValue(1));
    EXPECT_EQ(item.value("videoCid"), QJsonValue(""));
    EXPECT_EQ(item.value("adid"), QJsonValue(""));
    EXPECT_EQ(parsedObject(vod.setText).value("videVsTitle"), QJsonValue("S"));
    // Saved because the next calls are judged by whether they leave this list in place.
    const std::string cmsList = vod.listText;

    // A list that fails with false keeps the earlier one, counted again; a failed header empties.
    serve("/qvr/s1.json", R"({"lastupdate":"x"})");
    // The call reports true although the document has no data. The list text and its count of 1
    // still belong to the earlier CMS set, while the set type is already 3 and the set text is
    // empty.
    EXPECT_TRUE(vod.SetQVRPlayListData(qvr));
    EXPECT_EQ(vod.setType, 3);
    EXPECT_EQ(vod.listText, cmsList);
    EXPECT_EQ(vod.itemCount, 1);
    EXPECT_EQ(vod.setText, "");

    // A list that fails with true empties the text; counting that is logged.
    serve("/qvr/s1.json", R"({"lastupdate":"x","data":[]})");
    LogCapture log;
    EXPECT_TRUE(vod.SetQVRPlayListData(qvr));
    EXPECT_EQ(vod.listText, "");
    EXPECT_EQ(vod.itemCount, 0);
    // The copy is not renewed when counting fails, so it still holds the CMS list while listText
    // is empty.
    EXPECT_EQ(vod.listCopy, cmsList);
    EXPECT_EQ(log.countContaining("CVideoOnPlayListVod::SetQVRPlayListData Poco::Exception error: "), 1);

    // Both refused calls change the set type and leave the copied list alone.
    EXPECT_FALSE(vod.Set23PlayListData(""));
    EXPECT_EQ(vod.setType, 23);
    EXPECT_FALSE(vod.Set24PlayListData(""));
    EXPECT_EQ(vod.setType, 24);
    EXPECT_EQ(vod.listCopy, cmsList);
}

TEST_F(PlaylistCoordinator, PlayerRecordsDescribeOneItem)
{
    const struct
    {
        const char *name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"live", CVideoOnPlayListLive::GetPlayerVideoData("cctv1", "News"),
         R"({"title":"News","videoId":"cctv1","videoType":0})"},
        {"live without anything", CVideoOnPlayListLive::GetPlayerVideoData("", ""),
         R"({"title":"","videoId":"","videoType":0})"},
        {"on demand", CVideoOnPlayListVod::GetPlayerVideoData("V1", "VS1", 3, "Ep \"1\"", "AD", 0),
         R"({"adid":"AD","startTime":0,"videoId":"V1","videoSetType":3,"videoTitle":"Ep \"1\"","videoType":2,"videoVsid":"VS1"})"},
        {"on demand without a video", CVideoOnPlayListVod::GetPlayerVideoData("", "VS1", 3, "t", "AD", 9), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}
