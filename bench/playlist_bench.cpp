// What the playlist relay does with each playlist it serves: reading it (sequence numbers,
// variants) and writing it out with every address made absolute. A two-hour programme in 4 s
// segments lists 1,800 of them; a look-back or on-demand open reads one such playlist a variant.
#include "MediaKit/hlsplaylist.h"

#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

QByteArray mediaPlaylist(int segments, const char *prefix, const char *suffix)
{
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:15721200\n"
                     "#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (int i = 0; i < segments; ++i)
        out += "#EXTINF:4.000,\n" + QByteArray(prefix) + QByteArray::number(15721200 + i) + suffix + "\n";
    return out + "#EXT-X-ENDLIST\n";
}

const QUrl kBase(QStringLiteral("http://127.0.0.1:8000/shift/ketu1/hd.m3u8?begintimeabs=1798574400000"));

enum class Work { Read, Write, Both };

// `state.range(0)` segments, their addresses as `prefix` + number + `suffix`.
void run(benchmark::State &state, const char *prefix, const char *suffix, Work work)
{
    const QByteArray text = mediaPlaylist(int(state.range(0)), prefix, suffix);
    for (auto _ : state) {
        if (work != Work::Write)
            benchmark::DoNotOptimize(mediakit::HlsPlaylist::parse(text, kBase));
        if (work != Work::Read)
            benchmark::DoNotOptimize(mediakit::HlsPlaylist::rewrite(
                text, kBase, [](mediakit::HlsPlaylist::UriKind, const QString &resolved, int) { return resolved; }));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The emulator's shape: absolute paths.
BENCHMARK_CAPTURE(run, ReadAndWrite, "/seg/ketu1/hd/", ".ts", Work::Both)
    ->Arg(900)
    ->Arg(1800)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Read, "/seg/ketu1/hd/", ".ts", Work::Read)->Arg(1800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Write, "/seg/ketu1/hd/", ".ts", Work::Write)->Arg(1800)->Unit(benchmark::kMillisecond);
// Relative addresses with a signed query, and addresses already absolute.
BENCHMARK_CAPTURE(run, ReadAndWriteRelativeWithQuery, "hd/", ".ts?token=a1b2&expires=1798580000", Work::Both)
    ->Arg(1800)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, ReadAndWriteAbsolute, "https://cdn.example/seg/", ".ts", Work::Both)
    ->Arg(1800)
    ->Unit(benchmark::kMillisecond);

// What a seek in an on-demand programme adds to libmpv's own: finding the run of segments between
// discontinuities that holds the target (every seek; here the last segment, the longest walk),
// and the playlist begun at that run (the relay, for a seek into a later run only).
void seek(benchmark::State &state, bool reopen)
{
    const QByteArray text = mediaPlaylist(int(state.range(0)), "/seg/ketu1/hd/", ".ts");
    const mediakit::HlsPlaylist playlist = mediakit::HlsPlaylist::parse(text, kBase);
    const double last = 4.0 * double(state.range(0) - 1);
    for (auto _ : state) {
        if (reopen)
            benchmark::DoNotOptimize(mediakit::HlsPlaylist::startingAt(text, last));
        else
            benchmark::DoNotOptimize(playlist.runStart(last));
    }
}

BENCHMARK_CAPTURE(seek, RunOfTheTarget, false)->Arg(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(seek, PlaylistFromTheTarget, true)->Arg(1800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
