// The store as a disk error, a sync tool or a restored backup leaves it: a file the store wrote
// itself, then damaged, is moved aside, what can be read of it is carried into a fresh store,
// and the user is told once; a store that cannot be written is named in a notice.
#include "Common/base/busynotice.h"
#include "Common/base/datanotices.h"
#include "Common/config/comconfig.h"
#include "OrvaComData/icomdatabase.h"
#include "OrvaComData/sqlitedatabase.h"
#include "OrvaComData/storefile.h"
#include "OrvaComData/storerepair.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int kHistoryRows = 400;

class StoreRepair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ComConfig::freeinstance();
        datanotices::testing::reset();
        folder = ComConfig::instance()->getUserDataDir();
        path = folder + "userdata.db";
    }
    void TearDown() override
    {
        if (immutable)
            QProcess::execute("chattr", {"-i", path});
        ComConfig::freeinstance();
        datanotices::testing::reset();
    }

    // A store the program wrote: many history entries (the file spans many pages), a few
    // favourites and bookings.
    void makeProfile()
    {
        IComDataBase *db = create_database();
        ASSERT_TRUE(db->openDB("SQLITE"));
        ASSERT_TRUE(db->createFavoriteTable() && db->createHistoryTable() && db->createScheduleTable());
        for (int n = 0; n < kHistoryRows; ++n) {
            HistoryData h;
            h.id = "V" + std::to_string(n);
            h.title = "观看记录 " + std::to_string(n) + std::string(120, 'x');
            h.recordId = h.id;
            h.type = 2;
            h.playTime = 1790000000 + n;
            ASSERT_TRUE(db->insertOneHistoryData(h));
        }
        for (int n = 0; n < 3; ++n) {
            FavoriteData f;
            f.id = "F" + std::to_string(n);
            f.title = "收藏 " + std::to_string(n);
            ASSERT_TRUE(db->insertOneFavoriteData(f));
            ScheduleData s;
            s.id = "20261229200" + std::to_string(n) + "ketu1";
            s.title = "预约 " + std::to_string(n);
            ASSERT_TRUE(db->insertOneScheduleData(s));
        }
        free_database(db);
        ASSERT_TRUE(datanotices::take().isEmpty());
    }

    // The rows of each table of the store as it opens now: history, favourites, bookings.
    std::array<size_t, 3> openAndCount(IComDataBase *&db)
    {
        db = create_database();
        EXPECT_TRUE(db->openDB("SQLITE"));
        std::vector<std::shared_ptr<HistoryData>> h;
        std::vector<std::shared_ptr<FavoriteData>> f;
        std::vector<std::shared_ptr<ScheduleData>> s;
        db->selectAllHistoryData(h);
        db->selectAllFavoriteData(f);
        db->selectAllScheduleData(s);
        return {h.size(), f.size(), s.size()};
    }

    // The profile with a page in its middle overwritten: SQLite fails its check, most rows
    // are still readable.
    QByteArray damagedProfile()
    {
        makeProfile();
        QByteArray bytes = testkit::readFile(path);
        for (int i = bytes.size() / 2; i < bytes.size() / 2 + 4096 && i < bytes.size(); ++i)
            bytes[i] = char(0xA5);
        return bytes;
    }

    // What an uninterrupted repair of `damaged` keeps, table by table; the folder is left
    // with the damaged file in place again.
    std::array<size_t, 3> repairedCounts(const QByteArray &damaged)
    {
        EXPECT_TRUE(testkit::writeFile(path, damaged));
        IComDataBase *db = nullptr;
        const std::array<size_t, 3> counts = openAndCount(db);
        free_database(db);
        for (const QString &name : QDir(folder).entryList({"userdata.db*"}, QDir::Files))
            QFile::remove(folder + name);
        datanotices::testing::reset();
        EXPECT_TRUE(testkit::writeFile(path, damaged));
        return counts;
    }

    QStringList asideFiles() const
    {
        return QDir(folder).entryList({"userdata.db.damaged-*"}, QDir::Files);
    }

    // Makes the store file read-only for this process; false when nothing here can.
    bool makeReadOnly()
    {
        if (::geteuid() != 0)
            return QFile::setPermissions(path, QFileDevice::ReadOwner);
        immutable = QProcess::execute("chattr", {"+i", path}) == 0;
        return immutable;
    }

    testkit::TempUserData home;
    QString folder;
    QString path;
    bool immutable = false;
};

QByteArray otherSchema()
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/other.db";
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE History(a TEXT, b INTEGER); INSERT INTO History VALUES('x', 1);"
                     "CREATE TABLE notes(body TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return testkit::readFile(file);
}

struct Damage
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> apply;
    bool foreign;
    int leastCarried;   // history rows at least carried over
};

TEST_F(StoreRepair, EachKindOfDamageIsSetAsideCarriedOverAndToldOnce)
{
    const Damage cases[] = {
        {"cut to half", [](const QByteArray &b) { return b.left(b.size() / 2); }, false, 120},
        {"random bytes",
         [](const QByteArray &b) {
             QByteArray out(b.size(), '\0');
             for (char &c : out)
                 c = char(QRandomGenerator::global()->bounded(256));
             return out;
         },
         false, 0},
        {"a page in the middle overwritten",
         [](const QByteArray &b) {
             QByteArray out = b;
             for (int i = b.size() / 2; i < b.size() / 2 + 4096 && i < b.size(); ++i)
                 out[i] = char(0xA5);
             return out;
         },
         false, 350},
        {"another program's database", [](const QByteArray &) { return otherSchema(); }, true, 0},
    };
    for (const Damage &damage : cases) {
        SCOPED_TRACE(damage.name);
        QDir(folder).removeRecursively();
        ComConfig::freeinstance();
        datanotices::testing::reset();
        folder = ComConfig::instance()->getUserDataDir();
        makeProfile();
        const QByteArray damaged = damage.apply(testkit::readFile(path));
        ASSERT_TRUE(testkit::writeFile(path, damaged));

        IComDataBase *db = nullptr;
        const std::array<size_t, 3> counts = openAndCount(db);
        // The old file is beside the new one, byte for byte as it was found.
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1) << aside.join(",").toStdString();
        EXPECT_EQ(testkit::readFile(folder + aside[0]), damaged);
        EXPECT_EQ(storefile::examine(path.toStdString()).verdict, storefile::Verdict::Sound);
        EXPECT_GE(int(counts[0]), damage.leastCarried);
        EXPECT_LE(int(counts[0]), kHistoryRows);
        if (damage.foreign) {
            EXPECT_EQ(counts, (std::array<size_t, 3>{0, 0, 0}));
        }
        // The fresh store takes new records.
        HistoryData h;
        h.id = "new";
        h.title = "new";
        EXPECT_TRUE(db->insertOneHistoryData(h));
        free_database(db);

        const QList<datanotices::Notice> notices = datanotices::take();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].key, "userdata.setAside");
        EXPECT_TRUE(notices[0].text.contains(folder + aside[0])) << notices[0].text.toStdString();
        EXPECT_EQ(notices[0].text.contains("不是本程序的记录文件"), damage.foreign);

        // The next start finds a sound store: nothing more is moved or said.
        openAndCount(db);
        free_database(db);
        EXPECT_EQ(asideFiles().size(), 1);
        EXPECT_TRUE(datanotices::take().isEmpty());
    }
}

TEST_F(StoreRepair, ASoundStoreIsLeftAsItIs)
{
    makeProfile();
    const QByteArray before = testkit::readFile(path);
    IComDataBase *db = nullptr;
    EXPECT_EQ(openAndCount(db), (std::array<size_t, 3>{kHistoryRows, 3, 3}));
    free_database(db);
    EXPECT_EQ(testkit::readFile(path), before);
    EXPECT_TRUE(asideFiles().isEmpty());
    EXPECT_TRUE(datanotices::take().isEmpty());
}

TEST_F(StoreRepair, AStoreThatCannotBeWrittenIsListedAndNamedInANotice)
{
    makeProfile();
    if (!makeReadOnly())
        GTEST_SKIP() << "this machine cannot make a file read-only for this user";
    IComDataBase *db = nullptr;
    EXPECT_EQ(openAndCount(db), (std::array<size_t, 3>{kHistoryRows, 3, 3}));
    HistoryData h;
    h.id = "new";
    h.title = "new";
    EXPECT_FALSE(db->insertOneHistoryData(h));
    free_database(db);
    EXPECT_TRUE(asideFiles().isEmpty());
    const QList<datanotices::Notice> notices = datanotices::take();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].key, "userdata.unwritable");
    EXPECT_TRUE(notices[0].text.contains(path)) << notices[0].text.toStdString();
}

// A repair killed part way (power, a user who gives up) leaves nothing that passes for the
// store: the next start repairs again from the old file and keeps every row it could read.
TEST_F(StoreRepair, ARepairKilledPartWayIsDoneAgainWithEveryRow)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child's files are the parent's
    const QByteArray damaged = damagedProfile();
    const std::array<size_t, 3> whole = repairedCounts(damaged);
    const int rows = int(whole[0] + whole[1] + whole[2]);
    ASSERT_GT(rows, 300);
    for (const int killedAfter : {1, 3, rows / 3, rows - 1, rows}) {
        SCOPED_TRACE(killedAfter);
        ASSERT_TRUE(testkit::writeFile(path, damaged));
        EXPECT_EXIT(
            {
                storerepair::testing::setRowHook([killedAfter](int written) {
                    if (written == killedAfter)
                        std::raise(SIGKILL);
                });
                IComDataBase *db = create_database();
                db->openDB("SQLITE");
            },
            ::testing::KilledBySignal(SIGKILL), "");
        // What the kill left is not taken for the store.
        EXPECT_EQ(testkit::readFile(path), damaged);
        EXPECT_TRUE(asideFiles().isEmpty());

        IComDataBase *db = nullptr;
        EXPECT_EQ(openAndCount(db), whole);
        free_database(db);
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(testkit::readFile(folder + aside[0]), damaged);
        EXPECT_EQ(QDir(folder).entryList({"userdata.db.repair*"}, QDir::Files), QStringList());
        const QList<datanotices::Notice> notices = datanotices::take();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].text.contains(QString::number(rows))) << notices[0].text.toStdString();
        QFile::remove(folder + aside[0]);
        datanotices::testing::reset();
    }
}

// A repair whose fresh store was whole when the program ended, before the renames, is put in
// place at the next start with the old file aside.
TEST_F(StoreRepair, AWholeRepairLeftBeforeItsRenamesIsPutInPlace)
{
    const QByteArray damaged = damagedProfile();
    const std::array<size_t, 3> whole = repairedCounts(damaged);
    ASSERT_TRUE(testkit::writeFile(path, damaged));
    IComDataBase *db = nullptr;
    openAndCount(db);
    free_database(db);
    datanotices::testing::reset();
    // As the program leaves it between its two renames: the fresh store under its whole
    // name, the old file back in place.
    ASSERT_TRUE(QFile::rename(path, path + ".repaired"));
    ASSERT_TRUE(QFile::rename(folder + asideFiles().value(0), path));
    EXPECT_EQ(openAndCount(db), whole);
    free_database(db);
    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(testkit::readFile(folder + aside[0]), damaged);
    const QList<datanotices::Notice> notices = datanotices::take();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].key, "userdata.setAside");
}

// A full disk: the old file stays where it is, as it was, with a notice that counts the rows
// it holds; the first start with room repairs it.
void expectNoSpaceThenRepair(const QString &folder, const QString &path, const QByteArray &damaged,
                             const std::array<size_t, 3> &whole, const std::function<void()> &makeRoom)
{
    const int rows = int(whole[0] + whole[1] + whole[2]);
    IComDataBase *db = create_database();
    EXPECT_FALSE(db->openDB("SQLITE"));
    free_database(db);
    EXPECT_EQ(testkit::readFile(path), damaged);
    EXPECT_EQ(QDir(folder).entryList({"userdata.db.*"}, QDir::Files), QStringList());
    const QList<datanotices::Notice> notices = datanotices::take();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].key, "userdata.noSpace");
    EXPECT_TRUE(notices[0].text.contains(QStringLiteral("%1 条").arg(rows))) << notices[0].text.toStdString();

    makeRoom();
    datanotices::testing::reset();
    db = create_database();
    ASSERT_TRUE(db->openDB("SQLITE"));
    std::vector<std::shared_ptr<HistoryData>> h;
    db->selectAllHistoryData(h);
    EXPECT_EQ(h.size(), whole[0]);
    free_database(db);
    EXPECT_EQ(QDir(folder).entryList({"userdata.db.damaged-*"}, QDir::Files).size(), 1);
    EXPECT_EQ(datanotices::take().value(0).key, "userdata.setAside");
}

TEST_F(StoreRepair, OnAFullDiskTheDamagedStoreStaysAndSaysHowManyRowsItHolds)
{
    const QByteArray damaged = damagedProfile();
    const std::array<size_t, 3> whole = repairedCounts(damaged);
    for (const int pages : {1, 4, 12}) {
        SCOPED_TRACE(pages);
        ASSERT_TRUE(testkit::writeFile(path, damaged));
        storerepair::testing::setPageLimit(pages);
        expectNoSpaceThenRepair(folder, path, damaged, whole, [] { storerepair::testing::setPageLimit(0); });
        for (const QString &name : QDir(folder).entryList({"userdata.db*"}, QDir::Files))
            QFile::remove(folder + name);
    }
}

TEST_F(StoreRepair, OnARealFullFolderTheDamagedStoreStays)
{
    const QByteArray damaged = damagedProfile();
    const std::array<size_t, 3> whole = repairedCounts(damaged);
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + name);
    if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=512k,mode=0700") != 0)
        GTEST_SKIP() << "no size-limited folder can be mounted here: " << std::strerror(errno);
    struct Unmount
    {
        QString at;
        ~Unmount() { ::umount2(at.toLocal8Bit().constData(), MNT_DETACH); }
    } unmount{folder};
    ASSERT_TRUE(testkit::writeFile(path, damaged));
    // The rest of the folder taken but for 8 KiB, too little for the repaired copy.
    const QString filler = folder + "filler";
    {
        QFile fill(filler);
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
        fill.close();
        ASSERT_TRUE(fill.resize(fill.size() - 8192));
    }
    expectNoSpaceThenRepair(folder, path, damaged, whole, [&] { QFile::remove(filler); });
}

// A repair that runs longer than the bound is shown while it runs, and the notice goes when it
// ends; a short one shows nothing.
TEST_F(StoreRepair, ALongRepairIsShownWhileItRuns)
{
    const QByteArray damaged = damagedProfile();
    struct Case
    {
        const char *name;
        int showAfterMs;
        bool shown;
    };
    const Case cases[] = {{"shorter than the bound", 60000, false}, {"longer than the bound", 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testkit::writeFile(path, damaged));
        QStringList shown;
        bool whileRunning = false;
        int hidden = 0;
        busynotice::testing::setShowAfterMs(c.showAfterMs);
        busynotice::setShower({[&](const QString &text) {
                                   shown << text;
                                   whileRunning = testkit::readFile(path) == damaged;
                               },
                               [] {}, [&] { ++hidden; }});
        IComDataBase *db = nullptr;
        openAndCount(db);
        free_database(db);
        busynotice::setShower({});
        busynotice::testing::setShowAfterMs(1000);
        EXPECT_EQ(shown.size(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(shown[0].contains(QStringLiteral("正在修复"))) << shown[0].toStdString();
            EXPECT_TRUE(whileRunning);
        }
        EXPECT_EQ(hidden, c.shown ? 1 : 0);
        for (const QString &name : QDir(folder).entryList({"userdata.db*"}, QDir::Files))
            QFile::remove(folder + name);
        datanotices::testing::reset();
    }
}

} // namespace
