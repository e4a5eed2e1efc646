#include "tools/devservice/pacing.h"

#include <algorithm>

namespace devservice {

void Pacing::set(const std::string &pathPrefix, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (delayMs <= 0)
        m_delays.erase(pathPrefix);
    else
        m_delays[pathPrefix] = delayMs;
}

int Pacing::delayFor(const std::string &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int delay = 0;
    for (const auto &paced : m_delays) {
        if (path.compare(0, paced.first.size(), paced.first) == 0)
            delay = std::max(delay, paced.second);
    }
    return delay;
}

void Pacing::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delays.clear();
}

} // namespace devservice
