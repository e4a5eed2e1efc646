/*
 * Turns a libmpv log line, given as module prefix and text, into a value the player can act on.
 * The prefix picks the group of patterns: FFmpeg's messages are tried in order and the first match
 * decides, while libmpv's own modules are compared by exact name. Matching rests on the literal
 * wording of the messages, so a reworded one yields None.
 */
#include "MediaKit/mpvlogfact.h"

#include <QRegularExpression>
#include <cstring>

namespace mediakit {

MpvLogFact MpvLogFact::classify(const char *prefix, const char *text)
{
    // Stays at kind None when an argument is null or no pattern fits.
    MpvLogFact fact;
    if (!prefix || !text)
        return fact;
    const bool ffmpeg = std::strncmp(prefix, "ffmpeg", 6) == 0;
    const QString line = QString::fromUtf8(text).trimmed();

    if (ffmpeg) {
        // Set before any pattern is tried, so an unrecognised FFmpeg line still tells its origin.
        fact.fromFfmpeg = true;
        // The greedy group runs to the last "' for reading", so an address that itself holds
        // apostrophes is captured whole.
        static const QRegularExpression opening(QStringLiteral("^(?:hls|http): Opening '(.*)' for reading$"));
        static const QRegularExpression httpError(QStringLiteral("HTTP error (\\d{3})"));
        QRegularExpressionMatch m = opening.match(line);
        if (m.hasMatch()) {
            fact.kind = Opening;
            fact.text = m.captured(1);
            return fact;
        }
        m = httpError.match(line);
        if (m.hasMatch()) {
            fact.kind = HttpError;
            fact.status = m.captured(1).toInt();
            return fact;
        }
        if (line.contains(QLatin1String("Failed to open segment"))) {
            fact.kind = SegmentFailed;
            fact.text = line;
            return fact;
        }
        // FFmpeg asks for a key once: what it failed to fetch it never asks for again.
        if (line.contains(QLatin1String("Unable to open key file"))) {
            fact.kind = KeyFailed;
            fact.text = line;
            return fact;
        }
        if (line.contains(QLatin1String("Failed to reload playlist"))) {
            fact.kind = ReadFailed;
            fact.text = line;
            return fact;
        }
        if (line.contains(QLatin1String("Connection refused")) || line.contains(QLatin1String("Failed to resolve"))
            || line.contains(QLatin1String("Connection timed out")) || line.contains(QLatin1String("certificate"))) {
            fact.kind = NetworkFailed;
            // Drops the part before the first ": ": "tcp: Connection failed: Connection refused"
            // gives "Connection failed: Connection refused". A line without that separator gives
            // an empty text.
            fact.text = line.section(QLatin1String(": "), 1);
            return fact;
        }
        return fact;
    }
    if (std::strcmp(prefix, "lavf") == 0 && line.startsWith(QLatin1String("error reading packet"))) {
        fact.kind = ReadFailed;
        fact.text = line;
        return fact;
    }
    // It waits 200 ms for each frame before it gives up on it, the playback held meanwhile.
    if (std::strcmp(prefix, "vo/libmpv") == 0
        && line.startsWith(QLatin1String("mpv_render_context_render() not being called"))) {
        fact.kind = DrawWaited;
        fact.text = line;
        return fact;
    }
    if (std::strcmp(prefix, "cplayer") == 0
        && (line.startsWith(QLatin1String("Invalid video timestamp")) || line.startsWith(QLatin1String("Invalid audio PTS")))) {
        fact.kind = TimestampError;
        fact.text = line;
        return fact;
    }
    return fact;
}

} // namespace mediakit
