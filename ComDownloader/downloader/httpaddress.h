#pragma once

#include <cstdint>
#include <string>

// An http or https address split for the range client. Parsed from its first byte: the scheme
// in any case, then host[:port], then the path with its query ("/" when there is none).
struct HttpAddress
{
    bool secure = false;
    std::string host;       // without the port; an IPv6 literal without its brackets
    uint16_t port = 80;
    std::string authority;  // host[:port] as written: the Host header
    std::string path;       // from the first "/" on, query included
    std::string fileName;   // after the last "/" of the whole address, query included

    // False for anything else than http(s), an empty host, a bad port, or a control byte,
    // blank or NUL anywhere (such bytes could add header lines to a request).
    static bool parse(const std::string &text, HttpAddress &out);

    // The address a redirect's Location names, resolved against this one; empty when it
    // cannot be.
    std::string resolve(const std::string &location) const;
    std::string text() const;
    // Connections can be shared between addresses with the same key.
    std::string connectionKey() const;
};
