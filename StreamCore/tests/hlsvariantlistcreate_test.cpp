/*
 * Checks how HlsVariantList::create turns a playlist address into a session: which variant and
 * segment it starts with, what it writes to the local playlist, and which error it leaves when a
 * stage fails. Each test scripts the server's answers, makes a list, sets a begin time if it needs
 * one, calls create and then reads the list's getters and the local playlist on disk. A begin time
 * has to be set before create, which is where the start is chosen. The last two tests deal with
 * the cache folder: create cannot do without it, and clear empties it without following links out
 * of it.
 */
#include "StreamCore/tests/cachetestkit.h"

#include <QFileInfo>

using namespace cachetest;
using testkit::FixtureReply;

namespace {

// The helpers read the inherited list pointer, which stands for the list that makeList handed out
// last.
class CreateTest : public CacheTest
{
protected:
    // A master of 400000, 800000 and 2000000 (listed out of order), each an on-demand variant.
    void serveLadder(bool ended = true)
    {
        server.on("GET", "/m/master.m3u8", playlistReply(masterPlaylist({800000, 2000000, 400000})));
        // Each variant has a folder of its own, so the requests under it tell which variant's
        // playlist was read.
        for (int bandwidth : {400000, 800000, 2000000})
            server.on("GET", "/m/v" + QByteArray::number(bandwidth) + "/index.m3u8",
                      playlistReply(mediaPlaylist(0, 6, 10000, ended)));
    }
    QString master() const { return url(QStringLiteral("/m/master.m3u8")); }
    // The index points into the bitrate list, not into the master's order, so it is turned into a
    // bandwidth that tests can compare whatever the sorting.
    int startBandwidth() const { return list->getBitrateList().at(list->getCurrentBitrateIndex()).first; }
};

TEST_F(CreateTest, StartVariantFollowsTheRequestedBitrate)
{
    serveLadder();
    // 1000000 lies between two variants and gives 800000; 300000 lies below them all and gives the
    // lowest. A request of 0 or -1 turns automatic choice on and takes the remembered bitrate if
    // there is one, else 800000. Media types 2 and 3 start at the top, whatever was requested or
    // remembered.
    const struct {
        qint64 requested;
        int mediaType;
        const char *remembered; // "default_bitrate", or null when absent
        int expected;
        bool automatic;
    } cases[] = {
        {1000000, 5, nullptr, 800000, false},
        {300000, 5, nullptr, 400000, false},
        {0, 5, "2000000\n", 2000000, true},
        {0, 5, nullptr, 800000, true},
        {-1, 1, nullptr, 800000, true},
        {1000000, 2, nullptr, 2000000, false},
        {400000, 3, "400000\n", 2000000, false},
    };
    for (const auto &c : cases) {
        const QString file = userData() + QStringLiteral("default_bitrate");
        // Removed for each row, or the value remembered in one row would decide the next row that
        // expects none.
        QFile::remove(file);
        if (c.remembered) {
            ASSERT_TRUE(testkit::writeFile(file, c.remembered));
        }
        HlsVariantList &l = makeList();
        ASSERT_EQ(l.create(master(), c.requested, c.mediaType), 0) << c.requested;
        EXPECT_EQ(startBandwidth(), c.expected) << c.requested << " type " << c.mediaType;
        EXPECT_EQ(l.isAutoBitrateOn(), c.automatic) << c.requested << " type " << c.mediaType;
        const HlsBitrateList bitrates = l.getBitrateList();
        ASSERT_EQ(bitrates.size(), 3);
        // The master lists 800000 first; the bitrate list comes out in ascending order, with the
        // resolution beside each bandwidth.
        EXPECT_EQ(bitrates.at(0).first, 400000);
        EXPECT_EQ(bitrates.at(2).first, 2000000);
        EXPECT_EQ(bitrates.at(0).second, QByteArray("640x360"));
    }
    // Only the start variant's playlist was read each time.
    EXPECT_EQ(requestsUnder("/m/v400000/"), 1);
}

// Without a position of the viewer's, a programme starts at the segment holding where its
// playlist's EXT-X-START asks, or its master's: a negative offset counts from the end, one past
// either end stands there. A position the viewer asks for wins.
TEST_F(CreateTest, OnDemandStartsWhereThePlaylistAsks)
{
    // The programme has six segments of 10 s. An offset of 25 lies in the one at 20000; -15 means
    // 45000, in the one at 40000; 600 stands at the last, 50000, and -600 at 0. A begin time of
    // 12000 beats the playlist's 25 and gives 10000. The media playlist's 5 beats the master's 31,
    // so the start is 0.
    const struct
    {
        const char *start;  // the media playlist's EXT-X-START
        const char *master; // the master's; nullptr: the media playlist is opened itself
        qint64 begin;
        qint64 expected;
    } cases[] = {
        {"TIME-OFFSET=25.0", nullptr, 0, 20000},     {"TIME-OFFSET=-15,PRECISE=YES", nullptr, 0, 40000},
        {"TIME-OFFSET=600", nullptr, 0, 50000},      {"TIME-OFFSET=-600", nullptr, 0, 0},
        {"TIME-OFFSET=25.0", nullptr, 12000, 10000}, {nullptr, "TIME-OFFSET=31", 0, 30000},
        {"TIME-OFFSET=5", "TIME-OFFSET=31", 0, 0},   {nullptr, nullptr, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start ? c.start : "-") + " " + (c.master ? c.master : "-"));
        QByteArray media = mediaPlaylist(0, 6);
        // The tag is put in behind the version line; if the test playlist lost that line, the
        // replacement would do nothing and the row would test a playlist without a start.
        if (c.start)
            media.replace("#EXT-X-VERSION:3\n", QByteArray("#EXT-X-VERSION:3\n#EXT-X-START:") + c.start + "\n");
        server.on("GET", "/vod/v/i.m3u8", playlistReply(media));
        server.on("GET", "/vod/m.m3u8",
                  playlistReply(QByteArray("#EXTM3U\n")
                                + (c.master ? QByteArray("#EXT-X-START:") + c.master + "\n" : "")
                                + "#EXT-X-STREAM-INF:BANDWIDTH=800000\nv/i.m3u8\n"));
        HlsVariantList &l = makeList();
        // Zero stands for no position asked for, which leaves the choice to the playlists.
        l.setBeginTime(c.begin);
        ASSERT_EQ(l.create(url(c.master ? QStringLiteral("/vod/m.m3u8") : QStringLiteral("/vod/v/i.m3u8")), 0, 5), 0);
        EXPECT_EQ(l.getVodStartPos(), c.expected);
        // Segments are numbered from 0 and last 10000 ms each, so a start at 40000 has to appear
        // as sequence number 4.
        EXPECT_TRUE(
            localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(c.expected / 10000) + "\r\n"))
            << localPlaylist().constData();
    }
}

TEST_F(CreateTest, OnDemandStartsAtTheSegmentHoldingTheBeginTime)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 6)));
    HlsVariantList &l = makeList();
    // 25000 falls inside segment 2, which runs from 20000 to 30000, so the reported start is the
    // segment's beginning and not the time asked for.
    l.setBeginTime(25000);
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    EXPECT_FALSE(l.isLive());
    EXPECT_EQ(l.getDuration(), 60000);
    EXPECT_EQ(l.getVodStartPos(), 20000);
    // The local list opens with that segment under the origin's number and remote address, but its
    // EXTINF is 7, not the segment's 10 s.
    EXPECT_TRUE(localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:2\r\n#EXTINF:7,\r\n" + url(QStringLiteral("/vod/s2.ts")).toUtf8() + "\r\n"))
        << localPlaylist().constData();

    // A begin time past the 60000 ms of the programme is reported back as it was given, while the
    // local list begins at segment 0. An EXT-X-START past the end behaves differently: it stands
    // at the last segment.
    HlsVariantList &beyond = makeList();
    beyond.setBeginTime(90000);
    ASSERT_EQ(beyond.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    EXPECT_EQ(beyond.getVodStartPos(), 90000);
    EXPECT_TRUE(localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:0\r\n"));
}

TEST_F(CreateTest, LiveListKeepsItsLastTwoSegments)
{
    server.on("GET", "/live/i.m3u8", playlistReply(mediaPlaylist(100, 6, 2000, false)));
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/live/i.m3u8")), 0, 1), 0);
    EXPECT_TRUE(l.isLive());
    EXPECT_EQ(l.getDuration(), 0);
    const HlsVariant v = l.variant(0);
    // Of 100 to 105 only 104 and 105 stay, and the variant's sequence number moves up with them,
    // so that it still names the first segment held.
    ASSERT_EQ(v.segments.size(), 2u);
    EXPECT_EQ(v.mediaSequence, 104);
    EXPECT_EQ(v.segments.front()->segId, 104);
    EXPECT_TRUE(localPlaylist().contains("#EXT-X-MEDIA-SEQUENCE:104\r\n#EXTINF:0.5,\r\n" + url(QStringLiteral("/live/s104.ts")).toUtf8()));
    // An end tag would tell the player that nothing more will come and that it need not read the
    // list again.
    EXPECT_FALSE(localPlaylist().contains("ENDLIST"));
}

TEST_F(CreateTest, SingleSegmentProgrammeIsEndedAtOnce)
{
    server.on("GET", "/one.m3u8", playlistReply(mediaPlaylist(0, 1)));
    server.on("GET", "/two.m3u8", playlistReply(mediaPlaylist(0, 2)));
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/one.m3u8")), 0, 5), 0);
    EXPECT_TRUE(localPlaylist().endsWith("#EXT-X-ENDLIST\r\n"));
    // The same list object creates a second session, so the end tag written for the first must not
    // carry over. With two segments the local list stays open after create, although the origin's
    // has ended.
    ASSERT_EQ(l.create(url(QStringLiteral("/two.m3u8")), 0, 5), 0);
    EXPECT_FALSE(localPlaylist().contains("#EXT-X-ENDLIST"));
}

TEST_F(CreateTest, FailuresAreTypedByStage)
{
    // The master is served but its variants are not, so the failure comes at the second stage; the
    // message still carries the master's address.
    server.on("GET", "/bad/master.m3u8", playlistReply(masterPlaylist({400000, 800000})));
    server.on("GET", "/gone.m3u8", FixtureReply::text(404, "gone"));
    server.on("GET", "/down.m3u8", FixtureReply::text(503, "busy"));
    server.on("GET", "/html.m3u8", FixtureReply::text(200, "<html/>", "text/html"));
    server.on("GET", "/empty.m3u8", playlistReply("#EXTM3U\n#EXT-X-ENDLIST\n"));
    const QString badMaster = url(QStringLiteral("/bad/master.m3u8"));
    // The status class and the stage pick the type: 404 and 503 on the first playlist differ, and
    // a 200 that is no playlist is a parse error. The last row gets no HTTP answer at all and is a
    // request error.
    const struct {
        QString address;
        ORVA_ERR type;
        QString message;
    } cases[] = {
        {badMaster, ORVA_ERR_CDN_SECOND_M3U8_4XX,
         QStringLiteral("C-40X-2 second m3u8 HTTP 4XX error, http status=404,url:") + badMaster},
        {url(QStringLiteral("/gone.m3u8")), ORVA_ERR_CDN_MAIN_M3U8_4XX, QStringLiteral("main.m3u8 HTTP 4XX error")},
        {url(QStringLiteral("/down.m3u8")), ORVA_ERR_CDN_MAIN_M3U8_5XX, QStringLiteral("main.m3u8 HTTP 5XX error")},
        {url(QStringLiteral("/html.m3u8")), ORVA_ERR_CDN_MAIN_M3U8_PARSE, QStringLiteral("main.m3u8 TXT parse exception")},
        // A playlist without segments is read once more as the start variant's, which adds nothing.
        {url(QStringLiteral("/empty.m3u8")), ORVA_ERR_CDN_SECOND_M3U8_PARSE,
         QStringLiteral("C-4006 second M3u8 parse error, http status=200,url:") + url(QStringLiteral("/empty.m3u8"))},
        {QStringLiteral("http://127.0.0.1:1/refused.m3u8"), ORVA_ERR_CDN_REQUEST, QStringLiteral("M3u8 request error")},
    };
    // One list serves all the rows, so each failed create has to overwrite the error left by the
    // one before.
    HlsVariantList &l = makeList();
    for (const auto &c : cases) {
        EXPECT_EQ(l.create(c.address, 0, 5), -1) << c.address.toStdString();
        EXPECT_EQ(l.getErrorInfo().getErrType(), c.type) << c.address.toStdString();
        EXPECT_EQ(l.getErrorInfo().getErrMsg(), c.message) << c.address.toStdString();
    }
}

TEST_F(CreateTest, NoCacheFolderMeansNoSession)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 3)));
    // The working folder is listed before and after, to show that a session without its cache
    // folder does not write its files there instead.
    const QString workingFolderFiles = QDir::currentPath();
    const QStringList before = QDir(workingFolderFiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    HlsVariantList &l = makeList();
    ASSERT_TRUE(QDir(cacheFolder()).removeRecursively());
    // A plain file now has the folder's name, so the folder cannot be made again.
    ASSERT_TRUE(testkit::writeFile(userData() + QStringLiteral("cache"), "a file in the way"));

    EXPECT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), -1);
    EXPECT_EQ(l.getErrorInfo().getErrType(), ORVA_ERR_CDN_OPEN_FILE);
    EXPECT_EQ(l.getErrorInfo().getErrMsg(), QStringLiteral("Open file error"));
    // The folder is settled before the network: the playlist is not even asked for.
    EXPECT_EQ(requestsUnder("/vod"), 0);
    EXPECT_EQ(QDir(workingFolderFiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(CreateTest, ClearEmptiesOnlyTheCacheFolder)
{
    server.on("GET", "/vod/i.m3u8", playlistReply(mediaPlaylist(0, 3)));
    HlsVariantList &l = makeList();
    ASSERT_EQ(l.create(url(QStringLiteral("/vod/i.m3u8")), 0, 5), 0);
    const QString outside = userData() + QStringLiteral("keep/");
    ASSERT_TRUE(testkit::writeFile(outside + QStringLiteral("precious.txt"), "mine"));
    ASSERT_TRUE(testkit::writeFile(userData() + QStringLiteral("config/setting.ini"), "[A]\nb=1\n"));
    // One link to a folder and one to a file, both leading out of the cache. Clearing has to
    // remove the links themselves; following either would delete the file kept outside.
    ASSERT_TRUE(QFile::link(outside, cacheFolder() + QStringLiteral("link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("precious.txt"), cacheFolder() + QStringLiteral("filelink")));

    l.clear();
    EXPECT_FALSE(l.isValid());
    EXPECT_EQ(l.variantCount(), 0);
    EXPECT_TRUE(QFileInfo(cacheFolder()).isDir());
    // Hidden and System are asked for as well, so that dot files and broken links left behind
    // would show.
    EXPECT_TRUE(QDir(cacheFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(testkit::readFile(outside + QStringLiteral("precious.txt")), QByteArray("mine"));
    EXPECT_TRUE(QFile::exists(userData() + QStringLiteral("config/setting.ini")));
    // The bitrate list stays until the next session rebuilds it.
    EXPECT_EQ(l.getBitrateList().size(), 1);

    // The cache folder itself replaced by a link: the link goes, its target stays.
    ASSERT_TRUE(QDir(cacheFolder()).removeRecursively());
    // The name is written without a closing slash, here and in the isSymLink check below, because
    // a path ending in one means the folder behind the link and not the link.
    ASSERT_TRUE(QFile::link(outside, userData() + QStringLiteral("cache")));
    l.clear();
    EXPECT_EQ(testkit::readFile(outside + QStringLiteral("precious.txt")), QByteArray("mine"));
    // A real folder stands in the link's place afterwards, ready for the next session.
    EXPECT_TRUE(QFileInfo(cacheFolder()).isDir());
    EXPECT_FALSE(QFileInfo(userData() + QStringLiteral("cache")).isSymLink());
}

} // namespace
