// HTTP DNS answers and the run's CA file.
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <sstream>

namespace devservice {

namespace {

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// "host=ip[|ip];…" of the "dev.httpdns.ips" knob; a host it does not name gets 127.0.0.1.
std::vector<std::string> addressesOf(const std::string &knob, const std::string &host)
{
    for (const std::string &entry : split(knob, ';')) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos || entry.substr(0, eq) != host)
            continue;
        std::vector<std::string> ips;
        for (const std::string &ip : split(entry.substr(eq + 1), '|'))
            if (!ip.empty())
                ips.push_back(ip);
        return ips;
    }
    return {"127.0.0.1"};
}

} // namespace

void addTlsRoutes(Service &s)
{
    s.router.add("GET", "/httpdns", [&s](const Request &r) {
        const std::string knob = s.mainConfig.knob("dev.httpdns.ips");
        JArray dns = newArray();
        for (const std::string &host : split(r.param("hosts"), ',')) {
            if (host.empty())
                continue;
            JArray ips = newArray();
            for (const std::string &ip : addressesOf(knob, host))
                ips->add(ip);
            JObject entry = newObject();
            entry->set("host", host);
            entry->set("ips", ips);
            entry->set("ttl", 60);
            entry->set("maxAlive", 300);
            dns->add(entry);
        }
        JObject o = newObject();
        o->set("dns", dns);
        return s.reply(o);
    });
    s.router.add("GET", "/ca/" + s.tls->caFileName(),
                 [&s](const Request &) { return Reply::text(s.tls->caPem(), "application/x-pem-file"); });
}

} // namespace devservice
