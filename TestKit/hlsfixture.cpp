/*
 * Runs ffmpeg once to cut a two-variant HLS stream and checks the files before it counts as valid.
 * The constructor calls make(), which stops at the first failure with the reason in m_error and
 * m_valid still false, so callers ask isValid() before they use the stream. The bitrates and sizes
 * are read back from the master playlist rather than assumed.
 */
#include "TestKit/hlsfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace testkit {

const HlsFixture &HlsFixture::shared()
{
    // Built by the first caller, who waits for ffmpeg; other threads calling meanwhile wait too. A
    // failed cut is kept as well: no later call tries again.
    static const HlsFixture fixture;
    return fixture;
}

HlsFixture::HlsFixture() : m_dir(std::make_unique<QTemporaryDir>())
{
    make();
}

QString HlsFixture::folder() const
{
    return m_dir->path();
}

QString HlsFixture::variantPlaylist(int variant)
{
    return QStringLiteral("v%1/index.m3u8").arg(variant);
}

QString HlsFixture::segment(int variant, int index)
{
    return QStringLiteral("v%1/seg%2.ts").arg(variant).arg(index);
}

void HlsFixture::make()
{
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // In the arguments below 1:a is mapped twice because -var_stream_map gives each picture a
    // sound stream of its own. ffmpeg puts the variant's number, 0 or 1, for %v, which yields the
    // paths that variantPlaylist() and segment() build.
    const QString duration = QString::number(kDurationSeconds);
    const QString segment = QString::number(kSegmentSeconds);
    // One keyframe a second and no scene cuts, so that every segment is exactly 2 s long.
    const QStringList args = {
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=320x180:rate=25"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=44100"),
        QStringLiteral("-t"), duration,
        QStringLiteral("-filter_complex"), QStringLiteral("[0:v]split=2[v0][v1];[v1]scale=160:90[v1o]"),
        QStringLiteral("-map"), QStringLiteral("[v0]"), QStringLiteral("-map"), QStringLiteral("1:a"),
        QStringLiteral("-map"), QStringLiteral("[v1o]"), QStringLiteral("-map"), QStringLiteral("1:a"),
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"), QStringLiteral("25"),
        QStringLiteral("-keyint_min"), QStringLiteral("25"), QStringLiteral("-sc_threshold"), QStringLiteral("0"),
        QStringLiteral("-b:v:0"), QStringLiteral("300k"), QStringLiteral("-b:v:1"), QStringLiteral("100k"),
        QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("32k"),
        QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), segment,
        QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"),
        QStringLiteral("-hls_segment_filename"), m_dir->filePath(QStringLiteral("v%v/seg%d.ts")),
        QStringLiteral("-master_pl_name"), QStringLiteral("master.m3u8"),
        QStringLiteral("-var_stream_map"), QStringLiteral("v:0,a:0 v:1,a:1"),
        m_dir->filePath(QStringLiteral("v%v/index.m3u8")),
    };
    QProcess ffmpeg;
    // Merged so that the readAll() after a failure also holds what ffmpeg wrote to stderr.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForStarted(5000)) {
        m_error = QStringLiteral("ffmpeg did not start: ") + ffmpeg.errorString();
        return;
    }
    if (!ffmpeg.waitForFinished(kTimeoutMs)) {
        // The second wait reaps the killed process before the QProcess is destroyed.
        ffmpeg.kill();
        ffmpeg.waitForFinished(5000);
        m_error = QStringLiteral("ffmpeg took longer than %1 ms").arg(kTimeoutMs);
        return;
    }
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        m_error = QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(ffmpeg.readAll());
        return;
    }
    // An exit code of 0 does not say how the stream was cut, so ten files are looked for,
    // v0/seg0.ts to v1/seg4.ts.
    for (int v = 0; v < kVariants; ++v) {
        for (int s = 0; s < kSegments; ++s) {
            if (!QFile::exists(m_dir->filePath(HlsFixture::segment(v, s)))) {
                m_error = QStringLiteral("ffmpeg made no ") + HlsFixture::segment(v, s);
                return;
            }
        }
    }
    QFile master(masterPath());
    if (!master.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("ffmpeg made no master playlist");
        return;
    }
    static const QRegularExpression bandwidth(QStringLiteral("BANDWIDTH=(\\d+)"));
    static const QRegularExpression resolution(QStringLiteral("RESOLUTION=(\\d+x\\d+)"));
    for (const QByteArray &line : master.readAll().split('\n')) {
        if (!line.startsWith("#EXT-X-STREAM-INF:"))
            continue;
        const QString text = QString::fromLatin1(line);
        // Both lists grow by one for each variant line, even where an attribute is missing (0 or
        // an empty text), so an index means the same variant in both.
        m_bandwidths.append(bandwidth.match(text).captured(1).toLongLong());
        m_resolutions.append(resolution.match(text).captured(1));
    }
    if (m_bandwidths.size() != kVariants) {
        m_error = QStringLiteral("the master playlist lists %1 variants").arg(m_bandwidths.size());
        return;
    }
    m_valid = true;
}

} // namespace testkit
