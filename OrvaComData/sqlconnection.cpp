/*
 * Turns cell text into integers and splits delimited text, the helpers that concrete connections
 * build on.
 */
#include "OrvaComData/sqlconnection.h"

#include <cstdlib>

void Field::SetValue(std::string value, std::string name)
{
    m_value = std::move(value);
    m_name = std::move(name);
}

int64_t Field::GetInt64() const
{
    if (m_value.empty())
        return 0;
    // Reads leading digits: "12abc" gives 12, and a number beyond the 64-bit range gives the
    // nearest limit.
    return std::strtoll(m_value.c_str(), nullptr, 10);
}

std::vector<std::string> SqlConnection::StrSplit(const char *text, const char *separator,
                                                 size_t maxPieces)
{
    std::vector<std::string> pieces;
    if (!text)
        return pieces;
    const std::string all(text);
    const std::string sep = separator ? separator : "";
    if (sep.empty()) {
        if (!all.empty())
            pieces.push_back(all);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        // One piece short of the limit, the rest is taken whole: "a;b;c;d;e" with a limit of 4
        // ends in "d;e".
        if (maxPieces > 0 && pieces.size() + 1 == maxPieces) {
            pieces.push_back(all.substr(start));
            break;
        }
        const size_t at = all.find(sep, start);
        if (at == std::string::npos) {
            pieces.push_back(all.substr(start));
            break;
        }
        pieces.push_back(all.substr(start, at - start));
        start = at + sep.size();
    }
    // Drops a single empty piece: "a;;" gives "a" and "", and ";;;" gives three pieces, not four.
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}
