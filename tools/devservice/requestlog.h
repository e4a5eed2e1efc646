#pragma once

#include "tools/devservice/jsonutil.h"
#include "tools/devservice/router.h"

#include <cstdint>
#include <deque>
#include <mutex>

namespace devservice {

// The last requests served, for tests to look at. Secrets never enter it: password fields are
// left out and cookie and token values are cut to their first characters.
class RequestLog
{
public:
    static constexpr size_t kCapacity = 5000;

    // Returns the sequence number of the entry.
    int64_t add(const Request &request, const Reply &reply, int64_t timeMs);
    // Entries after sequence number since whose path starts with prefix.
    JObject query(int64_t since, const std::string &pathPrefix) const;
    void clear();

    static std::string mask(const std::string &value);
    static bool isPasswordName(const std::string &name);
    static bool isTokenName(const std::string &name);

private:
    mutable std::mutex m_mutex;
    std::deque<JObject> m_entries;
    int64_t m_next = 1;
};

} // namespace devservice
