#pragma once

#include "OrvaBusinessData/common/commandresult.h"

#include <QString>
#include <string>

// Reads a command result for the user-center handlers. A missing key, a null, or a value of a
// type that does not convert reads as "", false or 0, and nothing here throws: an escaping
// exception would leave the result in the store and the next one of its id unread.
class UcResultReader
{
public:
    explicit UcResultReader(const CommandResult &result) : m_result(result) {}

    bool isNull() const { return m_result.isNull(); }
    bool has(const char *key) const;

    // The result store writes "SUCCESS" as 1 or 0, the account layer as a boolean; any non-zero
    // number or true is success. `whenAbsent` is what a result without the key means.
    bool success(bool whenAbsent = true) const;
    // The key holds a JSON boolean or number, the forms "SUCCESS" comes in.
    bool hasFlag(const char *key) const;

    // A string value as it is (UTF-8).
    std::string utf8(const char *key) const;
    QString text(const char *key) const { return QString::fromStdString(utf8(key)); }
    // A service text with its character references decoded, for parsing and for the pages.
    QString decoded(const char *key) const;
    // Only a JSON boolean is a flag.
    bool boolean(const char *key) const;
    // A whole number, or decimal text of one; 0 when it does not fit.
    int integer(const char *key) const;
    qint64 integer64(const char *key) const;

private:
    CommandResult m_result;
};
