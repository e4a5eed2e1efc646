/*
 * Follows commands from addTask to their reply: group lookup, merging and refusal in the queue,
 * result order, the play throttle and failing handlers. Commands are sent from the test thread,
 * run on a worker by real objects or by FakeBusiness, and reach the reader while waitUntil runs.
 * The throttle tests move the fixture's now by hand, except the one that lets the real timer fire.
 * Tests that need a known queue state hold the worker at a Gate and wait for entered to reach 1
 * before they send more.
 */
#include "Common/base/common_global.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "TaskHub/tests/taskhubfixture.h"
#include "TestKit/logcapture.h"
#include "TestKit/signalwait.h"

#include <future>
#include <stdexcept>
#include <thread>

using Runs = std::vector<std::string>;

namespace {

// The group-0 object of a build that lacks one of its handlers.
class PartialPlayListAdvertData : public OrvaPlayListAdvertData
{
public:
    explicit PartialPlayListAdvertData(IOrvaCommonData *store)
        : OrvaPlayListAdvertData(store)
    {
        // A null handler counts as absent, which sends the command down the path that answers with
        // a failure.
        setHandler(cmd::GetPlaylistTableData, nullptr);
    }
};

} // namespace

TEST_F(TaskHubTest, CommandGroupsComeFromTheCommandTable)
{
    // PlayMediaReply, which goes out as a reply, and the unknown 9999 both belong to no group.
    const std::pair<unsigned long, InputMessage::CMDGroup> cases[] = {
        {cmd::LoadPlaylistFromCatalog, InputMessage::PlayListAdvert},
        {cmd::GetDownLoadListData, InputMessage::PlayListAdvert},
        {cmd::LoadCatalogList, InputMessage::VideoLibrary},
        {cmd::LoadLoginData, InputMessage::UserCenter},
        {cmd::GetVsidDownloadlist, InputMessage::UserCenter},
        {cmd::OnCheckVideoCopyright, InputMessage::PlayerOtherInfo},
        {cmd::PlayMediaReply, InputMessage::NoGroup},
        {9999, InputMessage::NoGroup},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(hub->getTaskGroup(entry.first), entry.second) << entry.first;
}

// Commands whose handlers this build lacks are answered, never left waiting; ids outside the
// table are dropped without a reply.
TEST_F(TaskHubTest, CommandsWithoutHandlerAreAnsweredAsFailure)
{
    hub->taskFactory()->setGroupMaker(
        InputMessage::PlayListAdvert, [](IOrvaCommonData *store) { return new PartialPlayListAdvertData(store); },
        [](IOrvaBusinessData *object) { return static_cast<OrvaPlayListAdvertData *>(object)->Init(); });
    // The two ids without a group go first, so a wrong reply to them has its chance before the
    // reply awaited below.
    send(9999, "x");
    send(cmd::PlayMediaReply, "x");
    const std::pair<unsigned long, const char *> cases[] = {
        {cmd::GetPlaylistTableData, "GetPlaylistTableData"},
    };
    for (const auto &c : cases)
        send(c.first, "x");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.replies.size() >= 1; }, 5000));
    for (const auto &c : cases) {
        const auto replies = reader.of(static_cast<int>(c.first));
        ASSERT_EQ(replies.size(), 1u) << c.first;
        EXPECT_EQ(replies[0].success, 0) << c.first;
        // The error text must name the command, so that a log or user report shows which handler
        // is absent.
        EXPECT_NE(replies[0].errMsg.find(c.second), std::string::npos) << replies[0].errMsg;
    }
    EXPECT_TRUE(reader.of(9999).empty());
    EXPECT_TRUE(reader.of(cmd::PlayMediaReply).empty());
}

// The user-center group has its business object: a login without account and a record
// command without its item are each refused with one reply.
TEST_F(TaskHubTest, UserCenterCommandsReachTheAccountObject)
{
    send(cmd::LoadLoginData, "x");
    send(cmd::GetVsidDownloadlist, "x");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.replies.size() >= 2; }, 5000));
    for (int cmd : {cmd::LoadLoginData, cmd::GetVsidDownloadlist}) {
        const auto replies = reader.of(cmd);
        ASSERT_EQ(replies.size(), 1u) << cmd;
        EXPECT_EQ(replies[0].success, 0) << cmd;
    }
}

TEST_F(TaskHubTest, RepeatedRequestRunsOnceAndOthersRunInOrder)
{
    Gate gate;
    // Holding the worker on the first command keeps the later ones queued together; otherwise it
    // could run an "a" before its copy arrives, and nothing would be merged.
    useFake(InputMessage::PlayListAdvert, [&](InputMessage &message) {
        if (message.cmd == cmd::GetPopAdInfo)
            gate.waitOpen();
    });
    send(cmd::GetPopAdInfo, "hold");
    ASSERT_TRUE(testkit::waitUntil([&] { return business.entered == 1; }, 5000));
    // The first three collapse into one a, then b and c follow, and the last a removes the queued
    // one and goes to the end: b, c, a.
    for (const char *p : {"a", "a", "a", "b", "c", "a"})
        send(cmd::GetBannerAdInfo, p);
    gate.open();
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 4; }, 5000));
    EXPECT_EQ(business.snapshot(),
              (Runs{"GetPopAdInfo:hold", "GetBannerAdInfo:b", "GetBannerAdInfo:c", "GetBannerAdInfo:a"}));
}

TEST_F(TaskHubTest, FullQueueRefusesTheMessageWithAFailureReply)
{
    LogCapture log;
    Gate gate;
    useFake(InputMessage::PlayListAdvert, [&](InputMessage &message) {
        if (message.cmd == cmd::GetPopAdInfo)
            gate.waitOpen();
    });
    // addTask blocks the sending thread while the queue is full, so a short wait keeps the test
    // quick.
    hub->setQueueFullWait(30);
    send(cmd::GetPopAdInfo, "hold");
    ASSERT_TRUE(testkit::waitUntil([&] { return business.entered == 1; }, 5000));
    // Twenty different messages fill the queue; the held command was already taken and uses no
    // place. The next one finds no room, waits 30 ms and is refused.
    for (int i = 0; i < 20; ++i)
        send(cmd::GetBannerAdInfo, std::to_string(i));
    send(cmd::GetBannerAdInfo, "refused");

    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 1; }, 5000));
    EXPECT_EQ(reader.of(cmd::GetBannerAdInfo)[0].success, 0);
    EXPECT_NE(reader.of(cmd::GetBannerAdInfo)[0].errMsg.find("queue is full"), std::string::npos);
    EXPECT_EQ(log.countContaining("[OrvaTaskManager] CMD = 2641: the command queue is full"), 1);

    gate.open();
    // Here 21 replies are the one refusal plus twenty answers, while the 21 runs below are the
    // held command plus the same twenty.
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 21; }, 5000));
    const Runs runs = business.snapshot();
    EXPECT_EQ(runs.size(), 21u);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), "GetBannerAdInfo:refused"), 0);
}

TEST_F(TaskHubTest, ResultsOfOneIdComeBackFirstInFirstOut)
{
    useFake(InputMessage::PlayListAdvert);
    // Sixteen different messages stay below the queue's capacity, so none is merged or refused.
    for (int i = 0; i < 16; ++i)
        send(cmd::GetBannerAdInfo, std::to_string(i));
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 16; }, 5000));
    const auto replies = reader.of(cmd::GetBannerAdInfo);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(replies[i].success, 1);
        // The quotes are part of the search, so "1" does not match inside "10".
        EXPECT_NE(replies[i].data.find("\"" + std::to_string(i) + "\""), std::string::npos) << replies[i].data;
    }
    // The replies have taken their results out of the store, so nothing is left under this id.
    EXPECT_TRUE(hub->getTaskData(cmd::GetBannerAdInfo).isNull());
}

TEST_F(TaskHubTest, BurstOfPlayCommandsSendsOnlyTheLast)
{
    LogCapture log;
    useFake(InputMessage::PlayListAdvert);
    // No play command went before it, so this one is sent at once and opens the window.
    send(cmd::LoadPlaylistFromCatalog, "1");
    now += 500;
    send(cmd::LoadPlatlistFromListInner, "2");
    now += 500;
    // Commands 2 and 3 arrive 500 and 1000 ms after the first send, inside the 2000 ms window. The
    // hub holds one command at a time, so 3 replaces 2 although their ids differ.
    send(cmd::LoadPlaylistFromWeb, "3");
    EXPECT_TRUE(hub->isHoldingPlayCommand());
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 1; }, 5000));
    EXPECT_EQ(business.snapshot(), (Runs{"LoadPlaylistFromCatalog:1"}));
    EXPECT_EQ(log.count("[OrvaTaskManager] CMD = 2338 message is Triggered the same class of messages in two seconds. "), 1);
    EXPECT_EQ(log.count("[OrvaTaskManager] CMD = 2339 message is Triggered the same class of messages in two seconds. "), 1);

    now += 2000; // the held command's timer runs out 2000 ms after the last one arrived
    // Called directly because moving now does not advance the real timer.
    hub->on_delayAddTask();
    EXPECT_FALSE(hub->isHoldingPlayCommand());
    EXPECT_EQ(log.count("[OrvaTaskManager] CMD = 2339 message is Deferred execution"), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 2; }, 5000));
    EXPECT_EQ(business.snapshot(), (Runs{"LoadPlaylistFromCatalog:1", "LoadPlaylistFromWeb:3"}));

    // The deferred send counts as the last play send.
    now += 1999;
    send(cmd::LoadPlaylistFromEPG, "4");
    EXPECT_TRUE(hub->isHoldingPlayCommand());
}

TEST_F(TaskHubTest, PlayCommandAfterTheWindowGoesAtOnceAndDropsTheHeldOne)
{
    useFake(InputMessage::PlayListAdvert);
    // Times count from the first send. The limit itself is outside the window: at 1999 ms the
    // third command is held, at 2000 ms it goes.
    const struct
    {
        qint64 after;
        bool held;
    } cases[] = {{1999, true}, {2000, false}, {2100, false}};
    Runs expected;
    for (const auto &c : cases) {
        const std::string tag = std::to_string(c.after);
        // Moves well past the window left by the previous case, so "first" is sent at once.
        now += 10000;
        send(cmd::LoadPlaylistFromCatalog, "first" + tag);
        now += 500;
        send(cmd::LoadPlaylistFromEPG, "held" + tag);
        ASSERT_TRUE(hub->isHoldingPlayCommand());
        // 500 ms have passed already, so for 1999 this adds 1499.
        now += c.after - 500;
        send(cmd::LoadPlaylistFromOrvaService, "third" + tag);
        EXPECT_EQ(hub->isHoldingPlayCommand(), c.held) << c.after;
        // Releases the third command by hand, so that the three cases end alike: first and third
        // have run, and the held one was dropped.
        if (c.held)
            hub->on_delayAddTask();
        expected.push_back("LoadPlaylistFromCatalog:first" + tag);
        expected.push_back("LoadPlaylistFromOrvaService:third" + tag);
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 6; }, 5000));
    EXPECT_EQ(business.snapshot(), expected);
}

TEST_F(TaskHubTest, OtherCommandsAreNeverHeld)
{
    useFake(InputMessage::PlayListAdvert);
    send(cmd::LoadPlaylistFromCatalog, "1");
    now += 10;
    send(cmd::GetPopAdInfo, "2");
    send(cmd::GetBannerAdInfo, "3");
    // The two commands came 10 ms after a play command, well inside its window, but the throttle
    // applies to play commands alone.
    EXPECT_FALSE(hub->isHoldingPlayCommand());
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 3; }, 5000));
}

TEST_F(TaskHubTest, ThrottleTimerSendsTheHeldCommand)
{
    useFake(InputMessage::PlayListAdvert);
    // now stays still in this test, so the second command can leave only through the timer, after
    // 30 ms.
    hub->setThrottleInterval(30);
    send(cmd::LoadPlaylistFromCatalog, "1");
    send(cmd::LoadPlaylistFromUserCenture, "2");
    EXPECT_TRUE(hub->isHoldingPlayCommand());
    ASSERT_TRUE(testkit::waitUntil([&] { return business.finished == 2; }, 5000));
    EXPECT_EQ(business.snapshot(), (Runs{"LoadPlaylistFromCatalog:1", "LoadPlaylistFromUserCenture:2"}));
    EXPECT_FALSE(hub->isHoldingPlayCommand());
}

TEST_F(TaskHubTest, ThrowingHandlerIsLoggedAndTheWorkerGoesOn)
{
    LogCapture log;
    useFake(InputMessage::PlayListAdvert, [](InputMessage &message) {
        // Thrown before FakeBusiness stores its answer, so this command gets no reply; the banner
        // command's reply then shows that the same worker is still running.
        if (message.cmd == cmd::LoadPlaylistFromCatalog)
            throw std::runtime_error("boom");
    });
    send(cmd::LoadPlaylistFromCatalog, "1");
    send(cmd::GetBannerAdInfo, "2");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 1; }, 5000));
    EXPECT_TRUE(reader.of(cmd::LoadPlaylistFromCatalog).empty());
    const QStringList lines = log.lines().filter("runPlayListadvertTask thread is be catched, cmd = ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("[OrvaTaskManager]"));
    // 801 is the number of the command that threw; the line must carry it along with the
    // exception's text.
    EXPECT_TRUE(lines[0].contains(" 801 "));
    EXPECT_TRUE(lines[0].contains("msg: "));
    EXPECT_TRUE(lines[0].endsWith("boom"));
}

TEST_F(TaskHubTest, ObjectWhoseInitFailedIsNotKept)
{
    int inits = 0;
    // The first call compares 1 > 1 and fails, the second 2 > 1 and succeeds, so the factory must
    // build a new object for the next command.
    useFake(InputMessage::PlayListAdvert, {}, [&](IOrvaBusinessData *) { return ++inits > 1; });
    send(cmd::GetBannerAdInfo, "1");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 1; }, 5000));
    EXPECT_EQ(reader.of(cmd::GetBannerAdInfo)[0].success, 0);
    EXPECT_NE(reader.of(cmd::GetBannerAdInfo)[0].errMsg.find("could not be initialised"), std::string::npos);
    EXPECT_EQ(initFailures, 1);
    EXPECT_EQ(business.destroyed, 1);

    send(cmd::GetBannerAdInfo, "2");
    ASSERT_TRUE(testkit::waitUntil([&] { return reader.of(cmd::GetBannerAdInfo).size() == 2; }, 5000));
    EXPECT_EQ(reader.of(cmd::GetBannerAdInfo)[1].success, 1);
    EXPECT_EQ(business.created, 2);
    // The first command was answered with a failure and is not run again once a working object
    // exists.
    EXPECT_EQ(business.snapshot(), (Runs{"GetBannerAdInfo:2"}));
}
