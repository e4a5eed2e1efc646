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
    // The stream was refused for what the proxy does not carry, not for a fault.
    bool NotCarried() const { return m_notCarried; }
    const std::vector<HlsVariantPtr> &Variants() const { return m_variants; }
    // Where the session starts when no position is asked for, ms: what EXT-X-START of the
    // current variant's playlist, else of the master, asks for; 0 without either.
    unsigned long long StartPosition() const;

private:
    std::vector<HlsVariantPtr> m_variants;
    HlsVariantPtr m_current;
    std::string m_lastError;
    bool m_notCarried = false;
    bool m_hasMasterStart = false;
    double m_masterStart = 0; // seconds
};

} // namespace hlsproxy
