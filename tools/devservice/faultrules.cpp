/*
 * Reads fault rules from JSON and hands them out one use at a time. The rules sit in one list
 * behind a mutex, since connections on several threads take from it. take() searches in the order
 * of adding, so an older rule is used up before a newer one that fits the same request.
 */
#include "tools/devservice/faultrules.h"

#include <Poco/Exception.h>

namespace devservice {

namespace {

// A key set to null counts as absent. A value that does not convert to T makes Poco throw, which
// fromJson() passes on.
template <typename T>
T member(const JObject &object, const std::string &key, T fallback)
{
    if (!object->has(key) || object->get(key).isEmpty())
        return fallback;
    return object->get(key).convert<T>();
}

} // namespace

FaultRule FaultRule::fromJson(const JObject &object)
{
    FaultRule rule;
    rule.method = member<std::string>(object, "method", "");
    rule.pathPrefix = member<std::string>(object, "pathPrefix", "");
    rule.userAgent = member<std::string>(object, "userAgent", "");
    rule.status = member<int>(object, "status", 0);
    rule.body = member<std::string>(object, "body", "");
    rule.delayMs = member<int>(object, "delayMs", 0);
    rule.dropConnection = member<bool>(object, "dropConnection", false);
    rule.truncateBytes = member<int>(object, "truncateBytes", 0);
    rule.count = member<int>(object, "count", 1);
    // The JSON key is "announceLength", without the field's "d". The default is -1 because 0 is a
    // length that can be announced.
    rule.announcedLength = member<int64_t>(object, "announceLength", -1);
    rule.trickleBytesPerSecond = member<int>(object, "trickleBytesPerSecond", 0);
    // A delay is bounded so that a mistaken rule cannot stall a test run.
    if (rule.delayMs < 0 || rule.delayMs > 120000 || rule.count < 1 || rule.truncateBytes < 0
        || rule.trickleBytesPerSecond < 0 || (rule.status != 0 && (rule.status < 100 || rule.status > 599)))
        throw Poco::InvalidArgumentException("fault rule out of range");
    return rule;
}

void FaultRules::add(const FaultRule &rule)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.push_back(rule);
}

std::optional<FaultRule> FaultRules::take(const std::string &method, const std::string &path,
                                          const std::string &userAgent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (!it->method.empty() && it->method != method)
            continue;
        // An empty prefix fits every path, just as find() below reports an empty userAgent at
        // position 0.
        if (path.compare(0, it->pathPrefix.size(), it->pathPrefix) != 0)
            continue;
        if (userAgent.find(it->userAgent) == std::string::npos)
            continue;
        // Copied before the count drops, because erase() destroys the stored rule. A rule with
        // count 2 is handed out twice and then gone.
        FaultRule taken = *it;
        if (--it->count <= 0)
            m_rules.erase(it);
        return taken;
    }
    return std::nullopt;
}

void FaultRules::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.clear();
}

} // namespace devservice
