#pragma once

#include <QString>

namespace mediakit {

// What one libmpv log line says that the player acts on.
struct MpvLogFact {
    enum Kind {
        None,
        Opening,        // the demuxer opens an address (a playlist or a segment): `text`
        HttpError,      // an HTTP answer with an error status: `status`
        SegmentFailed,  // a segment could not be read and was skipped
        KeyFailed,      // a segment's key could not be fetched: it and those after it are unreadable
        ReadFailed,     // reading the stream failed
        NetworkFailed,  // no connection: `text`
        TimestampError, // the timestamps of the stream jumped: `text`
        DrawWaited      // libmpv's video output waited in vain for a frame to be drawn
    };
    Kind kind = None;
    QString text;
    int status = 0;
    // FFmpeg wrote it, not libmpv: then it may be another instance's (ffmpeglogrouter.h).
    bool fromFfmpeg = false;

    static MpvLogFact classify(const char *prefix, const char *text);
    // libmpv's msg-level for what classify reads: FFmpeg's lines and the renderer's at the
    // verbose level, every other module's warnings. A fact taken from another module's verbose
    // line needs that module here too.
    static constexpr const char *kLevels = "all=warn,ffmpeg=v,vo/libmpv=v";
};

} // namespace mediakit
