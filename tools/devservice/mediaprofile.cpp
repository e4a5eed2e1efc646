#include "tools/devservice/mediaprofile.h"

#include <algorithm>
#include <stdexcept>

namespace devservice {

namespace {

// Bandwidths sit inside the client's ranges (its thousands times 1024): LD 307200-614400,
// STD 614400-921600, HD 921600-1638400.
const std::vector<Variant> kDeclared = {
    {"ld", "LD", 320, 180, 350, 500000},
    {"std", "STD", 480, 270, 600, 800000},
    {"hd", "HD", 640, 360, 1000, 1400000},
};

constexpr int kTinyVodCap = 120;

} // namespace

MediaProfile::MediaProfile(const std::string &name) : m_name(name)
{
    if (name == "demo") {
        m_encoded = kDeclared;
    } else if (name == "tiny") {
        Variant ld = kDeclared.front();
        ld.width = 160;
        ld.height = 90;
        m_encoded = {ld};
    } else {
        throw std::invalid_argument("no media profile " + name);
    }
}

const std::vector<Variant> &MediaProfile::declared()
{
    return kDeclared;
}

const Variant &MediaProfile::encodedFor(const std::string &name) const
{
    for (const Variant &v : m_encoded)
        if (v.name == name)
            return v;
    return m_encoded.front();
}

bool MediaProfile::encodes(const std::string &name) const
{
    return std::any_of(m_encoded.begin(), m_encoded.end(), [&](const Variant &v) { return v.name == name; });
}

int MediaProfile::liveLoopSeconds() const
{
    return m_name == "tiny" ? 24 : 120;
}

int MediaProfile::frameRate() const
{
    return m_name == "tiny" ? 10 : 25;
}

int MediaProfile::vodSeconds(int seconds) const
{
    return m_name == "tiny" ? std::min(seconds, kTinyVodCap) : seconds;
}

int MediaProfile::clipSeconds(int seconds) const
{
    // Whole segments in tiny, at least one: 10 s gives 8, 5 s gives 4.
    if (m_name != "tiny")
        return seconds;
    return std::max(kSegmentSeconds, seconds / kSegmentSeconds * kSegmentSeconds);
}

std::vector<int> MediaProfile::segments(int seconds)
{
    std::vector<int> out(static_cast<size_t>(seconds / kSegmentSeconds), kSegmentSeconds);
    if (seconds % kSegmentSeconds)
        out.push_back(seconds % kSegmentSeconds);
    return out;
}

} // namespace devservice
