#pragma once

#include "Common/config/comconfig.h"
#include "TaskHub/orvataskfactory.h"
#include "TaskHub/taskhub.h"
#include "TaskHub/tests/fakebusiness.h"
#include "TestKit/tempuserdata.h"

#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A temporary user-data folder that the settings object (which keeps the folder once found)
// really uses, so the local database of a test never lands in a real home.
class IsolatedUserData
{
public:
    IsolatedUserData() { ComConfig::freeinstance(); }
    ~IsolatedUserData() { ComConfig::freeinstance(); }
    QString folder() const { return ComConfig::instance()->getUserDataDir(); }

private:
    testkit::TempUserData m_home;
};

struct Reply
{
    int cmd = 0;
    int success = -1;
    std::string errMsg;
    std::string data;
};

// Reads results as the application's task-event handler does: on each event, the oldest
// result of the id is read once and then deleted.
class ReplyReader : public QObject
{
public:
    ITaskHub *hub = nullptr;
    std::vector<Reply> replies;

    std::vector<Reply> of(int cmd) const
    {
        std::vector<Reply> found;
        for (const Reply &reply : replies)
            if (reply.cmd == cmd)
                found.push_back(reply);
        return found;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() < 0x601 || !hub)
            return QObject::event(event);
        const int cmd = event->type();
        Reply reply;
        reply.cmd = cmd;
        if (CommandResult result = hub->getTaskData(static_cast<unsigned long>(cmd))) {
            reply.success = result->optValue<int>("SUCCESS", -1);
            reply.errMsg = result->optValue<std::string>("errMsg", "");
            reply.data = result->optValue<std::string>("data", "");
        }
        hub->delTaskData(static_cast<unsigned long>(cmd));
        replies.push_back(reply);
        return true;
    }
};

class TaskHubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hub = std::make_unique<TaskHub>();
        hub->setClock([this] { return now; });
        hub->setShutdownWait(5000);
        ASSERT_TRUE(hub->Init());
        reader.hub = hub.get();
        hub->setMessageHandle(&reader);
        hub->taskFactory()->setInitFailureReporter([this](InputMessage::CMDGroup) { ++initFailures; });
    }

    void TearDown() override
    {
        hub.reset();
    }

    // The group's business object becomes a fake that records what it runs.
    void useFake(InputMessage::CMDGroup group, FakeBusiness::Hook hook = {},
                 OrvaTaskFactory::Initialiser init = {})
    {
        hub->taskFactory()->setGroupMaker(
            group, [this, hook](IOrvaCommonData *store) { return new FakeBusiness(store, &business, hook); },
            std::move(init));
    }

    void send(unsigned long cmd, const std::string &p)
    {
        Poco::DynamicStruct params;
        params.insert("p", p);
        hub->addTask(cmd, &params);
    }

    IsolatedUserData userData;
    qint64 now = 100000;
    int initFailures = 0;
    BusinessLog business;
    ReplyReader reader;
    std::unique_ptr<TaskHub> hub;
};
