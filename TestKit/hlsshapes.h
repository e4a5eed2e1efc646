#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testkit {

class FixtureServer;

// The shapes of HLS stream that TV services serve, cut by ffmpeg at test time from one 6-second
// clip (test pattern and tone, three 2-second segments) into one folder a shape:
//
//   "ts"         plain MPEG-TS segments
//   "aes"        AES-128 encrypted TS, the key at "keys/aes.key" named "../keys/aes.key" and no IV
//                in the playlist (so the IV is the sequence number)
//   "fmp4"       fragmented MP4 with its initialisation section (EXT-X-MAP)
//   "byterange"  one TS file, each segment a byte range of it
//   "master"     a master playlist of three variants, AVERAGE-BANDWIDTH written before BANDWIDTH
//                and bandwidths written with a fraction
//   "odd"        the TS playlist with blank and white-space lines, a protocol-relative address
//                and a "../" address (made per origin: oddPlaylist())
//   "redirect"   the TS playlist reached through a 302 from another folder, as CDNs send a player
//                to an edge (segments resolve only against the address after the redirect)
//   "gzip"       the TS segments named by a playlist sent gzip-compressed, asked for or not
//   "repeat"     the TS playlist with its second segment listed again, between discontinuities,
//                as a repeated slate is (two seconds longer)
//   "rangefirst" the byte-range playlist with each EXT-X-BYTERANGE written before its EXTINF
//   "xstart"     the TS playlist with EXT-X-INDEPENDENT-SEGMENTS and an EXT-X-START two seconds in
//   "audio"      a master whose one variant is the picture alone, its sound an alternative
//                rendition (EXT-X-MEDIA TYPE=AUDIO), as CMAF and multi-language services package
//                them
//   "inlinekey"  the AES-128 playlist with its key written into it as a data: address
//   "sloppyrange" the byte-range playlist with its first range written "length@", the offset
//                left out, as some packagers write it
//   "masterstart" the master playlist with an EXT-X-START two seconds in, its variants naming none
//   "discontinuity" the TS playlist's first half, then an advert cut from a clip of its own,
//                after an EXT-X-DISCONTINUITY: its timestamps begin again
//   "advert"     the TS playlist with that advert inserted after its first half between two
//                discontinuities, as services insert adverts (four seconds longer)
//   "live"       a live channel: a window of two 4-second AES-128 segments that moves on
//                with the clock, the IV left to the sequence numbers (made per moment: livePlaylist())
//
// Serve folder() at "/shapes/" with serveRoutes() beside it, and open
// "/shapes/<shape>/index.m3u8". Made once per process, or read from the folder the environment
// variable kSharedFolderVariable names once cutShared() has put them there whole (CTest cuts them
// once, before the programs that share them).
class HlsShapes
{
public:
    static constexpr int kDurationSeconds = 6;
    static constexpr int kSegmentSeconds = 2;
    // Where "xstart" asks to be started.
    static constexpr int kStartOffsetSeconds = 2;
    // How long the advert of "discontinuity" and "advert" is, and where it begins in both: after
    // the programme's first half, in whole segments.
    static constexpr int kAdvertSeconds = 4;
    static constexpr int kAdvertStartSeconds = kDurationSeconds / kSegmentSeconds / 2 * kSegmentSeconds;
    // Live segments are long enough for the proxy to prepare each one ahead of the player.
    static constexpr int kLiveSegmentSeconds = 4;
    static constexpr int kLiveWindow = 2;
    static constexpr int kTimeoutMs = 60000;
    static constexpr const char *kSharedFolderVariable = "ORVA_HLS_SHAPES";

    static const HlsShapes &shared();
    // Cuts the shapes afresh into the folder kSharedFolderVariable names, in place of what was
    // there; false, with the reason, when it cannot.
    static bool cutShared(QString *error);
    static QStringList names();
    // How long a shape plays.
    static int durationSeconds(const QString &shape);
    // The shapes an origin answers rather than serves as files ("odd", "redirect", "gzip").
    void serveRoutes(FixtureServer &origin) const;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }
    // The address of a shape's playlist under the origin's "/shapes/".
    static QString playlistPath(const QString &shape) { return QStringLiteral("/shapes/%1/index.m3u8").arg(shape); }
    // The "odd" playlist for an origin at `hostAndPort` ("127.0.0.1:1234").
    QByteArray oddPlaylist(const QString &hostAndPort) const;
    // The live window `elapsedMs` after the channel started.
    static QByteArray livePlaylist(qint64 elapsedMs);
    // The first segment of that window.
    static qint64 liveWindowStart(qint64 elapsedMs);
    static constexpr int kLiveSegments = 10;

private:
    // Written last into a shared folder cut whole.
    static constexpr const char *kWholeMark = ".whole";

    HlsShapes() = default;
    void make();
    bool ffmpeg(const QStringList &args);
    QString filePath(const QString &name) const;

    // The process's own cut, when it found none shared.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    bool m_valid = false;
    QString m_error;
};

} // namespace testkit
