#pragma once

#include "tools/devservice/jsonutil.h"

#include <mutex>
#include <string>

namespace devservice {

// What the demo remembers from one run of the emulator to the next (sessions, memberships):
// named sections of one JSON file, written whole, privately and atomically, on every change.
// Without a file nothing is kept.
class KeptState
{
public:
    // Reads the file when there is one; a damaged file is set aside and the run starts afresh.
    explicit KeptState(std::string path);

    bool keeps() const { return !m_path.empty(); }
    // A copy of the section, empty when it was never stored.
    JObject section(const std::string &name) const;
    void store(const std::string &name, const JObject &value);

private:
    const std::string m_path;
    mutable std::mutex m_mutex;
    JObject m_all;
};

} // namespace devservice
