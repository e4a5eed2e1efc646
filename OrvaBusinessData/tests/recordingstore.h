#pragma once

#include "iorvacommondata.h"
#include "orvadispatchtask.h"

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
    std::vector<Posted> posted;

    void setHandle(QObject *) override {}
    CommandResult getData(unsigned long) override { return CommandResult(); }
    bool delData(unsigned long) override { return false; }
    void notifyUI(const InputMessage &message, CommandResult &result) override
    {
        posted.push_back({message.cmd, result});
    }
    InputMessage::CMDGroup getCMDGroup(unsigned long cmd) override
    {
        return OrvaDispatchTask::instance()->getGroup(cmd);
    }
    void detachHandle() override {}
};
