/*
 * Cuts test media with ffmpeg and derives further HLS playlists from it by rewriting text.
 * shared() takes over a finished folder if the environment names one, and otherwise runs make() in
 * a temporary folder; cutShared() runs the same make() beside the shared folder and then moves the
 * result into place. Some playlists are not files: serveRoutes() answers three, and livePlaylist()
 * computes its window from the time elapsed. A failure leaves its reason in m_error and m_valid
 * false.
 */
#include "TestKit/hlsshapes.h"

#include "TestKit/fixtureserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace testkit {

namespace {

// A file that cannot be opened reads as empty, so make() notices a missing playlist only by what
// it then fails to find in it.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders itself, so make() can write into a folder such as "master" without
// creating it first. A short write counts as a failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A media playlist's segments, each its EXTINF line and its address behind `prefix`.
QList<QByteArray> entriesOf(const QByteArray &playlist, const QByteArray &prefix)
{
    // With the prefix "../ts/", the lines "#EXTINF:2.000000," and "seg0.ts" become one entry of
    // two lines, the second "../ts/seg0.ts". Other tags are dropped, so the caller must supply the
    // header, the discontinuities and the end tag.
    QList<QByteArray> entries;
    QByteArray extinf;
    for (const QByteArray &line : playlist.split('\n')) {
        if (line.startsWith("#EXTINF:"))
            extinf = line;
        else if (!line.isEmpty() && !line.startsWith('#') && !extinf.isEmpty())
            entries << extinf + "\n" + prefix + line + "\n";
    }
    return entries;
}

} // namespace

const HlsShapes &HlsShapes::shared()
{
    // The lambda runs once per process and its result is kept, a failed cut included.
    static const HlsShapes shapes = [] {
        HlsShapes own;
        const QString whole = qEnvironmentVariable(kSharedFolderVariable);
        // The mark decides, not the folder: without it the folder is ignored and the process cuts
        // its own. When it is taken over, m_dir stays null, so nothing here deletes the shared
        // folder at exit.
        if (!whole.isEmpty() && QFileInfo::exists(QDir(whole).filePath(QLatin1String(kWholeMark)))) {
            own.m_folder = whole;
            own.m_valid = true;
            return own;
        }
        own.m_dir = std::make_unique<QTemporaryDir>();
        // If there is no temporary folder, m_folder stays empty, which make() reports as its first
        // check.
        if (own.m_dir->isValid())
            own.m_folder = own.m_dir->path();
        own.make();
        return own;
    }();
    return shapes;
}

// Writes to `error` only when it returns false, and then without a null check, so the caller must
// pass a valid pointer.
bool HlsShapes::cutShared(QString *error)
{
    const QString whole = qEnvironmentVariable(kSharedFolderVariable);
    if (whole.isEmpty()) {
        *error = QStringLiteral("no shared folder named by ") + QLatin1String(kSharedFolderVariable);
        return false;
    }
    // Cut beside it and put in its place whole, so that no program finds half a cut there.
    HlsShapes cut;
    // The process id keeps two programs cutting at once out of each other's folder. Anything left
    // there under the same id is removed first.
    cut.m_folder = whole + QStringLiteral(".making-") + QString::number(QCoreApplication::applicationPid());
    QDir(cut.m_folder).removeRecursively();
    if (QDir().mkpath(cut.m_folder))
        cut.make();
    else
        cut.m_error = QStringLiteral("cannot make ") + cut.m_folder;
    if (cut.m_valid) {
        // The order matters: the mark is written while the folder still has its temporary name,
        // then the former cut is removed, because a rename does not replace a filled folder, and
        // the rename comes last. A program that looks between the last two steps finds no mark and
        // cuts its own.
        const bool placed = writeBytes(cut.filePath(QLatin1String(kWholeMark)), QByteArray())
                            && (!QFileInfo::exists(whole) || QDir(whole).removeRecursively())
                            && QDir().rename(cut.m_folder, whole);
        if (!placed) {
            cut.m_valid = false;
            cut.m_error = QStringLiteral("cannot put the shapes in ") + whole;
        }
    }
    if (!cut.m_valid) {
        // Reached both when the cut failed and when it could not be moved, so the temporary folder
        // is not left behind.
        QDir(cut.m_folder).removeRecursively();
        *error = cut.m_error;
    }
    return cut.m_valid;
}

// make() walks this list at its end and wants a playlist on disk for each name except the three
// that serveRoutes() answers, so a name added here needs one or the other. "live" is left out, as
// its playlist changes with time.
QStringList HlsShapes::names()
{
    return {QStringLiteral("ts"),          QStringLiteral("aes"),
            QStringLiteral("fmp4"),        QStringLiteral("byterange"),
            QStringLiteral("master"),      QStringLiteral("odd"),
            QStringLiteral("redirect"),    QStringLiteral("gzip"),
            QStringLiteral("repeat"),      QStringLiteral("rangefirst"),
            QStringLiteral("xstart"),      QStringLiteral("audio"),
            QStringLiteral("inlinekey"),   QStringLiteral("sloppyrange"),
            QStringLiteral("masterstart"), QStringLiteral("discontinuity"),
            QStringLiteral("advert")};
}

// With the constants as they are, "repeat" lasts 6 + 2 = 8 seconds and "advert" 6 + 4 = 10. The
// advert starts at 6 / 2 / 2 * 2 = 2 in whole numbers, so "discontinuity" lasts 2 + 4 = 6, which
// equals the plain length only by these values.
int HlsShapes::durationSeconds(const QString &shape)
{
    if (shape == QLatin1String("repeat"))
        return kDurationSeconds + kSegmentSeconds;
    if (shape == QLatin1String("advert"))
        return kDurationSeconds + kAdvertSeconds;
    if (shape == QLatin1String("discontinuity"))
        return kAdvertStartSeconds + kAdvertSeconds;
    return kDurationSeconds;
}

void HlsShapes::serveRoutes(FixtureServer &origin) const
{
    // Built at each request, because the playlist names the origin's own host and port. The
    // handler holds `this` and `origin` by reference, so both must outlive the route.
    origin.on("GET", "/shapes/odd/index.m3u8", [this, &origin](const RecordedRequest &) {
        return FixtureReply::text(200, oddPlaylist(QUrl(origin.baseUrl()).authority()),
                                  "application/vnd.apple.mpegurl");
    });
    origin.redirect("/shapes/redirect/index.m3u8", "/shapes/ts/index.m3u8", 302);
    // Unlike "odd", this file is read once, here, so the shapes must have been made before the
    // routes are set up.
    origin.on(
        "GET", "/shapes/gzip/index.m3u8",
        FixtureReply::text(200, fileBytes(filePath(QStringLiteral("gzip/plain.m3u8"))), "application/vnd.apple.mpegurl")
            .withGzip());
}

QString HlsShapes::filePath(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// Runs in m_folder, so the relative names in make() land there. On failure it has already set
// m_error, so make() simply returns.
bool HlsShapes::ffmpeg(const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_folder);
    // -y overwrites without asking; a question would leave ffmpeg waiting for an answer until the
    // timeout.
    process.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    if (!process.waitForStarted(5000)) {
        m_error = QStringLiteral("ffmpeg did not start: ") + process.errorString();
        return false;
    }
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        m_error = QStringLiteral("ffmpeg took longer than %1 ms").arg(kTimeoutMs);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// The steps depend on each other: clip.ts feeds the cuts that copy streams, the key files must
// exist before "aes" and "live" are encrypted, and the rewritten playlists read those of "ts",
// "ad", "aes" and "byterange". m_valid is set only at the very end.
void HlsShapes::make()
{
    if (m_folder.isEmpty()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString t = QString::number(kDurationSeconds);
    const QString segment = QString::number(kSegmentSeconds);
    // One keyframe a second and no scene cuts: every segment is exactly as long as asked.
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25", "-f", "lavfi", "-i",
                 "sine=frequency=440:sample_rate=44100", "-t", t, "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-g", "25", "-keyint_min", "25", "-sc_threshold", "0", "-c:a", "aac",
                 "-b:a", "32k", "-f", "mpegts", "clip.ts"}))
        return;
    // -c copy repackages without encoding, so cuts can fall only on the clip's own keyframes. Six
    // seconds in steps of two give seg0.ts to seg2.ts.
    const QStringList hls = {"-i", "clip.ts", "-c", "copy", "-f", "hls", "-hls_time", segment,
                             "-hls_playlist_type", "vod"};
    QDir(m_folder).mkpath(QStringLiteral("ts"));
    if (!ffmpeg(hls + QStringList{"-hls_segment_filename", "ts/seg%d.ts", "ts/index.m3u8"}))
        return;

    // An advert cut from a clip of its own, so its timestamps begin again where it is inserted.
    QDir(m_folder).mkpath(QStringLiteral("ad"));
    // Split at spaces below, so no argument in it may contain one. arg() fills only numbered
    // places and leaves the %d of the segment name to ffmpeg.
    const QString advertClip =
        QStringLiteral("-f lavfi -i smptebars=size=160x90:rate=25 -f lavfi -i "
                       "sine=frequency=880:sample_rate=44100 -t %1 -c:v libx264 -preset ultrafast "
                       "-pix_fmt yuv420p -g 25 -keyint_min 25 -sc_threshold 0 -c:a aac -b:a 32k "
                       "-f hls -hls_time %2 -hls_playlist_type vod "
                       "-hls_segment_filename ad/seg%d.ts ad/index.m3u8")
            .arg(kAdvertSeconds)
            .arg(kSegmentSeconds);
    if (!ffmpeg(advertClip.split(QLatin1Char(' '))))
        return;

    QDir(m_folder).mkpath(QStringLiteral("aes"));
    QDir(m_folder).mkpath(QStringLiteral("keys"));
    // 32 hex digits make the 16 bytes an AES-128 key must have.
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    // The first line of the key info is the address written into the playlist, the second the path
    // ffmpeg reads the key from. There is no third line, which would set an IV.
    if (!writeBytes(filePath(QStringLiteral("keys/aes.key")), key)
        || !writeBytes(filePath(QStringLiteral("aes/keyinfo")),
                       "../keys/aes.key\n" + filePath(QStringLiteral("keys/aes.key")).toUtf8() + "\n")) {
        m_error = QStringLiteral("cannot write the key");
        return;
    }
    if (!ffmpeg(hls + QStringList{"-hls_key_info_file", "aes/keyinfo", "-hls_segment_filename", "aes/seg%d.ts",
                                  "aes/index.m3u8"}))
        return;

    // The live channel's segments, numbered from 0 so that each one's IV is its number.
    QDir(m_folder).mkpath(QStringLiteral("live"));
    // 10 segments of 4 seconds are 40 seconds of media, which covers each number livePlaylist()
    // can list, seg0.ts to seg9.ts.
    const QString liveSeconds = QString::number(kLiveSegments * kLiveSegmentSeconds);
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25", "-f", "lavfi", "-i",
                 "sine=frequency=440:sample_rate=44100", "-t", liveSeconds, "-c:v", "libx264", "-preset", "ultrafast",
                 "-pix_fmt", "yuv420p", "-g", "25", "-keyint_min", "25", "-sc_threshold", "0", "-c:a", "aac",
                 "-b:a", "32k", "-f", "hls", "-hls_time", QString::number(kLiveSegmentSeconds), "-hls_playlist_type", "vod",
                 "-hls_key_info_file", "aes/keyinfo", "-hls_segment_filename", "live/seg%d.ts", "live/all.m3u8"}))
        return;

    // AAC in MPEG-TS carries ADTS headers that MP4 does not use, hence the bitstream filter for
    // the copied sound.
    QDir(m_folder).mkpath(QStringLiteral("fmp4"));
    if (!ffmpeg(hls + QStringList{"-bsf:a", "aac_adtstoasc", "-hls_segment_type", "fmp4", "-hls_fmp4_init_filename", "init.mp4",
                                  "-hls_segment_filename", "fmp4/seg%d.m4s", "fmp4/index.m3u8"}))
        return;

    // No segment name is given, so ffmpeg names the one file after the playlist: index.ts, the
    // name replaced further down.
    QDir(m_folder).mkpath(QStringLiteral("byterange"));
    if (!ffmpeg(hls + QStringList{"-hls_flags", "single_file", "byterange/index.m3u8"}))
        return;

    const QByteArray tsPlaylist = fileBytes(filePath(QStringLiteral("ts/index.m3u8")));
    for (const char *copy : {"tsb", "tsc"}) {
        QByteArray text = tsPlaylist;
        // Only the addresses hold "seg" in lower case, so the tags stay as they are. The copies
        // differ in address but play the same segments.
        text.replace("seg", "../ts/seg");
        if (!writeBytes(filePath(QStringLiteral("%1/index.m3u8").arg(QLatin1String(copy))), text)) {
            m_error = QStringLiteral("cannot write a variant");
            return;
        }
    }
    // The highest bandwidth stands in the middle and the resolutions are equal, so only the
    // bandwidth ranks the variants, not their position.
    const QByteArray master = "#EXTM3U\n#EXT-X-VERSION:3\n"
                              "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=50000,BANDWIDTH=100000.0,RESOLUTION=160x90\n../tsc/index.m3u8\n"
                              "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=150000,BANDWIDTH=300000.0,RESOLUTION=160x90\n../ts/index.m3u8\n"
                              "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=100000,BANDWIDTH=200000.0,RESOLUTION=160x90\n../tsb/index.m3u8\n";
    QByteArray masterStart = master;
    masterStart.replace("#EXT-X-VERSION:3\n", "#EXT-X-VERSION:6\n#EXT-X-INDEPENDENT-SEGMENTS\n#EXT-X-START:TIME-OFFSET="
                                                  + QByteArray::number(kStartOffsetSeconds) + ".0\n");
    if (!writeBytes(filePath(QStringLiteral("master/index.m3u8")), master)
        || !writeBytes(filePath(QStringLiteral("masterstart/index.m3u8")), masterStart)) {
        m_error = QStringLiteral("cannot write the master playlist");
        return;
    }
    // The TS playlist with its second segment listed again after a discontinuity, as a repeated
    // slate is, and one in the gzip folder that names the TS segments.
    QByteArray repeated;
    QByteArray relative;
    // "repeated" ends up as seg0, seg1, seg1 again between two discontinuities, then seg2: four
    // entries, 8 seconds. "relative" differs from the original only in its addresses.
    for (const QByteArray &line : tsPlaylist.split('\n')) {
        relative += (line.startsWith("seg") ? "../ts/" + line : line) + "\n";
        repeated += (line.startsWith("seg") ? "../ts/" + line : line) + "\n";
        if (line == "seg1.ts")
            repeated += "#EXT-X-DISCONTINUITY\n#EXTINF:" + QByteArray::number(kSegmentSeconds)
                        + ".000000,\n../ts/seg1.ts\n"
                          "#EXT-X-DISCONTINUITY\n";
    }
    // The programme cut by an advert whose timestamps begin again: what follows its first half
    // replaced by it, and its first half followed by it and the rest.
    const QList<QByteArray> programme = entriesOf(tsPlaylist, "../ts/");
    const QList<QByteArray> advert = entriesOf(fileBytes(filePath(QStringLiteral("ad/index.m3u8"))), "../ad/");
    // Three programme entries and two advert entries are expected; any other count would put the
    // cut elsewhere and make durationSeconds() wrong.
    if (programme.size() != kDurationSeconds / kSegmentSeconds || advert.size() != kAdvertSeconds / kSegmentSeconds) {
        m_error = QStringLiteral("ffmpeg cut the programme or the advert into other segments");
        return;
    }
    const QByteArray vodHeader =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(kSegmentSeconds)
        + "\n#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    // 2 / 2 = 1, so one programme entry comes before the advert and two after it. Entries end in a
    // newline, so join() needs no separator.
    const int half = kAdvertStartSeconds / kSegmentSeconds;
    const QByteArray cutOff =
        vodHeader + programme.mid(0, half).join() + "#EXT-X-DISCONTINUITY\n" + advert.join() + "#EXT-X-ENDLIST\n";
    const QByteArray interrupted = vodHeader + programme.mid(0, half).join() + "#EXT-X-DISCONTINUITY\n" + advert.join()
                                   + "#EXT-X-DISCONTINUITY\n" + programme.mid(half).join() + "#EXT-X-ENDLIST\n";
    // The byte-range playlist with each range written before its EXTINF.
    QByteArray rangeFirst;
    // Each EXTINF line is held back until the range line after it has been copied, so the order
    // becomes range, EXTINF, address.
    QByteArray pendingExtinf;
    for (const QByteArray &line : fileBytes(filePath(QStringLiteral("byterange/index.m3u8"))).split('\n')) {
        if (line.startsWith("#EXTINF:")) {
            pendingExtinf = line + "\n";
            continue;
        }
        rangeFirst += line + "\n";
        if (line.startsWith("#EXT-X-BYTERANGE:")) {
            rangeFirst += pendingExtinf;
            pendingExtinf.clear();
        }
    }
    rangeFirst.replace("index.ts", "../byterange/index.ts");
    // The AES-128 playlist with its key written into it, and the byte-range one with the offset
    // of its first range left out after the '@' (FFmpeg reads it as 0, the offset meant).
    QByteArray inlineKey = fileBytes(filePath(QStringLiteral("aes/index.m3u8")));
    // The text replaced is the first line of the key info file and must stay the same as there.
    // The segments are still those of "aes", encrypted with this very key.
    inlineKey.replace("../keys/aes.key", "data:text/plain;base64," + key.toBase64());
    inlineKey.replace("seg", "../aes/seg");
    QByteArray sloppyRange = fileBytes(filePath(QStringLiteral("byterange/index.m3u8")));
    // The newline belongs to the search, so that only an offset of exactly 0 matches. "1000@0"
    // then becomes "1000@".
    const int firstRange = sloppyRange.indexOf("@0\n");
    if (firstRange < 0) {
        m_error = QStringLiteral("ffmpeg wrote no range at offset 0");
        return;
    }
    sloppyRange.replace(firstRange, 3, "@\n");
    sloppyRange.replace("index.ts", "../byterange/index.ts");
    // The TS playlist asking to be started two seconds in.
    QByteArray startsLater = relative;
    // The new tags go in where the version line stood, so this relies on ffmpeg having written
    // version 3.
    startsLater.replace("#EXT-X-VERSION:3\n", "#EXT-X-VERSION:6\n#EXT-X-INDEPENDENT-SEGMENTS\n#EXT-X-START:TIME-OFFSET="
                                                  + QByteArray::number(kStartOffsetSeconds) + ".0\n");
    if (!writeBytes(filePath(QStringLiteral("xstart/index.m3u8")), startsLater)
        || !writeBytes(filePath(QStringLiteral("repeat/index.m3u8")), repeated)
        || !writeBytes(filePath(QStringLiteral("gzip/plain.m3u8")), relative)
        || !writeBytes(filePath(QStringLiteral("rangefirst/index.m3u8")), rangeFirst)
        || !writeBytes(filePath(QStringLiteral("inlinekey/index.m3u8")), inlineKey)
        || !writeBytes(filePath(QStringLiteral("sloppyrange/index.m3u8")), sloppyRange)
        || !writeBytes(filePath(QStringLiteral("discontinuity/index.m3u8")), cutOff)
        || !writeBytes(filePath(QStringLiteral("advert/index.m3u8")), interrupted)) {
        m_error = QStringLiteral("cannot write a shape");
        return;
    }
    // The picture and the sound cut apart, the sound an alternative rendition of the master.
    for (const char *part : {"video", "sound"}) {
        const QString folder = QStringLiteral("audio/%1").arg(QLatin1String(part));
        QDir(m_folder).mkpath(folder);
        // The stream is picked by -map, 0:v for the picture and 0:a for the sound, and both keep
        // the clip's timing because they are copied.
        if (!ffmpeg({"-i", "clip.ts", "-map", qstrcmp(part, "video") == 0 ? "0:v" : "0:a", "-c", "copy", "-f", "hls",
                     "-hls_time", segment, "-hls_playlist_type", "vod", "-hls_segment_filename", folder + "/seg%d.ts",
                     folder + "/index.m3u8"}))
            return;
    }
    if (!writeBytes(filePath(QStringLiteral("audio/index.m3u8")),
                    "#EXTM3U\n#EXT-X-VERSION:3\n"
                    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"main\",LANGUAGE=\"zh\",DEFAULT=YES,"
                    "AUTOSELECT=YES,URI=\"sound/index.m3u8\"\n"
                    "#EXT-X-STREAM-INF:BANDWIDTH=300000,RESOLUTION=160x90,CODECS=\"avc1.42c00d,mp4a.40.2\","
                    "AUDIO=\"aud\"\nvideo/index.m3u8\n")) {
        m_error = QStringLiteral("cannot write the rendition master");
        return;
    }
    // These have no index.m3u8 on disk; "gzip" holds plain.m3u8, which serveRoutes() compresses.
    const QStringList routed = {QStringLiteral("odd"), QStringLiteral("redirect"), QStringLiteral("gzip")};
    for (const QString &shape : names()) {
        if (!routed.contains(shape) && !QFile::exists(filePath(shape + QStringLiteral("/index.m3u8")))) {
            m_error = QStringLiteral("ffmpeg made no playlist of ") + shape;
            return;
        }
    }
    m_valid = true;
}

QByteArray HlsShapes::oddPlaylist(const QString &hostAndPort) const
{
    QByteArray out;
    int segment = 0;
    for (const QByteArray &line : fileBytes(filePath(QStringLiteral("ts/index.m3u8"))).split('\n')) {
        if (line.startsWith("seg")) {
            out += "   \r\n\t\r\n";
            out += segment++ == 0 ? "//" + hostAndPort.toUtf8() + "/shapes/ts/" + line : "../ts/" + line;
        } else {
            out += line;
        }
        out += "\r\n";
    }
    return out;
}

qint64 HlsShapes::liveWindowStart(qint64 elapsedMs)
{
    // Whole segments elapsed: 3999 ms gives 0, 4000 ms gives 1. From 32000 ms on it stays at 10 -
    // 2 = 8, so the window never runs past the last segment. A negative time is not caught.
    return std::min<qint64>(elapsedMs / (qint64(kLiveSegmentSeconds) * 1000), kLiveSegments - kLiveWindow);
}

QByteArray HlsShapes::livePlaylist(qint64 elapsedMs)
{
    const qint64 first = liveWindowStart(elapsedMs);
    // The media sequence must equal the number of the first segment listed, because the player
    // takes the IV from it and each segment was encrypted with its own number. At 5000 ms that is
    // 1, with seg1.ts and seg2.ts listed. No end tag is written, even once the window stops, so a
    // player keeps reloading.
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(kLiveSegmentSeconds)
                     + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first)
                     + "\n#EXT-X-KEY:METHOD=AES-128,URI=\"../keys/aes.key\"\n";
    for (qint64 n = first; n < first + kLiveWindow; ++n)
        out += "#EXTINF:" + QByteArray::number(kLiveSegmentSeconds) + ".0,\nseg" + QByteArray::number(n) + ".ts\n";
    return out;
}

} // namespace testkit
