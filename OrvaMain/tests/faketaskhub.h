#pragma once

#include "TaskHub/itaskhub.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A task hub for view-model tests: records what the models send, serves results that the
// test stores, posts their notices like the result store, and counts reads and deletions.
class FakeTaskHub : public ITaskHub
{
public:
    struct Sent
    {
        unsigned long cmd = 0;
        Poco::DynamicStruct params;
    };

    std::vector<Sent> sent;
    std::map<unsigned long, std::deque<CommandResult>> stored;
    std::map<unsigned long, int> reads;
    std::map<unsigned long, int> deletions;
    QObject *handle = nullptr;
    // Answers of the synchronous questions, by command id; none answers with a null result.
    std::map<unsigned long, std::function<CommandResult(const Poco::DynamicStruct &)>> business;
    // Questions answered into the caller's own map, as the start-page advert is.
    std::map<unsigned long, std::function<void(Poco::DynamicStruct &)>> businessInto;

    static CommandResult result(int success, const std::string &data = std::string())
    {
        CommandResult object(new Poco::JSON::Object());
        object->set("SUCCESS", success);
        if (!data.empty())
            object->set("data", data);
        return object;
    }

    // Stores a result of the id, as a business handler does.
    void store(unsigned long cmd, CommandResult result) { stored[cmd].push_back(std::move(result)); }
    // Stores it and posts its notice to the registered handler.
    void post(unsigned long cmd, CommandResult result)
    {
        store(cmd, std::move(result));
        if (handle)
            QCoreApplication::postEvent(handle, new QEvent(static_cast<QEvent::Type>(cmd)));
    }
    std::vector<Sent> sentOf(unsigned long cmd) const
    {
        std::vector<Sent> found;
        for (const Sent &s : sent)
            if (s.cmd == cmd)
                found.push_back(s);
        return found;
    }

    void setMessageHandle(QObject *h) override { handle = h; }
    // A copy of the map: the sender's map is gone when the call returns.
    void addTask(unsigned long cmd, const Poco::DynamicStruct *params) override
    {
        sent.push_back({cmd, params ? *params : Poco::DynamicStruct()});
    }
    CommandResult getTaskData(unsigned long cmd) override
    {
        ++reads[cmd];
        auto &queue = stored[cmd];
        return queue.empty() ? CommandResult() : queue.front();
    }
    bool delTaskData(unsigned long cmd) override
    {
        ++deletions[cmd];
        auto &queue = stored[cmd];
        if (queue.empty())
            return false;
        queue.pop_front();
        return true;
    }
    InputMessage::CMDGroup getTaskGroup(unsigned long) override { return InputMessage::NoGroup; }
    CommandResult getDataBaseData(unsigned long, const Poco::DynamicStruct *) override { return {}; }
    CommandResult getBusinessData(unsigned long cmd, Poco::DynamicStruct *params) override
    {
        const auto into = businessInto.find(cmd);
        if (into != businessInto.end() && params)
            into->second(*params);
        const auto answer = business.find(cmd);
        if (answer == business.end())
            return {};
        return answer->second(params ? *params : Poco::DynamicStruct());
    }
};
