// A sanitizer's report in the emulator's output fails the test that stopped it, with the
// report's first lines in the failure, whether the emulator was stopped or had ended.
#include "TestKit/devserviceprocess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <string>
#include <vector>

namespace {

struct OutputCase
{
    const char *name;
    const char *errors;
    // After writing its ready file it exits at once instead of waiting for the stop.
    bool endsByItself;
    // Every one of these is in the failures' text; none at all when empty.
    std::vector<std::string> failureHolds;
};

const OutputCase kCases[] = {
    {"leak at the exit",
     "orva-devservice: serving http://127.0.0.1:1\n"
     "==51==ERROR: LeakSanitizer: detected memory leaks\n"
     "Direct leak of 24 byte(s) in 1 object(s) allocated from:\n"
     "    #1 0x5501 in devservice::RequestLog::add() tools/devservice/requestlog.cpp:30\n",
     false,
     {"emulator's output holds a sanitizer report", "ERROR: LeakSanitizer",
      "RequestLog::add() tools/devservice/requestlog.cpp:30"}},
    {"undefined behaviour, then the emulator ended",
     "tools/devservice/clock.cpp:12:5: runtime error: signed integer overflow\n",
     true,
     {"clock.cpp:12:5: runtime error: signed integer overflow"}},
    {"clean", "orva-devservice: serving http://127.0.0.1:1\n", false, {}},
};

// A stand-in for the emulator that prints `errors` to its standard error and tells made-up ports.
QString writeEmulator(const QTemporaryDir &dir, const OutputCase &c)
{
    QFile errors(dir.filePath("errors.txt"));
    if (!errors.open(QIODevice::WriteOnly))
        return {};
    errors.write(c.errors);
    errors.close();
    QString path = dir.filePath("emulator.sh");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "while [ $# -gt 0 ]; do [ \"$1\" = --ready-file ] && ready=$2; shift; done\n"
                 "cat \"$(dirname \"$0\")/errors.txt\" >&2\n"
                 // Whole at once, as start() reads it as soon as it is there.
                 "echo '{\"http\": 1, \"https\": 2, \"origin\": \"http://127.0.0.1:1\"}' > \"$ready.part\"\n"
                 "mv \"$ready.part\" \"$ready\"\n");
    script.write(c.endsByItself ? "exit 0\n" : "exec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(DevServiceProcessOutput, ASanitizerReportFailsTheStopAndIsNamed)
{
    for (const OutputCase &c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = writeEmulator(dir, c);
        ASSERT_FALSE(program.isEmpty());
        testkit::DevServiceProcess emulator(program, dir.path());
        emulator.setSeedFolder(dir.filePath("seed"));
        ASSERT_TRUE(emulator.start()) << emulator.errors().toStdString();
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            emulator.stop();
            // Read once: a second stop (the destructor's) adds nothing.
            emulator.stop();
        }
        std::string failures;
        for (int i = 0; i < results.size(); ++i)
            failures += results.GetTestPartResult(i).message() + std::string("\n");
        if (c.failureHolds.empty())
            EXPECT_EQ(failures, "");
        else
            EXPECT_EQ(results.size(), 1) << failures;
        for (const std::string &part : c.failureHolds)
            EXPECT_NE(failures.find(part), std::string::npos) << part << "\nin:\n" << failures;
    }
}

} // namespace
