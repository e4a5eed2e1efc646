#pragma once

#include "tools/devservice/clock.h"
#include "tools/devservice/datastore.h"

#include <map>
#include <mutex>
#include <optional>

namespace devservice {

// The served main configuration: the template of the data files with the origin filled in,
// the day's red-packet window, and what tests changed at run time. Keys beginning "dev."
// are knobs of the emulator and never served.
class MainConfig
{
public:
    explicit MainConfig(const DataStore &data) : m_data(data) {}

    JObject document(const std::string &origin, time_t now) const;
    // nullopt removes the key (also a template key).
    void set(const std::string &key, const std::optional<std::string> &value);
    std::string knob(const std::string &key, const std::string &fallback = {}) const;
    // A value known only once the run started (the CA file's address); kept across resets.
    void setRunValue(const std::string &key, const std::string &value);
    // The switches that choose the engine's road ("direct", "cache", "proxy"), kept across resets.
    void chooseRoad(const std::string &road);
    void reset();

private:
    const DataStore &m_data;
    mutable std::mutex m_mutex;
    std::map<std::string, std::optional<std::string>> m_overrides;
    std::map<std::string, std::string> m_runValues;
};

} // namespace devservice
