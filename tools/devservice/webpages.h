#pragma once

#include <map>
#include <string>

namespace devservice {

// The pages of data/web, read once at start; no request names a file.
class WebPages
{
public:
    void load(const std::string &webDir); // throws std::runtime_error when a page is missing
    // The page's text; empty when there is none.
    std::string page(const std::string &name) const;

    // Every page the service serves, by file name.
    static const char *const kNames[];

private:
    std::map<std::string, std::string> m_pages;
};

// Text fit for HTML content and attribute values.
std::string htmlEscape(const std::string &text);

} // namespace devservice
