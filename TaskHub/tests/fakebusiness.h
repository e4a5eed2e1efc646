#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/iorvabusinessdata.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "TestKit/gate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

using testkit::Gate;

// What a fake business object did, shared with the test that outlives it.
struct BusinessLog
{
    std::mutex lock;
    std::vector<std::string> runs;
    std::atomic<int> created{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> entered{0};
    std::atomic<int> finished{0};

    std::vector<std::string> snapshot()
    {
        std::lock_guard<std::mutex> guard(lock);
        return runs;
    }
};

// A business object that records each command ("id" or "id:param") and answers it with
// "SUCCESS" 1 and the parameters' text under "data"; a test may hold, throw or answer otherwise.
class FakeBusiness : public IOrvaBusinessData
{
public:
    using Hook = std::function<void(InputMessage &)>;

    FakeBusiness(IOrvaCommonData *commonData, BusinessLog *log, Hook hook)
        : m_commonData(commonData), m_log(log), m_hook(std::move(hook))
    {
        ++m_log->created;
    }
    ~FakeBusiness() override { ++m_log->destroyed; }

    void dispatchTask(InputMessage &message) override
    {
        ++m_log->entered;
        {
            std::lock_guard<std::mutex> guard(m_log->lock);
            // By the command's name, its number if it has none.
            const cmd::Row *row = cmd::find(message.cmd);
            std::string entry = row ? row->name : std::to_string(message.cmd);
            if (message.params.contains("p"))
                entry += ":" + message.params["p"].convert<std::string>();
            m_log->runs.push_back(entry);
        }
        if (m_hook)
            m_hook(message);
        CommandResult result = new Poco::JSON::Object();
        result->set("SUCCESS", 1);
        result->set("data", message.paramText());
        m_commonData->notifyUI(message, result);
        ++m_log->finished;
    }

private:
    IOrvaCommonData *m_commonData;
    BusinessLog *m_log;
    Hook m_hook;
};
