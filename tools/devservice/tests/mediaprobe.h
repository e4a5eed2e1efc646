#pragma once

#include <string>
#include <vector>

namespace devtest {

// ffprobe's output for the given bytes, written to a temporary file; arguments go before the
// file name. Test-side only: the emulator itself never starts a shell.
std::string probe(const std::string &bytes, const std::string &arguments, bool withErrors = false);

// One packet of a probed stream.
struct Packet
{
    std::string type; // "video", "audio"
    long long pts = 0, duration = 0;
};
std::vector<Packet> packets(const std::string &bytes);

} // namespace devtest
