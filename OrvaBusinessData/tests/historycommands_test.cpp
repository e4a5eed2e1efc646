/*
 * Sends the history commands for listing, adding, updating and deleting through `run` and `add`,
 * then compares the reply with the store's rows and the requests the service received. Rows are
 * put into the store before a run first uses its history, because the list is filled from there.
 * Requests give positions and lengths in milliseconds, while entries hold whole seconds. A login
 * decides whether the service is involved, so tests about grouping log out first, and tests that
 * count posts let the worker settle before reading the count.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "TestKit/scopedtimezone.h"

#include <functional>
#include <map>

using namespace usercentertest;

namespace {

class HistoryCommandsTest : public UserCenterTest
{
protected:
    // Writes straight to the store, past the command path, so it must run before the history is
    // loaded. The ASSERT leaves only this helper when it fails; the calling test goes on.
    void putRow(const std::string &id, std::int64_t playTime, int type = 2)
    {
        HistoryData row;
        row.id = id;
        row.title = "title " + id;
        row.type = type;
        row.playTime = playTime;
        row.recordId = id;
        ASSERT_TRUE(real->insertOneHistoryData(row));
    }
    // A key given twice keeps its first value, since insert does not overwrite.
    static Poco::DynamicStruct params(std::initializer_list<std::pair<std::string, Poco::Dynamic::Var>> items)
    {
        Poco::DynamicStruct out;
        for (const auto &item : items)
            out.insert(item.first, item.second);
        return out;
    }
    // What a new run, logged out, lists from the table.
    std::vector<HistoryData> entriesAfterARestart()
    {
        // The old run has to end before the new one is made, or its list would still be in memory.
        // The logout comes before makeFactory so that the new run fetches nothing and the result
        // can only come from the table.
        factory.reset();
        account.logout();
        makeFactory();
        return history().entries();
    }
    // Text that is not JSON, an empty string included, gives an empty array and not a failure, so
    // callers check sizes or ids themselves.
    static QJsonArray array(const std::string &text)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).array();
    }
    // Which of today, yesterday, older hold `id` in a full list.
    std::string groupOf(const std::string &id)
    {
        CommandResult result = run(cmd::HistoryList, params({{"type", -1}}));
        const char *keys[] = {"data_today", "data_yesterday", "data_longAgo"};
        const char *names[] = {"today", "yesterday", "older"};
        std::string found = "none";
        for (int g = 0; g < 3; ++g) {
            for (const QJsonValue &entry : array(text(result, keys[g])))
                if (entry.toObject().value("vid").toString().toStdString() == id)
                    found = names[g];
        }
        return found;
    }
    int postsTo(const char *path) const
    {
        // Only POSTs are counted, so requests of another method to the same path do not disturb a
        // difference taken before and after a command.
        int count = 0;
        for (const auto &r : requestsTo(path))
            count += r.method == "POST";
        return count;
    }
};

} // namespace

TEST_F(HistoryCommandsTest, ListSelectorTable)
{
    account.logout();
    const std::int64_t today = CUserCenterHistory::dayStartOf(kNow);
    // One row for each group: 10 seconds into today, 10 seconds before today began, and 90000
    // seconds (25 hours) before it, which is an hour past the start of yesterday.
    putRow("t", today + 10);
    putRow("y", today - 10);
    putRow("o", today - 90000);
    struct Case
    {
        const char *name;
        bool present;
        Poco::Dynamic::Var type;
        int success;
        bool today, yesterday, older;
    } cases[] = {
        {"all", true, -1, 1, true, true, true},
        {"today", true, 0, 1, true, false, false},
        {"yesterday", true, 1, 1, false, true, false},
        {"older", true, 2, 1, false, false, true},
        {"out of range", true, 5, 0, false, false, false},
        {"absent", false, 0, 0, false, false, false},
        {"not a number", true, "x", 0, false, false, false},
        {"numeric text", true, "0", 1, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Poco::DynamicStruct p;
        // The "absent" case sends no type at all, so the 0 in its row is never used. It shows that
        // a missing selector is refused and not taken as 0, today.
        if (c.present)
            p.insert("type", c.type);
        CommandResult result = run(cmd::HistoryList, p);
        EXPECT_EQ(success(result), c.success);
        if (c.success == 0) {
            // A refused selector replies with a single key, so no group may be present, not even
            // an empty one.
            EXPECT_EQ(result->size(), 1u);
            continue;
        }
        EXPECT_EQ(array(text(result, "data_today")).size(), c.today ? 1 : 0);
        // A group without entries is an empty string, not "[]" and not a missing key, which `text`
        // would report as "<absent>".
        EXPECT_EQ(text(result, "data_today").empty(), !c.today);
        EXPECT_EQ(text(result, "data_yesterday").empty(), !c.yesterday);
        EXPECT_EQ(text(result, "data_longAgo").empty(), !c.older);
    }
}

// Today and yesterday are the machine's days, as every other time the viewer reads.
TEST_F(HistoryCommandsTest, DayBoundariesFollowTheMachineDay)
{
    account.logout();
    const struct
    {
        const char *zone;
        std::int64_t offset; // from UTC on kNow's day
    } zones[] = {{"Asia/Shanghai", 28800}, {"UTC", 0}, {"America/New_York", -14400}};
    for (const auto &z : zones) {
        SCOPED_TRACE(z.zone);
        // Must be in force before dayStartOf is called, as the day's start depends on the zone. It
        // is declared inside the loop so that its scope ends before the next zone is set.
        testkit::ScopedTimeZone zone(z.zone);
        const std::int64_t start = CUserCenterHistory::dayStartOf(kNow);
        // Adding the zone's offset must land on a whole day. Midnight in Shanghai is 16:00 UTC,
        // 57600 seconds into the UTC day, and 57600 + 28800 = 86400, remainder 0.
        EXPECT_EQ((start + z.offset) % 86400, 0);
        // The two bounds together put kNow inside the day that begins at `start`; the remainder
        // alone would also accept midnight of another day.
        EXPECT_LE(start, kNow);
        EXPECT_GT(start + 86400, kNow);
        struct Case
        {
            const char *name;
            // The clock is part of the case because the last two move it to 01:00. A play at 23:00
            // is then two hours old and still counts as yesterday, so the calendar day decides and
            // not the time passed.
            std::int64_t now;
            std::int64_t played;
            const char *group;
        } cases[] = {
            {"exactly at day start", kNow, start, "today"},
            {"one second before", kNow, start - 1, "yesterday"},
            {"start of yesterday", kNow, start - 86400, "yesterday"},
            {"one second before yesterday", kNow, start - 86401, "older"},
            {"01:00 and 23:00 the evening before", start + 3600, start - 3600, "yesterday"},
            {"01:00 and 00:30 the same day", start + 3600, start + 1800, "today"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // The run is ended before the table is emptied and refilled, and the clock is set
            // before the next run is made, so nothing from the previous case stays in a loaded
            // list.
            factory.reset();
            ASSERT_TRUE(real->deleteAllHistoryData());
            putRow("e", c.played);
            clock = c.now;
            makeFactory();
            EXPECT_EQ(groupOf("e"), c.group);
        }
    }
}

TEST_F(HistoryCommandsTest, OnlyTheHundredNewestAreListed)
{
    account.logout();
    // v0 is the newest and v119 the oldest, one second apart. The hundredth is v99, so v100 to
    // v119 must be missing.
    for (int i = 0; i < 120; ++i)
        putRow("v" + std::to_string(i), kNow - i);
    CommandResult result = run(cmd::HistoryList, params({{"type", -1}}));
    const QJsonArray today = array(text(result, "data_today"));
    ASSERT_EQ(today.size(), 100);
    EXPECT_EQ(today.first().toObject().value("vid").toString(), "v0");
    EXPECT_EQ(today.last().toObject().value("vid").toString(), "v99");
    // The rows over the limit are dropped, not moved into another group.
    EXPECT_EQ(text(result, "data_yesterday"), "");
}

TEST_F(HistoryCommandsTest, AddCases)
{
    // The first use of the history while logged in starts a fetch of the service's list. It is
    // waited out here so that it does not run alongside the adds.
    history();
    ASSERT_TRUE(settle(1));
    // ASCII only, so 101 characters are 101 bytes. At this length a vid refuses the whole record,
    // while a vsId is merely emptied.
    const std::string longId(101, 'i');
    struct Case
    {
        const char *name;
        std::string before; // added first, when not empty
        std::string record;
        int success;
        // Given the record from the reply when the add succeeds. For a refused add it is given the
        // stored entry "lb", so a refused case may have a check only if it uses that id.
        std::function<void(const QJsonObject &stored)> check;
        int servicePosts; // writes sent for `record`
    } cases[] = {
        {"on demand", "", uiRecord("vod", 2, "Film", {{"position", "125999"}}), 1,
         [](const QJsonObject &s) {
             // The length is whole seconds as text, and the position is a clock text: "125999" ms
             // is cut to 125 s, which is 0:02:05. The play time is the clock at the add, not a
             // value from the record.
             EXPECT_EQ(s.value("length").toString(), "5");
             EXPECT_EQ(s.value("position").toString(), "0:02:05");
             EXPECT_EQ(s.value("playTime").toDouble(), double(kNow + 1));
         },
         1},
        {"101-byte vid", "", uiRecord(QString::fromStdString(longId), 2, "x"), 0, nullptr, 0},
        {"101-byte vsId kept empty", "", uiRecord("vs", 2, "x", {{"vsId", QString(101, 'v')}}), 1,
         [](const QJsonObject &s) { EXPECT_EQ(s.value("vsId").toString(), ""); }, 1},
        {"201-byte title", "", uiRecord("tt", 2, QString(201, 't')), 0, nullptr, 0},
        {"numbers with a fraction are cut, not rounded", "",
         uiRecord("frac", 2, "x", {{"length", 5999.7}, {"position", 61999.9}}), 1,
         [](const QJsonObject &s) {
             // 5999.7 ms becomes 5 s and 61999.9 ms becomes 61 s. Rounding would give 6 and
             // 0:01:02.
             EXPECT_EQ(s.value("length").toString(), "5");
             EXPECT_EQ(s.value("position").toString(), "0:01:01");
         },
         1},
        {"negative position", "", uiRecord("neg", 2, "x", {{"position", -300}}), 1,
         [](const QJsonObject &s) { EXPECT_EQ(s.value("position").toString(), "0:00:00"); }, 1},
        {"missing type", "", R"({"vid":"m","vsId":"","title":"t","playUrl":"","length":0,"position":0})", 0, nullptr,
         0},
        {"not an object", "", "[1,2]", 0, nullptr, 0},
        {"live again: time and title move", uiRecord("cctv1", 0, "Old"), uiRecord("cctv1", 0, "New"), 1,
         [](const QJsonObject &s) {
             // A live channel already listed is brought up to date from the new record, and as
             // with a first live play nothing is posted.
             EXPECT_EQ(s.value("title").toString(), "New");
             EXPECT_EQ(s.value("playTime").toDouble(), double(kNow + 1));
         },
         0},
        {"on demand again: replaced", uiRecord("dup", 2, "Old"), uiRecord("dup", 2, "New", {{"length", 7000}}), 1,
         [](const QJsonObject &s) {
             EXPECT_EQ(s.value("title").toString(), "New");
             EXPECT_EQ(s.value("length").toString(), "7");
         },
         1},
        {"on demand again without a position: how far it was watched stays",
         uiRecord("watched", 2, "Old", {{"position", 177000}, {"length", 600000}}),
         uiRecord("watched", 2, "New", {{"length", 0}}), 1,
         [](const QJsonObject &s) {
             // The new record brings no position and a length of 0, and neither wipes what is
             // known: 177000 ms stays 0:02:57 and 600000 ms stays 600. Values that are given do
             // replace the old ones, as the "dup" and "moved" cases show.
             EXPECT_EQ(s.value("title").toString(), "New");
             EXPECT_EQ(s.value("position").toString(), "0:02:57");
             EXPECT_EQ(s.value("length").toString(), "600");
         },
         1},
        {"on demand again with a position: it is taken", uiRecord("moved", 2, "Old", {{"position", 177000}}),
         uiRecord("moved", 2, "New", {{"position", 5000}}), 1,
         [](const QJsonObject &s) { EXPECT_EQ(s.value("position").toString(), "0:00:05"); }, 1},
        {"look-back again: refused", uiRecord("lb", 1, "Old"), uiRecord("lb", 1, "New"), 0,
         [](const QJsonObject &s) { EXPECT_EQ(s.value("title").toString(), "Old"); }, 0},
        {"live sends nothing", "", uiRecord("cctv2", 0, "Live"), 1, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the clock one second ahead. `before` is added at kNow and
        // `record` at kNow + 1, so a play time that moved can be told from one that stayed.
        clock = kNow;
        if (!c.before.empty()) {
            ASSERT_EQ(success(add(c.before)), 1);
        }
        // The post for `before` must have arrived before the count is taken, or it would be
        // counted for `record`.
        ASSERT_TRUE(settle());
        const int postsBefore = postsTo(kOnePath);
        clock = kNow + 1;
        CommandResult result = add(c.record);
        EXPECT_EQ(success(result), c.success);
        ASSERT_TRUE(settle());
        EXPECT_EQ(postsTo(kOnePath) - postsBefore, c.servicePosts);
        if (c.success == 1) {
            const QJsonObject stored =
                QJsonDocument::fromJson(QByteArray::fromStdString(text(result, "record"))).object();
            // Unreadable text parses to an empty object, so this stops a broken reply before the
            // checks read default values from it.
            ASSERT_FALSE(stored.isEmpty());
            if (c.check)
                c.check(stored);
        } else if (c.check) {
            const QJsonObject vid =
                QJsonDocument::fromJson(QByteArray::fromStdString(history().GetHistoryItemJSON("lb"))).object();
            c.check(vid);
        }
    }
    // A request with no record in it at all is refused as well.
    EXPECT_EQ(success(run(cmd::HistoryAdd, Poco::DynamicStruct{})), 0);
}

// A store that refuses every write (read-only, full) tells the user so itself; the run's plays
// are listed all the same and reach the service, and the next start lists what the table kept.
TEST_F(HistoryCommandsTest, ARefusingStoreKeepsTheRunsPlaysAndTheServiceIsTold)
{
    history();
    ASSERT_TRUE(settle(1));
    // Added while the store still accepts writes, so this row is in the table before the refusals
    // begin.
    ASSERT_EQ(success(add(uiRecord("kept", 2, "Kept"))), 1);
    ASSERT_TRUE(settle());
    const int postsBefore = postsTo(kOnePath);

    store->refuseInserts = true;
    EXPECT_EQ(success(add(uiRecord("played", 2, "Played"))), 1);
    store->refuseUpdates = true;
    CommandResult update =
        run(cmd::HistoryUpdate, params({{"id", "kept"}, {"time", 90000}, {"updatetotaltime", 120000}}));
    EXPECT_EQ(success(update), 1);
    ASSERT_TRUE(settle());

    std::map<std::string, std::int64_t> positions;
    for (const HistoryData &entry : history().entries())
        positions[entry.id] = entry.startPosition;
    // The running list has both plays, with 90000 ms held as 90 s, although neither of the two
    // later writes reached the table.
    EXPECT_EQ(positions, (std::map<std::string, std::int64_t>{{"kept", 90}, {"played", 0}}));
    // The add and the update together send one POST to this path.
    EXPECT_EQ(postsTo(kOnePath), postsBefore + 1);

    // The refusals are lifted before the restart, so the new run meets a working store and lists
    // what was really saved.
    store->refuseInserts = false;
    store->refuseUpdates = false;
    const std::vector<HistoryData> restarted = entriesAfterARestart();
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_EQ(restarted[0].id, "kept");
    // The refused update never reached the row, so the 90 seconds seen in the running list are
    // gone after the restart.
    EXPECT_EQ(restarted[0].startPosition, 0);
}

// A video played again replaces its row in one step: a store that fails half-way (as a kill
// between two statements would leave it) still holds the row of the earlier watch.
TEST_F(HistoryCommandsTest, AVideoPlayedAgainKeepsItsRowWhenTheReplacementFails)
{
    history();
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(success(add(uiRecord("kept", 2, "Kept"))), 1);
    // Accepted by the store, so the row holds 90 seconds before the replay.
    ASSERT_EQ(success(run(cmd::HistoryUpdate, params({{"id", "kept"}, {"time", 90000}, {"updatetotaltime", 120000}}))),
              1);
    ASSERT_TRUE(settle());

    store->refuseInserts = true;
    EXPECT_EQ(success(add(uiRecord("kept", 2, "Kept"))), 1);
    ASSERT_TRUE(settle());

    store->refuseInserts = false;
    const std::vector<HistoryData> restarted = entriesAfterARestart();
    // If the old row were removed and only the insert undone, the list would be empty here.
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_EQ(restarted[0].id, "kept");
    // The replay brought no position of its own, so 90 shows that the earlier row is intact.
    EXPECT_EQ(restarted[0].startPosition, 90);
}

TEST_F(HistoryCommandsTest, UpdateAndDeleteCases)
{
    account.logout();
    putRow("a", kNow - 5);
    putRow("b", kNow - 6);
    struct Case
    {
        const char *name;
        unsigned long long cmd;
        Poco::DynamicStruct p;
        int success;
        // The id comes back once a request can be read, even if no entry has that id. When a
        // number cannot be read or a field is missing, the reply is the success value alone.
        bool echoed; // the request's id comes back
    } cases[] = {
        {"update: position only", cmd::HistoryUpdate, params({{"id", "a"}, {"time", "61999"}, {"updatetotaltime", 0}}),
         1, true},
        {"update: unknown id", cmd::HistoryUpdate, params({{"id", "zz"}, {"time", 1000}, {"updatetotaltime", 1000}}), 0,
         true},
        {"update: time not a number", cmd::HistoryUpdate,
         params({{"id", "a"}, {"time", "soon"}, {"updatetotaltime", 1000}}), 0, false},
        {"update: total not a number", cmd::HistoryUpdate,
         params({{"id", "a"}, {"time", 1000}, {"updatetotaltime", "x"}}), 0, false},
        {"update: time missing", cmd::HistoryUpdate, params({{"id", "a"}, {"updatetotaltime", 1000}}), 0, false},
        {"one: unknown id", cmd::HistoryItem, params({{"id", "zz"}}), 0, true},
        {"one: no id", cmd::HistoryItem, params({}), 0, false},
        {"delete: unknown id", cmd::HistoryDelete, params({{"id", "zz"}}), 0, true},
        {"delete: logged out", cmd::HistoryDelete, params({{"id", "b"}}), 1, true},
    };
    // The cases share one list and run in order: "a" is changed by the first and must survive the
    // failures after it, and "b" is removed by the last.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandResult result = run(c.cmd, c.p);
        EXPECT_EQ(success(result), c.success);
        // The id is read only when an echo is expected. On a const struct a missing key throws,
        // and one case has no id.
        EXPECT_EQ(text(result, "id"), c.echoed ? c.p["id"].convert<std::string>() : std::string("<absent>"));
        if (!c.echoed) {
            EXPECT_EQ(result->size(), 1u);
        }
    }
    const std::vector<HistoryData> list = history().entries();
    ASSERT_EQ(list.size(), 1u);
    // From the first case, "61999" ms cut to 61 s. The refused updates also name "a" and must not
    // have changed it, not even with the one number that was readable.
    EXPECT_EQ(list[0].startPosition, 61);
    EXPECT_EQ(list[0].duration, 0);
    // The text is left from the last failure, the delete of "zz"; the successful delete after it
    // does not clear it.
    EXPECT_EQ(history().GetErrMsg(), "找不到该条记录");
    // Logged out, the changes stay local: nothing waits in the worker's queue and nothing was
    // sent.
    EXPECT_EQ(factory->worker().pendingCount(), 0);
    EXPECT_EQ(server.requestCount(), 0);

    // The table holds what the list holds.
    std::vector<std::shared_ptr<HistoryData>> rows;
    ASSERT_TRUE(real->selectAllHistoryData(rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->startPosition, 61);
}
