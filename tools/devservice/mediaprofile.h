#pragma once

#include <string>
#include <vector>

namespace devservice {

// One stream quality as the emulator encodes and declares it.
struct Variant
{
    std::string name; // "ld", "std", "hd": file and playlist names
    std::string key;  // the client's bitrate key: "LD", "STD", "HD"
    int width = 0;
    int height = 0;
    int kbps = 0;      // encoder rate
    int bandwidth = 0; // declared "BANDWIDTH", inside the client's range of the key
};

// Sizes of the generated media: "demo" for people, "tiny" for tests.
class MediaProfile
{
public:
    static constexpr int kSegmentSeconds = 4;

    explicit MediaProfile(const std::string &name);

    const std::string &name() const { return m_name; }
    // Every variant the service declares, lowest first; the profile may encode fewer.
    static const std::vector<Variant> &declared();
    // The variant whose files serve a declared one (tiny encodes LD only).
    const Variant &encodedFor(const std::string &name) const;
    bool encodes(const std::string &name) const;
    int liveLoopSeconds() const;
    // Pictures a second of every stream. A test's picture only has to move from one look to the
    // next (a second or more apart): every frame a playing client shows costs it about as much as
    // drawing its whole player window, which on a software renderer is most of a test's work.
    int frameRate() const;
    // What an on-demand video or advert clip of these seconds is encoded to.
    int vodSeconds(int seconds) const;
    int clipSeconds(int seconds) const;
    // Segment lengths of an item of that many seconds: whole segments, the rest last.
    static std::vector<int> segments(int seconds);

private:
    std::string m_name;
    std::vector<Variant> m_encoded;
};

} // namespace devservice
