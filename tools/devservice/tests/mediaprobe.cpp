#include "tools/devservice/tests/mediaprobe.h"

#include "tools/devservice/tests/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace devtest {

std::string probe(const std::string &bytes, const std::string &arguments, bool withErrors)
{
    const std::string file = tempDir() + "/probe.ts";
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string command = "ffprobe " + arguments + " " + file + (withErrors ? " 2>&1" : " 2>/dev/null");
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    std::remove(file.c_str());
    return out;
}

std::vector<Packet> packets(const std::string &bytes)
{
    std::vector<Packet> out;
    std::istringstream lines(probe(bytes, "-v error -show_entries packet=codec_type,pts,duration -of csv=p=0"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        Packet p;
        std::string pts, duration;
        if (std::getline(fields, p.type, ',') && std::getline(fields, pts, ',') && std::getline(fields, duration, ',')
            && (p.type == "video" || p.type == "audio")) {
            p.pts = std::atoll(pts.c_str());
            p.duration = std::atoll(duration.c_str());
            out.push_back(p);
        }
    }
    return out;
}

Raster decodePicture(const std::string &bytes, int width, int height)
{
    const std::string file = tempDir() + "/picture";
    std::ofstream(file, std::ios::binary) << bytes;
    Raster r;
    const std::string command = "ffmpeg -v error -i " + file + " -f rawvideo -pix_fmt rgb24 - 2>/dev/null";
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            r.rgb.append(buffer, n);
        pclose(pipe);
    }
    std::remove(file.c_str());
    if (r.rgb.size() == static_cast<size_t>(width) * height * 3) {
        r.width = width;
        r.height = height;
    }
    return r;
}

double Raster::share(int top, int bottom, int low, int high, int left, int right) const
{
    size_t in = 0, all = 0;
    const int end = right < 0 ? width : std::min(right, width);
    for (int y = top; y < bottom && y < height; ++y)
        for (int x = left; x < end; ++x, ++all) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 3;
            const int brightness = (static_cast<unsigned char>(rgb[at]) + static_cast<unsigned char>(rgb[at + 1])
                                    + static_cast<unsigned char>(rgb[at + 2])) / 3;
            in += brightness >= low && brightness <= high ? 1 : 0;
        }
    return all == 0 ? 0 : static_cast<double>(in) / all;
}

size_t Raster::colours(int top, int bottom) const
{
    std::set<int> seen;
    for (int y = top; y < bottom && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * 3;
            seen.insert((static_cast<unsigned char>(rgb[at]) >> 4) << 8 | (static_cast<unsigned char>(rgb[at + 1]) >> 4) << 4
                        | static_cast<unsigned char>(rgb[at + 2]) >> 4);
        }
    return seen.size();
}

} // namespace devtest
