#pragma once

#include "OrvaBusinessData/common/commandresult.h"

// What a reply handler of the player page may make of a result: nothing arrived, the
// business side said it failed ("SUCCESS" present and false), or its payload is to be read
// (a missing "SUCCESS" counts as success).
enum class ReplyOutcome { NoResult, Failed, Usable };

ReplyOutcome replyOutcome(const CommandResult &result);
