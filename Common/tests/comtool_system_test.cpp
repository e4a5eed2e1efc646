/*
 * ComTool's dealings with the system around it are exercised here: QR image files, JSON text,
 * local time, the browser, the message box and the platform's texts. Results are compared with an
 * independent source where there is one, such as libqrencode or QDateTime. Elsewhere the outside
 * world is replaced by a recorder: a URL handler, a log handler or a timer that closes boxes.
 * Those hooks are global to the process, so the tests that install them also take them out again.
 */
#include "Common/base/datanotices.h"
#include "Common/toolkit/comtool.h"
#include "Common/toolkit/osrelease.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <chrono>
#include <gtest/gtest.h>
#include <qrencode.h>
#include <thread>

#include "TestKit/scopedtimezone.h"
#include "TestKit/signalwait.h"

namespace {

// --- QR images ---

struct QrReference
{
    // Stays 0 when encoding failed; otherwise modules holds width * width bytes, row by row.
    int width = 0;
    std::vector<unsigned char> modules;
};

// The version is a minimum: libqrencode moves to a larger symbol when the text does not fit. The
// modules are copied out because QRcode_free releases the data with the code.
QrReference referenceCode(const std::string &text, QRecLevel level, int version)
{
    QrReference ref;
    QRcode *code = QRcode_encodeString(text.c_str(), version, level, QR_MODE_8, 1);
    if (!code)
        return ref;
    ref.width = code->width;
    ref.modules.assign(code->data, code->data + code->width * code->width);
    QRcode_free(code);
    return ref;
}

// Counts modules whose centre pixel disagrees with libqrencode's data.
int mismatches(const QImage &image, const QrReference &ref)
{
    // The image is 232 pixels wide whatever the symbol, so a module is rarely a whole number of
    // pixels. With 25 modules each takes 9.28: column 0 is sampled at pixel 4 and column 24 at
    // 227. Sampling the centres keeps clear of rounding at the module edges.
    const double module = 232.0 / ref.width;
    int wrong = 0;
    for (int row = 0; row < ref.width; ++row) {
        for (int col = 0; col < ref.width; ++col) {
            const QPoint centre(int((col + 0.5) * module), int((row + 0.5) * module));
            const bool dark = qGray(image.pixel(centre)) < 128;
            // Only the lowest bit of a libqrencode byte tells dark from light; the other bits
            // describe the module's role and must be masked off.
            if (dark != bool(ref.modules[row * ref.width + col] & 1))
                ++wrong;
        }
    }
    return wrong;
}

TEST(ComToolQr, ImageMatchesLibqrencodeModuleByModule)
{
    QTemporaryDir dir;
    // Version 2 at level Q holds 20 bytes, so "a" fits its 25 modules while the other two texts
    // force larger symbols with narrower modules.
    const std::string texts[] = {"a", "https://example.org/share?vid=12345&from=pc",
                                 std::string(200, 'Z')};
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const std::string path = (dir.path() + "/qr.bmp").toStdString();
        ASSERT_EQ(ComTool::getQRCodeImg(text, path), path);
        const QImage image(QString::fromStdString(path), "BMP");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(232, 232));

        const QrReference ref = referenceCode(text, QR_ECLEVEL_Q, 2);
        ASSERT_GT(ref.width, 0);
        EXPECT_GE(ref.width, 25); // version 2 at least
        EXPECT_EQ(mismatches(image, ref), 0);
        // Another error-correction level gives another symbol: the image is level Q's.
        const QrReference other = referenceCode(text, QR_ECLEVEL_L, 2);
        // Level L holds more text per symbol, so it may need a smaller version than level Q.
        // Symbols of different width have no modules in common to compare.
        if (other.width == ref.width) {
            EXPECT_GT(mismatches(image, other), 0);
        }
        // No quiet zone: the finder pattern's dark corner sits at the image's corner.
        EXPECT_LT(qGray(image.pixel(0, 0)), 128);
        EXPECT_LT(qGray(image.pixel(231, 0)), 128);
        EXPECT_LT(qGray(image.pixel(0, 231)), 128);
    }
}

TEST(ComToolQr, TextTooLongOrUnwritablePathGivesEmpty)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/long.bmp").toStdString();
    // Even the largest QR symbol holds fewer than 3000 bytes, so encoding fails, and it must fail
    // before the image file is created.
    EXPECT_EQ(ComTool::getQRCodeImg(std::string(8000, 'x'), path), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(ComTool::getQRCodeImg("abc", (dir.path() + "/missing/dir/q.bmp").toStdString()), "");
}

// --- JSON ---

TEST(ComToolJson, ParsesObjectsAndArraysTolerantly)
{
    QJsonObject object;
    EXPECT_TRUE(ComTool::getJsonObject("  \n {\"a\": 1}\r\n ", object));
    EXPECT_EQ(object.value("a").toInt(), 1);

    object = QJsonObject{{"kept", true}};
    // An array is valid JSON, so the call succeeds, but it holds no object: the earlier content is
    // replaced by an empty one. Compare the broken text below, which fails and changes nothing.
    EXPECT_TRUE(ComTool::getJsonObject("[1,2]", object));
    EXPECT_TRUE(object.isEmpty());

    object = QJsonObject{{"kept", true}};
    EXPECT_FALSE(ComTool::getJsonObject("{broken", object));
    EXPECT_TRUE(object.contains("kept")); // untouched on failure

    QJsonArray array;
    EXPECT_TRUE(ComTool::getJsonArray(" [1, \"x\"] ", array));
    EXPECT_EQ(array.size(), 2);
    // Unlike getJsonObject, the array reader treats the wrong kind of document as a failure and
    // leaves its output alone, hence still two elements.
    EXPECT_FALSE(ComTool::getJsonArray("{\"a\":1}", array));
    EXPECT_EQ(array.size(), 2);
    EXPECT_FALSE(ComTool::getJsonArray("[1,", array));

    EXPECT_EQ(ComTool::getValueFromJson("{\"k\":\"v\"}", "k").toString(), "v");
    // An empty key, an absent key and unreadable text all give the same null value, so a caller
    // cannot tell them apart.
    EXPECT_TRUE(ComTool::getValueFromJson("{\"k\":\"v\"}", "").isNull());
    EXPECT_TRUE(ComTool::getValueFromJson("{\"k\":\"v\"}", "other").isNull());
    EXPECT_TRUE(ComTool::getValueFromJson("not json", "k").isNull());
}

// A Qt message handler is a plain function pointer and can capture nothing, so the messages are
// collected in a global that the test clears first.
QStringList g_logged;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_logged << message;
}

TEST(ComToolJson, ParseErrorsAreLoggedButNonArraysAreNot)
{
    g_logged.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureLog);
    QJsonArray array;
    ComTool::getJsonArray("{\"a\":1}", array);
    // Taken between the two calls, so that the one message counted at the end can be pinned on the
    // broken text.
    const int afterObject = g_logged.size();
    ComTool::getJsonArray("[oops", array);
    // The old handler goes back before any check, so a failed ASSERT that leaves the test early
    // cannot leave the capture installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(afterObject, 0);
    ASSERT_EQ(g_logged.size(), 1);
    EXPECT_TRUE(g_logged.first().contains("getJsonArray"));
    EXPECT_TRUE(g_logged.first().contains("parse json data error:"));
}

// --- day start ---

using testkit::ScopedTimeZone;

// The result depends on the time zone in force at the call, so callers set their ScopedTimeZone
// first.
long long localSeconds(int y, int m, int d, int hh, int mm, int ss)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::LocalTime).toSecsSinceEpoch();
}

TEST(ComToolDay, StartOfLocalDay)
{
    ScopedTimeZone zone("Europe/Berlin");
    const long long midnight = localSeconds(2024, 5, 17, 0, 0, 0);
    EXPECT_EQ(ComTool::getOneDayStartTimeSecond(midnight), midnight);
    EXPECT_EQ(ComTool::getOneDayStartTimeSecond(localSeconds(2024, 5, 17, 23, 59, 59)), midnight);
    EXPECT_EQ(ComTool::getOneDayStartTimeSecond(localSeconds(2024, 5, 17, 12, 0, 0)), midnight);
    // The day of a daylight-saving change: 23 hours long, still starting at local midnight.
    const long long springDay = localSeconds(2024, 3, 31, 0, 0, 0);
    // On this day 23:30 is only 22.5 hours after midnight. Taking 23 h 30 min off the clock time
    // would land at 23:00 on the day before, so the start has to come from the calendar.
    EXPECT_EQ(ComTool::getOneDayStartTimeSecond(localSeconds(2024, 3, 31, 23, 30, 0)), springDay);
    EXPECT_EQ(localSeconds(2024, 4, 1, 0, 0, 0) - springDay, 23 * 3600);
    // Only the low 32 bits of the argument count.
    EXPECT_EQ(ComTool::getOneDayStartTimeSecond((1LL << 32) + midnight + 60), midnight);
}

TEST(ComToolDay, DayWhoseMidnightIsSkipped)
{
    // Brazil began daylight-saving time at 00:00 on 2018-11-04: that day starts at 01:00.
    ScopedTimeZone zone("America/Sao_Paulo");
    const long long noon = localSeconds(2018, 11, 4, 12, 0, 0);
    const long long start = ComTool::getOneDayStartTimeSecond(noon);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(start).date(), QDate(2018, 11, 4));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(start).time(), QTime(1, 0));
}

// --- browser ---

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name, "open", through the meta-object system. That is why this
    // is a QObject with a slot, and why the moc output is included at the end.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

TEST(ComToolBrowser, OnlyWebAddressesReachTheBrowser)
{
    UrlRecorder recorder;
    // The two schemes that must be refused are registered as well, so that an address wrongly let
    // through is recorded here and counted.
    const char *schemes[] = {"http", "https", "file", "orvatest"};
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    ComTool::openUrlWithBorwer("https://example.org/page?x=1");
    ComTool::openUrlWithBorwer("HTTP://example.org/a b");
    ComTool::openUrlWithBorwer("file:///etc/passwd");
    ComTool::openUrlWithBorwer("orvatest://run");
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    // The upper-case "HTTP" address is one of the two: QUrl lowers the scheme, so it still reaches
    // the "http" handler.
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened.at(0).host(), "example.org");
    EXPECT_EQ(recorder.opened.at(1).path(), "/a b"); // tolerant parsing
}

// With no browser to open it the window says so, once an address; a page that opened says nothing.
TEST(ComToolBrowser, APageThatCannotOpenIsToldOnce)
{
    datanotices::testing::reset();
    // No handler is registered for https at this point, so this half counts on a test machine
    // where the page cannot be opened.
    ComTool::openUrlWithBorwer("https://example.org/card");
    ComTool::openUrlWithBorwer("https://example.org/card");
    QList<datanotices::Notice> told = datanotices::take();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.at(0).title, QStringLiteral("无法打开网页"));
    EXPECT_TRUE(told.at(0).text.endsWith("https://example.org/card")) << told.at(0).text.toStdString();

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    ComTool::openUrlWithBorwer("https://example.org/other");
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(recorder.opened.size(), 1);
    // The handler took the address, which counts as opened, so there is nothing to tell.
    EXPECT_TRUE(datanotices::take().isEmpty());
    datanotices::testing::reset();
}

// --- out of memory ---

int closeMessageBoxes()
{
    // The exact text picks out the box under test and leaves other windows alone. accept() ends
    // the box's modal loop, which lets the call that opened it return.
    int closed = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->text() == "Out of memory!") {
            box->accept();
            ++closed;
        }
    }
    return closed;
}

TEST(ComToolOutOfMemory, WorkerThreadsHandTheBoxToTheGuiThread)
{
    std::atomic<bool> returned{false};
    std::atomic<bool> boxOnWorker{false};
    std::thread worker([&] {
        ComTool::handleOutOfMemory();
        ComTool::handleOutOfMemory(true); // a second one while the first is pending: no pile
        boxOnWorker = !QApplication::topLevelWidgets().isEmpty();
        returned = true;
    });
    // The GUI thread runs no events while it waits here. If handleOutOfMemory waited for the box
    // to be closed, worker and GUI thread would block each other and the test would hang.
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(boxOnWorker);

    // The box opens on this (GUI) thread once its events run; a timer inside its modal loop
    // closes it and counts.
    int closed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] { closed += closeMessageBoxes(); });
    closer.start(20);
    EXPECT_TRUE(testkit::waitUntil([&] { return closed >= 1; }, 5000));
    // Give a second (wrongly stacked) box the chance to show up.
    testkit::waitUntil([] { return false; }, 200);
    closer.stop();
    // Two calls were made on the worker, yet one box was closed: the second call joined the
    // pending one.
    EXPECT_EQ(closed, 1);
}

TEST(ComToolOutOfMemory, GuiThreadShowsTheBoxAndReturnsWhenClosed)
{
    int closed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] { closed += closeMessageBoxes(); });
    // The timer must run before the call below, which blocks in the box's modal loop. Its timeout
    // is delivered inside that loop, and closing the box there is what ends the call. A count of 1
    // right after the return shows that the box had opened and closed by then.
    closer.start(20);
    ComTool::handleOutOfMemory();
    closer.stop();
    EXPECT_EQ(closed, 1);
}

// --- system texts ---

TEST(ComToolSystem, TextsOfThePlatform)
{
    EXPECT_EQ(ComTool::getSystemInfo(), OsRelease::systemText().toStdString());
    EXPECT_FALSE(ComTool::getSystemInfo().empty());
    EXPECT_EQ(ComTool::getSystemName(), "linux");
    const QString ratio = QString::fromStdString(ComTool::getSystemScreenRatio());
    // Two whole numbers joined by a small x, such as 1920x1080.
    EXPECT_TRUE(QRegularExpression("^[0-9]+x[0-9]+$").match(ratio).hasMatch()) << ratio.toStdString();
}

TEST(OsRelease, PrettyNameOfTheFile)
{
    QTemporaryDir dir;
    struct Case { QByteArray content; QString expected; };
    // Covers double, single and no quotes, an escaped quote inside the value, and a NAME entry
    // that must not stand in for PRETTY_NAME.
    const Case cases[] = {
        {"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"PRETTY_NAME='Single Quoted'\n", "Single Quoted"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
        {"NAME=NoPretty\n", ""},
    };
    for (const Case &c : cases) {
        QFile file(dir.path() + "/os-release");
        // All cases share one file name, so Truncate is needed to keep the tail of a longer case
        // out of the next one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing writes out the buffer; prettyName opens the file by itself and could otherwise
        // find it empty.
        file.close();
        EXPECT_EQ(OsRelease::prettyName(file.fileName()), c.expected) << c.content.toStdString();
    }
    EXPECT_EQ(OsRelease::prettyName(dir.path() + "/absent"), "");
}

} // namespace

#include "comtool_system_test.moc"
