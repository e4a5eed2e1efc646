// The control bar's operations on the player control model: volume and mute, aspect ratio,
// speed, the player-action reports, steps, and previous/next.
#include "OrvaMain/tests/playercontrolfixture.h"

#include <QRegularExpression>
#include <functional>

namespace {

using namespace playercontroltest;

class PlayerControls : public PlayerControlTest
{
protected:
    // The player actions the manager's statistics slot received, as compact JSON.
    QStringList actions() const { return manager->calls.filter("slotPlayerAction("); }
    void startFresh()
    {
        recorder.clear();
        manager->calls.clear();
    }
};

struct VolumeCase
{
    const char *name;
    int start;
    bool up;
    int volume;
    QStringList emitted; // mute and volume signals, in order
    QStringList managerCalls;
};

class VolumeSteps : public PlayerControls, public ::testing::WithParamInterface<VolumeCase>
{
};

TEST_P(VolumeSteps, MoveByTenWithinTheRange)
{
    const VolumeCase &c = GetParam();
    model->setVolume(c.start);
    startFresh();
    c.up ? model->increaseVolume() : model->decreaseVolume();
    EXPECT_EQ(model->getVolume(), c.volume);
    QStringList emitted;
    for (const QString &e : recorder.emissions)
        if (e.startsWith("mutedChanged") || e.startsWith("sigVolumeChanged"))
            emitted << e;
    EXPECT_EQ(emitted, c.emitted);
    QStringList calls = manager->calls;
    for (const QString &action : actions())
        calls.removeOne(action);
    EXPECT_EQ(calls, c.managerCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VolumeSteps,
    ::testing::Values(
        VolumeCase{"UpFrom95", 95, true, 100, {"mutedChanged(false)", "sigVolumeChanged(100)"},
                   {"setMute(false)", "setVolume(100)"}},
        VolumeCase{"UpFrom100StillUnmutes", 100, true, 100, {"mutedChanged(false)", "sigVolumeChanged(100)"},
                   {"setMute(false)", "setVolume(100)"}},
        VolumeCase{"UpFrom90", 90, true, 100, {"mutedChanged(false)", "sigVolumeChanged(100)"},
                   {"setMute(false)", "setVolume(100)"}},
        VolumeCase{"DownFrom5Mutes", 5, false, 0, {"mutedChanged(true)", "sigVolumeChanged(0)"},
                   {"setMute(true)", "setVolume(0)"}},
        VolumeCase{"DownFrom10DoesNotMute", 10, false, 0, {"sigVolumeChanged(0)"}, {"setVolume(0)"}},
        VolumeCase{"DownFrom0DoesNothing", 0, false, 0, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerControls, MutingIsKeptInTheSettingsAndTheVolumeIsNot)
{
    model->setVolume(5);
    model->decreaseVolume();
    EXPECT_TRUE(ComConfig::instance()->m_isMute);
    EXPECT_EQ(ComConfig::instance()->m_volume, 0);
    model->increaseVolume();
    EXPECT_FALSE(ComConfig::instance()->m_isMute);
    EXPECT_FALSE(model->isMuted());
}

TEST_F(PlayerControls, AnAdvertsVolumeIsNotTheViewers)
{
    model->setVolume(70);
    startFresh();
    model->setAdVolume(30);
    EXPECT_EQ(manager->calls, QStringList{"setVolume(30)"});
    EXPECT_EQ(recorder.of("sigVolumeChanged"), QStringList{"sigVolumeChanged(70)"});
    EXPECT_EQ(model->getVolume(), 70);
}

TEST_F(PlayerControls, InitVolumeInfoAppliesTheKeptSettings)
{
    ComConfig::instance()->m_volume = 35;
    ComConfig::instance()->m_isMute = true;
    startFresh();
    model->initVolumeInfo();
    EXPECT_EQ(manager->calls, (QStringList{"setVolume(35)", "setMute(true)"}));
    EXPECT_EQ(recorder.of("sigVolumeChanged"), QStringList{"sigVolumeChanged(35)"});
    EXPECT_TRUE(model->isMuted());
    EXPECT_EQ(model->getVolume(), 35);
}

TEST_F(PlayerControls, AspectNamesSelectEngineModes)
{
    const std::vector<std::pair<QString, QString>> table{{"screen_default", "setAspectRatio(1)"},
                                                         {"screen_full", "setAspectRatio(0)"},
                                                         {"screen_4_3", "setAspectRatio(3)"},
                                                         {"screen_16_9", "setAspectRatio(4)"},
                                                         {"screen_2_1", ""}};
    for (const auto &row : table) {
        startFresh();
        model->reqSetAspectRatio(row.first);
        EXPECT_EQ(manager->calls, row.second.isEmpty() ? QStringList() : QStringList{row.second})
            << row.first.toStdString();
        EXPECT_EQ(model->currentAspectRatio(), row.first);
        EXPECT_EQ(recorder.of("currentAspectRatioChanged"), QStringList{"currentAspectRatioChanged(" + row.first + ")"});
    }
}

TEST_F(PlayerControls, SpeedTextsGainTheirSuffix)
{
    const std::vector<std::pair<QString, QString>> table{
        {"1", "1.0X"}, {"2", "2.0X"}, {"1.5", "1.5X"}, {"0.5", "0.5X"}, {"1.25", "1.25X"}};
    for (const auto &row : table) {
        startFresh();
        model->reqSetSpeed(row.first);
        EXPECT_EQ(manager->calls,
                  (QStringList{"slotPlayerAction({\"speed\":\"" + row.first + "\",\"type\":\"setPlaySpeed\"})",
                               "setSpeed(" + row.second + ")"}));
        EXPECT_EQ(model->currentSpeed(), row.second);
        EXPECT_EQ(recorder.of("currentSpeedChanged"), QStringList{"currentSpeedChanged(" + row.second + ")"});
    }
}

TEST_F(PlayerControls, PlayerActionsAreExactJson)
{
    const std::vector<std::pair<std::function<void()>, QString>> table{
        {[this] { model->setVolume(40); }, R"({"type":"changeVolume","volume":40})"},
        {[this] { model->reportChangeBitrate("hd"); }, R"({"bitrate":"hd","type":"changeBitrateSuccess"})"},
        {[this] { model->seek(5000); }, R"({"type":"seekPlay"})"},
        {[this] { model->stepForward(); }, R"({"type":"seekPlay"})"},
        {[this] { model->reqNextVideo(); }, R"({"type":"playNextVideo"})"},
    };
    for (const auto &row : table) {
        startFresh();
        row.first();
        EXPECT_EQ(actions(), QStringList{"slotPlayerAction(" + row.second + ")"});
    }
}

TEST_F(PlayerControls, NextDuringAnAdvertIsReportedButNotPlayed)
{
    media.setIsPlayingAd(true);
    startFresh();
    model->reqNextVideo();
    model->reqPreVideo();
    EXPECT_EQ(actions().size(), 1);
    EXPECT_TRUE(recorder.of("sigPlayNextVideo").isEmpty());
    EXPECT_TRUE(recorder.of("sigPlayPreVideo").isEmpty());

    media.setIsPlayingAd(false);
    startFresh();
    model->reqNextVideo();
    model->reqPreVideo();
    EXPECT_EQ(recorder.of("sigPlay"), (QStringList{"sigPlayNextVideo()", "sigPlayPreVideo()"}));
}

TEST_F(PlayerControls, NeighbourFlagsAreKeptAndReannounced)
{
    model->hasPreOrNextVideo(true, true);
    startFresh();
    model->hasPreOrNextVideo();
    model->reqSetPreOrNextBtnStatus();
    EXPECT_EQ(recorder.of("sigHasNextOrPreVideo"),
              (QStringList{"sigHasNextOrPreVideo(false,false)", "sigHasNextOrPreVideo(false,false)"}));
}

TEST_F(PlayerControls, AdvertControlsNeedAManager)
{
    model->reqPauseAd(true);
    model->reqSkipAd();
    EXPECT_EQ(manager->calls.filter("Ad"), (QStringList{"pauseAd(true)", "stopAd()"}));
    // Once the manager is gone they do nothing, and nothing breaks.
    model->freePlayer();
    model->reqPauseAd(false);
    model->reqSkipAd();
}

struct StepCase
{
    const char *name;
    qint64 position;
    qint64 duration;
    bool forward;
    qint64 target;
};

class Steps : public PlayerControls, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(Steps, StayInsideTheMedia)
{
    const StepCase &c = GetParam();
    model->setDuration(c.duration);
    model->setPosition(c.position);
    startFresh();
    c.forward ? model->stepForward() : model->stepBackward();
    EXPECT_EQ(manager->calls.filter("seek("), QStringList{QString("seek(%1)").arg(c.target)});
    EXPECT_EQ(model->position(), c.target);
    EXPECT_EQ(recorder.of("sigSetControlContainerStatus"), QStringList{"sigSetControlContainerStatus(true)"});
    EXPECT_TRUE(recorder.of("positionChanged").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, Steps,
                         ::testing::Values(StepCase{"ForwardInside", 10000, 60000, true, 25000},
                                           StepCase{"BackwardInside", 20000, 60000, false, 5000},
                                           StepCase{"BackwardPastTheStart", 5000, 60000, false, 0},
                                           StepCase{"ForwardPastTheEnd", 50000, 60000, true, 60000},
                                           StepCase{"ForwardWithUnknownLength", 20000, 0, true, 35000},
                                           StepCase{"BackwardWithUnknownLength", 5000, 0, false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerControls, BitrateAndSeekGoToTheManager)
{
    startFresh();
    model->reqChangeBitrate("hd");
    model->seek(-3000);
    EXPECT_EQ(manager->calls.filter(QRegularExpression("^(changeBitrate|seek)")),
              (QStringList{"changeBitrate(hd)", "seek(-3000)"}));
}

} // namespace
