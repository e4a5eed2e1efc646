#include "tools/devservice/keptstate.h"

#include "tools/devservice/fileutil.h"
#include "tools/devservice/seeder.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <unistd.h>

namespace devservice {

namespace {

// A free name beside the file for a damaged copy: ".damaged-", the local time
// (yyyyMMdd-HHmmss), and "-2", "-3"... when that name is taken, so that no earlier copy is
// written over.
std::string asideName(const std::string &path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; ::access(name.c_str(), F_OK) == 0; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

} // namespace

KeptState::KeptState(std::string path) : m_path(std::move(path)), m_all(newObject())
{
    const std::string text = m_path.empty() ? std::string() : readFile(m_path);
    if (text.empty())
        return;
    try {
        m_all = parseObject(text);
    } catch (const std::exception &) {
        // Kept for a look, out of the way of the next write.
        std::rename(m_path.c_str(), asideName(m_path).c_str());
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
