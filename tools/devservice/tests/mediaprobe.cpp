#include "mediaprobe.h"

#include "program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

} // namespace devtest
