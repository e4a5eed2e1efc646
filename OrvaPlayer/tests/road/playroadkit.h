#pragma once

// What the play-road test and the channel-start benchmark share: the loopback servers, the
// server configuration that plays live channels through the HLS cache, the engine as the
// program makes it (sound to null), and a live play request.
#include "PlayMetrics/mediaplayerdata.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"

#include <QJsonObject>
#include <string>

namespace playroad {

// The origin serves the generated stream and empty configurations; the collector takes every
// analytics report. False when the stream could not be made or a server not started.
inline bool startServers(testkit::FixtureServer &origin, testkit::FixtureServer &collector)
{
    const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
    if (!hls.isValid())
        return false;
    origin.serveFiles("/hls/", hls.folder());
    origin.on("GET", "/live.json", testkit::FixtureReply::json(200, R"({"channel_info":[]})"));
    origin.on("GET", "/videoinfo", testkit::FixtureReply::json(200, "{}"));
    collector.onPrefix("GET", "/", testkit::FixtureReply::text(200, ""));
    return origin.start() && collector.start();
}

// The "main" members of the server configuration.
inline QJsonObject mainConfiguration(const testkit::FixtureServer &origin)
{
    QJsonObject main;
    main.insert("live_cache_enable", "true");
    main.insert("isUseHlsProxy202207", "0");
    main.insert("live_config_url", origin.url("/live.json"));
    main.insert("bitrate_vod", origin.url("/vod.json"));
    main.insert("ravo_video_info", origin.url("/videoinfo"));
    return main;
}

inline IStreamCore *makeQuietEngine()
{
    auto *engine = new MultiCorePlayer;
    engine->setCoreBackendFactory([](QObject *parent) {
        QVariantHash options;
        options.insert(QStringLiteral("ao"), QStringLiteral("null"));
        return new MediaKitBackend(parent, options);
    });
    return engine;
}

// A live channel request of the stream at `url`, under the play-session key.
inline MediaPlayerData liveRequest(const std::string &key, const QString &url)
{
    MediaPlayerData data;
    data.mediaVideoType = MediaVideoType_Live;
    data.channelId = "road1";
    data.videoId = "road1";
    data.title = "Test card";
    data.hls1Url = url.toStdString();
    data.videoDuration = 1800;
    data.playSessionKey = key;
    return data;
}

// The loading statistics of that request, for the play-session store.
inline const char *liveLoadingData()
{
    return R"({"videoType":"0","title":"Test card","channel":"road1"})";
}

} // namespace playroad
