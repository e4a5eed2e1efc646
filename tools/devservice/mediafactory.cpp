#include "tools/devservice/mediafactory.h"

#include "tools/devservice/crypto.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace devservice {

namespace {

// Ids reach ffmpeg's filter text; only plain characters are drawn.
std::string drawable(const std::string &label)
{
    std::string out;
    for (char c : label)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
    return out;
}

// How wide a text is in ems: Latin letters about half a square, CJK ones a whole square.
double emWidth(const std::string &utf8)
{
    double ems = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80)
            ems += 0.6;
        else if (c >= 0xC0)
            ems += 1.0; // the first byte of a longer character
    }
    return ems;
}

// The first character of a text (upper case when Latin).
std::string firstLetter(const std::string &utf8)
{
    if (utf8.empty())
        return "?";
    const unsigned char c = static_cast<unsigned char>(utf8[0]);
    if (c < 0x80)
        return std::string(1, static_cast<char>(std::toupper(c)));
    size_t length = 1;
    while (length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
        ++length;
    return utf8.substr(0, length);
}

void writeWhole(const std::string &path, const std::string &text)
{
    const std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            throw MediaError("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        throw MediaError("cannot write " + path);
}

std::string tail(const std::string &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

void makeDirs(const std::string &dir)
{
    std::string path;
    std::stringstream parts(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/')
        path = "/";
    while (std::getline(parts, part, '/')) {
        if (part.empty())
            continue;
        path += part + "/";
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw MediaError("cannot make " + path + ": " + std::strerror(errno));
    }
}

// Standard output of a tool started with fixed arguments and no shell; only the first line
// when firstLine is set.
std::string captureOutput(std::vector<std::string> args, bool firstLine)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (rc == 0) {
        char chunk[4096];
        ssize_t n = 0;
        while (!(firstLine && text.find('\n') != std::string::npos) && (n = read(out[0], chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<size_t>(n));
    }
    close(out[0]); // the rest of the output is not wanted; the child may get a broken pipe
    int status = 0;
    if (rc == 0)
        waitpid(pid, &status, 0);
    return text;
}

} // namespace

// Absolute, because ffmpeg runs in the cache folder (titles are read from there by name).
MediaFactory::MediaFactory(std::string cacheDir, std::string profile)
    : m_cacheDir(std::filesystem::absolute(cacheDir).lexically_normal().string()), m_profile(std::move(profile))
{
    while (m_cacheDir.size() > 1 && m_cacheDir.back() == '/')
        m_cacheDir.pop_back();
}

std::string MediaFactory::colourFor(const std::string &label)
{
    static const char *palette[] = {"0x1f4e79", "0x7b2c3b", "0x2e6b30", "0x5b3a87", "0x8a5a00", "0x245c66"};
    size_t h = 0;
    for (char c : label)
        h = h * 31 + static_cast<unsigned char>(c);
    return palette[h % (sizeof palette / sizeof *palette)];
}

std::string MediaFactory::ffmpegVersion()
{
    std::string text = captureOutput({"ffmpeg", "-version"}, true);
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

std::string MediaFactory::loopProblem(const std::string &streamDir, int loopSeconds)
{
    const std::string listing = captureOutput({"ffprobe", "-v", "error", "-show_entries", "packet=codec_type,pts,duration",
                                               "-of", "csv=p=0", streamDir + "/index.m3u8"},
                                              false);
    struct Span
    {
        long long first = -1, end = 0, packets = 0;
    };
    std::map<std::string, Span> spans;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string type, pts, duration;
        if (!std::getline(fields, type, ',') || !std::getline(fields, pts, ',') || !std::getline(fields, duration, ',')
            || (type != "video" && type != "audio"))
            continue;
        Span &s = spans[type];
        const long long at = std::atoll(pts.c_str());
        if (s.first < 0)
            s.first = at;
        s.end = std::max(s.end, at + std::atoll(duration.c_str()));
        ++s.packets;
    }
    const long long want = static_cast<long long>(loopSeconds) * 90000;
    auto seconds = [](long long ticks) { return std::to_string(static_cast<double>(ticks) / 90000.0); };
    if (spans.count("video") == 0 || spans.count("audio") == 0)
        return "no video or no audio in " + streamDir;
    const Span &v = spans["video"], &a = spans["audio"];
    if (v.end - v.first != want || a.end - a.first != want || v.first != a.first)
        return "loop " + streamDir + " holds " + seconds(v.end - v.first) + " s of video from " + seconds(v.first)
            + " and " + seconds(a.end - a.first) + " s of audio from " + seconds(a.first) + ", not "
            + std::to_string(loopSeconds) + " s of each from one start";
    return {};
}

void MediaFactory::addPicture(const std::string &route, int width, int height, const std::string &label,
                              const std::string &extension)
{
    const std::string text = drawable(label);
    const int fontSize = std::max(10, height / 6);
    Product p;
    p.route = route;
    p.extension = extension;
    p.args = {"-f", "lavfi", "-i",
              "color=c=" + colourFor(text) + ":s=" + std::to_string(width) + "x" + std::to_string(height),
              "-frames:v", "1", "-vf",
              std::string("drawtext=fontfile=") + kFont + ":text=" + text + ":fontcolor=white:fontsize="
                  + std::to_string(fontSize) + ":x=(w-text_w)/2:y=(h-text_h)/2"};
    if (extension == "jpg")
        p.args.insert(p.args.end(), {"-q:v", "3"});
    m_products.push_back(p);
}

std::string MediaFactory::titleFilter(const std::string &title, int width, double maxHeight, const std::string &y,
                                      double widthShare, const std::string &x)
{
    // Read from a file, not written into the filter, so that no character of a title needs
    // escaping; its name comes from the text, so that the product's identity covers the text.
    const std::string name = crypto::sha256Hex(title).substr(0, 24) + ".txt";
    m_titles[name] = title;
    const int size =
        std::max(8, static_cast<int>(std::min(maxHeight, widthShare * width / std::max(1.0, emWidth(title)))));
    return std::string("drawtext=fontfile=") + kTitleFont + ":textfile=titles/" + name
        + ":expansion=none:fontcolor=white:fontsize=" + std::to_string(size) + ":x=" + x + ":y=" + y;
}

void MediaFactory::addPoster(const std::string &route, int width, int height, const std::string &id,
                             const std::string &title)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string bar = std::to_string(std::max(4, height / 12));
    // Each item its own moment of the moving pattern, so that posters side by side differ.
    size_t h = 0;
    for (char c : id)
        h = h * 131 + static_cast<unsigned char>(c);
    const std::string moment = std::to_string(h % 8);
    Product p;
    p.route = route;
    p.extension = "png";
    // Under the head's bar, from the left: the pages write their own caption and a duration
    // across the foot and a badge at the top right, so those stay clear.
    const std::string frame = "drawbox=x=0:y=0:w=iw:h=" + bar + ":color=" + colourFor(id)
                              + ":t=fill,drawbox=x=0:y=" + bar + ":w=iw:h=ih*0.28:color=black@0.7:t=fill,"
                              + titleFilter(title, width, height * 0.17, bar + "+h*0.14-text_h/2", 0.62, "w*0.04");
    const std::string source = "testsrc2=size=" + size + ":rate=25:duration=9,format=rgb24";
    p.args = {"-f", "lavfi", "-ss", moment, "-i", source, "-frames:v", "1", "-vf", frame};
    m_products.push_back(p);
}

void MediaFactory::addLogo(const std::string &route, int width, int height, const std::string &id,
                           const std::string &title)
{
    addDrawing(route, width, height, colourFor(id), titleFilter(title, width, height * 0.4, "(h-text_h)/2"), "png");
}

void MediaFactory::addAvatar(const std::string &route, int size, const std::string &name)
{
    addDrawing(route, size, size, colourFor(name), titleFilter(firstLetter(name), size, size * 0.6, "(h-text_h)/2"),
               "png");
}

void MediaFactory::addDrawing(const std::string &route, int width, int height, const std::string &colour,
                              const std::string &filter, const std::string &extension)
{
    Product p;
    p.route = route;
    p.extension = extension;
    // RGB from the start: a YUV plane would round an odd size down to an even one.
    p.args = {"-f", "lavfi", "-i",
              "color=c=" + colour + ":s=" + std::to_string(width) + "x" + std::to_string(height) + ",format=rgb24",
              "-frames:v", "1", "-vf", filter};
    m_products.push_back(p);
}

void MediaFactory::addStream(const std::string &key, const std::vector<std::string> &args, int loopSeconds)
{
    Product p;
    p.loopSeconds = loopSeconds;
    p.route = "stream:" + key;
    p.extension = "hls";
    p.args = args;
    m_products.push_back(p);
}

void MediaFactory::setProgress(std::function<void(size_t made, size_t total)> progress)
{
    m_progress = std::move(progress);
}

std::string MediaFactory::streamDir(const std::string &key) const
{
    return fileFor("stream:" + key);
}

void MediaFactory::prepare()
{
    if (m_version.empty())
        m_version = ffmpegVersion();
    if (m_version.empty())
        throw MediaError("ffmpeg is not installed");
    if (access(kFont, R_OK) != 0)
        throw MediaError(std::string("font missing: ") + kFont + " (package fonts-dejavu-core)");
    if (access(kTitleFont, R_OK) != 0)
        throw MediaError(std::string("font missing: ") + kTitleFont + " (package fonts-noto-cjk)");
    makeDirs(m_cacheDir + "/titles");

    std::vector<const Product *> todo;
    for (Product &p : m_products) {
        std::string identity = m_profile + "\n" + m_version + "\n" + p.extension;
        for (const std::string &a : p.args)
            identity += "\n" + a;
        p.key = crypto::sha256Hex(identity);
        m_files[p.route] = m_cacheDir + "/" + p.key + "." + p.extension;
    }
    // Programs sharing the cache take turns: the first makes, the others then find the files.
    const std::string lockPath = m_cacheDir + "/.lock";
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || flock(lockFd, LOCK_EX) != 0)
        throw MediaError("cannot lock " + lockPath);
    try {
        for (const auto &title : m_titles)
            if (access((m_cacheDir + "/titles/" + title.first).c_str(), R_OK) != 0)
                writeWhole(m_cacheDir + "/titles/" + title.first, title.second);
        // Products made alike (a channel's poster and its screenshot) share one file: made once.
        std::set<std::string> planned;
        for (const Product &p : m_products) {
            const std::string done = p.extension == "hls" ? m_files[p.route] + "/index.m3u8" : m_files[p.route];
            if (access(done.c_str(), R_OK) != 0 && planned.insert(p.key).second)
                todo.push_back(&p);
        }
        run(todo);
    } catch (...) {
        close(lockFd);
        throw;
    }
    close(lockFd);
}

pid_t MediaFactory::spawn(const Product &product, const std::string &output, const std::string &errorFile)
{
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    args.insert(args.end(), product.args.begin(), product.args.end());
    if (product.extension == "hls") {
        if (mkdir(output.c_str(), 0700) != 0)
            throw MediaError("cannot make " + output);
        args.insert(args.end(), {"-f", "hls", "-hls_time", "4", "-hls_playlist_type", "vod", "-hls_segment_filename",
                                 output + "/%d.ts", output + "/index.m3u8"});
    } else {
        args.push_back(output);
    }
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, m_cacheDir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none); // the child must not inherit the blocked stop signals
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "ffmpeg", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        throw MediaError(std::string("cannot start ffmpeg: ") + std::strerror(rc));
    return pid;
}

void MediaFactory::run(const std::vector<const Product *> &todo)
{
    if (todo.empty())
        return;
    // The temporary folder lives in the cache folder so that the final rename stays on one file system.
    std::string tmpl = m_cacheDir + "/.make-XXXXXX";
    std::vector<char> buffer(tmpl.begin(), tmpl.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw MediaError("cannot make a temporary folder in " + m_cacheDir);
    const std::string tmp = buffer.data();
    const unsigned parallel = std::max(1u, std::thread::hardware_concurrency());

    struct Job
    {
        const Product *product;
        pid_t pid;
        std::string output, errors;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<Job> jobs;
    size_t next = 0;
    size_t made = 0;
    std::string failure;
    if (m_progress)
        m_progress(made, todo.size());
    auto cleanup = [&] {
        std::error_code ignored;
        std::filesystem::remove_all(tmp, ignored);
    };
    while ((next < todo.size() && failure.empty()) || !jobs.empty()) {
        while (next < todo.size() && jobs.size() < parallel && failure.empty()) {
            const Product *p = todo[next++];
            Job job{p, -1, tmp + "/" + p->key + "." + p->extension, tmp + "/" + p->key + ".err",
                    std::chrono::steady_clock::now()};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stopping) {
                    failure = "stopped";
                    break;
                }
                job.pid = spawn(*p, job.output, job.errors);
                m_running.insert(job.pid);
            }
            jobs.push_back(job);
        }
        for (auto it = jobs.begin(); it != jobs.end();) {
            int status = 0;
            const pid_t done = waitpid(it->pid, &status, WNOHANG);
            const bool late = std::chrono::steady_clock::now() - it->started > std::chrono::seconds(kJobLimitSeconds);
            if (done == 0 && !late) {
                ++it;
                continue;
            }
            if (done == 0) {
                kill(it->pid, SIGKILL);
                waitpid(it->pid, &status, 0);
                failure = "ffmpeg ran over " + std::to_string(kJobLimitSeconds) + " s for " + it->product->route;
            } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                if (failure.empty())
                    failure = "ffmpeg failed for " + it->product->route + ": " + tail(it->errors);
            } else if (const std::string problem = it->product->loopSeconds > 0 ? loopProblem(it->output, it->product->loopSeconds) : std::string();
                       !problem.empty()) {
                failure = problem; // the product stays out of the cache
            } else if (std::rename(it->output.c_str(), m_files[it->product->route].c_str()) != 0
                       && !(it->product->extension == "hls" && errno == ENOTEMPTY)) {
                failure = "cannot store " + m_files[it->product->route];
            } else if (m_progress) {
                m_progress(++made, todo.size());
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_running.erase(it->pid);
            }
            it = jobs.erase(it);
        }
        if (!jobs.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    cleanup();
    if (!failure.empty())
        throw MediaError(failure);
}

std::string MediaFactory::fileFor(const std::string &route) const
{
    auto it = m_files.find(route);
    return it == m_files.end() ? std::string() : it->second;
}

std::string MediaFactory::mimeFor(const std::string &route) const
{
    const size_t dot = route.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : route.substr(dot + 1);
    return ext == "png" ? "image/png" : ext == "jpg" ? "image/jpeg" : ext == "gif" ? "image/gif" : "application/octet-stream";
}

void MediaFactory::stopJobs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    for (pid_t pid : m_running)
        kill(pid, SIGTERM);
}

} // namespace devservice
