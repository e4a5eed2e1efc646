#pragma once

#include "Common/base/common_global.h"

#include <map>
#include <string>

// The description of one libcurl request. A plain value, copied freely.
class ORVACOMMON_EXPORT CNetworkRequest
{
public:
    CNetworkRequest() = default;
    CNetworkRequest(const std::string &url, const std::string &method, int timeout);

    void setUrl(const std::string &url) { m_url = url; }
    void setMethod(const std::string &method) { m_method = method; }
    void setPostData(const std::string &body) { m_body = body; }
    void setCaFilePath(const std::string &caFile) { m_caFile = caFile; }
    void setIsVerifyHost(bool verify) { m_verifyHost = verify; }
    void setIsVerifyPeer(bool verify) { m_verifyPeer = verify; }
    void setTimeout(int seconds) { m_timeout = seconds; }
    // Connects to this IP address for the address's own host and port, while the TLS
    // certificate is still checked for that host name (HTTP DNS). Empty: the system resolver.
    void setConnectAddress(const std::string &ip) { m_connectAddress = ip; }
    // A request that carries credentials: its address, body and headers stay out of the log,
    // redirects are not followed, and it goes only to an https address or a loopback host.
    void setSensitive(bool sensitive) { m_sensitive = sensitive; }

    const std::string &getUrl() const { return m_url; }
    const std::string &getMethod() const { return m_method; }
    const std::string &getPostData() const { return m_body; }
    const std::string &getCaFilePath() const { return m_caFile; }
    const std::map<std::string, std::string> &getHeadersMap() const { return m_headers; }
    bool isVerifyHost() const { return m_verifyHost; }
    bool isVerifyPeer() const { return m_verifyPeer; }
    int getTimeout() const { return m_timeout; }
    const std::string &getConnectAddress() const { return m_connectAddress; }
    bool isSensitive() const { return m_sensitive; }

    // Adds the header unless one of exactly that name is already present; the first value wins.
    bool putHeader(const std::string &name, const std::string &value);

private:
    int m_timeout = 10;
    // The caller's demand only: the transfer verifies every TLS peer and host whatever these hold.
    bool m_verifyHost = false;
    bool m_verifyPeer = false;
    bool m_sensitive = false;
    std::string m_url;
    std::string m_body;
    std::string m_method = "GET";
    std::string m_caFile;
    std::string m_connectAddress;
    std::map<std::string, std::string> m_headers;
};
