#pragma once

#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

class IOrvaCommonData;

// Answers a command that cannot run with "SUCCESS" 0 and the reason under "errMsg", so the
// application always hears back instead of waiting for a reply that never comes.
ORVABUSINESSDATA_EXPORT void replyFailure(IOrvaCommonData *commonData, const InputMessage &message,
                                          CommandResult &result, const std::string &errMsg);
ORVABUSINESSDATA_EXPORT void replyFailure(IOrvaCommonData *commonData, const InputMessage &message,
                                          const std::string &errMsg);

// A fresh, empty result object for one command; null (after the out-of-memory report) when
// none can be made.
ORVABUSINESSDATA_EXPORT CommandResult newCommandResult();

// "SUCCESS" as the pages read it: the integer 1 or 0.
ORVABUSINESSDATA_EXPORT void setSuccess(CommandResult &result, bool ok);
// "SUCCESS" of the account commands of the user-center group object (logins, codes, password,
// profile, registration), which answer with a truth value.
ORVABUSINESSDATA_EXPORT void setAccountSuccess(CommandResult &result, bool ok);

// The reason given for a command whose handler is not part of this build.
ORVABUSINESSDATA_EXPORT std::string notAvailableText(unsigned long long cmd, const char *handler);
