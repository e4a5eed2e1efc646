/*
 * Loads an origin playlist into a set of variants and keeps track of which one plays. InitPlaylist
 * turns the parser's records into variants, then InitDefaultVariant sorts and numbers them and
 * readies the chosen one for play. The other methods read or change that choice, so they need a
 * successful load first. A variant's index is its place in the bandwidth order, and a switch asks
 * for it by that number.
 */
#include "OrvaHlsProxy/hlsplaylist.h"

#include "Common/playlist/playlistsyntax.h"

#include "OrvaHlsProxy/cnumber.h"
#include "OrvaHlsProxy/m3u8parser.h"
#include "OrvaHlsProxy/proxymonitor.h"

#include <QDebug>
#include <algorithm>
#include <cstdlib>

namespace hlsproxy {

// Variants are appended to m_variants, so an object is loaded once; HlsProxy::StartProxy makes a
// new one for each start.
int HlsPlaylist::InitPlaylist(const Dic &params)
{
    const std::string address = params.get<std::string>("address", std::string());
    const std::string defaultVariant = params.get<std::string>("defaultVariant", std::string());
    const std::string sessionId = params.get<std::string>("sessionId", std::string());

    Dic info;
    std::vector<Dic> records;
    const int result = ParseM3U8(address, info, records);
    if (result != 0) {
        m_lastError = info.get<std::string>("message", std::string());
        m_notCarried = info.get<int>("notCarried", 0) != 0;
        qDebug() << QString::fromStdString(m_lastError);
        return result;
    }
    RecordCDNInfo(sessionId, info.get<std::string>("cdnsip", std::string()),
                  info.get<std::string>("cdncip", std::string()));

    if (info.get<int>("master", 0) != 0) {
        m_hasMasterStart = info.count("startOffset") != 0;
        m_masterStart = info.get<double>("startOffset", 0);
        for (const Dic &record : records) {
            m_variants.push_back(std::make_shared<HlsVariant>(record));
            if (m_hasMasterStart)
                m_variants.back()->SetMasterStart(m_masterStart);
        }
    } else {
        // Without a master the playlist itself becomes the single variant, and its records are
        // segments rather than variants.
        auto variant = std::make_shared<HlsVariant>(info);
        std::vector<HlsSegmentPtr> segments = HlsVariant::MakeSegments(records);
        variant->Append(segments);
        m_variants.push_back(variant);
    }
    for (const HlsVariantPtr &variant : m_variants)
        variant->SetSessionId(sessionId);
    return InitDefaultVariant(defaultVariant);
}

int HlsPlaylist::InitDefaultVariant(const std::string &defaultVariant)
{
    long long wanted = CLongLong(defaultVariant);
    // Without a usable number the variant listed last sets the target, so its bandwidth is read
    // before the sort moves it.
    if (wanted == 0)
        wanted = m_variants.empty() ? 0 : m_variants.back()->GetBandWidth();
    std::stable_sort(m_variants.begin(), m_variants.end(), [](const HlsVariantPtr &a, const HlsVariantPtr &b) {
        return a->GetBandWidth() < b->GetBandWidth();
    });
    if (m_variants.empty())
        return -1;
    // With bandwidths 800000 and 2000000 and 1400000 wanted, both distances are 600000 and index 0
    // stays chosen.
    size_t chosen = 0;
    for (size_t i = 0; i < m_variants.size(); ++i) {
        m_variants[i]->SetVariantIndex(static_cast<long long>(i));
        // Sorted ascending, so on equal distance the first (lower) one stays chosen.
        if (std::llabs(m_variants[i]->GetBandWidth() - wanted) < std::llabs(m_variants[chosen]->GetBandWidth() - wanted))
            chosen = i;
    }
    m_current = m_variants[chosen];
    if (m_current->InitPlay() != 0) {
        m_lastError = m_current->GetLastError();
        return -1;
    }
    return 0;
}

int HlsPlaylist::GetCurrentVariant(HlsVariantPtr &variant) const
{
    variant = m_current;
    return m_current ? 0 : -1;
}

int HlsPlaylist::GetVariantInfoList(std::vector<Dic> &list) const
{
    list.clear();
    for (const HlsVariantPtr &variant : m_variants) {
        Dic record;
        // The manager reads bandwidth and index back as long long, and Dic never converts, so
        // another kind here would reach it as 0.
        record.insert({"bandwidth", variant->GetBandWidth()});
        record.insert({"resolution", QString::fromStdString(variant->GetResolution())});
        record.insert({"index", variant->GetVariantIndex()});
        record.insert({"address", QString::fromStdString(variant->GetAddress())});
        list.push_back(std::move(record));
    }
    return 0;
}

int HlsPlaylist::SwitchVariant(const Dic &params)
{
    const int index = params.get<int>("newVariantIndex", -1);
    if (index < 0 || index >= static_cast<int>(m_variants.size()) || !m_current)
        return -1;
    const HlsVariantPtr &target = m_variants[static_cast<size_t>(index)];
    if (target == m_current)
        return 0;
    long long switchPoint = -1;
    if (m_current->GetNextSegmentNo(switchPoint) != 0)
        return -1;
    // m_current changes after the target has accepted the sequence number, so a failed switch
    // leaves the old variant playing.
    if (target->SwitchTo(switchPoint) != 0)
        return -1;
    m_current = target;
    return 0;
}

unsigned long long HlsPlaylist::StartPosition() const
{
    // The master's offset is the fallback. GetStartOffset stands first in the test so that it runs
    // even when the master gave one.
    double offset = m_masterStart;
    if (!m_current || !(m_current->GetStartOffset(offset) || m_hasMasterStart))
        return 0;
    const double duration = m_current->GetDuration();
    // For a duration of 60 s the cap below is 59999 ms; for 0 it is -1, which max raises to 0
    // before the unsigned cast.
    const double from = playlistsyntax::startPosition(offset, duration) * 1000.0;
    // An offset at the very end starts the last segment.
    return static_cast<unsigned long long>(std::max(0.0, std::min(from, duration * 1000.0 - 1.0)));
}

} // namespace hlsproxy
