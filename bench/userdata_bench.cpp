// Play history through the store's interface against the same statements on the SQLite C API:
// 1,000 rows inserted one statement each, then the whole table read back into records. And the
// look the store takes at its file when it opens (quick check and tables) on 10,000 rows, and
// the start that finds a store of 14,000 rows damaged and repairs it.
// The database folder is ORVA_BENCH_DIR, else the system's temporary folder.
#include "Common/config/comconfig.h"
#include "OrvaComData/sqlitedatabase.h"
#include "OrvaComData/storefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times the store layer and the bare SQLite calls on the same generated records, so that the
// difference within a pair is the cost of the layer. Each benchmark makes its own temporary
// folder, fills or creates userdata.db there before its timed loop, and checks a row count or a
// verdict so that a failed run is not reported as a fast one. The write pair empties and refills
// the table in each iteration, while the read pair and the file check leave theirs unchanged. The
// repair benchmark also redirects the process's home folders, and puts the damaged file back
// before each timed open.
constexpr int kRows = 1000;

// The raw side commits each insert to this folder's file system, so figures taken in different
// folders do not compare. The folder must exist already, because QTemporaryDir creates only the
// last part of its path.
QString benchFolder()
{
    const QString dir = qEnvironmentVariable("ORVA_BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// The record depends on i alone, so both sides of a pair store equal data. row(25) gives
// "video-25" in "set-2", start position 25, play time 1700000025 and vodType 1 + 25 % 3 = 2. The
// id must stay unique: it is the primary key, and a repeated one would leave fewer rows than the
// checks expect.
HistoryData row(int i)
{
    HistoryData h;
    h.id = "video-" + std::to_string(i);
    h.setId = "set-" + std::to_string(i / 10);
    // The apostrophe, percent sign, double quotes and non-ASCII dash make this a text that has to
    // be bound or escaped, not pasted into a statement.
    h.title = "Episode " + std::to_string(i) + " – it's 100% \"live\"";
    h.playAddress = "http://127.0.0.1/play/" + std::to_string(i);
    h.type = 2;
    h.duration = 2700;
    h.startPosition = i;
    h.playTime = 1700000000 + i;
    h.imgUrl = "http://127.0.0.1/img/" + std::to_string(i) + ".jpg";
    h.vodType = 1 + i % 3;
    h.objectType = 1;
    h.cid = "cid" + std::to_string(i);
    return h;
}

// The placeholders are numbered from 1 in the order of this column list, and the binds in the raw
// benchmark follow that order; a column added here needs its bind at the same position.
const char *kInsert = "INSERT INTO History(ID, SetID, Title, PlayAddress, Type, Duration, StartPosition, "
                      "PlayTime, ImgUrl, VodType, ObjectType, Cid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::vector<HistoryData> rows()
{
    std::vector<HistoryData> all;
    for (int i = 0; i < kRows; ++i)
        all.push_back(row(i));
    return all;
}

std::string databasePath(const QTemporaryDir &dir)
{
    return (dir.path() + "/userdata.db").toStdString();
}

// The store on the folder's database, with its History table.
bool openStore(SqliteDataBase &db, const QTemporaryDir &dir, int connections)
{
    const std::string text = ComDataBase::connectionText(databasePath(dir));
    // The table is created only once the connections are up; a failure of either step gives false.
    return db.Initialize(text.c_str(), connections) && db.createHistoryTable();
}

// The same database file opened as the store opens it.
sqlite3 *openRaw(const QTemporaryDir &dir)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databasePath(dir).c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must still be closed.
        // Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is waited for up to 10 s before a call reports busy.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

void BM_HistoryThroughInterface(benchmark::State &state)
{
    // Declared before the store so that it is destroyed after it: the folder is deleted only when
    // the store object is gone.
    QTemporaryDir dir(benchFolder() + "/orva-bench-XXXXXX");
    SqliteDataBase db;
    if (!openStore(db, dir, 2)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::vector<HistoryData> all = rows();
    for (auto _ : state) {
        // Without this, the second iteration would insert the same ids again. Both sides of the
        // pair time their delete, so it does not tilt the comparison.
        db.deleteAllHistoryData();
        for (const HistoryData &h : all)
            db.insertOneHistoryData(h);
        std::vector<std::shared_ptr<HistoryData>> read;
        if (!db.selectAllHistoryData(read) || read.size() != size_t(kRows))
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(read.data());
    }
}

std::string columnText(sqlite3_stmt *stmt, int c)
{
    // The text is fetched before its length, since fetching may convert the value and the byte
    // count then refers to the converted form. SQL NULL comes back as a null pointer and becomes
    // an empty string. The copy is needed because the pointer does not outlive the next step.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, c))) : std::string();
}

std::vector<std::shared_ptr<HistoryData>> readAll(sqlite3 *db)
{
    std::vector<std::shared_ptr<HistoryData>> read;
    sqlite3_stmt *s = nullptr;
    // The indexes below count from 0 in the table's declared order, so a column inserted in the
    // middle would shift them. If preparing fails, s stays null, the first step returns an error
    // and the result is empty, which the callers' row count reports.
    sqlite3_prepare_v2(db, "SELECT * FROM History", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        auto h = std::make_shared<HistoryData>();
        h->id = columnText(s, 0);
        h->setId = columnText(s, 1);
        h->title = columnText(s, 2);
        h->playAddress = columnText(s, 3);
        h->type = sqlite3_column_int64(s, 4);
        h->duration = sqlite3_column_int64(s, 5);
        h->startPosition = sqlite3_column_int64(s, 6);
        h->playTime = sqlite3_column_int64(s, 7);
        h->imgUrl = columnText(s, 8);
        h->vodType = int32_t(sqlite3_column_int64(s, 9));
        h->objectType = int32_t(sqlite3_column_int64(s, 10));
        h->cid = columnText(s, 11);
        // Not read from a column but computed once the others are set, so its cost counts in the
        // raw figure too.
        h->recordId = h->lookupId();
        read.push_back(std::move(h));
    }
    sqlite3_finalize(s);
    return read;
}

void BM_HistoryThroughSqliteApi(benchmark::State &state)
{
    QTemporaryDir dir(benchFolder() + "/orva-bench-XXXXXX");
    sqlite3 *db = openRaw(dir);
    if (!db) {
        state.SkipWithError("cannot open the database");
        return;
    }
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS History(ID TEXT NOT NULL PRIMARY KEY, SetID TEXT, "
                     "Title TEXT, PlayAddress TEXT, Type INTEGER, Duration INTEGER, StartPosition INTEGER, "
                     "PlayTime INTEGER, ImgUrl TEXT, VodType INTEGER, ObjectType INTEGER, Cid TEXT)",
                 nullptr, nullptr, nullptr);
    const std::vector<HistoryData> all = rows();
    auto bindText = [](sqlite3_stmt *s, int i, const std::string &v) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds because the
        // strings live in the vector built before the loop, which outlasts each statement.
        sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_STATIC);
    };
    for (auto _ : state) {
        sqlite3_exec(db, "DELETE FROM History", nullptr, nullptr, nullptr);
        for (const HistoryData &h : all) {
            sqlite3_stmt *s = nullptr;
            // Prepared and finalized anew for each row, with no surrounding transaction, so each
            // row pays for compiling and for its own commit.
            sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr);
            bindText(s, 1, h.id);
            bindText(s, 2, h.setId);
            bindText(s, 3, h.title);
            bindText(s, 4, h.playAddress);
            sqlite3_bind_int64(s, 5, h.type);
            sqlite3_bind_int64(s, 6, h.duration);
            sqlite3_bind_int64(s, 7, h.startPosition);
            sqlite3_bind_int64(s, 8, h.playTime);
            bindText(s, 9, h.imgUrl);
            sqlite3_bind_int64(s, 10, h.vodType);
            sqlite3_bind_int64(s, 11, h.objectType);
            bindText(s, 12, h.cid);
            sqlite3_step(s);
            sqlite3_finalize(s);
        }
        std::vector<std::shared_ptr<HistoryData>> read = readAll(db);
        // The step results above are not looked at one by one; a failed insert shows up here as a
        // missing row.
        if (read.size() != size_t(kRows))
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(read.data());
    }
    sqlite3_close(db);
}

// The read-back alone, on a table already holding the 1,000 rows: what the layer adds per row.
void BM_ReadBackThroughInterface(benchmark::State &state)
{
    QTemporaryDir dir(benchFolder() + "/orva-bench-XXXXXX");
    SqliteDataBase db;
    if (!openStore(db, dir, 2)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // Filled ahead of the loop, so the inserts stay out of the measured time.
    for (const HistoryData &h : rows())
        db.insertOneHistoryData(h);
    for (auto _ : state) {
        std::vector<std::shared_ptr<HistoryData>> read;
        if (!db.selectAllHistoryData(read) || read.size() != size_t(kRows))
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(read.data());
    }
}

// The folder's store with `count` history entries, written in one transaction.
bool fillStore(const QTemporaryDir &dir, int count)
{
    SqliteDataBase fill;
    // A single connection, because a transaction belongs to the connection that began it: BEGIN,
    // the inserts and COMMIT must all go through the same one.
    if (!openStore(fill, dir, 1))
        return false;
    fill.PExecute("BEGIN");
    for (int i = 0; i < count; ++i)
        fill.insertOneHistoryData(row(i));
    return fill.PExecute("COMMIT");
}

void BM_ReadBackThroughSqliteApi(benchmark::State &state)
{
    QTemporaryDir dir(benchFolder() + "/orva-bench-XXXXXX");
    if (!fillStore(dir, kRows)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    sqlite3 *db = openRaw(dir);
    if (!db) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state) {
        std::vector<std::shared_ptr<HistoryData>> read = readAll(db);
        if (read.size() != size_t(kRows))
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(read.data());
    }
    sqlite3_close(db);
}

// What the check of the store file adds to a start: a store of 10,000 history entries.
void BM_OpenCheckOf10000Rows(benchmark::State &state)
{
    QTemporaryDir dir(benchFolder() + "/orva-bench-XXXXXX");
    if (!fillStore(dir, 10 * kRows)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state) {
        // The verdict is checked so that the figure stands for the path a sound store takes.
        if (storefile::examine(databasePath(dir)).verdict != storefile::Verdict::Sound)
            state.SkipWithError("the store was judged not sound");
    }
}

// A start on a store of 14,000 history entries with a page in its middle overwritten: the
// check, the rows read out of it, the fresh store written and put in place.
void BM_RepairOf14000Rows(benchmark::State &state)
{
    QTemporaryDir home(benchFolder() + "/orva-bench-XXXXXX");
    // The order matters: the loop below deletes userdata.db* in the folder the configuration
    // names, so the environment must point at the temporary home before the instance is dropped,
    // rebuilt and asked.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    ComConfig::freeinstance();
    const QString folder = ComConfig::instance()->getUserDataDir();
    QTemporaryDir made(benchFolder() + "/orva-bench-XXXXXX");
    if (!fillStore(made, 14 * kRows)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    QFile file(QString::fromStdString(databasePath(made)));
    file.open(QIODevice::ReadOnly);
    QByteArray damaged = file.readAll();
    // Only the copy in memory is changed. The run starts at half the size, well past the file
    // header: with 401 pages of 4096 bytes it begins at byte 821,248, the middle of a page, and so
    // touches two pages.
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 4096; ++i)
        damaged[i] = char(0xA5);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left a repaired store here. The pattern also takes files such as
        // a journal, which SQLite could otherwise apply to the damaged copy. File names are
        // appended directly, so the folder path has to end in a slash.
        for (const QString &name : QDir(folder).entryList({"userdata.db*"}, QDir::Files))
            QFile::remove(folder + name);
        QFile store(folder + "userdata.db");
        store.open(QIODevice::WriteOnly);
        store.write(damaged);
        // Closing flushes the buffered bytes, so the whole damaged file is in place before the
        // clock resumes.
        store.close();
        state.ResumeTiming();
        IComDataBase *db = create_database();
        db->openDB(QStringLiteral("SQLITE"));
        free_database(db);
    }
    SqliteDataBase check;
    const std::string text = ComDataBase::connectionText((folder + "userdata.db").toStdString());
    std::vector<std::shared_ptr<HistoryData>> read;
    // Rows on the overwritten part cannot be read back, so up to 1,000 of the 14,000 may be
    // missing; an exact count, as used elsewhere, would fail here. Only the store left by the last
    // iteration is examined.
    if (!check.Initialize(text.c_str(), 1) || !check.selectAllHistoryData(read) || read.size() < size_t(13) * kRows)
        state.SkipWithError("rows lost");
    state.counters["rows"] = double(read.size());
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(BM_HistoryThroughInterface)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HistoryThroughSqliteApi)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadBackThroughInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBackThroughSqliteApi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCheckOf10000Rows)->Unit(benchmark::kMillisecond);
// Registered last because it changes HOME and XDG_DATA_HOME for the rest of the process.
BENCHMARK(BM_RepairOf14000Rows)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char **argv)
{
    qInstallMessageHandler(quiet);  // destructor trace lines are not what is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
