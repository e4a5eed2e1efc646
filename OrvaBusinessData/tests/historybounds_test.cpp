#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "TaskHub/orvataskfactory.h"
#include "TestKit/gate.h"

#include <chrono>
#include <memory>

using namespace usercentertest;

namespace {

class HistoryBoundsTest : public UserCenterTest
{
protected:
    void TearDown() override
    {
        tasks.reset();
        UserCenterTest::TearDown();
    }
    // The task factory as the task hub makes it, its items acting for the test's account.
    CUsercenterFactory &startTasks()
    {
        tasks = std::make_unique<OrvaTaskFactory>(&results);
        EXPECT_TRUE(tasks->Init());
        CUsercenterFactory &items = *tasks->usercenterFactory();
        items.setPlayAccount(&account);
        items.setClock([this] { return clock.load(); });
        return items;
    }
    std::string firstPage()
    {
        Poco::DynamicStruct params;
        CommandResult result = tasks->getBusinessData(cmd::OnGetFirstpage8History, &params);
        return result->getValue<std::string>("reqfirstpage8history");
    }
    static QStringList mediaIds(const std::string &text)
    {
        QStringList ids;
        for (const QJsonValue &e : QJsonDocument::fromJson(QByteArray::fromStdString(text)).array())
            ids << e.toObject().value("mediaId").toString();
        return ids;
    }

    RecordingStore results;
    std::unique_ptr<OrvaTaskFactory> tasks;
};

} // namespace

TEST_F(HistoryBoundsTest, FirstPageAnswersAtOnceWhileTheFetchIsHeld)
{
    CUsercenterFactory &items = startTasks();
    account.logout();
    {
        // A local entry, added while nobody is logged in.
        InputMessage message(cmd::HistoryAdd, Poco::DynamicStruct(), InputMessage::UserCenter);
        message.params.insert("record", uiRecord("local", 0, "Local"));
        CommandResult result(new Poco::JSON::Object());
        items.createUsercenterItem(UserCenter_History)->handleMessage(message, result);
        ASSERT_EQ(result->getValue<int>("SUCCESS"), 1);
    }
    account.login(kUser, kCookie);
    serveRows(QJsonArray{row("fetched", "F", QString::number(kNow + 5), "rid")}, 5000);

    const auto started = std::chrono::steady_clock::now();
    const std::string text = firstPage();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_LT(waited, std::chrono::seconds(1));
    EXPECT_EQ(mediaIds(text), QStringList{"local"});

    ASSERT_TRUE(server.waitForRequests(1, 5000));
    auto *history = static_cast<CUserCenterHistory *>(items.createUsercenterItem(UserCenter_History));
    ASSERT_TRUE(testkit::waitUntil([&] { return !history->fetchRunning(); }, 12000));
    EXPECT_EQ(mediaIds(firstPage()), (QStringList{"fetched", "local"}));
    EXPECT_EQ(requestsTo(kListPath).size(), 1);
}

TEST_F(HistoryBoundsTest, LogoutDuringAHeldFetchLeavesTheFlagClear)
{
    // Each list reply is held until the test opens its gate (shared: a late request may outlive
    // the test body).
    const QByteArray rows = QJsonDocument(QJsonObject{
        {"code", "0"}, {"data", QJsonObject{{"rows", QJsonArray{row("late", "L", QString::number(kNow), "rid")}}}}})
                                .toJson(QJsonDocument::Compact);
    auto holdList = [&] {
        auto gate = std::make_shared<testkit::Gate>();
        server.on("GET", kListPath, [gate, rows](const testkit::RecordedRequest &) {
            gate->waitOpen();
            return testkit::FixtureReply::json(200, rows);
        });
        return gate;
    };
    const auto firstReply = holdList();
    CUsercenterFactory &items = startTasks();
    auto *history = static_cast<CUserCenterHistory *>(items.createUsercenterItem(UserCenter_History));
    const bool asked = server.waitForRequests(1, 5000);
    // Logout, as the account object passes it, while the reply is held.
    InputMessage logout(cmd::CancelLoginHandler, Poco::DynamicStruct(), InputMessage::UserCenter);
    CommandResult scratch(new Poco::JSON::Object());
    history->handleMessage(logout, scratch);
    account.logout();
    firstReply->open();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(testkit::waitUntil([&] { return !history->fetchRunning(); }, 12000));
    EXPECT_TRUE(history->entries().empty());

    // The next login fetches, and this time the rows are merged. The first page is built while
    // the reply is held, so it shows the list from before the fetch.
    account.login(kUser, kCookie);
    const auto secondReply = holdList();
    const std::string before = firstPage();
    const bool askedAgain = server.waitForRequests(2, 5000);
    secondReply->open();
    EXPECT_EQ(mediaIds(before), QStringList{});
    ASSERT_TRUE(askedAgain);
    ASSERT_TRUE(testkit::waitUntil([&] { return !history->fetchRunning(); }, 12000));
    EXPECT_EQ(mediaIds(firstPage()), QStringList{"late"});
    EXPECT_EQ(requestsTo(kListPath).size(), 2);
}

TEST_F(HistoryBoundsTest, PlayListObjectReachesTheItems)
{
    CUsercenterFactory &items = startTasks();
    OrvaPlayListAdvertData *playList = tasks->createPlayListAdvertDataTask();
    ASSERT_NE(playList, nullptr);
    EXPECT_EQ(playList->usercenterFactory(), &items);

    // A history entry's resume point reaches the play side through the factory's item.
    account.logout();
    HistoryData entry;
    entry.id = "resume";
    entry.title = "R";
    entry.type = 2;
    entry.startPosition = 95;
    entry.recordId = "resume";
    ASSERT_TRUE(real->insertOneHistoryData(entry));
    PlaylistUserData userData(&items);
    const QJsonObject info =
        QJsonDocument::fromJson(QByteArray::fromStdString(userData.historyRecord("resume"))).object();
    EXPECT_EQ(info.value("videoStartTime").toInt(), 95);
    EXPECT_EQ(userData.historyRecord("unknown"), "");
}
