#include "Common/base/comcode.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <openssl/evp.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

wchar_t checkedCodePoint(unsigned long value)
{
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return static_cast<wchar_t>(value);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "&#" at text[i]: the decimal reference up to ";" (at most five digits), or false.
bool readDecimalReference(const char *text, size_t length, size_t i, wchar_t &out, size_t &next)
{
    const size_t start = i + 2;
    const void *semicolon = std::memchr(text + start, ';', length - start);
    if (!semicolon)
        return false;
    const size_t end = static_cast<const char *>(semicolon) - text;
    if (end == start || end - start > 5)
        return false;
    unsigned long value = 0;
    for (size_t k = start; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(text[k] - '0');
    }
    out = checkedCodePoint(value);
    next = end + 1;
    return true;
}

// "%u" or "/u" at text[i]: four hexadecimal digits, or false.
bool readHexEscape(const char *text, size_t length, size_t i, wchar_t &out, size_t &next)
{
    if (length - i < 6)
        return false;
    unsigned long value = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    out = checkedCodePoint(value);
    next = i + 6;
    return true;
}

} // namespace

QString ComCode::changeCode(const std::string &text)
{
    const size_t reference = text.size() < 2 ? std::string::npos : text.find("&#");
    if (reference == std::string::npos)
        return QString::fromStdString(text);
    if (reference == 0)
        return QString::fromStdWString(unicode2string(text.c_str()));
    return QString::fromUtf8(text.data(), static_cast<int>(reference))
           + changeCode(text.substr(reference));
}

std::wstring ComCode::unicode2string(const char *text)
{
    std::wstring out;
    if (!text)
        return out;
    const size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length) {
        const char c = text[i];
        wchar_t decoded = 0;
        size_t next = 0;
        const bool hasNext = i + 1 < length;
        if (c == '&' && hasNext && text[i + 1] == '#'
            && readDecimalReference(text, length, i, decoded, next)) {
            out += decoded;
            i = next;
            continue;
        }
        if ((c == '%' || c == '/') && hasNext && (text[i + 1] == 'u' || text[i + 1] == 'U')
            && readHexEscape(text, length, i, decoded, next)) {
            out += decoded;
            i = next;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x80 ? static_cast<wchar_t>(byte) : kReplacement;
        ++i;
    }
    return out;
}

std::string ComCode::Replace(std::string &text, const std::string &search,
                             const std::string &replacement)
{
    if (search.empty())
        return text;
    // Resume after the inserted text so a replacement that contains the search text ends.
    size_t pos = text.find(search);
    while (pos != std::string::npos) {
        text.replace(pos, search.size(), replacement);
        pos = text.find(search, pos + replacement.size());
    }
    return text;
}

std::string ComCode::Second2String(long seconds)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60);
    return buffer;
}

std::string ComCode::timeT2DatatimeStr(long time)
{
    const time_t instant = static_cast<time_t>(time);
    struct tm local = {};
    // A year the calendar fields can hold but an int cannot once 1900 is added.
    if (!localtime_r(&instant, &local) || local.tm_year > std::numeric_limits<int>::max() - 1900)
        return std::string();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
    return buffer;
}

time_t ComCode::timeString2time_t(const std::string &text)
{
    if (text.size() != 12)
        return 0;
    const auto field = [&text](size_t pos, size_t count) {
        return std::atoi(text.substr(pos, count).c_str());
    };
    struct tm local = {};
    local.tm_year = field(0, 4) - 1900;
    local.tm_mon = field(4, 2) - 1;
    local.tm_mday = field(6, 2);
    local.tm_hour = field(8, 2);
    local.tm_min = field(10, 2);
    local.tm_sec = 0;
    // Let the zone rules decide daylight saving, so summer times map back to their instant.
    local.tm_isdst = -1;
    return mktime(&local);
}

std::string ComCode::utf82ansi(const std::string &text)
{
    return QString::fromUtf8(text.c_str()).toLocal8Bit().toStdString();
}

std::string ComCode::ansi2utf8(const std::string &text)
{
    return QString::fromLocal8Bit(text.c_str()).toUtf8().toStdString();
}

std::string ComCode::getMd5(const std::string &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return std::string();
    return QByteArray(reinterpret_cast<const char *>(digest), static_cast<int>(length))
        .toHex()
        .toStdString();
}

std::string ComCode::urlEncode(const std::string &text)
{
    // Qt keeps exactly the unreserved set (letters, digits, "-._~") and writes upper-case hex.
    return QString::fromUtf8(text.c_str()).toUtf8().toPercentEncoding().toStdString();
}

std::string ComCode::urlDecode(const std::string &text)
{
    const QByteArray bytes = QString::fromUtf8(text.c_str()).toUtf8();
    const int size = bytes.size();
    std::string out;
    out.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        if (bytes[i] == '%' && i + 2 < size) {
            const int high = hexValue(bytes[i + 1]);
            const int low = hexValue(bytes[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += bytes[i];
    }
    return out;
}

bool ComCode::EncodeDES(const std::string &, const char *, const char *, std::string &)
{
    return false;
}

std::string ComCode::ws2s(const std::wstring &text)
{
    return QString::fromStdWString(text).toStdString();
}

std::wstring ComCode::s2ws(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size())).toStdWString();
}

std::string ComCode::strLowerToUpper(const std::string &text)
{
    std::string out = text;
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}
