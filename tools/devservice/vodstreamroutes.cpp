// On-demand and advert streams: the master, the media playlists as encoded, and the segments
// with byte ranges for downloads.
#include "routes.h"
#include "service.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace devservice {

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Reply hlsReply(std::string body, const std::string &type)
{
    Reply r = Reply::text(std::move(body), type);
    r.headers.emplace_back("cdnsip", "127.0.0.1");
    r.headers.emplace_back("cdncip", "127.0.0.1");
    if (type == "application/vnd.apple.mpegurl")
        r.headers.emplace_back("Cache-Control", "no-cache");
    return r;
}

// The encoded playlist with each segment line pointing at its segment route.
std::string mediaPlaylist(const std::string &encoded, const std::string &guid, const std::string &variant)
{
    std::string out;
    std::istringstream lines(encoded);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("#EXTINF:", 0) == 0) {
            char text[32];
            std::snprintf(text, sizeof text, "#EXTINF:%.3f,", std::atof(line.c_str() + 8));
            line = text;
        } else if (!line.empty() && line[0] != '#') {
            line = "/vodseg/" + guid + "/" + variant + "/" + line;
        }
        out += line + "\n";
    }
    return out;
}

// "bytes=a-" or "bytes=a-b": false when the text does not parse.
bool parseRange(const std::string &text, size_t &first, size_t &last, bool &open)
{
    unsigned long long a = 0, b = 0;
    int used = 0;
    // Digits only: the scanner alone would also take a sign or blanks.
    if (text.compare(0, 6, "bytes=") != 0 || text.size() < 7 || !std::isdigit(static_cast<unsigned char>(text[6])))
        return false;
    if (std::sscanf(text.c_str(), "bytes=%llu-%n", &a, &used) != 1 || used == 0)
        return false;
    const std::string rest = text.substr(static_cast<size_t>(used));
    first = static_cast<size_t>(a);
    open = rest.empty();
    if (open)
        return true;
    int tail = 0;
    if (!std::isdigit(static_cast<unsigned char>(rest[0])) || std::sscanf(rest.c_str(), "%llu%n", &b, &tail) != 1 || static_cast<size_t>(tail) != rest.size() || b < a)
        return false;
    last = static_cast<size_t>(b);
    return true;
}

} // namespace

void addVodStreamRoutes(Service &s)
{
    const MediaProfile profile(s.options.mediaProfile);
    // Which variants each item declares: every variant for videos, LD for advert clips.
    auto variantsOf = [&s](const std::string &guid) -> std::vector<Variant> {
        const Video *v = s.data.video(guid);
        if (v && v->status == "1")
            return MediaProfile::declared();
        if (s.data.advertClip(guid))
            return {MediaProfile::declared().front()};
        return {};
    };

    // "/vod/<guid>/master.m3u8", "/vod/<guid>/<variant>.m3u8"
    s.router.addPrefix("/vod/", [&s, profile, variantsOf](const Request &r) {
        const std::string rest = r.path.substr(5);
        const size_t slash = rest.find('/');
        const std::string guid = rest.substr(0, slash);
        const std::vector<Variant> variants = variantsOf(guid);
        if (slash == std::string::npos || variants.empty())
            return Reply::error(404, "no such stream");
        const std::string file = rest.substr(slash + 1);
        if (file == "master.m3u8") {
            std::string body = "#EXTM3U\n";
            for (const Variant &v : variants)
                body += "#EXT-X-STREAM-INF:BANDWIDTH=" + std::to_string(v.bandwidth) + ",RESOLUTION="
                    + std::to_string(v.width) + "x" + std::to_string(v.height) + "\n" + v.name
                    + ".m3u8?contentid=" + guid + "\n";
            return hlsReply(body, "application/vnd.apple.mpegurl");
        }
        for (const Variant &v : variants)
            if (file == v.name + ".m3u8") {
                const std::string dir = s.media->streamDir("vod/" + guid + "/" + profile.encodedFor(v.name).name);
                return hlsReply(mediaPlaylist(readAll(dir + "/index.m3u8"), guid, v.name), "application/vnd.apple.mpegurl");
            }
        return Reply::error(404, "no such stream");
    });

    // "/vodseg/<guid>/<variant>/<n>.ts", whole or from a byte on.
    s.router.addPrefix("/vodseg/", [&s, profile, variantsOf](const Request &r) {
        std::vector<std::string> parts;
        std::stringstream path(r.path.substr(8));
        for (std::string part; std::getline(path, part, '/');)
            parts.push_back(part);
        if (parts.size() != 3)
            return Reply::error(404, "no such segment");
        bool declared = false;
        for (const Variant &v : variantsOf(parts[0]))
            declared = declared || v.name == parts[1];
        const std::string &name = parts[2];
        const size_t digits = name.find_first_not_of("0123456789");
        if (!declared || digits == 0 || digits == std::string::npos || name.substr(digits) != ".ts" || digits > 6)
            return Reply::error(404, "no such segment");
        // The file name is rebuilt from the number, never taken from the request.
        const std::string dir = s.media->streamDir("vod/" + parts[0] + "/" + profile.encodedFor(parts[1]).name);
        const std::string file = dir + "/" + std::to_string(std::stoul(name.substr(0, digits))) + ".ts";
        std::ifstream in(file, std::ios::binary);
        if (dir.empty() || !in)
            return Reply::error(404, "no such segment");
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string body = bytes.str();
        size_t first = 0, last = 0;
        bool open = false;
        const std::string range = r.header("range");
        if (range.empty() || !parseRange(range, first, last, open))
            return hlsReply(std::move(body), "video/mp2t"); // a range that does not parse: the whole file
        const size_t size = body.size();
        if (first >= size) {
            Reply refused = hlsReply("", "video/mp2t");
            refused.status = 416;
            refused.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
            return refused;
        }
        if (open || last >= size)
            last = size - 1;
        Reply part = hlsReply(body.substr(first, last - first + 1), "video/mp2t");
        part.status = 206;
        part.headers.emplace_back("Content-Range",
                                  "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
        return part;
    });
}

} // namespace devservice
