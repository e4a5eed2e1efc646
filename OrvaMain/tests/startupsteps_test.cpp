/*
 * Exercises single steps of the program's start: the argument list, the autostart word, the font
 * choice, the program folder, the version file and the lock that admits one instance. The steps
 * are called directly, without starting the application. Those that depend on settings share the
 * ComConfig singleton, so it has to be freed, given a new settings file and initialised again, in
 * that order, before each case.
 */
#include "Common/tests/settingsfixture.h"
#include "OrvaMain/orvastartup.h"
#include "OrvaMain/platform/instancelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using StartupSteps = orvatest::SettingsTest;

// Runs the arguments through addFlashParams and returns what comes out. The count is read again
// after the call, because an added flag raises it.
std::vector<std::string> passThrough(const std::vector<const char *> &given)
{
    std::vector<const char *> copy = given;
    int argc = static_cast<int>(copy.size());
    // Declared before the array so that strings the returned pointers may refer to live longer
    // than it does. The unique_ptr frees only the array of pointers.
    std::vector<std::string> owned;
    std::unique_ptr<char *[]> argv(addFlashParams(owned, argc, const_cast<char **>(copy.data())));
    std::vector<std::string> seen;
    for (int i = 0; i < argc; ++i)
        seen.emplace_back(argv[i]);
    // As for main(), the entry after the last argument has to be null.
    EXPECT_EQ(argv[argc], nullptr);
    return seen;
}

TEST_F(StartupSteps, TheArgumentsPassUnchangedUnlessDebugModeAsksForTheFlag)
{
    struct Case
    {
        const char *name;
        QByteArray settings;
        bool flagged;
    };
    const std::string code = ComConfig::debugAccessCode();
    // Only the last row has both the debug code and the setting; either one alone leaves the
    // arguments as they were.
    const Case cases[] = {
        {"no settings", "", false},
        {"setting without debug mode", "[Debug]\ndisable_web_security=true\n", false},
        {"debug mode without setting", QByteArray("[Debug]\ndebug=") + code.c_str() + "\n", false},
        {"debug mode and setting", QByteArray("[Debug]\ndebug=") + code.c_str() + "\ndisable_web_security=true\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the old instance first keeps the previous row's settings out of this one.
        ComConfig::freeinstance();
        writeFile(settingFile(), c.settings);
        ComConfig::instance()->init();
        std::vector<std::string> expected = {"/opt/orva/Orva", "-autostart", "x y"};
        if (c.flagged)
            expected.emplace_back("--disable-web-security");
        EXPECT_EQ(passThrough({"/opt/orva/Orva", "-autostart", "x y"}), expected);
    }
}

// The word may stand anywhere in the argument, but its case counts.
TEST(StartupArguments, AutostartIsAnyArgumentHoldingTheWord)
{
    struct Case
    {
        const char *argument;
        bool autostart;
    };
    const Case cases[] = {{"-autostart", true}, {"--autostart", true}, {"x-autostartx", true}, {"-auto", false},
                          {"-AUTOSTART", false}};
    for (const Case &c : cases)
        EXPECT_EQ(Orva::hasAutostartArgument({"Orva", c.argument}), c.autostart) << c.argument;
}

// Names are compared exactly, so "Helvetica" does not match and the result is empty. The order of
// the installed families does not decide: "sans-serif" stands first in the last call and still
// loses.
TEST(StartupFont, TheFirstInstalledFamilyOfTheListWins)
{
    EXPECT_EQ(Orva::chooseApplicationFontFamily({"arial", "helvetica", "Noto Sans"}), "helvetica");
    EXPECT_EQ(Orva::chooseApplicationFontFamily({"Arial", "Helvetica"}), "");
    EXPECT_EQ(Orva::chooseApplicationFontFamily({"sans-serif", "微软雅黑"}), "微软雅黑");
}

TEST(StartupFolder, TheApplicationFolderIsTheExecutablesOwn)
{
    EXPECT_EQ(Orva::executableFolder(), QCoreApplication::applicationDirPath());
}

TEST_F(StartupSteps, TheVersionFileHoldsTheVersion)
{
    ASSERT_TRUE(Orva::SaveVersionToLocal("2.1.0.1"));
    QSettings file(userData() + "version.dat", QSettings::IniFormat);
    EXPECT_EQ(file.value("version/main").toString(), "2.1.0.1");
}

TEST(InstanceGuard, OneHolderAtATimeAndStaleLocksAreTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Orva.lock");
    {
        InstanceLock first(path);
        ASSERT_TRUE(first.acquire());
        InstanceLock second(path);
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.isHeld());
        // The refused second attempt must leave the holder's file in place.
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));

    // A lock whose process has gone: a child that locks and ends without unlocking.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit() runs no destructors, so the lock file stays behind with the number of a process
        // that has ended.
        QLockFile orphan(path);
        orphan.tryLock(0);
        ::_exit(0);
    }
    // Waiting also reaps the child; until then its process number would still count as alive and
    // the lock would not look stale.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(QFile::exists(path));
    InstanceLock next(path);
    EXPECT_TRUE(next.acquire());
}

} // namespace
