#pragma once

#include "tools/devservice/datastore.h"

#include <map>
#include <mutex>
#include <string>

namespace devservice {

// A channel's dispatch status ("1" playable, "0" offline), as the data gives it or as a test
// switched it.
class ChannelState
{
public:
    explicit ChannelState(const DataStore &data) : m_data(data) {}

    // "2" for a channel that does not exist.
    std::string status(const std::string &channel) const;
    // False for an unknown channel or a status other than "0" and "1".
    bool set(const std::string &channel, const std::string &status);
    void reset();

private:
    const DataStore &m_data;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_switched;
};

} // namespace devservice
