// The time-shift bar's side of the player control model: one day's programme lists, the
// slider's programme window, time-shift seeks and the way back to live, and the broadcast-
// rights checks with their replies.
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playercontrolfixture.h"
#include "OrvaMain/tests/sentparams.h"
#include "OrvaPlayer/iplaysessionmanager.h"
#include "TestKit/logcapture.h"

#include <QJsonArray>
#include <QUuid>

namespace {

using namespace playercontroltest;

constexpr unsigned long kProgrammes = cmd::OnMediaPlayerOneEPG;
constexpr unsigned long kRightsAt = cmd::OnCheckVideoCopyright;
constexpr unsigned long kRightsOfDay = cmd::OnVideoCopyrightOneDay;

// Times are offsets, so one list serves whichever day it is stored under: 3600 to 7200 is 01:00 to
// 02:00 on an ordinary day.
struct Show
{
    QString title;
    int start; // seconds after the local day start
    int end;
};

// The same function builds the stored text and the expected one, so the two can be compared as
// plain strings.
QString programmeList(const std::vector<Show> &shows)
{
    QJsonArray list;
    for (const Show &s : shows)
        list.append(QJsonObject{{"programTitle", s.title}, {"programStartTime", s.start}, {"programEndTime", s.end}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Goes through the local calendar date, so the result depends on the time zone in force at the
// call. At UTC+8, second 1700000000 is 06:13:20, and the day start is 22400 seconds earlier, at
// 1699977600.
qint64 localDayStart(qint64 seconds)
{
    return QDateTime(QDateTime::fromSecsSinceEpoch(seconds).date(), QTime(0, 0)).toSecsSinceEpoch();
}

class TimeShift : public PlayerControlTest
{
protected:
    void SetUp() override
    {
        PlayerControlTest::SetUp();
        media.setCurrentChannel("ketu1");
        // The day is taken from the fixture's fixed "now" and in the zone valid at this point; a
        // test that changes the zone has to work it out again.
        day = localDayStart(mediadatatest::kNowSeconds);
    }

    void cacheDay(qint64 dayStart, const std::vector<Show> &shows)
    {
        // The cache key is the channel followed directly by the day start in seconds. The lookup
        // uses the same form, so a time in the middle of a day must be reduced to its day start
        // first.
        media.setTimeShiftData(("ketu1" + QString::number(dayStart)).toStdString(), programmeList(shows).toStdString());
    }
    // Leaves SUCCESS out by default; 0 stores false and 1 stores true. Most tests use the default,
    // which the model has to accept as a success.
    void reply(unsigned long cmd, std::initializer_list<std::pair<const char *, Poco::Dynamic::Var>> values,
               int success = -1)
    {
        CommandResult result(new Poco::JSON::Object());
        if (success >= 0)
            result->set("SUCCESS", success == 1);
        for (const auto &v : values)
            result->set(v.first, v.second);
        // acceptMsg() is given only the command number, so the result must lie in the hub before
        // the call. It is removed afterwards to keep it away from the next reply.
        hub.store(cmd, result);
        model->acceptMsg(static_cast<int>(cmd));
        hub.delTaskData(cmd);
    }
    // A fatal assertion is not possible in a function that returns a value, so a missing request
    // is reported and an empty map returned instead of reading a first entry that is not there.
    // The values carry their type in front, as in "str:ketu1" or "int:3".
    std::map<std::string, std::string> onlySent(unsigned long cmd)
    {
        const auto sent = hub.sentOf(cmd);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? std::map<std::string, std::string>() : describe(sent.front().params);
    }
    // The untitled entry from 7200 to 7260 overlaps the start of "Film" on purpose, to give the
    // search a wrong candidate that comes first.
    std::vector<Show> evening() const
    {
        return {{"News", 3600, 7200}, {"", 7200, 7260}, {"Film", 7200, 10800}, {"Late", 10800, 14400}};
    }

    qint64 day = 0;
};

TEST_F(TimeShift, RepliesAreHandledInTheirRegistrationOrder)
{
    EXPECT_EQ(model->handledCommands(),
              (std::vector<int>{cmd::OnMediaPlayerOneEPG, cmd::OnCheckVideoCopyright, cmd::OnVideoCopyrightOneDay}));
}

TEST_F(TimeShift, CachedListIsReturnedWithoutARequest)
{
    cacheDay(day, evening());
    // 5000 seconds into the day still finds the list stored under the day's start.
    EXPECT_EQ(model->reqLiveProgram(QString::number(day + 5000), "ketu1"), programmeList(evening()));
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_TRUE(model->updateLiveProgramStatus());
}

TEST_F(TimeShift, EmptyTimeOrChannelSendsNothing)
{
    EXPECT_EQ(model->reqLiveProgram("", "ketu1"), "");
    EXPECT_EQ(model->reqLiveProgram(QString::number(day), ""), "");
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(TimeShift, NextDayIsFetchedAndCachedButNotAnnounced)
{
    const QString next = QString::number(day + 86400);
    // The third argument asks for the following day. The call returns an empty text because the
    // list is not there yet; it arrives with the reply.
    EXPECT_EQ(model->reqLiveProgram(QString::number(day + 5000), "ketu1", true), "");
    EXPECT_EQ(onlySent(kProgrammes), (std::map<std::string, std::string>{{"channel", "str:ketu1"}, {"date", "str:" + next.toStdString()}}));
    reply(kProgrammes, {{"data", programmeList(evening()).toStdString()}, {"date", next.toStdString()}, {"channel", "ketu1"}});
    EXPECT_EQ(media.getTimeShiftData("ketu1" + next), programmeList(evening()));
    EXPECT_TRUE(recorder.of("sigTimeShiftOneDayProgramByChannelInfo").isEmpty());
}

TEST_F(TimeShift, TodaysListIsAnnouncedOnce)
{
    const std::string today = std::to_string(day);
    EXPECT_EQ(model->reqLiveProgram(QString::number(day + 5000), "ketu1"), "");
    EXPECT_EQ(onlySent(kProgrammes)["date"], "str:" + today);
    const std::string list = programmeList(evening()).toStdString();
    reply(kProgrammes, {{"data", list}, {"date", today}, {"channel", "ketu1"}});
    // The second reply for the same day still replaces the cached list, as the last check shows,
    // but it sends no further signal.
    reply(kProgrammes, {{"data", std::string("[]")}, {"date", today}, {"channel", "ketu1"}});
    EXPECT_EQ(recorder.of("sigTimeShiftOneDayProgramByChannelInfo"),
              QStringList{"sigTimeShiftOneDayProgramByChannelInfo(" + QString::fromStdString(list) + ","
                          + QString::fromStdString(today) + ")"});
    EXPECT_EQ(media.getTimeShiftData("ketu1" + QString::fromStdString(today)), "[]");
}

TEST_F(TimeShift, ProgrammeRepliesThatFailOrLackAKeyChangeNothing)
{
    model->setUpdateLiveProgramStatus(false);
    const std::string today = std::to_string(day);
    // The first reply has failed and the second lacks its channel; neither may reach the cache or
    // send a signal.
    reply(kProgrammes, {{"data", std::string("[1]")}, {"date", today}, {"channel", "ketu1"}}, 0);
    reply(kProgrammes, {{"data", std::string("[2]")}, {"date", today}});
    EXPECT_EQ(media.getTimeShiftData("ketu1" + QString::fromStdString(today)), "");
    EXPECT_TRUE(recorder.of("sigTimeShift").isEmpty());
}

TEST_F(TimeShift, AddOneDaySendsTheStartOfTheFollowingDay)
{
    // The given time is 01:00, yet the request names the next midnight, day + 86400, and not the
    // time 24 hours later, day + 90000.
    model->reqPlayerTimeShiftOneProgramByChannelInfo("ketu1", QString::number(day + 3600), true);
    EXPECT_EQ(onlySent(kProgrammes)["date"], "str:" + std::to_string(day + 86400));
}

TEST_F(TimeShift, SliderInsideTheCurrentProgrammeDoesNothing)
{
    cacheDay(day, evening());
    // 5000 lies between 3600 and 7200, so the window already fits and is left alone.
    media.setCurrentProgramBeginEndTime(day + 3600, day + 7200);
    recorder.clear();
    model->reqRefreshSliderStatus(day + 5000);
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_EQ(media.getCurrentProgramBeginTime(), day + 3600);
}

TEST_F(TimeShift, SliderMovesToTheProgrammeRunningThen)
{
    cacheDay(day, evening());
    media.setCurrentProgramBeginEndTime(day + 3600, day + 7200);
    // 7230 lies in the untitled entry too; only titled programmes count.
    model->reqRefreshSliderStatus(day + 7230);
    // The untitled entry starts at the same second, so the end is what tells them apart: 10800
    // belongs to "Film", 7260 would be the untitled one.
    EXPECT_EQ(media.getCurrentProgramBeginTime(), day + 7200);
    EXPECT_EQ(media.getCurrentProgramEndTime(), day + 10800);
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(TimeShift, SliderWithoutAListAsksForThatDay)
{
    // Nothing is cached, so the day's list is requested under its start and not under the slider's
    // time.
    model->reqRefreshSliderStatus(day + 5000);
    EXPECT_EQ(onlySent(kProgrammes), (std::map<std::string, std::string>{{"channel", "str:ketu1"}, {"date", "str:" + std::to_string(day)}}));
}

TEST_F(TimeShift, ProgrammesAreFoundByTheLocalDayAwayFromUtcPlus8)
{
    // The zone has to change before the day start is computed. The member "day" was worked out
    // earlier, in the former zone, and is not used here.
    testkit::ScopedTimeZone berlin("Europe/Berlin");
    const qint64 berlinDay = localDayStart(mediadatatest::kNowSeconds);
    cacheDay(berlinDay, {{"Abendshow", 72000, 75600}});
    // With the window emptied, the slider cannot be satisfied by an old programme and has to
    // search the list. The show begins at 72000, which is 20:00, and the time asked for is 30
    // seconds later.
    media.clearProgramTimeInfo();
    model->reqRefreshSliderStatus(berlinDay + 72030);
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_EQ(media.getCurrentProgramBeginTime(), berlinDay + 72000);
    model->reqCurrentLiveProgramTitle(berlinDay + 72030);
    EXPECT_EQ(media.mediaTitleInfo(), "Abendshow");
}

TEST_F(TimeShift, SeekRunsItsStepsInOrder)
{
    // The model's and the media model's steps join the manager's calls in one order.
    QStringList &steps = manager->calls;
    QObject::connect(model.get(), &OrvaPlayerControlModel::bufferprocessChanged,
                     [&](int p) { steps << QString("buffer(%1)").arg(p); });
    QObject::connect(&media, &ComMediaData::sigClosePlayerWarmTip, [&] { steps << "warmTip"; });
    QObject::connect(&media, &ComMediaData::sigRefreshProgramItemStatus,
                     [&](QString t, QString c) { steps << "refresh(" + t + "," + c + ")"; });
    // Drops whatever the set-up recorded, so the list begins with the seek.
    steps.clear();
    const qint64 t = day + 20000;
    model->reqPlayerTimeShiftSeek(t);
    // The old play stops before the media type changes to 3, and the programme guide is refreshed
    // after the new play has been started. No list is cached, so the begin passed to timeshiftPlay
    // is 0.
    EXPECT_EQ(steps, (QStringList{"stopNoReturn()", "buffer(0)", "mediaTypeChanged(3)", "buffer(0)", "warmTip",
                                  "timeshiftPlay(" + QString::number(t) + ",0)",
                                  "refresh(" + QString::number(t) + ",ketu1)"}));
}

TEST_F(TimeShift, SeekPassesTheBeginOfTheProgrammeHoldingTheTime)
{
    cacheDay(day, evening());
    // 8000 lies within "Film", 7200 to 10800, so its begin goes along as the second value.
    model->reqPlayerTimeShiftSeek(day + 8000);
    EXPECT_EQ(manager->calls.filter("timeshiftPlay"),
              QStringList{QString("timeshiftPlay(%1,%2)").arg(day + 8000).arg(day + 7200)});
}

TEST_F(TimeShift, ReturnToLiveTakesTheClonedSessionKey)
{
    // The session store is reached through a process-wide instance, so a random part keeps the key
    // apart from those of other runs and tests.
    const std::string shiftKey = "shift-" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    ASSERT_EQ(IPlaySessionManager::Instance()->CreateNewPlaySession(shiftKey, "3", "", ""), 0);
    manager->record.playSessionKey = shiftKey;
    manager->calls.clear();
    model->slotReturnLivePlay();
    const QStringList played = manager->calls.filter("setMediaPlayerData");
    ASSERT_EQ(played.size(), 1);
    // mid(19) skips "setMediaPlayerData(" and chopped(1) removes the closing bracket, which leaves
    // the key.
    const QString liveKey = played.front().mid(19).chopped(1);
    EXPECT_FALSE(liveKey.isEmpty());
    EXPECT_NE(liveKey.toStdString(), shiftKey);
    // The new key names a session the store really holds.
    std::map<std::string, std::string> info;
    EXPECT_EQ(IPlaySessionManager::Instance()->GetPlaySessionInfo(liveKey.toStdString(), info), 0);
    // The counter-check shows that the 0 above means "found" and is not returned for every key.
    EXPECT_EQ(IPlaySessionManager::Instance()->GetPlaySessionInfo("never-made-key", info), -1);
    EXPECT_EQ(manager->calls.first(), "stopNoReturn()");
    EXPECT_EQ(media.getMediaType(), 0);
    EXPECT_EQ(recorder.of("media.sigLoadingNewMedia"), QStringList{"media.sigLoadingNewMedia(" + liveKey + ")"});
}

TEST_F(TimeShift, ReturnToLiveKeepsAnUnknownKey)
{
    // No session exists under this key, so there is nothing to clone and play goes on under the
    // old key.
    manager->record.playSessionKey = "no-such-session";
    manager->calls.clear();
    model->slotReturnLivePlay();
    EXPECT_EQ(manager->calls.filter("setMediaPlayerData"), QStringList{"setMediaPlayerData(no-such-session)"});
}

// --- Broadcast rights ---

class Rights : public TimeShift
{
protected:
    void SetUp() override
    {
        TimeShift::SetUp();
        // Replaces the day's list with three programmes that follow each other without a gap, so
        // each border is the end of one and the begin of the next.
        cacheDay(day, {{"Early", 0, 60}, {"News", 60, 3600}, {"Film", 3600, 7200}});
    }
};

struct RightsCase
{
    const char *name;
    int sinceFilmBegin;
    bool checked;
};

class RightsAfterABegin : public Rights, public ::testing::WithParamInterface<RightsCase>
{
};

// The check is due exactly 30 and 60 seconds after a programme's begin. For "After30" the time is
// day + 3630.
TEST_P(RightsAfterABegin, AreAskedAt30And60Seconds)
{
    const RightsCase &c = GetParam();
    const qint64 t = day + 3600 + c.sinceFilmBegin;
    model->reqPlayingShiftTimeProgramInfo(t);
    // At other moments the call does nothing visible: no request is sent and the title stays
    // empty.
    if (!c.checked) {
        EXPECT_TRUE(hub.sentOf(kRightsAt).empty());
        EXPECT_EQ(media.mediaTitleInfo(), "");
        return;
    }
    EXPECT_EQ(onlySent(kRightsAt),
              (std::map<std::string, std::string>{
                  {"videoType", "int:3"},
                  {"data", "str:{\"channelId\":\"ketu1\",\"startTime\":\"" + std::to_string(t) + "\"}"}}));
    EXPECT_EQ(media.mediaTitleInfo(), "Film");
}

// 45 shows that the stretch between the two moments is not covered, and 61 shows that 60 is an
// exact value and not a lower limit.
INSTANTIATE_TEST_SUITE_P(Table, RightsAfterABegin,
                         ::testing::Values(RightsCase{"After45", 45, false}, RightsCase{"After30", 30, true},
                                           RightsCase{"After60", 60, true}, RightsCase{"After61", 61, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Rights, AtABeginThePreviousProgrammeRuns)
{
    // Second 60 is both the begin of "News" and 60 seconds after the begin of "Early". The
    // programme that is ending is the one used, so its 60-second check falls due.
    model->reqPlayingShiftTimeProgramInfo(day + 60);
    EXPECT_EQ(media.mediaTitleInfo(), "Early");
    EXPECT_EQ(hub.sentOf(kRightsAt).size(), 1u);
}

TEST_F(Rights, LiveCheckUsesTheServerClockAndRefreshesTheGuide)
{
    // 3630 is 30 seconds into "Film", so the check is due by the clock. The argument 12345 plays
    // no part; the request carries "0" as its start time.
    clockSeconds() = day + 3630;
    recorder.clear();
    model->reqCheckLiveCopyright(12345);
    EXPECT_EQ(onlySent(kRightsAt)["data"], "str:{\"channelId\":\"ketu1\",\"startTime\":\"0\"}");
    // The guide is refreshed with the begin of the running programme, not with the current time.
    EXPECT_EQ(recorder.of("media.sigRefreshProgramItemStatus"),
              QStringList{QString("media.sigRefreshProgramItemStatus(%1,ketu1)").arg(day + 3600)});
}

TEST_F(Rights, TheSameTimeIsExaminedOnceEvenForAnotherType)
{
    clockSeconds() = day + 3630;
    // All three calls come down to second 3630. The first sends the request and records the time;
    // the live check and the repetition then find it already examined. The recorded time is read
    // through the class, not through one model.
    model->reqPlayingShiftTimeProgramInfo(day + 3630);
    model->reqCheckLiveCopyright(0);
    model->reqPlayingShiftTimeProgramInfo(day + 3630);
    EXPECT_EQ(hub.sentOf(kRightsAt).size(), 1u);
    EXPECT_EQ(OrvaPlayerControlModel::lastRightsCheckTime(), day + 3630);
}

TEST_F(Rights, LookBackChecksUseTheLookBackChannel)
{
    play(MediaVideoType_LookBack, mediadatatest::lookBackInfo());
    // Changed after the look-back play began, so the two channels differ and "ketu1" in the
    // request can only come from the look-back one.
    media.setCurrentChannel("ketu9");
    ASSERT_EQ(media.getBackChannel(), "ketu1");
    model->reqCheckVideoCopyright(1, 99);
    EXPECT_EQ(onlySent(kRightsAt)["data"], "str:{\"channelId\":\"ketu1\",\"startTime\":\"99\"}");
}

TEST_F(Rights, HitsInsideOneWindowAreVerifiedTwice)
{
    // Windows include their start but not their end. In the first one, 1000 and 1500 are hits that
    // ask for verification and 1999 is the third, answered with false. After a reset, 3500 and
    // 3999 count as first hits again.
    media.setTimeCheckCopyright("ketu1", QJsonArray{QJsonObject{{"startTime", 1000}, {"endTime", 2000}},
                                                    QJsonObject{{"startTime", 3000}, {"endTime", 4000}}});
    QList<bool> answers;
    for (qint64 t : {1000, 1500, 1999, 2000, 3500, 2500, 3999})
        answers << model->boolHitDetectCopyrightTime(t, 0);
    // 2000 is outside (half-open window) and resets; so does 2500.
    EXPECT_EQ(answers, (QList<bool>{true, true, false, false, true, false, true}));
}

struct RightsReplyCase
{
    const char *name;
    int success; // -1 absent
    bool withType;
    int isPublic; // -1 absent, 0 false, 1 true
    bool noRights;
};

class RightsReply : public Rights, public ::testing::WithParamInterface<RightsReplyCase>
{
};

// The rights are withdrawn only if the reply did not fail, names a video type and says "public" is
// false. A reply that lacks one of the last two leaves the play running.
TEST_P(RightsReply, OnlyAClearNoStopsThePlay)
{
    const RightsReplyCase &c = GetParam();
    // Starts from granted rights, so that a withdrawal shows as a change.
    media.setIsHaveCopyRight(true);
    manager->calls.clear();
    CommandResult result(new Poco::JSON::Object());
    if (c.success >= 0)
        result->set("SUCCESS", c.success == 1);
    if (c.withType)
        result->set("videoType", 0);
    if (c.isPublic >= 0)
        result->set("public", c.isPublic == 1);
    hub.store(kRightsAt, result);
    model->acceptMsg(kRightsAt);
    EXPECT_EQ(media.bHaveCopyRight(), !c.noRights);
    // The manager is told once when the rights go and not at all otherwise.
    EXPECT_EQ(manager->calls.filter("NoCopyright").size(), c.noRights ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RightsReply,
                         ::testing::Values(RightsReplyCase{"PublicFalse", 1, true, 0, true},
                                           RightsReplyCase{"PublicFalseSuccessAbsent", -1, true, 0, true},
                                           RightsReplyCase{"PublicTrue", 1, true, 1, false},
                                           RightsReplyCase{"Failed", 0, true, 0, false},
                                           RightsReplyCase{"NoType", 1, false, 0, false},
                                           RightsReplyCase{"NoPublic", 1, true, -1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Rights, DayWindowsAreStoredAndMalformedOnesOnlyLogged)
{
    // In turn: no JSON, an object without windows, one with an empty list of windows, and an array
    // where an object is expected. None may leave windows behind for the channel.
    const std::vector<std::string> malformed{"not json", "{\"c\":\"ketu1\"}", "{\"c\":\"ketu1\",\"ct\":[]}",
                                             "[{\"c\":\"ketu1\"}]"};
    for (const std::string &text : malformed) {
        // A new capture for each text keeps the count at one message per reply.
        LogCapture log;
        reply(kRightsOfDay, {{"data", text}});
        EXPECT_EQ(log.countContaining("replyVideoCopyrightOneDay"), 1) << text;
        EXPECT_TRUE(media.getTimeCheckCopyright("ketu1").isEmpty()) << text;
    }
    reply(kRightsOfDay, {{"data", std::string(R"({"c":"ketu1","ct":[{"startTime":5,"endTime":9}]})")}});
    EXPECT_EQ(media.getTimeCheckCopyright("ketu1"), (QJsonArray{QJsonObject{{"startTime", 5}, {"endTime", 9}}}));
    // Second 7 lies within the stored window from 5 to 9, so the reply's data reaches the hit
    // check without further steps.
    EXPECT_TRUE(model->boolHitDetectCopyrightTime(7, 0));
}

TEST_F(Rights, DayWindowsAreAskedForWithChannelAndTime)
{
    model->reqVideoCopyrightOneDay("ketu1", "1700000000");
    EXPECT_EQ(onlySent(kRightsOfDay),
              (std::map<std::string, std::string>{{"channel", "str:ketu1"}, {"programData", "str:1700000000"}}));
}

} // namespace
