// The local proxy's playlist reader on arbitrary text, as an origin may hand it: the playlist's
// kind and numbers, every variant or segment record, and their addresses made absolute.
#include "OrvaHlsProxy/m3u8parser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Dic info;
    std::vector<Dic> records;
    ReadM3U8(text, "http://127.0.0.1/live/a/index.m3u8?token=t", info, records);
    for (const Dic &record : records) {
        record.get<std::string>("address", std::string());
        record.get<std::string>("byteRange", std::string());
    }
    return 0;
}
