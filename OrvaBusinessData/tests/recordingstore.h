#pragma once

#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"

#include <mutex>
#include <vector>

// A result store that keeps every posted reply with the id it was posted under.
class RecordingStore : public IOrvaCommonData
{
public:
    struct Posted
    {
        unsigned long long cmd;
        CommandResult result;
    };
    // Read it directly only while nothing else posts; `snapshot` otherwise.
    std::vector<Posted> posted;

    std::vector<Posted> snapshot() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return posted;
    }

    void setHandle(QObject *) override {}
    CommandResult getData(unsigned long) override { return CommandResult(); }
    bool delData(unsigned long) override { return false; }
    void notifyUI(const InputMessage &message, CommandResult &result) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        posted.push_back({message.cmd, result});
    }
    InputMessage::CMDGroup getCMDGroup(unsigned long cmd) override
    {
        return OrvaDispatchTask::instance()->getGroup(cmd);
    }
    void detachHandle() override {}

private:
    mutable std::mutex m_mutex;
};
