#pragma once

#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace devservice {

struct MediaError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Products made by ffmpeg jobs and kept in a cache keyed by what made them, so that runs and
// parallel test programs sharing a cache folder encode each product once.
class MediaFactory
{
public:
    static constexpr int kJobLimitSeconds = 600;
    static constexpr const char *kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    MediaFactory(std::string cacheDir, std::string profile);

    // A still picture: a coloured plane with the label drawn on it, served at route.
    void addPicture(const std::string &route, int width, int height, const std::string &label,
                    const std::string &extension);
    // A still picture drawn by an ffmpeg filter chain over a plane of one colour.
    void addDrawing(const std::string &route, int width, int height, const std::string &colour,
                    const std::string &filter, const std::string &extension);
    // An HLS stream of one item and variant: a folder with "index.m3u8" and "0.ts" … made
    // from the given ffmpeg inputs and filters, named by key (for instance "vod/V1001/ld").
    // loopSeconds > 0 marks a live loop, which must hold exactly that many seconds of video and
    // of audio, starting together, so that its passes join without a gap or an overlap.
    void addStream(const std::string &key, const std::vector<std::string> &args, int loopSeconds = 0);
    // The folder of a stream; empty when there is none.
    std::string streamDir(const std::string &key) const;
    // Makes what the cache lacks; throws MediaError with the tail of ffmpeg's error output.
    void prepare();
    // The file behind a route; empty when the route has none.
    std::string fileFor(const std::string &route) const;
    std::string mimeFor(const std::string &route) const;
    // Ends the running jobs (shutdown).
    void stopJobs();

    static std::string ffmpegVersion();
    // What keeps a stream folder from being a loop of exactly that many seconds; empty when
    // nothing does.
    static std::string loopProblem(const std::string &streamDir, int loopSeconds);
    // A colour of the palette, the same for the same label.
    static std::string colourFor(const std::string &label);

private:
    struct Product
    {
        std::string route, key, extension; // extension "hls": a stream folder
        std::vector<std::string> args; // ffmpeg arguments before the output
        int loopSeconds = 0;
    };
    void run(const std::vector<const Product *> &todo);
    pid_t spawn(const Product &product, const std::string &output, const std::string &errorFile);

    std::string m_cacheDir;
    std::string m_profile;
    std::string m_version;
    std::vector<Product> m_products;
    std::map<std::string, std::string> m_files;
    mutable std::mutex m_mutex;
    std::set<pid_t> m_running;
    bool m_stopping = false;
};

} // namespace devservice
