#include "tools/devservice/tsshifter.h"

namespace devservice {

namespace {

constexpr uint64_t kWrap = 1ULL << 33;

bool isTs(const std::string &bytes)
{
    if (bytes.size() % TsShifter::kPacketSize != 0)
        return false;
    for (size_t at = 0; at < bytes.size(); at += TsShifter::kPacketSize)
        if (static_cast<uint8_t>(bytes[at]) != 0x47)
            return false;
    return true;
}

// A 33-bit stamp in the 5-byte PES form (marker bits kept).
void shiftPesStamp(uint8_t *p, uint64_t delta)
{
    uint64_t v = (static_cast<uint64_t>(p[0] & 0x0e) << 29) | (static_cast<uint64_t>(p[1]) << 22)
        | (static_cast<uint64_t>(p[2] & 0xfe) << 14) | (static_cast<uint64_t>(p[3]) << 7) | (p[4] >> 1);
    v = (v + delta) % kWrap;
    p[0] = static_cast<uint8_t>((p[0] & 0xf1) | ((v >> 29) & 0x0e));
    p[1] = static_cast<uint8_t>(v >> 22);
    p[2] = static_cast<uint8_t>((p[2] & 0x01) | ((v >> 14) & 0xfe));
    p[3] = static_cast<uint8_t>(v >> 7);
    p[4] = static_cast<uint8_t>((p[4] & 0x01) | ((v << 1) & 0xfe));
}

// The 33-bit base of a PCR; its 9-bit extension stays.
void shiftPcr(uint8_t *p, uint64_t delta)
{
    uint64_t base = (static_cast<uint64_t>(p[0]) << 25) | (static_cast<uint64_t>(p[1]) << 17)
        | (static_cast<uint64_t>(p[2]) << 9) | (static_cast<uint64_t>(p[3]) << 1) | (p[4] >> 7);
    base = (base + delta) % kWrap;
    p[0] = static_cast<uint8_t>(base >> 25);
    p[1] = static_cast<uint8_t>(base >> 17);
    p[2] = static_cast<uint8_t>(base >> 9);
    p[3] = static_cast<uint8_t>(base >> 1);
    p[4] = static_cast<uint8_t>((p[4] & 0x7f) | ((base & 1) << 7));
}

// Stream ids whose PES header carries no time stamps.
bool hasPesHeader(uint8_t streamId)
{
    return streamId != 0xbc && streamId != 0xbe && streamId != 0xbf && streamId != 0xf0 && streamId != 0xf1
        && streamId != 0xff && streamId != 0xf2 && streamId != 0xf8;
}

} // namespace

bool TsShifter::countPayloads(const std::string &bytes, Counts &counts)
{
    if (!isTs(bytes))
        return false;
    for (size_t at = 0; at < bytes.size(); at += kPacketSize) {
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.data() + at);
        if (p[3] & 0x10)
            ++counts[static_cast<uint16_t>(((p[1] & 0x1f) << 8) | p[2])];
    }
    return true;
}

bool TsShifter::shift(std::string &bytes, uint64_t loops, int loopSeconds, const Counts &perLoop)
{
    if (!isTs(bytes))
        return false;
    const uint64_t delta = (loops % kWrap) * (static_cast<uint64_t>(loopSeconds) * 90000 % kWrap) % kWrap;
    for (size_t at = 0; at < bytes.size(); at += kPacketSize) {
        auto *p = reinterpret_cast<uint8_t *>(&bytes[at]);
        const uint16_t pid = static_cast<uint16_t>(((p[1] & 0x1f) << 8) | p[2]);
        auto count = perLoop.find(pid);
        if (count != perLoop.end()) {
            const uint64_t moved = ((p[3] & 0x0f) + (loops % 16) * (count->second % 16)) % 16;
            p[3] = static_cast<uint8_t>((p[3] & 0xf0) | moved);
        }
        size_t payload = 4;
        if (p[3] & 0x20) { // adaptation field
            const uint8_t length = p[4];
            if (length >= 7 && (p[5] & 0x10))
                shiftPcr(p + 6, delta);
            payload = 5 + length;
        }
        // A PES header starts in a packet that opens a unit.
        if (!(p[3] & 0x10) || !(p[1] & 0x40) || payload + 14 > kPacketSize)
            continue;
        uint8_t *pes = p + payload;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !hasPesHeader(pes[3]))
            continue;
        const uint8_t flags = pes[7] >> 6;
        if (flags & 2)
            shiftPesStamp(pes + 9, delta);
        if (flags == 3 && payload + 19 <= kPacketSize)
            shiftPesStamp(pes + 14, delta);
    }
    return true;
}

} // namespace devservice
