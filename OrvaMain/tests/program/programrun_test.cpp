/*
 * Starts the real program and checks it from outside, by its exit status, output, log and files.
 * Most tests first wait for the log line telling that the window is shown, since a signal or
 * second start sent earlier would meet a program still starting. They then send signals, start
 * further instances or prepare a damaged environment, and check how the process ends and what it
 * leaves in its data folder.
 */
#include "Common/base/comcode.h"
#include "OrvaMain/tests/program/listeningsockets.h"
#include "OrvaMain/tests/program/programfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

using ProgramRun = programtest::ProgramTest;

TEST_F(ProgramRun, StartsLogsAndQuitsInOrderOnSigterm)
{
    QProcess *orva = start();
    ASSERT_TRUE(waitForLine("Orva.exe show.")) << orva->readAllStandardError().toStdString();

    const int loadLine = lineOf("Load Orva.exe start.");
    const int startLine = lineOf("app_ver:2.1.0.1,");
    const int tlsLine = lineOf("QSslSocket::supportsSsl(): ");
    // A missing line has index -1. With this one known to be present, the two comparisons after it
    // prove both the order and the presence of the other lines.
    EXPECT_GE(loadLine, 0);
    EXPECT_GT(startLine, loadLine);
    EXPECT_GT(tlsLine, startLine);
    // This local hides the fixture's start() for the rest of the test.
    const QString start = logLines().value(startLine);
    const QRegularExpression form("app_ver:2\\.1\\.0\\.1,os:(.*),mac:(.*),UTDID:([0-9a-f]{32}),system build version:(.*)$");
    const QRegularExpressionMatch match = form.match(start);
    ASSERT_TRUE(match.hasMatch()) << start.toStdString();
    // The UTDID must be the MD5 of the mac field exactly as logged, so the two are compared within
    // one line.
    EXPECT_EQ(match.captured(3).toStdString(), ComCode::getMd5(match.captured(2).toStdString()));

    QSettings version(userData() + "version.dat", QSettings::IniFormat);
    EXPECT_EQ(version.value("version/main").toString(), "2.1.0.1");
    // The lock file exists while the program runs; the end of the test checks that an orderly quit
    // removes it.
    EXPECT_TRUE(QFile::exists(userData() + "Orva.lock"));

    ::kill(static_cast<pid_t>(orva->processId()), SIGTERM);
    ASSERT_TRUE(finish(orva));
    EXPECT_EQ(orva->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orva->exitCode(), 0);
    // The sanitizer build's leak check runs at this exit.
    const QString err = QString::fromUtf8(orva->readAllStandardError());
    EXPECT_FALSE(err.contains("LeakSanitizer")) << err.toStdString();

    // The release steps in the order they must be logged. A step that moves ahead of an earlier
    // one is not found by the search below.
    const char *order[] = {"Quit Orva.exe start", "Free TaskManager success", "Free PlayerManager success",
                           "Free CONFIG_FREE success", "Free LIVE_CONFIG_FREE success",
                           "Free COMVERSIONINFO_FREE success", "Free COMMONITOR_FREE success",
                           "Free NETSERVER_FREE success", "Free MainView success", "Free ProcessManager success",
                           "[UserAction] Orva quit", "~OrvaApplication", "Free SERVERCONFIG_FREE success"};
    int previous = -1;
    for (const char *step : order) {
        const int at = lineOf(QString::fromUtf8(step), previous + 1);
        EXPECT_GT(at, previous) << step;
        if (at > previous)
            previous = at;
    }
    // Nothing may be logged after the final step, so its index must be that of the last line.
    EXPECT_EQ(previous, logLines().size() - 1) << "the last line is the configuration's release";
    EXPECT_FALSE(QFile::exists(userData() + "Orva.lock"));
}

TEST_F(ProgramRun, ASecondStartLeavesTheFirstAlone)
{
    QProcess *first = start();
    ASSERT_TRUE(waitForLine("Orva.exe show."));
    // The lock, the version file and the log are copied before the second start, to be compared
    // once it has ended.
    const QByteArray lock = testkit::readFile(userData() + "Orva.lock");
    const QByteArray version = testkit::readFile(userData() + "version.dat");
    const QStringList logs = QDir(userData() + "log").entryList(QDir::Files);
    const QByteArray firstLog = testkit::readFile(userData() + "log/" + logs.value(0));

    QProcess *second = start();
    ASSERT_TRUE(finish(second, 10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(testkit::readFile(userData() + "Orva.lock"), lock);
    EXPECT_EQ(testkit::readFile(userData() + "version.dat"), version);
    // Only the beginning must match, because the running first instance may add lines, such as the
    // one about the second start's request.
    EXPECT_TRUE(testkit::readFile(userData() + "log/" + logs.value(0)).startsWith(firstLog));
    // It asked the first to show its window and was answered.
    EXPECT_GE(lineOf("another instance is running and shows its window; this one ends"), 0);
    EXPECT_GE(lineOf("a second start asks for the window"), 0);

    // A lock left by a killed instance does not keep the next one out.
    first->kill();
    ASSERT_TRUE(finish(first));
    QProcess *third = start();
    // The first instance's line is still in the logs, so waiting for a single match would succeed
    // at once. The second match is the third start's.
    EXPECT_TRUE(testkit::waitUntil([&] { return logLines().filter("Orva.exe show.").size() >= 2; }, 60000));
    EXPECT_EQ(third->state(), QProcess::Running);
}

TEST_F(ProgramRun, ASecondStartGivesUpOnAHungInstanceAfterABoundedWait)
{
    QProcess *first = start();
    ASSERT_TRUE(waitForLine("Orva.exe show."));
    const auto firstPid = static_cast<pid_t>(first->processId());
    // Its socket still takes connections, but nothing answers them.
    ::kill(firstPid, SIGSTOP);
    QProcess *second = start();
    // The result is kept and checked only after the first instance has been resumed, so a failure
    // cannot leave it stopped.
    const bool ended = finish(second, 30000);
    ::kill(firstPid, SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // The wait for an answer is limited to 2000 ms; the 30 seconds allowed above also cover the
    // start and the exit. Exactly one such line means it gave up once.
    EXPECT_EQ(logLines().filter("another instance is running but did not answer within 2000 ms; this one ends").size(), 1);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramRun, NoTcpSocketOfTheProgramListens)
{
    // The check itself sees a listener of this test program.
    QTcpServer own;
    ASSERT_TRUE(own.listen(QHostAddress::LocalHost));
    const QVector<TcpTableEntry> ownListeners = programtest::listeningSocketsOf(QCoreApplication::applicationPid());
    // Exactly one, the socket opened above. This shows that an empty result for the program means
    // no listener, not a scan that finds nothing.
    ASSERT_EQ(ownListeners.size(), 1);
    EXPECT_EQ(ownListeners[0].localPort, own.serverPort());

    QProcess *orva = start();
    ASSERT_TRUE(waitForLine("Orva.exe show."));
    // Past the window's first steps (its 10 ms timer and the configuration request).
    testkit::waitUntil([] { return false; }, 1000);
    // A program that had already ended would have no listeners either, so it must be running when
    // it is scanned.
    ASSERT_EQ(orva->state(), QProcess::Running);
    const QVector<TcpTableEntry> listening = programtest::listeningSocketsOf(orva->processId());
    for (const TcpTableEntry &entry : listening)
        ADD_FAILURE() << "listening on " << entry.localAddress.toString().toStdString() << ":" << entry.localPort;
    // The process's descriptor folder must still be there after the scan, or an empty list would
    // prove nothing.
    EXPECT_TRUE(QDir(QStringLiteral("/proc/%1/fd").arg(orva->processId())).exists());
}

TEST_F(ProgramRun, FatalSignalsEndTheProcessByThatSignal)
{
    // Each signal needs a fresh process, as the one before has ended with it.
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        SCOPED_TRACE(signal);
        QProcess *orva = start();
        ASSERT_TRUE(testkit::waitUntil([&] { return logLines().filter("Orva.exe show.").size() >= 1; }, 60000));
        ::kill(static_cast<pid_t>(orva->processId()), signal);
        ASSERT_TRUE(finish(orva));
        EXPECT_EQ(orva->exitStatus(), QProcess::CrashExit);
        // For a process ended by a signal, QProcess gives the signal's number as the exit code on
        // Unix. An ordinary exit from the handler would fail the check above.
        EXPECT_EQ(orva->exitCode(), signal);
        const QString err = QString::fromUtf8(orva->readAllStandardError());
        // Exactly one message: none would mean the handler did not run, two that it ran again for
        // the same crash.
        EXPECT_EQ(err.count(QString("Orva: fatal signal %1\n").arg(signal)), 1) << err.toStdString();
        // The logs are removed so that the next round waits for its own window line and does not
        // match this round's.
        QDir(userData() + "log").removeRecursively();
    }

    QProcess *orva = start();
    ASSERT_TRUE(waitForLine("Orva.exe show."));
    ::kill(static_cast<pid_t>(orva->processId()), SIGPIPE);
    // The default action of SIGPIPE would end the process. Here the wait is expected to run out
    // after half a second with the program still running.
    EXPECT_FALSE(finish(orva, 500));
    EXPECT_EQ(orva->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(orva->processId()), SIGTERM);
    ASSERT_TRUE(finish(orva));
    EXPECT_EQ(orva->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orva->exitCode(), 0);
}

// As a Linux program's: the answer on standard output and the exit, before anything starts.
TEST_F(ProgramRun, HelpAndVersionPrintAndExitWithoutStarting)
{
    const struct {
        const char *argument;
        const char *begins;
        const char *holds;
    } cases[] = {{"--version", "Orva 2.1.0.1\n", ""}, {"--help", "Usage: Orva [option...]\n", "--version "}};
    // The expected beginnings include the line break, so extra text after the version number would
    // fail.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess *orva = start({QString::fromLatin1(c.argument)});
        ASSERT_TRUE(finish(orva, 10000));
        EXPECT_EQ(orva->exitCode(), 0);
        const QString out = QString::fromUtf8(orva->readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QString::fromLatin1(c.begins))) << out.toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.holds))) << out.toStdString();
        // A normal start creates the log folder, so its absence shows that the program answered
        // and left before starting.
        EXPECT_FALSE(QFileInfo::exists(userData() + "log")) << "the program started";
    }
}

TEST_F(ProgramRun, TheProxyChildModeEndsAtOnce)
{
    struct Case
    {
        QStringList arguments;
        bool child;
    };
    // The argument is matched with its exact letter case. The all-lowercase form is not the child
    // mode and leads to a normal start.
    const Case cases[] = {
        {{"-childType=hlsProxy"}, true},
        {{"-mainPID=1", "-childType=hlsProxy"}, true},
        {{"-childtype=hlsproxy"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(" ").toStdString());
        // With the whole folder gone, finding it again later proves that the application started.
        // This also deletes the settings SetUp wrote, so the case that starts normally gets them
        // written anew.
        QDir(user.dataHome() + "/Orva").removeRecursively();
        if (!c.child)
            writeSettings();
        QProcess *orva = start(c.arguments);
        if (c.child) {
            ASSERT_TRUE(finish(orva, 10000));
            EXPECT_EQ(orva->exitCode(), 0);
            EXPECT_FALSE(QDir(user.dataHome() + "/Orva").exists());
        } else {
            // The normal start must outlast this one-second wait. The version file is then awaited
            // as proof that it really started and did not merely hang.
            EXPECT_FALSE(finish(orva, 1000));
            EXPECT_TRUE(testkit::waitUntil([&] { return QFile::exists(userData() + "version.dat"); }, 60000));
            orva->kill();
            finish(orva);
        }
    }
}

// A start on a disk with no byte free cannot make its lock file: that is not another instance.
// The program says why it does not start and ends with a failure status.
TEST_F(ProgramRun, AFullDiskIsToldAndTheStartFails)
{
    QDir().mkpath(userData());
    // Mounting needs rights that many machines do not give a test, so a refusal skips the test and
    // does not fail it. The mount covers what the folder held before, the settings included.
    if (::mount("tmpfs", userData().toLocal8Bit().constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "no size-limited folder can be mounted here: " << std::strerror(errno);
    struct Unmount
    {
        QString at;
        // Runs on every way out of the test, failed assertions included, and before TearDown kills
        // leftover processes. The lazy detach works even while such a process has files open
        // there.
        ~Unmount() { ::umount2(at.toLocal8Bit().constData(), MNT_DETACH); }
    } unmount{userData()};
    {
        QFile fill(userData() + "filler");
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // QFile buffers its writes, so the flush is what meets the full disk. At 4096 bytes a
        // block, the 64k folder takes at most 16 of them before the loop ends.
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    QProcess *orva = start();
    QString err;
    testkit::waitUntil(
        [&] {
            // Each read empties the pipe, so the pieces are added up; the message may arrive split
            // over several rounds. The wait also stops when the process ends without a message.
            err += QString::fromUtf8(orva->readAllStandardError());
            return err.contains("Orva.lock cannot be made") || orva->state() == QProcess::NotRunning;
        },
        60000);
    EXPECT_TRUE(err.contains("Orva: the lock file Orva.lock cannot be made in " + userData())) << err.toStdString();
    // The message box is up until the user closes it; a quit signal closes it too.
    if (orva->state() == QProcess::Running && orva->processId() > 0)
        ::kill(static_cast<pid_t>(orva->processId()), SIGTERM);
    ASSERT_TRUE(finish(orva));
    EXPECT_EQ(orva->exitStatus(), QProcess::NormalExit);
    // The failure status must survive the way the box was closed: after a quit signal the exit is
    // still 1, not the 0 of an orderly quit.
    EXPECT_EQ(orva->exitCode(), 1);
    // Nor is any file of the start left behind empty (the shortcut file, the run's log).
    QStringList empty;
    // Hidden files are included, so an empty dot file is found as well. The filler has content and
    // is not counted.
    QDirIterator files(userData(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        if (files.fileInfo().size() == 0)
            empty << files.filePath();
    }
    EXPECT_TRUE(empty.isEmpty()) << empty.join(QLatin1Char(' ')).toStdString();
}

// A settings file ending in garbage bytes: the copy the program keeps aside is the file as it was,
// byte for byte.
TEST_F(ProgramRun, ADamagedSettingsFileIsKeptAsideByteForByte)
{
    const QString file = userData() + "config/setting.ini";
    QByteArray damaged = testkit::readFile(file) + "\n";
    // A fixed pattern, so every run damages the file alike: the first bytes are 13, 252 and 235.
    // As 7919 is odd, each run of 256 steps gives every byte value once, so zero bytes and line
    // breaks are among the garbage.
    for (int i = 0; i < 4096; ++i)
        damaged += char((i * 7919 + 13) & 0xff);
    ASSERT_TRUE(testkit::writeFile(file, damaged));
    QProcess *orva = start();
    ASSERT_TRUE(waitForLine("Orva.exe show.")) << orva->readAllStandardError().toStdString();
    // kill() with process id 0 would signal the test's own process group, so the id is checked
    // first.
    ASSERT_GT(orva->processId(), 0);
    ::kill(static_cast<pid_t>(orva->processId()), SIGTERM);
    ASSERT_TRUE(finish(orva));
    const QStringList aside = QDir(userData() + "config").entryList({"setting.ini.damaged-*"}, QDir::Files);
    // The end of the name varies, hence the pattern. One start must keep exactly one copy, and the
    // later shutdown must not add another.
    ASSERT_EQ(aside.size(), 1) << aside.join(",").toStdString();
    EXPECT_EQ(testkit::readFile(userData() + "config/" + aside[0]), damaged);
}

} // namespace
