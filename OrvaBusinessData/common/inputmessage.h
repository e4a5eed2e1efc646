#pragma once

#include <Poco/Dynamic/Struct.h>
#include <cstdint>
#include <string>

// One command on its way from the application to a business handler. A plain value: it is
// copied into the group queue and out to the worker, so no thread ever shares one.
struct InputMessage
{
    // Routing is decided by the command table; the group field of a message the task hub
    // builds stays -1.
    enum CMDGroup : std::int32_t {
        NoGroup = -1,
        PlayListAdvert = 0,
        VideoLibrary = 1,
        UserCenter = 2,
        PlayerOtherInfo = 3,
    };

    InputMessage() = default;
    InputMessage(unsigned long long id, const Poco::DynamicStruct &parameters,
                 CMDGroup messageGroup = NoGroup)
        : cmd(id), params(parameters), group(messageGroup)
    {
    }

    // The text form of the parameters; a std::map-backed struct lists its keys sorted, so two
    // maps with the same entries give the same text whatever order they were filled in.
    std::string paramText() const { return params.toString(); }

    // Two requests are the same when they ask the same command with the same parameters.
    bool isEqualCmd(const InputMessage &other) const
    {
        return cmd == other.cmd && paramText() == other.paramText();
    }

    unsigned long long cmd = 0;
    Poco::DynamicStruct params;
    CMDGroup group = NoGroup;
};
