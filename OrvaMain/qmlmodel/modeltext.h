#pragma once

#include "OrvaMain/qmlmodel/ucresultreader.h"

#include <QString>
#include <string>

// Reads a command result for the player-page models: the common reply rule of the user-center
// reader ("SUCCESS" absent, true or a non-zero number is success; members read by type, a wrong
// type counting as absent), plus a test for a text member and the decoding of service texts.
class ReplyReader : public UcResultReader
{
public:
    explicit ReplyReader(const CommandResult &result) : UcResultReader(result), m_result(result) {}

    // The key holds a JSON string.
    bool hasText(const char *key) const;
    // A JSON text member with its character references decoded so that it still parses.
    QString jsonDecoded(const char *key) const;

private:
    CommandResult m_result;
};

namespace ModelText {

// Replaces each "&#" decimal ";" reference that names a Unicode scalar value by that character
// and leaves every other byte as it is. Inside JSON text a decoded '"', '\' or control
// character is written as a JSON escape, so the text still parses. A text without "&#" comes
// out as it went in.
QString decodeReferences(const std::string &text, bool jsonText);

} // namespace ModelText
