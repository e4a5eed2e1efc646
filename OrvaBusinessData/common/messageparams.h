#pragma once

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/common/inputmessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <string>

// Defensive reads of command parameters: a missing key or a value of the wrong kind is
// "absent", never an exception that would lose the reply.
namespace messageparams {

inline bool text(const InputMessage &message, const char *key, std::string &value)
{
    if (!message.params.contains(key))
        return false;
    try {
        value = message.params[key].convert<std::string>();
        return true;
    } catch (...) {
        logSwallowed("messageparams::text");
        return false;
    }
}

inline std::string textOr(const InputMessage &message, const char *key)
{
    std::string value;
    text(message, key, value);
    return value;
}

// A whole number, given as a number or as decimal text; false when absent or not one.
inline bool integer(const InputMessage &message, const char *key, int &value)
{
    if (!message.params.contains(key))
        return false;
    try {
        value = message.params[key].convert<int>();
        return true;
    } catch (...) {
        logSwallowed("messageparams::integer");
        return false;
    }
}

inline bool flag(const InputMessage &message, const char *key, bool fallback)
{
    if (!message.params.contains(key))
        return fallback;
    try {
        const Poco::Dynamic::Var &value = message.params[key];
        if (value.isString()) {
            const std::string word = value.convert<std::string>();
            return word == "true" || word == "1";
        }
        return value.convert<bool>();
    } catch (...) {
        logSwallowed("messageparams::flag");
        return fallback;
    }
}

// A parameter holding a JSON object as text.
inline bool object(const InputMessage &message, const char *key, QJsonObject &value)
{
    std::string json;
    if (!text(message, key, json))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    if (!document.isObject())
        return false;
    value = document.object();
    return true;
}

inline std::string member(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : std::string();
}

inline std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace messageparams
