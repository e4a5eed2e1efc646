// The download engine's address reader and its redirect resolver on arbitrary text: the
// input's first line is an address, the rest a Location a server answered with.
#include "ComDownloader/downloader/httpaddress.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const std::string::size_type newline = input.find('\n');
    const std::string text = input.substr(0, newline);
    const std::string location = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    HttpAddress address;
    if (!HttpAddress::parse(text, address))
        return 0;
    // A request line and its Host header are made of these: no blank or control byte in them.
    for (const std::string *part : {&address.host, &address.authority, &address.path}) {
        for (unsigned char c : *part) {
            if (c <= 0x20 || c == 0x7f)
                __builtin_trap();
        }
    }
    if (address.host.empty() || address.path.empty() || address.path[0] != '/' || address.port == 0)
        __builtin_trap();
    // The address it writes reads back as the same one.
    HttpAddress again;
    if (!HttpAddress::parse(address.text(), again) || again.secure != address.secure || again.host != address.host
        || again.port != address.port || again.path != address.path)
        __builtin_trap();
    const std::string resolved = address.resolve(location);
    HttpAddress next;
    HttpAddress::parse(resolved, next);
    return 0;
}
