#include "ComDownloader/downloader/httpanswer.h"

#include <cctype>
#include <limits>

namespace {

std::string trim(const std::string &text)
{
    const char *blanks = " \t";
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole decimal number that fits in 63 bits; anything else is refused.
bool parseDecimal(const std::string &text, int64_t &value)
{
    if (text.empty())
        return false;
    int64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        if (result > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

void parseContentRange(const std::string &value, HttpAnswer &out)
{
    const std::string text = lower(value);
    if (text.compare(0, 6, "bytes ") != 0)
        return;
    const std::string contentRange = trim(text.substr(6));
    const std::string::size_type slash = contentRange.find('/');
    if (slash == std::string::npos)
        return;
    const std::string range = contentRange.substr(0, slash);
    const std::string total = contentRange.substr(slash + 1);
    int64_t totalValue = -1;
    if (total != "*" && !parseDecimal(total, totalValue))
        return;
    if (range == "*") {
        out.unsatisfiedRange = totalValue >= 0;
        out.rangeTotal = totalValue;
        return;
    }
    const std::string::size_type dash = range.find('-');
    int64_t first = 0;
    int64_t last = 0;
    if (dash == std::string::npos || !parseDecimal(range.substr(0, dash), first)
        || !parseDecimal(range.substr(dash + 1), last) || last < first)
        return;
    out.hasRange = true;
    out.rangeFirst = first;
    out.rangeLast = last;
    out.rangeTotal = totalValue;
}

} // namespace

bool HttpAnswer::parse(const std::string &head, HttpAnswer &out)
{
    HttpAnswer answer;
    std::string::size_type lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    if (statusLine.compare(0, 5, "HTTP/") != 0 || statusLine.size() < 12)
        return false;
    answer.http11 = statusLine.compare(0, 9, "HTTP/1.1 ") == 0;
    int64_t status = 0;
    if (!parseDecimal(statusLine.substr(9, 3), status))
        return false;
    answer.status = static_cast<int>(status);
    answer.closes = !answer.http11;

    std::string::size_type pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        lineEnd = head.find("\r\n", pos);
        const std::string line = head.substr(pos, lineEnd == std::string::npos ? std::string::npos : lineEnd - pos);
        pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        const std::string::size_type colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = lower(trim(line.substr(0, colon)));
        const std::string value = trim(line.substr(colon + 1));
        if (name == "location") {
            answer.location = value;
        } else if (name == "content-length") {
            int64_t length = 0;
            if (!parseDecimal(value, length)
                || (answer.lengthState == Length::Valid && length != answer.contentLength)) {
                answer.lengthState = Length::Invalid;
            } else if (answer.lengthState != Length::Invalid) {
                answer.lengthState = Length::Valid;
                answer.contentLength = length;
            }
        } else if (name == "content-range") {
            parseContentRange(value, answer);
        } else if (name == "transfer-encoding" || name == "content-encoding") {
            if (lower(value) != "identity")
                answer.coded = true;
        } else if (name == "connection") {
            const std::string option = lower(value);
            if (option.find("close") != std::string::npos)
                answer.closes = true;
            else if (option.find("keep-alive") != std::string::npos)
                answer.closes = false;
        }
    }
    out = answer;
    return true;
}
