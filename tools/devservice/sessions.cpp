/*
 * Maps login cookies to user ids behind one mutex. Opening, resetting and closing a known cookie
 * each hand the whole map to the listener, while restoring fills the map without telling it.
 */
#include "tools/devservice/sessions.h"

#include "tools/devservice/crypto.h"

namespace devservice {

std::string Sessions::open(const std::string &userId)
{
    const std::string cookie = crypto::randomHex(16);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byCookie[cookie] = userId;
    changedLocked();
    return cookie;
}

std::string Sessions::userOf(const std::string &verifycode) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byCookie.find(verifycode);
    return it == m_byCookie.end() ? std::string() : it->second;
}

void Sessions::close(const std::string &verifycode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_byCookie.erase(verifycode) > 0)
        changedLocked();
}

void Sessions::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byCookie.clear();
    changedLocked();
}

void Sessions::restore(const JObject &saved)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Entries whose value is not a string are skipped, and cookies already in the map but not in
    // the saved object stay.
    for (const auto &entry : *saved)
        if (entry.second.isString())
            m_byCookie[entry.first] = entry.second.toString();
}

void Sessions::setChanged(Changed changed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed = std::move(changed);
}

// Runs with m_mutex held, so the listener must not call back into this object: the mutex is not
// recursive.
void Sessions::changedLocked() const
{
    if (!m_changed)
        return;
    JObject all = newObject();
    for (const auto &entry : m_byCookie)
        all->set(entry.first, entry.second);
    m_changed(all);
}

} // namespace devservice
