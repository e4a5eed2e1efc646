#pragma once

#include "OrvaHlsProxy/dic.h"
#include "OrvaHlsProxy/hlsvariant.h"

#include <string>
#include <vector>

namespace hlsproxy {

// A play session's stream: its variants sorted by bandwidth and the one being played.
class HlsPlaylist
{
public:
    // "address", "defaultVariant" and "sessionId".
    int InitPlaylist(const Dic &params);
    int InitDefaultVariant(const std::string &defaultVariant);
    int GetCurrentVariant(HlsVariantPtr &variant) const;
    int GetVariantInfoList(std::vector<Dic> &list) const;
    // "newVariantIndex"; the position, by media sequence number, is kept.
    int SwitchVariant(const Dic &params);

    const std::string &GetLastError() const { return m_lastError; }
    const std::vector<HlsVariantPtr> &Variants() const { return m_variants; }

private:
    std::vector<HlsVariantPtr> m_variants;
    HlsVariantPtr m_current;
    std::string m_lastError;
};

} // namespace hlsproxy
