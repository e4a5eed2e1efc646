#pragma once

#include <Poco/Dynamic/Var.h>
#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <string>

// Reading service replies with Poco JSON, keeping what the service sent as it came.
namespace playerinfo {

// Parses keeping the members in the service's order; throws on text that is not JSON.
Poco::Dynamic::Var parseKeepingOrder(const std::string &text);

// The value as an object or an array; null for anything else.
Poco::JSON::Object::Ptr objectOf(const Poco::Dynamic::Var &value);
Poco::JSON::Array::Ptr arrayOf(const Poco::Dynamic::Var &value);

// The text of a string, number or boolean; false for null, objects, arrays and absent values.
bool scalarText(const Poco::Dynamic::Var &value, std::string &out);

// Without indentation or line breaks.
std::string condensed(const Poco::Dynamic::Var &value);

} // namespace playerinfo
