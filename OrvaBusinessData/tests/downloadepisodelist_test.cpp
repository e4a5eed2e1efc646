// The download dialog's list for the video being played.
#include "OrvaBusinessData/tests/playlisthandlerstest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/videorecord/clivevideodata.h"
#include "OrvaBusinessData/videorecord/clookbackvideodata.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"

using listtest::PlaylistHandlersTest;
using recordtest::routes::kInfo;
using recordtest::routes::kSets;

namespace {

// The tests put a record into the probe, send GetDownLoadListData through the handlers and read
// the reply back from the store. What the video information and the set list return is fixed by
// answer(), and userData stands for the downloads and the waiting queue.
class DownloadEpisodeList : public PlaylistHandlersTest
{
protected:
    // An on-demand record as a play makes it; `setKind` is the set kind the video information
    // gives, none without a set.
    std::shared_ptr<KtVideo> onDemand(const char *setId, const char *setKind)
    {
        // A null setKind or setId leaves its key out of the JSON altogether, which is not the same
        // as sending an empty text.
        QJsonObject info{{"img", "pic.jpg"}, {"title", "Single"}};
        if (setKind)
            info.insert("vset_cs", setKind);
        // The information answer has to be in place before setPlayerData, since the record is
        // filled from it: "img" and "title" come back as the picture and title of the listed
        // video.
        answer(kInfo, QJsonDocument(info).toJson(QJsonDocument::Compact));
        QJsonObject media{{"videoType", 2}, {"videoId", "V1"}};
        if (setId)
            media.insert("vsetId", setId);
        auto record = std::make_shared<CVodVideoData>(nullptr);
        // An ASSERT cannot be used in a function that returns a value, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(record->setPlayerData(media));
        record->setMediaType(MEDIA_VIDEO_VOD);
        // Requests made while the record was built are dropped, so later checks on the server see
        // just what the command itself caused.
        server.clearRequests();
        return record;
    }

    // Null leaves vsetId out of the request, while "" sends it empty. The handler treats them
    // differently: an empty id falls back to the record's set, a missing one makes the request
    // fail.
    static Poco::DynamicStruct request(const char *setId)
    {
        Poco::DynamicStruct params;
        if (setId)
            params["vsetId"] = setId;
        return params;
    }
};

} // namespace

// A record without a set is answered as list type 3 with one item. The mark is 1 when V1 is among
// the tasks, even behind another id, and stays 0 when V1 is merely waiting; in a set, waiting does
// count.
TEST_F(DownloadEpisodeList, ASingleVideoIsMarkedOnlyAsATask)
{
    const struct
    {
        const char *name;
        std::vector<std::string> tasks;
        std::set<std::string> waiting;
        int mark;
    } cases[] = {
        {"a task", {"X1", "V1"}, {}, 1},
        {"only waiting", {"X1"}, {"V1"}, 0},
        {"neither", {}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The store and userData are shared by the rounds, so replies and counters are reset here;
        // otherwise the second round would see two walks instead of one.
        store.clear();
        userData->tasks = c.tasks;
        userData->waiting = c.waiting;
        userData->walks = 0;
        userData->waitAsked = 0;
        probe->setCurrentRecordForTest(onDemand(nullptr, nullptr));
        send(cmd::GetDownLoadListData, request(""));
        const QJsonObject reply = replyObject(cmd::GetDownLoadListData);
        EXPECT_EQ(reply.value("SUCCESS"), QJsonValue(1));
        EXPECT_EQ(reply.value("reqdownloadlisttype"), QJsonValue(3));
        EXPECT_EQ(reply.value("videoListCount"), QJsonValue(1));
        // The whole item is compared, so an added or missing key fails too. The title fills both
        // videoTitle and videoInfo, and the position appears as the number 1 in videoIndex but as
        // the text "1" in videoOrder.
        const QJsonObject item{{"videoVsid", ""},       {"videoId", "V1"},         {"videoTitle", "Single"},
                               {"videoInfo", "Single"}, {"videoSnapImg", "pic.jpg"}, {"videoUrl", ""},
                               {"videoCid", ""},        {"videoIndex", 1},         {"videoPosition", 0},
                               {"videoOrder", "1"},     {"videoSetImg", ""},       {"videoSetTitle", ""},
                               {"isDownload", c.mark},  {"isSelected", 0}};
        EXPECT_EQ(listOf(reply, "reqdownloadlistdata"), QJsonArray{item});
        // One walk over the tasks is enough, the waiting queue is not asked, and the item is built
        // from the record without a request to the server.
        EXPECT_EQ(userData->walks, 1);
        EXPECT_EQ(userData->waitAsked, 0);
        EXPECT_EQ(server.requestCount(), 0);
    }
}

TEST_F(DownloadEpisodeList, ASetListsItsFirstPageByItsKind)
{
    // Set kind "0" gives list type 5 and "1" gives type 6. For the column the reply still counts
    // 250 videos although it lists 30, so videoListCount must not be taken as the length of the
    // list.
    const struct
    {
        const char *name;
        const char *recordSet;
        const char *recordKind;
        const char *requestSet;
        QByteArray served;
        int kind;
        int count;
        int items;
    } cases[] = {
        {"a series of 80 comes whole", "VS01", "0", "VS01", setAnswer(80, "0", 80), 5, 80, 80},
        {"a column of 250 shows 30", "VS01", "1", "VS01", setAnswer(100, "1", 250), 6, 250, 30},
        {"an empty id uses the record's set", "VS01", "0", "", setAnswer(5, "0", 5), 5, 5, 5},
        {"an empty list", "VS01", "0", "VS01", setAnswer(0, "0", 0), 5, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        probe->setCurrentRecordForTest(onDemand(c.recordSet, c.recordKind));
        answer(kSets, c.served);
        send(cmd::GetDownLoadListData, request(c.requestSet));

        // The first query asks for page 1 with 100 entries whatever the kind, and names VS01 even
        // when the request's id was empty. value(0) yields an empty text if no query was made, so
        // that case fails the comparison instead of reading out of range.
        EXPECT_EQ(setQueries().value(0), "id=VS01&n=100&p=1&serviceId=roveda");
        const QJsonObject reply = replyObject(cmd::GetDownLoadListData);
        EXPECT_EQ(reply.value("SUCCESS"), QJsonValue(1));
        EXPECT_EQ(reply.value("reqdownloadlisttype"), QJsonValue(c.kind));
        EXPECT_EQ(reply.value("videoListCount"), QJsonValue(c.count));
        const QJsonArray items = listOf(reply, "reqdownloadlistdata");
        // The size is settled first, so a wrong length stops the test before the entries are
        // compared one by one. Positions count from 1: the entry at i = 0 has videoIndex 1.
        ASSERT_EQ(items.size(), c.items);
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].toObject().value("videoIndex"), QJsonValue(i + 1));
            EXPECT_EQ(items[i].toObject().value("videoVsid"), QJsonValue("VS01"));
        }
        if (c.items == 0) {
            // The list travels as JSON text inside the reply, so an empty one has to be the two
            // characters [] and not an empty text.
            EXPECT_EQ(reply.value("reqdownloadlistdata"), QJsonValue("[]"));
        }
    }
}

TEST_F(DownloadEpisodeList, SetVideosAreMarkedAsTasksOrWaiting)
{
    probe->setCurrentRecordForTest(onDemand("VS01", "0"));
    answer(kSets, setAnswer(4, "0", 4));
    // The tasks are given out of order to show that marks follow the ids and not the order of the
    // tasks. V1 is in neither place and gets 0; V2 and V4 are tasks and V3 is waiting, so these
    // three get 1.
    userData->tasks = {"V4", "V2"};
    userData->waiting = {"V3"};
    send(cmd::GetDownLoadListData, request("VS01"));
    QStringList marks;
    for (const auto &item : listOf(replyObject(cmd::GetDownLoadListData), "reqdownloadlistdata"))
        marks << QString::number(item.toObject().value("isDownload").toInt());
    EXPECT_EQ(marks, (QStringList{"0", "1", "1", "1"}));
    // Four entries cost one walk: the tasks are gathered once for the list, not once per entry.
    EXPECT_EQ(userData->walks, 1);
}

TEST_F(DownloadEpisodeList, WithoutAnOnDemandRecordOrItsSetItFailsAlone)
{
    // The first four cases have a good set answer ready, so their failure comes from the record or
    // the request. In the last one the record and request are fine and the server's answer has no
    // data.
    const struct
    {
        const char *name;
        std::shared_ptr<KtVideo> record;
        const char *requestSet;
        QByteArray served;
    } cases[] = {
        {"no record", nullptr, "VS01", setAnswer(3, "0", 3)},
        {"a live record", std::make_shared<CLiveVideoData>(nullptr), "VS01", setAnswer(3, "0", 3)},
        {"a look-back record", std::make_shared<CLookbackVideoData>(nullptr), "VS01", setAnswer(3, "0", 3)},
        {"no vsetId", onDemand("VS01", "0"), nullptr, setAnswer(3, "0", 3)},
        {"a set without data", onDemand("VS01", "0"), "VS01", R"({"code":1})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        probe->setCurrentRecordForTest(c.record);
        answer(kSets, c.served);
        send(cmd::GetDownLoadListData, request(c.requestSet));
        // The exact text is compared: a failed request carries SUCCESS 0 and no list type, count
        // or empty list beside it.
        EXPECT_EQ(onlyReply(cmd::GetDownLoadListData), R"({"SUCCESS":0})");
    }
}
