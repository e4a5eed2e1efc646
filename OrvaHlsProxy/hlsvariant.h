#pragma once

#include "OrvaHlsProxy/dic.h"
#include "OrvaHlsProxy/hlssegment.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hlsproxy {

// One variant of a play session's stream: its media playlist's segments and the cursor of
// the next one to hand to the player.
class HlsVariant
{
public:
    enum Type { Live = 0, Vod = 1, Event = 2, Unknown = 3 };
    using Clock = std::chrono::system_clock;
    using NowFunction = std::function<Clock::time_point()>;

    // A live list not asked for this long is read afresh; after a seek, segments this close
    // to it go direct; a live list is cut from the front at this many segments.
    static constexpr auto kLiveStale = std::chrono::seconds(60);
    static constexpr auto kSeekDirect = std::chrono::microseconds(10000001);
    static constexpr size_t kMaxLiveSegments = 21;

    static Type TypeFromText(const std::string &text);
    static const char *TypeName(int type);
    // Tests move time on without waiting; null restores the system clock.
    static void SetNow(NowFunction now);
    static Clock::time_point Now();

    explicit HlsVariant(const Dic &record);

    int GetType() const { return m_type; }
    long long GetBandWidth() const { return m_bandwidth; }
    long long GetTargetDuration() const { return m_targetDuration; }
    long long GetVariantIndex() const { return m_variantIndex; }
    void SetVariantIndex(long long index) { m_variantIndex = index; }
    const std::string &GetResolution() const { return m_resolution; }
    const std::string &GetAddress() const { return m_address; }
    const std::string &GetLastError() const { return m_lastError; }
    const std::string &GetSessionId() const { return m_sessionId; }
    void SetSessionId(const std::string &sessionId) { m_sessionId = sessionId; }
    long long GetCurrentIndex() const { return m_currentIndex; }
    // EXT-X-START's TIME-OFFSET of the variant's playlist, seconds; false without one.
    bool GetStartOffset(double &seconds) const;
    // The master playlist's EXT-X-START, for a variant whose own playlist names none.
    void SetMasterStart(double seconds)
    {
        m_hasMasterStart = true;
        m_masterStart = seconds;
    }
    const std::vector<HlsSegmentPtr> &Segments() const { return m_segments; }

    double GetDuration() const;
    int Clear();
    int Append(std::vector<HlsSegmentPtr> &segments);
    int Update();
    int InitPlay();
    // Where a live play starts: where EXT-X-START asks, else three segments from the end.
    long long LiveStartIndex() const;
    int Seek(unsigned long long positionMs, double &segmentStart);
    int GetCurrentSegment(HlsSegmentPtr &segment, bool &last);
    int Prepare(HlsSegment::PreloadType type);
    // Also to the segment after the fresh list's last one, which the cursor then waits for.
    int SwitchTo(long long segmentNo);
    int GetCurrentSegmentNo(long long &no) const;
    // The number of the segment to hand out next, listed or, at a live list's end, still to come.
    int GetNextSegmentNo(long long &no) const;
    int GetPreloadInfo(double &start, double &duration) const;

    static std::vector<HlsSegmentPtr> MakeSegments(const std::vector<Dic> &records);

private:
    std::string m_address;
    std::string m_resolution;
    std::string m_sessionId;
    std::string m_lastError;
    int m_type = Unknown;
    long long m_bandwidth = 0;
    long long m_targetDuration = 0;
    long long m_currentIndex = 0;
    long long m_variantIndex = -1;
    bool m_updating = false;
    bool m_hasStart = false;
    double m_startOffset = 0;
    bool m_hasMasterStart = false;
    double m_masterStart = 0;
    Clock::time_point m_lastRequest;
    Clock::time_point m_lastSeek;
    std::vector<HlsSegmentPtr> m_segments;
};

using HlsVariantPtr = std::shared_ptr<HlsVariant>;

} // namespace hlsproxy
