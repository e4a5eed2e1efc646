#pragma once

#include "tools/devservice/clock.h"
#include "tools/devservice/datastore.h"

#include <ctime>
#include <string>
#include <vector>

namespace devservice {

struct Programme
{
    time_t start = 0;
    time_t end = 0;
    const EpgSlot *slot = nullptr;
};

// Programme days built from the daily templates in the process's time zone.
class Epg
{
public:
    static constexpr int kDaysBack = 7;
    static constexpr int kDaysAhead = 1;

    explicit Epg(const DataStore &data) : m_data(data) {}

    // The day's list starts with the programme on air at local midnight, which may have begun
    // the day before; each programme ends where the next begins and the last at the next local
    // midnight.
    std::vector<Programme> day(const std::string &channel, const LocalDate &date) const;
    // Whether a day lies in the served window around today.
    static bool served(const LocalDate &date, const LocalDate &today);
    // preNum programmes before the one on air at t, that one, and sufNum after it.
    std::vector<Programme> around(const std::string &channel, time_t t, int preNum, int sufNum) const;
    // The programme on air at t, or nullptr.
    bool programmeAt(const std::string &channel, time_t t, Programme &out) const;
    // The rights gaps of a day as instants.
    std::vector<std::pair<time_t, time_t>> gaps(const Channel &channel, const LocalDate &date) const;
    bool inGap(const Channel &channel, time_t t) const;

private:
    std::vector<Programme> starts(const std::string &channel, const LocalDate &date) const;

    const DataStore &m_data;
};

} // namespace devservice
