// A seek in an on-demand stream whose timestamps begin again after a discontinuity (an advert cut
// in from another encoder) lands where the viewer asked, on every road: the picture moves on from
// there, the position counts on from there, and the play lasts what was left of it.
#include "StreamCore/tests/shapes/roadfixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

using shapestest::nameOf;
using shapestest::Road;
using testkit::HlsShapes;
using testkit::waitUntil;

namespace {

// Where a target lies in a shape, taken from its layout rather than from fixed seconds, so that
// a target stays in the run of segments it was meant for whatever the clip's length: a second
// or two into the programme, into the advert, or into the programme after it.
enum class Mark { Start, Advert, AfterAdvert };

struct Target
{
    Mark mark;
    qint64 afterMs;
};

qint64 milliseconds(const Target &t)
{
    const int mark = t.mark == Mark::Start    ? 0
                     : t.mark == Mark::Advert ? HlsShapes::kAdvertStartSeconds
                                              : HlsShapes::kAdvertStartSeconds + HlsShapes::kAdvertSeconds;
    return qint64(mark) * 1000 + t.afterMs;
}

struct SeekCase
{
    const char *name;
    const char *shape;
    std::vector<Target> targets; // one after another; then the play runs to its end
};

// "discontinuity": the programme's first half, then an advert whose clock begins again.
// "advert": the programme's first half, the advert, the rest of the programme.
const SeekCase kCases[] = {
    {"intothesecondhalf", "discontinuity", {{Mark::Advert, 1000}}},
    {"pasttheadvert", "advert", {{Mark::AfterAdvert, 1000}}},
    {"intotheadvert", "advert", {{Mark::Advert, 1000}}},
    {"backbeforetheadvert", "advert", {{Mark::AfterAdvert, 1000}, {Mark::Start, 1000}, {Mark::AfterAdvert, 2000}}},
};

constexpr qint64 kSegmentMs = qint64(HlsShapes::kSegmentSeconds) * 1000;

class SeekTest : public shapestest::RoadFixture, public ::testing::WithParamInterface<std::tuple<int, Road>>
{
protected:
    void SetUp() override { setUpRoad(std::get<1>(GetParam()), "vod_cache_enable"); }
};

TEST_P(SeekTest, LandsWhereAsked)
{
    const SeekCase &c = kCases[std::get<0>(GetParam())];
    const QString shape = QString::fromLatin1(c.shape);
    const qint64 length = qint64(HlsShapes::durationSeconds(shape)) * 1000;
    ASSERT_NO_FATAL_FAILURE(startEngine());
    if (HasFatalFailure())
        return;
    QObject scope;
    QElapsedTimer clock;
    clock.start();
    qint64 position = -1;
    qint64 duration = 0;
    qint64 endMs = -1;
    QObject::connect(engine.get(), &IStreamCore::sigPositionChanged, &scope, [&](qint64 p) { position = p; });
    QObject::connect(engine.get(), &IStreamCore::sigDurationChanged, &scope, [&](qint64 d) { duration = d; });
    QObject::connect(engine.get(), &IStreamCore::sigEnd, &scope, [&] { endMs = clock.elapsed(); });

    playShape(shape, std::get<1>(GetParam()), OrvaMedia::Type_Vod);
    ASSERT_TRUE(waitUntil([&] { return frames >= 10 || !errors.isEmpty(); }, 20000)) << "no first frames";
    ASSERT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();

    qint64 target = 0;
    qint64 landedMs = 0;
    for (size_t i = 0; i < c.targets.size(); ++i) {
        target = milliseconds(c.targets[i]);
        const int framesBefore = frames;
        engine->seek(target);
        // Ten new frames (0.4 s of picture) after the seek: the position is the one asked for.
        ASSERT_TRUE(waitUntil([&] { return frames >= framesBefore + 10 || ended || !errors.isEmpty(); }, 15000))
            << "no picture after the seek to " << target << "; position " << position;
        ASSERT_FALSE(ended) << "the seek to " << target << " ended the play; position " << position;
        ASSERT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        landedMs = clock.elapsed();
        const qint64 landedAt = position;
        EXPECT_GT(landedAt, target - kSegmentMs) << "the seek to " << target;
        EXPECT_LT(landedAt, target + kSegmentMs) << "the seek to " << target;
        if (i + 1 == c.targets.size())
            break;
        // It counts on from there while the picture moves.
        QElapsedTimer watch;
        watch.start();
        waitUntil([&] { return watch.elapsed() >= 1000 || ended; }, 2000);
        EXPECT_GE(position, landedAt + 500) << "the position stood after the seek to " << target;
    }
    // What was left plays to its end, in its time, and the position ends at the length.
    const qint64 left = length - target;
    ASSERT_TRUE(waitUntil([&] { return ended || !errors.isEmpty(); }, left + 15000)) << "no end; reached " << position;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_GE(position, length - 1000) << "the position at the end";
    EXPECT_GE(endMs - landedMs, left - 1500) << "the play ended before what was left of it had played";
    EXPECT_NEAR(double(duration), double(length), 600.0);
    engine->stop();
}

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, SeekTest,
                         ::testing::Combine(::testing::Range(0, int(sizeof(kCases) / sizeof(kCases[0]))),
                                            ::testing::Values(Road::Direct, Road::Cache, Road::Proxy)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Road>> &info) {
                             return std::string(kCases[std::get<0>(info.param)].name) + "_"
                                    + nameOf(std::get<1>(info.param));
                         });

} // namespace
