/*
 * Builds and fills the result objects that answer commands. A failure reply writes SUCCESS 0 and
 * the reason first and calls notifyUI last, so the result is complete when it is announced.
 */
#include "OrvaBusinessData/common/commandreply.h"

#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/iorvacommondata.h"

#include <new>

void replyFailure(IOrvaCommonData *commonData, const InputMessage &message, CommandResult &result,
                  const std::string &errMsg)
{
    if (!commonData)
        return;
    // A caller may pass a null result; the object made here stays with the caller through the
    // reference.
    if (!result)
        result = new Poco::JSON::Object();
    setSuccess(result, false);
    result->set("errMsg", errMsg);
    commonData->notifyUI(message, result);
}

void replyFailure(IOrvaCommonData *commonData, const InputMessage &message, const std::string &errMsg)
{
    CommandResult result;
    replyFailure(commonData, message, result, errMsg);
}

std::string notAvailableText(unsigned long long cmd, const char *handler)
{
    std::string text = "CMD = " + std::to_string(cmd) + ": ";
    // A null or empty name, with command 5, gives "CMD = 5: its handler is not available".
    text += (handler && *handler) ? handler : "its handler";
    text += " is not available";
    return text;
}

CommandResult newCommandResult()
{
    try {
        return CommandResult(new Poco::JSON::Object());
    } catch (const std::bad_alloc &) {
        ComTool::handleOutOfMemory();
        return CommandResult();
    }
}

void setSuccess(CommandResult &result, bool ok)
{
    result->set("SUCCESS", ok ? 1 : 0);
}

void setAccountSuccess(CommandResult &result, bool ok)
{
    result->set("SUCCESS", ok);
}
