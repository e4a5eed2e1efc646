#pragma once

#include <Poco/Dynamic/Struct.h>
#include <QString>

// A command's parameter map as the business side reads it: texts as UTF-8 strings, whole
// numbers as int.
class TaskParams
{
public:
    TaskParams &text(const char *key, const QString &value)
    {
        m_map[key] = value.toUtf8().toStdString();
        return *this;
    }
    TaskParams &number(const char *key, int value)
    {
        m_map[key] = value;
        return *this;
    }
    const Poco::DynamicStruct &map() const { return m_map; }

private:
    Poco::DynamicStruct m_map;
};
