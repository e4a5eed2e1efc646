#include "tools/devservice/jsonutil.h"

#include <Poco/JSON/JSON.h>
#include <Poco/JSON/ParseHandler.h>
#include <Poco/JSON/Parser.h>
#include <Poco/JSON/Stringifier.h>

#include <sstream>

namespace devservice {

JObject newObject()
{
    return new Poco::JSON::Object(Poco::JSON_PRESERVE_KEY_ORDER);
}

JArray newArray()
{
    return new Poco::JSON::Array(Poco::JSON_PRESERVE_KEY_ORDER);
}

Poco::Dynamic::Var parseJson(const std::string &text)
{
    Poco::JSON::Parser parser(new Poco::JSON::ParseHandler(true));
    return parser.parse(text);
}

JObject parseObject(const std::string &text)
{
    const Poco::Dynamic::Var value = parseJson(text);
    if (value.type() != typeid(JObject))
        throw Poco::DataFormatException("not a JSON object");
    return value.extract<JObject>();
}

std::string escapeNonAscii(const std::string &json)
{
    // Non-ASCII bytes occur only inside JSON strings, so a byte walk is enough.
    std::string out;
    out.reserve(json.size());
    static const char hex[] = "0123456789abcdef";
    auto put = [&](unsigned unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(unit >> shift) & 0xF];
    };
    for (size_t i = 0; i < json.size();) {
        const unsigned char c = static_cast<unsigned char>(json[i]);
        if (c < 0x80) {
            out += json[i++];
            continue;
        }
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        unsigned cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        if (extra == 0 || i + extra >= json.size()) {
            out += json[i++]; // not a lead byte: leave as is
            continue;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(json[i + k]) & 0x3F);
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::string toJson(const Poco::Dynamic::Var &value, bool escapeUnicode)
{
    std::ostringstream out;
    Poco::JSON::Stringifier::condense(value, out, Poco::JSON_WRAP_STRINGS | Poco::JSON_PRESERVE_KEY_ORDER);
    return escapeUnicode ? escapeNonAscii(out.str()) : out.str();
}

std::string textOf(const JObject &object, const std::string &key, const std::string &fallback)
{
    if (!object || !object->has(key))
        return fallback;
    const Poco::Dynamic::Var v = object->get(key);
    return v.isString() ? v.convert<std::string>() : fallback;
}

std::string fillOrigin(std::string text, const std::string &origin)
{
    static const std::string marker = "${ORIGIN}";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + origin.size()))
        text.replace(at, marker.size(), origin);
    return text;
}

} // namespace devservice
