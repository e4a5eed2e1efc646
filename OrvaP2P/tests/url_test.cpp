/*
 * Feeds whole addresses and single parts into Url and compares the parts and the rebuilt address.
 * The table covers plain paths, addresses with an ordinary host and addresses with a bracketed
 * host; the second test covers what the setters ignore, what they replace and what cleanUp()
 * leaves.
 */
#include "OrvaP2P/url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, SplitsAndRebuildsAddresses)
{
    struct Case {
        const char *address, *protocol, *ip;
        uint32_t port;
        const char *path, *file, *extension, *parameter, *rebuilt;
    };
    const Case cases[] = {
        {"/data/video/clip.mp4", "file", "", 0, "/data/video/clip.mp4", "clip.mp4", "mp4", "",
         "/data/video/clip.mp4"},
        {"http://cdn.example/live/a.m3u8?k=1&b=2", "", "", 0, "/live/a.m3u8", "a.m3u8", "m3u8", "k=1&b=2",
         "/live/a.m3u8"},
        {"http://cdn.example", "", "", 0, "", "", "", "", "http://cdn.example"},
        {"http://[::1]:8080/hls/index.m3u8?t=5", "http", "::1", 8080, "/hls/index.m3u8", "index.m3u8", "m3u8", "t=5",
         "http://[::1]:8080/hls/index.m3u8?t=5"},
        {"rtmp://[10.0.0.2]/s", "rtmp", "10.0.0.2", 0, "/s", "s", "", "", "rtmp://10.0.0.2/s"},
    };
    for (const Case &c : cases) {
        Url url;
        url.set(c.address);
        EXPECT_EQ(url.getProtocol(), c.protocol) << c.address;
        EXPECT_EQ(url.getIP(), c.ip) << c.address;
        EXPECT_EQ(url.getPort(), c.port) << c.address;
        EXPECT_EQ(url.getPath(), c.path) << c.address;
        EXPECT_EQ(url.getFile(), c.file) << c.address;
        EXPECT_EQ(url.getExtern(), c.extension) << c.address;
        EXPECT_EQ(url.getParameter(), c.parameter) << c.address;
        EXPECT_EQ(url.get(), c.rebuilt) << c.address;
    }
}

TEST(Url, SettersIgnoreEmptyTextsAndCleanUpEmptiesAll)
{
    Url url;
    url.set("http://[1.2.3.4]:81/a/b.ts?x=1");
    // An empty address is ignored; it does not clear the parts set before.
    url.set("");
    EXPECT_EQ(url.getIP(), "1.2.3.4");
    url.setProtocol("");
    url.setIP("");
    url.setParameter("");
    url.setPath("");
    EXPECT_EQ(url.get(), "http://1.2.3.4:81/a/b.ts?x=1");
    url.setProtocol("https");
    // Port 0 is not ignored like an empty text: it removes the port from the rebuilt address.
    url.setPort(0);
    url.setParameter("y=2");
    EXPECT_EQ(url.get(), "https://1.2.3.4/a/b.ts?y=2");
    url.cleanUp();
    EXPECT_EQ(url.getPort(), 0u);
    EXPECT_EQ(url.get(), "");
    url.setProtocol("http");
    EXPECT_EQ(url.get(), "") << "no host to build an address on";
}

} // namespace
