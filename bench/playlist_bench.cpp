// What the playlist relay does with each playlist it serves: reading it (sequence numbers,
// variants) and writing it out with every address made absolute. A two-hour programme in 4 s
// segments lists 1,800 of them; a look-back or on-demand open reads one such playlist a variant.
#include "MediaKit/hlsplaylist.h"

#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// `segments` segments, their addresses as `prefix` + number + `suffix`.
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

void run(benchmark::State &state, const QByteArray &text, Work work)
{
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
void BM_ReadAndWrite(benchmark::State &state)
{
    run(state, mediaPlaylist(int(state.range(0)), "/seg/ketu1/hd/", ".ts"), Work::Both);
}
BENCHMARK(BM_ReadAndWrite)->Arg(900)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State &state)
{
    run(state, mediaPlaylist(int(state.range(0)), "/seg/ketu1/hd/", ".ts"), Work::Read);
}
BENCHMARK(BM_Read)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State &state)
{
    run(state, mediaPlaylist(int(state.range(0)), "/seg/ketu1/hd/", ".ts"), Work::Write);
}
BENCHMARK(BM_Write)->Arg(1800)->Unit(benchmark::kMillisecond);

// Relative addresses with a signed query, and addresses already absolute.
void BM_ReadAndWriteRelativeWithQuery(benchmark::State &state)
{
    run(state, mediaPlaylist(int(state.range(0)), "hd/", ".ts?token=a1b2&expires=1798580000"), Work::Both);
}
BENCHMARK(BM_ReadAndWriteRelativeWithQuery)->Arg(1800)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteAbsolute(benchmark::State &state)
{
    run(state, mediaPlaylist(int(state.range(0)), "https://cdn.example/seg/", ".ts"), Work::Both);
}
BENCHMARK(BM_ReadAndWriteAbsolute)->Arg(1800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
