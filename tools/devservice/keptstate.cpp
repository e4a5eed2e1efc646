#include "tools/devservice/keptstate.h"

#include "tools/devservice/fileutil.h"
#include "tools/devservice/seeder.h"

#include <cstdio>
#include <iostream>

namespace devservice {

KeptState::KeptState(std::string path) : m_path(std::move(path)), m_all(newObject())
{
    const std::string text = m_path.empty() ? std::string() : readFile(m_path);
    if (text.empty())
        return;
    try {
        m_all = parseObject(text);
    } catch (const std::exception &) {
        // Kept for a look, out of the way of the next write.
        std::rename(m_path.c_str(), (m_path + ".damaged").c_str());
        std::cerr << "orva-devservice: " << m_path << " could not be read; it was set aside and nothing is kept from it"
                  << std::endl;
        m_all = newObject();
    }
}

JObject KeptState::section(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const JObject part = m_all->getObject(name);
    return part ? parseObject(toJson(part)) : newObject();
}

void KeptState::store(const std::string &name, const JObject &value)
{
    if (m_path.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_all->set(name, value);
    try {
        Seeder::writePrivate(m_path, toJson(m_all));
    } catch (const std::exception &error) {
        std::cerr << "orva-devservice: " << error.what() << std::endl;
    }
}

} // namespace devservice
