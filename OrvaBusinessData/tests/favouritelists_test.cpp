// Filing, paging, lookups and the JSON forms of the favourites.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"
#include "OrvaBusinessData/tests/favouritestest.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

using namespace favouritestest;

namespace {

// Checks how favourites are sorted into four lists (0 live, 1 columns, 2 single videos and
// look-back programmes, 3 series) and read back as pages, lookups and JSON. Most tests put records
// in directly through file(), then call the item or send a command and compare the result with the
// lists or the table. New records go to the end of a list and pages are cut from that end, so the
// last one filed is the first one shown. Tests that need a set's kind prepare its album answer
// beforehand.
class FavouriteLists : public FavouritesTest
{
protected:
    void SetUp() override
    {
        FavouritesTest::SetUp();
        // Local behaviour only: nothing is fetched or sent.
        account.logout();
    }

    // The "vid"s of a JSON array text, in order.
    static std::string vids(const std::string &json)
    {
        std::string out;
        for (const QJsonValue &v : QJsonDocument::fromJson(QByteArray::fromStdString(json)).array())
            out += (out.empty() ? "" : ",") + v.toObject().value("vid").toString().toStdString();
        return out;
    }
    // Both ends are included, and the numbers run down when from is above to: range("P", 4, 1)
    // gives "P4,P3,P2,P1", the order of a page.
    static std::string range(const char *prefix, int from, int to)
    {
        std::string out;
        for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
            out += (out.empty() ? "" : ",") + std::string(prefix) + std::to_string(i);
        return out;
    }
    // Files number 1 first, so the highest number is the newest. A failed assertion here leaves
    // this helper but not the test that called it.
    void fileMany(const char *prefix, int count, std::int64_t type)
    {
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(file(record(prefix + std::to_string(i), type)));
    }
};

} // namespace

// Types 0 and 1 go to lists 0 and 2 whatever the vodType is. For type 2 the vodType decides: 1, 2
// and 3 name the list, and 5 is refused. Type 4 is refused here, though a stored row of that type
// can still be loaded.
TEST_F(FavouriteLists, EachKindIsFiledInItsOwnList)
{
    struct Case
    {
        std::int64_t type;
        std::int32_t vodType;
        int list; // -1: refused
    } cases[] = {{0, 1, 0}, {0, 3, 0}, {1, 2, 2}, {1, 3, 2}, {2, 2, 2},
                 {2, 1, 1}, {2, 3, 3}, {2, 5, -1}, {4, 2, -1}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "," << c.vodType);
        // Each case gets its own id and set, since a repeat of either could be refused for that
        // reason and hide the result of the kind.
        const std::string key = std::to_string(++n);
        FavoriteData data = record("k" + key, c.type, c.vodType, set("S" + key));
        // A value no list has, so the check after a refusal can tell that AddOneRecord left it
        // alone.
        int listType = -7;
        int pages = -7;
        ASSERT_EQ(favourites().AddOneRecord(data, listType, pages), c.list >= 0);
        if (c.list < 0) {
            EXPECT_EQ(listType, -7);
            continue;
        }
        EXPECT_EQ(listType, c.list);
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(favourites().list(c.list).back().id, data.id);
    }
    // The refused kinds left no row either.
    EXPECT_EQ(storedRows().size(), 7u);
}

// With 13 live favourites and the default size of 12, page 1 runs from L13 to L2 and page 2 holds
// L1. With 20 programmes and a size of 8 the pages hold 8, 8 and 4. A page outside 1 to 3 gives an
// empty array and count 0 but still reports the total of 3.
TEST_F(FavouriteLists, PagesRunNewestFirst)
{
    fileMany("L", 13, 0);
    fileMany("P", 20, 1);
    struct Case
    {
        int list, page, size;
        std::string vids;
        int count, total;
    } cases[] = {
        {1, 1, 0, "", 0, 0},                      // empty list
        {0, 1, 0, range("L", 13, 2), 12, 2},      // default live size 12
        {0, 2, 0, "L1", 1, 2},
        {2, 1, 8, range("P", 20, 13), 8, 3},
        {2, 2, 8, range("P", 12, 5), 8, 3},
        {2, 3, 8, range("P", 4, 1), 4, 3},
        {2, 4, 8, "", 0, 3},
        {2, 0, 8, "", 0, 3},
        {2, -1, 8, "", 0, 3},
        {2, 2147483647, 8, "", 0, 3},             // no overflow far past the end
        {2, 1, -3, range("P", 20, 13), 8, 3},     // a size below 1 takes the default
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " page " << c.page << " size " << c.size);
        // The starting values are none of the expected ones, so an output that was not written
        // shows up.
        std::string json = "untouched";
        int count = -1;
        int total = -1;
        favourites().GetFavorListJSON(c.list, c.page, c.size, json, count, total);
        EXPECT_EQ(vids(json), c.vids);
        // vids() also returns "" for text that is no array at all, so an empty page is checked by
        // its exact text.
        if (c.vids.empty()) {
            EXPECT_EQ(json, "[]");
        }
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(total, c.total);
    }
    // Kinds outside 0 to 3 differ from an empty list: the empty list writes "[]", 0 and 0, while
    // these leave the three outputs as the caller set them.
    for (int kind : {4, -1}) {
        std::string json = "untouched";
        int count = -5;
        int total = -6;
        favourites().GetFavorListJSON(kind, 1, 8, json, count, total);
        EXPECT_EQ(json, "untouched");
        EXPECT_EQ(count, -5);
        EXPECT_EQ(total, -6);
    }
}

TEST_F(FavouriteLists, TheListCommandChecksItsValues)
{
    fileMany("L", 3, 0);
    const CommandResult page = listPage(0, 1, 0);
    EXPECT_EQ(success(page), 1);
    EXPECT_EQ(vids(text(page, "data")), "L3,L2,L1");
    EXPECT_EQ(number(page, "data_size"), 3);
    EXPECT_EQ(number(page, "data_totalPageNum"), 1);
    // The size comes back as requested, 0, not as the 12 entries the default allows.
    EXPECT_EQ(number(page, "currentPageSize"), 0);

    // Another kind: refused, with the values echoed.
    const CommandResult kind5 = listPage(5, 1, 8);
    EXPECT_EQ(success(kind5), 0);
    EXPECT_EQ(number(kind5, "type"), 5);
    EXPECT_FALSE(kind5->has("data"));

    // Values that are not numbers, or missing: "SUCCESS" 0 alone.
    for (const CommandResult &bad : {listPage("live", 1, 8), listPage(0, "first", 8), listPage(0, 1, "eight")}) {
        EXPECT_EQ(success(bad), 0);
        EXPECT_EQ(bad->size(), 1u);
    }
    // Built by hand to leave the size out entirely, which listPage() cannot do as it takes all
    // three values.
    Poco::DynamicStruct noSize;
    noSize.insert("type", 0);
    noSize.insert("currentPageNum", 1);
    const CommandResult missing = runFav(cmd::OnReqFavor, noSize);
    EXPECT_EQ(success(missing), 0);
    EXPECT_EQ(missing->size(), 1u);
}

// After a delete the page in view has a gap, and the reply tells the page how to close it. With 9
// programmes page 1 is P9 to P2 and page 2 is P1. Deleting P9 moves P1 up, so the reply names page
// 1 and carries P1. Deleting P1 leaves page 2 empty, so the reply points back to page 1. The value
// -999 means that the field does not apply.
TEST_F(FavouriteLists, DeleteRepliesPointAtTheShownPages)
{
    struct Case
    {
        const char *name;
        int count;       // programme favourites P1..Pcount, or one live favourite when 0
        const char *del; // the one deleted
        std::int64_t total, prev, current;
        const char *oneVid; // "" when "returnOneData" is absent
    } cases[] = {
        {"oldest of 9 was alone on page 2", 9, "P1", 1, 1, -999, ""},
        {"newest of 9: P1 moves up", 9, "P9", 1, -999, 1, "P1"},
        {"middle of 9", 9, "P5", 1, -999, 1, "P1"},
        {"oldest of 17 was alone on page 3", 17, "P1", 2, 2, -999, ""},
        {"on the last page: nothing moves up", 20, "P3", 3, -999, -999, ""},
        {"page 2 of 20: P4 moves up", 20, "P10", 3, -999, 2, "P4"},
        {"the only live favourite", 0, "L1", 0, -999, -999, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the ids P1, P2 and so on; leftovers would make fileMany() fail on a
        // repeated id.
        ASSERT_TRUE(favourites().DeleteAllData());
        if (c.count == 0)
            fileMany("L", 1, 0);
        else
            fileMany("P", c.count, 1);
        // The delete names the list, not the record's type: programmes are filed with type 1 and
        // live in list 2.
        const CommandResult reply = deleteFav(c.del, "", c.count == 0 ? 0 : 2);
        ASSERT_EQ(success(reply), 1);
        EXPECT_EQ(text(reply, "id"), c.del);
        EXPECT_EQ(text(reply, "vsetId"), "");
        EXPECT_EQ(number(reply, "type"), c.count == 0 ? 0 : 2);
        EXPECT_EQ(number(reply, "totalPageNum"), c.total);
        EXPECT_EQ(number(reply, "prevPageData"), c.prev);
        EXPECT_EQ(number(reply, "currentPageNum"), c.current);
        if (*c.oneVid) {
            const QJsonObject one = QJsonDocument::fromJson(QByteArray::fromStdString(text(reply, "returnOneData"))).object();
            EXPECT_EQ(one.value("vid").toString().toStdString(), c.oneVid);
        } else {
            EXPECT_FALSE(reply->has("returnOneData"));
        }
    }
}

// A refused delete must change neither the list nor the table. The reply repeats the values sent
// when the type can be read, and gives no page numbers in either case.
TEST_F(FavouriteLists, RefusedDeletes)
{
    const std::string setId = set("S");
    // Without an album answer the kind of the set stays unknown, so the delete is refused even
    // though P1 is in the list.
    album(setId, "fail");
    fileMany("P", 2, 1);
    struct Case
    {
        const char *name;
        std::string id, setId;
        Poco::Dynamic::Var type;
        bool echoed;
    } cases[] = {
        {"unknown id", "nope", "", 2, true},
        {"kind 4 without a set", "P1", "", 4, true},
        {"set without an album answer", "P1", setId, 2, true},
        {"type not a number", "P1", "", "two", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult reply = deleteFav(c.id, c.setId, c.type);
        EXPECT_EQ(success(reply), 0);
        EXPECT_EQ(reply->has("id"), c.echoed);
        EXPECT_FALSE(reply->has("totalPageNum"));
    }
    EXPECT_EQ(favourites().GetErrMsg(), "找不到该条记录");
    EXPECT_EQ(ids(favourites().list(2)), "P1,P2");
    EXPECT_EQ(storedRows().size(), 2u);
}

TEST_F(FavouriteLists, LookupsMatchOnlyRealKeys)
{
    const std::string series = set("VS");
    ASSERT_TRUE(file(record("live1", 0)));
    ASSERT_TRUE(file(record("ep1", 2, 3, series)));
    ASSERT_TRUE(file(record("single", 2, 2)));
    CUserCenterFavorite &item = favourites();
    // The same questions go through the base class and through the lookup interface, and both
    // routes have to give the same answers.
    const CUserCenterBase &asBase = item;
    IFavouriteLookup *lookup = favouriteLookup(factory.get());
    ASSERT_EQ(lookup, static_cast<IFavouriteLookup *>(&item));
    struct Case
    {
        std::string key;
        bool hasId, hasSet;
    } cases[] = {
        {"", false, false},          // every live favourite has an empty set id
        {"live1", true, false},
        {"single", true, false},
        {"ep1", true, true},
        {series, true, true},        // a set is found by its set id
        {"other", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(asBase.HasId(c.key), c.hasId);
        EXPECT_EQ(asBase.HasVSetId(c.key), c.hasSet);
        EXPECT_EQ(lookup->HasId(c.key), c.hasId);
        EXPECT_EQ(lookup->HasVSetId(c.key), c.hasSet);
    }
    // The matcher itself turns an empty key down, so the result does not depend on each caller
    // checking first.
    EXPECT_FALSE(FindFavor{""}(record("x", 0)));

    // The play-list handlers read copies of the set lists.
    PlaylistUserData userData(factory.get());
    EXPECT_EQ(ids(userData.favouriteList(IPlaylistUserData::SetFavourites).value()), "ep1");
    // An empty list is still an answer. An unknown kind or a null factory gives no value instead,
    // so a caller can tell "none" from "cannot say".
    EXPECT_TRUE(userData.favouriteList(IPlaylistUserData::ColumnFavourites).value().empty());
    EXPECT_FALSE(userData.favouriteList(2).has_value());
    EXPECT_FALSE(PlaylistUserData(nullptr).favouriteList(IPlaylistUserData::SetFavourites).has_value());
    // A pointer that is no live factory reaches no item.
    EXPECT_EQ(favouriteLookup(reinterpret_cast<CUsercenterFactory *>(&userData)), nullptr);
}

// One favourite has several JSON forms that differ in key names and in how they treat the title.
// "News;Weather" is cut to "[回看]News" in the list but stays whole in the single-entry form and the
// play information. The escaped title is decoded in the list and the play information, while the
// detail shows it as stored.
TEST_F(FavouriteLists, JsonFormsOfOneFavourite)
{
    const std::string column = set("COL");
    FavoriteData lookBack = record("cctv1202601011000", 1);
    lookBack.title = "News;Weather";
    lookBack.playAddress = "startTime=1000,endTime=2000";
    lookBack.cid = "c9";
    ASSERT_TRUE(file(lookBack));
    FavoriteData escaped = record("esc", 2);
    // The text /u and the four hex digits 4e2d stand for 中; the b after them is an ordinary
    // letter, so the decoded title is "a中b" and the decoder must stop after four digits.
    escaped.title = "a/u4e2db";
    escaped.imgUrl = "img";
    ASSERT_TRUE(file(escaped));
    ASSERT_TRUE(file(record("colvid", 2, 1, column)));

    // The list shows the look-back title's first part; the single-entry form keeps titles whole.
    std::string json;
    int count = 0;
    int total = 0;
    // "esc" was filed after the look-back programme, so it comes first on the page.
    favourites().GetFavorListJSON(2, 1, 0, json, count, total);
    const QJsonArray page = QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page[0].toObject(), (QJsonObject{{"vid", "esc"}, {"vsId", ""}, {"title", QStringLiteral("a中b")},
                                               {"playUrl", "play-esc"}, {"type", 2}, {"imgUrl", "img"},
                                               {"itemIsVsVideo", 0}}));
    EXPECT_EQ(page[1].toObject().value("title").toString(), QStringLiteral("[回看]News"));
    favourites().GetFavorListJSON(1, 1, 0, json, count, total);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(json)).array()[0].toObject().value("itemIsVsVideo"), 1);

    const QJsonObject one = QJsonDocument::fromJson(
        QByteArray::fromStdString(CUserCenterFavorite::FavoriteData2JsonUI(lookBack))).object();
    EXPECT_EQ(one.value("title").toString(), QStringLiteral("News;Weather"));
    // The flag is 1 for type 2 with vodType 1 or 3, a column or a series. A live record with
    // vodType 3 gives 0, so the vodType alone must not decide.
    struct Kind
    {
        std::int64_t type;
        std::int32_t vodType;
        int vs;
    } kinds[] = {{2, 3, 1}, {2, 1, 1}, {2, 2, 0}, {0, 3, 0}};
    for (const Kind &k : kinds) {
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(
            CUserCenterFavorite::FavoriteData2JsonUI(record("x", k.type, k.vodType)))).object();
        EXPECT_EQ(object.value("itemIsVsVideo").toInt(), k.vs) << k.type << "," << k.vodType;
    }

    // The detail keeps the stored title and its own key names; a set is found by its set id.
    EXPECT_EQ(favourites().GetFavorItemJSON("esc"),
              R"({"imgurl":"img","playurl":"play-esc","title":"a/u4e2db","type":2,"vid":"esc","vsId":""})");
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(favourites().GetFavorItemJSON(column)))
                  .object().value("vid").toString(), QStringLiteral("colvid"));
    EXPECT_EQ(favourites().GetFavorItemJSON("nope"), "");

    // Play information.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(favourites().ToPlayInfo("cctv1202601011000"))).object(),
              (QJsonObject{{"videoType", 1}, {"videoId", "cctv1202601011000"}, {"videoVsid", ""},
                           {"videoTitle", "News;Weather"}, {"videoStartTime", 0}, {"videoPosition", 7},
                           {"videoUrl", "startTime=1000,endTime=2000"}, {"startTime", "1000"},
                           {"endTime", "2000"}, {"videoCid", "c9"}}));
    const QJsonObject vod = QJsonDocument::fromJson(QByteArray::fromStdString(favourites().ToPlayInfo("esc"))).object();
    EXPECT_EQ(vod.value("videoTitle").toString(), QStringLiteral("a中b"));
    // The two time keys are left out for a plain video rather than sent empty.
    EXPECT_FALSE(vod.contains("startTime"));
    EXPECT_EQ(favourites().ToPlayInfo("nope"), "");
    EXPECT_EQ(favourites().GetErrMsg(), "can not find id: nope");

    // The detail command, and the live picture's address with the id as one path segment.
    Poco::DynamicStruct id;
    id.insert("id", "esc");
    const CommandResult detail = runFav(cmd::OnFavorDetail, id);
    EXPECT_EQ(success(detail), 1);
    EXPECT_EQ(text(detail, "data"), favourites().GetFavorItemJSON("esc"));
    id["id"] = "a b/c";
    const CommandResult picture = runFav(cmd::OnGetLiveVideoImg, id);
    EXPECT_EQ(success(picture), 1);
    EXPECT_NE(text(picture, "data").find("/pic/a%20b%2Fc_2.png"), std::string::npos) << text(picture, "data");
    // Without an id the command answers with a refusal.
    EXPECT_EQ(success(runFav(cmd::OnFavorDetail)), 0);
}

// The page count belongs to the list that took the record, not to all favourites: after the fifth
// round there are ten in total, yet each list still has one page. The ninth entry of a list opens
// page 2.
TEST_F(FavouriteLists, AddRepliesCountPagesOfEight)
{
    for (int i = 1; i <= 9; ++i) {
        for (std::int64_t type : {0, 1}) {
            FavoriteData data = record((type == 0 ? "L" : "P") + std::to_string(i), type);
            int listType = -1;
            int pages = -1;
            ASSERT_TRUE(favourites().AddOneRecord(data, listType, pages));
            // A live page holds 12, yet the add counts pages of 8 there too.
            EXPECT_EQ(pages, i < 9 ? 1 : 2) << i;
        }
    }
}

// Loading corrects old rows in memory. "live" loses its set id and gets vodType 2, and "column"
// changes from type 4 to 2 and keeps its set. When the album gives no answer, the stored vodType
// decides: 3 goes to list 3 and 1 to list 1. Rows that fit no list are skipped but stay in the
// table.
TEST_F(FavouriteLists, StoredRowsAreAdjustedWhenLoaded)
{
    const std::string column = set("COL");
    const std::string failing = set("BAD");
    album(column, "1");
    album(failing, "fail");
    struct Row
    {
        const char *id;
        std::int64_t type;
        std::int32_t vodType, objectType;
        std::string setId;
        int list; // -1: in no list
        std::int64_t loadedType;
        std::int32_t loadedVodType, loadedObjectType;
        std::string loadedSetId;
    } rows[] = {
        {"live", 0, 3, 0, "S1", 0, 0, 2, 1, ""},
        {"single", 2, 2, 0, "S2", 2, 2, 2, 1, ""},
        {"column", 4, 1, 0, column, 1, 2, 1, 1, column},
        {"no-answer", 1, 3, 1, failing, 3, 2, 3, 1, failing},
        {"no-answer-2", 2, 1, 1, failing, 1, 2, 1, 1, failing},
        {"other-kind", 4, 2, 1, "", -1, 0, 0, 0, ""},
        {"no-set", 2, 5, 1, "", -1, 0, 0, 0, ""},
    };
    for (const Row &r : rows) {
        FavoriteData data = record(r.id, r.type, r.vodType, r.setId);
        data.objectType = r.objectType;
        // The rows must be in the table before favourites() is first called in the loop below,
        // because loading is what is tested.
        ASSERT_TRUE(real->insertOneFavoriteData(data));
    }
    for (const Row &r : rows) {
        SCOPED_TRACE(r.id);
        // Searches the four lists, so a row filed in a wrong list fails the list check, and a row
        // that should be in none fails the last one.
        bool found = false;
        for (int list = 0; list < 4; ++list) {
            for (const FavoriteData &f : favourites().list(list)) {
                if (f.id != r.id)
                    continue;
                found = true;
                EXPECT_EQ(list, r.list);
                EXPECT_EQ(f.type, r.loadedType);
                EXPECT_EQ(f.vodType, r.loadedVodType);
                EXPECT_EQ(f.objectType, r.loadedObjectType);
                EXPECT_EQ(f.setId, r.loadedSetId);
            }
        }
        EXPECT_EQ(found, r.list >= 0);
    }
    // A set without an answer cost one request, not one per favourite.
    EXPECT_EQ(albumRequests(failing), 1);
    // Nothing was written back; delete-all takes the rows no list holds too.
    EXPECT_EQ(storedRows().size(), 7u);
    // The loaded favourite has an empty set id, while its row still has the old one.
    EXPECT_EQ(storedRows()[0].setId, "S1");
    ASSERT_EQ(success(runFav(cmd::OnDelAllFavor)), 1);
    EXPECT_TRUE(storedRows().empty());
}
