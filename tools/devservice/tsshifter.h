#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace devservice {

// Moves a looped MPEG-TS segment to a later pass of its loop: PES time stamps and PCRs shifted
// by whole loops (modulo 2^33) and continuity counters moved on by the packets each PID carries
// in one loop, so that the stream runs on without discontinuities.
class TsShifter
{
public:
    static constexpr size_t kPacketSize = 188;
    using Counts = std::map<uint16_t, uint64_t>; // PID -> packets with a payload

    // Adds the payload-carrying packets of each PID in bytes; false when bytes are no TS.
    static bool countPayloads(const std::string &bytes, Counts &counts);
    // Shifts bytes, one loop segment, to pass `loops` of a loop of loopSeconds whose packet
    // counts are perLoop; false (bytes unchanged in part) when bytes are no TS.
    static bool shift(std::string &bytes, uint64_t loops, int loopSeconds, const Counts &perLoop);
};

} // namespace devservice
