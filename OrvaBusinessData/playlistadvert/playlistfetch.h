#pragma once

#include "Common/net/cdealhttpdata.h"

#include <string>

// The requests of the playlist sources and their log lines.
class PlaylistFetch
{
public:
    // The video-list endpoint of video sets and columns, with any configured query as parameters.
    static CDealHttpData setListRequest();
    // One GET of the rendered request; "" for every failure.
    static std::string send(const CDealHttpData &request);
    // One GET of a set whose id is its document's address. Only an absolute http(s) address
    // is requested: anything else would let a stored id reach files or relative paths, and
    // reads as no reply.
    static std::string document(const std::string &address);
    static bool isWebAddress(const std::string &address);

    // "[OrvaBusinessdata] <function>  line:  <line> <message>", as the business log reads.
    static void log(const char *function, int line, const std::string &message);
};
