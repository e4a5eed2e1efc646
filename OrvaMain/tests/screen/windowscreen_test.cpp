/*
 * Starts the program on a real X display and judges it by the pixels of a screenshot. One helper
 * finds the title bar by a run of its left block's colour, and the later samples are offsets from
 * that corner, so nothing else can be checked until the block is found. The test then waits for
 * the page colour, compares bar, logo and sizes, and ends the program with SIGTERM, expecting a
 * normal exit with code 0.
 */
#include "OrvaMain/tests/program/programfixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSet>

namespace {

// The title bar's left block on Linux (the platform style table's logo colour).
const QRgb kLeftBlock = qRgb(0x1D, 0x1F, 0x20);
const QRgb kPage = qRgb(0x2B, 0x2C, 0x2E);
constexpr int kBlockWidth = 230;
constexpr int kTitleBarHeight = 62;

// Converted to RGB32 so that the scans below can read each pixel as one QRgb. Without a primary
// screen the image is null, and the scans then visit no row.
QImage grabScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Top-left corner of a row run of exactly the block's width in the block's colour.
QPoint findLeftBlock(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int run = 0;
        // Goes one step past the last column so that a run touching the right edge is still closed
        // and compared; the width test comes first, so row[x] is not read there.
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && (row[x] & 0xFFFFFF) == (kLeftBlock & 0xFFFFFF)) {
                ++run;
                continue;
            }
            // Only the exact width counts: runs of 229 or 231 are dropped. A block in columns 0 to
            // 229 is closed at x = 230, which gives 230 - 230 = 0 as its left edge.
            if (run == kBlockWidth)
                return QPoint(x - run, y);
            run = 0;
        }
    }
    return QPoint(-1, -1);
}

// The smallest rectangle holding every pixel that is not the bare screen's black.
QRect paintedArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QString colourAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name(QColor::HexRgb).toUpper();
}

using WindowScreen = programtest::ProgramTest;

TEST_F(WindowScreen, TheFrameShowsOnTheDisplay)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X display that scripts/test.sh starts";
    QProcessEnvironment onDisplay;
    onDisplay.insert("QT_QPA_PLATFORM", "xcb");
    QProcess *program = start({}, onDisplay);

    QImage shot;
    QPoint block(-1, -1);
    ASSERT_TRUE(testkit::waitUntil([&] {
        shot = grabScreen();
        block = findLeftBlock(shot);
        return block.x() >= 0;
    }, 20000)) << "no title bar on the screen";
    // The main page follows the title bar; wait until the busy picture has gone from it.
    const QPoint page(block.x() + kBlockWidth + 50, block.y() + kTitleBarHeight + 100);
    // A timeout is recorded here but does not leave the test, so the SIGTERM below is still sent.
    EXPECT_TRUE(testkit::waitUntil([&] {
        shot = grabScreen();
        return colourAt(shot, page.x(), page.y()) == "#2B2C2E";
    }, 20000)) << colourAt(shot, page.x(), page.y()).toStdString();

    EXPECT_EQ(colourAt(shot, block.x() + kBlockWidth + 10, block.y() + 5), "#2B2C2E") << "bar right of the block";
    QSet<QRgb> logoColours;
    // Columns 260 to 359 lie right of the 230 wide block. A bar with nothing drawn on it would
    // give a single colour in this area.
    for (int y = block.y() + 21; y < block.y() + 41; ++y)
        for (int x = block.x() + 260; x < block.x() + 360; ++x)
            logoColours.insert(shot.pixel(x, y));
    EXPECT_GT(logoColours.size(), 1) << "the logo is drawn";
    EXPECT_EQ(QColor(kPage).name().toUpper(), colourAt(shot, page.x(), page.y()));
    EXPECT_EQ(shot.size(), QSize(1280, 720));
    // The height is 20 less than the screen's, so 20 rows at the top and bottom together stay pure
    // black. Black pixels inside the window do not shrink the rectangle.
    EXPECT_EQ(paintedArea(shot).size(), QSize(1280, 700));

    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(finish(program));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
}

} // namespace
