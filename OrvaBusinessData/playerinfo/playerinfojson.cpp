#include "OrvaBusinessData/playerinfo/playerinfojson.h"

#include <Poco/JSON/Parser.h>
#include <Poco/JSON/Stringifier.h>
#include <sstream>

namespace playerinfo {

Poco::Dynamic::Var parseKeepingOrder(const std::string &text)
{
    Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
    return parser.parse(text);
}

Poco::JSON::Object::Ptr objectOf(const Poco::Dynamic::Var &value)
{
    return value.type() == typeid(Poco::JSON::Object::Ptr) ? value.extract<Poco::JSON::Object::Ptr>()
                                                           : Poco::JSON::Object::Ptr();
}

Poco::JSON::Array::Ptr arrayOf(const Poco::Dynamic::Var &value)
{
    return value.type() == typeid(Poco::JSON::Array::Ptr) ? value.extract<Poco::JSON::Array::Ptr>()
                                                          : Poco::JSON::Array::Ptr();
}

bool scalarText(const Poco::Dynamic::Var &value, std::string &out)
{
    if (value.isEmpty() || !(value.isString() || value.isNumeric() || value.isBoolean()))
        return false;
    out = value.convert<std::string>();
    return true;
}

std::string condensed(const Poco::Dynamic::Var &value)
{
    std::ostringstream out;
    Poco::JSON::Stringifier::condense(value, out);
    return out.str();
}

} // namespace playerinfo
