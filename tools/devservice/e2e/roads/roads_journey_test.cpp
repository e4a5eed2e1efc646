// Every road the service's switches can choose (straight from the stream's address, through the
// engine's HLS cache, through the HLS proxy child), each played through the real program against
// the emulator for a whole stretch of a live channel, its time shift, a past programme and an
// episode on demand: the picture keeps moving and the position keeps going on every road.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <tuple>

namespace {

struct Road
{
    const char *name;
    const char *cache; // "live_cache_enable" and "vod_cache_enable"
    const char *proxy; // "isUseHlsProxy202207"
};

// The road that played a stream, told from the emulator's request log: libmpv reads the
// playlists itself only on the direct road; past them the cache fetches segments for its store
// with the machine's headers (utid), while the proxy child fetches them without.
class RoadsJourney : public journey::JourneyTest
{
protected:
    // The service's switches that choose `road`, with its adverts off unless a case wants them.
    bool chooseRoad(const Road &road, bool adverts = false)
    {
        QJsonObject keys{
            {"live_cache_enable", road.cache}, {"vod_cache_enable", road.cache}, {"isUseHlsProxy202207", road.proxy}};
        if (!adverts)
            keys.insert("ad_enable", "false");
        return emulator->config(keys);
    }

    // A sampled picture stands still at sample `i` when it drew no frame over the last five.
    static constexpr int kStillSamples = 5;
    static bool stillAt(const QList<QJsonObject> &samples, int i)
    {
        return i >= kStillSamples
               && samples.at(i).value("frames").toInt() == samples.at(i - kStillSamples).value("frames").toInt();
    }

    const char *roadSeen(const QString &playlists, const QString &segments) const
    {
        const auto anyAsked = [this](const QString &prefix, const std::function<bool(const QJsonObject &)> &test) {
            const QJsonArray asked = requests(prefix);
            return std::any_of(asked.begin(), asked.end(), [&](const QJsonValue &r) { return test(r.toObject()); });
        };
        if (requests(playlists).isEmpty())
            return "none";
        if (!anyAsked(playlists, [](const QJsonObject &r) {
                return !r.value("userAgent").toString().contains(QLatin1String("libmpv"));
            }))
            return "direct";
        const bool cached = anyAsked(segments, [](const QJsonObject &r) {
            return r.value("headers").toArray().contains(QStringLiteral("utid"));
        });
        return cached ? "cache" : "proxy";
    }
};

class RoadJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
};

// The whole-programme runs (`scripts/test.sh --long`, ORVA_E2E_LONG=1): each cell watched for
// a minute, the episode sampled over its whole stretch. The default run watches a cell for three
// and a half segments, which shows motion and the position going on with the clock as well: a
// picture that stands still fails it the same.
bool longRun()
{
    return qEnvironmentVariableIntValue("ORVA_E2E_LONG") == 1;
}

// With the controls and the start, a run of a road takes about two minutes (five when each cell
// plays a minute), and up to three more when the shift has to wait for a programme begun
// moments ago.
constexpr int kRoadBoundMs = 630000;
// A sampled stretch of one play, with the start.
constexpr int kSampledBoundMs = 450000;

TEST_P(RoadJourney, EveryKindOfPlayKeepsMovingForAWholeStretch)
{
    const Road road = GetParam();
    ASSERT_TRUE(chooseRoad(road));
    const QString watchMs = qEnvironmentVariable("ORVA_ROADS_WATCH_MS", longRun() ? "60000" : "14000");
    drive({{"WATCH_MS", watchMs}}, kRoadBoundMs);

    for (const char *what : {"live", "shift", "lookBack", "vod"})
        expectMovingPicture(what);
    EXPECT_STREQ(roadSeen("/live/ketu1/", "/seg/ketu1/"), road.name) << trace;
    EXPECT_STREQ(roadSeen("/vod/V1101/", "/vodseg/V1101/"), road.name) << trace;
    // Probed every few seconds while it played: never a still picture under a playing state, and
    // the position goes on with the clock, over the whole stretch.
    QMap<QString, QList<QJsonObject>> watched;
    for (const QJsonObject &w : eventsOf("watch")) {
        EXPECT_TRUE(w.value("moved").toBool()) << journey::compact(w).toStdString();
        watched[w.value("what").toString()].append(w);
    }
    const double stretchMs = watchMs.toDouble();
    for (const char *what : {"live", "lookBack", "vod"}) {
        SCOPED_TRACE(what);
        const QList<QJsonObject> cell = watched.value(what);
        ASSERT_GE(cell.size(), int(stretchMs / 4000) - 1) << trace;
        const double played = cell.last().value("after").toDouble() - cell.first().value("position").toDouble();
        const double clock = cell.last().value("at").toDouble() - cell.first().value("at").toDouble();
        EXPECT_GE(played, 0.8 * clock) << journey::compact(cell.first()).toStdString() << "\n"
                                       << journey::compact(cell.last()).toStdString();
    }
    for (const char *what : {"shift", "liveAfterQuality", "lookBackSeeked", "vodAfterQuality", "vodSeeked"})
        EXPECT_FALSE(watched.value(what).isEmpty()) << what << "\n" << trace;
    // Another quality live and on demand (a past programme offers none), and each seek landed
    // where it was asked.
    int qualities = 0;
    for (const QJsonObject &q : eventsOf("quality"))
        qualities += q.value("from").toString() != q.value("to").toString();
    EXPECT_EQ(qualities, 2) << trace;
    ASSERT_EQ(eventsOf("seeked").size(), 2) << trace;
    for (const QJsonObject &seeked : eventsOf("seeked"))
        EXPECT_GE(seeked.value("position").toDouble(),
                  (seeked.value("fraction").toDouble() - 0.05) * seeked.value("duration").toDouble())
            << trace;
}

// A network slow but fast enough for the stream (each 4-s segment of the episode takes `delay`
// to come), on each road: the pre-roll plays and ends, then the episode plays with its controls,
// without a restart of its own and without saying it is paused.
class SlowNetworkJourney : public RoadsJourney, public ::testing::WithParamInterface<std::tuple<Road, int>>
{
protected:
    SlowNetworkJourney() { driver = QStringLiteral(SLOW_DRIVER); }
};

TEST_P(SlowNetworkJourney, TheEpisodePlaysWithItsControlsAfterItsAdvert)
{
    const Road road = std::get<0>(GetParam());
    const int delayMs = std::get<1>(GetParam());
    ASSERT_TRUE(chooseRoad(road, true));
    ASSERT_TRUE(emulator->pace("/vodseg/V", delayMs));
    // Sampled until the programme has played four segments (past its first frame, its controls
    // and a restart of its own would show by then), or over the whole stretch in the long run.
    drive({{"SAMPLE_MS", "50000"}, {"PLAYED_MS", longRun() ? "0" : "16000"}}, kSampledBoundMs);

    const QList<QJsonObject> samples = eventsOf("sample");
    ASSERT_FALSE(samples.isEmpty()) << trace;
    // The programme's first frame: the first one drawn after the advert was last seen.
    qint64 advertSeen = -1;
    for (const QJsonObject &s : samples) {
        if (s.value("state").toInt() == 24)
            advertSeen = s.value("at").toVariant().toLongLong();
    }
    ASSERT_GE(advertSeen, 0) << trace;
    qint64 programmeFramed = -1;
    int framesBefore = -1;
    QString lastCountdown;
    int sameCountdown = 0;
    for (const QJsonObject &s : samples) {
        const std::string seen = journey::compact(s).toStdString();
        const qint64 at = s.value("at").toVariant().toLongLong();
        const int frames = s.value("frames").toInt();
        EXPECT_FALSE(s.value("title").toString().contains(QStringLiteral("已暂停"))) << seen;
        // The countdown goes on with the advert; it never stands at a number while the programme loads.
        const QString countdown = s.value("countdown").toString();
        sameCountdown = !countdown.isEmpty() && countdown == lastCountdown ? sameCountdown + 1 : 0;
        EXPECT_LE(sameCountdown, 2) << seen;
        lastCountdown = countdown;
        if (at > advertSeen && programmeFramed < 0 && framesBefore >= 0 && frames > framesBefore)
            programmeFramed = at;
        if (at >= advertSeen)
            framesBefore = frames;
        // A second and a half after the programme's first frame, and from then on, it has its controls.
        if (programmeFramed >= 0 && at >= programmeFramed + 1500) {
            EXPECT_EQ(s.value("state").toInt(), 25) << seen;
            EXPECT_EQ(s.value("page").toString(), QStringLiteral("state_media_vod")) << seen;
            EXPECT_TRUE(countdown.isEmpty()) << seen;
            EXPECT_FALSE(s.value("loading").toBool()) << seen;
            EXPECT_GT(s.value("duration").toDouble(), 0) << seen;
            for (const char *control : {"download", "bitrate", "time", "progress"})
                EXPECT_TRUE(s.value(control).toBool()) << control << " " << seen;
        }
    }
    ASSERT_GE(programmeFramed, 0) << trace;
    // Nor for a moment between two samples.
    for (const QJsonObject &e : eventsOf("loading")) {
        if (e.value("at").toVariant().toLongLong() >= programmeFramed + 1500) {
            EXPECT_FALSE(e.value("shown").toBool()) << journey::compact(e).toStdString();
        }
    }
    // Played on: no start again of its own once the programme played.
    const qint64 framedAt =
        journey::timeOf(samples.first()) - samples.first().value("at").toVariant().toLongLong() + programmeFramed;
    for (const QJsonObject &e : eventsOf("state")) {
        const int code = e.value("code").toInt();
        if (journey::timeOf(e) > framedAt + 1500) {
            EXPECT_TRUE(code != 11 && code != 12 && code != 15) << journey::compact(e).toStdString();
        }
    }
    EXPECT_STREQ(roadSeen("/vod/V1101/", "/vodseg/V1101/"), road.name) << trace;
    const QJsonObject motion = named("motion", "end");
    ASSERT_FALSE(motion.isEmpty()) << trace;
    EXPECT_TRUE(motion.value("moved").toBool()) << journey::compact(motion).toStdString();
}

// A past programme from the guide over a slow network (each 4-s segment of the channel takes
// 4 s to come), on the cache and proxy roads: from the click on it until its picture the
// player says it loads, and the programme's time and bar are there from the moment its span is
// known (the guide gives it), not only once the first segments have come.
class SlowLookBackJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
protected:
    SlowLookBackJourney() { driver = QStringLiteral(SLOW_DRIVER); }
};

TEST_P(SlowLookBackJourney, ThePastProgrammeShowsItsWorkAndItsTimeWhileItLoads)
{
    const Road road = GetParam();
    ASSERT_TRUE(chooseRoad(road, true));
    ASSERT_TRUE(emulator->pace("/seg/ketu1/", 4000));
    drive({{"WHAT", "lookBack"}, {"SAMPLE_MS", "60000"}, {"PLAYED_MS", "8000"}}, kSampledBoundMs);

    const QList<QJsonObject> samples = eventsOf("sample");
    ASSERT_FALSE(samples.isEmpty()) << trace;
    // The programme's first frame, and what was shown before it.
    qint64 framedAt = -1;
    const int framesAtClick = samples.first().value("frames").toInt();
    // The sign goes with the player's word that it plays, and the first frame follows it; on a
    // loaded machine one sample a second can fall between the two, but never two in a row.
    int unsignedRun = 0;
    for (const QJsonObject &s : samples) {
        const std::string seen = journey::compact(s).toStdString();
        const qint64 at = s.value("at").toVariant().toLongLong();
        if (framedAt < 0 && s.value("frames").toInt() > framesAtClick)
            framedAt = at;
        if (framedAt < 0) {
            unsignedRun = s.value("loading").toBool() ? 0 : unsignedRun + 1;
            EXPECT_LT(unsignedRun, 2) << "a black picture without a sign of work: " << seen;
        }
        // Two seconds after the click (the play's answer is not slowed) the programme's span is
        // known: its time and bar show from then on.
        if (at >= 2000) {
            EXPECT_GT(s.value("duration").toDouble(), 0) << seen;
            for (const char *control : {"time", "progress"})
                EXPECT_TRUE(s.value(control).toBool()) << control << " " << seen;
        }
    }
    ASSERT_GE(framedAt, 0) << trace;
    EXPECT_STREQ(roadSeen("/shift/ketu1/", "/seg/ketu1/"), road.name) << trace;
}

// The network goes away in mid-play without closing (every further segment held for two
// minutes): on each road the picture that stops is told as a wait at once, and the wait ends in
// the player's error, never in a still picture under a playing state.
class StallJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
protected:
    StallJourney() { driver = QStringLiteral(STALL_DRIVER); }
};

TEST_P(StallJourney, APictureThatStopsIsToldThenEndsInTheError)
{
    const Road road = GetParam();
    ASSERT_TRUE(chooseRoad(road));
    // Sampled until the error has stood for ten seconds (it comes 25-50 s into the hold).
    constexpr int kErrorSamples = 10;
    drive({{"SAMPLE_MS", "75000"}, {"ERROR_SAMPLES", QString::number(kErrorSamples)}}, kSampledBoundMs);

    const QList<QJsonObject> holds = eventsOf("hold");
    ASSERT_EQ(holds.size(), 1) << trace;
    ASSERT_EQ(holds.first().value("result").toString(), QStringLiteral("held")) << trace;
    const QList<QJsonObject> samples = eventsOf("sample");
    constexpr int kPlayError = 21;
    int errorAt = -1;
    for (int i = 0; i < samples.size(); ++i) {
        const QJsonObject &s = samples.at(i);
        const std::string seen = journey::compact(s).toStdString();
        if (s.value("state").toInt() == kPlayError) {
            if (errorAt < 0)
                errorAt = i;
            EXPECT_FALSE(s.value("error").toString().isEmpty() && s.value("code").toString().isEmpty()) << seen;
            continue;
        }
        // Once the error shows it stays: the player does not play on of its own.
        EXPECT_LT(errorAt, 0) << seen;
        const bool still = stillAt(samples, i);
        if (still) {
            EXPECT_TRUE(s.value("loading").toBool()) << "a still picture without a word: " << seen;
        }
    }
    ASSERT_GE(errorAt, 0) << "no error within the samples\n" << journey::compact(samples.last()).toStdString();
    EXPECT_GE(samples.size() - errorAt, kErrorSamples) << "the error was not watched for long\n" << trace;
    EXPECT_STREQ(roadSeen("/vod/V1101/", "/vodseg/V1101/"), road.name) << trace;
    // The held segments were played up to their end before the picture stopped.
    EXPECT_GT(samples.at(errorAt).value("at").toDouble(), 5000) << trace;
}

// A network slower than the stream (each 4-s segment of the episode takes 6 s to come) that
// comes back after a while, on each road: while it is slow the picture stutters, and whenever it
// stands still the player says it is loading; never the play's error, since the segments do
// come; once the network is back the episode plays on by itself.
class TooSlowNetworkJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
protected:
    TooSlowNetworkJourney() { driver = QStringLiteral(STALL_DRIVER); }
};

TEST_P(TooSlowNetworkJourney, ThePlayWaitsWithASignAndGoesOnWhenTheNetworkIsBack)
{
    const Road road = GetParam();
    ASSERT_TRUE(chooseRoad(road));
    ASSERT_TRUE(emulator->pace("/vodseg/V", 6000));
    constexpr int kReleaseMs = 35000;
    drive({{"HOLD", "no"}, {"SAMPLE_MS", "60000"}, {"RELEASE_MS", QString::number(kReleaseMs)}}, kSampledBoundMs);

    const QList<QJsonObject> releases = eventsOf("release");
    ASSERT_EQ(releases.size(), 1) << trace;
    ASSERT_EQ(releases.first().value("result").toString(), QStringLiteral("released")) << trace;
    const double releasedAt = releases.first().value("at").toDouble();
    const QList<QJsonObject> samples = eventsOf("sample");
    ASSERT_GE(samples.size(), 50) << trace;
    QJsonObject atRelease;
    for (int i = 0; i < samples.size(); ++i) {
        const QJsonObject &s = samples.at(i);
        const std::string seen = journey::compact(s).toStdString();
        EXPECT_NE(s.value("state").toInt(), 21) << "the play's error while segments still came: " << seen;
        const bool still = stillAt(samples, i);
        if (still) {
            EXPECT_TRUE(s.value("loading").toBool()) << "a still picture without a word: " << seen;
        }
        if (atRelease.isEmpty() && s.value("at").toDouble() >= releasedAt)
            atRelease = s;
    }
    ASSERT_FALSE(atRelease.isEmpty()) << trace;
    // Back on a good network the episode goes on: 20 s later it has played on and draws again.
    const QJsonObject &last = samples.last();
    ASSERT_GE(last.value("at").toDouble(), releasedAt + 20000) << trace;
    EXPECT_GE(last.value("position").toDouble() - atRelease.value("position").toDouble(), 10000.0)
        << journey::compact(atRelease).toStdString() << "\n"
        << journey::compact(last).toStdString();
    const QJsonObject &before = samples.at(samples.size() - 1 - kStillSamples);
    EXPECT_GT(last.value("frames").toInt(), before.value("frames").toInt())
        << "still at the end: " << journey::compact(last).toStdString();
    EXPECT_STREQ(roadSeen("/vod/V1101/", "/vodseg/V1101/"), road.name) << trace;
}

// An episode that ends after a click on the bar just before its end, with its adverts and the
// quality 流畅 chosen: the next episode follows on every road, and 下一集 asks for the one after.
class EpisodeEndJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
protected:
    EpisodeEndJourney() { driver = QStringLiteral(EPISODE_END_DRIVER); }
};

TEST_P(EpisodeEndJourney, TheNextEpisodeFollowsAnEndReachedByAClickNearItAndNextAsksForTheOneAfter)
{
    const Road road = GetParam();
    ASSERT_TRUE(chooseRoad(road, true));
    drive({}, kSampledBoundMs);

    EXPECT_EQ(eventsOf("quality").value(0).value("to").toString(), QStringLiteral("流畅")) << trace;
    ASSERT_FALSE(eventsOf("nearEnd").isEmpty()) << trace;
    EXPECT_FALSE(eventsOf("next").isEmpty()) << trace;
    // 第3集 is for members: its offer shows, in place of a black picture.
    EXPECT_FALSE(eventsOf("nextByButton").isEmpty()) << trace;
    EXPECT_STREQ(roadSeen("/vod/V1102/", "/vodseg/V1102/"), road.name) << trace;
}

// The quality menu, live and on demand, with the X display's pointer and a logged-in viewer: in
// each stretch the player shows a label, the emulator serves the segments of that label's
// variant and of no other; the quality chosen on one episode is the next one's.
class QualityJourney : public RoadsJourney, public ::testing::WithParamInterface<Road>
{
protected:
    QualityJourney() { driver = QStringLiteral(QUALITY_DRIVER); }

    // The variants whose segments under the prefix were served between the two times.
    QStringList variantsServed(const QString &prefix, qint64 from, qint64 to) const
    {
        QStringList out;
        for (const auto &entry : requests(prefix)) {
            const QJsonObject r = entry.toObject();
            const qint64 at = r.value("time").toVariant().toLongLong();
            const QString variant = r.value("path").toString().mid(prefix.size()).section('/', 0, 0);
            if (at >= from && at <= to && !out.contains(variant))
                out << variant;
        }
        out.sort();
        return out;
    }
    // The requests under the prefix from some seconds before the stretch to its end, each with its
    // time from the stretch's start, for a failure's report.
    QString servedAround(const QString &prefix, qint64 from, qint64 to) const
    {
        QStringList lines;
        for (const auto &entry : requests(prefix)) {
            const QJsonObject r = entry.toObject();
            const qint64 at = r.value("time").toVariant().toLongLong();
            if (at >= from - 15000 && at <= to)
                lines << QStringLiteral("%1 ms %2").arg(at - from).arg(r.value("path").toString());
        }
        return lines.join('\n');
    }
    // Drives the menu live and on demand; then, in each stretch named, the player showed the label
    // (when one is given) and the emulator served the segments of that label's variant alone.
    struct Stretch
    {
        const char *what;
        const char *label; // what the viewer chose; empty for the label a play opens with
        const char *segments;
    };
    void expectOwnVariants(const std::vector<Stretch> &stretches)
    {
        const Road road = GetParam();
        ASSERT_TRUE(chooseRoad(road));
        ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
        drive({}, kSampledBoundMs);

        // The emulator's variants, as its quality table names them.
        const QMap<QString, QString> variantOf{{"流畅", "ld"}, {"标清", "std"}, {"高清", "hd"}};
        for (const Stretch &expected : stretches) {
            SCOPED_TRACE(expected.what);
            const QJsonObject stretch = named("stretch", expected.what);
            ASSERT_FALSE(stretch.isEmpty()) << trace;
            EXPECT_TRUE(stretch.value("moved").toBool()) << "the picture stood still at the stretch's end\n" << trace;
            const QString label = stretch.value("label").toString();
            if (*expected.label) {
                EXPECT_EQ(label, QString::fromUtf8(expected.label)) << trace;
            }
            ASSERT_TRUE(variantOf.contains(label)) << label.toStdString();
            const QString prefix = QString::fromLatin1(expected.segments);
            const qint64 from = stretch.value("from").toVariant().toLongLong();
            const qint64 to = stretch.value("to").toVariant().toLongLong();
            const QStringList own{variantOf.value(label)};
            // A road that fetched segments ahead at the switch (the proxy starts the new variant
            // some segments back) may fetch none within the stretch: the variant has then been
            // served since the viewer chose it, and only it within the stretch.
            const QJsonObject chosen = named("choose", expected.what);
            const qint64 since = chosen.isEmpty() ? from : chosen.value("t").toVariant().toLongLong();
            const QStringList during = variantsServed(prefix, from, to);
            const std::string served = servedAround(prefix, from, to).toStdString();
            EXPECT_TRUE(during.isEmpty() || during == own)
                << label.toStdString() << "; served from 15 s before the stretch to its end:\n"
                << served;
            EXPECT_TRUE(variantsServed(prefix, since, to).contains(own.first()))
                << label.toStdString() << "; served from 15 s before the stretch to its end:\n"
                << served;
        }
    }
};

TEST_P(QualityJourney, EveryLabelPlaysItsOwnVariantAndTheNextEpisodeKeepsTheChoice)
{
    // Ketu-1 opens on 流畅, the first of its list, which the master offered to a logged-in viewer
    // leaves out: it is asked for alone.
    expectOwnVariants({{"live", "流畅", "/seg/ketu1/"},
                       {"live0", "标清", "/seg/ketu1/"},
                       {"live1", "高清", "/seg/ketu1/"},
                       {"live2", "流畅", "/seg/ketu1/"},
                       {"vodChosen", "流畅", "/vodseg/V1101/"},
                       {"nextEpisode", "流畅", "/vodseg/V1102/"}});
}

// The origin answers the live channel's segments badly, at the start of the play or steadily all
// along it: on each road the first frame comes within the driver's bound (a bad answer costs
// seconds, not the half minute of a demuxer's own retry), the picture moves, and it goes on
// moving; never a still picture under a playing state, never the play's error.
struct Faulting
{
    const char *what;    // "live" or "vod"
    const char *pattern; // "start" or "steady"
};

class BadSegmentJourney : public RoadsJourney, public ::testing::WithParamInterface<std::tuple<Road, Faulting>>
{
protected:
    BadSegmentJourney() { driver = QStringLiteral(BAD_SEGMENTS_DRIVER); }
};

TEST_P(BadSegmentJourney, ThePictureComesWithinSecondsAndMovesOn)
{
    const Road road = std::get<0>(GetParam());
    const Faulting faulting = std::get<1>(GetParam());
    const QString what = QString::fromLatin1(faulting.what);
    const bool vod = what == QLatin1String("vod");
    const QString segments = vod ? QStringLiteral("/vodseg/V1101/") : QStringLiteral("/seg/ketu1/");
    ASSERT_TRUE(chooseRoad(road));
    drive({{"WHAT", what}, {"PATTERN", faulting.pattern}, {"FRAME_BOUND_MS", "7000"}, {"SAMPLE_MS", "30000"}},
          kSampledBoundMs);

    expectMovingPicture(what);
    // The bound is the driver's; the figure itself is what a change to the start is judged by.
    const qint64 clicked = journey::timeOf(named("click", what));
    const QJsonObject frame = firstAfter("frame", clicked);
    if (!frame.isEmpty())
        RecordProperty("first_frame_ms", int(journey::timeOf(frame) - clicked));
    EXPECT_STREQ(vod ? roadSeen("/vod/V1101/", "/vodseg/V1101/") : roadSeen("/live/ketu1/", "/seg/ketu1/"), road.name)
        << trace;
    int faulted = 0;
    for (const auto &r : requests(segments))
        faulted += r.toObject().value("verdict").toString().contains(QLatin1String("fault"));
    EXPECT_GE(faulted, std::string(faulting.pattern) == "start" ? 3 : 4) << trace;
    const QList<QJsonObject> samples = eventsOf("sample");
    ASSERT_GE(samples.size(), 25) << trace;
    constexpr int kPlayError = 21;
    // Moving: frames drawn within every five seconds of the samples.
    for (int i = 0; i < samples.size(); ++i) {
        const QJsonObject &s = samples.at(i);
        const std::string seen = journey::compact(s).toStdString();
        EXPECT_NE(s.value("state").toInt(), kPlayError) << seen;
        if (i >= kStillSamples) {
            EXPECT_GT(s.value("frames").toInt(), samples.at(i - kStillSamples).value("frames").toInt()) << seen;
        }
    }
}

// The proxy child ends (killed by its id) while the episode plays through it: the program's log
// tells how it ended, and the play comes back through a new child where it was, never a still
// picture under a playing state.
class ProxyLossJourney : public RoadsJourney
{
protected:
    ProxyLossJourney() { driver = QStringLiteral(STALL_DRIVER); }

    // The program's HLS proxy child, or 0.
    static qint64 proxyChildOf(qint64 parent)
    {
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &entry : entries) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!number || !stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
                continue;
            // "pid (comm) S ppid ...": the parent follows the state after the last ')'.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && rest.at(1).toLongLong() == parent
                && cmdline.readAll().contains("-childType=hlsProxy"))
                return pid;
        }
        return 0;
    }
};

TEST_F(ProxyLossJourney, APlayWhoseProxyChildIsKilledComesBack)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"},
                                  {"live_cache_enable", "true"},
                                  {"vod_cache_enable", "true"},
                                  {"isUseHlsProxy202207", "1"}}));
    program = std::make_unique<programe2e::ProgramRun>(
        user, QStringLiteral(ORVA_PROGRAM), driver,
        QMap<QString, QString>{{"ORIGIN", emulator->origin()}, {"HOLD", "no"}, {"SAMPLE_MS", "40000"}});
    ASSERT_FALSE(program->waitForEvent("hold", -1, journey::kDriverBoundMs).isEmpty())
        << programe2e::trace(program->events());
    // A few seconds into the play, the child goes.
    QThread::msleep(4000);
    const qint64 child = proxyChildOf(program->pid());
    ASSERT_GT(child, 0);
    program->expectProxyChildEnds();
    ASSERT_EQ(::kill(pid_t(child), SIGKILL), 0);
    ASSERT_TRUE(program->waitForEnd(kSampledBoundMs));
    events = program->events();
    trace = programe2e::trace(events);
    ASSERT_EQ(events.last().value("event").toString(), QStringLiteral("done")) << trace;

    EXPECT_FALSE(
        program->outputLines(QStringLiteral("hls proxy child %1 ended: killed by signal 9").arg(child)).isEmpty())
        << program->outputTail(60).join('\n').toStdString();
    EXPECT_STREQ(roadSeen("/vod/V1101/", "/vodseg/V1101/"), "proxy") << trace;
    const QList<QJsonObject> samples = eventsOf("sample");
    ASSERT_GE(samples.size(), 35) << trace;
    constexpr int kPlayError = 21;
    for (int i = 0; i < samples.size(); ++i) {
        const QJsonObject &s = samples.at(i);
        const std::string seen = journey::compact(s).toStdString();
        const bool error = s.value("state").toInt() == kPlayError;
        EXPECT_FALSE(error) << seen;
        const bool still = stillAt(samples, i);
        EXPECT_FALSE(still && !error && !s.value("loading").toBool()) << "a still picture without a word: " << seen;
    }
    // Back where it was and on: the last ten seconds moved, beyond the position of the kill.
    const QJsonObject &last = samples.last();
    EXPECT_GT(last.value("frames").toInt(), samples.at(samples.size() - 11).value("frames").toInt()) << trace;
    EXPECT_GT(last.value("position").toDouble(), samples.at(4).value("position").toDouble()) << trace;
    EXPECT_NE(proxyChildOf(program->pid()), 0);
}

const auto kRoads =
    ::testing::Values(Road{"direct", "false", "0"}, Road{"cache", "true", "0"}, Road{"proxy", "true", "1"});

std::string roadName(const ::testing::TestParamInfo<Road> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, StallJourney, kRoads, roadName);
INSTANTIATE_TEST_SUITE_P(OnEveryRoad, TooSlowNetworkJourney, kRoads, roadName);
INSTANTIATE_TEST_SUITE_P(OnEveryRoad, EpisodeEndJourney, kRoads, roadName);
INSTANTIATE_TEST_SUITE_P(OnEveryRoad, QualityJourney, kRoads, roadName);
// The roads of the trial by hand.
INSTANTIATE_TEST_SUITE_P(SlowRoads, SlowLookBackJourney,
                         ::testing::Values(Road{"cache", "true", "0"}, Road{"proxy", "true", "1"}), roadName);

INSTANTIATE_TEST_SUITE_P(Paced, SlowNetworkJourney, ::testing::Combine(kRoads, ::testing::Values(2500, 900)),
                         [](const ::testing::TestParamInfo<std::tuple<Road, int>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::to_string(std::get<1>(info.param)) + "ms";
                         });

INSTANTIATE_TEST_SUITE_P(Faulted, BadSegmentJourney,
                         ::testing::Combine(kRoads,
                                            ::testing::Values(Faulting{"live", "start"}, Faulting{"live", "steady"},
                                                              Faulting{"vod", "start"})),
                         [](const ::testing::TestParamInfo<std::tuple<Road, Faulting>> &info) {
                             const Faulting f = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" + f.what + "_" + f.pattern;
                         });

INSTANTIATE_TEST_SUITE_P(OnEveryRoad, RoadJourney, kRoads, roadName);

} // namespace
