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

// A picture decoded by ffmpeg into rows of 8-bit red, green and blue.
struct Raster
{
    int width = 0, height = 0;
    std::string rgb;
    // Share of the pixels of the rows [top, bottom), columns [left, right) (all when right is
    // -1), whose brightness lies in [low, high] (0-255).
    double share(int top, int bottom, int low, int high, int left = 0, int right = -1) const;
    // How many coarse colours (16 levels a channel) the rows [top, bottom) hold.
    size_t colours(int top, int bottom) const;
};
Raster decodePicture(const std::string &bytes, int width, int height);

} // namespace devtest
