/*
 * Tests the serving of a folder over HTTP: content types, byte ranges, allowed methods and
 * confinement to the folder. For each test the fixture fills a new temporary folder, mounts it at
 * "/hls/" and starts a server. Most requests go through libcurl, while the HEAD test uses a raw
 * client to look at the answer's exact bytes. Expected bodies are the same bytes the fixture
 * wrote.
 */
#include "TestKit/fileroute.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/tests/curlfetch.h"
#include "TestKit/tests/rawhttpclient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testkit::FixtureServer;

namespace {

// The served folder is a subfolder of the temporary root, which leaves room beside it for a file
// that must stay unreachable.
class FileRouteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.path() + "/www";
        ASSERT_TRUE(QDir().mkpath(m_folder + "/sub"));
        for (int i = 0; i < 1000; ++i)
            m_segment += char(i * 7 % 251);
        write("live.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nseg0.ts\n");
        write("seg0.ts", m_segment);
        write("sub/index.html", "<html>index</html>");
        write("a b.txt", "spaced");
        // Lands next to "www", not in it; NeverReachesOutsideItsFolder tries to fetch it.
        write("../secret.txt", "outside");
        server.serveFiles("/hls/", m_folder);
        ASSERT_TRUE(server.start());
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_folder + '/' + name);
        // A failed assertion leaves only this helper: the test is marked as failed, but the caller
        // runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_root;
    QString m_folder;
    QByteArray m_segment;
    FixtureServer server;
};

} // namespace

TEST_F(FileRouteTest, ServesFilesWithTheirContentType)
{
    // The table is built inside the test body because two of its columns are QByteArray values and
    // one row uses the fixture's m_segment. "/hls/sub" without the slash must give the index
    // directly: these fetches do not follow redirects, so one would show up as a 3xx status.
    const struct {
        const char *path;
        long status;
        QByteArray type;
        QByteArray body;
    } cases[] = {
        {"/hls/live.m3u8", 200, "application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nseg0.ts\n"},
        {"/hls/seg0.ts", 200, "video/mp2t", m_segment},
        {"/hls/sub/", 200, "text/html; charset=utf-8", "<html>index</html>"},
        {"/hls/a%20b.txt", 200, "text/plain; charset=utf-8", "spaced"},
        {"/hls/missing.ts", 404, "text/plain; charset=utf-8", "Not Found\n"},
        {"/hls/sub", 200, "text/html; charset=utf-8", "<html>index</html>"},
    };
    for (const auto &c : cases) {
        const CurlResult result = curlFetch(server.url(c.path));
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.headers.value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(result.body, c.body) << c.path;
    }
    // The upper-case suffix shows that the type is found regardless of case; a name without a
    // suffix gets the general binary type.
    EXPECT_EQ(testkit::FileRoute::contentTypeFor("x/y.M4S"), "video/iso.segment");
    EXPECT_EQ(testkit::FileRoute::contentTypeFor("blob"), "application/octet-stream");

    // Files are read at each request, so a live playlist can move on.
    write("live.m3u8", "#EXTM3U\n#EXT-X-ENDLIST\n");
    EXPECT_EQ(curlFetch(server.url("/hls/live.m3u8")).body, "#EXTM3U\n#EXT-X-ENDLIST\n");
}

TEST_F(FileRouteTest, AnswersOneByteRangeWithPartialContent)
{
    // Both ends of a range are inclusive, so 0-9 is 10 bytes. "-5" asks for the last five, 1000 -
    // 5 = 995 onwards, and an end or suffix beyond the file is cut to its size. A start at 1000 is
    // past the last byte, 999, and gives 416, as does an empty suffix. A reversed range, several
    // ranges or another unit are ignored, and the whole file comes with 200.
    const struct {
        QByteArray range;
        long status;
        QByteArray contentRange;
        int first;
        int length;
    } cases[] = {
        {"bytes=0-9", 206, "bytes 0-9/1000", 0, 10},
        {"bytes=990-", 206, "bytes 990-999/1000", 990, 10},
        {"bytes=-5", 206, "bytes 995-999/1000", 995, 5},
        {"bytes=-5000", 206, "bytes 0-999/1000", 0, 1000},
        {"bytes=995-5000", 206, "bytes 995-999/1000", 995, 5},
        {"bytes=999-999", 206, "bytes 999-999/1000", 999, 1},
        {"bytes=1000-", 416, "bytes */1000", 0, 0},
        {"bytes=-0", 416, "bytes */1000", 0, 0},
        {"bytes=5-2", 200, "", 0, 1000},
        {"bytes=0-1,5-6", 200, "", 0, 1000},
        {"items=0-1", 200, "", 0, 1000},
    };
    // One session for all the cases: a new one per request would open its own connection and break
    // the count checked at the end.
    CurlSession session;
    for (const auto &c : cases) {
        CurlOptions options;
        options.headers = {"Range: " + c.range};
        const CurlResult result = session.fetch(server.url("/hls/seg0.ts"), options);
        EXPECT_EQ(result.status, c.status) << c.range.constData();
        EXPECT_EQ(result.headers.value("Content-Range"), c.contentRange) << c.range.constData();
        EXPECT_EQ(result.headers.value("Accept-Ranges"), "bytes") << c.range.constData();
        // For the 416 rows the length is 0, so this expects an empty body.
        EXPECT_EQ(result.body, m_segment.mid(c.first, c.length)) << c.range.constData();
    }
    // All of them over one kept connection, as a media player does while it seeks.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(FileRouteTest, AnswersHeadAndRefusesOtherMethods)
{
    RawHttpClient client;
    ASSERT_TRUE(client.connectTo(server.port()));
    ASSERT_TRUE(client.send("HEAD /hls/seg0.ts HTTP/1.1\r\n\r\n"));
    const QByteArray head = client.readResponse(5000, true);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(head.contains("\r\nContent-Length: 1000\r\n"));
    EXPECT_TRUE(head.contains("\r\nContent-Type: video/mp2t\r\n"));
    // The answer must end with the empty line after the headers, although Content-Length announces
    // 1000 bytes.
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));

    CurlOptions post;
    // A body without a method makes the fetch a POST.
    post.body = "x";
    const CurlResult refused = curlFetch(server.url("/hls/seg0.ts"), post);
    EXPECT_EQ(refused.status, 405);
    EXPECT_EQ(refused.headers.value("Allow"), "GET, HEAD");
}

TEST_F(FileRouteTest, NeverReachesOutsideItsFolder)
{
    // The same climb in several spellings: plain dots, encoded dots, out of a subfolder, with
    // encoded slashes, and with an encoded backslash (%5c).
    for (const char *path : {"/hls/../secret.txt", "/hls/%2e%2e/secret.txt", "/hls/sub/../../secret.txt",
                             "/hls/sub/%2E%2E%2F..%2Fsecret.txt", "/hls/..%5csecret.txt"}) {
        CurlOptions options;
        // Without this, libcurl would resolve the "/../" parts itself and the server would never
        // see them.
        options.pathAsIs = true;
        const CurlResult result = curlFetch(server.url(path), options);
        EXPECT_EQ(result.status, 404) << path;
        EXPECT_NE(result.body, "outside") << path;
    }
}
