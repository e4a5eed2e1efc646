// The in-process cache's playlist reader and its local playlist writer on arbitrary text, as an
// origin may hand it: read as the session's first playlist, read again as its variant's
// refresh, and written out as the player would open it.
#include "StreamCore/hlscache/hlsvariantlist.h"
#include "StreamCore/hlscache/m3u8filereadwrite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_hlscache";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The cache folder lands in a folder of the run, never the user's.
    static QTemporaryDir home;
    static const bool homeSet = qputenv("XDG_DATA_HOME", home.path().toUtf8());
    (void)homeSet;
    static M3u8FileReadWrite writer;

    const std::string body(reinterpret_cast<const char *>(data), size);
    const QString url = QStringLiteral("http://127.0.0.1/live/a/index.m3u8?token=t");
    HlsVariantList list;
    list.setHlsValid(true);
    if (!list.readPlaylist(url, body, -1))
        return 0;
    if (list.variantCount() > 0)
        list.readPlaylist(url, body, 0);
    for (int i = 0; i < list.variantCount(); ++i) {
        const HlsVariant variant = list.variant(i);
        writer.updateM3u8File(variant.segments, variant.targetDuration / 1000, variant.ended);
    }
    list.getDuration();
    list.getBitrateList();
    return 0;
}
