#pragma once

#include "tools/devservice/jsonutil.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

// Failures that tests ask for: the next "count" matching requests fail the given way.
struct FaultRule
{
    std::string method;     // empty: any
    std::string pathPrefix;
    std::string userAgent;  // empty: any; else a part of the request's User-Agent (one client of several)
    int status = 0;         // 0: keep the handler's status and body
    std::string body;
    int delayMs = 0;
    bool dropConnection = false;
    int truncateBytes = 0;  // 0: whole body
    int64_t announcedLength = -1; // >= 0: this Content-Length announced, no body sent, closed
    int trickleBytesPerSecond = 0; // > 0: the body sent at this pace, then closed
    int count = 1;

    static FaultRule fromJson(const JObject &object); // throws Poco::Exception on bad input
};

class FaultRules
{
public:
    void add(const FaultRule &rule);
    // Takes one use of the first rule that matches.
    std::optional<FaultRule> take(const std::string &method, const std::string &path,
                                  const std::string &userAgent = std::string());
    void clear();

private:
    std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
};

} // namespace devservice
