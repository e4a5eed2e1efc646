#pragma once

#include "OrvaP2P/orvap2p_global.h"

#include <cstdint>
#include <string>

// Splits a stream address into its parts and builds it again. Protocol, host and port are
// taken only from a bracketed host ("scheme://[host]:port/..."); any other address keeps
// them empty and is rebuilt from its path.
class ORVAP2P_EXPORT Url
{
public:
    Url() = default;
    virtual ~Url();

    const std::string &getProtocol() const { return m_protocol; }
    const std::string &getIP() const { return m_ip; }
    uint32_t getPort() const { return m_port; }
    const std::string &getPath() const { return m_path; }
    const std::string &getFile() const { return m_file; }
    const std::string &getExtern() const { return m_extension; }
    const std::string &getParameter() const { return m_parameter; }

    void setProtocol(const std::string &protocol);
    void setIP(const std::string &ip);
    void setPort(uint32_t port) { m_port = port; }
    void setPath(const std::string &path);
    void setParameter(const std::string &parameter);

    void cleanUp();
    void set(const std::string &address);
    std::string get();

private:
    void splitPath(const std::string &path);

    std::string m_protocol;
    std::string m_ip;
    uint32_t m_port = 0;
    std::string m_path;
    std::string m_file;
    std::string m_extension;
    std::string m_fullAddress;
    std::string m_parameter;
};
