// The download engine's reader of an answer's header block, on arbitrary bytes as a server or
// whatever stands between may send them.
#include "ComDownloader/downloader/httpanswer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string head(reinterpret_cast<const char *>(data), size);
    HttpAnswer answer;
    if (!HttpAnswer::parse(head, answer)) {
        // A refused block leaves nothing behind.
        if (answer.status != 0 || answer.hasRange)
            __builtin_trap();
        return 0;
    }
    if (head.compare(0, 5, "HTTP/") != 0 || answer.status < 0 || answer.status > 999)
        __builtin_trap();
    // What the range client computes offsets from is never negative or reversed.
    if (answer.hasRange && (answer.rangeFirst < 0 || answer.rangeLast < answer.rangeFirst || answer.rangeTotal < -1))
        __builtin_trap();
    if (answer.lengthState == HttpAnswer::Length::Valid && answer.contentLength < 0)
        __builtin_trap();
    return 0;
}
