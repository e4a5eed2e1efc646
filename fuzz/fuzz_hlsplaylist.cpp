// The playlist parser and rewriter on arbitrary text, as a server or a cache file may hand it.
#include "MediaKit/hlsplaylist.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    const QUrl base(QStringLiteral("http://127.0.0.1/live/index.m3u8"));
    const mediakit::HlsPlaylist playlist = mediakit::HlsPlaylist::parse(text, base);
    qint64 last = playlist.mediaSequence();
    for (const mediakit::HlsPlaylist::Segment &segment : playlist.segments())
        last = segment.sequence + 1; // every listed number can be counted on
    (void)last;
    mediakit::HlsPlaylist::rewrite(text, base, [](mediakit::HlsPlaylist::UriKind, const QString &resolved, int) {
        return resolved;
    });
    return 0;
}
