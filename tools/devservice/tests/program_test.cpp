// The program as users start it: ready file, health, pictures, data checks and a clean stop.
#include "tools/devservice/jsonutil.h"
#include "tools/devservice/tests/program.h"
#include "tools/devservice/tests/testclient.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>
#include <fstream>

using namespace devservice;

namespace {

const int kReadyBoundMs = 120000; // a cold media cache

std::vector<std::string> baseArgs(const std::string &ready)
{
    // Port 0 lets the system choose, so tests can run side by side; the chosen port is read back
    // from the ready file. The HTTP port must stay at index 1, where the port-in-use test puts its
    // own value.
    return {"--http-port", "0", "--https-port", "0", "--media-profile", "tiny", "--media-cache",
            DEVSERVICE_TEST_MEDIA_CACHE, "--ready-file", ready};
}

// Width and height of a PNG (IHDR) or a baseline JPEG (SOF0).
std::pair<int, int> pictureSize(const std::string &bytes)
{
    // Both formats store numbers with the high byte first: 0x01 0x40 is 320. The casts keep bytes
    // from 0x80 up from turning negative.
    auto u16 = [&](size_t at) { return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]); };
    // IHDR's width fills bytes 16 to 19 and its height 20 to 23. Reading from 18 and 22 takes the
    // low halves, enough for sizes up to 65535.
    if (bytes.size() > 24 && bytes.compare(1, 3, "PNG") == 0)
        return {u16(18), u16(22)};
    // Steps from segment to segment, starting behind the two-byte start-of-image marker. The bound
    // keeps the furthest read, i + 8, inside the data.
    for (size_t i = 2; i + 9 < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF)
            return {0, 0};
        const unsigned char marker = static_cast<unsigned char>(bytes[i + 1]);
        // After the marker come two bytes of length and one of precision, then the height at 5 and
        // the width at 7, so the pair is put together in reverse order.
        if (marker == 0xC0 || marker == 0xC2)
            return {u16(i + 7), u16(i + 5)};
        // A segment's length counts its own two bytes but not the marker's: a length of 16 moves
        // on by 18.
        i += 2 + u16(i + 2);
    }
    return {0, 0};
}

std::vector<pid_t> childrenOf(pid_t parent)
{
    std::vector<pid_t> out;
    DIR *proc = opendir("/proc");
    while (dirent *e = proc ? readdir(proc) : nullptr) {
        // Entries that are no process, such as "self", turn into 0 here and are skipped.
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0)
            continue;
        const std::string stat = devtest::readFile("/proc/" + std::to_string(pid) + "/stat");
        // The process name stands in parentheses and may itself hold spaces or parentheses, so the
        // last one counts. In "12 (a) b) S 7" the parent's number 7 starts four characters behind
        // it. A process gone since the listing reads as empty text and is passed over.
        const size_t close = stat.rfind(')');
        if (close != std::string::npos && std::atoi(stat.c_str() + close + 4) == parent)
            out.push_back(pid);
    }
    if (proc)
        closedir(proc);
    return out;
}

TEST(Program, StartsServesAndStopsCleanlyOnSigterm)
{
    const std::string dir = devtest::tempDir();
    const std::string ready = dir + "/ready.json";
    devtest::Program program(baseArgs(ready));
    ASSERT_TRUE(devtest::waitForFile(ready, kReadyBoundMs)) << program.errors();
    const JObject info = parseObject(devtest::readFile(ready));
    const int port = info->getValue<int>("http");
    EXPECT_EQ(info->getValue<std::string>("origin"), "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(info->getValue<int>("pid"), program.pid());

    const JObject health = devtest::get(port, "/_dev/health").object();
    EXPECT_TRUE(health->getValue<bool>("ok"));
    EXPECT_TRUE(health->getValue<bool>("mediaReady"));
    const JObject config = devtest::get(port, "/orvapcvip/global/mac/config.json").object();
    // The type matters here, not only the value: the switch has to arrive as a JSON string.
    EXPECT_TRUE(config->getObject("data")->getObject("main")->get("ad_enable").isString());

    const devtest::Response poster = devtest::get(port, "/img/poster/V1001.png");
    EXPECT_EQ(poster.headers.at("content-type"), "image/png");
    EXPECT_EQ(pictureSize(poster.body), std::make_pair(320, 180));
    const devtest::Response cms = devtest::get(port, "/img/cms/startpage.jpg");
    EXPECT_EQ(cms.headers.at("content-type"), "image/jpeg");
    EXPECT_EQ(pictureSize(cms.body), std::make_pair(1280, 720));

    // The work folder lives while serving and goes with the program.
    std::vector<std::string> workDirs;
    // Has to be gathered while the program still runs, as the check after the stop compares
    // against this list. Only folders with exactly the owner's three permissions count.
    for (const auto &e : std::filesystem::directory_iterator("/tmp"))
        if (e.path().filename().string().rfind("orva-devservice-", 0) == 0
            && std::filesystem::status(e.path()).permissions() == std::filesystem::perms::owner_all)
            workDirs.push_back(e.path());
    ASSERT_FALSE(workDirs.empty());

    program.terminate();
    // 0 means the program handled the signal and left by itself; being killed by SIGTERM would
    // show as 143.
    EXPECT_EQ(program.wait(10000), 0) << program.errors();
    EXPECT_TRUE(childrenOf(program.pid()).empty());
    size_t left = 0;
    for (const std::string &w : workDirs)
        left += std::filesystem::exists(w) ? 1 : 0;
    EXPECT_LT(left, workDirs.size()); // ours is gone; others may belong to parallel tests
    std::filesystem::remove_all(dir);
}

// Each case breaks one place in a fresh copy of the data folder, so the cases don't affect each
// other. The edit hits the first match in the text, which is why the expected pointers lead into
// the first video, channel or set.
TEST(Program, BrokenDataFilesStopStartUpNamingFileAndPointer)
{
    const struct
    {
        const char *name;
        const char *file;
        std::function<void(std::string &)> breakIt;
        const char *expected;
    } cases[] = {
        {"missing key", "videos.json",
         [](std::string &t) { t.replace(t.find("\"title\""), 7, "\"titel\""); }, "videos.json: /videos/0/title: missing key"},
        {"wrong JSON type", "channels.json",
         [](std::string &t) { t.replace(t.find("\"audio\": 0"), 10, "\"audio\": \"0\""); }, "channels.json: /channels/0/audio: expected an integer"},
        {"id named but not defined", "sets.json",
         [](std::string &t) { t.replace(t.find("\"V1102\""), 7, "\"V9999\""); }, "sets.json: /vsets/0/videos/1: no video V9999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = devtest::tempDir();
        std::filesystem::copy(DEVSERVICE_DATA_DIR, dir + "/data", std::filesystem::copy_options::recursive);
        std::string text = devtest::readFile(dir + "/data/" + c.file);
        c.breakIt(text);
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the program reads it.
        std::ofstream(dir + "/data/" + c.file, std::ios::trunc) << text;
        std::vector<std::string> args = baseArgs(dir + "/ready.json");
        args.insert(args.end(), {"--data", dir + "/data"});
        devtest::Program program(args);
        const int status = program.wait(30000);
        EXPECT_NE(status, 0);
        // -1 is what wait() returns on a timeout. Without this check a program that hangs instead
        // of refusing the data would pass as a failed start.
        EXPECT_NE(status, -1);
        EXPECT_NE(program.errors().find(c.expected), std::string::npos) << program.errors();
        EXPECT_FALSE(std::filesystem::exists(dir + "/ready.json"));
        std::filesystem::remove_all(dir);
    }
}

TEST(Program, PortInUseEndsStartUpWithStatusTwo)
{
    const std::string dir = devtest::tempDir();
    devtest::Program first(baseArgs(dir + "/a.json"));
    ASSERT_TRUE(devtest::waitForFile(dir + "/a.json", kReadyBoundMs)) << first.errors();
    const std::string port = std::to_string(parseObject(devtest::readFile(dir + "/a.json"))->getValue<int>("http"));
    std::vector<std::string> args = baseArgs(dir + "/b.json");
    // Replaces the "0" behind --http-port. The HTTPS port stays at 0, so the HTTP port is the one
    // that can clash.
    args[1] = port;
    devtest::Program second(args);
    EXPECT_EQ(second.wait(60000), 2);
    EXPECT_NE(second.errors().find("port " + port + " in use (--http-port)"), std::string::npos) << second.errors();
    first.terminate();
    EXPECT_EQ(first.wait(10000), 0);
    std::filesystem::remove_all(dir);
}

TEST(Program, EscapeUnicodeWritesNonAsciiAsEscapes)
{
    const std::string dir = devtest::tempDir();
    std::vector<std::string> args = baseArgs(dir + "/ready.json");
    args.push_back("--escape-unicode");
    devtest::Program program(args);
    ASSERT_TRUE(devtest::waitForFile(dir + "/ready.json", kReadyBoundMs)) << program.errors();
    const int port = parseObject(devtest::readFile(dir + "/ready.json"))->getValue<int>("http");
    const devtest::Response r = devtest::get(port, "/epg/getChInfoById?id=ketu1&serviceId=roveda");
    // The doubled backslashes make this search for the escapes as plain ASCII text, six characters
    // for each of the two Chinese ones.
    EXPECT_NE(r.body.find("Ketu-1 \\u7efc\\u5408"), std::string::npos) << r.body;
    // Unsigned is essential: as signed chars the bytes of UTF-8 text would be negative and pass
    // the comparison.
    for (unsigned char c : r.body)
        EXPECT_LT(c, 0x80);
    // Parsing turns the escapes back, so a client reads the same title with or without the option.
    EXPECT_EQ(r.object()->getObject("data")->getValue<std::string>("title"), "Ketu-1 综合");
    program.terminate();
    EXPECT_EQ(program.wait(10000), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
