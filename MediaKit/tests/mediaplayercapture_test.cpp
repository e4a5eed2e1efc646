/*
 * Drives a player's capture object through both of its entry points, a full path given to
 * captureTo and a name, folder and format set beforehand for capture. Results come back as saved
 * or failed signals, so the spies are attached before the first request and each check waits on
 * their running counts. One test plays the HLS fixture first; the other plays nothing and expects
 * failures only.
 */
#include "MediaKit/tests/playertestkit.h"
#include "MediaKit/videocapture.h"
#include "TestKit/signalwait.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mediakit;
using namespace mediakit::test;
using testkit::waitForSignal;

namespace {

// How many of a grid of sample points are not near black.
int litSamples(const QImage &image)
{
    int lit = 0;
    // Both sides must be at least 8 pixels, or the step becomes 0 and the loop cannot advance. At
    // 320x180 the steps are 40 and 22, giving 8 columns and 8 rows, 64 samples.
    for (int y = 5; y < image.height(); y += image.height() / 8) {
        for (int x = 5; x < image.width(); x += image.width() / 8) {
            const QColor c = image.pixelColor(x, y);
            lit += (c.red() + c.green() + c.blue() > 60) ? 1 : 0;
        }
    }
    return lit;
}

TEST(MediaPlayerCapture, WritesAPngOfThePicture)
{
    ASSERT_TRUE(testkit::HlsFixture::shared().isValid());
    HlsServer hls;
    ASSERT_TRUE(hls.isReady());
    auto player = makePlayer();
    player->play(hls.master());
    // A capture needs a decoded picture, so playback has to be under way before the first request.
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia));

    QTemporaryDir dir;
    VideoCapture *capture = player->videoCapture();
    QSignalSpy saved(capture, &VideoCapture::saved);
    QSignalSpy failed(capture, &VideoCapture::failed);
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    capture->captureTo(path);
    ASSERT_TRUE(waitForSignal(saved, 1, 5000)) << "failed " << failed.count();
    EXPECT_EQ(saved.at(0).at(0).toString(), path);
    QImage image(path, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 180));
    EXPECT_GT(litSamples(image), 20);

    // The named form goes to the capture folder.
    capture->setCaptureDir(dir.path());
    capture->setCaptureName(QStringLiteral("frame"));
    capture->setSaveFormat(QStringLiteral("jpg"));
    capture->capture();
    // The spy still holds the first capture, so the count to reach is 2 and the new path is entry
    // 1.
    ASSERT_TRUE(waitForSignal(saved, 2, 5000));
    const QString named = saved.at(1).at(0).toString();
    EXPECT_TRUE(named.startsWith(dir.path() + QStringLiteral("/frame_"))) << named.toStdString();
    EXPECT_TRUE(named.endsWith(QStringLiteral(".jpg")));
    EXPECT_FALSE(QImage(named).isNull());
}

TEST(MediaPlayerCapture, FailsWhereNoFileCanBeWritten)
{
    auto player = makePlayer();
    QTemporaryDir dir;
    VideoCapture *capture = player->videoCapture();
    QSignalSpy saved(capture, &VideoCapture::saved);
    QSignalSpy failed(capture, &VideoCapture::failed);
    const QStringList paths = {
        dir.filePath(QStringLiteral("no-such-folder/shot.png")), // folder missing
        QStringLiteral("shot.png"),                              // not absolute
        dir.filePath(QStringLiteral("shot.exe")),                // not an image format
        dir.filePath(QStringLiteral("nothing-playing.png")),     // no picture
    };
    for (const QString &p : paths)
        capture->captureTo(p);
    capture->setCaptureDir(dir.path());
    capture->setCaptureName(QStringLiteral("../escape"));
    capture->capture();
    // Four paths and one named capture must give five failures; only after the last does a zero
    // count of saved mean anything.
    ASSERT_TRUE(waitForSignal(failed, paths.size() + 1, 5000));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nothing-playing.png"))));
}

} // namespace
