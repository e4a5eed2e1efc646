/*
 * Takes an address apart with plain string searches and joins the parts again. set() clears the
 * old state, reads protocol, host and port from a bracketed host, and passes the path to
 * splitPath(), which derives file name and extension. get() chooses by protocol: without one, or
 * with "file", it returns the path, otherwise it builds the address from the parts. It also stores
 * its result, so m_fullAddress changes on reading.
 */
#include "OrvaP2P/url.h"

#include <QDebug>
#include <cstdlib>

Url::~Url()
{
    qDebug() << "OrvaP2P Destruct" << "[" << "~Url" << "]";
}

void Url::setProtocol(const std::string &protocol)
{
    if (!protocol.empty())
        m_protocol = protocol;
}

void Url::setIP(const std::string &ip)
{
    if (!ip.empty())
        m_ip = ip;
}

void Url::setParameter(const std::string &parameter)
{
    if (!parameter.empty())
        m_parameter = parameter;
}

void Url::setPath(const std::string &path)
{
    if (path.empty())
        return;
    splitPath(path);
    // A path that names a file gets the protocol "file" if none is set. A path ending in a slash
    // has an empty file name and leaves the protocol empty.
    if (m_protocol.empty() && !m_file.empty())
        m_protocol = "file";
}

void Url::splitPath(const std::string &path)
{
    m_path = path;
    const std::size_t slash = path.find_last_of('/');
    m_file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is searched in the file name and not in the path, so "/v1.2/clip" has no extension.
    // The last dot counts: "a.tar.gz" gives "gz".
    const std::size_t dot = m_file.find_last_of('.');
    m_extension = dot == std::string::npos ? std::string() : m_file.substr(dot + 1);
}

void Url::cleanUp()
{
    m_protocol.clear();
    m_ip.clear();
    m_port = 0;
    m_path.clear();
    m_file.clear();
    m_extension.clear();
    m_fullAddress.clear();
    m_parameter.clear();
}

void Url::set(const std::string &address)
{
    if (address.empty())
        return;
    // Parts missing from the new address must not survive from the old one.
    cleanUp();
    m_fullAddress = address;
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) {
        setPath(address);
        return;
    }
    const std::size_t authority = scheme + 3;
    const std::size_t pathStart = address.find('/', authority);
    const std::string host = address.substr(authority, pathStart == std::string::npos ? std::string::npos
                                                                                     : pathStart - authority);
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        m_protocol = address.substr(0, scheme);
        m_ip = host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        // In "[::1]:8080" the bracket closes at 4 and the digits begin at 6. Text without digits
        // gives 0, which get() treats as no port.
        if (close != std::string::npos && close + 1 < host.size() && host[close + 1] == ':')
            m_port = static_cast<uint32_t>(std::strtoul(host.c_str() + close + 2, nullptr, 10));
    }
    if (pathStart == std::string::npos)
        return;
    std::string path = address.substr(pathStart);
    const std::size_t query = path.find('?');
    if (query != std::string::npos) {
        m_parameter = path.substr(query + 1);
        path.erase(query);
    }
    // splitPath() is called directly because setPath() would set the protocol to "file" for an
    // address with an ordinary host.
    splitPath(path);
}

std::string Url::get()
{
    if (m_protocol.empty() || m_protocol == "file") {
        if (!m_path.empty())
            m_fullAddress = m_path;
        return m_fullAddress;
    }
    // A protocol without a host cannot form an address, so the result is empty and m_fullAddress
    // keeps its value.
    if (m_ip.empty())
        return std::string();
    // A host containing a colon, such as "::1", needs brackets to keep its colons apart from the
    // one before the port.
    const bool bracketed = m_ip.find(':') != std::string::npos;
    m_fullAddress = m_protocol + "://" + (bracketed ? "[" + m_ip + "]" : m_ip);
    if (m_port != 0)
        m_fullAddress += ":" + std::to_string(m_port);
    m_fullAddress += m_path;
    if (!m_parameter.empty())
        m_fullAddress += "?" + m_parameter;
    return m_fullAddress;
}
