#pragma once

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>

#include <string>

namespace devservice {

using JObject = Poco::JSON::Object::Ptr;
using JArray = Poco::JSON::Array::Ptr;

// Objects keep the order their keys were set in, so replies read like the documents they stand for.
JObject newObject();
JArray newArray();

// Parses a JSON text; throws Poco::Exception on bad input.
Poco::Dynamic::Var parseJson(const std::string &text);
JObject parseObject(const std::string &text);

// Compact JSON; with escapeUnicode every non-ASCII character is written "\uXXXX".
std::string toJson(const Poco::Dynamic::Var &value, bool escapeUnicode = false);
std::string escapeNonAscii(const std::string &json);

// Text of a member when it is a JSON string, else the fallback.
std::string textOf(const JObject &object, const std::string &key, const std::string &fallback = {});

// Replaces every "${ORIGIN}" in a text.
std::string fillOrigin(std::string text, const std::string &origin);

} // namespace devservice
