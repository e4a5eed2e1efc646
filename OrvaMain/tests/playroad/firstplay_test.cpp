// An on-demand play from the play information to a drawn picture, through the real player
// manager, engine and media player, played directly from a loopback HLS stream.
#include "MediaKit/qmlregistration.h"
#include "MediaKit/videoitem.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"
#include "TestKit/signalwait.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace mediadatatest;

// The object name is what SetUp searches for. Background and fill are both black, so a window
// without a video frame counts as a single colour.
const char *const kScene = R"(
import QtQuick 2.0
import QtAV 1.6
Rectangle {
    width: 320; height: 180; color: "black"
    VideoOutput2 { objectName: "video"; anchors.fill: parent; backgroundColor: "#000000" }
}
)";

// Distinct colours on a grid of the picture: a frame has many, a flat fill one.
int colourCount(const QImage &image)
{
    // Looks at every seventh pixel in both directions and keeps the upper four bits of each
    // channel, so near shades merge: 0x101010 and 0x1F1F1F count once.
    QSet<QRgb> colours;
    for (int y = 2; y < image.height(); y += 7)
        for (int x = 2; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}

class FirstPlayTest : public MediaDataTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it prepares the media data that the model is given at the
        // end.
        MediaDataTest::SetUp();
        const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
        ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
        server.serveFiles("/hls/", hls.folder());
        ASSERT_TRUE(server.start());
        // Direct play: neither the local HLS proxy nor the engine's cache.
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
            configtest::document({{"isUseHlsProxy202207", "0"}, {"vod_cache_enable", "false"}})));

        // The scene imports the video type by name, so it must be registered before the component
        // is compiled.
        mediakit::registerQmlTypes();
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent component(view.engine());
        component.setData(kScene, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        view.setContent(QUrl(), &component, component.create());
        ASSERT_NE(view.rootObject(), nullptr);
        item = view.rootObject()->findChild<mediakit::VideoItem *>(QStringLiteral("video"));
        ASSERT_NE(item, nullptr);
        view.resize(320, 180);
        view.show();
        // Qt Quick draws only into an exposed window; without this wait the play could start with
        // nothing rendering.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));

        model = std::make_unique<OrvaPlayerControlModel>(&hub, nullptr);
        // initialize() connects to the media's signals, so the media has to be set before it.
        model->setComMediaData(&media);
        model->initialize();
        ASSERT_NE(model->playerManager(), nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the model may not exist yet.
        // The player is freed before the server stops, so it does not lose its stream while
        // running.
        if (model)
            model->freePlayer();
        model.reset();
        server.stop();
        MediaDataTest::TearDown();
    }

    testkit::FixtureServer server;
    QQuickView view;
    mediakit::VideoItem *item = nullptr;
    // Declared before the model, which keeps a pointer to it, so it is destroyed after the model.
    FakeTaskHub hub;
    std::unique_ptr<OrvaPlayerControlModel> model;
};

TEST_F(FirstPlayTest, OnDemandPlayReachesThePicture)
{
    QList<int> codes;
    QObject::connect(model.get(), &OrvaPlayerControlModel::playstateChanged, model.get(),
                     [&codes](int code, QString) { codes << code; });
    model->setVideoRender(item);
    // Attached before the play starts, so that early frames are counted as well.
    QSignalSpy frames(item, &mediakit::VideoItem::frameRendered);

    QJsonObject answer = vodAnswer();
    answer.insert("hls_url", server.url("/hls/master.m3u8"));
    play(MediaVideoType_Vod, vodInfo(answer));
    ASSERT_EQ(log.played.size(), 1u) << log.events.join(' ').toStdString();

    // 12 and 15 belong to the opening of an on-demand media, 13 and 25 to its start. Codes after
    // the fourth are ignored.
    const QList<int> expected{12, 15, 13, 25};
    ASSERT_TRUE(testkit::waitUntil([&] { return codes.size() >= 4; }, 30000)) << codes.size();
    EXPECT_EQ(codes.mid(0, 4), expected);
    ASSERT_TRUE(testkit::waitForSignal(frames, 3, 20000));
    // Pausing holds the picture still; the waits let the pause take effect and the requested
    // repaint happen before the grab.
    model->pause();
    QTest::qWait(300);
    view.update();
    QTest::qWait(100);
    const QImage picture = view.grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(colourCount(picture), 4) << "the window shows one colour";
}

} // namespace
