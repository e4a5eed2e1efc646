// A first start of the program, in a process that lets others read what it creates (umask
// 022): everything it leaves under the user's Orva folder is private to the user, and what an
// earlier version left readable is narrowed.
#include "TestKit/devserviceprocess.h"
#include "tools/devservice/e2e/programrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(PrivateFiles, AFirstStartLeavesNothingOthersCanRead)
{
    const mode_t previous = ::umask(022);
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    const QString orva = user.dataHome() + "/Orva";
    const QString userData = orva + "/userdata/";
    testkit::DevServiceProcess emulator(QStringLiteral(DEVSERVICE_PROGRAM), QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
    emulator.setSeedFolder(userData);
    ASSERT_TRUE(emulator.start()) << emulator.errors().toStdString();
    // What an earlier version left: a database and a log folder others could read.
    ASSERT_TRUE(QDir().mkpath(userData + "log"));
    ASSERT_EQ(::chmod(QFile::encodeName(userData + "log").constData(), 0755), 0);
    QFile database(userData + "userdata.db");
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    ASSERT_EQ(::chmod(QFile::encodeName(userData + "userdata.db").constData(), 0644), 0);

    {
        programe2e::ProgramRun run(user, QStringLiteral(ORVA_PROGRAM), QStringLiteral(E2E_DRIVER));
        ASSERT_TRUE(run.waitForEnd(120000)) << "the driver did not finish";
        const QList<QJsonObject> all = run.events();
        ASSERT_FALSE(all.isEmpty());
        ASSERT_EQ(all.last().value("event").toString(), "done") << programe2e::trace(all);
        run.stop();
    }
    ::umask(previous);

    // What a start makes, each of which must be there for the walk below to mean anything.
    struct Case { const char *path; int mode; };
    const Case made[] = {
        {"", 0700},
        {"userdata", 0700},
        {"userdata/userdata.db", 0600},
        {"userdata/log", 0700},
        {"userdata/config", 0700},
        {"userdata/config/setting.ini", 0600},
        {"userdata/cache", 0700},
        {"userdata/videolibrary/index.json", 0600},
    };
    for (const Case &c : made) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(modeOf(orva + "/" + c.path), c.mode);
    }
    // And every other entry the start made, whoever in the program wrote it: the data folder
    // (the web engine's profile and cookies lie beside Orva's own) and the cache folder.
    int walked = 0;
    for (const QString &top : {user.dataHome(), user.home() + "/.cache"}) {
        QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileInfo().isSymLink())
                continue;
            ++walked;
            EXPECT_EQ(modeOf(path) & 077, 0) << path.toStdString() << " is " << std::oct << modeOf(path);
        }
    }
    EXPECT_GT(walked, 20);
}

} // namespace
