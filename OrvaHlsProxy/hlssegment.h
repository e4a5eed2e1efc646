#pragma once

#include "OrvaHlsProxy/dic.h"

#include <memory>
#include <string>

namespace hlsproxy {

// One segment of a proxy variant. A segment handed out through a segment proxy owns that
// proxy and stops it when unloaded or destroyed. (The proxy's own model; the engine's cache
// has unrelated classes of the same names, hence the namespace.)
class HlsSegment
{
public:
    enum PreloadType { PreloadNone = 0, PreloadDirect = 1, PreloadProxy = 2 };
    // Shorter segments are not worth a proxy: the player fetches them from the origin.
    static constexpr double kMinProxySeconds = 3.0;

    explicit HlsSegment(const Dic &record);
    ~HlsSegment();
    HlsSegment(const HlsSegment &) = delete;
    HlsSegment &operator=(const HlsSegment &) = delete;

    // The segment proxy's address when one serves it, else the origin address.
    std::string GetURL() const;
    // -1 when a decision was taken already.
    int PreLoad(const std::string &sessionId, PreloadType type);
    int UnLoad();

    const std::string &Address() const { return m_address; }
    const std::string &ProxyAddress() const { return m_proxyAddress; }
    // What the player needs besides the bytes, as the answer writes it before the segment: the
    // EXT-X-KEY and EXT-X-MAP lines (absolute, the IV written out), and the byte range
    // ("length@offset") of a segment that is a part of its file. Empty: none.
    const std::string &KeyTag() const { return m_keyTag; }
    const std::string &MapTag() const { return m_mapTag; }
    const std::string &ByteRange() const { return m_byteRange; }
    double Duration() const { return m_duration; }
    long long No() const { return m_no; }
    PreloadType Decision() const { return m_preload; }

private:
    std::string m_address;
    std::string m_proxyAddress;
    std::string m_keyTag;
    std::string m_mapTag;
    std::string m_byteRange;
    double m_duration = 0;
    long long m_no = 0;
    PreloadType m_preload = PreloadNone;
};

using HlsSegmentPtr = std::shared_ptr<HlsSegment>;

} // namespace hlsproxy
