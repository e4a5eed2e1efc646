/*
 * Checks the exchange with the history service: the exact list request, how replies are merged
 * into the local list, the form of the writes, and when nothing may be sent. The first use of the
 * history while logged in starts a fetch on the worker, so most tests wait for it with `settle`
 * and then clear the recorded requests to count only their own. A successful fetch is remembered
 * until the logout message arrives; after a failed one the next list command asks again. Writes
 * are queued on the same worker.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/recordrequest.h"

using namespace usercentertest;

namespace {

class HistorySyncTest : public UserCenterTest
{
protected:
    static std::string ts() { return std::to_string(kNow); }
    // Joins the ids in list order, so one comparison checks both which entries are there and how
    // they are sorted. An empty list gives an empty string.
    static std::string ids(const std::vector<HistoryData> &list)
    {
        std::string out;
        for (const HistoryData &e : list)
            out += (out.empty() ? "" : ",") + e.id;
        return out;
    }
    // The title and the position of 7 mark a row as local, so a merge that overwrote it would
    // show.
    void putRow(const std::string &id, std::int64_t playTime)
    {
        HistoryData row;
        row.id = id;
        row.title = "local " + id;
        row.type = 2;
        row.playTime = playTime;
        row.startPosition = 7;
        row.recordId = id;
        ASSERT_TRUE(real->insertOneHistoryData(row));
    }
    Poco::DynamicStruct listAll()
    {
        Poco::DynamicStruct p;
        p.insert("type", -1);
        return p;
    }
};

} // namespace

TEST_F(HistorySyncTest, TheListRequestIsExact)
{
    history();
    ASSERT_TRUE(settle(1));
    // value(0) gives an empty request when none was recorded, so the checks below fail without
    // reading past the end.
    const testkit::RecordedRequest request = requestsTo(kListPath).value(0);
    EXPECT_EQ(request.method, "GET");
    // Compared as one string, so the order of the parameters, by name, is fixed along with their
    // values.
    EXPECT_EQ(request.rawQuery.toStdString(), "appid=TestApp&page_no=1&page_size=50&timestamp=" + ts());
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(HistorySyncTest, ListReplyCases)
{
    const QJsonArray goodRows{row("s1", "Fetched", "1781660000", "rid-1")};
    // Every reply carries a message, the accepted ones too. The error text must therefore stay
    // empty when the code is "0".
    auto reply = [](const QJsonValue &code, const QJsonValue &data) {
        QJsonObject object{{"code", code}, {"message", "refused here"}};
        if (!data.isUndefined())
            object.insert("data", data);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    // Two of these rows are dropped, the one with a numeric record id and the one with an empty
    // title. The rest sort by play time: typed, local, then str, whose unreadable time counts as
    // 0.
    QJsonObject rowKinds{{"rows", QJsonArray{
        row("local", "Service title", "1781660001", "rid-l"),                // already listed: local wins
        QJsonObject{{"video_id", "numid"}, {"video_title", "t"}, {"id", 5}},  // numeric record id
        row("notitle", "", "1781660002", "rid-n"),                           // empty title
        QJsonObject{{"video_id", "typed"}, {"video_title", "T"}, {"id", "rid-t"}, {"play_position", 125},
                    {"video_length", 35.9}, {"play_time", "1781660003"}},
        QJsonObject{{"video_id", "str"}, {"video_title", "S"}, {"id", "rid-s"}, {"play_position", "125"},
                    {"play_time", "soon"}},
    }}};
    struct Case
    {
        const char *name;
        QByteArray body;
        // The code has to be the text "0"; the number 0 is treated as a refusal. Data without rows
        // counts as a failed fetch, but an empty rows array is a good one.
        bool fetched;      // the flag after the load
        std::string list;  // ids after the load
        std::string error; // the item's error text
    } cases[] = {
        {"rows merged", reply("0", QJsonObject{{"rows", goodRows}}), true, "s1,local", ""},
        {"code as number", reply(0, QJsonObject{{"rows", goodRows}}), false, "local", "refused here"},
        {"code refused", reply("40001", QJsonObject{{"rows", goodRows}}), false, "local", "refused here"},
        {"no rows", reply("0", QJsonObject{}), false, "local", ""},
        {"empty rows", reply("0", QJsonObject{{"rows", QJsonArray()}}), true, "local", ""},
        {"not JSON", "<html>", false, "local", ""},
        {"row kinds", reply("0", rowKinds), true, "typed,local,str", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old run ends before the table is refilled, and the reply is set and the requests
        // cleared before the new run is made, so each case counts only its own fetches.
        factory.reset();
        ASSERT_TRUE(real->deleteAllHistoryData());
        putRow("local", 1781650000);
        serveList(c.body);
        server.clearRequests();
        makeFactory();
        history();
        ASSERT_TRUE(settle(1));
        EXPECT_EQ(ids(history().entries()), c.list);
        EXPECT_EQ(history().GetErrMsg(), c.error);
        // A load fetches again only when the last fetch failed.
        run(cmd::HistoryList, listAll());
        // Read straight after the command without settling, so a repeated fetch must have reached
        // the server by the time the list returns.
        EXPECT_EQ(requestsTo(kListPath).size(), c.fetched ? 1 : 2);
    }
    // The local entry kept its own values; the typed rows were read by their types.
    for (const HistoryData &e : history().entries()) {
        // The entries are those of the last case, "row kinds", which therefore has to stay last in
        // the table.
        if (e.id == "local") {
            EXPECT_EQ(e.title, "local local");
            EXPECT_EQ(e.startPosition, 7);
        } else if (e.id == "typed") {
            // A position is read only from text: the number 125 gives 0 here, while "125" in the
            // row "str" gives 125. The length is the reverse, a number, with 35.9 cut to 35.
            EXPECT_EQ(e.startPosition, 0);
            EXPECT_EQ(e.duration, 35);
            // The row names none of these three; they are the values a fetched record is given.
            EXPECT_EQ(e.type, 2);
            EXPECT_EQ(e.vodType, 2);
            EXPECT_EQ(e.objectType, 1);
        } else if (e.id == "str") {
            EXPECT_EQ(e.startPosition, 125);
            EXPECT_EQ(e.playTime, 0);
        }
    }
}

TEST_F(HistorySyncTest, EmptyRowsHoldUntilLogout)
{
    history();
    ASSERT_TRUE(settle(1));
    // Two more list commands send nothing: a good fetch holds even though it brought no entries.
    run(cmd::HistoryList, listAll());
    run(cmd::HistoryList, listAll());
    EXPECT_EQ(requestsTo(kListPath).size(), 1);
    InputMessage logout(cmd::CancelLoginHandler, Poco::DynamicStruct(), InputMessage::UserCenter);
    CommandResult result(new Poco::JSON::Object());
    // The message is handled, shown by the 1, and adds nothing to the result. The account itself
    // stays logged in, so the next list command is able to fetch again.
    EXPECT_EQ(history().handleMessage(logout, result), 1);
    EXPECT_EQ(result->size(), 0u);
    run(cmd::HistoryList, listAll());
    EXPECT_EQ(requestsTo(kListPath).size(), 2);
}

TEST_F(HistorySyncTest, FetchedEscapesAreStoredUndecoded)
{
    // A raw string, so the escapes reach the client as the six characters backslash, u and four
    // digits, not as the Chinese characters.
    serveList(R"({"code":"0","data":{"rows":[{"video_id":"e1","video_title":"\u4e2d\u6587","id":"r","play_time":"1"}]}})");
    history();
    ASSERT_TRUE(settle(1));
    std::vector<std::shared_ptr<HistoryData>> rows;
    ASSERT_TRUE(real->selectAllHistoryData(rows));
    ASSERT_EQ(rows.size(), 1u);
    // The backslash of each escape is stored as a slash and the digits are kept; turning them back
    // into characters is left to the output.
    EXPECT_EQ(rows[0]->title, "/u4e2d/u6587");
}

TEST_F(HistorySyncTest, WriteBodiesAreExactAndEncoded)
{
    history();
    ASSERT_TRUE(settle(1));
    // Drops the opening GET, so that the list path holds only the DELETE when the writes are
    // collected.
    server.clearRequests();
    // Has both separators of a form body, a space and a character of three UTF-8 bytes. Unencoded,
    // the & and = would split the id into further fields.
    const QString odd = QStringLiteral("a&b=c d中");
    ASSERT_EQ(success(add(uiRecord(odd, 2, "Odd", {{"vsId", "set 1"}, {"position", "61000"}}))), 1);
    // Each write is waited for before the next command, so they arrive one by one.
    ASSERT_TRUE(settle(2));
    Poco::DynamicStruct one;
    one.insert("id", odd.toStdString());
    ASSERT_EQ(success(run(cmd::HistoryDelete, one)), 1);
    ASSERT_TRUE(settle(3));
    ASSERT_EQ(success(run(cmd::HistoryDeleteAll)), 1);
    ASSERT_TRUE(settle(4));

    // Ordered by path first and by arrival only within a path, so the delete of the whole list
    // comes last.
    const QList<testkit::RecordedRequest> writes = requestsTo(kOnePath) + requestsTo(kListPath);
    ASSERT_EQ(writes.size(), 3);
    const std::string encodedId = "a%26b%3Dc%20d%E4%B8%AD";
    EXPECT_EQ(writes[0].method, "POST");
    // The 61000 ms are sent as 61 s. The empty page address still has its key, and a space is
    // written as %20, not as a plus.
    EXPECT_EQ(writes[0].body.toStdString(),
              "appid=TestApp&play_position=61&play_time=" + ts() + "&timestamp=" + ts() + "&video_id=" + encodedId
                  + "&video_page_url=&video_set_id=set%201");
    EXPECT_EQ(writes[1].method, "DELETE");
    EXPECT_EQ(writes[1].body.toStdString(), "appid=TestApp&timestamp=" + ts() + "&video_id=" + encodedId);
    EXPECT_EQ(writes[2].method, "DELETE");
    EXPECT_EQ(writes[2].path, kListPath);
    EXPECT_EQ(writes[2].body.toStdString(), "appid=TestApp&timestamp=" + ts());
    for (const auto &w : writes) {
        // The fields of a write travel in the body; only the list request uses the query.
        EXPECT_TRUE(w.rawQuery.isEmpty());
        EXPECT_EQ(w.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
        EXPECT_EQ(w.header("Content-Type"), "application/x-www-form-urlencoded");
    }
    // The slash is encoded too, so a value with one stays a single segment of the path.
    EXPECT_EQ(RecordRequest::pathSegment("a/b c"), "a%2Fb%20c");
}

TEST_F(HistorySyncTest, LoggedOutNothingIsQueuedOrSent)
{
    account.logout();
    // Each command still succeeds on the local list; only the service's share is left out.
    ASSERT_EQ(success(add(uiRecord("v", 2, "V"))), 1);
    Poco::DynamicStruct one;
    one.insert("id", "v");
    ASSERT_EQ(success(run(cmd::HistoryDelete, one)), 1);
    ASSERT_EQ(success(run(cmd::HistoryDeleteAll)), 1);
    run(cmd::HistoryList, listAll());
    EXPECT_EQ(factory->worker().pendingCount(), 0);
    EXPECT_TRUE(requestsTo(kOnePath).isEmpty());
    EXPECT_TRUE(requestsTo(kListPath).isEmpty());
}

TEST_F(HistorySyncTest, AWriteOfAnotherLoginIsNotSent)
{
    history();
    ASSERT_TRUE(settle(1));
    server.clearRequests();
    // The worker is held in a first write while the user changes.
    addWhileWritesAreHeld("first", 300);
    // Queued under the first login while the worker is busy. It would go to the list path, which
    // is why that path is counted below.
    ASSERT_EQ(success(run(cmd::HistoryDeleteAll)), 1);
    account.login("u2", "other-cookie");
    // Without waiting for the queue to empty, a count of 0 would only show that the worker had not
    // got there yet.
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(kListPath).size(), 0);
}

TEST_F(HistorySyncTest, TheCookieTravelsOnlyToSafeAddresses)
{
    // A plain-http address that is not loopback: nothing is sent at all.
    testkit::FixtureServer other;
    // Answers whatever arrives, so a request that came here by either route would be recorded and
    // seen in the count.
    other.setFallback([](const testkit::RecordedRequest &) { return testkit::FixtureReply::json(200, "{}"); });
    ASSERT_TRUE(other.start());
    ASSERT_TRUE(UrlHosts::setValue("account_host", QStringLiteral("history.example:%1").arg(other.port())));
    history();
    ASSERT_TRUE(settle());
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_EQ(server.requestCount(), 0);
    // The run is ended before the host changes, so the second half starts with a fresh fetch.
    factory.reset();

    // A redirect is not followed.
    ASSERT_TRUE(UrlHosts::setValue("account_host", QStringLiteral("127.0.0.1:%1").arg(server.port())));
    server.redirect(kListPath, other.url("/elsewhere").toUtf8());
    makeFactory();
    history();
    // The first server does get its request this time; the redirect it answers with ends the fetch
    // without entries.
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(other.requestCount(), 0);
    EXPECT_TRUE(history().entries().empty());
}

// The pages ask for a list once: one asked while the fetch of an earlier load (the home page's
// first entries, on the worker) still runs holds the service's records all the same.
TEST_F(HistorySyncTest, AListAskedDuringAFetchHoldsItsRecords)
{
    serveRows(QJsonArray{row("s1", "Fetched", QString::number(kNow), "rid-1")}, 400);
    history();
    // Makes sure that the fetch and the list command really overlap; without it the test could
    // pass on a finished fetch.
    ASSERT_TRUE(history().fetchRunning());
    const CommandResult listed = run(cmd::HistoryList, listAll());
    // All three groups are joined, so the check does not depend on the day the record falls under.
    std::string all;
    for (const char *key : {"data_today", "data_yesterday", "data_longAgo"})
        all += listed->optValue<std::string>(key, "");
    EXPECT_NE(all.find("\"s1\""), std::string::npos) << all;
}
