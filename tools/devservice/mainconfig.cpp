#include "tools/devservice/mainconfig.h"

namespace devservice {

namespace {

bool isKnob(const std::string &key)
{
    return key.rfind("dev.", 0) == 0;
}

// "HH:MM-HH:MM" becomes today's window "yyyy/MM/dd/hh:mm,yyyy/MM/dd/hh:mm".
std::string datedWindow(const std::string &window, time_t now)
{
    const int from = window.size() == 11 ? parseClock(window.substr(0, 5)) : -1;
    const int to = from >= 0 ? parseClock(window.substr(6)) : -1;
    if (to < 0)
        return window;
    const LocalDate today = zone::dateOf(now);
    const time_t a = zone::at(today, from / 60, from % 60);
    const time_t b = zone::at(today, to / 60, to % 60);
    return zone::format(a, "%Y/%m/%d/%H:%M") + "," + zone::format(b, "%Y/%m/%d/%H:%M");
}

} // namespace

JObject MainConfig::document(const std::string &origin, time_t now) const
{
    JObject main = newObject();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto &item : *m_data.mainTemplate) {
        auto o = m_overrides.find(item.first);
        if (o != m_overrides.end())
            continue;
        std::string value = fillOrigin(item.second.convert<std::string>(), origin);
        if (item.first == "red_packet")
            value = datedWindow(value, now);
        main->set(item.first, value);
    }
    for (const auto &r : m_runValues)
        if (!m_overrides.count(r.first))
            main->set(r.first, r.second);
    for (const auto &o : m_overrides)
        if (o.second && !isKnob(o.first))
            main->set(o.first, *o.second);
    JObject data = newObject();
    data->set("main", main);
    for (const char *list : {"http_domain_list", "https_domain_list", "http_addr_list", "https_addr_list"})
        data->set(list, newObject());
    JObject doc = newObject();
    doc->set("data", data);
    return doc;
}

void MainConfig::set(const std::string &key, const std::optional<std::string> &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides[key] = value;
}

std::string MainConfig::knob(const std::string &key, const std::string &fallback) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_overrides.find(key);
    return it != m_overrides.end() && it->second ? *it->second : fallback;
}

void MainConfig::setRunValue(const std::string &key, const std::string &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_runValues[key] = value;
}

void MainConfig::chooseRoad(const std::string &road)
{
    // The client plays through its HLS cache when the media kind's cache switch is on, through
    // the proxy child when the proxy switch is on as well, and straight from the address otherwise.
    const std::string cache = road == "direct" ? "false" : "true";
    setRunValue("live_cache_enable", cache);
    setRunValue("vod_cache_enable", cache);
    setRunValue("isUseHlsProxy202207", road == "proxy" ? "1" : "0");
}

void MainConfig::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides.clear();
}

} // namespace devservice
