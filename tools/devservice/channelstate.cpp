#include "tools/devservice/channelstate.h"

namespace devservice {

std::string ChannelState::status(const std::string &channel) const
{
    const Channel *c = m_data.channel(channel);
    if (!c)
        return "2";
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_switched.find(channel);
    return it == m_switched.end() ? c->status : it->second;
}

bool ChannelState::set(const std::string &channel, const std::string &status)
{
    if (!m_data.channel(channel) || (status != "0" && status != "1"))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_switched[channel] = status;
    return true;
}

void ChannelState::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_switched.clear();
}

} // namespace devservice
