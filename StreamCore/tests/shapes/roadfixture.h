#pragma once

// The roads that feed the player (straight from its address, through the engine's cache, and
// through the proxy child) and a fixture that plays the HLS shapes on one of them.
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/tests/mediakitengine.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "StreamCore/tests/videowindow.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsshapes.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QQuickView>
#include <gtest/gtest.h>
#include <memory>

namespace shapestest {

enum class Road { Direct, Cache, Proxy };

inline const char *nameOf(Road road)
{
    return road == Road::Direct ? "direct" : road == Road::Cache ? "cache" : "proxy";
}

// An origin serving the shapes, the server's switches set for one road, and a window to draw in.
class RoadFixture : public ::testing::Test
{
protected:
    void setUpRoad(Road road, const char *cacheSwitch)
    {
        ComConfig::freeinstance();
        user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(user->isValid());
        const testkit::HlsShapes &shapes = testkit::HlsShapes::shared();
        ASSERT_TRUE(shapes.isValid()) << shapes.error().toStdString();
        origin.serveFiles("/shapes/", shapes.folder());
        shapes.serveRoutes(origin);
        ASSERT_TRUE(origin.start());
        ComServerConfig::instance()->initServerConfig(
            QStringLiteral("{\"data\":{\"main\":{\"isUseHlsProxy202207\":\"%1\",\"%2\":\"true\"}}}")
                .arg(road == Road::Proxy ? 1 : 0)
                .arg(QLatin1String(cacheSwitch)));
        // The engine launches the proxy child on every road.
        sessiontest::useRealProxyChild();
        if (road == Road::Proxy) {
            HlsProxyLauncher::launchIfNeeded();
            ASSERT_TRUE(testkit::waitUntil([] { return HlsProxyLauncher::lookupPort() > 0; }, 15000));
        }
        item = sessiontest::showVideoItem(view);
        ASSERT_NE(item, nullptr);
    }

    void TearDown() override
    {
        engine.reset();
        sessiontest::endRealProxyChild();
        origin.stop();
        ComConfig::freeinstance();
        user.reset();
    }

    void startEngine()
    {
        engine = sessiontest::mediaKitEngine(item);
        ASSERT_TRUE(engine);
        QObject::connect(item, &mediakit::VideoItem::frameRendered, engine.get(), [this] { ++frames; });
        QObject::connect(engine.get(), &IStreamCore::sigError, engine.get(),
                         [this](const OrvaError &e) { errors << e.getErrMsg(); });
        QObject::connect(engine.get(), &IStreamCore::sigEnd, engine.get(), [this] { ended = true; });
    }

    // Plays a shape's playlist on `road`; its address.
    QString playShape(const QString &shape, Road road, OrvaMedia::Type type)
    {
        auto media = std::make_shared<OrvaMedia>();
        media->type = type;
        media->noHlsCache = road == Road::Direct ? 1 : 0;
        media->sessionKey = QStringLiteral("shape-") + shape;
        OrvaMediaSlice slice;
        slice.url = origin.url(testkit::HlsShapes::playlistPath(shape).toUtf8());
        if (type == OrvaMedia::Type_Vod)
            slice.duration = testkit::HlsShapes::durationSeconds(shape);
        media->slices << slice;
        engine->play(media);
        return slice.url;
    }

    // The road is the one asked for, not a fall-back.
    void expectOpenedOn(Road road, const QString &address)
    {
        const QString opened = static_cast<MediaKitBackend *>(engine->currentCore()->backend())->player()->url();
        if (road == Road::Direct)
            EXPECT_EQ(opened, address);
        else if (road == Road::Cache)
            EXPECT_TRUE(opened.endsWith(QLatin1String("cache/hlscache.m3u8"))) << opened.toStdString();
        else
            EXPECT_TRUE(opened.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(HlsProxyLauncher::lookupPort())))
                << opened.toStdString();
    }

    std::unique_ptr<testkit::TempUserData> user;
    testkit::FixtureServer origin;
    QQuickView view;
    mediakit::VideoItem *item = nullptr;
    std::unique_ptr<MultiCorePlayer> engine;
    // What the engine started by startEngine() showed and said.
    int frames = 0;
    QStringList errors;
    bool ended = false;
};

} // namespace shapestest
