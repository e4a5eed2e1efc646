// Adding and removing favourites: the page's request, the store first, and what a restart finds.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/favouritestest.h"

using namespace favouritestest;

namespace {

// Sends add, delete and count commands and checks three things after them: the reply, the lists in
// memory and the rows in the table. The album and video answers are prepared before the add that
// needs them, because the add uses them to choose the list and fill in the record. restart() then
// shows what can be rebuilt from the table alone. Most tests log out first; the one with the
// refusing store stays logged in, since it counts the PUT and DELETE requests that reach the
// service.
class FavouriteAdds : public FavouritesTest
{
protected:
    // Text that is not a JSON object gives an empty object. Each key looked up in it is then
    // undefined, which differs even from an expected "", so a broken reply fails the comparison
    // and does not pass by accident.
    static QJsonObject object(const std::string &json)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    }
};

} // namespace

// The album answer decides where a video with a set goes: "0" files it in list 3 as a series, "1"
// in list 1 as a column, and "fail" refuses the add. A video without a set goes to list 2. The
// cases share one store, so the checks after the loop rely on their order.
TEST_F(FavouriteAdds, TheAddRequestIsReadWithItsLookups)
{
    account.logout();
    const std::string series = set("SER");
    const std::string column = set("COL");
    const std::string broken = set("BAD");
    album(series, "0");
    album(column, "1");
    album(broken, "fail");
    videoInfo("known", "vimg", "vurl");
    struct Case
    {
        const char *name;
        std::string request;
        bool ok;
        // The list the reply must name; -1 goes with a refused request and is not compared.
        int list;
        QJsonObject expect; // keys the stored record or the rewritten request must show
    } cases[] = {
        {"single video, nothing known", uiFavourite("v1", 2, "V1"), true, 2,
         {{"imgUrl", ""}, {"playUrl", "play-v1"}, {"vodVideoType", 2}}},
        {"single video with information", uiFavourite("known", 2, "K"), true, 2,
         {{"imgUrl", "vimg"}, {"playUrl", "play-known"}, {"vodVideoType", 2}}},
        {"video of a series", uiFavourite("e1", 2, "E1", {{"vsId", QString::fromStdString(series)}}), true, 3,
         {{"imgUrl", QString::fromStdString("img-" + series)}, {"vodVideoType", 3}}},
        {"video of a column", uiFavourite("c1", 2, "C1", {{"vsId", QString::fromStdString(column)}}), true, 1,
         {{"vodVideoType", 1}}},
        {"album without answer", uiFavourite("b1", 2, "B1", {{"vsId", QString::fromStdString(broken)}}), false,
         -1, {}},
        {"type as text is a channel", uiFavourite("ch", "2", "Ch"), true, 0, {}},
        {"live id as one path segment", uiFavourite("a b/c", 0, "Odd"), true, 0, {}},
        {"look-back programme", uiFavourite("cctv1202601021030", 1, "Prog", {{"vsId", "cctv1"}}), true, 2, {}},
        {"empty id", uiFavourite("", 0, "None"), false, -1, {}},
        {"not JSON", "{oops", false, -1, {}},
        {"empty title", uiFavourite("nt", 0, ""), false, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult reply = addFav(c.request);
        ASSERT_EQ(success(reply), c.ok ? 1 : 0);
        if (!c.ok) {
            // A refusal carries "SUCCESS" and nothing else, so no list or page number can be taken
            // from it.
            EXPECT_EQ(reply->size(), 1u);
            continue;
        }
        EXPECT_EQ(number(reply, "type"), c.list);
        EXPECT_EQ(number(reply, "totalPageNum"), 1);
        const QJsonObject rewritten = object(text(reply, "record"));
        // Just the keys named by the case are compared; others in the rewritten request may hold
        // anything.
        for (auto it = c.expect.begin(); it != c.expect.end(); ++it)
            EXPECT_EQ(rewritten.value(it.key()), it.value()) << it.key().toStdString();
        // The picture the record keeps is the one the reply shows.
        EXPECT_EQ(rewritten.value("imgUrl").toString().toStdString(), favourites().list(c.list).back().imgUrl);
    }
    // The record takes the title of the album, not the "E1" of the request.
    EXPECT_EQ(favourites().list(3).at(0).title, "Album " + series);
    // List 2 was filled in the order v1, known, look-back, so index 1 is "known". Its record holds
    // the looked-up address, while the rewritten request still shows "play-known".
    EXPECT_EQ(favourites().list(2).at(1).playAddress, "vurl");
    const std::string livePicture = favourites().list(0).at(1).imgUrl;
    // The space becomes %20 and the slash %2F. An unescaped slash would split the id "a b/c" into
    // two path segments.
    const std::string tail = "channelImg/a%20b%2Fc.png";
    // Without this stop, a shorter address would make the unsigned subtraction below wrap round
    // and substr throw.
    ASSERT_GE(livePicture.size(), tail.size());
    EXPECT_EQ(livePicture.substr(livePicture.size() - tail.size()), tail);
    EXPECT_FALSE(favourites().list(2).at(2).imgUrl.empty());
}

// For a series the set counts as the favourite, not the episode: once e1 is filed, e2 of the same
// set is refused although its id is new. A refused add must leave the list, the table and the
// count of new favourites as they were.
TEST_F(FavouriteAdds, ASetIsOneFavourite)
{
    account.logout();
    const std::string series = set("SER");
    album(series, "0");
    const QJsonObject ofSeries{{"vsId", QString::fromStdString(series)}};
    ASSERT_EQ(success(addFav(uiFavourite("e1", 2, "E1", ofSeries))), 1);
    EXPECT_EQ(success(addFav(uiFavourite("e2", 2, "E2", ofSeries))), 0);
    EXPECT_EQ(success(addFav(uiFavourite("e1", 2, "E1", ofSeries))), 0);
    EXPECT_EQ(ids(favourites().list(3)), "e1");
    EXPECT_EQ(storedRows().size(), 1u);
    EXPECT_EQ(favourites().newCount(), 1u);
    // Each set is asked for once in the run (not at all when an earlier repeat asked).
    EXPECT_LE(albumRequests(series), 1);

    // The table keys favourites by id: a channel with a video's id is refused, not half kept.
    ASSERT_EQ(success(addFav(uiFavourite("same", 2, "Video"))), 1);
    // The video sits in list 2 and the channel would go to list 0, so the check for a repeated id
    // has to reach across lists.
    EXPECT_EQ(success(addFav(uiFavourite("same", 0, "Channel"))), 0);
    EXPECT_TRUE(favourites().list(0).empty());
}

// A store that refuses every write (read-only, full) tells the user so itself; the run's
// favourites change all the same and reach the service, and only the next start, which reads
// the table, no longer has them.
TEST_F(FavouriteAdds, ARefusingStoreKeepsTheRunsChangesAndTheServiceIsTold)
{
    favourites();
    ASSERT_TRUE(settleFav(1));
    // Forgets the requests made so far, so the PUT counts below start from zero.
    server.clearRequests();
    ASSERT_EQ(success(addFav(uiFavourite("kept", 0, "Kept"))), 1);
    ASSERT_EQ(writes("PUT").size(), 1);

    // Set after "kept" has reached the table, because the last check needs one stored row whose
    // delete can be refused.
    store->refuseInserts = true;
    const CommandResult added = addFav(uiFavourite("v", 0, "V"));
    EXPECT_EQ(success(added), 1);
    EXPECT_TRUE(added->has("newDataNum"));
    EXPECT_EQ(writes("PUT").size(), 2);
    EXPECT_TRUE(favourites().HasId("v"));

    store->refuseDeletes = true;
    EXPECT_EQ(success(deleteFav("kept", "", 0)), 1);
    ASSERT_TRUE(settleFav());
    EXPECT_FALSE(favourites().HasId("kept"));
    EXPECT_FALSE(writes("DELETE").isEmpty());
    // The table never received "v" and never lost "kept", so the new start finds the opposite of
    // what the run showed.
    EXPECT_EQ(ids(restart().list(0)), "kept");
}

// Album answer "2" files videos of a set singly in list 2, so V1 and V2 can both stay. Deleting V1
// sends the set id as well, and matching by that set would take V2 with it; the id has to decide
// here.
TEST_F(FavouriteAdds, DeletingOneVideoKeepsTheOthersOfItsSet)
{
    account.logout();
    const std::string setId = set("S");
    album(setId, "2");
    const QJsonObject ofSet{{"vsId", QString::fromStdString(setId)}};
    ASSERT_EQ(number(addFav(uiFavourite("V1", 2, "V1", ofSet)), "type"), 2);
    ASSERT_EQ(number(addFav(uiFavourite("V2", 2, "V2", ofSet)), "type"), 2);
    ASSERT_EQ(success(deleteFav("V1", setId, 2)), 1);
    EXPECT_EQ(ids(favourites().list(2)), "V2");
    EXPECT_EQ(ids(restart().list(2)), "V2");

    // A set favourite is found by its set, and its rows go with it.
    const std::string series = set("SER");
    album(series, "0");
    // Written straight to the table, past the add command, so the favourite appears once restart()
    // has read it.
    ASSERT_TRUE(real->insertOneFavoriteData(record("old-row", 2, 3, series)));
    ASSERT_EQ(ids(restart().list(3)), "old-row");
    // No favourite has the id "other-episode"; in list 3 the set id is enough to find "old-row".
    ASSERT_EQ(success(deleteFav("other-episode", series, 3)), 1);
    // The row that goes is the one of the favourite found, "old-row", not one with the id in the
    // request.
    EXPECT_EQ(ids(storedRows()), "V2");
}

// The count goes up with each add and down with a single delete: a and b give 2, deleting a gives
// 1, clearing gives 0, and c gives 1. Delete-all does not touch it, so d gives 2 although the list
// then holds one favourite.
TEST_F(FavouriteAdds, TheNewFavouritesCount)
{
    account.logout();
    auto count = [&] {
        const CommandResult reply = runFav(cmd::OnGetNewAddDataNum);
        EXPECT_EQ(success(reply), 1);
        return number(reply, "reqnewfavornumber");
    };
    EXPECT_EQ(number(addFav(uiFavourite("a", 0, "A")), "newDataNum"), 1);
    EXPECT_EQ(number(addFav(uiFavourite("b", 0, "B")), "newDataNum"), 2);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(number(deleteFav("a", "", 0), "newDataNum"), 1);
    const CommandResult cleared = runFav(cmd::OnClearNewDataNum);
    // Clearing answers with an empty result, without even "SUCCESS", so the effect is read back
    // through count().
    EXPECT_EQ(cleared->size(), 0u);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(number(addFav(uiFavourite("c", 0, "C")), "newDataNum"), 1);
    // Delete-all leaves the count, so the next add counts on.
    EXPECT_EQ(success(runFav(cmd::OnDelAllFavor)), 1);
    EXPECT_TRUE(favourites().list(0).empty());
    EXPECT_TRUE(storedRows().empty());
    EXPECT_EQ(number(addFav(uiFavourite("d", 0, "D")), "newDataNum"), 2);
    // Other commands of the block leave the result alone.
    EXPECT_EQ(runFav(cmd::OnGetVSetList)->size(), 0u);
}

// One add for each way of filing, plus a delete, must look the same after a restart. L1 is added
// and deleted again, so a delete that missed the table would bring it back.
TEST_F(FavouriteAdds, FavouritesSurviveARestartAsAnswered)
{
    account.logout();
    const std::string column = set("COL");
    album(column, "1");
    struct Step
    {
        const char *what;
        std::string request;
    } adds[] = {{"live", uiFavourite("L1", 0, "L1")},
                {"vod", uiFavourite("V1", 2, "V1")},
                {"look-back", uiFavourite("cctv1202601021030", 1, "P;x", {{"vsId", "cctv1"}})},
                {"column", uiFavourite("C1", 2, "C1", {{"vsId", QString::fromStdString(column)}})},
                {"live 2", uiFavourite("L2", 0, "L2")}};
    for (const Step &s : adds)
        ASSERT_EQ(success(addFav(s.request)), 1) << s.what;
    ASSERT_EQ(success(deleteFav("L1", "", 0)), 1);
    // The ids are copied as text before the restart, so the comparison does not depend on the
    // earlier item.
    std::array<std::string, 4> before;
    for (int list = 0; list < 4; ++list)
        before[list] = ids(favourites().list(list));
    CUserCenterFavorite &again = restart();
    for (int list = 0; list < 4; ++list)
        EXPECT_EQ(ids(again.list(list)), before[list]) << list;
    // Fixed values as well, since two equally empty or equally wrong sides would pass the
    // comparison above.
    EXPECT_EQ(before[0], "L2");
    EXPECT_EQ(before[1], "C1");
    EXPECT_EQ(before[2], "V1,cctv1202601021030");
}
