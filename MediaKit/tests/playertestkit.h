#pragma once

#include "MediaKit/mediaplayer.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsfixture.h"

#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <memory>

class QQuickView;

namespace mediakit {
class VideoItem;
}

namespace mediakit::test {

// A player for tests: no sound device, and no picture unless a video item is to draw it (then
// the player's own video output, the render API).
inline std::unique_ptr<MediaPlayer> makePlayer(bool forVideoItem = false)
{
    QVariantHash options;
    options.insert(QStringLiteral("ao"), QStringLiteral("null"));
    if (!forVideoItem)
        options.insert(QStringLiteral("vo"), QStringLiteral("null"));
    return std::make_unique<MediaPlayer>(nullptr, options);
}

// The shared HLS stream on a loopback fixture server under /hls/.
class HlsServer
{
public:
    HlsServer()
    {
        const testkit::HlsFixture &hls = testkit::HlsFixture::shared();
        if (hls.isValid())
            server.serveFiles("/hls/", hls.folder());
        m_started = hls.isValid() && server.start();
    }
    bool isReady() const { return m_started; }
    QString master() const { return server.url(QStringLiteral("/hls/master.m3u8")); }
    QString variant(int v) const { return server.url(QStringLiteral("/hls/") + testkit::HlsFixture::variantPlaylist(v)); }

    testkit::FixtureServer server;

private:
    bool m_started = false;
};

// Every status a player reports, in order.
class StatusLog : public QObject
{
public:
    explicit StatusLog(MediaPlayer *player)
    {
        connect(player, &MediaPlayer::mediaStatusChanged, this, [this](MediaStatus s) { statuses.append(s); });
    }
    bool contains(MediaStatus s) const { return statuses.contains(s); }
    QList<MediaStatus> statuses;
};

// Waits until the player reports `status`, at most `timeoutMs`.
bool waitForStatus(MediaPlayer &player, MediaStatus status, int timeoutMs = 10000);

// Gives `view` the scene of `qml` (the video types registered) and returns its item named
// "video"; null, with the failure added to the test, when the scene or the item is missing.
VideoItem *loadVideoScene(QQuickView &view, const char *qml);

} // namespace mediakit::test
