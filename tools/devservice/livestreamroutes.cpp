// Live channels: masters, the live, time-shift and look-back playlists, and the segments of an
// endless stream made from each channel's encoded loop.
#include "tools/devservice/fileutil.h"
#include "tools/devservice/hls.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"
#include "tools/devservice/shiftcursors.h"
#include "tools/devservice/streamreply.h"
#include "tools/devservice/tsshifter.h"

#include <memory>
#include <sstream>

namespace devservice {

namespace {

// One encoded loop: its segment files and the payload packets per PID of one pass.
struct Loop
{
    std::string dir;
    long long segments = 0;
    TsShifter::Counts counts;
};

std::vector<std::string> pathParts(const std::string &rest)
{
    std::vector<std::string> parts;
    std::stringstream path(rest);
    for (std::string part; std::getline(path, part, '/');)
        parts.push_back(part);
    return parts;
}

// Milliseconds as the client writes them; false for anything but digits.
bool parseMs(const std::string &text, int64_t &ms)
{
    if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    ms = std::stoll(text);
    return true;
}

} // namespace

void addLiveStreamRoutes(Service &s)
{
    const MediaProfile profile(s.options.mediaProfile);
    auto cursors = std::make_shared<ShiftCursors>();
    s.onReset([cursors] { cursors->reset(); });

    // Every encoded loop, indexed once: segment files are found here, never from request text.
    auto loops = std::make_shared<std::map<std::string, Loop>>();
    for (const Channel &c : s.data.channels)
        for (const Variant &v : Hls::channelVariants(c.bitrate)) {
            const std::string key = "live/" + c.id + "/" + profile.encodedFor(v.name).name;
            if (loops->count(key))
                continue;
            Loop loop;
            loop.dir = s.media->streamDir(key);
            for (;; ++loop.segments) {
                const std::string bytes = readFile(loop.dir + "/" + std::to_string(loop.segments) + ".ts");
                if (bytes.empty())
                    break;
                if (!TsShifter::countPayloads(bytes, loop.counts))
                    throw MediaError("not a transport stream: " + loop.dir);
            }
            if (loop.segments == 0)
                throw MediaError("no live loop in " + loop.dir);
            (*loops)[key] = loop;
        }

    // The channel's declared variants, or a refusal when it does not play.
    auto variantsOf = [&s](const std::string &channel, Reply &refusal) -> std::vector<Variant> {
        const std::string status = s.channels.status(channel);
        if (status != "1") {
            refusal = hlsError(404, status == "0" ? "channel offline" : "no such channel");
            return {};
        }
        return Hls::channelVariants(s.data.channel(channel)->bitrate);
    };

    // "/live/<ch>/…" and "/shift/<ch>/…": the query chooses live, time shift or look-back.
    auto playlists = [&s, cursors, variantsOf](const std::string &prefix) {
        return [&s, cursors, variantsOf, prefix](const Request &r) {
            const std::vector<std::string> parts = pathParts(r.path.substr(prefix.size()));
            if (parts.size() != 2)
                return hlsError(404, "no such playlist");
            const std::string &channel = parts[0];
            Reply refusal;
            const std::vector<Variant> variants = variantsOf(channel, refusal);
            if (variants.empty())
                return refusal;

            const Variant *variant = nullptr;
            if (parts[1] == "index.m3u8" && r.hasParam("BR")) {
                variant = Hls::byCode(variants, r.param("BR")); // a single bitrate: its media playlist
                if (!variant)
                    return hlsError(404, "no such bitrate");
            } else if (parts[1] != "index.m3u8") {
                for (const Variant &v : variants)
                    if (parts[1] == v.name + ".m3u8")
                        variant = &v;
                if (!variant)
                    return hlsError(404, "no such playlist");
            }

            int64_t begin = 0, end = 0;
            const bool hasBegin = r.hasParam("begintimeabs"), hasEnd = r.hasParam("endtimeabs");
            if ((hasBegin && !parseMs(r.param("begintimeabs"), begin)) || (hasEnd && !parseMs(r.param("endtimeabs"), end))
                || (hasEnd && !hasBegin))
                return hlsError(400, "begintimeabs and endtimeabs are milliseconds");
            const int64_t now = s.clock.nowMs();
            SegmentWindow window;
            if (hasEnd)
                window = Hls::lookBack(now, begin, end);
            else if (hasBegin)
                window = Hls::timeShift(now, begin, cursors->firstRequest(channel, r.param("begintimeabs"), now));
            else
                window = Hls::live(now);
            if (window.status != 200)
                return hlsError(window.status, window.errorText);

            if (!variant) {
                // Relative addresses do not inherit the master's query: it is carried over.
                std::string query;
                for (const char *name : {"contentid", "begintimeabs", "endtimeabs"})
                    if (r.hasParam(name))
                        query += std::string(query.empty() ? "" : "&") + name + "=" + r.rawParam(name);
                return hlsReply(Hls::master(Hls::withinCap(variants, r.param("b")), query), kPlaylistType);
            }
            return hlsReply(Hls::mediaPlaylist(window, "/seg/" + channel + "/" + variant->name + "/"), kPlaylistType);
        };
    };
    s.router.addPrefix("/live/", playlists("/live/"));
    s.router.addPrefix("/shift/", playlists("/shift/"));

    // "/seg/<ch>/<variant>/<s>.ts": loop segment s mod N, moved on by s div N passes.
    s.router.addPrefix("/seg/", [&s, profile, loops, variantsOf](const Request &r) {
        const std::vector<std::string> parts = pathParts(r.path.substr(5));
        if (parts.size() != 3)
            return hlsError(404, "no such segment");
        Reply refusal;
        const std::vector<Variant> variants = variantsOf(parts[0], refusal);
        if (variants.empty())
            return refusal;
        bool declared = false;
        for (const Variant &v : variants)
            declared = declared || v.name == parts[1];
        long long sequence = 0;
        if (!declared || !segmentNumber(parts[2], sequence, 12))
            return hlsError(404, "no such segment");
        const int64_t now = s.clock.nowMs();
        if (sequence > Hls::liveEdge(now))
            return hlsError(404, "not yet");
        if (sequence < Hls::sequenceAt(now - Hls::kLookBackMs))
            return hlsError(404, "out of window");
        const Loop &loop = loops->at("live/" + parts[0] + "/" + profile.encodedFor(parts[1]).name);
        std::string bytes = readFile(loop.dir + "/" + std::to_string(sequence % loop.segments) + ".ts");
        if (bytes.empty()
            || !TsShifter::shift(bytes, static_cast<uint64_t>(sequence / loop.segments), profile.liveLoopSeconds(), loop.counts))
            return hlsError(500, "loop segment unreadable");
        return segmentReply(std::move(bytes), r.header("range"));
    });
}

} // namespace devservice
