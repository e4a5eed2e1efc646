#pragma once

#include <string>
#include <vector>

// The download-root list: every folder that has been a download root, each followed by " & ".
namespace downloadroots {

// The complete entries, in order; a tail without the separator is not an entry.
std::vector<std::string> entries(const std::string &text);
bool lists(const std::string &text, const std::string &root);
// The list with the root added at its end (a tail without the separator is closed first).
std::string withRoot(const std::string &text, const std::string &root);

} // namespace downloadroots
