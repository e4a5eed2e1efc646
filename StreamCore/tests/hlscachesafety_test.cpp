/*
 * Checks how a segment's address becomes a file name in the cache, and that cached files stay
 * inside their folder. The plain tests call the naming functions directly with fixed addresses.
 * The fixture test runs a whole variant list against the local test server, waits for its
 * downloads, then walks the user data folder to see where the files landed.
 */
#include "StreamCore/hlscache/hlscachefilename.h"
#include "StreamCore/tests/cachetestkit.h"

#include <QFileInfo>
#include <QSet>

using namespace cachetest;
using testkit::waitUntil;

namespace {

// An empty result means refusal, for the bare name and for the joined path alike. The decoded form
// decides: `x%2F..%2F..%2Fescape.ts` shows no slash as written but contains some once decoded, so
// it is refused.
TEST(CacheFileName, NamesStayInsideTheFolder)
{
    const struct {
        const char *url;
        bool refused;
    } cases[] = {
        {"http://o.test/a/seg.ts", false},
        {"http://o.test/a/seg%20one.ts", false},
        {"http://o.test/a/..", true},
        {"http://o.test/a/%2e%2e", true},
        {"http://o.test/a/%2E%2E", true},
        {"http://o.test/a/.", true},
        {"http://o.test/a/", true},
        {"http://o.test", true},
        {"http://o.test/a/x%2F..%2F..%2Fescape.ts", true},
        {"http://o.test/a/x%00.ts", true},
    };
    for (const auto &c : cases) {
        const QString name = hlsCacheFileName(c.url);
        EXPECT_EQ(name.isEmpty(), c.refused) << c.url << " -> " << name.toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << c.url;
        EXPECT_EQ(hlsCacheFilePath("/cache/v/", c.url).isEmpty(), c.refused) << c.url;
    }
    EXPECT_EQ(hlsCacheFileName("http://o.test/a/seg%20one.ts"), QStringLiteral("seg one.ts"));
    EXPECT_EQ(hlsCacheFileName("http://o.test/a/seg.ts"), QStringLiteral("seg.ts"));
    // Without a folder there is no path, even for a name accepted above.
    EXPECT_TRUE(hlsCacheFilePath(QByteArray(), "http://o.test/a/seg.ts").isEmpty());
}

TEST(CacheFileName, QueryDifferencesGiveDistinctFiles)
{
    const QString one = hlsCacheFileName("http://o.test/a/seg.ts?n=1");
    const QString two = hlsCacheFileName("http://o.test/a/seg.ts?n=2");
    EXPECT_NE(one, two);
    EXPECT_NE(one, hlsCacheFileName("http://o.test/a/seg.ts"));
    // Host and directory take no part in the name; the file name and the query do.
    EXPECT_EQ(one, hlsCacheFileName("http://other.test/b/seg.ts?n=1"));
    EXPECT_TRUE(one.startsWith(QLatin1String("seg")) && one.endsWith(QLatin1String(".ts"))) << one.toStdString();
}

class SafetyTest : public CacheTest
{
};

// Hostile segment addresses in an origin playlist: nothing is written outside the variant's
// folder, refused names play from the origin, and query-only differences never share a file.
TEST_F(SafetyTest, PlaylistNamesNeverEscapeTheVariantFolder)
{
    const QByteArray base = url(QStringLiteral("/v/")).toUtf8();
    const QList<QByteArray> lines = {"ok.ts", base + "..", base + "%2e%2e", base + "dir/",
                                     base + "q.ts?n=1", base + "q.ts?n=2", "../../up.ts"};
    QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n";
    for (const QByteArray &line : lines)
        playlist += "#EXTINF:2,\n" + line + "\n";
    playlist += "#EXT-X-ENDLIST\n";
    server.on("GET", "/v/i.m3u8", playlistReply(playlist));
    // Paths without a reply of their own get a good segment body, so a fetch of a refused name
    // would succeed and show up in the checks below.
    server.setFallback([](const testkit::RecordedRequest &) {
        return testkit::FixtureReply::text(200, segmentBody(), "video/mp2t");
    });
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/v/i.m3u8")), 0, 5), 0);
    for (int n = 1; n <= 3; ++n) {
        l.updateCurrentSegmentNo(n);
        // Refused names play from their origin address.
        EXPECT_TRUE(localPlaylist().endsWith("\r\n" + lines.at(n) + "\r\n")) << n << localPlaylist().constData();
    }
    const HlsVariant v = l.variant(0);
    ASSERT_EQ(v.segments.size(), size_t(lines.size()));
    // The copied variant still points at the list's own segment objects, so the loop sees their
    // states change. Refused segments have no local path and are passed over; 4, 5 and 6 must
    // finish before the files are examined.
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 2; i < lines.size(); ++i) {
            const HlsSegment &s = *v.segments[size_t(i)];
            if (!s.localPath.isEmpty() && s.downloadState != HlsSegment::Downloaded)
                return false;
        }
        return true;
    }));

    for (int i : {1, 2, 3})
        EXPECT_TRUE(v.segments[size_t(i)]->localPath.isEmpty()) << i;
    EXPECT_NE(v.segments[4]->localPath, v.segments[5]->localPath);
    EXPECT_TRUE(v.segments[4]->downloaded && v.segments[5]->downloaded);
    // Not refused: just the last part of `../../up.ts` becomes the name.
    EXPECT_TRUE(v.segments[6]->localPath.endsWith("/up.ts"));

    const QString variantFolder = QString::fromUtf8(v.cacheFolder);
    ASSERT_TRUE(variantFolder.startsWith(cacheFolder()));
    for (const QString &file : filesBelow(userData())) {
        const QString clean = QFileInfo(file).canonicalFilePath();
        // The added slash keeps a sibling folder whose name merely begins like this one from
        // passing. The local playlist is the one file allowed elsewhere.
        EXPECT_TRUE(clean.startsWith(QFileInfo(variantFolder).canonicalFilePath() + QLatin1Char('/'))
                    || file == cacheFolder() + QStringLiteral("hlscache.m3u8"))
            << file.toStdString();
    }
    // The refused ones were never fetched by the cache.
    EXPECT_EQ(requestsUnder("/v/dir"), 0);
}

} // namespace
