// What the playlist sources send: queries of the video-list endpoint and set documents.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"

#include <functional>

using namespace playlisttest;

namespace {
// Runs the set and list readers of the on-demand and column sources against the fixture server and
// checks above all what was asked of it, less what came back. A test installs its reply first with
// serve or setFallback, calls the readers, then looks at the recorded queries, targets or request
// count. One server records everything in call order for the length of a test. Expected lists
// therefore follow the order of the calls, and loops that look at request(0) clear the record
// before each case.
class PlaylistRequests : public PlaylistTest
{
};
} // namespace

TEST_F(PlaylistRequests, VmsQueriesCarryTheSetAndThePageSize)
{
    // An empty list makes each reader ask a second time with mode=1 added, so the two calls below
    // leave four queries. A reply with an item, as in the encoding test, brings one request per
    // call.
    serve(kSetListPath, R"({"data":{"total":0,"list":[]}})");
    std::string text;
    int total = 0;
    CVideoOnPlayListVod::GetVMSVideoSetData("VS01", text, total);
    CVideoOnPlayListVod::GetVMSVideoListStr("VS01", text, 0, "", 0, "");
    // The set reader sends no n, while the list reader turns its count of 0 into n=500.
    EXPECT_EQ(queries(), (QList<QString>{"id=VS01&serviceId=roveda", "id=VS01&mode=1&serviceId=roveda",
                                         "id=VS01&n=500&serviceId=roveda", "id=VS01&mode=1&n=500&serviceId=roveda"}));
    for (const testkit::RecordedRequest &request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, kSetListPath);
    }
}

TEST_F(PlaylistRequests, VmsPageSizeIsKeptWithinOneToFiveHundred)
{
    serve(kSetListPath, R"({"data":{"list":[{"guid":"V1"}]}})");
    // Zero and negative counts become the full page of 500, not 1. The upper bound cuts 10000 to
    // 500, and 20 goes out as given.
    const struct
    {
        int count;
        const char *sent;
    } cases[] = {{0, "500"}, {-5, "500"}, {20, "20"}, {500, "500"}, {10000, "500"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // Without this, request(0) would stay the first case's query with n=500, and the case of
        // 20 would fail.
        server.clearRequests();
        std::string list;
        EXPECT_TRUE(CVideoOnPlayListVod::GetVMSVideoListStr("VS01", list, 0, "", c.count, ""));
        EXPECT_EQ(server.request(0).queryValue("n"), c.sent);
    }
}

TEST_F(PlaylistRequests, ColumnQueriesCarryTheColumnSortAndPage)
{
    serve(kSetListPath, R"({"data":{"id":"C1","list":[{"guid":"V1"}]}})");
    std::string header;
    CVideoOnPlayListColumn::GetColumnSetData("C1", header);
    CVideoOnPlayListColumn column;
    column.GetColumnVideoData("C1", 2, 30, 0);
    // The header reader asks for one item with sort=desc and no page; the list reader sends page 2
    // as p and size 30 as n. The raw text is compared, so a changed order of the parameters fails
    // as well.
    EXPECT_EQ(queries(), (QList<QString>{"id=C1&n=1&serviceId=roveda&sort=desc", "id=C1&n=30&p=2&serviceId=roveda"}));
}

TEST_F(PlaylistRequests, ColumnPagingIsClamped)
{
    serve(kSetListPath, R"({"data":{"list":[{"guid":"V1"}]}})");
    // A page below 1 is sent as p=1. A size of 0 becomes 30 here, unlike the 500 of the on-demand
    // list reader, while 10000 is cut to the same upper bound of 500.
    const struct
    {
        int page;
        int size;
        const char *query;
    } cases[] = {
        {0, 0, "id=C1&n=30&p=1&serviceId=roveda"},
        {-3, 10000, "id=C1&n=500&p=1&serviceId=roveda"},
        {4, 25, "id=C1&n=25&p=4&serviceId=roveda"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        server.clearRequests();
        CVideoOnPlayListColumn column;
        EXPECT_NE(column.GetColumnVideoData("C1", c.page, c.size, 0), "");
        EXPECT_EQ(QString::fromLatin1(server.request(0).rawQuery), c.query);
    }
}

TEST_F(PlaylistRequests, IdsArePercentEncodedInTheQuery)
{
    // With total 1 and one item no reader repeats its request with mode=1, so the four calls below
    // make exactly four requests.
    serve(kSetListPath, R"({"data":{"total":1,"list":[{"guid":"V1"}]}})");
    std::string text;
    int total = 0;
    CVideoOnPlayListVod::GetVMSVideoSetData("a b&c", text, total);
    CVideoOnPlayListVod::GetVMSVideoListStr("a b&c", text, 0, "", 0, "");
    CVideoOnPlayListColumn::GetColumnSetData("a b&c", text);
    CVideoOnPlayListColumn().GetColumnVideoData("a b&c", 1, 30, 0);
    ASSERT_EQ(server.requestCount(), 4);
    for (const testkit::RecordedRequest &request : server.requests()) {
        // The closing & in the prefix shows that the encoded id ends there: the space went out as
        // %20 and the id's own & as %26.
        EXPECT_TRUE(request.rawQuery.startsWith("id=a%20b%26c&")) << request.rawQuery.toStdString();
        EXPECT_EQ(request.queryValue("id"), "a b&c");
        // An id sent without encoding would split at its & into id "a b" and a separate parameter
        // named c.
        EXPECT_FALSE(request.hasQueryItem("c"));
    }
}

TEST_F(PlaylistRequests, SetDocumentsAreFetchedAsTheyAreAddressed)
{
    const std::string doc = R"({"lastupdate":"x","data":{"title":"S","itemList":[]}})";
    server.setFallback([doc](const testkit::RecordedRequest &) {
        return testkit::FixtureReply::json(200, QByteArray::fromStdString(doc));
    });
    const std::string address = server.url("/cms/s1.json?v=2").toStdString();
    std::string text;
    CVideoOnPlayListVod::GetCMSVideoSetData(address, text);
    CVideoOnPlayListVod::GetQVRVideoSetData(address, text);
    CVideoOnPlayListVod::Get23VideoSetData(address, text);
    CVideoOnPlayListVod::Get24VideoSetData(address, text);
    CVideoOnPlayListVod::GetCMSVideoListStr(address, text, 0, "", "", "");
    CVideoOnPlayListVod::GetQVRVideoListStr(address, text, 0, "", "");
    CVideoOnPlayListVod::Get23VideoListData(address, text, 0, "", "");
    CVideoOnPlayListVod::Get24VideoListData(address, text, 0, "", "");
    // Eight calls make eight requests, so the empty itemList causes no repeat here. The target
    // includes the query, which must stay v=2 with no serviceId or other parameter added.
    ASSERT_EQ(server.requestCount(), 8);
    for (const testkit::RecordedRequest &request : server.requests())
        EXPECT_EQ(request.target, "/cms/s1.json?v=2");
}

TEST_F(PlaylistRequests, SetIdsThatAreNotWebAddressesAreNotFetched)
{
    using Reader = std::function<bool(const std::string &, std::string &)>;
    // The lambdas bring readers with different parameter lists to one shape, an id in and a text
    // out, so that each id can be tried on all of them.
    const struct
    {
        const char *name;
        Reader read;
        bool listReader;
    } readers[] = {
        {"cms list", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetCMSVideoListStr(a, o, 0, "", "", ""); }, true},
        {"qvr list", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetQVRVideoListStr(a, o, 0, "", ""); }, true},
        {"23 list", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get23VideoListData(a, o, 0, "", ""); }, true},
        {"24 list", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get24VideoListData(a, o, 0, "", ""); }, true},
        {"cms set", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetCMSVideoSetData(a, o); }, false},
        {"qvr set", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::GetQVRVideoSetData(a, o); }, false},
        {"23 set", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get23VideoSetData(a, o); }, false},
        {"24 set", [](const std::string &a, std::string &o) { return CVideoOnPlayListVod::Get24VideoSetData(a, o); }, false},
    };
    // The server would answer if it were asked, so a request count of zero shows that the readers
    // turned the id down themselves.
    server.setFallback([](const testkit::RecordedRequest &) { return testkit::FixtureReply::json(200, "{}"); });
    const std::string port = std::to_string(server.port());
    for (const std::string &id : {std::string("file:///etc/passwd"), std::string("/cms/s1.json"),
                                 std::string("ftp://127.0.0.1:") + port + "/cms/s1.json",
                                 std::string("127.0.0.1:") + port + "/cms/s1.json", std::string()}) {
        for (const auto &reader : readers) {
            SCOPED_TRACE(id + " " + reader.name);
            std::string output = kSentinel;
            EXPECT_FALSE(reader.read(id, output));
            // An empty reply: list readers leave their text, header readers empty it.
            EXPECT_EQ(output, reader.listReader ? kSentinel : "");
        }
    }
    EXPECT_EQ(server.requestCount(), 0);
}
