#pragma once

#include "Common/config/comconfig.h"
#include "StreamCore/hlscache/hlsvariantlist.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/signalwait.h"
#include "TestKit/tempuserdata.h"
#include "TestKit/testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace cachetest {

// One media playlist: `count` segments from sequence `first`, each `durationMs` long, named
// "<prefix><n>.ts" (relative to the playlist's folder).
inline QByteArray mediaPlaylist(int first, int count, int durationMs = 10000, bool ended = true,
                                const QByteArray &prefix = "s")
{
    QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:"
                      + QByteArray::number((durationMs + 999) / 1000) + "\n#EXT-X-MEDIA-SEQUENCE:"
                      + QByteArray::number(first) + "\n";
    for (int n = first; n < first + count; ++n) {
        text += "#EXTINF:" + QByteArray::number(durationMs / 1000.0) + ",\n";
        text += prefix + QByteArray::number(n) + ".ts\n";
    }
    if (ended)
        text += "#EXT-X-ENDLIST\n";
    return text;
}

// A master playlist naming "v<bandwidth>/index.m3u8" per bandwidth, in the given order.
inline QByteArray masterPlaylist(const QList<int> &bandwidths)
{
    QByteArray text = "#EXTM3U\n";
    for (int bandwidth : bandwidths) {
        text += "#EXT-X-STREAM-INF:PROGRAM-ID=1,BANDWIDTH=" + QByteArray::number(bandwidth)
                + ",RESOLUTION=640x360\n";
        text += "v" + QByteArray::number(bandwidth) + "/index.m3u8\n";
    }
    return text;
}

// Segment bodies: whole transport-stream packets.
inline QByteArray segmentBody(int packets = 4)
{
    QByteArray body(188 * packets, '\xff');
    for (int i = 0; i < packets; ++i)
        body[188 * i] = 'G';
    return body;
}

inline testkit::FixtureReply playlistReply(const QByteArray &text)
{
    return testkit::FixtureReply::text(200, text, "application/vnd.apple.mpegurl");
}

// A user of its own, a loopback origin, and a variant list made for that user.
class CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComConfig::freeinstance();
        m_user = std::make_unique<testkit::TempUserData>();
        ASSERT_TRUE(m_user->isValid());
        ASSERT_TRUE(server.start());
    }

    void TearDown() override
    {
        list.reset();
        server.stop();
        ComConfig::freeinstance();
        m_user.reset();
    }

    HlsVariantList &makeList()
    {
        list = std::make_unique<HlsVariantList>();
        list->setRetryDelayMs(50);
        return *list;
    }

    // Every segment route under `folder` answers a small good segment.
    void serveSegments(const QByteArray &folder)
    {
        server.onPrefix("GET", folder, testkit::FixtureReply::text(200, segmentBody(), "video/mp2t"));
    }

    QString url(const QString &path) const { return server.url(path); }
    static QString userData() { return ComConfig::instance()->getUserDataDir(); }
    static QString cacheFolder() { return userData() + QStringLiteral("cache/"); }
    QByteArray localPlaylist() const { return testkit::readFile(cacheFolder() + QStringLiteral("hlscache.m3u8")); }

    // Requests recorded for paths starting with `prefix`.
    int requestsUnder(const QByteArray &prefix) const
    {
        int count = 0;
        for (const testkit::RecordedRequest &request : server.requests())
            count += request.path.startsWith(prefix) ? 1 : 0;
        return count;
    }

    // Every file below `folder`, as absolute paths.
    static QStringList filesBelow(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }

    testkit::FixtureServer server;
    std::unique_ptr<HlsVariantList> list;

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

} // namespace cachetest
