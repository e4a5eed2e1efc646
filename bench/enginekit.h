#pragma once

// The engine with MediaKit cores drawing into one item, and the time from a play to the first
// frame of the new media: what the engine's benchmarks measure alike.
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/tests/mediakitengine.h"
#include "TestKit/signalwait.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

namespace benchkit {

constexpr int kWaitMs = 20000;

inline std::shared_ptr<OrvaMedia> makeMedia(OrvaMedia::Type type, const QString &url, int seconds, int noHlsCache)
{
    static int n = 0;
    auto m = std::make_shared<OrvaMedia>();
    m->type = type;
    m->noHlsCache = noHlsCache;
    m->sessionKey = QStringLiteral("bench-%1").arg(++n);
    OrvaMediaSlice s;
    s.url = url;
    s.duration = seconds;
    m->slices << s;
    return m;
}

// Frames the item draws, with the player shown and the time.
struct FrameLog : QObject
{
    explicit FrameLog(mediakit::VideoItem *item)
    {
        connect(item, &mediakit::VideoItem::frameRendered, this, [this, item] {
            players << item->activePlayer();
            times << clock.nsecsElapsed() / 1e6;
        });
        clock.start();
    }
    void clear()
    {
        players.clear();
        times.clear();
    }
    // Milliseconds from `since` to the first frame of `player` drawn after it; -1 when none.
    double firstOf(mediakit::MediaPlayer *player, double since) const
    {
        for (int i = 0; i < times.size(); ++i)
            if (players.at(i) == player && times.at(i) >= since)
                return times.at(i) - since;
        return -1;
    }
    double now() const { return clock.nsecsElapsed() / 1e6; }
    // The longest time between two frames of `player`, from its first to its last; -1 with fewer than two.
    double longestStillOf(mediakit::MediaPlayer *player) const
    {
        double longest = -1;
        double last = -1;
        for (int i = 0; i < times.size(); ++i) {
            if (players.at(i) != player)
                continue;
            if (last >= 0)
                longest = std::max(longest, times.at(i) - last);
            last = times.at(i);
        }
        return longest;
    }

    QElapsedTimer clock;
    QList<mediakit::MediaPlayer *> players;
    QList<double> times;
};

inline mediakit::MediaPlayer *playerOf(SinglePlayer *core)
{
    return static_cast<MediaKitBackend *>(core->backend())->player();
}

inline std::unique_ptr<MultiCorePlayer> makeEngine(mediakit::VideoItem *item)
{
    std::unique_ptr<MultiCorePlayer> engine = sessiontest::mediaKitEngine(item);
    if (!engine)
        qFatal("the engine did not come up");
    return engine;
}

// Engine play to the first frame of the new media: the first frame the opening core draws
// after its player began loading it (its earlier media may still be drawn until then); -1 on
// failure.
inline double enginePlay(MultiCorePlayer *engine, FrameLog &frames, const std::shared_ptr<OrvaMedia> &media)
{
    QSignalSpy opened(engine, &IStreamCore::sigOpen);
    double loading = -1;
    QList<QMetaObject::Connection> watch;
    for (int i = 0; i < 2; ++i) {
        watch << QObject::connect(playerOf(engine->core(i)), &mediakit::MediaPlayer::mediaStatusChanged, [&](mediakit::MediaStatus s) {
            if (s == mediakit::LoadingMedia && loading < 0)
                loading = frames.now();
        });
    }
    const double t0 = frames.now();
    engine->play(media);
    double first = -1;
    testkit::waitUntil([&] {
        if (loading < 0)
            return false;
        const double f = frames.firstOf(playerOf(engine->currentCore()), loading);
        first = f < 0 ? -1 : f + loading - t0;
        return first >= 0 && opened.count() > 0;
    }, kWaitMs);
    for (const auto &c : watch)
        QObject::disconnect(c);
    return opened.count() > 0 ? first : -1;
}

inline void stopEngine(MultiCorePlayer *engine)
{
    QSignalSpy stopped(engine, &IStreamCore::sigStop);
    engine->stop();
    testkit::waitForSignal(stopped, 1, 5000);
    QTest::qWait(100);
}

} // namespace benchkit
