// The episode grid's pages of a set, more of a set's list and the related list: what is asked
// of the service and what the page gets back.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playlisthandlerstest.h"

using listtest::PlaylistHandlersTest;
using recordtest::routes::kByPid;
using recordtest::routes::kSets;

namespace {

class VideoSetPages : public PlaylistHandlersTest
{
protected:
    Poco::DynamicStruct table(const char *setId, const Poco::Dynamic::Var &page, int count = 30)
    {
        Poco::DynamicStruct params;
        params["playlisttablesetid"] = setId;
        params["playlisttablepage"] = page;
        params["count"] = count;
        return params;
    }

    Poco::DynamicStruct more(const std::string &data)
    {
        Poco::DynamicStruct params;
        params["data"] = data;
        return params;
    }
};

} // namespace

TEST_F(VideoSetPages, ATablePageListsThirtyItemsNumberedFromOne)
{
    const struct
    {
        const char *name;
        const char *kind;
        Poco::Dynamic::Var page;
        int count;
        int tableKind;
    } cases[] = {
        {"page 3 of a series", "0", 3, 30, 5},
        {"count 100 still asks for 30", "0", 3, 100, 5},
        {"a column", "1", 3, 30, 6},
        {"page as decimal text", "0", "3", 30, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        answer(kSets, setAnswer(30, c.kind, 90));
        send(cmd::GetPlaylistTableData, table("VS01", c.page, c.count));

        EXPECT_EQ(setQueries(), QStringList{"id=VS01&n=30&p=3&serviceId=roveda"});
        const QJsonObject reply = replyObject(cmd::GetPlaylistTableData);
        EXPECT_EQ(reply.value("SUCCESS"), QJsonValue(1));
        EXPECT_EQ(reply.value("reqtablplaylisttype"), QJsonValue(c.tableKind));
        const QJsonArray items = listOf(reply, "playlisttabledata");
        ASSERT_EQ(items.size(), 30);
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].toObject().value("videoIndex"), QJsonValue(i + 1));
            EXPECT_EQ(items[i].toObject().value("videoOrder"), QJsonValue(QString::number(i + 1)));
        }
        const QJsonObject first{{"videoVsid", "VS01"},  {"videoId", "V1"},        {"videoTitle", "t1"},
                                {"videoInfo", "b1"},    {"videoSnapImg", "i1"},   {"videoUrl", "u1"},
                                {"videoCid", ""},       {"videoIndex", 1},        {"videoPosition", 0},
                                {"videoOrder", "1"},    {"videoSetImg", "set.jpg"}, {"videoSetTitle", "Set"},
                                {"isDownload", 0},      {"isSelected", 0}};
        EXPECT_EQ(items[0].toObject(), first);
    }
}

TEST_F(VideoSetPages, ATableRequestThatCannotBeAnsweredFailsAlone)
{
    const struct
    {
        const char *name;
        Poco::DynamicStruct params;
        QByteArray answer; // empty: the service fails
        int requests;
    } cases[] = {
        {"an empty list after the second try", table("VS01", 1), setAnswer(0, "0", 0), 2},
        {"no set", table("VS01", 1), R"({"code":1})", 1},
        {"the service fails", table("VS01", 1), QByteArray(), 1},
        {"an empty set id", table("", 1), setAnswer(3, "0", 3), 0},
        {"page not a number", table("VS01", "x"), setAnswer(3, "0", 3), 0},
        {"no set id", [] { Poco::DynamicStruct p; p["playlisttablepage"] = 1; p["count"] = 30; return p; }(),
         setAnswer(3, "0", 3), 0},
        {"no page", [] { Poco::DynamicStruct p; p["playlisttablesetid"] = "VS01"; p["count"] = 30; return p; }(),
         setAnswer(3, "0", 3), 0},
        {"no count", [] { Poco::DynamicStruct p; p["playlisttablesetid"] = "VS01"; p["playlisttablepage"] = 1; return p; }(),
         setAnswer(3, "0", 3), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        if (c.answer.isEmpty())
            server.on("GET", kSets, testkit::FixtureReply::text(500, ""));
        else
            answer(kSets, c.answer);
        send(cmd::GetPlaylistTableData, c.params);
        EXPECT_EQ(onlyReply(cmd::GetPlaylistTableData), R"({"SUCCESS":0})");
        EXPECT_EQ(countOf(kSets), c.requests);
    }
}

TEST_F(VideoSetPages, AnEmptyListIsAskedAgainInTheOtherMode)
{
    answer(kSets, setAnswer(0, "0", 0));
    send(cmd::GetPlaylistTableData, table("VS01", 1));
    EXPECT_EQ(setQueries(), (QStringList{"id=VS01&n=30&p=1&serviceId=roveda", "id=VS01&mode=1&n=30&p=1&serviceId=roveda"}));
    EXPECT_EQ(onlyReply(cmd::GetPlaylistTableData), R"({"SUCCESS":0})");
}

TEST_F(VideoSetPages, DownloadsAndWaitingVideosAreMarkedFromOneWalk)
{
    answer(kSets, setAnswer(8, "0", 8));
    userData->tasks = {"V7", "X9", "V3"};
    userData->waiting = {"V5"};
    send(cmd::GetPlaylistTableData, table("VS01", 1));
    const QJsonArray items = listOf(replyObject(cmd::GetPlaylistTableData), "playlisttabledata");
    ASSERT_EQ(items.size(), 8);
    QStringList marked;
    for (const QJsonValue &item : items) {
        if (item.toObject().value("isDownload").toInt() == 1)
            marked << item.toObject().value("videoId").toString();
    }
    EXPECT_EQ(marked, (QStringList{"V3", "V5", "V7"}));
    EXPECT_EQ(userData->walks, 1);
    // Only videos that are no task are looked for in the wait queue.
    EXPECT_EQ(userData->waitAsked, 6);
}

TEST_F(VideoSetPages, AFailingDownloadLookupIsAnsweredAsFailure)
{
    answer(kSets, setAnswer(3, "0", 3));
    userData->throws = true;
    send(cmd::GetPlaylistTableData, table("VS01", 1));
    EXPECT_EQ(onlyReply(cmd::GetPlaylistTableData), R"({"SUCCESS":0})");
}

TEST_F(VideoSetPages, MoreOfASetPassesTheServiceAnswerOn)
{
    const QByteArray served = setAnswer(2, "1", 2);
    answer(kSets, served);
    send(cmd::LoadMoreVsetList, more(R"({"vsetId":"VS01","p":"2","n":"20","validTimestamp":"T1"})"));
    EXPECT_EQ(setQueries(), QStringList{"id=VS01&n=20&p=2&serviceId=roveda"});
    const QJsonObject reply = replyObject(cmd::LoadMoreVsetList);
    EXPECT_EQ(reply, (QJsonObject{{"SUCCESS", 1}, {"validTimestamp", "T1"}, {"data", QString::fromUtf8(served)}}));
}

TEST_F(VideoSetPages, MoreOfASetFailsWithoutItsKeysOrAnAnswer)
{
    const struct
    {
        const char *name;
        std::string data;
        bool serviceFails;
        const char *query; // null: nothing is asked
    } cases[] = {
        {"no validTimestamp", R"({"vsetId":"VS01","p":"1","n":"20"})", false, nullptr},
        {"no vsetId", R"({"p":"1","n":"20","validTimestamp":"T"})", false, nullptr},
        {"data not JSON", "vsetId=VS01", false, nullptr},
        {"the service fails", R"({"vsetId":"VS01","p":"1","n":"20","validTimestamp":"T"})", true,
         "id=VS01&n=20&p=1&serviceId=roveda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        if (c.serviceFails)
            server.on("GET", kSets, testkit::FixtureReply::text(500, ""));
        else
            answer(kSets, setAnswer(2, "1", 2));
        send(cmd::LoadMoreVsetList, more(c.data));
        EXPECT_EQ(onlyReply(cmd::LoadMoreVsetList), R"({"SUCCESS":0})");
        EXPECT_EQ(setQueries(), c.query ? QStringList{c.query} : QStringList());
    }
}

TEST_F(VideoSetPages, MoreOfASetSendsValuesOnlyAsTheyCame)
{
    answer(kSets, setAnswer(2, "1", 2));
    const struct
    {
        const char *name;
        std::string data;
        const char *query;
    } cases[] = {
        {"a page as a number is empty", R"({"vsetId":"VS01","p":2,"n":"20","validTimestamp":"T"})",
         "id=VS01&n=20&p=&serviceId=roveda"},
        {"an id cannot add parameters", R"({"vsetId":"a b&c","p":"1","n":"20","validTimestamp":"T"})",
         "id=a%20b%26c&n=20&p=1&serviceId=roveda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        send(cmd::LoadMoreVsetList, more(c.data));
        EXPECT_EQ(setQueries(), QStringList{c.query});
    }
}

TEST_F(VideoSetPages, TheRelatedListPassesTheServiceAnswerOn)
{
    const struct
    {
        const char *name;
        const char *itemId;
        QByteArray served; // empty: the service fails
        const char *query;
        const char *reply;
    } cases[] = {
        {"an answer", "V1", R"({"data":[1]})", "guid=V1&n=20&p=1&serviceId=roveda&sort=desc",
         R"({"SUCCESS":1,"interestVideoList":"{\"data\":[1]}"})"},
        {"no answer", "V1", QByteArray(), "guid=V1&n=20&p=1&serviceId=roveda&sort=desc",
         R"({"SUCCESS":1,"interestVideoList":""})"},
        {"an id cannot add parameters", "a b&c", R"({})", "guid=a%20b%26c&n=20&p=1&serviceId=roveda&sort=desc",
         R"({"SUCCESS":1,"interestVideoList":"{}"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        server.clearRequests();
        if (c.served.isEmpty())
            server.on("GET", kByPid, testkit::FixtureReply::text(500, ""));
        else
            answer(kByPid, c.served);
        Poco::DynamicStruct params;
        params["itemId"] = c.itemId;
        send(cmd::LoadInterestListByItemId, params);
        EXPECT_EQ(onlyReply(cmd::LoadInterestListByItemId), c.reply);
        const QList<testkit::RecordedRequest> sent = requestsTo(kByPid);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.front().rawQuery, QByteArray(c.query));
    }
    store.clear();
    send(cmd::LoadInterestListByItemId, Poco::DynamicStruct());
    EXPECT_EQ(onlyReply(cmd::LoadInterestListByItemId), R"({"SUCCESS":0})");
}
