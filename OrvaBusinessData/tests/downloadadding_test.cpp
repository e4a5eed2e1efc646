// Command AddDownloadVideoTask: one video added at once, several queued for an add thread, and the set cover
// kept under the download root.
#include "OrvaBusinessData/tests/downloadtest.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "TestKit/fixtureserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <thread>

using downloadtest::DownloadTest;
using testkit::FixtureReply;

namespace {

using Ids = std::vector<std::string>;

class Adding : public DownloadTest
{
protected:
    bool settles(const std::function<bool()> &done) { return testkit::waitUntil(done, 5000); }

    int addCalls() const
    {
        int count = 0;
        for (const std::string &call : engine->calls())
            count += call.rfind("AddTask ", 0) == 0;
        return count;
    }

    QJsonObject description(const std::string &id) const
    {
        DownloadTaskInfo info;
        engine->GetTaskInfo(id, info);
        return QJsonDocument::fromJson(QByteArray::fromStdString(info.duration)).object();
    }

    VdnDouble vdn;
};

} // namespace

TEST_F(Adding, AnEmptyPickAddsNothing)
{
    useVdn(vdn);
    make();
    const Reply reply = send(cmd::AddDownloadVideoTask, "videoid", std::string("[]"));
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 0);
    EXPECT_EQ(reply.text("reqvideoid"), "");
    EXPECT_EQ(reply.text("data"), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(vdn.asked().empty());
}

TEST_F(Adding, MalformedRequestsAreRefused)
{
    useVdn(vdn);
    make();
    for (const char *videos : {"", "{\"videoId\":\"V1\"}", "not json"}) {
        const Reply reply = send(cmd::AddDownloadVideoTask, "videoid", std::string(videos));
        EXPECT_EQ(reply.result->size(), 1u) << videos;
        EXPECT_EQ(reply.number("SUCCESS"), 0) << videos;
    }
    EXPECT_EQ(send(cmd::AddDownloadVideoTask).number("SUCCESS"), 0);
}

TEST_F(Adding, OneVideoIsAddedAtOnceAndTheReplySaysHow)
{
    vdn.refuse("BAD");
    useVdn(vdn);
    make();
    Reply reply = add({{"V1", "", 4}});
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 0);
    EXPECT_EQ(engine->runningIds(), Ids{"V1"});
    EXPECT_EQ(description("V1").value("videoIndex").toInt(), 4);
    const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(reply.text("data"))).object();
    EXPECT_EQ(record.value("itemId").toString(), "V1");
    EXPECT_EQ(record.value("itemIsVsVideo").toInt(-1), 0);

    // Known already: 105, with the record it already has.
    reply = add({{"V1", "", 4}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 105);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(reply.text("data"))).object(), record);

    // Cannot be resolved: not added, and the reply must not read as added.
    reply = add({{"BAD", "", 1}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), -1);
    EXPECT_FALSE(engineHas("BAD"));
}

TEST_F(Adding, OneVideoWhoseFolderCannotBeMadeIsReportedWithItsId)
{
    useVdn(vdn);
    make();
    // The engine cannot make the task's folder, as on a full disk.
    writeFile(QString::fromStdString(root()) + "V1", "a file where the folder goes");
    const Reply reply = add({{"V1", "", 1}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 103);
    EXPECT_EQ(reply.text("reqvideoid"), "V1");
    EXPECT_FALSE(reply.has("data"));
}

TEST_F(Adding, SeveralVideosAreResolvedInEpisodeOrder)
{
    useVdn(vdn);
    make();
    const Reply reply = add({{"A", "S1", 2, "Set"}, {"B", "S1", 2, "Set"}, {"C", "S1", 1, "Set"}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(reply.number("addownloadtaskmsg"), 0);
    ASSERT_TRUE(settles([&] { return engineHas("A") && engineHas("B") && manager->waitQueue().empty(); }));
    EXPECT_EQ(vdn.asked(), (Ids{"C", "A", "B"}));
    EXPECT_EQ(description("A").value("videoIndex").toInt(), 2);
    EXPECT_EQ(description("B").value("videoIndex").toInt(), 2);
    EXPECT_EQ(description("C").value("videoIndex").toInt(), 1);
}

TEST_F(Adding, VideosTheEngineHasGetNoWaitRecord)
{
    useVdn(vdn);
    make();
    ASSERT_EQ(add({{"A", "", 1}}).number("addownloadtaskmsg"), 0);
    vdn.hold("A");
    add({{"A", "", 1}, {"B", "", 2}});
    ASSERT_TRUE(vdn.waitUntilAsked("A"));
    EXPECT_EQ(waitFileIds(), Ids{"B"});
    vdn.release();
    ASSERT_TRUE(settles([&] { return engineHas("B") && manager->waitQueue().empty(); }));
}

TEST_F(Adding, AFolderFailureStopsTheRestOfTheRequest)
{
    useVdn(vdn);
    make();
    RecordingStore store;
    manager->setOrvaCommonData(&store);
    writeFile(QString::fromStdString(root()) + "V2", "a file where the folder goes");
    add({{"V1", "", 1}, {"V2", "", 2}, {"V3", "", 3}, {"V4", "", 4}});
    ASSERT_TRUE(settles([&] { return manager->waitQueue().empty(); }));
    EXPECT_EQ(vdn.asked(), (Ids{"V1", "V2"}));
    EXPECT_TRUE(engineHas("V1"));
    EXPECT_FALSE(engineHas("V3") || engineHas("V4"));
    EXPECT_EQ(manager->runningCount(), 1u);
    EXPECT_EQ(readFile(waitFile()), "[]");
    std::vector<CommandResult> failures;
    for (const RecordingStore::Posted &p : store.snapshot()) {
        if (p.cmd == cmd::DownloadProgress && p.result->has("taskfail"))
            failures.push_back(p.result);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->getValue<std::string>("reqdownloaditenid"), "V2");
    EXPECT_EQ(failures[0]->getValue<int>("taskfailreason"), 103);
}

TEST_F(Adding, AnUnresolvableVideoLeavesItAndTheRestQueued)
{
    vdn.refuse("V2");
    useVdn(vdn);
    make();
    add({{"V1", "", 1}, {"V2", "", 2}, {"V3", "", 3}, {"V4", "", 4}});
    ASSERT_TRUE(settles([&] { return vdn.asked().size() == 2 && waitFileIds() == Ids{"V2", "V3", "V4"}; }));
    EXPECT_TRUE(engineHas("V1"));
    EXPECT_EQ(addCalls(), 1);
}

class SetCovers : public Adding
{
protected:
    void SetUp() override
    {
        Adding::SetUp();
        ASSERT_TRUE(server.start());
        server.on("GET", "/set.jpg", FixtureReply::text(200, "SETPICTURE"));
        comnettool_testing::setNetworkCheck(&online);
    }

    std::string picture() const { return server.url("/set.jpg").toStdString(); }

    testkit::FixtureServer server;
};

TEST_F(SetCovers, OneCoverPerSetUnderItsCleanedTitle)
{
    vdn.hold("A");
    useVdn(vdn);
    make();
    const std::string folder = root() + "/MySet1";
    const std::string cover = folder + "/S1.jpg";
    const Reply reply = add({{"A", "S1", 1, "My: Set/1", picture()},
                             {"B", "S1", 2, "My: Set/1", picture()},
                             {"C", "S1", 3, "My: Set/1", picture()}});
    EXPECT_EQ(reply.number("SUCCESS"), 1);
    EXPECT_EQ(readFile(QString::fromStdString(cover)), "SETPICTURE");
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(vdn.waitUntilAsked("A"));
    EXPECT_EQ(manager->waitQueue().at("C").videoSetImg, cover);
    vdn.release();
    ASSERT_TRUE(settles([&] { return manager->waitQueue().empty(); }));
    EXPECT_EQ(description("B").value("videoSetImg").toString().toStdString(), cover);
    // The reply's record is the set's, made while all three were queued.
    const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(reply.text("data"))).object();
    EXPECT_EQ(record.value("itemId").toString(), "S1");

    // A later request finds the cover and takes its path without fetching it again.
    add({{"D", "S1", 4, "My: Set/1", picture()}});
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(description("D").value("videoSetImg").toString().toStdString(), cover);
}

TEST_F(SetCovers, NamesThatWouldLeaveTheRootSaveNoCover)
{
    const struct
    {
        const char *name;
        const char *setId;
        const char *title;
    } cases[] = {
        {"title of two dots", "S1", ".."},
        {"set id climbing out", "../x", "Set"},
        {"set id of two dots", "..", "Set"},
        {"set id with a backslash", "a\\b", "Set"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useVdn(vdn);
        make();
        server.clearRequests();
        const QStringList before = QDir(QString::fromStdString(root()) + "..").entryList(QDir::AllEntries);
        add({{"A", c.setId, 1, c.title, picture()}});
        EXPECT_EQ(server.requestCount(), 0);
        EXPECT_EQ(description("A").value("videoSetImg").toString().toStdString(), picture());
        EXPECT_EQ(QDir(QString::fromStdString(root()) + "..").entryList(QDir::AllEntries), before);
    }
}

TEST_F(SetCovers, AnEmptyTitlePutsTheCoverIntoTheRoot)
{
    useVdn(vdn);
    make();
    add({{"A", "S7", 1, "", picture()}});
    EXPECT_EQ(readFile(QString::fromStdString(root()) + "S7.jpg"), "SETPICTURE");
}
