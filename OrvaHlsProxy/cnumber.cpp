/*
 * Turns text into numbers with std::from_chars, giving 0 when no number can be read or it is out
 * of range.
 */
#include "OrvaHlsProxy/cnumber.h"

#include <charconv>
#include <cctype>

namespace {

// Skips blanks and a '+', which from_chars does not take.
const char *NumberStart(const std::string &text)
{
    const char *at = text.c_str();
    // The closing zero stops the loop, so blank text leaves an empty range.
    while (*at && std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    if (*at == '+')
        ++at;
    return at;
}

} // namespace

long long CLongLong(const std::string &text)
{
    const char *at = NumberStart(text);
    long long value = 0;
    // Text after the digits is ignored: " +12abc" gives 12.
    const auto result = std::from_chars(at, text.c_str() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

double CDouble(const std::string &text)
{
    const char *at = NumberStart(text);
    double value = 0;
    const auto result = std::from_chars(at, text.c_str() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}
