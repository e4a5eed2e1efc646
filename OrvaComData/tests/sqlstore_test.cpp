/*
 * Exercises the store on real SQLite files in temporary folders: splitting connection text, the
 * connection pool, opening by path or through the settings, queries, logging, threads and
 * shutdown. TEST cases set up what they need themselves, while TEST_F cases start from StoreTest's
 * m_db with its three tables. Many expectations pin what a caller gets when something fails: null,
 * false, -1, an empty string or {}.
 */
#include "Common/config/comconfig.h"
#include "OrvaComData/icomdatabase.h"
#include "OrvaComData/tests/storefixture.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <atomic>
#include <future>
#include <thread>
#include <unistd.h>

TEST(SqlConnectionSplit, KeepsInnerEmptyPiecesAndDropsATrailingOne)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SqlConnection::StrSplit("a;b;c;d", ";"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SqlConnection::StrSplit("a;;c;", ";"), (V{"a", "", "c"}));
    // The limit of 4 leaves the rest unsplit in the last piece, which lets a database path keep
    // its semicolons.
    EXPECT_EQ(SqlConnection::StrSplit("h;u;p;/x;y;z.db", ";", 4), (V{"h", "u", "p", "/x;y;z.db"}));
}

TEST(ComDataBasePool, ClampsTheConnectionCountAndTakesConnectionsInTurn)
{
    testkit::TempUserData home;
    const std::string text = ComDataBase::connectionText((home.home() + "/pool.db").toStdString());
    // Asked and expected counts: the pool has at least 1 connection and at most 5, so -3 gives 1
    // and 9 gives 5.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}, {9, 5}};
    for (const auto &[asked, made] : cases) {
        SqliteDataBase db;
        ASSERT_TRUE(db.Initialize(text.c_str(), asked)) << asked;
        EXPECT_EQ(db.GetConnectionCount(), made) << asked;
    }
    SqliteDataBase db;
    ASSERT_TRUE(db.Initialize(text.c_str(), 2));
    SqlConnection *first = db.GetQueryConnection();
    SqlConnection *second = db.GetQueryConnection();
    EXPECT_NE(first, second);
    // With two connections, the third call comes round to the first again.
    EXPECT_EQ(db.GetQueryConnection(), first);
}

TEST(ComDataBasePool, AStoreThatDidNotOpenAnswersNothing)
{
    testkit::TempUserData home;
    SqliteDataBase db;
    // SQLite creates a missing file but not missing folders, so this path cannot be opened.
    const std::string missingFolder =
        ComDataBase::connectionText((home.home() + "/no/such/folder/userdata.db").toStdString());
    EXPECT_FALSE(db.Initialize(missingFolder.c_str(), 2));
    EXPECT_FALSE(db.Initialize("only;three;pieces", 2));
    EXPECT_EQ(db.GetConnectionCount(), 0);
    EXPECT_EQ(db.PQuery("select 1"), nullptr);
    EXPECT_FALSE(db.PExecute("select 1"));
    // A store that is not open gives an empty string here; an open one gives {} when the query
    // fails or has no rows.
    EXPECT_EQ(db.PQueryToJson("select 1"), "");
    EXPECT_EQ(db.GetQueryConnection(), nullptr);

    IComDataBase *unopened = create_database();
    EXPECT_FALSE(unopened->createHistoryTable());
    EXPECT_FALSE(unopened->insertOneFavoriteData(FavoriteData()));
    std::vector<std::shared_ptr<ScheduleData>> out;
    EXPECT_FALSE(unopened->selectAllScheduleData(out));
    free_database(unopened);
    // free_database() also sets the caller's own pointer to null.
    EXPECT_EQ(unopened, nullptr);
    free_database(unopened);  // null is fine
}

TEST(ComDataBasePool, OpensADatabasePathHoldingSemicolons)
{
    testkit::TempUserData home;
    // Semicolons inside, before a space and at the end: splitting or trimming the path would lead
    // to another name.
    const QString folder = home.home() + "/a;b; c;";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/userdata.db";
    auto db = StoreTest::openStore(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->createHistoryTable());
    EXPECT_TRUE(QFileInfo::exists(path));
    // Nothing was created at any of the pieces of the path.
    EXPECT_EQ(QDir(home.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"a;b; c;"});
}

TEST(ComDataBasePool, OpenDbUsesUserdataDbInTheUserDataFolder)
{
    for (const QString &dataFolder : {QString("/.local/share"), QString("/data;with;semicolons")}) {
        testkit::TempUserData home;
        // Set before the settings object is made again, so that getUserDataDir() is worked out
        // from this folder.
        qputenv("XDG_DATA_HOME", (home.home() + dataFolder).toLocal8Bit());
        // The settings object caches the folder; give it the temporary one.
        ComConfig::freeinstance();
        IComDataBase *db = create_database();
        ASSERT_TRUE(db->openDB("SQLITE")) << dataFolder.toStdString();
        ASSERT_TRUE(db->createFavoriteTable());
        FavoriteData fav;
        fav.id = "v1";
        EXPECT_TRUE(db->insertOneFavoriteData(fav));
        const QString expected = ComConfig::instance()->getUserDataDir() + "userdata.db";
        EXPECT_TRUE(expected.startsWith(home.home() + dataFolder)) << expected.toStdString();
        EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
        free_database(db);
        ComConfig::freeinstance();
    }
}

TEST_F(StoreTest, AQueryWithoutRowsYieldsNoResult)
{
    ASSERT_TRUE(m_db->PExecute("CREATE TABLE t(a TEXT, b TEXT)"));
    // Null stands for an empty result as well as for a failed statement, so a caller cannot tell
    // the two apart by it.
    EXPECT_EQ(m_db->PQuery("SELECT * FROM t"), nullptr);
    EXPECT_EQ(m_db->PQuery("SELECT * FROM missing"), nullptr);
}

TEST_F(StoreTest, ANullCellReadsAsEmptyTextAndKeepsTheRest)
{
    ASSERT_TRUE(m_db->PExecute("CREATE TABLE t(a TEXT, b TEXT)"));
    // A default SqlValue binds NULL. One row has it first and the other last, so a reader that
    // stopped at NULL or shifted cells would show.
    ASSERT_TRUE(m_db->PExecute("INSERT INTO t VALUES(?, ?)", {"1", SqlValue()}));
    ASSERT_TRUE(m_db->PExecute("INSERT INTO t VALUES(?, ?)", {SqlValue(), "2"}));
    EXPECT_EQ(rows("SELECT a, b FROM t"),
              (std::vector<std::vector<std::string>>{{"1", ""}, {"", "2"}}));
}

TEST_F(StoreTest, QueryToJsonGivesAnIndentedArrayOfTextValues)
{
    // The columns have no type, so 1 is stored as an integer and must still come out as text.
    ASSERT_TRUE(m_db->PExecute("CREATE TABLE t(a, b)"));
    ASSERT_TRUE(m_db->PExecute("INSERT INTO t VALUES(1, 'x'), (2, 'y')"));
    const std::string json = m_db->PQueryToJson("SELECT a, b FROM t");
    EXPECT_NE(json.find("\n    {"), std::string::npos) << json;
    const QJsonArray array = QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array[0].toObject(), (QJsonObject{{"a", "1"}, {"b", "x"}}));
    EXPECT_EQ(array[1].toObject(), (QJsonObject{{"a", "2"}, {"b", "y"}}));

    EXPECT_EQ(m_db->PQueryToJson("SELECT a FROM t WHERE a = ?", {7}), "{}");
    EXPECT_EQ(m_db->PQueryToJson("SELECT nothing FROM nowhere"), "{}");
}

TEST_F(StoreTest, ValuesAreBoundNeverPastedIntoTheStatement)
{
    ASSERT_TRUE(m_db->PExecute("CREATE TABLE t(a TEXT)"));
    // Pasted between quotes, this would end the literal and drop the table.
    const std::string hostile = "x'); DROP TABLE t; --";
    ASSERT_TRUE(m_db->PExecute("INSERT INTO t VALUES(?)", {hostile}));
    EXPECT_EQ(rows("SELECT a FROM t WHERE a = ?", {hostile}),
              (std::vector<std::vector<std::string>>{{hostile}}));
    // A statement given too few or too many values does not run.
    EXPECT_FALSE(m_db->PExecute("INSERT INTO t VALUES(?)"));
    EXPECT_FALSE(m_db->PExecute("INSERT INTO t VALUES(?)", {"a", "b"}));
    // Still one row, so neither refused statement inserted anything.
    EXPECT_EQ(rows("SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{"1"}}));
}

namespace {
// Global because Qt takes a plain function as its message handler, which cannot capture a local
// list.
QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}
} // namespace

TEST_F(StoreTest, SqliteErrorsGoToTheLogNotToStandardOutput)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // Output buffered earlier is written out first, or it would land in the capture file.
    fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    ASSERT_GE(savedStdout, 0);
    dup2(capture.handle(), STDOUT_FILENO);
    g_messages.clear();
    QtMessageHandler previous = qInstallMessageHandler(recordMessage);

    const bool ran = m_db->PExecute("INSERT INTO missing VALUES(1)");

    qInstallMessageHandler(previous);
    fflush(stdout);
    // Standard output is restored before the expectations, so that their failure messages reach
    // the real one.
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);

    EXPECT_FALSE(ran);
    EXPECT_EQ(capture.readAll(), QByteArray());
    // Exactly one message: an error logged twice fails as well.
    EXPECT_TRUE(g_messages.filter("no such table: missing").size() == 1) << g_messages.join("\n").toStdString();
    EXPECT_TRUE(g_messages.filter("[OrvaComData]").size() == 1);
}

TEST_F(StoreTest, ConcurrentWritersThroughTwoStoresLoseNothing)
{
    // A second store on the same file, as a second run of the program would have.
    auto other = openStore(m_path);
    ASSERT_TRUE(other);
    constexpr int kThreads = 4;
    constexpr int kRows = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // Two threads share each store, so writers meet both inside one pool and across two pools
        // on the same file.
        SqliteDataBase *db = (t % 2) ? other.get() : m_db.get();
        writers.emplace_back([db, t, &failures] {
            for (int i = 0; i < kRows; ++i) {
                HistoryData h;
                // Unique across threads, such as t2-7. The part after the dash is also the
                // playTime the update sets, and the last loop compares the two.
                h.id = "t" + std::to_string(t) + "-" + std::to_string(i);
                h.title = h.id;
                if (!db->insertOneHistoryData(h))
                    ++failures;
                h.playTime = i;
                if (!db->updateOneHistoryData(h, 5))
                    ++failures;
                // Reads are mixed in so that they can overlap the writes; what they return is not
                // checked.
                std::vector<std::shared_ptr<HistoryData>> seen;
                db->selectAllHistoryData(seen);
            }
        });
    }
    // Joined before `failures` is read and before the stores the threads point to go away.
    for (auto &w : writers)
        w.join();
    EXPECT_EQ(failures, 0);
    std::vector<std::shared_ptr<HistoryData>> all;
    ASSERT_TRUE(m_db->selectAllHistoryData(all));
    EXPECT_EQ(all.size(), size_t(kThreads * kRows));
    for (const auto &h : all)
        EXPECT_EQ(h->playTime, std::stoll(h->id.substr(h->id.find('-') + 1))) << h->id;
}

TEST_F(StoreTest, StopServerClosesTheConnectionsAndEndsPing)
{
    m_db->setPingInterval(std::chrono::milliseconds(5));
    // The future must be kept: a discarded std::async future waits for its task at once, and
    // StopServer(), which ends Ping(), would not be reached.
    auto pinging = std::async(std::launch::async, [this] { m_db->Ping(); });
    // With a ping interval of 5 ms, this leaves time for several before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(m_db->PExecute("select 1"));
    m_db->StopServer();
    EXPECT_EQ(pinging.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(m_db->GetConnectionCount(), 0);
    EXPECT_FALSE(m_db->PExecute("select 1"));
}

TEST_F(StoreTest, RowsReadInPlaceMatchTheCopiedResult)
{
    // Cells of every storage class, in the columns of either kind.
    ASSERT_TRUE(m_db->PExecute("CREATE TABLE Odd(T TEXT, I INTEGER)"));
    // SQLite converts by column type: "12abc" stays text in the INTEGER column while "2.5" becomes
    // a real there, and -7 becomes text in the TEXT column. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so a detour through one would change it.
    const SqlParams values[] = {{"12abc", "12abc"}, {SqlValue(), SqlValue()}, {"", ""},
                                {int64_t(-7), int64_t(9007199254740993)}, {"2.5", "2.5"},
                                {" 42", "x"}};
    for (const SqlParams &v : values)
        ASSERT_TRUE(m_db->PExecute("INSERT INTO Odd(T, I) VALUES(?, ?)", v));

    std::vector<std::vector<std::pair<std::string, int64_t>>> inPlace;
    const int64_t visited = m_db->PQueryRows("SELECT T, I FROM Odd", {}, [&inPlace](const SqlRow &row) {
        inPlace.push_back({{row.text(0), row.integer(0)}, {row.text(1), row.integer(1)}});
        return true;
    });
    ASSERT_EQ(visited, 6);
    auto copied = m_db->PQuery("SELECT T, I FROM Odd");
    ASSERT_TRUE(copied);
    // The result already stands on its first row, so NextRow() comes after each comparison.
    for (size_t r = 0; r < inPlace.size(); ++r, copied->NextRow()) {
        const Field *row = copied->Fetch();
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(inPlace[r][c].first, row[c].GetString()) << r << "/" << c;
            EXPECT_EQ(inPlace[r][c].second, row[c].GetInt64()) << r << "/" << c;
        }
    }

    // A visitor that answers false ends the walk; a broken statement visits nothing.
    int seen = 0;
    // The row that ends the walk is counted: ++seen < 2 is true for the first row and false for
    // the second, which gives 2.
    EXPECT_EQ(m_db->PQueryRows("SELECT T FROM Odd", {}, [&seen](const SqlRow &) { return ++seen < 2; }), 2);
    EXPECT_EQ(m_db->PQueryRows("SELECT Nope FROM Odd", {}, [](const SqlRow &) { return true; }), -1);
}
