#pragma once

#include <functional>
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
    // Titles are Chinese: the CJK font of the client's own interface.
    static constexpr const char *kTitleFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

    MediaFactory(std::string cacheDir, std::string profile);

    // A still picture: a coloured plane with the label drawn on it, served at route.
    void addPicture(const std::string &route, int width, int height, const std::string &label,
                    const std::string &extension);
    // A poster: a frame of the item's own pictures (the pattern its streams show, under the
    // item's colour bar) with its title written across the foot.
    void addPoster(const std::string &route, int width, int height, const std::string &id, const std::string &title);
    // A channel logo: the channel's title on the channel's colour.
    void addLogo(const std::string &route, int width, int height, const std::string &id, const std::string &title);
    // An avatar: the first letter of a name, large, on the name's colour.
    void addAvatar(const std::string &route, int size, const std::string &name);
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
    // Told, while prepare() makes what the cache lacks, how many of how many products are made.
    void setProgress(std::function<void(size_t made, size_t total)> progress);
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
    // The filter that writes a title from the titles folder of the cache, at most maxHeight tall
    // and widthShare of the width wide, at x, y.
    std::string titleFilter(const std::string &title, int width, double maxHeight, const std::string &y,
                            double widthShare = 0.9, const std::string &x = "(w-text_w)/2");
    void run(const std::vector<const Product *> &todo);
    pid_t spawn(const Product &product, const std::string &output, const std::string &errorFile);

    std::string m_cacheDir;
    std::string m_profile;
    std::string m_version;
    std::vector<Product> m_products;
    std::map<std::string, std::string> m_files;
    std::map<std::string, std::string> m_titles; // file name in the titles folder -> text
    mutable std::mutex m_mutex;
    std::set<pid_t> m_running;
    bool m_stopping = false;
    std::function<void(size_t, size_t)> m_progress;
};

} // namespace devservice
