/*
 * Reads values out of parsed JSON in two styles. The strict readers share one presence check and
 * then test the held type, so an absent key, a null or a wrong type ends in a Poco exception. The
 * lenient ones give an empty string or a fresh empty object instead, so their results can be used
 * without a null test.
 */
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

#include <Poco/Exception.h>
#include <Poco/JSON/Parser.h>

namespace playlistvalues {

namespace {

Poco::Dynamic::Var present(const Poco::JSON::Object::Ptr &parent, const std::string &key)
{
    if (!parent)
        throw Poco::NullPointerException("no object for " + key);
    if (!parent->has(key))
        throw Poco::NotFoundException(key);
    // The has() test must come first: get() returns an empty Var for an absent key too, which
    // would then be reported as null.
    Poco::Dynamic::Var value = parent->get(key);
    if (value.isEmpty())
        throw Poco::InvalidAccessException("null " + key);
    return value;
}

} // namespace

Poco::JSON::Object::Ptr parseObject(const std::string &text)
{
    Poco::JSON::Parser parser;
    return object(parser.parse(text));
}

std::string text(const Poco::JSON::Object::Ptr &parent, const std::string &key)
{
    const Poco::Dynamic::Var value = present(parent, key);
    // Poco converts an object or array to its JSON text, so without this test {"a":1} would pass
    // as a string.
    if (value.type() == typeid(Poco::JSON::Object::Ptr) || value.type() == typeid(Poco::JSON::Array::Ptr))
        throw Poco::BadCastException(key + " is not text");
    return value.convert<std::string>();
}

Poco::JSON::Object::Ptr object(const Poco::Dynamic::Var &value)
{
    if (value.type() != typeid(Poco::JSON::Object::Ptr))
        throw Poco::BadCastException("not an object");
    Poco::JSON::Object::Ptr result = value.extract<Poco::JSON::Object::Ptr>();
    // A null smart pointer still has the right type, so the pointer is tested as well.
    if (!result)
        throw Poco::BadCastException("not an object");
    return result;
}

Poco::JSON::Object::Ptr object(const Poco::JSON::Object::Ptr &parent, const std::string &key)
{
    return object(present(parent, key));
}

Poco::JSON::Array::Ptr array(const Poco::JSON::Object::Ptr &parent, const std::string &key)
{
    const Poco::Dynamic::Var value = present(parent, key);
    if (value.type() != typeid(Poco::JSON::Array::Ptr) || !value.extract<Poco::JSON::Array::Ptr>())
        throw Poco::BadCastException(key + " is not an array");
    return value.extract<Poco::JSON::Array::Ptr>();
}

std::string lenientText(const Poco::JSON::Object::Ptr &object, const std::string &key)
{
    if (!object)
        return std::string();
    const Poco::Dynamic::Var value = object->get(key);
    // An absent key gives an empty Var, whose type is not std::string; absent, null, 5 and true
    // all read as "".
    if (value.type() != typeid(std::string))
        return std::string();
    return value.extract<std::string>();
}

Poco::JSON::Object::Ptr lenientObject(const Poco::Dynamic::Var &value)
{
    if (value.type() == typeid(Poco::JSON::Object::Ptr)) {
        Poco::JSON::Object::Ptr result = value.extract<Poco::JSON::Object::Ptr>();
        if (result)
            return result;
    }
    return new Poco::JSON::Object;
}

} // namespace playlistvalues
