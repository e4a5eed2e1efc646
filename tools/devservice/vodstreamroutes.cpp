// On-demand and advert streams: the master, the media playlists as encoded, and the segments
// with byte ranges for downloads.
#include "tools/devservice/fileutil.h"
#include "tools/devservice/hls.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"
#include "tools/devservice/streamreply.h"

#include <cstdio>
#include <sstream>

namespace devservice {

namespace {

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
            return hlsError(404, "no such stream");
        const std::string file = rest.substr(slash + 1);
        if (file == "master.m3u8") {
            return hlsReply(Hls::master(variants, "contentid=" + guid), kPlaylistType);
        }
        for (const Variant &v : variants)
            if (file == v.name + ".m3u8") {
                const std::string dir = s.media->streamDir("vod/" + guid + "/" + profile.encodedFor(v.name).name);
                return hlsReply(mediaPlaylist(readFile(dir + "/index.m3u8"), guid, v.name), kPlaylistType);
            }
        return hlsError(404, "no such stream");
    });

    // "/vodseg/<guid>/<variant>/<n>.ts", whole or from a byte on.
    s.router.addPrefix("/vodseg/", [&s, profile, variantsOf](const Request &r) {
        std::vector<std::string> parts;
        std::stringstream path(r.path.substr(8));
        for (std::string part; std::getline(path, part, '/');)
            parts.push_back(part);
        if (parts.size() != 3)
            return hlsError(404, "no such segment");
        bool declared = false;
        for (const Variant &v : variantsOf(parts[0]))
            declared = declared || v.name == parts[1];
        long long number = 0;
        if (!declared || !segmentNumber(parts[2], number, 6))
            return hlsError(404, "no such segment");
        // The file name is rebuilt from the number, never taken from the request.
        const std::string dir = s.media->streamDir("vod/" + parts[0] + "/" + profile.encodedFor(parts[1]).name);
        std::string body = readFile(dir + "/" + std::to_string(number) + ".ts");
        if (dir.empty() || body.empty())
            return hlsError(404, "no such segment");
        return segmentReply(std::move(body), r.header("range"));
    });
}

} // namespace devservice
