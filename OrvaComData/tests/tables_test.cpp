/*
 * Checks the three tables of the user-data store through m_db and rows(), which the StoreTest
 * tests use without declaring them. Builders fill a record from an id, a test writes it with the
 * typed calls, and then reads it back with the typed selects or with plain SQL, so that a fault in
 * one reader does not hide behind the other. Rows are compared by position, mostly in the order
 * they were inserted. The last test needs no store and looks at the records alone.
 */
#include "OrvaComData/tests/storefixture.h"

using Rows = std::vector<std::vector<std::string>>;

namespace {

// The six numbers all differ, so two integer columns swapped in an insert or a select cannot
// compare equal. The text fields carry the id for the same reason, and to tell one row from
// another.
HistoryData sampleHistory(const std::string &id)
{
    HistoryData h;
    h.id = id;
    h.setId = "set-" + id;
    h.title = "title " + id;
    h.playAddress = "http://127.0.0.1/" + id;
    h.type = 2;
    h.duration = 5400;
    h.startPosition = 1234;
    h.playTime = 1700000000;
    h.imgUrl = "http://127.0.0.1/" + id + ".jpg";
    h.vodType = 1;
    h.objectType = 3;
    h.cid = "cid-" + id;
    return h;
}

// The set id is empty unless a test gives one, because a delete goes by id when it is empty and by
// set when it is not.
FavoriteData sampleFavorite(const std::string &id, const std::string &setId = "")
{
    FavoriteData f;
    f.id = id;
    f.setId = setId;
    f.title = "fav " + id;
    f.playAddress = "addr " + id;
    f.type = 2;
    f.imgUrl = "img " + id;
    f.vodType = 3;
    f.objectType = 1;
    f.cid = "cid " + id;
    return f;
}

// Only the id differs between two sample subscriptions. The times span one hour: 1700003600 -
// 1700000000 = 3600 seconds.
ScheduleData sampleSchedule(const std::string &id)
{
    ScheduleData s;
    s.id = id;
    s.setId = "cctv1";
    s.title = "news";
    s.playAddress = "cctv1";
    s.channel = "Channel One";
    s.type = 0;
    s.startTime = 1700000000;
    s.endTime = 1700003600;
    return s;
}

// Texts that would break a statement built by pasting, or a format string.
const std::vector<std::string> kTrickyTitles = {
    "it's \"quoted\"", "100% off _%d %s %%", "中文标题 · ünïcödé", "back\\slash /u4e2d", "a;b,c",
    "",
};

} // namespace

TEST_F(StoreTest, TablesHaveTheirColumnsInOrder)
{
    // Each inner row is name, type, not-null flag and primary key position, all as text. {"ID",
    // "TEXT", "1", "1"} is a text column that refuses NULL and comes first in the key.
    const std::pair<const char *, Rows> tables[] = {
        {"Favorites",
         {{"ID", "TEXT", "1", "1"}, {"SetID", "TEXT", "0", "0"}, {"Title", "TEXT", "0", "0"},
          {"PlayAddress", "TEXT", "0", "0"}, {"Type", "INTEGER", "0", "0"},
          {"ImgUrl", "TEXT", "0", "0"}, {"VodType", "INTEGER", "0", "0"},
          {"ObjectType", "INTEGER", "0", "0"}, {"Cid", "TEXT", "0", "0"}}},
        {"History",
         {{"ID", "TEXT", "1", "1"}, {"SetID", "TEXT", "0", "0"}, {"Title", "TEXT", "0", "0"},
          {"PlayAddress", "TEXT", "0", "0"}, {"Type", "INTEGER", "0", "0"},
          {"Duration", "INTEGER", "0", "0"}, {"StartPosition", "INTEGER", "0", "0"},
          {"PlayTime", "INTEGER", "0", "0"}, {"ImgUrl", "TEXT", "0", "0"},
          {"VodType", "INTEGER", "0", "0"}, {"ObjectType", "INTEGER", "0", "0"},
          {"Cid", "TEXT", "0", "0"}}},
        {"Schedule",
         {{"ID", "TEXT", "1", "1"}, {"SetID", "TEXT", "0", "0"}, {"Title", "TEXT", "0", "0"},
          {"PlayAddress", "TEXT", "0", "0"}, {"Channel", "TEXT", "0", "0"},
          {"Type", "INTEGER", "0", "0"}, {"StartTime", "INTEGER", "0", "0"},
          {"Endtime", "INTEGER", "0", "0"}}},
    };
    for (const auto &[table, expected] : tables) {
        // NOTNULL is also an SQLite operator, so the column of that name has to stand in double
        // quotes.
        const std::string sql =
            std::string("SELECT name, type, \"notnull\", pk FROM pragma_table_info('") + table + "')";
        // Comparing whole lists makes a missing, extra or moved column fail, not just a wrong
        // type.
        EXPECT_EQ(rows(sql.c_str()), expected) << table;
    }
    // Creating again leaves the tables as they are.
    FavoriteData kept = sampleFavorite("keep");
    ASSERT_TRUE(m_db->insertOneFavoriteData(kept));
    // CREATE TABLE IF NOT EXISTS succeeds on an existing table without touching it, so the row
    // inserted just before must still be found.
    EXPECT_TRUE(m_db->createFavoriteTable());
    EXPECT_TRUE(m_db->selectOneFavoriteData(kept));
}

TEST_F(StoreTest, EmptyTablesSelectNothingAndKeepTheCallersEntries)
{
    // The list starts with one entry so that a select which cleared it would be noticed; an empty
    // list could not show that.
    std::vector<std::shared_ptr<FavoriteData>> favorites{std::make_shared<FavoriteData>()};
    std::vector<std::shared_ptr<HistoryData>> history;
    std::vector<std::shared_ptr<ScheduleData>> schedule;
    // A select that finds no rows returns false, so false alone does not mean that the database
    // failed.
    EXPECT_FALSE(m_db->selectAllFavoriteData(favorites));
    EXPECT_FALSE(m_db->selectAllHistoryData(history));
    EXPECT_FALSE(m_db->selectAllScheduleData(schedule));
    EXPECT_EQ(favorites.size(), 1u);
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(schedule.empty());

    // Rows are appended to what the caller holds, never replacing it.
    ASSERT_TRUE(m_db->insertOneFavoriteData(sampleFavorite("f1")));
    EXPECT_TRUE(m_db->selectAllFavoriteData(favorites));
    ASSERT_EQ(favorites.size(), 2u);
    // The caller's own entry keeps index 0 and the stored row lands behind it at index 1.
    EXPECT_EQ(favorites[1]->id, "f1");
}

TEST_F(StoreTest, HistoryRoundTripsEveryColumnAndTrickyTitles)
{
    std::vector<HistoryData> written;
    for (size_t i = 0; i < kTrickyTitles.size(); ++i) {
        HistoryData h = sampleHistory("h" + std::to_string(i));
        h.title = kTrickyTitles[i];
        // Cut to a signed 32-bit integer, 4102444800 would come back as -192522496. Adding i gives
        // each row its own time, so a mix-up of rows shows here too.
        h.playTime = 4102444800LL + int64_t(i);  // past 2038: needs all 64 bits
        ASSERT_TRUE(m_db->insertOneHistoryData(h)) << h.title;
        written.push_back(h);
    }
    std::vector<std::shared_ptr<HistoryData>> read;
    ASSERT_TRUE(m_db->selectAllHistoryData(read));
    // This must stop the test on a mismatch, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const HistoryData &w = written[i];
        const HistoryData &r = *read[i];
        EXPECT_EQ(r.id, w.id);
        EXPECT_EQ(r.setId, w.setId);
        EXPECT_EQ(r.title, w.title);
        EXPECT_EQ(r.playAddress, w.playAddress);
        EXPECT_EQ(r.type, w.type);
        EXPECT_EQ(r.duration, w.duration);
        EXPECT_EQ(r.startPosition, w.startPosition);
        EXPECT_EQ(r.playTime, w.playTime);
        EXPECT_EQ(r.imgUrl, w.imgUrl);
        EXPECT_EQ(r.vodType, w.vodType);
        EXPECT_EQ(r.objectType, w.objectType);
        EXPECT_EQ(r.cid, w.cid);
        // History has no Channel column, so the field keeps its empty default.
        EXPECT_EQ(r.channel, "");
    }
}

TEST_F(StoreTest, HistoryLookupIdFollowsTypeAndVodType)
{
    // bySet tells which id the select must put in recordId: the set id for type 2 unless vodType
    // is 2, the row's own id in the other cases listed.
    struct Case { int64_t type; int32_t vodType; bool bySet; };
    const Case cases[] = {{2, 1, true}, {2, 3, true}, {2, 2, false}, {0, 1, false}, {1, 3, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        HistoryData h = sampleHistory("id" + std::to_string(i));
        h.type = cases[i].type;
        h.vodType = cases[i].vodType;
        // No column holds recordId; the select works it out from the row. Case 0 must read back as
        // "set-id0" and case 2 as "id2", and neither may show this text.
        h.recordId = "not stored";
        ASSERT_TRUE(m_db->insertOneHistoryData(h));
    }
    std::vector<std::shared_ptr<HistoryData>> read;
    ASSERT_TRUE(m_db->selectAllHistoryData(read));
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i]->recordId, cases[i].bySet ? read[i]->setId : read[i]->id) << i;
}

TEST_F(StoreTest, HistoryStopsAtARowWithoutId)
{
    ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory("a")));
    // An empty string passes the NOT NULL rule on ID, so such a row can really exist in the table.
    ASSERT_TRUE(m_db->PExecute("INSERT INTO History(ID) VALUES(?)", {""}));
    ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory("c")));
    std::vector<std::shared_ptr<HistoryData>> read;
    // The empty id ends the reading: "a" is already in the list, "c" is never reached, and the
    // result is false. A caller can therefore get false together with a partly filled list.
    EXPECT_FALSE(m_db->selectAllHistoryData(read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->id, "a");
}

TEST_F(StoreTest, NullAndEmptyCellsReadAsEmptyTextAndZero)
{
    // Rows written by hand or by another tool may hold NULLs; they must not hide the table.
    ASSERT_TRUE(m_db->PExecute("INSERT INTO History(ID, Type, Title) VALUES(?, ?, NULL)", {"n1", ""}));
    // This complete row follows the one with NULLs and shows that reading goes on past it.
    ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory("n2")));
    // ID is the only column that refuses NULL, so naming it alone leaves the rest of the row NULL.
    ASSERT_TRUE(m_db->PExecute("INSERT INTO Favorites(ID) VALUES(?)", {"f-null"}));
    ASSERT_TRUE(m_db->PExecute("INSERT INTO Schedule(ID) VALUES(?)", {"s-null"}));

    std::vector<std::shared_ptr<HistoryData>> history;
    ASSERT_TRUE(m_db->selectAllHistoryData(history));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]->title, "");
    // Type was given as an empty string rather than NULL, and that too must read as 0.
    EXPECT_EQ(history[0]->type, 0);
    // A fresh HistoryData has vodType 2, so 0 here shows that a NULL cell overwrites the default
    // instead of leaving it.
    EXPECT_EQ(history[0]->vodType, 0);
    EXPECT_EQ(history[1]->title, "title n2");

    std::vector<std::shared_ptr<FavoriteData>> favorites;
    ASSERT_TRUE(m_db->selectAllFavoriteData(favorites));
    ASSERT_EQ(favorites.size(), 1u);
    EXPECT_EQ(favorites[0]->setId, "");
    std::vector<std::shared_ptr<ScheduleData>> schedule;
    ASSERT_TRUE(m_db->selectAllScheduleData(schedule));
    ASSERT_EQ(schedule.size(), 1u);
    EXPECT_EQ(schedule[0]->startTime, 0);
}

TEST_F(StoreTest, FavoritesRoundTripAndLeaveUnstoredFieldsEmpty)
{
    for (size_t i = 0; i < kTrickyTitles.size(); ++i) {
        FavoriteData f = sampleFavorite("f" + std::to_string(i));
        f.title = kTrickyTitles[i];
        // Favorites has no columns for these three fields. They are set here so that the zero and
        // empty values expected below prove the loss, which unset fields could not.
        f.recordId = "service-key";
        f.duration = 99;
        f.startPosition = 77;
        ASSERT_TRUE(m_db->insertOneFavoriteData(f));
    }
    std::vector<std::shared_ptr<FavoriteData>> read;
    ASSERT_TRUE(m_db->selectAllFavoriteData(read));
    ASSERT_EQ(read.size(), kTrickyTitles.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const FavoriteData w = sampleFavorite("f" + std::to_string(i));
        EXPECT_EQ(read[i]->id, w.id);
        EXPECT_EQ(read[i]->setId, w.setId);
        // The title is compared with the list because the loop above replaced the sample's own
        // title.
        EXPECT_EQ(read[i]->title, kTrickyTitles[i]);
        EXPECT_EQ(read[i]->playAddress, w.playAddress);
        EXPECT_EQ(read[i]->type, w.type);
        EXPECT_EQ(read[i]->imgUrl, w.imgUrl);
        EXPECT_EQ(read[i]->vodType, w.vodType);
        EXPECT_EQ(read[i]->objectType, w.objectType);
        EXPECT_EQ(read[i]->cid, w.cid);
        // Unlike a history row, a favourite gets no lookup id worked out on reading.
        EXPECT_EQ(read[i]->recordId, "");
        EXPECT_EQ(read[i]->duration, 0);
        EXPECT_EQ(read[i]->startPosition, 0);
    }
}

TEST_F(StoreTest, ADuplicateFavoriteIsRefusedAndTheStoredRowStays)
{
    ASSERT_TRUE(m_db->insertOneFavoriteData(sampleFavorite("dup")));
    FavoriteData second = sampleFavorite("dup");
    second.title = "changed";
    EXPECT_FALSE(m_db->insertOneFavoriteData(second));
    // The title is still "fav dup" and not "changed": the insert fails on the primary key and does
    // not overwrite.
    EXPECT_EQ(rows("SELECT Title FROM Favorites WHERE ID = ?", {"dup"}), (Rows{{"fav dup"}}));
    // && runs the second insert only after the first has succeeded, so the id is already stored
    // when it is tried again.
    EXPECT_FALSE(m_db->insertOneHistoryData(sampleHistory("x")) && m_db->insertOneHistoryData(sampleHistory("x")));
    EXPECT_FALSE(m_db->insertOneScheduleData(sampleSchedule("y")) && m_db->insertOneScheduleData(sampleSchedule("y")));
}

TEST_F(StoreTest, SelectOneTellsWhetherTheIdIsStored)
{
    ASSERT_TRUE(m_db->insertOneFavoriteData(sampleFavorite("f")));
    ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory("h")));
    ASSERT_TRUE(m_db->insertOneScheduleData(sampleSchedule("s")));
    EXPECT_TRUE(m_db->selectOneFavoriteData(sampleFavorite("f")));
    // The id "h" is stored, but in History; each lookup must search its own table.
    EXPECT_FALSE(m_db->selectOneFavoriteData(sampleFavorite("h")));
    EXPECT_TRUE(m_db->selectOneHistoryData(sampleHistory("h")));
    EXPECT_FALSE(m_db->selectOneHistoryData(sampleHistory("f")));
    EXPECT_TRUE(m_db->selectOneScheduleData(sampleSchedule("s")));
    // Pasted into a quoted condition, this id would make it true for every row. As a bound value
    // it is just a text that no row has.
    EXPECT_FALSE(m_db->selectOneScheduleData(sampleSchedule("' OR '1'='1")));
}

TEST_F(StoreTest, DeletingAFavoriteRemovesItsSetOnlyWhenGiven)
{
    for (const auto &[id, set] : std::vector<std::pair<std::string, std::string>>{
             {"a", "S"}, {"b", "S"}, {"c", "T"}, {"d", ""}})
        ASSERT_TRUE(m_db->insertOneFavoriteData(sampleFavorite(id, set)));
    // "a" belongs to set S, but the record passed in has no set id, so only that row goes and "b"
    // of the same set stays.
    ASSERT_TRUE(m_db->deleteOneFavoriteData(sampleFavorite("a", "")));
    EXPECT_EQ(rows("SELECT ID FROM Favorites"), (Rows{{"b"}, {"c"}, {"d"}}));
    // With a set id, every favourite of the set goes (a set id of "" must not match "d").
    ASSERT_TRUE(m_db->deleteOneFavoriteData(sampleFavorite("zz", "S")));
    // No row has the id "zz", so "b" can only have gone through its set.
    EXPECT_EQ(rows("SELECT ID FROM Favorites"), (Rows{{"c"}, {"d"}}));
    ASSERT_TRUE(m_db->deleteAllFavoriteData());
    // PQuery gives a null pointer when a query yields no rows, so callers must test the result
    // before using it.
    EXPECT_EQ(m_db->PQuery("SELECT * FROM Favorites"), nullptr);
}

TEST_F(StoreTest, HistoryAndScheduleDeleteByIdAndDeleteAll)
{
    for (const char *id : {"1", "2", "3"}) {
        ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory(id)));
        ASSERT_TRUE(m_db->insertOneScheduleData(sampleSchedule(id)));
    }
    // Only the id is filled in, which shows that a delete needs none of the other fields.
    HistoryData byId;
    byId.id = "2";
    ASSERT_TRUE(m_db->deleteOneHistoryData(byId));
    ScheduleData scheduleById;
    scheduleById.id = "3";
    ASSERT_TRUE(m_db->deleteOneScheduleData(scheduleById));
    EXPECT_EQ(rows("SELECT ID FROM History"), (Rows{{"1"}, {"3"}}));
    EXPECT_EQ(rows("SELECT ID FROM Schedule"), (Rows{{"1"}, {"2"}}));
    ASSERT_TRUE(m_db->deleteAllHistoryData());
    ASSERT_TRUE(m_db->deleteAllScheduleeData());
    EXPECT_EQ(m_db->PQuery("SELECT * FROM History"), nullptr);
    EXPECT_EQ(m_db->PQuery("SELECT * FROM Schedule"), nullptr);
}

// One row of the id after a replacement, the others untouched; an insert the store refuses
// leaves the row that was there.
TEST_F(StoreTest, HistoryReplaceTakesTheRowsPlaceOrLeavesItWhole)
{
    for (const char *id : {"1", "2"})
        ASSERT_TRUE(m_db->insertOneHistoryData(sampleHistory(id)));
    HistoryData again = sampleHistory("1");
    again.startPosition = 50;
    // Replacing works on an id that is already stored, where a plain insert would be refused.
    ASSERT_TRUE(m_db->replaceOneHistoryData(again));
    // The order is fixed by ID because a replaced row may move to the end of an unordered scan.
    EXPECT_EQ(rows("SELECT ID, StartPosition FROM History ORDER BY ID"), (Rows{{"1", "50"}, {"2", "1234"}}));
    HistoryData fresh = sampleHistory("3");
    // With no row to replace, the call simply adds one.
    ASSERT_TRUE(m_db->replaceOneHistoryData(fresh));

    // The trigger makes the insert fail on demand, for this one title. If the old row is removed
    // first, its removal has to be undone as well.
    ASSERT_TRUE(m_db->PExecute("CREATE TRIGGER refuse BEFORE INSERT ON History WHEN NEW.Title = 'refused' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    HistoryData refused = again;
    refused.title = "refused";
    refused.startPosition = 99;
    EXPECT_FALSE(m_db->replaceOneHistoryData(refused));
    // Row "1" keeps 50 from the earlier replacement: neither 99 nor a missing row is acceptable
    // after the refusal.
    EXPECT_EQ(rows("SELECT ID, StartPosition FROM History ORDER BY ID"),
              (Rows{{"1", "50"}, {"2", "1234"}, {"3", "1234"}}));
}

TEST_F(StoreTest, HistoryUpdatesWriteOnlyTheirColumns)
{
    // The order of these columns gives the indexes used in the cases below: 0 is Title, 3 is
    // StartPosition, 4 is PlayTime and 10 is PlayAddress.
    const char *kColumns = "SELECT Title, Type, Duration, StartPosition, PlayTime, ImgUrl, VodType, "
                           "ObjectType, Cid, SetID, PlayAddress FROM History WHERE ID = ?";
    const HistoryData base = sampleHistory("u");
    // Every selected column gets a new value here, so an update that writes one column too many is
    // caught whichever it is.
    HistoryData changed = base;
    changed.title = "new 'title' 100%";
    changed.type = 0;
    changed.duration = 1;
    changed.startPosition = 2;
    changed.playTime = 3;
    changed.imgUrl = "new img";
    changed.vodType = 7;
    changed.objectType = 8;
    changed.cid = "new cid";
    changed.setId = "new set";
    changed.playAddress = "new addr";

    const std::vector<std::string> before = {"title u", "2", "5400", "1234", "1700000000",
                                             "http://127.0.0.1/u.jpg", "1", "3", "cid-u", "set-u",
                                             "http://127.0.0.1/u"};
    // writes pairs a column index with the text expected there. An empty list marks a kind that
    // must be refused and leave the row alone.
    struct Case { SqlUpdateType kind; std::vector<std::pair<int, std::string>> writes; };
    // Kind 6, for example, turns StartPosition from 1234 into 2 and PlayTime from 1700000000 into
    // 3. Type, SetID and PlayAddress are in no list, so no kind tried here may change them.
    const Case cases[] = {
        {5, {{4, "3"}, {0, "new 'title' 100%"}}},
        {6, {{3, "2"}, {4, "3"}}},
        {7, {{5, "new img"}}},
        {8, {{6, "7"}}},
        {9, {{7, "8"}}},
        {10, {{8, "new cid"}}},
        {11, {{2, "1"}}},
        {1, {}}, {2, {}}, {4, {}}, {12, {}}, {0, {}}, {-1, {}},
    };
    for (const Case &c : cases) {
        // Starting from a new row each time keeps one kind's writes out of the next comparison.
        ASSERT_TRUE(m_db->deleteAllHistoryData());
        ASSERT_TRUE(m_db->insertOneHistoryData(base));
        EXPECT_EQ(m_db->updateOneHistoryData(changed, c.kind), !c.writes.empty()) << c.kind;
        std::vector<std::string> expected = before;
        for (const auto &[column, value] : c.writes)
            expected[size_t(column)] = value;
        EXPECT_EQ(rows(kColumns, {"u"}), (Rows{expected})) << c.kind;
    }
}

TEST_F(StoreTest, FavoriteUpdatesWriteOnlyTheirColumns)
{
    const char *kColumns = "SELECT ImgUrl, VodType, ObjectType, Cid, Title FROM Favorites WHERE ID = ?";
    const FavoriteData base = sampleFavorite("u");
    FavoriteData changed = base;
    changed.imgUrl = "i2";
    changed.vodType = 1;
    changed.objectType = 9;
    changed.cid = "c2";
    changed.title = "t2";
    const std::vector<std::string> before = {"img u", "3", "1", "cid u", "fav u"};
    // column is an index into kColumns, or -1 for a kind that must be refused; value is then
    // unused.
    struct Case { SqlUpdateType kind; int column; std::string value; };
    // The kinds are numbered per table: 1 writes ImgUrl here but is refused for History, while 5
    // is refused here and writes two columns there.
    const Case cases[] = {{1, 0, "i2"}, {2, 1, "1"}, {3, 2, "9"}, {4, 3, "c2"},
                          {5, -1, ""}, {0, -1, ""}, {11, -1, ""}};
    for (const Case &c : cases) {
        ASSERT_TRUE(m_db->deleteAllFavoriteData());
        ASSERT_TRUE(m_db->insertOneFavoriteData(base));
        EXPECT_EQ(m_db->updateOneFavoriteData(changed, c.kind), c.column >= 0) << c.kind;
        std::vector<std::string> expected = before;
        // The check must come before the cast, which would turn -1 into a huge index.
        if (c.column >= 0)
            expected[size_t(c.column)] = c.value;
        EXPECT_EQ(rows(kColumns, {"u"}), (Rows{expected})) << c.kind;
    }
}

TEST_F(StoreTest, SubscriptionsReadBackAsStoredTypeIncluded)
{
    ScheduleData s = sampleSchedule("202401011930cctv1");
    s.type = 3;
    s.title = "it's 100% \"live\"";
    s.startTime = 4102444800LL;  // 2100-01-01: beyond 32 bits
    s.endTime = 4102448400LL;
    // Schedule has no columns for this field and the three after it, so they must come back as
    // defaults, with shown false again.
    s.imgUrl = "not stored";
    s.recordId = "not stored";
    s.shown = true;
    s.duration = 5;
    ASSERT_TRUE(m_db->insertOneScheduleData(s));
    std::vector<std::shared_ptr<ScheduleData>> read;
    ASSERT_TRUE(m_db->selectAllScheduleData(read));
    ASSERT_EQ(read.size(), 1u);
    const ScheduleData &r = *read[0];
    EXPECT_EQ(r.id, s.id);
    EXPECT_EQ(r.setId, s.setId);
    EXPECT_EQ(r.title, s.title);
    EXPECT_EQ(r.playAddress, s.playAddress);
    EXPECT_EQ(r.channel, s.channel);
    EXPECT_EQ(r.type, 3);
    EXPECT_EQ(r.startTime, s.startTime);
    EXPECT_EQ(r.endTime, s.endTime);
    EXPECT_EQ(r.imgUrl, "");
    EXPECT_EQ(r.recordId, "");
    EXPECT_FALSE(r.shown);
    EXPECT_EQ(r.duration, 0);
    // A booking is never changed in place.
    EXPECT_FALSE(m_db->updateOneScheduleData(s, 1));
    // History accepts kind 5 and Favorites kind 1, yet a subscription refuses both.
    EXPECT_FALSE(m_db->updateOneScheduleData(s, 5));
}

TEST(UserDataRecords, CopiesShareNothingAndDefaultsHold)
{
    HistoryData h;
    EXPECT_EQ(h.type, 0);
    // With vodType 2 a history row is looked up by its own id, even when its type is 2.
    EXPECT_EQ(h.vodType, 2);
    EXPECT_EQ(h.objectType, 1);
    FavoriteData f;
    EXPECT_EQ(f.vodType, 2);
    EXPECT_EQ(f.objectType, 1);
    ScheduleData s;
    EXPECT_FALSE(s.shown);
    EXPECT_EQ(s.startTime, 0);

    h.title = "source";
    HistoryData copy = h;
    // The copy must own its text; if it shared the source's, this write would change h as well.
    copy.title[0] = 'X';
    EXPECT_EQ(h.title, "source");
    HistoryData moved;
    // After the move only moved is read, since copy is left with unspecified text.
    moved = std::move(copy);
    EXPECT_EQ(moved.title, "Xource");
}
