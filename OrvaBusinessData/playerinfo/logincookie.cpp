#include "OrvaBusinessData/playerinfo/logincookie.h"

#include "Common/base/comcode.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
namespace playerinfo {

namespace {

bool isUnreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
        || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool isHexDigit(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F') || (byte >= 'a' && byte <= 'f');
}

} // namespace

bool isCookieValue(const std::string &value)
{
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool octet = byte == 0x21 || (byte >= 0x23 && byte <= 0x2B) || (byte >= 0x2D && byte <= 0x3A)
            || (byte >= 0x3C && byte <= 0x5B) || (byte >= 0x5D && byte <= 0x7E);
        if (!octet)
            return false;
    }
    return true;
}

std::string loginCookieHeader(const std::string &url,
                              const std::vector<std::pair<std::string, std::string>> &pairs,
                              const char *function)
{
    if (!ComNetTool::isSecureOrLoopback(url)) {
        qDebug() << "[OrvaBusinessdata]" << function
                 << "login cookie left out: the address is neither https nor loopback";
        return std::string();
    }
    std::string header;
    for (const auto &pair : pairs) {
        if (!isCookieValue(pair.second)) {
            qDebug() << "[OrvaBusinessdata]" << function << "cookie" << pair.first.c_str()
                     << "left out: its value is no plain cookie value";
            continue;
        }
        if (!header.empty())
            header += ';';
        header += pair.first + '=' + pair.second;
    }
    return header;
}

std::string tagValue(const std::string &tag)
{
    for (size_t i = 0; i < tag.size(); ++i) {
        const auto byte = static_cast<unsigned char>(tag[i]);
        if (isUnreserved(byte))
            continue;
        if (byte == '%' && i + 2 < tag.size() && isHexDigit(static_cast<unsigned char>(tag[i + 1]))
            && isHexDigit(static_cast<unsigned char>(tag[i + 2]))) {
            i += 2;
            continue;
        }
        return ComCode::urlEncode(tag);
    }
    return tag;
}

} // namespace playerinfo
