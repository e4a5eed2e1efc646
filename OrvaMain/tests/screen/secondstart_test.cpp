/*
 * Runs the program twice on an X display. The first process has its window closed and must live on
 * hidden; the second must make that window visible again and end by itself with code 0. Last, the
 * first is ended by a signal.
 */
#include "OrvaMain/tests/program/programfixture.h"
#include "OrvaMain/tests/screen/x11windows.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace {

const QString kTitle = QStringLiteral("凯途影音");

using SecondStart = programtest::ProgramTest;

TEST_F(SecondStart, BringsBackTheWindowClosedThroughTheWindowManager)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X display that scripts/test.sh starts";
    screentest::X11Windows display;
    ASSERT_TRUE(display.isOpen());
    QProcessEnvironment onDisplay;
    onDisplay.insert("QT_QPA_PLATFORM", "xcb");

    QProcess *first = start({}, onDisplay);
    ASSERT_TRUE(waitForLine("Orva.exe show.")) << first->readAllStandardError().toStdString();
    unsigned long window = 0;
    // The window may not exist yet, so each poll searches again by process and title.
    ASSERT_TRUE(testkit::waitUntil([&] {
        window = display.find(first->processId(), kTitle);
        return display.isViewable(window);
    }, 20000)) << "the main window is not on the display";

    display.requestClose(window);
    ASSERT_TRUE(testkit::waitUntil([&] { return !display.isViewable(window); }, 10000)) << "the close hid nothing";
    // Closed to the background: the program keeps running with its window hidden.
    testkit::waitUntil([] { return false; }, 500);
    // The half second above gives the program time to end, should the close have ended it.
    ASSERT_EQ(first->state(), QProcess::Running);
    EXPECT_FALSE(display.isViewable(display.find(first->processId(), kTitle)));

    QProcess *second = start({}, onDisplay);
    ASSERT_TRUE(finish(second, 20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // The window is searched for anew, so the check also holds if it returns under another id.
    EXPECT_TRUE(testkit::waitUntil([&] { return display.isViewable(display.find(first->processId(), kTitle)); }, 10000))
        << "the window did not come back";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_GE(lineOf("another instance is running and shows its window; this one ends"), 0);
    EXPECT_GE(lineOf("a second start asks for the window"), 0);

    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    // Exit code 0 after SIGTERM means the program handles the signal and shuts down in order,
    // which is also when its channel file goes.
    ASSERT_TRUE(finish(first));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(userData() + "Orva.show")) << "the channel goes with the instance";
}

} // namespace
