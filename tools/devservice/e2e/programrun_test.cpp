// The harness's judgement of a run's output: a program that printed a QML warning or a
// sanitizer's report fails the test that ran it, with the report's first lines in the failure.
#include "TestKit/tempuserdata.h"
#include "tools/devservice/e2e/programrun.h"

#include <QFile>
#include <gtest/gtest-spi.h>
#include <string>
#include <vector>

namespace {

// Each row pairs a text for a program to print with what the failures it causes must and must not
// say. The test turns a row into a real process: a small script prints the text, ProgramRun
// captures it, and the failures that stop() raises are caught as strings instead of failing the
// test. Those strings are then searched for the row's parts.
struct OutputCase
{
    const char *name;
    const char *output;
    // Every one of these is in the failures' text; none at all when empty.
    std::vector<std::string> failureHolds;
    // None of these may be in the failures' text; unlike an empty failureHolds, an empty list here
    // demands nothing.
    std::vector<std::string> failureLacks;
};

// The leak row fixes the report's cut only loosely: frame #12 must be quoted and frame #17 must
// not, so the cut may fall anywhere between. The undefined behaviour row has two "runtime error"
// lines, and expects the first quoted and the second counted as "1 more report".
const OutputCase kCases[] = {
    {"leak",
     "Quit Orva.exe start\n"
     "=================================================================\n"
     "==4242==ERROR: LeakSanitizer: detected memory leaks\n"
     "\n"
     "Direct leak of 48 byte(s) in 1 object(s) allocated from:\n"
     "    #0 0x7f01 in operator new(unsigned long)\n"
     "    #1 0x5501 in OrvaViewManager::OrvaViewManager() OrvaMain/orvaviewmanager.cpp:40\n"
     "    #2 0x5502 in f2\n    #3 0x5503 in f3\n    #4 0x5504 in f4\n    #5 0x5505 in f5\n"
     "    #6 0x5506 in f6\n    #7 0x5507 in f7\n    #8 0x5508 in f8\n    #9 0x5509 in f9\n"
     "    #10 0x5510 in f10\n    #11 0x5511 in f11\n    #12 0x5512 in f12\n    #13 0x5513 in f13\n"
     "    #14 0x5514 in f14\n    #15 0x5515 in f15\n    #16 0x5516 in f16\n    #17 0x5517 in f17\n"
     "SUMMARY: AddressSanitizer: 48 byte(s) leaked in 1 allocation(s).\n",
     {"sanitizer report", "ERROR: LeakSanitizer", "OrvaViewManager::OrvaViewManager() OrvaMain/orvaviewmanager.cpp:40",
      "#12 0x5512"},
     // Only the report's first lines, not the program's output before it nor the rest.
     {"Quit Orva.exe start", "#17 0x5517"}},
    {"address",
     "==77==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020 at pc 0x55 bp 0x7f sp 0x7e\n"
     "READ of size 8 at 0x6020 thread T0\n"
     "    #0 0x5501 in DownloadTask::progress() ComDownloader/task.cpp:88\n",
     {"heap-use-after-free", "DownloadTask::progress() ComDownloader/task.cpp:88"},
     {}},
    {"undefined behaviour, two reports",
     "StreamCore/segmenttimes.cpp:31:17: runtime error: signed integer overflow: 2147483647 + 1 cannot be represented "
     "in type 'int'\n"
     "some line between\n"
     "StreamCore/segmenttimes.cpp:44:9: runtime error: load of value 7, which is not a valid value for type 'bool'\n",
     {"segmenttimes.cpp:31:17: runtime error: signed integer overflow", "1 more report"},
     {}},
    {"thread",
     "==================\n"
     "WARNING: ThreadSanitizer: data race (pid=900)\n"
     "  Write of size 4 at 0x7b04 by thread T3:\n",
     {"WARNING: ThreadSanitizer: data race", "Write of size 4 at 0x7b04 by thread T3"},
     {}},
    {"QML warning",
     "qrc:/qml/MainView.qml:120: TypeError: Cannot read property 'width' of null\n",
     {"QML or script warnings", "MainView.qml:120: TypeError"},
     {"sanitizer"}},
    // Words of the sanitizers outside a report's first line are the program's own business.
    {"clean",
     "[OrvaMain] the leak check of AddressSanitizer builds runs at exit\n"
     "[Player] error: the runtime could not open the stream; it tries again\n"
     "Free MainView success\n",
     {},
     {}},
};

// The failures that stop() reports for a program that printed `output` and ended.
std::string failuresOfRunPrinting(const testkit::TempUserData &user, const QString &output)
{
    const QString printer = user.home() + "/printer.sh";
    QFile script(printer);
    if (!script.open(QIODevice::WriteOnly))
        return "the printer script could not be written";
    // ProgramRun puts ORVA_E2E_ before the key OUTPUT, which gives the variable read here. The
    // '%s' format prints the text as it is, so a percent sign or backslash in a row is not
    // interpreted.
    script.write("#!/bin/sh\nprintf '%s' \"$ORVA_E2E_OUTPUT\"\n");
    script.close();
    // The script is started directly as the program, so its owner needs the right to execute it.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    programe2e::ProgramRun run(user, printer, QString(), {{"OUTPUT", output}});
    // stop() terminates a program that still runs, which could cut its output short, so the
    // printer has to end by itself first.
    if (!testkit::waitUntil([&run] { return !run.running(); }, 10000))
        return "the printer did not end";
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The output is judged only on the first stop(), so that call must be inside the
        // reporter's scope. The one in the destructor then finds the check done and adds no
        // failure to the real test.
        run.stop();
    }
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += results.GetTestPartResult(i).message() + std::string("\n");
    // Empty when stop() reported nothing. The early returns above give a non-empty text instead,
    // so a printer that never ran cannot pass for a quiet one.
    return all;
}

TEST(ProgramRunOutput, AWarningOrASanitizerReportFailsTheRunAndIsNamed)
{
    for (const OutputCase &c : kCases) {
        SCOPED_TRACE(c.name);
        testkit::TempUserData user;
        ASSERT_TRUE(user.isValid());
        const std::string failures = failuresOfRunPrinting(user, QString::fromUtf8(c.output));
        // No failure at all is allowed here, so the whole text is compared rather than searched.
        if (c.failureHolds.empty()) {
            EXPECT_EQ(failures, "");
        }
        for (const std::string &part : c.failureHolds) {
            EXPECT_NE(failures.find(part), std::string::npos) << part << "\nin:\n" << failures;
        }
        for (const std::string &part : c.failureLacks) {
            EXPECT_EQ(failures.find(part), std::string::npos) << part << "\nin:\n" << failures;
        }
    }
}

} // namespace
