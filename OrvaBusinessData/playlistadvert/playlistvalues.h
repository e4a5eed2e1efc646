#pragma once

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <string>

// How the playlist sources read a parsed reply. The VMS list forgives everything (a missing or
// odd value reads as empty); the document sources fail the whole reply on a missing value, so
// their strict readers throw Poco exceptions that the caller catches and logs.
namespace playlistvalues {

// Parses a reply whose root must be an object.
Poco::JSON::Object::Ptr parseObject(const std::string &text);

// Strict: a string as it is, a number or boolean as text; missing, null or a container throws.
std::string text(const Poco::JSON::Object::Ptr &object, const std::string &key);
// Strict: the value must be an object (an array) or it throws.
Poco::JSON::Object::Ptr object(const Poco::Dynamic::Var &value);
Poco::JSON::Object::Ptr object(const Poco::JSON::Object::Ptr &parent, const std::string &key);
Poco::JSON::Array::Ptr array(const Poco::JSON::Object::Ptr &parent, const std::string &key);

// Lenient: only a string counts; anything else reads as "".
std::string lenientText(const Poco::JSON::Object::Ptr &object, const std::string &key);
// Lenient: anything but an object reads as an empty object.
Poco::JSON::Object::Ptr lenientObject(const Poco::Dynamic::Var &value);

} // namespace playlistvalues
