// What the user keeps, through the real program against the emulator, on a profile the program
// made itself and the test then damaged as a disk error, a sync tool or a restored backup would:
// the store of history, favourites and bookings, and the download engine's task files.
#include "OrvaComData/usertables.h"
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/keptprofile.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

namespace {

using keptprofile::garbled;
using keptprofile::halved;

// Each helper reads the reported events or the profile folder at the moment it is called, so a
// check made after a drive speaks of that drive's outcome.
class KeptDataJourney : public journey::JourneyTest
{
protected:
    QString downloads() const { return userData() + "download/"; }

    // Takes the first "listed" event of the tab. An unreported tab gives an empty list, the same
    // as a tab reported with no titles.
    QStringList listed(const QString &tab) const
    {
        for (const QJsonObject &e : eventsOf("listed")) {
            if (e.value("tab").toString() == tab)
                return e.value("titles").toVariant().toStringList();
        }
        return {};
    }
    // A title matches when it contains the text anywhere, so extra wording around the name does no
    // harm; an empty list holds nothing.
    static bool holds(const QStringList &titles, const QString &text)
    {
        return std::any_of(titles.begin(), titles.end(), [&](const QString &t) { return t.contains(text); });
    }
    // Returns bare file names, not paths, so callers put userData() in front before reading one.
    QStringList asideStores() const
    {
        return QDir(userData()).entryList({"userdata.db.damaged-*"}, QDir::Files);
    }
};

// Builds a valid SQLite file whose table is also called History but has only two columns, where
// addKeptHistory fills twelve. The database is closed before its bytes are read back.
QByteArray otherProgramsDatabase(const QString &folder)
{
    const QString path = folder + "/other.db";
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE History(a TEXT, b INTEGER); INSERT INTO History VALUES('x', 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// bounded(256) excludes its upper end, so each byte falls in 0 to 255. The content differs from
// run to run, which is why the test keeps the bytes it wrote for its later comparison.
QByteArray randomBytes(int size)
{
    QByteArray out(size, '\0');
    for (char &c : out)
        c = char(QRandomGenerator::global()->bounded(256));
    return out;
}

// One row pairs damage to the store with damage to one download file, so both repairs have to
// succeed in the same start.
struct Case
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> store;  // null: the store read-only instead
    const char *downloadFile;                             // under download/
    std::function<QByteArray(const QByteArray &)> download;
    // Whether the notice must call the store another program's file. It is compared for equality,
    // so the wording must also be absent in the other damaged-store cases.
    bool foreign;
};

TEST_F(KeptDataJourney, ADamagedStoreOrDownloadRecordLosesNothing)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive({{"PHASE", "make"}});
    ASSERT_EQ(eventsOf("card").value(0).value("status").toInt(), 3) << trace;
    ASSERT_TRUE(holds(listed("historyTab"), "片花")) << trace;
    // The run is let go before the profile is copied, and this copy is the starting point of every
    // case.
    program.reset();
    QTemporaryDir saved;
    const QString profile = saved.path() + "/userdata";
    ASSERT_TRUE(keptprofile::copy(userData(), profile));

    QTemporaryDir scratch;
    // The read-only case stays last: GTEST_SKIP leaves the whole test body, so any case after it
    // would not run on a machine that cannot apply it. One lambda refers to scratch, which
    // therefore has to outlive the array.
    const Case cases[] = {
        {"store cut to half, index cut short", halved, "list.wzd", [](const QByteArray &b) { return b.left(6); }, false},
        {"store overwritten, index garbled", [](const QByteArray &b) { return randomBytes(b.size()); }, "list.wzd",
         garbled, false},
        {"another program's database, meta cut short",
         [&](const QByteArray &) { return otherProgramsDatabase(scratch.path()); }, "V1301/list.wzd", halved, true},
        {"store read-only, meta garbled", nullptr, "V1301/list.wzd", garbled, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restoring the saved profile keeps the damage of one case from reaching the next. The
        // login is seeded after the copy because both write to the same folder.
        ASSERT_TRUE(keptprofile::copy(profile, userData()));
        ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
        const QString store = userData() + "userdata.db";
        QByteArray damagedStore;
        // Declared outside the branch so that it lives through the drive and the checks of this
        // case.
        keptprofile::ReadOnly readOnly;
        if (c.store) {
            damagedStore = c.store(keptprofile::bytes(store));
            ASSERT_TRUE(keptprofile::write(store, damagedStore));
        } else if (!readOnly.apply(store)) {
            GTEST_SKIP() << "this machine cannot make a file read-only for this user";
        }
        ASSERT_TRUE(keptprofile::write(downloads() + c.downloadFile, c.download(keptprofile::bytes(downloads() + c.downloadFile))));
        // Only the "next" number is wanted here. Later queries start from it, so the segments
        // fetched while the profile was made are not counted as downloaded again.
        const qint64 mark = emulator->requests(0, "/_dev/none").value("next").toVariant().toLongLong();

        // Only the read-only case asks for a play, the one whose report to the service is looked
        // for below.
        drive({{"PHASE", "after"}, {"PLAY", c.store ? "" : "yes"}});
        program.reset();

        // What the window said of the store, and what is beside it.
        const QList<QJsonObject> notices = eventsOf("notice");
        // An assertion rather than an expectation, as notices[0] is read next.
        ASSERT_EQ(notices.size(), 1) << trace;
        const QString text = notices[0].value("text").toString();
        if (c.store) {
            const QStringList aside = asideStores();
            ASSERT_EQ(aside.size(), 1) << trace;
            // The file set aside must equal the damaged one byte for byte, so whatever it still
            // held can be recovered.
            EXPECT_EQ(keptprofile::bytes(userData() + aside[0]), damagedStore);
            EXPECT_TRUE(text.contains(userData() + aside[0])) << text.toStdString();
            EXPECT_EQ(text.contains("不是本程序的记录文件"), c.foreign) << text.toStdString();
        } else {
            EXPECT_TRUE(asideStores().isEmpty());
            EXPECT_TRUE(text.contains("无法写入")) << text.toStdString();
            EXPECT_TRUE(text.contains(store)) << text.toStdString();
            // The play reached the service although the store refused its record.
            int told = 0;
            for (const QJsonValue &r : emulator->requests(mark, "/openapi/v2/video/record").value("items").toArray())
                told += r.toObject().value("method").toString() == "POST"
                    && r.toObject().value("form").toObject().value("video_id").toString() == "V1002";
            EXPECT_GE(told, 1);
        }
        // The user's lists: what the service holds, and what this machine played.
        EXPECT_TRUE(holds(listed("historyTab"), "山川")) << trace;
        EXPECT_TRUE(holds(listed("historyTab"), "片花")) << trace;
        EXPECT_TRUE(holds(listed("saveTab"), "山川")) << trace;
        EXPECT_FALSE(listed("bookTab").isEmpty()) << trace;

        // The download is there, finished, and nothing of it was fetched again.
        const QJsonObject card = eventsOf("card").value(0);
        EXPECT_TRUE(card.value("found").toBool()) << trace;
        EXPECT_EQ(card.value("status").toInt(), 3) << trace;
        EXPECT_EQ(emulator->requests(mark, "/vodseg/V1301/").value("items").toArray().size(), 0);
        bool whole = false;
        EXPECT_EQ(keptprofile::indexIds(keptprofile::bytes(downloads() + "list.wzd"), &whole), QStringList{"V1301"});
        EXPECT_TRUE(whole);
        // The download's own record must match its second copy under downloadertask, whether this
        // case damaged that record or only the index.
        EXPECT_EQ(keptprofile::bytes(downloads() + "V1301/list.wzd"),
                  keptprofile::bytes(userData() + "downloadertask/V1301"));
    }
}

// A store of a long-kept history (2 000 entries more than the service has), damaged in its
// middle: a start killed part way through the repair leaves nothing that passes for the store,
// and the next start repairs it whole, as an uninterrupted one does.
int keptRows(const QString &store)
{
    // Stays -1 when the store cannot be opened or queried, so a failure is distinct from a store
    // with no kept rows.
    sqlite3 *db = nullptr;
    int rows = -1;
    // Opened read-only, so counting neither creates a missing store nor changes the one under
    // test.
    if (sqlite3_open_v2(store.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM History WHERE ID LIKE 'K%'", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Adds rows K0 to K(count-1) in one transaction and stops at the first failure. COMMIT is then
// skipped, and closing the connection rolls the rows back.
bool addKeptHistory(const QString &store, int count)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(store.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const char *create : usertables::kAll)
        ok = ok && sqlite3_exec(db, create, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    ok = ok
         && sqlite3_prepare_v2(db, "INSERT INTO History VALUES(?, '', ?, '', 2, 2700, 0, ?, '', 1, 1, '')", -1, &stmt,
                               nullptr)
                == SQLITE_OK;
    for (int n = 0; ok && n < count; ++n) {
        const QByteArray id = "K" + QByteArray::number(n);
        // The padding makes each title 94 to 97 bytes, about 190 KB over 2000 rows, so the later
        // 4096-byte overwrite hits only a small part of the store.
        const QByteArray title = "保留记录 " + QByteArray::number(n) + QByteArray(80, 'x');
        // SQLITE_TRANSIENT makes SQLite copy the text, since id and title are gone at the end of
        // each round.
        sqlite3_bind_text(stmt, 1, id.constData(), id.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, title.constData(), title.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 3, 1790000000 + n);
        // The statement has to be reset before the next round can bind new values to it.
        ok = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements; a null statement is accepted.
    sqlite3_finalize(stmt);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST_F(KeptDataJourney, ARepairKilledPartWayIsDoneAgainWholeAtTheNextStart)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    drive({{"PHASE", "notices"}});
    program.reset();
    const QString store = userData() + "userdata.db";
    ASSERT_TRUE(addKeptHistory(store, 2000));
    QByteArray damaged = keptprofile::bytes(store);
    // Overwrites 4096 bytes from the middle on and leaves the length as it was. The saved profile
    // keeps the undamaged store, so these bytes are written over it before each start.
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 4096; ++i)
        damaged[i] = char(0xA5);
    QTemporaryDir saved;
    const QString profile = saved.path() + "/userdata";
    ASSERT_TRUE(keptprofile::copy(userData(), profile));

    // What a start that is left to finish keeps.
    ASSERT_TRUE(keptprofile::write(store, damaged));
    drive({{"PHASE", "notices"}});
    program.reset();
    // The yardstick for the interrupted runs is what a full repair saves, not 2000, as rows in the
    // overwritten stretch may be lost. More than 1500 must survive, which also keeps the halt at
    // 700 below the total.
    const int whole = keptRows(store);
    ASSERT_GT(whole, 1500);

    // Halts at the beginning, part way and just before the end: if a full repair kept 1960 rows,
    // the last value would be 1959.
    for (const int killedAfter : {1, 700, whole - 1}) {
        SCOPED_TRACE(killedAfter);
        ASSERT_TRUE(keptprofile::copy(profile, userData()));
        ASSERT_TRUE(keptprofile::write(store, damaged));
        program.reset();
        // Started directly instead of through drive(), because this run is expected to die by
        // itself; the wait below is for its exit.
        program = std::make_unique<programe2e::ProgramRun>(
            user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(E2E_DRIVER),
            QMap<QString, QString>{{"PHASE", "notices"},
                                   {"ORIGIN", emulator->origin()},
                                   {"REPAIR_HALT_AFTER", QString::number(killedAfter)}});
        ASSERT_TRUE(testkit::waitUntil([&] { return !program->running(); }, journey::kDriverBoundMs));
        // This output line proves that the halt took place. Without it, a start that ended for
        // another reason would pass for a killed repair.
        EXPECT_FALSE(program->outputLines("the store's repair is killed after").isEmpty())
            << program->outputTail(20).join('\n').toStdString();
        program->kill();
        // The kill left the old file where it was, as it was.
        EXPECT_EQ(keptprofile::bytes(store), damaged);
        EXPECT_TRUE(asideStores().isEmpty());

        drive({{"PHASE", "notices"}});
        program.reset();
        // An equal count shows that the broken-off attempt neither cost rows nor left duplicates
        // behind.
        EXPECT_EQ(keptRows(store), whole);
        ASSERT_EQ(asideStores().size(), 1);
        EXPECT_EQ(keptprofile::bytes(userData() + asideStores()[0]), damaged);
        const QList<QJsonObject> notices = eventsOf("notice");
        ASSERT_EQ(notices.size(), 1) << trace;
        EXPECT_TRUE(notices[0].value("text").toString().contains(userData() + asideStores()[0]));
    }
}

} // namespace
