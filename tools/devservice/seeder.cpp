#include "tools/devservice/seeder.h"

#include "tools/devservice/crypto.h"
#include "tools/devservice/fileutil.h"
#include "tools/devservice/inifile.h"
#include "tools/devservice/service.h"

#include <cerrno>
#include <dirent.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace devservice {

namespace {

void makePrivateDirs(const std::string &dir)
{
    std::string path = dir[0] == '/' ? "/" : "";
    std::stringstream parts(dir);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        path += part + "/";
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot make " + path + ": " + std::strerror(errno));
    }
}


} // namespace

void Seeder::writePrivate(const std::string &path, const std::string &content)
{
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data()); // mode 0600
    if (fd < 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            close(fd);
            unlink(name.data());
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    if (!synced || std::rename(name.data(), path.c_str()) != 0) {
        unlink(name.data());
        throw std::runtime_error("cannot write " + path);
    }
}

void Seeder::seed(const std::string &userDataDir) const
{
    std::string dir = userDataDir;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    makePrivateDirs(dir + "/config");

    const std::string host = "127.0.0.1:" + std::to_string(m_service.httpPort());
    const std::string settingsPath = dir + "/config/setting.ini";
    IniFile ini(readFile(settingsPath));
    for (const char *name : kHostNames)
        ini.set(std::string("Hosts/") + name, host);
    ini.set("NetworkWatch/probe_hosts", host);
    ini.set("NetworkWatch/service_host", host);
    ini.set("WebBridge/allowed_origins", m_service.origin());
    for (const auto &item : m_service.data.deployment)
        ini.set("Service/" + item.first, fillOrigin(item.second, m_service.origin()));
    ini.set("Service/user_rsa_public_key", m_service.rsa->publicKeyBody());
    writePrivate(settingsPath, ini.text());

    const JObject config = m_service.mainConfig.document(m_service.origin(),
                                                         static_cast<time_t>(m_service.clock.nowSeconds()));
    writePrivate(dir + "/mainconfig.json", crypto::base64(toJson(config)));

    // The client never replaces a CA file it has, so a file of an earlier run must go.
    const std::string caName = m_service.tls->caFileName();
    writePrivate(dir + "/" + caName, m_service.tls->caPem());
    if (DIR *folder = opendir(dir.c_str())) {
        std::vector<std::string> stale;
        while (const dirent *entry = readdir(folder))
            if (Tls::isCaFileName(entry->d_name) && caName != entry->d_name)
                stale.push_back(entry->d_name);
        closedir(folder);
        for (const std::string &name : stale)
            unlink((dir + "/" + name).c_str());
    }
}

} // namespace devservice
