#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testkit {

// A short HLS stream for player tests, cut by ffmpeg at test time: a test pattern with a sine
// tone, 10 seconds in 2-second segments, in two variants (320x180 and 160x90 at different
// bitrates) under a master playlist. Made once per test process into a temporary folder:
//
//   const HlsFixture &hls = HlsFixture::shared();
//   ASSERT_TRUE(hls.isValid()) << hls.error().toStdString();
//   server.serveFiles("/hls/", hls.folder());   // then play server.url("/hls/master.m3u8")
//
// Layout: master.m3u8, v0/index.m3u8 and v0/seg0.ts .. seg4.ts, the same under v1.
class HlsFixture
{
public:
    static constexpr int kVariants = 2;
    static constexpr int kSegments = 5;
    static constexpr int kSegmentSeconds = 2;
    static constexpr int kDurationSeconds = kSegments * kSegmentSeconds;
    // ffmpeg gets this long at most.
    static constexpr int kTimeoutMs = 60000;

    // The stream of this process, made at the first call.
    static const HlsFixture &shared();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    // The folder with master.m3u8, without a trailing "/".
    QString folder() const;
    QString masterPath() const { return folder() + QStringLiteral("/master.m3u8"); }
    // "v0/index.m3u8", relative to folder().
    static QString variantPlaylist(int variant);
    static QString segment(int variant, int index);
    // The BANDWIDTH and RESOLUTION the master gives each variant, in its order.
    QList<qint64> bandwidths() const { return m_bandwidths; }
    QStringList resolutions() const { return m_resolutions; }

private:
    HlsFixture();
    void make();

    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_valid = false;
    QString m_error;
    QList<qint64> m_bandwidths;
    QStringList m_resolutions;
};

} // namespace testkit
