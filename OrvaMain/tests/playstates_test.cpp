// How the player control model turns the player manager's status into play-state codes,
// its play, pause and replay operations, and the wiring between manager, model and media.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/controltool.h"
#include "OrvaMain/qmlmodel/mediamanager.h"
#include "OrvaMain/tests/playercontrolfixture.h"
#include "TestKit/logcapture.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <functional>

namespace {

using namespace playercontroltest;
using S = IPlayerManager;

// One step of a status sequence: a media kind the engine moves to, or a status.
struct Step
{
    // Tells how value is to be read; both sorts of step share one int so that a sequence fits in a
    // plain list.
    enum { Kind, Status } what;
    int value;
};
// Takes a plain int, so the rows name kinds by number: 0 is an advert and 5 an on-demand media, as
// the connection test below also shows.
Step kindOf(int k) { return {Step::Kind, k}; }
Step st(IPlayerManager::Status s) { return {Step::Status, s}; }

struct MappingCase
{
    const char *name;
    std::vector<Step> steps;
    // A Play gives 13 followed by a code for the current kind: 24 for 0, 26 for 1, 27 for 2, 28
    // for 3 and 25 for 5. Kind 4 has none and gives 13 alone.
    QList<int> codes;
    // sigPlayOrPauseChanged reports a change and not each status: two Plays in a row give it once,
    // while playing() comes twice.
    QStringList otherSignals; // model signals besides the codes, in order
};

class PlayStateMapping : public PlayerControlTest, public ::testing::WithParamInterface<MappingCase>
{
};

TEST_P(PlayStateMapping, EmitsTheCodesOfTheSequence)
{
    const MappingCase &c = GetParam();
    // Drops anything recorded during setup, since the whole list of codes is compared.
    recorder.clear();
    for (const Step &step : c.steps) {
        // Moving to a kind emits no code by itself; it decides what the following Loaded or Play
        // will emit.
        if (step.what == Step::Kind)
            kind(step.value);
        else
            status(static_cast<IPlayerManager::Status>(step.value));
    }
    EXPECT_EQ(codes(), c.codes) << recorder.emissions.join(' ').toStdString();
    // Matched by exact text, apart from the one signal that has an argument. A signal missing from
    // this filter is not checked, so a new one must be added here as well as in the rows.
    QStringList others;
    for (const QString &e : recorder.emissions)
        if (e.startsWith("sigPlayOrPauseChanged") || e == "playing()" || e == "paused()" || e == "stopped()"
            || e == "playend()" || e == "seekFinished()")
            others << e;
    EXPECT_EQ(others, c.otherSignals);
}

// Loading and the next Loaded together give 12 and the code of the kind: 14 for 0, 16 for 1, 15
// for 5. A second Loaded of an opened live media adds nothing. After an advert, a further Loaded
// opens the programme with a fresh 12 and 16, even without a new Loading. Kind 4 has no opening
// code, so its two Loaded end in 12, 12. The row name becomes part of the test name and must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PlayStateMapping,
    ::testing::Values(
        MappingCase{"LiveLoadedTwice", {st(S::Status_Loading), kindOf(1), st(S::Status_Loaded), st(S::Status_Loaded)},
                    {12, 16}, {}},
        MappingCase{"AdvertThenProgramme",
                    {st(S::Status_Loading), kindOf(0), st(S::Status_Loaded), kindOf(1), st(S::Status_Loaded)},
                    {12, 14, 12, 16}, {}},
        MappingCase{"LookBackWithSeekOpensWithoutKindCode",
                    {st(S::Status_Loading), kindOf(4), st(S::Status_Loaded), st(S::Status_Loaded)}, {12, 12}, {}},
        MappingCase{"NewLoadOpensAgain",
                    {st(S::Status_Loading), kindOf(5), st(S::Status_Loaded), st(S::Status_Loading), kindOf(5),
                     st(S::Status_Loaded)},
                    {12, 15, 12, 15}, {}},
        MappingCase{"OnDemandPlayTwice", {kindOf(5), st(S::Status_Play), st(S::Status_Play)}, {13, 25, 13, 25},
                    {"sigPlayOrPauseChanged(true)", "playing()", "playing()"}},
        MappingCase{"PlayByKind",
                    {kindOf(0), st(S::Status_Play), kindOf(1), st(S::Status_Play), kindOf(2), st(S::Status_Play),
                     kindOf(3), st(S::Status_Play), kindOf(4), st(S::Status_Play)},
                    {13, 24, 13, 26, 13, 27, 13, 28, 13},
                    {"sigPlayOrPauseChanged(true)", "playing()", "playing()", "playing()", "playing()", "playing()"}},
        MappingCase{"PauseEndStop",
                    {kindOf(5), st(S::Status_Play), st(S::Status_Pause), st(S::Status_End), st(S::Status_Stop)},
                    {13, 25, 19, 22, 20},
                    {"sigPlayOrPauseChanged(true)", "playing()", "sigPlayOrPauseChanged(false)", "paused()",
                     "playend()", "stopped()"}},
        MappingCase{"ErrorCarriesItsCode", {st(S::Status_Error)}, {21}, {}},
        MappingCase{"QuietStatuses",
                    {st(S::Status_Stoping), st(S::Status_Buffering), st(S::Status_Buffered), st(S::Status_Seeking),
                     st(S::Status_SeekFinish), st(S::Status_Null), st(S::Status_NoMedia)},
                    {}, {"seekFinished()"}}),
    [](const ::testing::TestParamInfo<MappingCase> &info) { return std::string(info.param.name); });

TEST_F(PlayerControlTest, LiveOpenMakesThePlayTypeLiveAndStartsTheLiveClock)
{
    EXPECT_FALSE(model->livePlayTime().isValid());
    // Starts from a different type, so the live type found below must have been set by the
    // opening.
    media.setMediaType(MediaVideoType_TimeShift);
    status(S::Status_Loading);
    kind(OrvaMedia::Type_Live);
    status(S::Status_Loaded);
    EXPECT_EQ(media.getMediaType(), MediaVideoType_Live);
    EXPECT_TRUE(OrvaPlayerControlModel::programmeOpened());
    clockSeconds() += 5;
    EXPECT_EQ(model->livePlayTime().toLongLong(), 5000);
    // The clock now stands 55 seconds before the opening. The play time is held at 0 instead of
    // becoming -55000.
    clockSeconds() -= 60; // the server clock went back
    EXPECT_EQ(model->livePlayTime().toLongLong(), 0);
}

TEST_F(PlayerControlTest, AdvertKindWithSeekLeavesTheProgrammeUnopened)
{
    // The flag is read through a static function and so is not tied to one model object; the
    // sequence begins with Loading like a real opening instead of relying on what another test
    // left.
    status(S::Status_Loading);
    kind(OrvaMedia::Type_LookBackSeek);
    status(S::Status_Loaded);
    EXPECT_FALSE(OrvaPlayerControlModel::programmeOpened());
}

TEST_F(PlayerControlTest, ErrorRelaysTheErrorCode)
{
    recorder.clear();
    // The mapping rows compare the numbers alone; here the text that comes with the status must
    // arrive unchanged beside code 21.
    status(S::Status_Error, "V-4012");
    EXPECT_EQ(recorder.of("playstateChanged"), QStringList{"playstateChanged(21,V-4012)"});
    EXPECT_EQ(model->playstate(), 21);
}

TEST_F(PlayerControlTest, TimeShiftAndLookBackOpeningsAskForTheDaysRights)
{
    // Gives the media a look-back channel, ketu1, that differs from the current channel, ketu9,
    // set next. Only with two names can the test tell which one each opening uses.
    play(MediaVideoType_LookBack, mediadatatest::lookBackInfo());
    media.setCurrentChannel("ketu9");
    media.setCurrentProgramBeginEndTime(1699920000, 1699923600);
    // Stored rights for ketu1, so that the check after the time-shift opening can show they were
    // thrown away.
    media.setTimeCheckCopyright("ketu1", QJsonArray{QJsonObject{{"startTime", 1}, {"endTime", 2}}});

    status(S::Status_Loading);
    kind(OrvaMedia::Type_TimeShift);
    status(S::Status_Loaded);
    EXPECT_TRUE(media.getTimeCheckCopyright("ketu1").isEmpty());
    status(S::Status_Loading);
    kind(OrvaMedia::Type_LookBack);
    status(S::Status_Loaded);

    const auto sent = hub.sentOf(cmd::OnVideoCopyrightOneDay);
    ASSERT_EQ(sent.size(), 2u);
    // The time-shift opening asks with the current channel and the start, not the end, of the
    // current programme. The look-back opening asks with the media's back channel.
    EXPECT_EQ(sent[0].params["channel"].toString(), "ketu9");
    EXPECT_EQ(sent[0].params["programData"].toString(), "1699920000");
    EXPECT_EQ(sent[1].params["channel"].toString(), media.getBackChannel().toStdString());
    EXPECT_EQ(sent[1].params["channel"].toString(), "ketu1");
    EXPECT_EQ(codes(), (QList<int>{12, 17, 12, 18}));
}

TEST_F(PlayerControlTest, StopEmptiesTheTitleAndTheProgrammeTable)
{
    media.setMediaTitleInfo("News");
    media.setProgramTimeInfo({0, 60}, "A");
    status(S::Status_Stop);
    EXPECT_EQ(media.mediaTitleInfo(), "");
    EXPECT_TRUE(media.getProgramTimeInfo("0").isEmpty());
    EXPECT_TRUE(model->isStop());
    // Stopped is not final: the next Play takes it back. The end of a media also counts as
    // stopped, as the next test shows.
    kind(OrvaMedia::Type_Vod);
    status(S::Status_Play);
    EXPECT_FALSE(model->isStop());
}

TEST_F(PlayerControlTest, EndOfAnAdvertClearsTheAdvertFlag)
{
    media.setIsPlayingAd(true);
    status(S::Status_End);
    EXPECT_FALSE(media.isPlayingAd());
    EXPECT_TRUE(model->isStop());
}

TEST_F(PlayerControlTest, EveryReceiverOfACodeRunsInConnectionOrder)
{
    QStringList order;
    // Declared after the list the lambdas write to, so it is destroyed first and its connections
    // end before the list does.
    QObject context;
    QObject::connect(&media, &ComMediaData::sigPlayerStatusChanged, &context, [&](int code, QString) {
        order << QString("relay %1 seen=%2").arg(code).arg(media.playerStatus());
    });
    QObject::connect(&media, &ComMediaData::sigIsPlayingAd, &context,
                     [&](bool) { order << QString("tool seen=%1").arg(media.playerStatus()); });
    QObject::connect(model.get(), &OrvaPlayerControlModel::playstateChanged, &context,
                     [&](int code, QString) { order << QString("listener %1 ad=%2").arg(code).arg(media.isPlayingAd()); });
    // Qt calls directly connected receivers in the order of connection. The relay runs before the
    // media has stored the code and still sees -1; then the tool raises the advert flag with 14
    // already stored; an outside listener finds both in place. Reordering the connections in
    // initialize() would break code that reads the media in its handler.
    model->setPlaystate(14);
    EXPECT_EQ(order, (QStringList{"relay 14 seen=-1", "tool seen=14", "listener 14 ad=1"}));
}

struct PlayCase
{
    IPlayerManager::Status status;
    bool replays;
};

class PlayOperation : public PlayerControlTest, public ::testing::WithParamInterface<PlayCase>
{
};

TEST_P(PlayOperation, ResumesOrAsksForTheMediaAgain)
{
    // Gives the media a session, whose id the replay request must carry.
    play(MediaVideoType_Vod, mediadatatest::vodInfo());
    manager->calls.clear();
    recorder.clear();
    // Set on the manager without emitting a status, so play() has to ask the manager and cannot
    // rely on the last code the model saw.
    manager->status = GetParam().status;
    model->play();
    if (GetParam().replays) {
        EXPECT_EQ(recorder.of("media.sigReplayCurrentMedia"), QStringList{"media.sigReplayCurrentMedia(session-vod)"});
        EXPECT_TRUE(manager->calls.isEmpty()) << manager->calls.join(' ').toStdString();
    } else {
        EXPECT_TRUE(recorder.of("media.sigReplayCurrentMedia").isEmpty());
        EXPECT_EQ(manager->calls, QStringList{"togglePause(false)"});
    }
    // The replay after a login does the opposite: only a media still playing is asked for.
    recorder.clear();
    model->replayCurrentMedia();
    EXPECT_EQ(recorder.of("media.sigReplayCurrentMedia").size(), GetParam().replays ? 0 : 1);
}

// Stoping already counts as over, so it asks for a replay like Stop, End and Error. Play is
// treated like Pause: resuming is requested even though nothing is paused.
INSTANTIATE_TEST_SUITE_P(Statuses, PlayOperation,
                         ::testing::Values(PlayCase{S::Status_Pause, false}, PlayCase{S::Status_Play, false},
                                           PlayCase{S::Status_End, true}, PlayCase{S::Status_Error, true},
                                           PlayCase{S::Status_Stop, true}, PlayCase{S::Status_Stoping, true}));

TEST_F(PlayerControlTest, PlayOrPauseDoesNothingDuringAnAdvert)
{
    kind(OrvaMedia::Type_Vod);
    status(S::Status_Play);
    media.setIsPlayingAd(true);
    manager->calls.clear();
    // During an advert the call must leave no trace, neither a toggle on the manager nor a command
    // to the hub. Once the flag is lowered, the same call does both.
    model->playOrPause();
    EXPECT_TRUE(manager->calls.isEmpty());
    EXPECT_TRUE(hub.sent.empty());

    media.setIsPlayingAd(false);
    model->playOrPause();
    EXPECT_EQ(manager->calls, QStringList{"togglePause(true)"});
    ASSERT_EQ(hub.sent.size(), 1u);
    EXPECT_EQ(hub.sent[0].cmd, 2639u);
    EXPECT_EQ(hub.sent[0].params.size(), 0u);
}

TEST_F(PlayerControlTest, LoadingANewMediaStopsWithoutReturnThenAnnouncesIt)
{
    model->setPosition(5000);
    media.setMediaTitleInfo("Old");
    recorder.clear();
    manager->calls.clear();
    // The old media has to stop before code 11 is announced, so that its late signals do not mix
    // with the new one.
    media.loadingDataState(11, "");
    EXPECT_EQ(manager->calls, QStringList{"stopNoReturn()"});
    EXPECT_EQ(model->position(), 0);
    // Position signals pass this filter on purpose. None is expected, which shows that the
    // position goes back to 0 silently.
    QStringList seen;
    for (const QString &e : recorder.emissions)
        if (e.startsWith("positionChanged") || e.startsWith("media.mediaTitleInfoChanged") || e.startsWith("playstate"))
            seen << e;
    EXPECT_EQ(seen, (QStringList{"media.mediaTitleInfoChanged()", "playstateChanged(11,)"}));
}

TEST_F(PlayerControlTest, CachedPositionOnlyWithTheServerSwitch)
{
    QSignalSpy cached(model.get(), &OrvaPlayerControlModel::sigCachedPositionChanged);
    emit manager->sigCachedPositionChanged(4200);
    EXPECT_EQ(cached.count(), 0);
    // The model was initialized and connected before this configuration arrived, so the switch
    // must be looked up when the signal comes and not once at the start.
    ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document({{"vod_cache_enable", "true"}})));
    emit manager->sigCachedPositionChanged(4200);
    ASSERT_EQ(cached.count(), 1);
    EXPECT_EQ(cached.at(0).at(0).toLongLong(), 4200);
}

TEST_F(PlayerControlTest, DurationReachesThePageAs32Bits)
{
    QSignalSpy changed(model.get(), &OrvaPlayerControlModel::durationChanged);
    // 0x100000005 is 4294967301. Its lower 32 bits are 5, and both the getter and the signal must
    // give that same value.
    emit manager->sigDurationChanged(0x100000005LL);
    EXPECT_EQ(model->duration(), 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 5);
}

// Every signature connection of initialize(), each shown by its effect.
TEST_F(PlayerControlTest, EveryConnectionIsMadeAndCarriesItsSignal)
{
    // One for each row of the list below. A new connection in initialize() needs a new row and a
    // higher count; the count alone would not show that the signal does its work.
    EXPECT_EQ(model->connectionCount(), 28);
    // Without this switch the "cached" row would see no signal.
    ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document({{"vod_cache_enable", "true"}})));
    play(MediaVideoType_Vod, mediadatatest::vodInfo());
    // The two kinds differ so that the expected texts show which object arrived: 0 is appended, 5
    // is reported as the current type.
    auto media0 = std::make_shared<OrvaMedia>();
    media0->type = OrvaMedia::Type_Ad;
    auto media5 = std::make_shared<OrvaMedia>();
    media5->type = OrvaMedia::Type_Vod;
    const OrvaError error(ORVA_ERR_VDN_VOD_OFFLINE, QString());
    struct Link
    {
        const char *name;
        std::function<void()> fire;
        QString expected;
    };
    // The rows run in order on the same model. Those that set a play state use different codes, so
    // the 20 expected by the status slot cannot be left over from the 19 of the relay.
    const std::vector<Link> links = {
        {"position", [&] { emit manager->sigPositionChanged(4000); }, "positionChanged(4000)"},
        {"buffer", [&] { emit manager->sigBufferProgress(40); }, "bufferprocessChanged(40)"},
        {"duration", [&] { emit manager->sigDurationChanged(9000); }, "durationChanged(9000)"},
        {"status", [&] { emit manager->sigStatusChanged(S::Status_SeekFinish, ""); }, "seekFinished()"},
        {"shifting", [&] { emit manager->sigIsSupportShifting(true); }, "media.isSupportShifttimeChanged(true)"},
        {"rights", [&] { emit manager->sigMediaCopyRightChanged(false); }, "ProduceAttrAndSendNoCopyrightEvent()"},
        {"bitrates", [&] { emit manager->sigMediaBitrateListChanged(R"([{"bit":"hd"}])"); },
         R"(media.mediaListBitratesChanged([{"bit":"hd"}]))"},
        {"bitrate", [&] { emit manager->sigMediaCurrentBitrateChanged("hd"); }, "media.mediaCurrentBitrateChanged(hd)"},
        {"bitrate failed", [&] { emit manager->sigChangeBitrateFailed(); }, "sigChangeBitrateFailed()"},
        {"media changed", [&] { emit manager->sigMediaChanged(media5); }, "media.sigCurrentMediaTypeChanged(5)"},
        {"cached", [&] { emit manager->sigCachedPositionChanged(77); }, "sigCachedPositionChanged(77)"},
        {"capture saved", [&] { emit manager->sigCaptureSaved("/tmp/a.png"); }, "sigCaptureSaved(/tmp/a.png)"},
        {"capture failed", [&] { emit manager->sigCaptureFailed(); }, "sigCaptureFailed()"},
        {"login notice", [&] { emit manager->sigNotifyLogin(); }, "sigNotifyLogin()"},
        {"relay", [&] { model->setPlaystate(19); }, "media.sigPlayerStatusChanged(19,)"},
        {"status slot", [&] { model->setPlaystate(20); }, "playerStatus=20"},
        {"media type", [&] { media.setMediaType(2); }, "mediaTypeChanged(2)"},
        {"loading", [&] { emit media.sigLoadingNewMedia("k1"); }, "slotLoadingNewMedia(k1)"},
        {"click", [&] { emit media.sigClickEvent("c1"); }, "slotClickEvent(c1)"},
        {"full screen", [&] { emit media.sigSetFullScreen(true); }, "slotSetFullScreen(true)"},
        {"action", [&] { emit media.sigPlayerAction(QJsonObject{{"type", "x"}}); }, R"(slotPlayerAction({"type":"x"}))"},
        {"play failed", [&] { emit media.sigPlayFailed(error); },
         QString("playFailed(%1)").arg(int(ORVA_ERR_VDN_VOD_OFFLINE))},
        {"login", [&] { emit media.sigLoginStatusChanged(true, false); }, "manager.sigLoginStatusChanged(true,false)"},
        {"play media", [&] { media.reqPlayMedia(); }, "setMediaPlayerData(session-vod)"},
        {"loading state", [&] { media.loadingDataState(10, "E1"); }, "playstateChanged(10,E1)"},
        {"append", [&] { media.appendMedia(media0); }, "appendMedia(0)"},
        {"vdn failed", [&] { emit media.vodVdnRequestFailed(error); },
         QString("vodVdnRequestFailed(%1)").arg(int(ORVA_ERR_VDN_VOD_OFFLINE))},
        {"insight", [&] { emit media.sigVodPlayerinsightEvent(error); },
         QString("slotPlayerinsightEvent(%1)").arg(int(ORVA_ERR_VDN_VOD_OFFLINE))},
    };
    for (const Link &link : links) {
        recorder.clear();
        manager->calls.clear();
        link.fire();
        // A connection may show up as a call on the manager, as a recorded signal or slot, or just
        // as the stored player status, which is read directly. All three go into one list so that
        // a row needs a single expected text.
        const QStringList seen = manager->calls + recorder.emissions
                                 + QStringList{QString("playerStatus=%1").arg(media.playerStatus())};
        // Looks for the expected entry among the others, since one trigger can set off several
        // signals.
        EXPECT_TRUE(seen.contains(link.expected)) << link.name << ": " << seen.join(' ').toStdString();
    }
}

TEST_F(PlayerControlTest, FreePlayerGivesTheManagerBackOnce)
{
    model->freePlayer();
    // The second call finds no manager and must not hand it back again, which the count of 1
    // proves.
    model->freePlayer();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(model->playerManager(), nullptr);
    // The shared pointer of the tools has to be cleared as well, or they would go on using a
    // manager that is gone.
    EXPECT_EQ(ControlTool::player(), nullptr);
    // The test's own pointer is stale from here on.
    manager = nullptr;
}

class NoPlayerManager : public PlayerControlTest
{
protected:
    bool makeModel() override
    {
        // The factory yields no manager, so the counterpart that takes one back must never run; it
        // fails the test if it does.
        model->setPlayerManagerSeam([](QObject *) { return nullptr; }, [](IPlayerManager *&) { FAIL(); });
        return true;
    }
};

TEST_F(NoPlayerManager, OperationsDoNothingAndSayItOnce)
{
    // Six connections remain where a model with a manager has 28; the others need a manager at one
    // end.
    EXPECT_EQ(model->connectionCount(), 6);
    LogCapture log;
    play(MediaVideoType_Vod, mediadatatest::vodInfo());
    model->play();
    model->pause();
    model->playOrPause();
    model->stop();
    model->replayCurrentMedia();
    model->setVideoRender(&media);
    model->setIsHaveCopyRight(false);
    media.loadingDataState(11, "");
    media.reqPlayMedia();
    EXPECT_FALSE(model->initP2p());
    model->freePlayer();
    // All the calls above, from play() to freePlayer(), share one log entry, so a missing manager
    // does not flood the log.
    EXPECT_EQ(log.countContaining("no player manager: nothing done"), 1) << log.lines().join('\n').toStdString();
    EXPECT_EQ(hub.sentOf(cmd::GetPauseAdInfo).size(), 1u);
    EXPECT_FALSE(media.bHaveCopyRight());
}

TEST_F(PlayerControlTest, ToolIgnoresPlayCodesAndReSetsTheAdvertFlag)
{
    MediaManager *tool = model->mediaTool();
    ASSERT_NE(tool, nullptr);
    recorder.clear();
    for (int code : {13, 24, 25, 26, 27, 28, 11, 22})
        tool->slotSetMediaPlayerStatus(code);
    EXPECT_TRUE(recorder.emissions.isEmpty()) << recorder.emissions.join(' ').toStdString();
    // Raised before the recorder is cleared, so the one signal expected below comes from the tool.
    // Setting the flag to true again still notifies, and receivers see each advert in a row of
    // adverts.
    media.setIsPlayingAd(true);
    recorder.clear();
    tool->slotSetMediaPlayerStatus(14);
    EXPECT_EQ(recorder.emissions, QStringList{"media.sigIsPlayingAd(true)"});
}

TEST_F(PlayerControlTest, PositionsFeedTheAdvertCountdownOnlyDuringAnAdvert)
{
    // Sets up 30 seconds of adverts. At 12500 ms there are 17.5 seconds left, which is reported as
    // 18.
    media.parsePasterAdvertData(std::vector<OrvaMediaSlice>{}, 30, true);
    recorder.clear();
    model->setPosition(12500);
    EXPECT_TRUE(recorder.of("media.sigCurrentAdTimeChanged").isEmpty());
    media.setIsPlayingAd(true);
    // The same position as before: an unchanged value must still reach the countdown.
    model->setPosition(12500);
    EXPECT_EQ(recorder.of("media.sigCurrentAdTimeChanged"), QStringList{"media.sigCurrentAdTimeChanged(18)"});
}

TEST_F(PlayerControlTest, ToolKeepsItsManagerWhenGivenNone)
{
    EXPECT_EQ(ControlTool::player(), manager);
    // A null pointer is ignored here, so this call cannot be used to detach the manager;
    // freePlayer() is what clears it.
    ControlTool::setPlayer(nullptr);
    EXPECT_EQ(ControlTool::player(), manager);
}

// --- The display-sleep hold ---

TEST_F(PlayerControlTest, OpenAndPlayHoldTheDisplayPauseAndStopLetGo)
{
    kind(OrvaMedia::Type_Live);
    status(S::Status_Loaded);
    // The opening and the start both want the display kept on, but one hold covers both, so the
    // guard is asked once.
    status(S::Status_Play);
    EXPECT_EQ(guard->takes, 1);
    EXPECT_EQ(model->displaySleepAssertion(), 7u);
    status(S::Status_Pause);
    // The guard numbers its holds 7, 8, 9 in this test. Each release must name the hold taken
    // last, or the display would stay awake for good.
    EXPECT_EQ(guard->released, QList<quint32>{7});
    status(S::Status_Play);
    status(S::Status_End);
    EXPECT_EQ(guard->takes, 2);
    EXPECT_EQ(guard->releases, 1) << "the end keeps the hold";
    status(S::Status_Stop);
    EXPECT_EQ(guard->released, (QList<quint32>{7, 8}));
    status(S::Status_Play);
    model.reset();
    EXPECT_EQ(guard->released, (QList<quint32>{7, 8, 9})) << "the destructor lets go";
}

TEST_F(PlayerControlTest, FailedHoldIsNeverReleased)
{
    // A non-zero result stands for a failed hold. The model keeps it for lastAssertionResult() and
    // must then release nothing, whether on pause, on reset or in the destructor.
    guard->takeResult = 5;
    status(S::Status_Play);
    EXPECT_EQ(model->lastAssertionResult(), 5);
    status(S::Status_Pause);
    model->resetScreenSaveActive(false);
    model.reset();
    EXPECT_EQ(guard->releases, 0);
    EXPECT_EQ(guard->takes, 1);
}

TEST_F(PlayerControlTest, ActivityPingOncePerTwentySecondMark)
{
    // 19999 is still short of the mark, 20000 pings, 20100 belongs to the same mark and is silent;
    // 40000 pings and 40999 is silent. That makes 2.
    for (qint64 position : {19999, 20000, 20100, 40000, 40999})
        model->setPosition(position);
    EXPECT_EQ(guard->pokes, 2);
    // A direct call pings at once, whatever the position.
    model->resetActiveOrva();
    EXPECT_EQ(guard->pokes, 3);
}

} // namespace
