#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/shellfixture.h"
#include "TaskHub/taskhub.h"
#include "TestKit/logcapture.h"

#include <Poco/Exception.h>
#include <QMouseEvent>
#include <QWheelEvent>
#include <stdexcept>

namespace {

constexpr unsigned long kCmd = cmd::LoginFirstNotice;

class BridgeTest : public shelltest::ShellTest
{
protected:
    void SetUp() override
    {
        shelltest::ShellTest::SetUp();
        factory = std::make_unique<OrvaMainViewModelDao>(&hub, nullptr);
        ASSERT_TRUE(factory->Init());
        first = factory->createPlayListAdvertModel();
        second = factory->createVideolibraryModel();
    }
    void TearDown() override
    {
        factory.reset();
        shelltest::ShellTest::TearDown();
    }

    // A handler that records its name, the result it got and whether the result was
    // still stored when it ran.
    ComModel::ReplyHandler recorder(const std::string &name)
    {
        return [this, name](CommandResult result) {
            calls.push_back(name);
            results.push_back(result.get());
            deletedBefore.push_back(hub.deletions[kCmd]);
        };
    }

    FakeTaskHub hub;
    std::unique_ptr<OrvaMainViewModelDao> factory;
    OrvaPlayListAdvertModel *first = nullptr;
    OrvaVideoLibraryModel *second = nullptr;
    std::vector<std::string> calls;
    std::vector<Poco::JSON::Object *> results;
    std::vector<int> deletedBefore;
};

TEST_F(BridgeTest, HandlersRunInCreationThenRegistrationOrderWithOneResult)
{
    second->addHandlerFunc(kCmd, recorder("second.a"));
    first->addHandlerFunc(kCmd, recorder("first.a"));
    first->addHandlerFunc(kCmd, recorder("first.b"));
    second->addHandlerFunc(kCmd, recorder("second.b"));
    CommandResult stored = FakeTaskHub::result(1, "x");
    hub.store(kCmd, stored);

    factory->acceptMessage(kCmd);

    EXPECT_EQ(calls, (std::vector<std::string>{"first.a", "first.b", "second.a", "second.b"}));
    EXPECT_EQ(results, std::vector<Poco::JSON::Object *>(4, stored.get()));
    EXPECT_EQ(deletedBefore, std::vector<int>(4, 0));
    EXPECT_EQ(hub.deletions[kCmd], 1);
    EXPECT_TRUE(hub.stored[kCmd].empty());
    // Every model reads the result once, with or without handlers of its own.
    EXPECT_EQ(hub.reads[kCmd], 2);
}

TEST_F(BridgeTest, TwoStoredResultsGiveTwoNoticesOlderFirst)
{
    OrvaTaskNotifyHandler handler;
    hub.setMessageHandle(&handler);
    shelltest::NoticeRouter router(factory.get());
    std::vector<std::string> seen;
    first->addHandlerFunc(kCmd, [&seen](CommandResult result) {
        seen.push_back(result ? result->getValue<std::string>("data") : "null");
    });

    hub.post(kCmd, FakeTaskHub::result(1, "older"));
    hub.post(kCmd, FakeTaskHub::result(1, "newer"));
    ASSERT_TRUE(testkit::waitUntil([&] { return seen.size() >= 2; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(seen, (std::vector<std::string>{"older", "newer"}));
    EXPECT_EQ(hub.deletions[kCmd], 2);
    EXPECT_TRUE(hub.stored[kCmd].empty());
}

// A result that comes while another is handled is handled next, not after what else the event
// loop has queued meanwhile (there: a window's first frame, drawn with the GUI thread blocked).
TEST_F(BridgeTest, AResultPostedWhileOneIsHandledGoesBeforeTheLoopsOtherEvents)
{
    struct Recorder : QObject
    {
        std::vector<std::string> *order = nullptr;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            order->push_back("other event");
            return true;
        }
    };
    OrvaTaskNotifyHandler handler;
    hub.setMessageHandle(&handler);
    shelltest::NoticeRouter router(factory.get());
    std::vector<std::string> order;
    Recorder other;
    other.order = &order;
    constexpr unsigned long kNext = kCmd + 1;
    first->addHandlerFunc(kCmd, [&](const CommandResult &) {
        order.push_back("first result");
        QCoreApplication::postEvent(&other, new QEvent(QEvent::User));
        hub.post(kNext, FakeTaskHub::result(1, "next"));
    });
    first->addHandlerFunc(static_cast<int>(kNext), [&](const CommandResult &) { order.push_back("next result"); });

    hub.post(kCmd, FakeTaskHub::result(1, "first"));
    ASSERT_TRUE(testkit::waitUntil([&] { return order.size() >= 3; }));

    EXPECT_EQ(order, (std::vector<std::string>{"first result", "next result", "other event"}));
    EXPECT_TRUE(hub.stored[kNext].empty());
}

TEST_F(BridgeTest, AThrowingHandlerStopsNeitherTheOthersNorTheDeletion)
{
    struct Case
    {
        const char *kind;
        ComModel::ReplyHandler handler;
    };
    const Case cases[] = {
        {"std::exception", [](CommandResult) { throw std::runtime_error("bad reply"); }},
        {"Poco::Exception", [](CommandResult result) { result->getValue<std::string>("missing"); }},
        {"anything else", [](CommandResult) { throw 42; }},
        {"empty handler", ComModel::ReplyHandler()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const unsigned long cmd = kCmd + 100 + static_cast<unsigned long>(&c - cases);
        std::vector<std::string> ran;
        first->addHandlerFunc(static_cast<int>(cmd), c.handler);
        first->addHandlerFunc(static_cast<int>(cmd), [&ran](CommandResult) { ran.push_back("first"); });
        second->addHandlerFunc(static_cast<int>(cmd), [&ran](CommandResult) { ran.push_back("second"); });
        hub.store(cmd, FakeTaskHub::result(1, "x"));

        LogCapture log;
        factory->acceptMessage(cmd);

        EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(hub.deletions[cmd], 1);
        EXPECT_TRUE(hub.stored[cmd].empty());
        EXPECT_EQ(log.countContaining(QString("command %1 threw").arg(cmd)), 1) << log.lines().join("\n").toStdString();
    }
}

TEST_F(BridgeTest, AModelCreatedDuringDispatchMissesThatNotice)
{
    std::vector<std::string> ran;
    first->addHandlerFunc(kCmd, [&](CommandResult) {
        if (factory->models().size() == 2) {
            OrvaUserCenterModel *late = factory->createUserCenterModel();
            late->addHandlerFunc(kCmd, [&ran](CommandResult) { ran.push_back("late"); });
        }
        ran.push_back("first");
    });
    hub.store(kCmd, FakeTaskHub::result(1));
    factory->acceptMessage(kCmd);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(hub.reads[kCmd], 2);

    hub.store(kCmd, FakeTaskHub::result(1));
    ran.clear();
    factory->acceptMessage(kCmd);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));
}

TEST_F(BridgeTest, RouteEvent)
{
    OrvaTaskNotifyHandler handler;
    QObject other;
    OrvaComModel *common = factory->createCommonModel();
    QSignalSpy resetFocus(common, &OrvaComModel::isResetFocusChanged);

    enum Kind { Notice, Press, Wheel };
    struct Case
    {
        const char *name;
        QObject *receiver;
        Kind kind;
        int type;
        bool withFactory;
        bool inPopPanel;
        bool consumed;
        int dispatched; // notices the models saw
        int focusResets;
    };
    const Case cases[] = {
        {"0x600 to the handler", &handler, Notice, 0x600, true, false, false, 0, 0},
        {"0x601 to the handler", &handler, Notice, 0x601, true, false, true, 1, 0},
        {"0x601 without factory", &handler, Notice, 0x601, false, false, true, 0, 0},
        {"0x601 to another object", &other, Notice, 0x601, true, false, false, 0, 0},
        {"press outside a panel", &other, Press, 0, true, false, false, 0, 1},
        {"wheel outside a panel", &handler, Wheel, 0, true, false, false, 0, 1},
        {"press in a panel", &other, Press, 0, true, true, false, 0, 0},
        {"wheel in a panel", &other, Wheel, 0, true, true, false, 0, 0},
        {"press without factory", &other, Press, 0, false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        common->setInPopPannel(c.inPopPanel);
        resetFocus.clear();
        hub.deletions.clear();
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QEvent notice(static_cast<QEvent::Type>(c.type));
        QEvent *event = c.kind == Press ? static_cast<QEvent *>(&press)
                        : c.kind == Wheel ? static_cast<QEvent *>(&wheel) : &notice;

        const bool consumed = OrvaTaskNotifyHandler::routeEvent(c.receiver, event, c.withFactory ? factory.get() : nullptr);

        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(hub.deletions[static_cast<unsigned long>(c.type)], c.dispatched);
        EXPECT_EQ(resetFocus.count(), c.focusResets);
    }
}

// The whole road: a command sent through the real task hub comes back to the main thread
// as one notice, and its result is deleted.
using TaskHubRoad = shelltest::ShellTest;

TEST_F(TaskHubRoad, ACommandComesBackAsOneNotice)
{
    ITaskHub *taskHub = create_taskmanager();
    ASSERT_NE(taskHub, nullptr);
    {
        OrvaTaskNotifyHandler handler;
        taskHub->setMessageHandle(&handler);
        OrvaMainViewModelDao factory(taskHub, nullptr);
        ASSERT_TRUE(factory.Init());
        shelltest::NoticeRouter router(&factory);
        OrvaComModel *common = factory.createCommonModel();
        std::vector<int> notices;
        common->addHandlerFunc(cmd::reqMainConfig, [&notices](CommandResult result) {
            notices.push_back(result ? result->optValue<int>("SUCCESS", -1) : -2);
        });

        common->reqMainConfig();
        ASSERT_TRUE(testkit::waitUntil([&] { return !notices.empty(); }, 10000));
        // No second notice follows.
        testkit::waitUntil([] { return false; }, 300);
        EXPECT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front(), 0);
        EXPECT_TRUE(taskHub->getTaskData(cmd::reqMainConfig).isNull());
        free_taskmanager(taskHub);
    }
    free_taskmanager(taskHub);
}

} // namespace
