/*
 * Holds the service's web pages in memory: load has to run before page can find anything, and
 * htmlEscape separately prepares text for insertion into HTML.
 */
#include "tools/devservice/webpages.h"

#include "tools/devservice/fileutil.h"

#include <stdexcept>

namespace devservice {

const char *const WebPages::kNames[] = {"home.html",     "search.html",    "details.html", "detailsqvr.html",
                                        "pay.html",      "register.html",  "ssologin.html", "weixin-callback.html",
                                        "stub.html",     "topic.html",     "cards.css",    "cards.js",
                                        nullptr};

void WebPages::load(const std::string &webDir)
{
    // The old pages go first, so a load that throws leaves just the pages read before the failing
    // one.
    m_pages.clear();
    for (const char *const *name = kNames; *name; ++name) {
        const std::string text = readFile(webDir + "/" + *name);
        // A page file with no content counts as missing too.
        if (text.empty())
            throw std::runtime_error("missing page " + webDir + "/" + *name);
        m_pages[*name] = text;
    }
}

std::string WebPages::page(const std::string &name) const
{
    auto it = m_pages.find(name);
    return it == m_pages.end() ? std::string() : it->second;
}

std::string htmlEscape(const std::string &text)
{
    std::string out;
    // One pass over the input, so the ampersands it adds are not escaped again: R&D becomes
    // R&amp;D, not R&amp;amp;D.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace devservice
