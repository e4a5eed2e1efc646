/*
 * Tests OrvaMediaPlayer, the layer between the manager and the stream engine, against a fake
 * engine that records its calls. Commands go down through the wrapper and are read back with
 * take(); engine signals are emitted by hand and the wrapper's own signals are counted with spies.
 * The engine is shared through getStreamCore, so the fixture has to leave none behind for the next
 * test. The wrapper also keeps state between calls, such as the current media, the last command,
 * the user's sound settings and the last buffer progress, and most tests probe how that state
 * filters or changes what passes.
 */
#include "Common/tests/servicefixture.h"
#include "OrvaPlayer/orvamediaplayer.h"
#include "OrvaPlayer/p2pcreateurlthread.h"
#include "OrvaPlayer/tests/fakestreamcore.h"

#include <QPointer>
#include <QSignalSpy>
#include <memory>

namespace {

// The type is an int so that a value outside the enum, such as 9, can be passed as well.
std::shared_ptr<OrvaMedia> media(int type, qint64 durationMs = 0, const QString &url = QStringLiteral("http://127.0.0.1:9/a.m3u8"))
{
    auto m = std::make_shared<OrvaMedia>();
    m->type = static_cast<OrvaMedia::Type>(type);
    m->duration = durationMs;
    OrvaMediaSlice s;
    s.url = url;
    m->slices << s;
    return m;
}

// A wrapper on a fake engine that the wrapper itself makes through the engine maker, so the
// real set-up road (look up, make, init, publish) runs.
class EngineWrapperTest : public servicetest::ServiceTest
{
protected:
    // The maker is set before any wrapper exists, since constructing a wrapper already makes the
    // engine.
    void SetUp() override
    {
        ServiceTest::SetUp();
        OrvaMediaPlayer::setEngineMaker([this]() -> IStreamCore * {
            ++made;
            auto *engine = new FakeStreamCore;
            // Runs during the engine's init and notes what other code would find published at that
            // moment.
            engine->onInit = [this] { publishedAtInit = getStreamCore(); };
            return engine;
        });
    }

    // The wrapper goes first, then the maker, whose lambda holds this fixture's address and must
    // not outlive it. An engine still published is destroyed last, so that the next test starts
    // without one.
    void TearDown() override
    {
        wrapper.reset();
        OrvaMediaPlayer::setEngineMaker(nullptr);
        IStreamCore *left = getStreamCore();
        destoryStreamCore(left);
        ServiceTest::TearDown();
    }

    FakeStreamCore *makeWrapper()
    {
        wrapper = std::make_unique<OrvaMediaPlayer>();
        return engine();
    }
    FakeStreamCore *engine() const { return static_cast<FakeStreamCore *>(wrapper->engine()); }

    int made = 0;
    // A non-null marker that is never dereferenced. Only a run of the init hook can turn it into
    // nullptr, so the later check proves both that the hook ran and that nothing was published
    // yet.
    IStreamCore *publishedAtInit = reinterpret_cast<IStreamCore *>(1);
    std::unique_ptr<OrvaMediaPlayer> wrapper;
};

// One engine serves all wrappers, but any wrapper's destruction ends it for the others too. The
// settings are read when an engine is made, not when a wrapper joins an existing one.
TEST_F(EngineWrapperTest, MakesInitialisesThenPublishesOneSharedEngine)
{
    useMain(QJsonObject{{"adaptive_bitrate", "ignore_time_up:15;CRITICAL_BUFFER_DOWN:0.5"}});
    FakeStreamCore *engine = makeWrapper();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(made, 1);
    // Initialised before anyone else could find it.
    EXPECT_EQ(publishedAtInit, nullptr);
    EXPECT_EQ(getStreamCore(), engine);
    ASSERT_EQ(engine->inits.size(), 1);
    // Times are written in seconds and stored in milliseconds, 15 becoming 15000; buffer levels
    // are plain fractions.
    EXPECT_EQ(engine->inits[0].ignoreTimeUp, 15000);
    EXPECT_FLOAT_EQ(engine->inits[0].criticalBufferDown, 0.5f);

    // A second wrapper shares it without reading the settings or initialising again.
    useMain(QJsonObject{{"adaptive_bitrate", "ignore_time_up:99"}});
    auto second = std::make_unique<OrvaMediaPlayer>();
    EXPECT_EQ(second->engine(), engine);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine->inits.size(), 1);

    // Destroying one wrapper destroys the engine; the other must not use it any more.
    QPointer<IStreamCore> watch(engine);
    wrapper.reset();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(getStreamCore(), nullptr);
    EXPECT_EQ(second->engine(), nullptr);
    // With its engine gone the second wrapper must ignore commands and return empty results
    // instead of using the old pointer.
    second->play(media(OrvaMedia::Type_Live));
    second->setVolume(10);
    EXPECT_TRUE(second->getBitrateInfos().isEmpty());
    second.reset();

    // A later wrapper makes and initialises a fresh engine with the settings of its time.
    FakeStreamCore *fresh = makeWrapper();
    EXPECT_EQ(made, 2);
    ASSERT_EQ(fresh->inits.size(), 1);
    // The value 99 was set before the second wrapper but takes effect only now, as 99000, because
    // only a new engine reads it.
    EXPECT_EQ(fresh->inits[0].ignoreTimeUp, 99000);
}

// Pins the tolerant grammar of the setting: entries split at semicolons, name and value at a
// colon. Names ignore case and outer blanks, empty pieces are skipped, and a name without a value
// keeps the default. Only the first value counts, so "9:99" gives 9000; text that is no number
// gives 0; a repeated name takes the last value.
TEST(AdaptiveBitrateText, ParsedIntoTheSettingsRecord)
{
    struct Case
    {
        const char *text;
        OrvaMediaPlayerSettings expected;
    };
    // Builds an expected record from the defaults, so that each row states only the fields that
    // differ.
    auto with = [](std::function<void(OrvaMediaPlayerSettings &)> edit) {
        OrvaMediaPlayerSettings s;
        edit(s);
        return s;
    };
    const OrvaMediaPlayerSettings defaults;
    const Case cases[] = {
        {"", defaults},
        {"Ignore_Time_Up:7", with([](auto &s) { s.ignoreTimeUp = 7000; })},
        {"test_time_down", defaults},
        {";;critical_buffer_up:0.75;;", with([](auto &s) { s.criticalBufferUp = 0.75f; })},
        {"ignore_time_up:15; test_time_up:5", with([](auto &s) { s.ignoreTimeUp = 15000; })},
        {"  test_time_up:5  ", with([](auto &s) { s.testTimeUp = 5000; })},
        {"ignore_time_down:9:99;test_time_down:x", with([](auto &s) { s.ignoreTimeDown = 9000; s.testTimeDown = 0; })},
        {"critical_buffer_down:abc;unknown:5;extra_parameter:7", with([](auto &s) { s.criticalBufferDown = 0; })},
        {"test_time_up:1;TEST_TIME_UP:2", with([](auto &s) { s.testTimeUp = 2000; })},
        {"::ignore_time_up::3", with([](auto &s) { s.ignoreTimeUp = 3000; })},
    };
    for (const Case &c : cases) {
        OrvaMediaPlayerSettings got;
        OrvaMediaPlayer::parseAdaptiveBitrate(got, QString::fromUtf8(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(got.ignoreTimeUp, c.expected.ignoreTimeUp);
        EXPECT_EQ(got.ignoreTimeDown, c.expected.ignoreTimeDown);
        EXPECT_EQ(got.testTimeUp, c.expected.testTimeUp);
        EXPECT_EQ(got.testTimeDown, c.expected.testTimeDown);
        EXPECT_FLOAT_EQ(got.criticalBufferUp, c.expected.criticalBufferUp);
        EXPECT_FLOAT_EQ(got.criticalBufferDown, c.expected.criticalBufferDown);
        // No text may change this field, not even an entry that names it, as one row does.
        EXPECT_EQ(got.extraParameter, 50);
    }
}

// An advert is unmuted even if the user has muted the programme. The user's mute and volume are
// remembered apart from what the engine has at the moment, and come back with the next programme.
TEST_F(EngineWrapperTest, AdvertsPlayAtFullSoundWhileTheProgrammeKeepsTheUsersChoice)
{
    FakeStreamCore *e = makeWrapper();
    wrapper->setVolume(30);
    wrapper->setMute(true);
    // take() hands over the recorded commands and empties the record, so each check below covers
    // only the calls since the last one.
    e->take();

    auto advert = media(OrvaMedia::Type_Ad);
    wrapper->play(advert);
    // Only the first three commands are compared, because their order matters here: stop the old
    // media, then set the sound.
    EXPECT_EQ(e->take().mid(0, 3), (QStringList{"stop", "setMute:0", "setVolume:30"}));

    // What the user changes during the advert reaches the engine but is not the user's choice.
    wrapper->setMute(false);
    wrapper->setVolume(90);
    // Unmuting sends nothing, since the advert is already unmuted; only the volume reaches the
    // engine.
    EXPECT_EQ(e->take(), (QStringList{"setVolume:90"}));

    // The engine moves on to the programme: the user's mute and volume come back.
    auto programme = media(OrvaMedia::Type_Live);
    emit e->sigMediaChanged(programme);
    EXPECT_EQ(e->take(), (QStringList{"setMute:1", "setVolume:30"}));

    // A programme played directly: muted, and the volume left alone while muted.
    wrapper->play(media(OrvaMedia::Type_Vod));
    QStringList calls = e->take();
    EXPECT_EQ(calls.mid(0, 2), (QStringList{"stop", "setMute:1"}));
    // While muted no volume is sent at start; once the user unmutes, the next play sends 30 again,
    // as the last lines show.
    EXPECT_FALSE(calls.contains("setVolume:30"));
    EXPECT_EQ(calls.count("play"), 1);
    EXPECT_EQ(calls.last(), "setAspectRatio:1:0");

    wrapper->setMute(false);
    e->take();
    wrapper->play(media(OrvaMedia::Type_Vod));
    EXPECT_EQ(e->take().mid(0, 3), (QStringList{"stop", "setMute:0", "setVolume:30"}));
}

// An end signal from a stream that should not end is turned into an error event. Adverts and VOD
// always end normally. Live ends normally from 120000 ms on, so 119999 is the last failing value;
// a look-back of 300000 ends, while one of 60000 counts as still live.
TEST_F(EngineWrapperTest, EndOfMediaByTypeAndDuration)
{
    struct Case
    {
        int type;
        qint64 duration;
        const char *eventText; // null: a normal end
    };
    const Case cases[] = {
        {OrvaMedia::Type_Ad, 5000, nullptr},
        {OrvaMedia::Type_Vod, 1000, nullptr},
        {OrvaMedia::Type_Live, 120000, nullptr},
        {OrvaMedia::Type_LookBack, 300000, nullptr},
        {OrvaMedia::Type_Live, 119999, "Live type receive end message"},
        {OrvaMedia::Type_TimeShift, 0, "Timeshift type receive end message"},
        {OrvaMedia::Type_LookBack, 60000, "Lookback type media with live stream receive end message"},
        {OrvaMedia::Type_LookBackSeek, 60000, "Lookback type media with live stream receive end message"},
        {9, 0, "Unknown type media receive end message"},
    };
    FakeStreamCore *e = makeWrapper();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Playing makes this the current media, whose type and duration decide the meaning of the
        // end signal below.
        wrapper->play(media(c.type, c.duration));
        QSignalSpy ends(wrapper.get(), &IOrvaMediaPlayer::sigEnd);
        QSignalSpy events(wrapper.get(), &IOrvaMediaPlayer::sigEventError);
        emit e->sigEnd();
        if (!c.eventText) {
            EXPECT_EQ(ends.count(), 1);
            EXPECT_EQ(events.count(), 0);
        } else {
            EXPECT_EQ(ends.count(), 0);
            ASSERT_EQ(events.count(), 1);
            const OrvaError error = events[0][0].value<OrvaError>();
            // All these cases share one error type, so only the message tells them apart.
            EXPECT_EQ(error.getErrType(), 1036);
            EXPECT_EQ(error.getErrMsg(), QString::fromUtf8(c.eventText));
        }
    }
}

// Before the first play there is no media to judge the end by, so the signal is swallowed: neither
// a normal end nor an error event.
TEST_F(EngineWrapperTest, NoEndWithoutACurrentMedia)
{
    FakeStreamCore *e = makeWrapper();
    QSignalSpy ends(wrapper.get(), &IOrvaMediaPlayer::sigEnd);
    QSignalSpy events(wrapper.get(), &IOrvaMediaPlayer::sigEventError);
    emit e->sigEnd();
    EXPECT_EQ(ends.count() + events.count(), 0);
}

// The engine sends the same sigStop for every kind of stop, so the wrapper goes by its last
// command: stop gives sigStopped, endLookBack gives sigEnd, and stopNoReturn and a pause give
// neither. Over the four commands sigStopping is raised three times.
TEST_F(EngineWrapperTest, StopReportFollowsTheLastCommand)
{
    FakeStreamCore *e = makeWrapper();
    QSignalSpy stopped(wrapper.get(), &IOrvaMediaPlayer::sigStopped);
    QSignalSpy ends(wrapper.get(), &IOrvaMediaPlayer::sigEnd);
    QSignalSpy stopping(wrapper.get(), &IOrvaMediaPlayer::sigStopping);
    wrapper->stop();
    emit e->sigStop();
    wrapper->endLookBack();
    emit e->sigStop();
    wrapper->stopNoReturn();
    emit e->sigStop();
    wrapper->togglePause(true);
    emit e->sigStop();
    EXPECT_EQ(stopping.count(), 3);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(ends.count(), 1);
}

// Failures of a queued media are passed on for live alone; other types and a null media are
// dropped. The live media arrives as the same object, so the receiver can retry it.
TEST_F(EngineWrapperTest, NextMediaErrorOnlyForLive)
{
    FakeStreamCore *e = makeWrapper();
    QSignalSpy errors(wrapper.get(), &IOrvaMediaPlayer::sigNextMediaError);
    for (int type : {int(OrvaMedia::Type_Ad), int(OrvaMedia::Type_TimeShift), int(OrvaMedia::Type_LookBack),
                     int(OrvaMedia::Type_LookBackSeek), int(OrvaMedia::Type_Vod)})
        emit e->sigNextMediaError(media(type));
    emit e->sigNextMediaError(nullptr);
    EXPECT_EQ(errors.count(), 0);
    auto live = media(OrvaMedia::Type_Live);
    emit e->sigNextMediaError(live);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].value<std::shared_ptr<OrvaMedia>>(), live);
}

// When the stream opens, the wrapper looks up the engine's current index in its list and reports
// that variant's frame rate and bitrate.
TEST_F(EngineWrapperTest, BitrateAndFrameRateReports)
{
    FakeStreamCore *e = makeWrapper();
    OrvaMediaBitrateInfo low{800000, 24, "640x360"};
    OrvaMediaBitrateInfo high{2500000, 30, "1280x720"};
    e->bitrates = {low, high};
    wrapper->play(media(OrvaMedia::Type_Live));

    struct Case
    {
        int index;
        QList<uint32_t> frames;
        QList<uint64_t> bitrates;
    };
    const Case cases[] = {
        {1, {30}, {2500000}},
        {2, {25}, {500000}}, // beyond the list
        {-1, {}, {}},        // nothing known yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        e->currentBitrate = c.index;
        QSignalSpy loaded(wrapper.get(), &IOrvaMediaPlayer::sigLoaded);
        QSignalSpy frames(wrapper.get(), &IOrvaMediaPlayer::sigEncodedFramerateChanged);
        QSignalSpy bitrates(wrapper.get(), &IOrvaMediaPlayer::sigBitrateChanged);
        emit e->sigOpen();
        EXPECT_EQ(loaded.count(), 1);
        QList<uint32_t> gotFrames;
        for (const auto &args : frames)
            gotFrames << args[0].value<uint32_t>();
        QList<uint64_t> gotBitrates;
        for (const auto &args : bitrates)
            gotBitrates << args[0].value<uint64_t>();
        EXPECT_EQ(gotFrames, c.frames);
        EXPECT_EQ(gotBitrates, c.bitrates);
    }

    // A switch reports success only for the index asked for; the bitrate in any case.
    wrapper->changeBitrate(1);
    QSignalSpy success(wrapper.get(), &IOrvaMediaPlayer::sigChangeBitrateSuccess);
    QSignalSpy bitrates(wrapper.get(), &IOrvaMediaPlayer::sigBitrateChanged);
    emit e->sigChangeBitrateSuccess(1);
    emit e->sigChangeBitrateSuccess(0);
    emit e->sigChangeBitrateSuccess(2);
    ASSERT_EQ(success.count(), 1);
    EXPECT_EQ(success[0][0].toInt(), 1);
    // Index 1 gives 2500000 and index 0 gives 800000, whereas 2 is outside the list and adds
    // nothing. Unlike at opening, no substitute value is reported here.
    ASSERT_EQ(bitrates.count(), 2);
    EXPECT_EQ(bitrates[1][0].value<uint64_t>(), 800000u);
}

// Equal progress values in a row are reported once, and a seek goes through only for media with a
// position of its own.
TEST_F(EngineWrapperTest, BufferProgressOnlyOnChangeAndSeekOnlyWhereItMeansSomething)
{
    FakeStreamCore *e = makeWrapper();
    QSignalSpy progress(wrapper.get(), &IOrvaMediaPlayer::sigBufferProgress);
    // A wait that begins with an empty buffer is told, as the engine tells it.
    for (int p : {100, 0, 0, 40, 40, 55})
        emit e->sigBufferProgress(p);
    ASSERT_EQ(progress.count(), 3);
    EXPECT_EQ(progress[0][0].value<uint32_t>(), 0u);
    EXPECT_EQ(progress[2][0].value<uint32_t>(), 55u);
    // A new media starts full again, whatever the last one's wait was.
    emit e->sigMediaChanged(media(OrvaMedia::Type_Vod));
    // 55 was also the last value before the change of media; it is reported again because the
    // remembered value went back to 100.
    emit e->sigBufferProgress(55);
    ASSERT_EQ(progress.count(), 4);
    EXPECT_EQ(progress[3][0].value<uint32_t>(), 55u);

    QSignalSpy seeking(wrapper.get(), &IOrvaMediaPlayer::sigSeeking);
    wrapper->play(media(OrvaMedia::Type_TimeShift));
    e->take();
    wrapper->seek(5000);
    // A time shift drops the seek without a command or a signal, so the single sigSeeking counted
    // below belongs to the look-back.
    EXPECT_TRUE(e->take().isEmpty());
    wrapper->play(media(OrvaMedia::Type_LookBack));
    e->take();
    wrapper->seek(5000);
    EXPECT_EQ(e->take(), (QStringList{"seek:5000"}));
    EXPECT_EQ(seeking.count(), 1);
}

// The provider is never started, so no medium is given a P2P address or raises its error.
TEST_F(EngineWrapperTest, NoP2PAddressFromTheUnstartedProvider)
{
    // Both kinds of P2P are switched on, so it is the idle provider and not the configuration that
    // keeps the addresses plain.
    useMain(QJsonObject{{"xp2p_model", "2"}, {"xp2p_live_enable", "true"}, {"xp2p_vod_enable", "true"}});
    FakeStreamCore *e = makeWrapper();
    wrapper->setP2pThread(std::make_shared<P2pCreateUrlThread>());
    QSignalSpy p2pErrors(wrapper.get(), &IOrvaMediaPlayer::sigGetXP2PUrlErrEnt);
    auto live = media(OrvaMedia::Type_Live, 0, QStringLiteral("http://127.0.0.1:9/live.m3u8"));
    // The media's own address comes back as the only entry, so playback can go on without P2P.
    EXPECT_EQ(wrapper->getXp2pAddress(live), QStringList{"http://127.0.0.1:9/live.m3u8"});
    wrapper->play(live);
    wrapper->appendMedia(media(OrvaMedia::Type_Vod));
    ASSERT_EQ(e->played.size(), 2);
    for (const auto &m : e->played)
        EXPECT_TRUE(m->slices.first().hlsUrl.isEmpty());
    EXPECT_EQ(p2pErrors.count(), 0);
    // A media without slices has no address to fall back on and gives an empty list.
    auto bare = std::make_shared<OrvaMedia>();
    bare->type = OrvaMedia::Type_Live;
    EXPECT_TRUE(wrapper->getXp2pAddress(bare).isEmpty());
}

// If the maker yields no engine, the wrapper still has to be usable: commands do nothing and raise
// no sigLoading, and getters return fixed neutral values.
TEST_F(EngineWrapperTest, WithoutAnEngineCommandsAreHarmlessAndGettersEmpty)
{
    OrvaMediaPlayer::setEngineMaker([]() -> IStreamCore * { return nullptr; });
    OrvaMediaPlayer lonely;
    EXPECT_EQ(lonely.engine(), nullptr);
    // Asking again does not help, since the maker still returns null, and the failure is told by
    // the return value.
    EXPECT_FALSE(lonely.initPlayer());
    QSignalSpy loading(&lonely, &IOrvaMediaPlayer::sigLoading);
    lonely.play(media(OrvaMedia::Type_Live));
    lonely.appendMedia(media(OrvaMedia::Type_Vod));
    lonely.seek(10);
    lonely.changeBitrate(1);
    lonely.stop();
    EXPECT_EQ(loading.count(), 0);
    EXPECT_TRUE(lonely.getBitrateInfos().isEmpty());
    // -1 rather than 0, because 0 would name the first entry of a list that is empty here.
    EXPECT_EQ(lonely.getCurrentBitrateInfoIndex(), -1);
    EXPECT_FALSE(lonely.isMute());
    EXPECT_EQ(lonely.getVolume(), 0);
    EXPECT_EQ(lonely.getDuration(), 0);
    EXPECT_EQ(lonely.getRenderWidget(), nullptr);
}

} // namespace
