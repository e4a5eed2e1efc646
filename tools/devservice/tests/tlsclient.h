#pragma once

#include <string>

namespace devtest {

// A TLS connection to 127.0.0.1:port that checks the peer against one CA file and a host name
// (an IP address is checked as one). maxVersion 0 leaves the client's highest version.
struct TlsResult
{
    bool handshake = false;
    std::string reply; // what the server wrote until it closed
};
TlsResult tlsExchange(int port, const std::string &caFile, const std::string &host, const std::string &request,
                      int maxVersion = 0);

} // namespace devtest
