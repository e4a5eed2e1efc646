#include "tools/devservice/router.h"

#include "tools/devservice/jsonutil.h"

#include <algorithm>
#include <cctype>

namespace devservice {

namespace {

const std::string *findPair(const std::vector<std::pair<std::string, std::string>> &list, const std::string &name)
{
    for (const auto &item : list)
        if (item.first == name)
            return &item.second;
    return nullptr;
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

} // namespace

std::string Request::param(const std::string &name, const std::string &fallback) const
{
    const std::string *v = findPair(query, name);
    return v ? *v : fallback;
}

bool Request::hasParam(const std::string &name) const
{
    return findPair(query, name) != nullptr;
}

std::string Request::rawParam(const std::string &name) const
{
    const std::string *v = findPair(queryRaw, name);
    return v ? *v : std::string();
}

std::vector<std::string> Request::params(const std::string &name) const
{
    std::vector<std::string> out;
    for (const auto &item : query)
        if (item.first == name)
            out.push_back(item.second);
    return out;
}

std::string Request::field(const std::string &name, const std::string &fallback) const
{
    const std::string *v = findPair(form, name);
    return v ? *v : fallback;
}

std::string Request::header(const std::string &lowerName) const
{
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

std::string Request::cookie(const std::string &name) const
{
    auto it = cookies.find(name);
    return it == cookies.end() ? std::string() : it->second;
}

Reply Reply::json(const std::string &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.emplace_back("Cache-Control", "no-cache");
    return r;
}

Reply Reply::text(const std::string &body, const std::string &type)
{
    Reply r;
    r.contentType = type;
    r.body = body;
    return r;
}

Reply Reply::error(int status, const std::string &message)
{
    JObject o = newObject();
    o->set("errcode", status);
    o->set("errmsg", message);
    return json(toJson(o), status);
}

void Router::add(const std::string &method, const std::string &path, Handler handler)
{
    m_exact[path][method] = std::move(handler);
}

void Router::addPrefix(const std::string &prefix, Handler handler)
{
    m_prefixes.emplace_back(prefix, std::move(handler));
    std::stable_sort(m_prefixes.begin(), m_prefixes.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

bool Router::has(const std::string &method, const std::string &path) const
{
    auto it = m_exact.find(path);
    return it != m_exact.end() && (it->second.count(method) || it->second.count(""));
}

Router::Match Router::match(const Request &request) const
{
    Match found;
    auto it = m_exact.find(request.path);
    if (it != m_exact.end()) {
        auto m = it->second.find(request.method);
        if (m == it->second.end())
            m = it->second.find("");
        if (m != it->second.end()) {
            found.name = (m->first.empty() ? std::string("*") : m->first) + " " + request.path;
            found.handler = &m->second;
        }
        // A known path never falls through to a prefix route: other methods are unknown.
        return found;
    }
    for (const auto &prefix : m_prefixes)
        if (request.path.compare(0, prefix.first.size(), prefix.first) == 0) {
            found.name = "* " + prefix.first + "*";
            found.handler = &prefix.second;
            break;
        }
    return found;
}

std::string formDecode(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string percentEncode(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string &text, bool decode)
{
    auto dec = [decode](const std::string &part) { return decode ? formDecode(part) : part; };
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            const size_t eq = item.find('=');
            if (eq == std::string::npos)
                out.emplace_back(dec(item), std::string());
            else
                out.emplace_back(dec(item.substr(0, eq)), dec(item.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

} // namespace devservice
