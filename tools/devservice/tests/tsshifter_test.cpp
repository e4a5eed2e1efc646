// Segments of the endless live stream: loop segments moved on by whole passes keep time stamps
// and continuity counters running.
#include "tools/devservice/hls.h"
#include "tools/devservice/tests/mediaprobe.h"
#include "tools/devservice/tests/testservice.h"
#include "tools/devservice/tsshifter.h"

#include <map>

using namespace devservice;

namespace {

constexpr uint64_t kWrap = 1ULL << 33;

void putPesStamp(uint8_t *p, uint8_t prefix, uint64_t v)
{
    p[0] = static_cast<uint8_t>((prefix << 4) | ((v >> 29) & 0x0e) | 1);
    p[1] = static_cast<uint8_t>(v >> 22);
    p[2] = static_cast<uint8_t>(((v >> 14) & 0xfe) | 1);
    p[3] = static_cast<uint8_t>(v >> 7);
    p[4] = static_cast<uint8_t>(((v << 1) & 0xfe) | 1);
}

uint64_t pesStamp(const uint8_t *p)
{
    return (static_cast<uint64_t>(p[0] & 0x0e) << 29) | (static_cast<uint64_t>(p[1]) << 22)
        | (static_cast<uint64_t>(p[2] & 0xfe) << 14) | (static_cast<uint64_t>(p[3]) << 7) | (p[4] >> 1);
}

// The first packet of `ts` out of step: no sync byte, or a continuity counter that does not follow
// the last one of its PID (packets without a payload keep it); -1 when there is none. ffprobe's
// own check loses its step in some well-formed joins and names breaks that are not there.
long long counterBreak(const std::string &ts)
{
    std::map<int, int> last;
    for (size_t at = 0; at + TsShifter::kPacketSize <= ts.size(); at += TsShifter::kPacketSize) {
        const auto *p = reinterpret_cast<const uint8_t *>(ts.data() + at);
        const long long index = static_cast<long long>(at / TsShifter::kPacketSize);
        if (p[0] != 0x47)
            return index;
        if (!(p[3] & 0x10))
            continue;
        const int pid = ((p[1] & 0x1f) << 8) | p[2];
        const int counter = p[3] & 0x0f;
        const auto seen = last.find(pid);
        if (seen != last.end() && counter != (seen->second + 1) % 16)
            return index;
        last[pid] = counter;
    }
    return ts.size() % TsShifter::kPacketSize == 0 ? -1 : static_cast<long long>(ts.size() / TsShifter::kPacketSize);
}

// A video packet opening a PES unit with a PCR, a PTS and a DTS, then a packet of only an
// adaptation field.
std::string twoPackets(uint64_t pcrBase, uint16_t pcrExtension, uint64_t pts, uint64_t dts, uint8_t counter)
{
    std::string bytes(2 * TsShifter::kPacketSize, '\xff');
    auto *p = reinterpret_cast<uint8_t *>(&bytes[0]);
    p[0] = 0x47, p[1] = 0x41, p[2] = 0x00, p[3] = static_cast<uint8_t>(0x30 | counter);
    p[4] = 7, p[5] = 0x10; // adaptation field: PCR only
    p[6] = static_cast<uint8_t>(pcrBase >> 25), p[7] = static_cast<uint8_t>(pcrBase >> 17);
    p[8] = static_cast<uint8_t>(pcrBase >> 9), p[9] = static_cast<uint8_t>(pcrBase >> 1);
    p[10] = static_cast<uint8_t>(((pcrBase & 1) << 7) | 0x7e | (pcrExtension >> 8));
    p[11] = static_cast<uint8_t>(pcrExtension);
    uint8_t *pes = p + 12;
    pes[0] = 0, pes[1] = 0, pes[2] = 1, pes[3] = 0xe0, pes[4] = 0, pes[5] = 0, pes[6] = 0x80, pes[7] = 0xc0, pes[8] = 10;
    putPesStamp(pes + 9, 3, pts);
    putPesStamp(pes + 14, 1, dts);
    auto *q = p + TsShifter::kPacketSize;
    q[0] = 0x47, q[1] = 0x01, q[2] = 0x00, q[3] = static_cast<uint8_t>(0x20 | counter), q[4] = 183, q[5] = 0;
    return bytes;
}

TEST(TsShifterTest, MovesStampsAcrossTheWrapAndCountersByTheLoopsPackets)
{
    const struct
    {
        const char *name;
        uint64_t loops;
        uint64_t pcr, pts, dts;
        uint8_t counter;
        uint64_t payloadsPerLoop;
    } cases[] = {
        {"first pass unchanged", 0, 126000, 129600, 126000, 7, 13},
        {"third pass", 3, 126000, 129600, 126000, 7, 13},
        {"past the 33-bit wrap", 4000, kWrap - 100, kWrap - 50, kWrap - 3650, 15, 5},
        {"counter moved by whole sixteens", 9, 1, 2, 1, 4, 32},
    };
    const int loopSeconds = 24;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = twoPackets(c.pcr, 0x155, c.pts, c.dts, c.counter);
        ASSERT_TRUE(TsShifter::shift(bytes, c.loops, loopSeconds, {{0x100, c.payloadsPerLoop}}));
        const auto *p = reinterpret_cast<const uint8_t *>(bytes.data());
        const uint64_t delta = c.loops * loopSeconds * 90000;
        const uint64_t pcr = (static_cast<uint64_t>(p[6]) << 25) | (p[7] << 17) | (p[8] << 9) | (p[9] << 1) | (p[10] >> 7);
        EXPECT_EQ(pcr, (c.pcr + delta) % kWrap);
        EXPECT_EQ(((p[10] & 1) << 8) | p[11], 0x155);
        EXPECT_EQ(pesStamp(p + 12 + 9), (c.pts + delta) % kWrap);
        EXPECT_EQ(pesStamp(p + 12 + 14), (c.dts + delta) % kWrap);
        EXPECT_EQ(p[12 + 9] & 0xf1, 0x31); // prefix and marker bits kept
        EXPECT_EQ(p[12 + 14] & 0xf1, 0x11);
        const unsigned counter = (c.counter + c.loops * c.payloadsPerLoop) % 16;
        EXPECT_EQ(p[3] & 0x0f, counter);
        EXPECT_EQ(p[TsShifter::kPacketSize + 3] & 0x0f, counter) << "an adaptation-only packet repeats its counter";
    }
    std::string cut = twoPackets(0, 0, 0, 0, 0).substr(1);
    EXPECT_FALSE(TsShifter::shift(cut, 1, loopSeconds, {}));
}

class LoopSegmentTest : public devtest::ServiceTest
{
protected:
    static int loopSegments() { return MediaProfile(service->options.mediaProfile).liveLoopSeconds() / 4; }
    // A loop start a few passes behind live.
    static int64_t passStart()
    {
        const int64_t n = loopSegments();
        return (Hls::liveEdge(service->clock.nowMs()) / n - 3) * n;
    }
    static std::string segment(int64_t s) { return devtest::get(port(), "/seg/ketu2/ld/" + std::to_string(s) + ".ts").body; }
    static devtest::Packet firstOf(const std::vector<devtest::Packet> &all, const std::string &type)
    {
        for (const devtest::Packet &p : all)
            if (p.type == type)
                return p;
        return {};
    }
};

TEST_F(LoopSegmentTest, LaterPassesStartExactlyWholeLoopsLater)
{
    const int64_t n = loopSegments();
    const int64_t loopTicks = static_cast<int64_t>(MediaProfile(service->options.mediaProfile).liveLoopSeconds()) * 90000;
    const int64_t s = passStart() - 2 * n + 2;
    const std::vector<devtest::Packet> base = devtest::packets(segment(s));
    ASSERT_FALSE(base.empty());
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const std::vector<devtest::Packet> later = devtest::packets(segment(s + k * n));
        ASSERT_EQ(later.size(), base.size());
        for (const char *type : {"video", "audio"}) {
            const int64_t moved = (firstOf(later, type).pts - firstOf(base, type).pts + static_cast<int64_t>(kWrap)) % static_cast<int64_t>(kWrap);
            EXPECT_EQ(moved, k * loopTicks) << type;
        }
    }
}

TEST_F(LoopSegmentTest, PassesJoinWithoutCounterErrorsGapsOrOverlaps)
{
    const int64_t n = loopSegments();
    const long long frameTicks = 90000 / MediaProfile(service->options.mediaProfile).frameRate();
    for (int64_t joinAfter : {passStart() - 1, passStart() + n - 1, passStart() + 2}) {
        SCOPED_TRACE(joinAfter % n == n - 1 ? "across a loop boundary" : "inside a loop");
        const std::string joined = segment(joinAfter) + segment(joinAfter + 1);
        EXPECT_EQ(counterBreak(joined), -1);
        long long lastAudio = -1, lastVideo = -1;
        int audio = 0;
        for (const devtest::Packet &p : devtest::packets(joined)) {
            long long &last = p.type == "audio" ? lastAudio : lastVideo;
            if (last >= 0) {
                ASSERT_EQ(p.pts - last, p.type == "audio" ? 2880 : frameTicks) << p.type << " after " << last;
            }
            last = p.pts;
            audio += p.type == "audio";
        }
        EXPECT_EQ(audio, 250); // two segments of 4 s: 125 frames of 1024 samples at 32 kHz each
    }
}

TEST_F(LoopSegmentTest, LiveLoopsHoldExactlyTheirLengthAndTheCheckRefusesOthers)
{
    const int loop = MediaProfile(service->options.mediaProfile).liveLoopSeconds();
    const std::string live = service->media->streamDir("live/ketu1/ld");
    EXPECT_EQ(MediaFactory::loopProblem(live, loop), "");
    EXPECT_NE(MediaFactory::loopProblem(live, loop + 4), "");
    // An on-demand clip keeps the encoder's priming frame: its audio starts a frame early.
    const std::string clip = service->media->streamDir("vod/AD02/ld");
    EXPECT_NE(MediaFactory::loopProblem(clip, 4), "");
}

} // namespace
