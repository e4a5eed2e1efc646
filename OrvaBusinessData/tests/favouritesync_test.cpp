// The favourites following the account's favourites on the record service.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/favouritestest.h"

using namespace favouritestest;

namespace {

class FavouriteSync : public FavouritesTest
{
protected:
    static std::string ts() { return std::to_string(kNow); }

    static QJsonObject row(const QJsonValue &sourceType, const QString &sourceId, const QString &recordId,
                           const QString &title = QStringLiteral("Title"))
    {
        QJsonObject object{{"id", recordId}, {"source_id", sourceId}, {"source_title", title},
                           {"source_url", "url-" + sourceId}, {"source_logo", "logo-" + sourceId}};
        if (!sourceType.isUndefined())
            object.insert("source_type", sourceType);
        return object;
    }
    static QJsonObject setRow(const std::string &setId, const QString &videoId, const QString &recordId)
    {
        QJsonObject object = row(2, QString::fromStdString(setId), recordId);
        object.insert("source_video_id", videoId);
        return object;
    }
    // The fetch of a fresh factory, settled.
    CUserCenterFavorite &fetched()
    {
        factory.reset();
        server.clearRequests();
        makeFactory();
        CUserCenterFavorite &item = favourites();
        EXPECT_TRUE(settleFav(1));
        return item;
    }
};

} // namespace

TEST_F(FavouriteSync, TheFetchIsExactAndRunsWhereItIsDue)
{
    favourites();
    ASSERT_TRUE(settleFav(1));
    const testkit::RecordedRequest request = requestsTo(kFavList).value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.rawQuery.toStdString(),
              "appid=TestApp&page_no=1&page_size=1000&source_type=1%2C2%2C3%2C4%2C5%2C6&timestamp=" + ts());
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);

    // Fetched once per login; after a logout the list command fetches inline.
    EXPECT_EQ(success(listPage(0, 1, 0)), 1);
    EXPECT_EQ(requestsTo(kFavList).size(), 1);
    const CommandResult logout = runFav(cmd::CancelLoginHandler);
    EXPECT_EQ(logout->size(), 0u);
    serveFavourites(QJsonArray{row(3, "ch1", "F1")});
    const CommandResult page = listPage(0, 1, 0);
    EXPECT_EQ(requestsTo(kFavList).size(), 2);
    EXPECT_NE(text(page, "data").find("ch1"), std::string::npos);
}

TEST_F(FavouriteSync, OnlyCodeZeroIsAccepted)
{
    const QJsonArray rows{row(3, "ch1", "F1")};
    auto reply = [](const QJsonValue &code, const QJsonValue &data) {
        QJsonObject object;
        if (!code.isUndefined())
            object.insert("code", code);
        if (!data.isUndefined())
            object.insert("data", data);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    struct Case
    {
        const char *name;
        QByteArray body;
        bool accepted;
        bool merged;
    } cases[] = {
        {"text 0", reply("0", QJsonObject{{"rows", rows}}), true, true},
        {"number 0", reply(0, QJsonObject{{"rows", rows}}), true, true},
        {"missing", reply(QJsonValue::Undefined, QJsonObject{{"rows", rows}}), false, false},
        {"text 5", reply("5", QJsonObject{{"rows", rows}}), false, false},
        {"number 3", reply(3, QJsonObject{{"rows", rows}}), false, false},
        {"rows not an array", reply("0", QJsonObject{{"rows", "none"}}), true, false},
        {"rows empty", reply("0", QJsonObject{{"rows", QJsonArray()}}), true, false},
        {"no rows", reply("0", QJsonObject{}), false, false},
        {"not JSON", "<html>", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(real->deleteAllFavoriteData());
        serveFavouriteList(c.body);
        CUserCenterFavorite &item = fetched();
        EXPECT_EQ(ids(item.list(0)), c.merged ? "ch1" : "");
        // A refused reply leaves the flag clear: the next list command asks again.
        listPage(0, 1, 0);
        EXPECT_EQ(requestsTo(kFavList).size(), c.accepted ? 1 : 2);
    }
}

TEST_F(FavouriteSync, RowsAreFiledByTheirSourceType)
{
    const std::string series = set("SER");
    const std::string column = set("COL");
    const std::string broken = set("BAD");
    album(series, "0");
    album(column, "1");
    album(broken, "fail");
    QJsonObject noSet = row(2, "", "R11");
    noSet.insert("source_video_id", "lone");
    serveFavourites(QJsonArray{
        row(1, "v1", "R1"), setRow(series, "e1", "R2"), setRow(column, "", "R3"), setRow(broken, "b1", "R4"),
        row(3, "ch1", "R5"), row(4, "lb", "R6"), row(5, "x5", "R7"), row(6, "x6", "R8"), row("1", "t1", "R9"),
        row(QJsonValue::Undefined, "m", "R10"), 42, noSet});
    CUserCenterFavorite &item = fetched();
    EXPECT_EQ(ids(item.list(0)), "ch1");
    EXPECT_EQ(ids(item.list(1)), column);
    EXPECT_EQ(ids(item.list(2)), "v1,b1,lone");
    EXPECT_EQ(ids(item.list(3)), "e1");
    const FavoriteData live = item.list(0).at(0);
    EXPECT_EQ(live.type, 0);
    EXPECT_EQ(live.vodType, 0);
    EXPECT_EQ(live.recordId, "R5");
    EXPECT_EQ(live.title, "Title");
    EXPECT_EQ(live.playAddress, "url-ch1");
    EXPECT_EQ(live.imgUrl, "logo-ch1");
    const FavoriteData episode = item.list(3).at(0);
    EXPECT_EQ(episode.setId, series);
    EXPECT_EQ(episode.type, 2);
    const FavoriteData failed = item.list(2).at(1);
    EXPECT_EQ(failed.setId, broken);
    EXPECT_EQ(failed.vodType, 2);
    EXPECT_EQ(storedRows().size(), 6u);
    EXPECT_TRUE(writes("DELETE").isEmpty());
}

TEST_F(FavouriteSync, ARowWithoutTitleStaysAtTheService)
{
    serveFavourites(QJsonArray{row(1, "v1", "R1", ""), row(1, "", "R2"), row(1, "v3", "R3")});
    CUserCenterFavorite &item = fetched();
    EXPECT_EQ(ids(item.list(2)), "v3");
    ASSERT_TRUE(settleFav());
    EXPECT_TRUE(writes("DELETE").isEmpty());
}

TEST_F(FavouriteSync, FetchedRowsMergeWithTheListed)
{
    const std::string series = set("SER");
    album(series, "0");
    FavoriteData channel = record("ch1", 0);
    channel.cid = "c1";
    ASSERT_TRUE(real->insertOneFavoriteData(channel));
    ASSERT_TRUE(real->insertOneFavoriteData(record("e1", 2, 3, series)));
    serveFavourites(QJsonArray{row(3, "ch1", "F1", "Service title"), row(1, "v", "F2"), row(1, "v", "F3"),
                               setRow(series, "e9", "F4")});
    CUserCenterFavorite &item = fetched();

    const FavoriteData merged = item.list(0).at(0);
    EXPECT_EQ(merged.recordId, "F1");
    EXPECT_EQ(merged.title, "Service title");
    EXPECT_EQ(merged.cid, "");
    EXPECT_EQ(ids(item.list(2)), "v");
    EXPECT_EQ(item.list(2).at(0).recordId, "F3");
    EXPECT_EQ(ids(item.list(3)), "e9");
    EXPECT_EQ(item.list(3).at(0).recordId, "F4");

    // The rows keep their own values, and no row was added twice.
    const std::vector<FavoriteData> rows = storedRows();
    EXPECT_EQ(ids(rows), "ch1,e1,v");
    EXPECT_EQ(rows.at(0).title, "T ch1");
    EXPECT_EQ(rows.at(0).cid, "c1");
}

TEST_F(FavouriteSync, AddBodiesByKind)
{
    CUserCenterFavorite &item = fetched();
    server.clearRequests();
    auto favourite = [](std::int64_t type, std::int32_t vodType, const std::string &id, const std::string &setId) {
        FavoriteData data = record(id, type, vodType, setId);
        data.title = "T i";
        data.imgUrl = "logo";
        data.playAddress = "p&q";
        return data;
    };
    const std::string tail = "source_logo=logo&source_title=T%20i";
    struct Case
    {
        const char *name;
        FavoriteData data;
        std::string body;
    } cases[] = {
        {"single video", favourite(2, 2, "v&1", "S"),
         "appid=TestApp&source_id=v%261&" + tail + "&source_type=1&source_url=p%26q&source_video_id=&timestamp=" + ts()},
        {"set video", favourite(2, 3, "e1", "S"),
         "appid=TestApp&source_id=S&" + tail + "&source_type=2&source_url=p%26q&source_video_id=e1&timestamp=" + ts()},
        {"set kind without a set", favourite(2, 1, "e2", ""),
         "appid=TestApp&source_id=e2&" + tail + "&source_type=1&source_url=p%26q&source_video_id=&timestamp=" + ts()},
        {"channel", favourite(0, 2, "ch", ""),
         "appid=TestApp&source_id=ch&" + tail + "&source_type=3&source_url=p%26q&source_video_id=&timestamp=" + ts()},
        {"look-back", favourite(1, 2, "lb", "cctv1"),
         "appid=TestApp&" + tail + "&source_type=4&source_url=p%26q&timestamp=" + ts()},
    };
    int sent = 0;
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(item.NewAddOneDataToNet(c.data));
        EXPECT_EQ(c.data.recordId, "F-new");
        const testkit::RecordedRequest put = writes("PUT").value(sent++);
        EXPECT_EQ(put.path, kFavOne);
        EXPECT_EQ(put.body.toStdString(), c.body);
        EXPECT_TRUE(put.rawQuery.isEmpty());
        EXPECT_EQ(put.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
        EXPECT_EQ(put.header("Content-Type"), "application/x-www-form-urlencoded");
    }
    FavoriteData other = favourite(2, 2, "o", "");
    other.objectType = 0;
    EXPECT_FALSE(item.NewAddOneDataToNet(other));
    answerAdds(R"({"code":0,"data":{"id":"F9"}})");
    EXPECT_FALSE(item.NewAddOneDataToNet(other = favourite(2, 2, "n", "")));
    EXPECT_EQ(other.recordId, "");
    EXPECT_EQ(writes("PUT").size(), sent + 1);
}

TEST_F(FavouriteSync, DeletesGoByRecordId)
{
    favourites();
    ASSERT_TRUE(settleFav(1));
    // An add the service answered without an id: its delete sends nothing.
    answerAdds(R"({"code":"0","data":{}})");
    ASSERT_EQ(success(addFav(uiFavourite("noid", 0, "No id"))), 1);
    EXPECT_EQ(favourites().list(0).at(0).recordId, "");
    ASSERT_EQ(success(deleteFav("noid", "", 0)), 1);

    answerAdds(R"({"code":"0","data":{"id":"F7"}})");
    ASSERT_EQ(success(addFav(uiFavourite("ch7", 0, "Seven"))), 1);
    ASSERT_EQ(success(deleteFav("ch7", "", 0)), 1);
    ASSERT_TRUE(settleFav());
    const QList<testkit::RecordedRequest> deletes = writes("DELETE");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].path, kFavOne);
    EXPECT_EQ(deletes[0].body.toStdString(), "appid=TestApp&id=F7&timestamp=" + ts());
    EXPECT_EQ(deletes[0].header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
    EXPECT_FALSE(favourites().NewDeleteOneNetRecord(""));
    EXPECT_EQ(writes("DELETE").size(), 1);
}

TEST_F(FavouriteSync, DeleteAllSendsEveryKindAndReportsAFailure)
{
    server.on("DELETE", kFavList, [](const testkit::RecordedRequest &r) {
        return r.body.contains("source_type=3") ? testkit::FixtureReply::text(500, "oops")
                                                : testkit::FixtureReply::json(200, R"({"code":"0"})");
    });
    CUserCenterFavorite &item = fetched();
    server.clearRequests();
    EXPECT_FALSE(item.NewDeleteAllNetData());
    ASSERT_EQ(success(runFav(cmd::OnDelAllFavor)), 1);
    ASSERT_TRUE(settleFav(12));
    const QList<testkit::RecordedRequest> deletes = writes("DELETE");
    ASSERT_EQ(deletes.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(deletes[i].path, kFavList);
        EXPECT_EQ(deletes[i].body.toStdString(),
                  "appid=TestApp&source_type=" + std::to_string(i % 6 + 1) + "&timestamp=" + ts());
    }
    server.on("DELETE", kFavList, testkit::FixtureReply::json(200, R"({"code":"0"})"));
    EXPECT_TRUE(item.NewDeleteAllNetData());
}

TEST_F(FavouriteSync, AnOrderOfAnotherLoginIsNotSent)
{
    favourites();
    ASSERT_TRUE(settleFav(1));
    // The worker is held in a first delete while the user changes.
    server.on("DELETE", kFavOne, testkit::FixtureReply::json(200, R"({"code":"0"})").withDelay(300));
    ASSERT_EQ(success(addFav(uiFavourite("a", 0, "A"))), 1);
    const int before = server.requestCount();
    ASSERT_EQ(success(deleteFav("a", "", 0)), 1);
    ASSERT_TRUE(server.waitForRequests(before + 1, 5000));
    ASSERT_EQ(success(runFav(cmd::OnDelAllFavor)), 1);
    account.login("u2", "other-cookie");
    ASSERT_TRUE(settleFav());
    EXPECT_EQ(writes("DELETE").size(), 1);
}

TEST_F(FavouriteSync, FetchedEscapesAreStoredUndecodedAndShownDecoded)
{
    serveFavouriteList(
        R"({"code":"0","data":{"rows":[{"id":"F1","source_type":3,"source_id":"ch","source_title":"\u4e2d\u6587"}]}})");
    CUserCenterFavorite &item = fetched();
    ASSERT_EQ(storedRows().size(), 1u);
    EXPECT_EQ(storedRows()[0].title, "/u4e2d/u6587");
    std::string json;
    int count = 0;
    int total = 0;
    item.GetFavorListJSON(0, 1, 0, json, count, total);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(json)).array()[0].toObject().value("title").toString(),
              QStringLiteral("中文"));
}
