#include "MediaKit/tests/playertestkit.h"
#include "MediaKit/videoitem.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QQuickView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

using namespace mediakit;
using namespace mediakit::test;
using testkit::waitForSignal;
using testkit::waitUntil;

namespace {

const char *const Scene = R"(
import QtQuick 2.0
import QtAV 1.6
Rectangle {
    width: 400; height: 400; color: "white"
    VideoOutput2 {
        objectName: "video"
        anchors.fill: parent
        fillMode: VideoOutput2.PreserveAspectFit
        orientation: 0
        backgroundColor: "#ff0000"
    }
}
)";

// The item off the window's corner, over one rectangle and under another.
const char *const LayeredScene = R"(
import QtQuick 2.0
import QtAV 1.6
Rectangle {
    width: 400; height: 300; color: "white"
    Rectangle { anchors.fill: parent; color: "#00ff00" }
    VideoOutput2 {
        objectName: "video"
        x: 120; y: 40; width: 240; height: 180
        fillMode: VideoOutput2.PreserveAspectFit
        backgroundColor: "#ff0000"
    }
    Rectangle { x: 130; y: 45; width: 20; height: 10; color: "#0000ff" }
}
)";

bool isRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Distinct colours among a grid of points of `rect`: a picture has many, a flat fill one.
int colourCount(const QImage &image, const QRect &rect)
{
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); y += 7)
        for (int x = rect.left(); x <= rect.right(); x += 7)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}

// The row of `rect` with the most distinct colours: the test pattern's colour gradient runs
// across the lower part of its picture.
int richestRow(const QImage &image, const QRect &rect)
{
    int row = rect.top();
    int richest = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        const int n = colourCount(image, QRect(rect.left(), y, rect.width(), 1));
        if (n > richest) {
            richest = n;
            row = y;
        }
    }
    return row;
}

bool allBlack(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y < rect.bottom(); y += 5)
        for (int x = rect.left(); x < rect.right(); x += 5) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > 60)
                return false;
        }
    return true;
}

class VideoItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        item = loadVideoScene(view, Scene);
        ASSERT_NE(item, nullptr);
        view.resize(400, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
    }

    // Plays the fixture stream into the item until a few frames have been drawn.
    void playIntoItem(MediaPlayer &player)
    {
        ASSERT_TRUE(hls.isReady());
        item->setSource(&player);
        QSignalSpy frames(item, &VideoItem::frameRendered);
        player.play(hls.master());
        ASSERT_TRUE(waitForSignal(frames, 3, 15000)) << "status " << player.mediaStatus();
        player.pause(true);
        QTest::qWait(300);
    }

    QImage grab()
    {
        view.update();
        QTest::qWait(100);
        return view.grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    HlsServer hls;
    QQuickView view;
    VideoItem *item = nullptr;
};

TEST_F(VideoItemTest, ShowsItsBackgroundWithoutAPlayer)
{
    const QImage image = grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(isRed(image.pixelColor(200, 200)));
    EXPECT_TRUE(isRed(image.pixelColor(10, 10)));
}

TEST_F(VideoItemTest, FitShowsThePictureWithTheBackgroundAround)
{
    auto player = makePlayer(true);
    playIntoItem(*player);
    const QImage image = grab();
    // 16:9 in a square: the picture is 400x225 in the middle, background above and below.
    const QRect picture(20, 100, 360, 200);
    EXPECT_FALSE(allBlack(image, picture));
    EXPECT_GT(colourCount(image, picture), 8);
    EXPECT_TRUE(isRed(image.pixelColor(200, 20)));
    EXPECT_TRUE(isRed(image.pixelColor(200, 385)));
    EXPECT_GT(item->frameCount(), 0);
    // The right way up.
    EXPECT_GT(richestRow(image, QRect(0, 90, 400, 220)), 200);
}

TEST_F(VideoItemTest, FillAndStretchCoverTheWholeItem)
{
    auto player = makePlayer(true);
    playIntoItem(*player);
    for (VideoItem::FillMode mode : {VideoItem::PreserveAspectCrop, VideoItem::Stretch}) {
        item->setFillMode(mode);
        ASSERT_TRUE(waitUntil([&] { return !isRed(grab().pixelColor(200, 20)); }, 3000)) << mode;
        const QImage image = grab();
        EXPECT_FALSE(isRed(image.pixelColor(200, 385))) << mode;
        EXPECT_GT(colourCount(image, QRect(0, 0, 400, 400)), 8) << mode;
    }
    item->setFillMode(VideoItem::PreserveAspectFit);
    ASSERT_TRUE(waitUntil([&] { return isRed(grab().pixelColor(200, 20)); }, 3000));
}

TEST_F(VideoItemTest, PictureLiesWhereTheItemIsBetweenTheItemsAroundIt)
{
    QQuickView layered;
    VideoItem *video = loadVideoScene(layered, LayeredScene);
    ASSERT_NE(video, nullptr);
    layered.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layered, 5000));

    auto player = makePlayer(true);
    ASSERT_TRUE(hls.isReady());
    video->setSource(player.get());
    QSignalSpy frames(video, &VideoItem::frameRendered);
    player->play(hls.master());
    ASSERT_TRUE(waitForSignal(frames, 3, 15000)) << "status " << player->mediaStatus();
    player->pause(true);
    QTest::qWait(300);
    layered.update();
    QTest::qWait(100);
    const QImage image = layered.grabWindow().convertToFormat(QImage::Format_RGB32);

    auto isGreen = [](const QColor &c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; };
    // The item's edges, each a pixel inside and outside: its background in its letterbox rows.
    struct Edge
    {
        QPoint inside, outside;
    };
    const Edge edges[] = {{{120, 45}, {119, 45}},
                          {{359, 45}, {360, 45}},
                          {{240, 40}, {240, 39}},
                          {{240, 219}, {240, 220}},
                          {{125, 215}, {125, 221}}};
    for (const Edge &e : edges) {
        EXPECT_TRUE(isRed(image.pixelColor(e.inside))) << e.inside.x() << "," << e.inside.y();
        EXPECT_TRUE(isGreen(image.pixelColor(e.outside))) << e.outside.x() << "," << e.outside.y();
    }
    const QColor over = image.pixelColor(140, 50);
    EXPECT_TRUE(over.blue() > 200 && over.red() < 60 && over.green() < 60) << "the rectangle above";
    // 16:9 in 240x180: the picture's rows are 62..197, its gradient in their lower part.
    const QRect picture(130, 70, 220, 120);
    EXPECT_GT(colourCount(image, picture), 8);
    EXPECT_GT(richestRow(image, QRect(120, 64, 240, 132)), 130);

    // Made narrower while paused: drawn again at the new size, with nothing left beside it.
    video->setWidth(160);
    QTest::qWait(300);
    const QImage narrower = layered.grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(isRed(narrower.pixelColor(279, 45)));
    EXPECT_TRUE(isGreen(narrower.pixelColor(280, 45)));
    EXPECT_TRUE(isGreen(narrower.pixelColor(359, 45)));
}

// The player window is made hidden and shown when a media starts loading: the open waits
// for the item to draw, since libmpv gives a media its video output only once.
TEST_F(VideoItemTest, OpenWaitsForAnItemThatHasNotDrawnYet)
{
    ASSERT_TRUE(hls.isReady());
    QQuickView hidden;
    VideoItem *late = loadVideoScene(hidden, Scene);
    ASSERT_NE(late, nullptr);
    hidden.resize(400, 400);

    auto player = makePlayer(true);
    player->setRendererWait(10000);
    player->addVideoRenderer(late);
    QSignalSpy frames(late, &VideoItem::frameRendered);
    player->play(hls.master());
    QTest::qWait(300);
    EXPECT_EQ(hls.server.requestCount(), 0);
    EXPECT_EQ(player->mediaStatus(), LoadingMedia);

    hidden.show();
    ASSERT_TRUE(waitForSignal(frames, 3, 10000)) << "status " << player->mediaStatus();
    EXPECT_TRUE(player->hasVideoOutput());
    player->pause(true);
    QTest::qWait(200);
    hidden.update();
    QTest::qWait(100);
    EXPECT_FALSE(allBlack(hidden.grabWindow().convertToFormat(QImage::Format_RGB32), QRect(20, 100, 360, 200)));
}

// Without a renderer, or when it never draws, the media plays without a picture.
TEST_F(VideoItemTest, MediaPlaysWithoutAPictureWhenNoItemDraws)
{
    ASSERT_TRUE(hls.isReady());
    auto player = makePlayer(true);
    player->play(hls.master());
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia));
    EXPECT_FALSE(player->hasVideoOutput());

    QQuickView hidden;
    VideoItem *never = loadVideoScene(hidden, Scene);
    ASSERT_NE(never, nullptr);
    player->setRendererWait(200);
    player->addVideoRenderer(never);
    QSignalSpy stopped(player.get(), &MediaPlayer::stopped);
    player->stop();
    ASSERT_TRUE(waitForSignal(stopped, 1));
    player->play(hls.master());
    ASSERT_TRUE(waitForStatus(*player, BufferedMedia));
    EXPECT_FALSE(player->hasVideoOutput());
}

// The other side of the test below: a window that stops drawing while the picture plays holds
// libmpv waiting, and the player says so.
TEST_F(VideoItemTest, AWaitForAFrameNotDrawnIsTold)
{
    auto player = makePlayer(true);
    playIntoItem(*player);
    LogCapture log;
    view.hide();
    player->pause(false);
    // Past the 200 ms libmpv waits for a frame, twice over.
    EXPECT_TRUE(waitUntil([&] { return log.countContaining(QStringLiteral("libmpv waited for a frame")) > 0; }, 3000));
}

// How long the window went without drawing while it was asked to draw every 20 ms: a machine
// that starves its render thread shows here. The render thread notes its frames in a record of
// its own, which outlives this watch should a frame come while the watch ends.
class RenderWatch
{
public:
    explicit RenderWatch(QQuickWindow &window)
        : m_window(window)
    {
        m_record->clock.start();
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &m_scope,
            [record = m_record] {
                std::lock_guard<std::mutex> lock(record->mutex);
                const qint64 now = record->clock.elapsed();
                record->longest = std::max(record->longest, now - record->last);
                record->last = now;
            },
            Qt::DirectConnection);
        QObject::connect(&m_ask, &QTimer::timeout, &m_window, [this] { m_window.update(); });
        m_ask.start(20);
    }
    qint64 longestWithoutFrameMs() const
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        return std::max(m_record->longest, m_record->clock.elapsed() - m_record->last);
    }

private:
    struct Record
    {
        std::mutex mutex;
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
    };
    QQuickWindow &m_window;
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
    QTimer m_ask;
    QObject m_scope;
};

// libmpv waits for each frame it hands over to be drawn, a stopped player's last ones too before
// it closes its output, and the next play on it waits behind that. Frames the item does not
// show (the background or the last picture after a stop) are taken all the same. On a machine
// that keeps the window from drawing for that long libmpv waits whatever the item does: such a
// try says nothing, and the case is tried again.
TEST_F(VideoItemTest, AStoppedPlayerIsNotHeldWaitingForItsLastFrames)
{
    ASSERT_TRUE(hls.isReady());
    struct Case
    {
        const char *name;
        bool background;
        bool paused;
    };
    constexpr int kTries = 3;
    constexpr qint64 kStarvedMs = 150;
    for (const Case &c : {Case{"the last picture stays, stopped playing", false, false},
                          Case{"the last picture stays, stopped paused", false, true},
                          Case{"the background shows, stopped playing", true, false},
                          Case{"the background shows, stopped paused", true, true}}) {
        SCOPED_TRACE(c.name);
        setStopShowBackground(c.background);
        QStringList starved;
        bool judged = false;
        for (int attempt = 0; attempt < kTries && !judged; ++attempt) {
            auto player = makePlayer(true);
            item->setSource(player.get());
            QSignalSpy frames(item, &VideoItem::frameRendered);
            player->play(hls.master());
            ASSERT_TRUE(waitForSignal(frames, 3, 15000)) << "status " << player->mediaStatus();
            LogCapture log;
            RenderWatch watch(view);
            player->pause(c.paused);
            QSignalSpy stopped(player.get(), &MediaPlayer::stopped);
            player->stop();
            ASSERT_TRUE(waitForSignal(stopped, 1));
            // Past the 200 ms libmpv waits for a frame.
            QTest::qWait(500);
            const qint64 longest = watch.longestWithoutFrameMs();
            if (longest > kStarvedMs) {
                starved << QString::number(longest);
                continue;
            }
            judged = true;
            EXPECT_EQ(log.countContaining(QStringLiteral("libmpv waited for a frame")), 0);
        }
        EXPECT_TRUE(judged) << "the window went without drawing for " << starved.join(", ").toStdString()
                            << " ms in every try";
    }
    setStopShowBackground(false);
}

TEST_F(VideoItemTest, SharedItemStaysWithThePlayerThatPlays)
{
    auto first = makePlayer(true);
    auto second = makePlayer(true);
    first->addVideoRenderer(item);
    second->addVideoRenderer(item);
    EXPECT_EQ(item->activePlayer(), first.get());

    second->play(hls.master());
    ASSERT_TRUE(waitForStatus(*second, BufferedMedia));
    EXPECT_EQ(item->activePlayer(), second.get());
    // The other one opening ahead does not take the picture.
    first->play(hls.master());
    ASSERT_TRUE(waitForStatus(*first, BufferedMedia));
    first->pause(true);
    EXPECT_EQ(item->activePlayer(), second.get());
    // When the shown one stops, the one that plays takes over.
    first->pause(false);
    second->stop();
    ASSERT_TRUE(waitUntil([&] { return item->activePlayer() == first.get(); }, 5000));
    QSignalSpy frames(item, &VideoItem::frameRendered);
    ASSERT_TRUE(waitForSignal(frames, 2, 5000));

    // A player that goes away leaves the item.
    first.reset();
    EXPECT_EQ(item->activePlayer(), second.get());
}

} // namespace
