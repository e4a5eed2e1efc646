#pragma once

#include <map>
#include <mutex>
#include <string>

namespace devservice {

// Pacing that tests ask for: every request under a path prefix is answered that much later,
// until the pacing is taken back (for seeing a download's progress move).
class Pacing
{
public:
    // A delay of 0 takes the pacing of the prefix back.
    void set(const std::string &pathPrefix, int delayMs);
    // The longest delay of the prefixes the path starts with; 0 when none.
    int delayFor(const std::string &path) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_delays;
};

} // namespace devservice
