#pragma once

#include <Poco/Dynamic/Struct.h>
#include <map>
#include <string>

// A sent parameter map as key -> "int:N" or "str:text", so that a test states the exact keys
// and the type each value was sent as.
inline std::map<std::string, std::string> describe(const Poco::DynamicStruct &params)
{
    std::map<std::string, std::string> out;
    for (const auto &entry : params) {
        const Poco::Dynamic::Var &value = entry.second;
        if (value.type() == typeid(int))
            out[entry.first] = "int:" + value.convert<std::string>();
        else if (value.isString())
            out[entry.first] = "str:" + value.extract<std::string>();
        else
            out[entry.first] = std::string("other:") + value.type().name();
    }
    return out;
}
