#pragma once

#include <map>
#include <mutex>
#include <string>

namespace devservice {

// Login sessions: the "verifycode" cookie names a user id.
class Sessions
{
public:
    std::string open(const std::string &userId); // a new 32-hex cookie
    std::string userOf(const std::string &verifycode) const; // empty when unknown
    void close(const std::string &verifycode);
    void reset();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_byCookie;
};

} // namespace devservice
