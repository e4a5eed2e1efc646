#include "OrvaHlsProxy/hlsvariant.h"

#include "Common/playlist/playlistsyntax.h"

#include "OrvaHlsProxy/m3u8parser.h"
#include "OrvaHlsProxy/proxymonitor.h"

#include <QDebug>

namespace hlsproxy {

namespace {

HlsVariant::NowFunction g_now;

} // namespace

HlsVariant::Type HlsVariant::TypeFromText(const std::string &text)
{
    if (text == "LIVE")
        return Live;
    if (text == "VOD")
        return Vod;
    if (text == "EVENT")
        return Event;
    return Unknown;
}

const char *HlsVariant::TypeName(int type)
{
    switch (type) {
    case Live: return "LIVE";
    case Vod: return "VOD";
    case Event: return "EVENT";
    default: return "unknown";
    }
}

void HlsVariant::SetNow(NowFunction now)
{
    g_now = std::move(now);
}

HlsVariant::Clock::time_point HlsVariant::Now()
{
    return g_now ? g_now() : Clock::now();
}

HlsVariant::HlsVariant(const Dic &record)
    : m_address(record.get<std::string>("address", std::string())),
      m_resolution(record.get<std::string>("resolution", std::string())),
      m_type(TypeFromText(record.get<std::string>("type", std::string()))),
      m_bandwidth(record.get<long long>("bandwidth", 0)),
      m_targetDuration(record.get<long long>("targetDuration", 0)),
      m_lastRequest(Now()),
      m_lastSeek(m_lastRequest)
{
    if (record.count("startOffset")) {
        m_hasStart = true;
        m_startOffset = record.get<double>("startOffset", 0);
    }
}

bool HlsVariant::GetStartOffset(double &seconds) const
{
    if (m_hasStart)
        seconds = m_startOffset;
    return m_hasStart;
}

std::vector<HlsSegmentPtr> HlsVariant::MakeSegments(const std::vector<Dic> &records)
{
    std::vector<HlsSegmentPtr> segments;
    segments.reserve(records.size());
    for (const Dic &record : records)
        segments.push_back(std::make_shared<HlsSegment>(record));
    return segments;
}

double HlsVariant::GetDuration() const
{
    if (m_type != Vod)
        return 0;
    double total = 0;
    for (const HlsSegmentPtr &segment : m_segments)
        total += segment->Duration();
    return total;
}

int HlsVariant::Clear()
{
    m_segments.clear();
    m_currentIndex = 0;
    return 0;
}

int HlsVariant::Append(std::vector<HlsSegmentPtr> &segments)
{
    if (segments.empty())
        return -1;
    if (m_segments.empty()) {
        m_segments = std::move(segments);
        m_currentIndex = 0;
        return 0;
    }
    const long long last = m_segments.back()->No();
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i]->No() == last) {
            m_segments.insert(m_segments.end(), segments.begin() + static_cast<long>(i) + 1, segments.end());
            return 0;
        }
    }
    qDebug() << "seg no mismatch!!!";
    if (last >= segments.front()->No())
        return -1;
    m_segments.insert(m_segments.end(), segments.begin(), segments.end());
    return 0;
}

int HlsVariant::Update()
{
    // The fetch lets other work of the server run, a preparation timer of this same variant
    // among it: one fetch of the list at a time.
    if (m_updating) {
        m_lastError = "m3u8 update in progress";
        return -1;
    }
    Dic info;
    std::vector<Dic> records;
    m_updating = true;
    const int parsed = ParseM3U8(m_address, info, records);
    m_updating = false;
    if (parsed != 0) {
        m_lastError = info.get<std::string>("message", std::string());
        return -1;
    }
    RecordCDNInfo(m_sessionId, info.get<std::string>("cdnsip", std::string()),
                  info.get<std::string>("cdncip", std::string()));
    if (info.get<int>("master", 0) != 0) {
        m_lastError = "shouldn't be master m3u8";
        qDebug() << QString::fromStdString(m_lastError);
        return -1;
    }
    m_targetDuration = std::max(m_targetDuration, info.get<long long>("targetDuration", 0));
    m_type = TypeFromText(info.get<std::string>("type", std::string()));
    m_hasStart = info.count("startOffset") != 0;
    m_startOffset = info.get<double>("startOffset", 0);
    std::vector<HlsSegmentPtr> segments = MakeSegments(records);
    Append(segments);
    return 0;
}

int HlsVariant::InitPlay()
{
    if (m_type == Unknown || m_segments.empty()) {
        if (Update() != 0)
            return -1;
    }
    if (m_type != Unknown && !m_segments.empty()) {
        if (m_type != Vod && m_type != Live && m_type != Event) {
            qDebug() << "fatal error" << "InitPlay";
            return -1;
        }
        m_currentIndex = m_type == Vod ? 0 : LiveStartIndex();
        if (m_segments[static_cast<size_t>(m_currentIndex)]->Decision() == HlsSegment::PreloadNone)
            m_segments[static_cast<size_t>(m_currentIndex)]->PreLoad(m_sessionId, HlsSegment::PreloadDirect);
        else
            qDebug() << "preload type is sure";
        m_lastRequest = Now();
        return 0;
    }
    qDebug() << "cann't init play for this variant. type: " << TypeName(m_type) << "; segment number: "
             << m_segments.size();
    m_lastError = "m3u8 type is unknown";
    return -1;
}

long long HlsVariant::LiveStartIndex() const
{
    double offset = m_masterStart;
    if (!GetStartOffset(offset) && !m_hasMasterStart) {
        const long long count = static_cast<long long>(m_segments.size());
        return count < 3 ? 0 : count - 3;
    }
    std::vector<double> durations;
    durations.reserve(m_segments.size());
    for (const HlsSegmentPtr &segment : m_segments)
        durations.push_back(segment->Duration());
    return static_cast<long long>(playlistsyntax::startSegment(offset, durations));
}

int HlsVariant::Seek(unsigned long long positionMs, double &segmentStart)
{
    if (m_type != Vod)
        return -1;
    const double t = positionMs / 1000.0;
    if (t >= GetDuration())
        return -1;
    double start = 0;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const double duration = m_segments[i]->Duration();
        if (start <= t && t < start + duration) {
            m_currentIndex = static_cast<long long>(i);
            m_lastSeek = Now();
            segmentStart = start;
            return 0;
        }
        start += duration;
    }
    return -1;
}

int HlsVariant::GetCurrentSegment(HlsSegmentPtr &segment, bool &last)
{
    const Clock::time_point now = Now();
    const auto idle = now - m_lastRequest;
    qDebug() << "m3u8 request interval " << std::chrono::duration_cast<std::chrono::milliseconds>(idle).count();
    m_lastRequest = now;
    if (idle > kLiveStale && m_type == Live) {
        Clear();
        if (Update() != 0) {
            qDebug() << "update error";
            return -1;
        }
    }
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<long long>(m_segments.size()))
        return -1;
    segment = m_segments[static_cast<size_t>(m_currentIndex)];
    ++m_currentIndex;
    last = m_type == Vod && m_currentIndex == static_cast<long long>(m_segments.size());
    return 0;
}

int HlsVariant::Prepare(HlsSegment::PreloadType type)
{
    if (m_currentIndex >= 6) {
        for (long long i = 0; i < m_currentIndex - 5; ++i)
            m_segments[static_cast<size_t>(i)]->UnLoad();
    }
    if (m_type == Live) {
        // Never the segment at the cursor: the cursor would fall off the list's front.
        if (m_segments.size() >= kMaxLiveSegments && m_currentIndex > 0) {
            m_segments.erase(m_segments.begin());
            --m_currentIndex;
        }
        if (m_currentIndex >= static_cast<long long>(m_segments.size()) - 2)
            Update();
    }
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<long long>(m_segments.size())) {
        HlsSegment::PreloadType decision = type;
        const auto sinceSeek = Now() - m_lastSeek;
        if (m_type == Vod && sinceSeek < kSeekDirect)
            decision = HlsSegment::PreloadDirect;
        m_segments[static_cast<size_t>(m_currentIndex)]->PreLoad(m_sessionId, decision);
        return 0;
    }
    qDebug() << "dont know what to prepare";
    return 0;
}

int HlsVariant::SwitchTo(long long segmentNo)
{
    Clear();
    if (InitPlay() != 0)
        return -1;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i]->No() == segmentNo) {
            m_currentIndex = static_cast<long long>(i);
            return 0;
        }
    }
    // The segment the origin lists next: the cursor waits past the end, where the next
    // preparation's refresh brings it.
    if (m_type != Vod && !m_segments.empty() && segmentNo == m_segments.back()->No() + 1) {
        m_currentIndex = static_cast<long long>(m_segments.size());
        return 0;
    }
    return -1;
}

int HlsVariant::GetNextSegmentNo(long long &no) const
{
    if (GetCurrentSegmentNo(no) == 0)
        return 0;
    // A live list handed out to its end, as it is whenever the player keeps up with the origin:
    // the next one is the segment the origin has not listed yet.
    if (m_type == Vod || m_segments.empty() || m_currentIndex != static_cast<long long>(m_segments.size()))
        return -1;
    no = m_segments.back()->No() + 1;
    return 0;
}

int HlsVariant::GetCurrentSegmentNo(long long &no) const
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<long long>(m_segments.size())) {
        no = -1;
        return -1;
    }
    no = m_segments[static_cast<size_t>(m_currentIndex)]->No();
    return 0;
}

int HlsVariant::GetPreloadInfo(double &start, double &duration) const
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<long long>(m_segments.size()))
        return -1;
    start = 0;
    for (long long i = 0; i < m_currentIndex; ++i)
        start += m_segments[static_cast<size_t>(i)]->Duration();
    duration = m_segments[static_cast<size_t>(m_currentIndex)]->Duration();
    return 0;
}

} // namespace hlsproxy
