#include "OrvaBusinessData/download/downloadroots.h"

#include <algorithm>

namespace downloadroots {

namespace {

const std::string kSeparator = " & ";

} // namespace

std::vector<std::string> entries(const std::string &text)
{
    std::vector<std::string> roots;
    std::string rest = text;
    while (rest.size() > 2) {
        const std::string::size_type at = rest.find(kSeparator);
        if (at == std::string::npos)
            break;
        roots.push_back(rest.substr(0, at));
        rest = rest.substr(at + kSeparator.size());
    }
    return roots;
}

bool lists(const std::string &text, const std::string &root)
{
    const std::vector<std::string> roots = entries(text);
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

std::string withRoot(const std::string &text, const std::string &root)
{
    std::string list = text;
    const bool closed = list.size() >= kSeparator.size()
        && list.compare(list.size() - kSeparator.size(), kSeparator.size(), kSeparator) == 0;
    if (!list.empty() && !closed)
        list += kSeparator;
    return list + root + kSeparator;
}

} // namespace downloadroots
