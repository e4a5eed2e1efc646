/*
 * Checks the small diagnostic files: timing records, debug text and the OpenGL version records.
 * The timing and debug tests run with a fixed clock, so their time stamps can be compared as plain
 * text. The OpenGL tests expect version 0.0 from the probe and check which renderer a version
 * leads to.
 */
#include "Common/tests/settingsfixture.h"

#include "Common/log/checkopenglversion.h"
#include "Common/log/comdebug.h"

#include <QDateTime>
#include <QRegularExpression>
#include <thread>

using orvatest::SettingsTest;

namespace {

qint64 fixedClock()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toMSecsSinceEpoch();
}

class DebugRecordTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The clock is set through a static function and outlives the test object, so TearDown()
        // must take it back or later tests would get a frozen time.
        ComDebug::setClock(&fixedClock);
    }
    void TearDown() override
    {
        ComDebug::setClock(nullptr);
        SettingsTest::TearDown();
    }
};

} // namespace

TEST_F(DebugRecordTest, ScopeRecordHoldsNameAndElapsedTime)
{
    QDir().mkpath(userData() + "log");
    {
        // The record is written when the scope object is destroyed, hence the inner block.
        ComDebug scope("load");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const QString text = QString::fromLocal8Bit(readFile(userData() + "log/recordexectime.log"));
    const QRegularExpression record("^2024-03-05 14:07:09 load use time is : (\\d+)ms\n---------\n$");
    const QRegularExpressionMatch m = record.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    // The fixed clock stands still, so the elapsed time is measured apart from the time stamp.
    // Only a lower bound is checked because a sleep may last longer than asked.
    EXPECT_GE(m.captured(1).toInt(), 30);
}

TEST_F(DebugRecordTest, DebugTextAppendsAndEmptyTextWritesNothing)
{
    QDir().mkpath(userData() + "log");
    const QString file = userData() + "log/debug.log";
    // Even an empty text creates the file, but adds no line to it.
    ComDebug::PRINT_INFO_TO_FILE("");
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(readFile(file), "");
    ComDebug::PRINT_INFO_TO_FILE("first");
    ComDebug::PRINT_INFO_TO_FILE("");
    ComDebug::PRINT_INFO_TO_FILE("second");
    EXPECT_EQ(readFile(file), "2024-03-05 14:07:09  first\n2024-03-05 14:07:09  second\n");
}

TEST_F(SettingsTest, OpenGLProbeReportsNothingOnThisPlatform)
{
    struct Case { double version; bool es; };
    // The limit 2.3 is inclusive, and exactly one of the two answers is true for a version. A
    // version of 0.0, as the probe reports here, leads to software rendering.
    const Case cases[] = {{2.3, true}, {2.29, false}, {0.0, false}, {4.6, true}};
    for (const Case &tc : cases) {
        EXPECT_EQ(CheckOpenGLVersion::isUseOpenGLES(tc.version), tc.es) << tc.version;
        EXPECT_EQ(CheckOpenGLVersion::isUseOpenSoftware(tc.version), !tc.es) << tc.version;
    }
    const OpenGLInfo info = CheckOpenGLVersion::getOpenGLInfo();
    EXPECT_EQ(info.version, 0.0);
    EXPECT_TRUE(info.renderer.isEmpty() && info.vendor.isEmpty());

    EXPECT_EQ(CheckOpenGLVersion::readOpenGLVersion(), 0.0);
    CheckOpenGLVersion::writeOpenGLVersion();
    EXPECT_EQ(readFile(userData() + "openglversion.txt"), "0.000000");
    EXPECT_EQ(CheckOpenGLVersion::readOpenGLVersion(), 0.0);
    EXPECT_EQ(g_openglVersion, 0.0);
}

TEST_F(SettingsTest, OpenGLRecordIsWrittenInTheWorkingFolder)
{
    // The record goes to a relative path. The working folder belongs to the whole process, so it
    // is put back at the end.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home()));
    CheckOpenGLVersion probe;
    writeFile(home() + "/OPENGL.txt", "stale");
    probe.recordLog("");
    EXPECT_EQ(readFile(home() + "/OPENGL.txt"), "");
    probe.recordLog("3.3");
    EXPECT_EQ(readFile(home() + "/OPENGL.txt"), "OPENGL VARSION IS 3.3");
    QDir::setCurrent(saved);
}
