/*
 * Runs the built program as a child process under a throwaway user and lets a test judge it by its
 * files and log. Settings are written before each test body, so a later start finds its hosts
 * already pointed at a dead loopback port. Started processes belong to the fixture and are killed
 * after the test if still running. The log helpers read the files anew on every call, so they
 * follow a program that is still writing.
 */
#pragma once

#include "Common/config/urlhosts.h"
#include "TestKit/closedport.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

namespace programtest {

// A user of its own for the program (HOME, XDG folders), every service host and the network
// watch at a loopback port where nothing listens.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.isValid());
        writeSettings();
    }
    // Kept apart from SetUp so that a test which deletes the data folder can put the settings back
    // before its next start. A failed assertion here leaves only this function, not its caller.
    void writeSettings()
    {
        const QString target = QStringLiteral("127.0.0.1:%1").arg(testkit::closedPort());
        QByteArray settings = "[NetworkWatch]\nprobe_hosts=" + target.toUtf8() + "\nservice_host=" + target.toUtf8()
                              + "\n[Hosts]\n";
        for (const QString &name : UrlHosts::names())
            settings += name.toUtf8() + "=" + target.toUtf8() + "\n";
        ASSERT_TRUE(testkit::writeFile(userData() + "config/setting.ini", settings));
    }
    void TearDown() override
    {
        // Reached after a failed assertion too, so no program outlives its test. The wait lets
        // each process be gone before the fixture's members are destroyed.
        for (auto &process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    QString userData() const { return user.dataHome() + "/Orva/userdata/"; }

    // Offscreen unless the caller names another platform in overrides.
    QProcess *start(const QStringList &arguments = {}, const QProcessEnvironment &overrides = {})
    {
        // The caller gets a plain pointer that stays valid until the fixture goes, even as more
        // processes are added. Whether the start worked is not returned; the process state tells.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = user.programEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_QUICK_BACKEND", "software");
        // Inserted last, so a caller's value wins over the offscreen defaults.
        env.insert(overrides);
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(ORVA_PROGRAM));
        process->setArguments(arguments);
        process->start();
        process->waitForStarted(10000);
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    // Every line of the run logs, decoded, oldest file first.
    QStringList logLines() const
    {
        QStringList lines;
        const QDir folder(userData() + "log");
        // Each line of a log file is one Base64 text. Blank lines are skipped and do not count in
        // the indexes that lineOf gives.
        for (const QString &name : folder.entryList({"*.tmp"}, QDir::Files, QDir::Name)) {
            for (const QByteArray &line : testkit::readFile(folder.filePath(name)).split('\n')) {
                if (!line.trimmed().isEmpty())
                    lines << QString::fromUtf8(QByteArray::fromBase64(line.trimmed()));
            }
        }
        return lines;
    }
    // The search includes line `from` itself and gives -1 when nothing matches.
    int lineOf(const QString &part, int from = 0) const
    {
        const QStringList lines = logLines();
        for (int i = from; i < lines.size(); ++i) {
            if (lines[i].contains(part))
                return i;
        }
        return -1;
    }
    // A line from an earlier start in the same test matches at once; to wait for a later start,
    // count the matches instead.
    bool waitForLine(const QString &part, int ms = 60000) const
    {
        return testkit::waitUntil([&] { return lineOf(part) >= 0; }, ms);
    }
    static bool finish(QProcess *process, int ms = 30000) { return process->waitForFinished(ms); }

    testkit::TempUserData user;
    // Declared after `user`, so the processes are destroyed before the user they run as.
    std::vector<std::unique_ptr<QProcess>> processes;
};

} // namespace programtest
