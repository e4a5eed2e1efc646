// The download manager as the user-center factory and the account route reach it: its command
// table, and the download roots it finds again at start-up.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/usercenter/cusercenterfactory.h"
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

using downloadtest::DownloadTest;

namespace {

std::vector<std::string> pathTasks(const FakeDownloadEngine &engine)
{
    std::vector<std::string> added;
    for (const std::string &call : engine.calls()) {
        if (call.rfind("AddPathTask ", 0) == 0)
            added.push_back(call.substr(12));
    }
    return added;
}

} // namespace

TEST_F(DownloadTest, CommandsWithoutAHandlerLeaveTheResultEmpty)
{
    make();
    for (unsigned long long cmd : {2236ull, 2240ull, 2248ull, 2249ull, 2253ull, 2259ull, 2262ull}) {
        const Reply reply = send(cmd);
        EXPECT_EQ(reply.code, 1) << cmd;
        EXPECT_EQ(reply.result->size(), 0u) << cmd;
    }
}

TEST_F(DownloadTest, AHandlerThatThrowsAnswersFailure)
{
    make();
    const QByteArray before = readFile(dataFile("/downloadparaminit.txt"));
    // Settings without "isDownOkNotTip": the read raises.
    const Reply reply =
        send(cmd::SetMydownloadParam, "setdata",
             std::string(R"({"downloadPath":"/x","isHdResource":true,"isAutoDownload":false,"maxDownloadCount":3})"));
    EXPECT_EQ(reply.code, 0);
    ASSERT_TRUE(reply.has("SUCCESS"));
    EXPECT_EQ(reply.number("SUCCESS"), 0);
    EXPECT_EQ(readFile(dataFile("/downloadparaminit.txt")), before);
    EXPECT_EQ(manager->maxDownloadCount(), 1u);
}

TEST_F(DownloadTest, NextTaskCommandStartsOnlyWhenThereIsRoom)
{
    make();
    ASSERT_EQ(manager->AddTask(resolved("T1"), ""), 0u);
    ASSERT_EQ(manager->AddTask(resolved("T2"), ""), 0u);
    ASSERT_EQ(engine->runningIds(), std::vector<std::string>{"T1"});

    Reply reply = send(cmd::StartNextTask);
    EXPECT_EQ(reply.code, 1);
    EXPECT_EQ(reply.result->size(), 0u);
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"T1"});
    EXPECT_EQ(manager->runningCount(), 1u);

    // T1 fails: the slot is free, and the page's answer to the failure starts the waiting T2.
    engine->fail("T1", 110);
    EXPECT_EQ(manager->runningCount(), 0u);
    EXPECT_TRUE(engine->runningIds().empty());
    reply = send(cmd::StartNextTask);
    EXPECT_EQ(reply.result->size(), 0u);
    EXPECT_EQ(engine->runningIds(), std::vector<std::string>{"T2"});
    EXPECT_EQ(manager->runningCount(), 1u);
}

TEST_F(DownloadTest, StartUpFindsTheDownloadsOfEarlierRoots)
{
    const std::string r = root();
    const struct
    {
        const char *name;
        const char *stored;   // null: no file
        std::vector<std::string> added;
        std::string after;
    } cases[] = {
        {"no list", nullptr, {}, "R & "},
        {"current root first", "R & /a/ & /b/ & ", {"/a/", "/b/"}, "R & /a/ & /b/ & "},
        {"current root missing", "/a/ & /b/ & ", {"/a/", "/b/"}, "/a/ & /b/ & R & "},
        {"unfinished last entry", "R & /a/", {}, "R & /a/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        engine->clearCalls();
        const QString list = dataFile("/downloadpath");
        QFile::remove(list);
        auto expand = [&](std::string text) {
            // The root itself may hold an 'R': search on after each inserted root.
            for (std::string::size_type at = 0; (at = text.find('R', at)) != std::string::npos; at += r.size())
                text.replace(at, 1, r);
            return text;
        };
        if (c.stored)
            writeFile(list, QByteArray::fromStdString(expand(c.stored)));
        make();
        EXPECT_EQ(pathTasks(*engine), c.added);
        EXPECT_EQ(readFile(list).toStdString(), expand(c.after));
        EXPECT_EQ(engine->calls().front(), "Initialize " + r);
    }
}

TEST_F(DownloadTest, UnreadableSettingsKeepOneRunningAndResumeNothing)
{
    for (const char *settings : {R"({"isAutoDownload":true})", R"({"isAutoDownload":true,)", "[1]"}) {
        SCOPED_TRACE(settings);
        useFreshEngine();
        engine->store("T1", root(), {"http://127.0.0.1:9/a.ts"});
        writeFile(dataFile("/downloadparaminit.txt"), settings);
        make();
        EXPECT_EQ(manager->maxDownloadCount(), 1u);
        EXPECT_TRUE(engine->runningIds().empty());
        EXPECT_EQ(send(cmd::LoadDownloadPath).number("SUCCESS"), 1);
    }
}

TEST_F(DownloadTest, TheFactoryHandsOutOneManagerAndEveryDownloadCommandIsAnsweredOnce)
{
    OrvaDispatchTask::instance()->init_task_fun();
    RecordingStore store;
    CUsercenterFactory *factory = create_usercenterfactory();
    factory->setOrvaCommonDta(&store);
    OrvaUserCenterData userCenter(&store);
    userCenter.setUsercenterFactory(factory);

    CUserCenterBase *item = factory->createUsercenterItem(UserCenter_DownLoad);
    ASSERT_NE(dynamic_cast<CUserCenterDownLoad *>(item), nullptr);
    EXPECT_EQ(factory->createUsercenterItem(UserCenter_DownLoad), item);
    EXPECT_EQ(downloadLookup(factory), dynamic_cast<IDownloadLookup *>(item));

    int routed = 0;
    for (unsigned long long cmd = cmd::AddDownloadVideoTask; cmd <= cmd::StartNextTask; ++cmd) {
        if (OrvaDispatchTask::instance()->getGroup(cmd) != InputMessage::UserCenter)
            continue;
        ++routed;
        store.posted.clear();
        InputMessage message(cmd, Poco::DynamicStruct());
        userCenter.dispatchTask(message);
        ASSERT_EQ(store.posted.size(), 1u) << cmd;
        EXPECT_EQ(store.posted[0].cmd, cmd);
        EXPECT_FALSE(store.posted[0].result.isNull()) << cmd;
    }
    EXPECT_EQ(routed, 22);
    // The same manager answered throughout: the engine was set up once.
    int initializations = 0;
    for (const std::string &call : engine->calls())
        initializations += call.rfind("Initialize", 0) == 0;
    EXPECT_EQ(initializations, 1);
    free_usercenterfactory(factory);
    EXPECT_EQ(factory, nullptr);
}
