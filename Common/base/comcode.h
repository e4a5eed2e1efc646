#pragma once

#include "Common/base/common_global.h"

#include <QString>
#include <ctime>
#include <string>

// Stateless text helpers: service text decoding, replacement, time texts, encodings, MD5 and
// percent-encoding. Byte strings are UTF-8 unless a name says otherwise.
class ORVACOMMON_EXPORT ComCode
{
public:
    // Decodes "&#NNNNN;" and "%uXXXX" references in a service text.
    static QString changeCode(const std::string &text);
    // One code point per reference or per plain byte; bytes above ASCII and invalid code
    // points become U+FFFD.
    static std::wstring unicode2string(const char *text);
    // Replaces every occurrence, changing text in place, and returns a copy of the result.
    static std::string Replace(std::string &text, const std::string &search,
                               const std::string &replacement);
    // "H:MM:SS", hours not padded.
    static std::string Second2String(long seconds);
    // Local time as "YYYYMMDDhhmm".
    static std::string timeT2DatatimeStr(long time);
    // The inverse of timeT2DatatimeStr; 0 unless the text is 12 bytes long.
    static time_t timeString2time_t(const std::string &text);
    static std::string utf82ansi(const std::string &text);
    static std::string ansi2utf8(const std::string &text);
    // Lower-case hexadecimal MD5 of all bytes.
    static std::string getMd5(const std::string &data);
    static std::string urlEncode(const std::string &text);
    static std::string urlDecode(const std::string &text);
    // No DES is provided; always reports failure and leaves result alone.
    static bool EncodeDES(const std::string &text, const char *key, const char *iv,
                          std::string &result);
    static std::string ws2s(const std::wstring &text);
    static std::wstring s2ws(const std::string &text);
    // ASCII letters only; every other byte is kept.
    static std::string strLowerToUpper(const std::string &text);
};
