#pragma once

#include "tools/devservice/jsonutil.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace devservice {

// Login sessions: the "verifycode" cookie names a user id.
class Sessions
{
public:
    using Changed = std::function<void(const JObject &)>;

    std::string open(const std::string &userId); // a new 32-hex cookie
    std::string userOf(const std::string &verifycode) const; // empty when unknown
    void close(const std::string &verifycode);
    void reset();

    // The sessions of an earlier run ({cookie: user id}), and who hears of every later change.
    void restore(const JObject &saved);
    void setChanged(Changed changed);

private:
    void changedLocked() const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_byCookie;
    Changed m_changed;
};

} // namespace devservice
