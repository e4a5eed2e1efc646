#include "sessions.h"

#include "crypto.h"

namespace devservice {

std::string Sessions::open(const std::string &userId)
{
    const std::string cookie = crypto::randomHex(16);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byCookie[cookie] = userId;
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
    m_byCookie.erase(verifycode);
}

void Sessions::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byCookie.clear();
}

} // namespace devservice
