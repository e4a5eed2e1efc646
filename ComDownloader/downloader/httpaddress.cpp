#include "ComDownloader/downloader/httpaddress.h"

#include <cctype>
#include <cstdlib>

namespace {

bool startsWithNoCase(const std::string &text, const char *prefix)
{
    std::string::size_type i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()
            || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool hasUnsafeByte(const std::string &text)
{
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

bool parsePort(const std::string &text, uint16_t &port)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

} // namespace

bool HttpAddress::parse(const std::string &text, HttpAddress &out)
{
    if (hasUnsafeByte(text))
        return false;
    HttpAddress address;
    std::string::size_type pos;
    if (startsWithNoCase(text, "http://")) {
        pos = 7;
    } else if (startsWithNoCase(text, "https://")) {
        address.secure = true;
        address.port = 443;
        pos = 8;
    } else {
        return false;
    }
    const std::string::size_type end = text.find_first_of("/?#", pos);
    address.authority = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end == std::string::npos)
        address.path = "/";
    else if (text[end] == '/')
        address.path = text.substr(end);
    else
        address.path = "/" + text.substr(end);
    const std::string::size_type hash = address.path.find('#');
    if (hash != std::string::npos)
        address.path.erase(hash);

    const std::string &authority = address.authority;
    if (authority.empty() || authority.find('@') != std::string::npos)
        return false;
    std::string::size_type portColon = std::string::npos;
    if (authority[0] == '[') {
        const std::string::size_type close = authority.find(']');
        if (close == std::string::npos || close == 1)
            return false;
        address.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return false;
            portColon = close + 1;
        }
    } else {
        portColon = authority.find(':');
        address.host = authority.substr(0, portColon);
    }
    if (address.host.empty())
        return false;
    if (portColon != std::string::npos && !parsePort(authority.substr(portColon + 1), address.port))
        return false;

    const std::string::size_type slash = text.rfind('/');
    address.fileName = slash == std::string::npos || slash < pos ? std::string() : text.substr(slash + 1);
    out = address;
    return true;
}

std::string HttpAddress::text() const
{
    return (secure ? "https://" : "http://") + authority + path;
}

std::string HttpAddress::connectionKey() const
{
    return (secure ? "s:" : "p:") + host + ":" + std::to_string(port);
}

std::string HttpAddress::resolve(const std::string &location) const
{
    if (location.empty() || hasUnsafeByte(location))
        return std::string();
    if (startsWithNoCase(location, "http://") || startsWithNoCase(location, "https://"))
        return location;
    if (location.compare(0, 2, "//") == 0)
        return (secure ? "https:" : "http:") + location;
    const std::string origin = (secure ? "https://" : "http://") + authority;
    if (location[0] == '/')
        return origin + location;
    std::string folder = path.substr(0, path.find('?'));
    folder.erase(folder.rfind('/') + 1);
    if (location[0] == '?')
        return origin + path.substr(0, path.find('?')) + location;
    return origin + folder + location;
}
