#include "tools/devservice/requestlog.h"

#include <Poco/String.h>

namespace devservice {

namespace {

bool contains(const std::string &lowerText, const char *part)
{
    return lowerText.find(part) != std::string::npos;
}

JObject maskedPairs(const std::vector<std::pair<std::string, std::string>> &pairs)
{
    JObject out = newObject();
    for (const auto &item : pairs) {
        if (RequestLog::isPasswordName(item.first))
            continue;
        out->set(item.first, RequestLog::isTokenName(item.first) ? RequestLog::mask(item.second) : item.second);
    }
    return out;
}

} // namespace

std::string RequestLog::mask(const std::string &value)
{
    if (value.empty())
        return value;
    // A short code would be whole in its first 4 characters.
    return (value.size() < 8 ? std::string() : value.substr(0, 4)) + "\xE2\x80\xA6"; // "…"
}

bool RequestLog::isPasswordName(const std::string &name)
{
    const std::string lower = Poco::toLower(name);
    return contains(lower, "password") || contains(lower, "pwd");
}

bool RequestLog::isTokenName(const std::string &name)
{
    const std::string lower = Poco::toLower(name);
    // Login codes, puzzle points and card numbers open an account as a token does.
    return contains(lower, "token") || contains(lower, "verifycode") || contains(lower, "ticket")
        || contains(lower, "secret") || contains(lower, "code") || contains(lower, "point")
        || contains(lower, "card") || lower == "sign" || lower == "cookie";
}

int64_t RequestLog::add(const Request &request, const Reply &reply, int64_t timeMs)
{
    JObject entry = newObject();
    JArray headers = newArray();
    for (const auto &h : request.headers)
        headers->add(h.first);
    JObject cookies = newObject();
    for (const auto &c : request.cookies)
        cookies->set(c.first, mask(c.second));

    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t seq = m_next++;
    entry->set("seq", seq);
    entry->set("time", timeMs);
    entry->set("port", request.port);
    entry->set("method", request.method);
    entry->set("path", request.path);
    entry->set("route", reply.route);
    entry->set("query", maskedPairs(request.query));
    entry->set("form", maskedPairs(request.form));
    entry->set("bodySize", static_cast<int64_t>(request.body.size()));
    entry->set("headers", headers);
    entry->set("host", request.header("host")); // which name a pinned connection was made under
    entry->set("userAgent", request.header("user-agent")); // impression reports are told apart by it
    entry->set("range", request.header("range"));           // where a download resumed
    entry->set("cookies", cookies);
    entry->set("verdict", reply.verdict);
    entry->set("status", reply.status);
    entry->set("replySize", static_cast<int64_t>(reply.body.size()));
    m_entries.push_back(entry);
    while (m_entries.size() > kCapacity)
        m_entries.pop_front();
    return seq;
}

JObject RequestLog::query(int64_t since, const std::string &pathPrefix) const
{
    JArray items = newArray();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const JObject &entry : m_entries) {
        if (entry->getValue<int64_t>("seq") <= since)
            continue;
        if (entry->getValue<std::string>("path").compare(0, pathPrefix.size(), pathPrefix) != 0)
            continue;
        items->add(entry);
    }
    JObject out = newObject();
    out->set("next", m_next - 1);
    out->set("items", items);
    return out;
}

void RequestLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

} // namespace devservice
