// The syntax every playlist reader shares on arbitrary text: the first line is the playlist's
// address, the rest a playlist whose references, attribute lists and keys are read. The
// resolver's quick joins must give what resolve gives.
#include "Common/playlist/playlistsyntax.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A failed comparison aborts the run, while results that are merely computed are exercised for
// crashes alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const int newline = bytes.indexOf('\n');
    // Without a newline the whole input is the address and the playlist is empty, so the loop has
    // nothing to read.
    const QString base = QString::fromUtf8(newline < 0 ? bytes : bytes.left(newline));
    const QStringList lines = playlistsyntax::lines(newline < 0 ? QByteArray() : bytes.mid(newline + 1));
    const playlistsyntax::Resolver resolver(base);
    playlistsyntax::KeyInForce key;
    // Counts the URI lines seen so far. After two of them a key tag is asked for number 2, the
    // number the next URI line will use.
    qint64 sequence = 0;
    for (const QString &line : lines) {
        if (playlistsyntax::isUri(line)) {
            if (resolver(line) != playlistsyntax::resolve(base, line))
                std::abort();
            key.tagFor(sequence++, base);
            continue;
        }
        // Whatever is not a URI goes through the attribute and number readers, whether or not it
        // is a known tag.
        const playlistsyntax::Attributes attributes(playlistsyntax::tagValue(line));
        attributes.integer(QStringLiteral("BANDWIDTH"));
        attributes.number(QStringLiteral("FRAME-RATE"));
        playlistsyntax::earlyReloadDuration(playlistsyntax::leadingNumber(playlistsyntax::tagValue(line)));
        if (playlistsyntax::isTag(line, QLatin1String("#EXT-X-KEY"))) {
            key.read(line);
            playlistsyntax::keyMayName(base, key.tagFor(sequence, base));
        } else if (playlistsyntax::isTag(line, QLatin1String("#EXT-X-BYTERANGE"))) {
            // Starts negative, so a reader that reports Read without setting the length also trips
            // the check below.
            qint64 length = -1;
            qint64 offset = 0;
            if (playlistsyntax::readByteRange(playlistsyntax::tagValue(line), 0, length, offset)
                    == playlistsyntax::RangeRead::Read
                && (length < 0 || offset < 0))
                std::abort();
        } else if (playlistsyntax::isTag(line, QLatin1String("#EXT-X-MAP"))) {
            playlistsyntax::withAbsoluteUri(line, base);
        }
    }
    return 0;
}
