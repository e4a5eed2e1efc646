// How each playlist source answers replies that are missing, partial or malformed.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include <functional>

using namespace playlisttest;

namespace {

enum class Output { Untouched, Emptied, Written };

struct Row
{
    const char *name;
    QList<QByteArray> bodies; // served in turn; "" is a 500
    bool result;
    Output output;
    int requests;
    int watchedLines; // how often the table's watched log line appears
};

class PlaylistReplies : public PlaylistTest
{
protected:
    using Call = std::function<bool(std::string &output)>;

    void runTable(const QByteArray &path, const Call &call, const QList<Row> &rows, const QString &watched)
    {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            server.clearRequests();
            serve(path, row.bodies);
            LogCapture log;
            std::string output = kSentinel;
            EXPECT_EQ(call(output), row.result);
            EXPECT_EQ(server.requestCount(), row.requests);
            EXPECT_EQ(log.countContaining(watched), row.watchedLines) << log.lines().join('\n').toStdString();
            switch (row.output) {
            case Output::Untouched:
                EXPECT_EQ(output, kSentinel);
                break;
            case Output::Emptied:
                EXPECT_EQ(output, "");
                break;
            case Output::Written:
                EXPECT_NE(output, kSentinel);
                EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(output)).isNull()) << output;
                break;
            }
        }
    }
};

const QByteArray kVmsTotal0 = R"({"data":{"id":"VS01","total":0}})";
const QByteArray kVmsTotal3 = R"({"data":{"id":"VS01","title":"T","total":3}})";
const QByteArray kVmsEmptyList = R"({"data":{"list":[]}})";
const QByteArray kVmsList = R"({"data":{"list":[{"guid":"V1","title":"a"}]}})";

} // namespace

TEST_F(PlaylistReplies, VmsHeaderRetriesOnceWithModeWhenTheTotalIsZero)
{
    int total = -7;
    const Call call = [&](std::string &out) { return CVideoOnPlayListVod::GetVMSVideoSetData("VS01", out, total); };
    runTable(kSetListPath, call,
             {
                 {"total 0 twice", {kVmsTotal0}, false, Output::Untouched, 2, 2},
                 {"total 0 then 3", {kVmsTotal0, kVmsTotal3}, true, Output::Written, 2, 2},
                 {"total as a string", {R"({"data":{"total":"3"}})", kVmsTotal3}, true, Output::Written, 2, 2},
                 {"total as a fraction", {R"({"data":{"total":2.5}})"}, false, Output::Untouched, 2, 2},
                 {"no total", {R"({"data":{"id":"VS01","title":"T","image":"i"}})"}, false, Output::Untouched, 1, 1},
                 {"data not an object", {R"({"data":[{"total":3}]})"}, false, Output::Untouched, 1, 1},
                 {"not json", {"<html>"}, false, Output::Untouched, 1, 1},
                 {"server error", {""}, false, Output::Untouched, 1, 1},
                 {"total 3", {kVmsTotal3}, true, Output::Written, 1, 1},
             },
             "End request VMS videoset data");
    EXPECT_EQ(total, 3);

    total = -7;
    std::string out = kSentinel;
    serve(kSetListPath, R"({"data":{"total":-2}})");
    EXPECT_TRUE(CVideoOnPlayListVod::GetVMSVideoSetData("VS01", out, total));
    EXPECT_EQ(total, -2);
    EXPECT_EQ(parsedObject(out).value("videoVsCount"), "-2");
}

TEST_F(PlaylistReplies, VmsListRetriesOnceWithModeWhenTheListIsEmpty)
{
    const Call call = [](std::string &out) {
        return CVideoOnPlayListVod::GetVMSVideoListStr("VS01", out, 0, "cid", 0, "");
    };
    runTable(kSetListPath, call,
             {
                 {"empty twice", {kVmsEmptyList}, false, Output::Untouched, 2, 2},
                 {"empty then items", {kVmsEmptyList, kVmsList}, true, Output::Written, 2, 2},
                 {"list not an array", {R"({"data":{"list":{}}})", kVmsList}, true, Output::Written, 2, 2},
                 {"no list", {R"({"data":{"total":3}})"}, false, Output::Untouched, 1, 1},
                 {"no data", {R"({"list":[{"guid":"V1"}]})"}, false, Output::Untouched, 1, 1},
                 {"not json", {"{"}, false, Output::Untouched, 1, 1},
                 {"server error", {""}, false, Output::Untouched, 1, 1},
                 {"element not an object", {R"({"data":{"list":[7]}})"}, true, Output::Written, 1, 1},
             },
             "End request VMS videolist");
}

TEST_F(PlaylistReplies, VmsAddressThatAlreadyHoldsModeIsNotRetried)
{
    configure(server.url("/NewVideo/getVideoListByVsetId?mode=2"));
    int total = -7;
    runTable(kSetListPath, [&](std::string &out) { return CVideoOnPlayListVod::GetVMSVideoSetData("VS01", out, total); },
             {{"header total 0", {kVmsTotal0}, false, Output::Untouched, 1, 1}}, "End request VMS videoset data");
    runTable(kSetListPath,
             [](std::string &out) { return CVideoOnPlayListVod::GetVMSVideoListStr("VS01", out, 0, "", 0, ""); },
             {{"empty list", {kVmsEmptyList}, false, Output::Untouched, 1, 1}}, "End request VMS videolist");
    EXPECT_EQ(server.request(0).queryValue("mode"), "2");
}

TEST_F(PlaylistReplies, CmsListFailsWholeOrAsksForAnotherTry)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::GetCMSVideoListStr(address("/cms/s1.json"), out, 0, "", "", "");
    };
    const QByteArray item = R"({"itemId":"I1","title":"t","imgUrl":"p","order":"1"})";
    runTable("/cms/s1.json", call,
             {
                 {"server error", {""}, false, Output::Untouched, 1, 0},
                 {"no data", {R"({"itemList":[]})"}, false, Output::Untouched, 1, 0},
                 {"empty item list", {R"({"data":{"title":"S","itemList":[]}})"}, false, Output::Untouched, 1, 0},
                 {"not json", {"<html>"}, true, Output::Emptied, 1, 1},
                 {"root an array", {"[" + item + "]"}, true, Output::Emptied, 1, 1},
                 {"data not an object", {R"({"data":"x"})"}, true, Output::Emptied, 1, 1},
                 {"no item list", {R"({"data":{"title":"S"}})"}, true, Output::Emptied, 1, 1},
                 {"element without order", {R"({"data":{"title":"S","itemList":[)" + item +
                                             R"(,{"itemId":"I2","title":"t","imgUrl":"p"}]}})"},
                  true, Output::Emptied, 1, 1},
                 {"null picture", {R"({"data":{"itemList":[{"itemId":1,"title":"t","imgUrl":null,"order":1}]}})"},
                  true, Output::Emptied, 1, 1},
                 {"null set title", {R"({"data":{"title":null,"itemList":[)" + item + "]}}"}, true, Output::Emptied, 1, 1},
                 {"no set title", {R"({"data":{"itemList":[)" + item + "]}}"}, true, Output::Written, 1, 0},
                 {"complete", {R"({"data":{"title":"S","itemList":[)" + item + "]}}"}, true, Output::Written, 1, 0},
             },
             "CVideoOnPlayListVod::GetCMSVideoListStr Poco::Exception error: ");
}

TEST_F(PlaylistReplies, CmsHeaderNeedsEveryField)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::GetCMSVideoSetData(address("/cms/s1.json"), out);
    };
    runTable("/cms/s1.json", call,
             {
                 {"server error", {""}, false, Output::Emptied, 1, 0},
                 {"no data", {R"({"title":"S"})"}, false, Output::Untouched, 1, 0},
                 {"not json", {"<html>"}, false, Output::Emptied, 1, 1},
                 {"no title", {R"({"data":{"imgUrl":"i","brief":"b","first_time":"f","itemList":[]}})"}, false,
                  Output::Emptied, 1, 1},
                 {"no first time", {R"({"data":{"title":"S","imgUrl":"i","brief":"b","itemList":[]}})"}, false,
                  Output::Emptied, 1, 1},
                 {"empty item list", {R"({"data":{"title":"S","imgUrl":"i","brief":"b","first_time":1,"itemList":[]}})"},
                  true, Output::Written, 1, 0},
             },
             "CVideoOnPlayListVod::GetCMSVideoSetData std::exception error: ");
}

TEST_F(PlaylistReplies, QvrListFailsWholeOrAsksForAnotherTry)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::GetQVRVideoListStr(address("/qvr/s1.json"), out, 0, "", "");
    };
    runTable("/qvr/s1.json", call,
             {
                 {"server error", {""}, false, Output::Untouched, 1, 0},
                 {"no data", {R"({"lastupdate":"x"})"}, false, Output::Untouched, 1, 0},
                 {"empty data", {R"({"data":[]})"}, true, Output::Emptied, 1, 1},
                 {"data not an array", {R"({"data":{"username":"u"}})"}, true, Output::Emptied, 1, 1},
                 {"element without picture",
                  {R"({"data":[{"username":"u","playid":"P1","title":"t","thumbpath":"p"},{"playid":"P2","title":"t"}]})"},
                  true, Output::Emptied, 1, 1},
                 {"null title", {R"({"data":[{"username":"u","playid":"P1","title":null,"thumbpath":"p"}]})"}, true,
                  Output::Emptied, 1, 1},
                 {"complete", {R"({"data":[{"username":"u","playid":5,"title":"t","thumbpath":"p"}]})"}, true,
                  Output::Written, 1, 0},
             },
             "CVideoOnPlayListVod::GetQVRVideoListStr Poco::Exception error: ");
}

TEST_F(PlaylistReplies, QvrHeaderComesFromTheFirstEntry)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::GetQVRVideoSetData(address("/qvr/s1.json"), out);
    };
    runTable("/qvr/s1.json", call,
             {
                 {"server error", {""}, false, Output::Emptied, 1, 0},
                 {"no last update", {R"({"data":[{"username":"u","headpic":"h","description":"d"}]})"}, false,
                  Output::Untouched, 1, 0},
                 {"no data", {R"({"lastupdate":"x"})"}, false, Output::Emptied, 1, 1},
                 {"empty data", {R"({"lastupdate":"x","data":[]})"}, false, Output::Emptied, 1, 1},
                 {"complete", {R"({"lastupdate":7,"data":[{"username":"u","headpic":"h","description":"d"}]})"}, true,
                  Output::Written, 1, 0},
             },
             "CVideoOnPlayListVod::GetQVRVideoSetData std::exception error: ");
}

TEST_F(PlaylistReplies, Set23ListRepeatsEmptyRepliesUpToFourRequests)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::Get23VideoListData(address("/set23/s1.json"), out, 0, "", "");
    };
    const QByteArray doc = R"({"data":{"title":"S","itemList":[{"vid":"V1","title":"t","imgUrl":"p","order":1}]}})";
    runTable("/set23/s1.json", call,
             {
                 {"three errors then the document", {"", "", "", doc}, true, Output::Written, 4, 0},
                 {"four errors", {""}, false, Output::Untouched, 4, 0},
                 {"no data", {R"({"title":"S"})"}, false, Output::Untouched, 1, 0},
                 {"empty item list", {R"({"data":{"title":"S","itemList":[]}})"}, false, Output::Untouched, 1, 0},
                 {"no set title", {R"({"data":{"itemList":[{"vid":"V1","title":"t","imgUrl":"p","order":1}]}})"}, true,
                  Output::Emptied, 1, 1},
                 {"element without picture", {R"({"data":{"title":"S","itemList":[{"vid":"V1","title":"t","order":1}]}})"},
                  true, Output::Emptied, 1, 1},
                 {"not json", {"<html>"}, true, Output::Emptied, 1, 1},
             },
             "CVideoOnPlayListVod::Get23VideoListData Poco::Exception error: ");
}

TEST_F(PlaylistReplies, Set23HeaderIsAskedForOnce)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::Get23VideoSetData(address("/set23/s1.json"), out);
    };
    runTable("/set23/s1.json", call,
             {
                 {"server error", {""}, false, Output::Emptied, 1, 0},
                 {"no data", {R"({"title":"S"})"}, false, Output::Untouched, 1, 0},
                 {"empty item list", {R"({"data":{"title":"S","itemList":[]}})"}, true, Output::Written, 1, 0},
                 {"first element not an object", {R"({"data":{"title":"S","itemList":[3]}})"}, false, Output::Emptied, 1,
                  1},
                 {"no title", {R"({"data":{"itemList":[{"imgUrl":"p"}]}})"}, false, Output::Emptied, 1, 1},
             },
             "CVideoOnPlayListVod::Get23VideoSetData Poco::Exception error: ");
}

TEST_F(PlaylistReplies, Set24ListNeedsTwoVideosInTheFirstEntry)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::Get24VideoListData(address("/set24/s1.json"), out, 0, "", "");
    };
    const QByteArray video = R"({"vid":"V","title":"t","imgUrl":"p","order":"1"})";
    const QByteArray two = "[" + video + "," + video + "]";
    runTable("/set24/s1.json", call,
             {
                 {"server error", {""}, false, Output::Untouched, 1, 0},
                 {"no data", {R"({"itemList":[]})"}, false, Output::Untouched, 1, 0},
                 {"first entry with one video",
                  {R"({"data":{"title":"S","itemList":[{"templateData":[)" + video + "]},{\"templateData\":" + two + "}]}}"},
                  false, Output::Untouched, 1, 0},
                 {"empty item list", {R"({"data":{"title":"S","itemList":[]}})"}, true, Output::Emptied, 1, 1},
                 {"later entry without videos",
                  {R"({"data":{"title":"S","itemList":[{"templateData":)" + two + "},{}]}}"}, true, Output::Emptied, 1, 1},
                 {"video without order",
                  {R"({"data":{"title":"S","itemList":[{"templateData":[)" + video + R"(,{"vid":"V","title":"t","imgUrl":"p"}]}]}})"},
                  true, Output::Emptied, 1, 1},
                 {"later entry with an empty list",
                  {R"({"data":{"title":"S","itemList":[{"templateData":)" + two + R"(},{"templateData":[]}]}})"}, true,
                  Output::Written, 1, 0},
             },
             "CVideoOnPlayListVod::Get24VideoListData Poco::Exception error: ");
}

TEST_F(PlaylistReplies, Set24HeaderEmptiesItsOutputOnEveryFailure)
{
    const Call call = [this](std::string &out) {
        return CVideoOnPlayListVod::Get24VideoSetData(address("/set24/s1.json"), out);
    };
    runTable("/set24/s1.json", call,
             {
                 {"server error", {""}, false, Output::Emptied, 1, 0},
                 {"no data", {R"({"title":"S"})"}, false, Output::Emptied, 1, 0},
                 {"empty item list", {R"({"data":{"title":"S","itemList":[]}})"}, false, Output::Emptied, 1, 1},
                 {"first video without picture",
                  {R"({"data":{"title":"S","itemList":[{"templateData":[{"vid":"V"},{"imgUrl":"later"}]}]}})"}, false,
                  Output::Emptied, 1, 1},
                 {"numeric title", {R"({"data":{"title":2024,"itemList":[{"templateData":[{"imgUrl":"p"}]}]}})"}, true,
                  Output::Written, 1, 0},
             },
             "Get24VideoSetData line:");
}

TEST_F(PlaylistReplies, ColumnHeaderFailsWithoutAnObjectOfData)
{
    const Call call = [](std::string &out) { return CVideoOnPlayListColumn::GetColumnSetData("C1", out); };
    runTable(kSetListPath, call,
             {
                 {"server error", {""}, false, Output::Untouched, 1, 0},
                 {"not json", {"<html>"}, false, Output::Untouched, 1, 0},
                 {"no data", {R"({"id":"C1"})"}, false, Output::Untouched, 1, 0},
                 {"data a text", {R"({"data":"C1"})"}, false, Output::Untouched, 1, 0},
                 {"data an array", {R"({"data":[{"id":"C1"}]})"}, false, Output::Untouched, 1, 0},
                 {"numeric id", {R"({"data":{"id":5,"title":"T"}})"}, true, Output::Written, 1, 0},
             },
             "[OrvaBusinessdata]");
}

TEST_F(PlaylistReplies, ColumnPageRetriesOnceWithModeWhenEmpty)
{
    struct PageRow
    {
        const char *name;
        QList<QByteArray> bodies;
        bool written;
        int requests;
    };
    const QByteArray empty = R"({"data":{"list":[]}})";
    const QByteArray one = R"({"data":{"list":[{"guid":"V1"}]}})";
    const PageRow rows[] = {
        {"empty twice", {empty}, false, 2},
        {"empty then items", {empty, one}, true, 2},
        {"no data", {R"({"list":[{"guid":"V1"}]})"}, false, 2},
        {"server error", {""}, false, 1},
        {"not json", {"<html>"}, false, 1},
        {"items", {one}, true, 1},
    };
    for (const PageRow &row : rows) {
        SCOPED_TRACE(row.name);
        server.clearRequests();
        serve(kSetListPath, row.bodies);
        CVideoOnPlayListColumn column;
        const std::string list = column.GetColumnVideoData("C1", 1, 30, 0);
        EXPECT_EQ(server.requestCount(), row.requests);
        if (row.written)
            EXPECT_EQ(parsedList(list).size(), 1);
        else
            EXPECT_EQ(list, "");
    }

    configure(server.url("/NewVideo/getVideoListByVsetId?mode=1"));
    server.clearRequests();
    serve(kSetListPath, empty);
    CVideoOnPlayListColumn column;
    EXPECT_EQ(column.GetColumnVideoData("C1", 1, 30, 0), "");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(PlaylistReplies, SelectingAnUnreachableColumnKeepsItsIdAndNoHeader)
{
    configure("http://127.0.0.1:1/NewVideo/getVideoListByVsetId");
    CVideoOnPlayListColumn column;
    column.setText = "old";
    column.extraListText = "old";
    EXPECT_TRUE(column.SetColumnPlayListData("C9", ""));
    EXPECT_EQ(column.columnId, "C9");
    EXPECT_EQ(column.setText, "");
    EXPECT_EQ(column.extraListText, "");
}
