#pragma once

#include <Poco/JSON/Object.h>
#include <Poco/SharedPtr.h>

// The result object of one command or notice. "SUCCESS" is written by setSuccess (the integer
// 1 or 0) or, for the account commands, setAccountSuccess (a truth value); the result store owns
// its share until the application deletes the result.
using CommandResult = Poco::SharedPtr<Poco::JSON::Object>;
