// In the sanitizer build, a fault in a test program fails that program under the environment
// CTest gives the tests: undefined behaviour stops it, as a leak does at its exit.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct FaultCase
{
    const char *fault;
    bool fails;
    const char *outputHolds;
};

const FaultCase kFaults[] = {
    {"overflow", true, "runtime error: signed integer overflow"},
    {"leak", true, "ERROR: LeakSanitizer"},
    {"none", false, "planted fault \"none\" passed"},
};

TEST(SanitizerEnvironment, APlantedFaultFailsTheProgram)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "not a sanitizer build";
#endif
    for (const FaultCase &c : kFaults) {
        SCOPED_TRACE(c.fault);
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(PLANTED_FAULT_PROGRAM), {QString::fromUtf8(c.fault)});
        ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
        const QString output = QString::fromUtf8(program.readAll());
        const bool failed = program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0;
        EXPECT_EQ(failed, c.fails) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.outputHolds))) << output.toStdString();
    }
}

} // namespace
