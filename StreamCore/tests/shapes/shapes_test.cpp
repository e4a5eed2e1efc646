// Every common shape of HLS stream that TV services serve (keys, initialisation sections, byte
// ranges, odd lines and addresses, a master of several variants) on each road that feeds the
// player: straight from its address, through the engine's cache, and through the proxy child.
// Each plays from its first frame to its end without standing still, with its length and no error.
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "MediaKit/audiooutput.h"
#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"
#include "StreamCore/hlssession/hlsproxylauncher.h"
#include "StreamCore/hlssession/hlsproxythread.h"
#include "StreamCore/multicoreplayer.h"
#include "StreamCore/player/mediakitbackend.h"
#include "StreamCore/tests/mediakitengine.h"
#include "StreamCore/tests/sessiontestkit.h"
#include "StreamCore/tests/shapes/roadfixture.h"
#include "StreamCore/tests/videowindow.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/hlsshapes.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using shapestest::nameOf;
using shapestest::Road;
using shapestest::RoadFixture;
using testkit::HlsShapes;
using testkit::waitUntil;

namespace {

class ShapesTest : public RoadFixture, public ::testing::WithParamInterface<std::tuple<QString, Road>>
{
protected:
    void SetUp() override { setUpRoad(std::get<1>(GetParam()), "vod_cache_enable"); }
};

// What a stream that cannot be played does: its key refused (on demand, and on a live channel),
// segments that are not media, segments gone, a byte range that names bytes of no file (past
// 64 bits, or negative).
enum class Fault { KeyRefused, LiveKeyRefused, NotMedia, SegmentsGone, HugeRange, LargestRange, NegativeRange };

class FaultTest : public RoadFixture, public ::testing::WithParamInterface<std::tuple<Fault, Road>>
{
protected:
    void SetUp() override
    {
        channel.start();
        const bool live = std::get<0>(GetParam()) == Fault::LiveKeyRefused;
        setUpRoad(std::get<1>(GetParam()), live ? "live_cache_enable" : "vod_cache_enable");
    }

    QElapsedTimer channel;
};

class LiveTest : public RoadFixture, public ::testing::WithParamInterface<Road>
{
protected:
    void SetUp() override
    {
        setUpRoad(GetParam(), "live_cache_enable");
        channel.start();
    }

    // The live channel, its playlist with `tags` after its header; its segments as a live origin
    // sends them: in chunks of no announced length, over a good part of a second.
    void serveChannel(const QByteArray &tags = QByteArray())
    {
        origin.on("GET", "/shapes/live/index.m3u8", [this, tags](const testkit::RecordedRequest &) {
            QByteArray playlist = HlsShapes::livePlaylist(channel.elapsed());
            qint64 unset = -1;
            firstWindow.compare_exchange_strong(unset, HlsShapes::liveWindowStart(channel.elapsed()));
            playlist.insert(playlist.indexOf("#EXT-X-TARGETDURATION"), tags);
            return testkit::FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl");
        });
        origin.onPrefix("GET", "/shapes/live/seg", [](const testkit::RecordedRequest &request) {
            QFile file(HlsShapes::shared().folder() + QString::fromUtf8(request.path.mid(int(strlen("/shapes")))));
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return testkit::FixtureReply::text(bytes.isEmpty() ? 404 : 200, bytes, "video/mp2t").withChunks({8192}, 60);
        });
    }

    QElapsedTimer channel;
    // The first segment of the window the first playlist answer listed.
    std::atomic<qint64> firstWindow{-1};
};

TEST_P(ShapesTest, PlaysFromItsFirstFrameToItsEnd)
{
    const QString shape = std::get<0>(GetParam());
    const Road road = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;

    bool framed = false;
    qint64 duration = 0;
    qint64 position = 0;
    QObject scope;
    QElapsedTimer clock;
    clock.start();
    qint64 lastFrameMs = 0;
    qint64 longestStillMs = 0;
    qint64 endMs = 0;
    QObject::connect(item, &mediakit::VideoItem::frameRendered, &scope, [&] {
        if (ended)
            return;
        if (framed)
            longestStillMs = std::max(longestStillMs, clock.elapsed() - lastFrameMs);
        framed = true;
        lastFrameMs = clock.elapsed();
    });
    QObject::connect(engine.get(), &IStreamCore::sigEnd, &scope, [&] { endMs = clock.elapsed(); });
    QObject::connect(engine.get(), &IStreamCore::sigDurationChanged, &scope, [&](qint64 d) { duration = d; });
    qint64 firstPosition = -1;
    qint64 soundSamples = 0;
    qint64 lastPosition = -1;
    qint64 longestStepBack = 0;
    QObject::connect(engine.get(), &IStreamCore::sigPositionChanged, &scope, [&](qint64 p) {
        if (lastPosition >= 0)
            longestStepBack = std::max(longestStepBack, lastPosition - p);
        lastPosition = p;
        position = std::max(position, p);
        const auto *backend = static_cast<MediaKitBackend *>(engine->currentCore()->backend());
        soundSamples = std::max(soundSamples, backend->player()->audio()->samplesPlayed());
        if (framed && firstPosition < 0)
            firstPosition = p;
    });

    const QString address = playShape(shape, road, OrvaMedia::Type_Vod);

    ASSERT_TRUE(waitUntil([&] { return framed || !errors.isEmpty(); }, 20000)) << "no first frame";
    ASSERT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // A stream whose sound is a rendition of its own plays from its address on every road: the
    // cache and the proxy follow the variants alone.
    expectOpenedOn(shape == QLatin1String("audio") ? Road::Direct : road, address);
    ASSERT_TRUE(waitUntil([&] { return ended || !errors.isEmpty(); }, 30000))
        << "no end; reached " << position << " of " << duration;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_NEAR(double(duration), HlsShapes::durationSeconds(shape) * 1000.0, 600.0);
    // The position counts on to the end, across timestamps that begin again, and never goes
    // back: history, resume and the end of a video read it.
    EXPECT_GE(position, (HlsShapes::durationSeconds(shape) - 1) * 1000);
    EXPECT_LE(longestStepBack, 100) << "the position went back";
    // Heard as long as it was seen (the clip's tone runs through it).
    EXPECT_GE(soundSamples, (HlsShapes::kDurationSeconds - HlsShapes::kStartOffsetSeconds - 1) * 44100)
        << "a picture without its sound";
    // On every road a stream starts where its playlist asks.
    if (shape == QLatin1String("xstart") || shape == QLatin1String("masterstart")) {
        EXPECT_GE(firstPosition, HlsShapes::kStartOffsetSeconds * 1000 - 500);
    }
    // The picture never stands still waiting for a playlist, and the end comes with its last
    // frame. (25 frames a second; the bounds leave room for a loaded machine.)
    EXPECT_LE(longestStillMs, 600);
    EXPECT_LE(endMs - lastFrameMs, 600);
    engine->stop();
}

// A live channel whose window moves on, its segments encrypted and their IVs left to their
// numbers: the picture keeps moving on every road, with no error.
TEST_P(LiveTest, AnEncryptedChannelKeepsPlaying)
{
    const Road road = GetParam();
    serveChannel();
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;
    QObject scope;
    QElapsedTimer clock;
    clock.start();
    qint64 lastFrameMs = -1;
    qint64 longestStillMs = 0;
    QObject::connect(item, &mediakit::VideoItem::frameRendered, &scope, [&] {
        if (lastFrameMs >= 0)
            longestStillMs = std::max(longestStillMs, clock.elapsed() - lastFrameMs);
        lastFrameMs = clock.elapsed();
    });
    qint64 position = -1;
    QObject::connect(engine.get(), &IStreamCore::sigPositionChanged, &scope, [&](qint64 p) { position = p; });

    const QString address = playShape(QStringLiteral("live"), road, OrvaMedia::Type_Live);

    ASSERT_TRUE(waitUntil([&] { return (frames > 0 && position >= 0) || !errors.isEmpty(); }, 20000))
        << "no first frame";
    expectOpenedOn(road, address);
    // Past the first window: what plays now came with later playlists.
    const qint64 positionAtStart = position;
    QElapsedTimer watched;
    watched.start();
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty() || watched.elapsed() > 12000; }, 16000));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // The programme moves on with the clock; a stalled channel's stands. (Its frames drawn are
    // the machine's: a starved renderer draws fewer of them, while the still below holds.)
    EXPECT_GE(position - positionAtStart, 10000) << "of the programme played in 12 s";
    // Nor does it stand still while its next segments come, up to the end of the watch. (The
    // bound leaves room for a loaded machine.)
    longestStillMs = std::max(longestStillMs, clock.elapsed() - lastFrameMs);
    EXPECT_LE(longestStillMs, 600);
    // Each segment is fetched once: none thrown away half-way and fetched again. (At the live
    // edge the cache names a segment it has not fetched yet by its origin address, and fetches
    // it for its store as well.)
    if (road != Road::Cache) {
        QStringList fetched;
        for (const testkit::RecordedRequest &request : origin.requests()) {
            if (request.path.startsWith("/shapes/live/seg"))
                fetched << QString::fromUtf8(request.path);
        }
        EXPECT_EQ(fetched.size(), QSet<QString>(fetched.begin(), fetched.end()).size())
            << fetched.join(' ').toStdString();
    }
    engine->stop();
}

// A live playlist's EXT-X-START counts from its end: a channel asking to start one segment from
// its end starts at its last segment on every road, not at the player's, the cache's or the
// proxy's own choice.
class LiveStartTest : public LiveTest
{
};

TEST_P(LiveStartTest, StartsWhereItsPlaylistAsks)
{
    serveChannel("#EXT-X-START:TIME-OFFSET=-" + QByteArray::number(HlsShapes::kLiveSegmentSeconds) + ".0\n");
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;
    playShape(QStringLiteral("live"), GetParam(), OrvaMedia::Type_Live);
    ASSERT_TRUE(waitUntil([&] { return frames > 0 || !errors.isEmpty(); }, 20000)) << "no first frame";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // The first segment anyone fetched is the last one of the first window listed.
    QByteArray firstSegment;
    for (const testkit::RecordedRequest &request : origin.requests()) {
        if (firstSegment.isEmpty() && request.path.startsWith("/shapes/live/seg"))
            firstSegment = request.path;
    }
    ASSERT_GE(firstWindow.load(), 0);
    EXPECT_EQ(firstSegment, "/shapes/live/seg" + QByteArray::number(firstWindow + HlsShapes::kLiveWindow - 1) + ".ts");
    engine->stop();
}

// A stream that cannot be played ends in an error the viewer sees, on every road, and in time;
// never a black picture that waits for ever.
TEST_P(FaultTest, EndsInAnErrorInTime)
{
    const Fault fault = std::get<0>(GetParam());
    const Road road = std::get<1>(GetParam());
    QString shape;
    if (fault == Fault::KeyRefused || fault == Fault::LiveKeyRefused) {
        shape = fault == Fault::KeyRefused ? QStringLiteral("aes") : QStringLiteral("live");
        origin.on("GET", "/shapes/keys/aes.key", testkit::FixtureReply::text(403, "no key for you"));
        origin.on("GET", "/shapes/live/index.m3u8", [this](const testkit::RecordedRequest &) {
            return testkit::FixtureReply::text(200, HlsShapes::livePlaylist(channel.elapsed()));
        });
    } else if (fault == Fault::HugeRange || fault == Fault::LargestRange || fault == Fault::NegativeRange) {
        shape = QStringLiteral("badrange");
        QFile source(HlsShapes::shared().folder() + "/byterange/index.m3u8");
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray playlist = source.readAll().replace("index.ts", "../byterange/index.ts");
        const int at = playlist.indexOf("#EXT-X-BYTERANGE:");
        ASSERT_GE(at, 0);
        const QByteArray range = fault == Fault::HugeRange      ? "100000000000000000000000@1"
                                 : fault == Fault::LargestRange ? "18446744073709551615@18446744073709551615"
                                                                : "-5@0";
        playlist.replace(at, playlist.indexOf('\n', at) - at, "#EXT-X-BYTERANGE:" + range);
        origin.on("GET", "/shapes/badrange/index.m3u8",
                  testkit::FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));
    } else if (fault == Fault::NotMedia) {
        shape = QStringLiteral("ts");
        origin.onPrefix("GET", "/shapes/ts/seg", testkit::FixtureReply::text(200, QByteArray(60000, 'x'), "video/mp2t"));
    } else {
        shape = QStringLiteral("ts");
        origin.onPrefix("GET", "/shapes/ts/seg", testkit::FixtureReply::notFound());
    }
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;
    playShape(shape, road, fault == Fault::LiveKeyRefused ? OrvaMedia::Type_Live : OrvaMedia::Type_Vod);
    // Three failed segments at most, each waited for once: seconds, not the length of the stream.
    EXPECT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 15000)) << "no error";
    EXPECT_FALSE(ended) << "ended as if played to its end";
    EXPECT_EQ(frames, 0);
}

// A playlist from the network that names a local file, for a segment or for its key: no road
// reads that file. The file is a pipe, which shows when anyone opens it to read.
enum class LocalLine { Segment, Key };

class LocalFileTest : public RoadFixture, public ::testing::WithParamInterface<std::tuple<LocalLine, Road>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pipe = folder.filePath(QStringLiteral("local.ts"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        setUpRoad(std::get<1>(GetParam()), "vod_cache_enable");
    }

    // Whether something holds the pipe open for reading right now.
    bool pipeOpened() const
    {
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            return false;
        ::close(writer);
        return true;
    }

    QTemporaryDir folder;
    QString pipe;
};

TEST_P(LocalFileTest, NoRoadReadsIt)
{
    const LocalLine line = std::get<0>(GetParam());
    QFile source(HlsShapes::shared().folder() + (line == LocalLine::Key ? "/aes/index.m3u8" : "/ts/index.m3u8"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray playlist = source.readAll();
    const QByteArray local = QUrl::fromLocalFile(pipe).toEncoded();
    if (line == LocalLine::Key)
        playlist.replace("../keys/aes.key", local);
    else
        playlist.replace("seg1.ts", local);
    origin.on("GET", "/shapes/local/index.m3u8",
              testkit::FixtureReply::text(200, playlist, "application/vnd.apple.mpegurl"));
    origin.onPrefix("GET", "/shapes/local/seg", [](const testkit::RecordedRequest &request) {
        QFile file(HlsShapes::shared().folder() + (request.path.contains("aes") ? "/aes/" : "/ts/")
                   + QString::fromUtf8(request.path.mid(request.path.lastIndexOf('/') + 1)));
        return file.open(QIODevice::ReadOnly) ? testkit::FixtureReply::text(200, file.readAll(), "video/mp2t")
                                              : testkit::FixtureReply::notFound();
    });
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;
    playShape(QStringLiteral("local"), std::get<1>(GetParam()), OrvaMedia::Type_Vod);
    bool opened = false;
    waitUntil(
        [&] {
            opened = opened || pipeOpened();
            return opened || ended || !errors.isEmpty();
        },
        15000);
    EXPECT_FALSE(opened) << "the local file was opened";
    engine->stop();
}

std::string faultCaseName(const ::testing::TestParamInfo<std::tuple<Fault, Road>> &info)
{
    static const char *const names[] = {"keyrefused", "livekeyrefused", "notmedia",     "segmentsgone",
                                        "hugerange",  "largestrange",   "negativerange"};
    return std::string(names[int(std::get<0>(info.param))]) + "_" + nameOf(std::get<1>(info.param));
}

std::vector<QString> shapeNames()
{
    const QStringList names = HlsShapes::names();
    return std::vector<QString>(names.begin(), names.end());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<QString, Road>> &info)
{
    return std::get<0>(info.param).toStdString() + "_" + nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOnEveryRoad, ShapesTest,
                         ::testing::Combine(::testing::ValuesIn(shapeNames()),
                                            ::testing::Values(Road::Direct, Road::Cache, Road::Proxy)),
                         caseName);

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, FaultTest,
                         ::testing::Combine(::testing::Values(Fault::KeyRefused, Fault::LiveKeyRefused, Fault::NotMedia,
                                                              Fault::SegmentsGone, Fault::HugeRange,
                                                              Fault::LargestRange, Fault::NegativeRange),
                                            ::testing::Values(Road::Direct, Road::Cache, Road::Proxy)),
                         faultCaseName);

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, LocalFileTest,
                         ::testing::Combine(::testing::Values(LocalLine::Segment, LocalLine::Key),
                                            ::testing::Values(Road::Direct, Road::Cache, Road::Proxy)),
                         [](const ::testing::TestParamInfo<std::tuple<LocalLine, Road>> &info) {
                             return std::string(std::get<0>(info.param) == LocalLine::Key ? "key_" : "segment_")
                                    + nameOf(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, LiveTest, ::testing::Values(Road::Direct, Road::Cache, Road::Proxy),
                         [](const ::testing::TestParamInfo<Road> &info) { return std::string(nameOf(info.param)); });

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, LiveStartTest, ::testing::Values(Road::Direct, Road::Cache, Road::Proxy),
                         [](const ::testing::TestParamInfo<Road> &info) { return std::string(nameOf(info.param)); });

} // namespace
