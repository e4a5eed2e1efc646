#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <map>
#include <string>

// One value of a Dic: a QVariant whose typed read never converts between kinds, so that a
// writer and a reader who disagree on a key's kind see the reader's default, not a guess.
class DicValue : public QVariant
{
public:
    DicValue() = default;
    DicValue(int v) : QVariant(v) {}
    DicValue(long long v) : QVariant(v) {}
    DicValue(float v) : QVariant(v) {}
    DicValue(double v) : QVariant(v) {}
    DicValue(const QString &v) : QVariant(v) {}
    DicValue(const std::string &v) : QVariant(QString::fromStdString(v)) {}
    DicValue(const char *v) : QVariant(QString::fromUtf8(v)) {}
    DicValue(const QByteArray &v) : QVariant(v) {}

    template<typename T>
    T to(T defaultValue) const;
};

template<>
inline int DicValue::to<int>(int defaultValue) const
{
    return type() == QVariant::Int ? toInt() : defaultValue;
}

template<>
inline long long DicValue::to<long long>(long long defaultValue) const
{
    return type() == QVariant::LongLong ? toLongLong() : defaultValue;
}

template<>
inline float DicValue::to<float>(float defaultValue) const
{
    return userType() == QMetaType::Float ? toFloat() : defaultValue;
}

template<>
inline double DicValue::to<double>(double defaultValue) const
{
    return type() == QVariant::Double ? toDouble() : defaultValue;
}

template<>
inline QString DicValue::to<QString>(QString defaultValue) const
{
    return type() == QVariant::String ? toString() : defaultValue;
}

template<>
inline std::string DicValue::to<std::string>(std::string defaultValue) const
{
    return type() == QVariant::String ? toString().toStdString() : defaultValue;
}

template<>
inline QByteArray DicValue::to<QByteArray>(QByteArray) const
{
    return toByteArray();
}

// The proxy's loose record: results of requests, playlist entries, download reports.
// insert() keeps a key's first value; replacing one means assigning to a found entry.
class Dic : public std::map<std::string, DicValue>
{
public:
    using DicHelper = DicValue;

    // The value under `key` read as T, or `defaultValue` when the key is absent or holds
    // another kind.
    template<typename T>
    T get(const std::string &key, T defaultValue) const
    {
        const auto it = find(key);
        return it == end() ? defaultValue : it->second.to<T>(defaultValue);
    }
};
