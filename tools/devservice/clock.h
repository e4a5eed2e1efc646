#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>

namespace devservice {

// Server time = machine time + an offset that tests move.
class Clock
{
public:
    explicit Clock(int64_t offsetSeconds = 0) : m_offsetMs(offsetSeconds * 1000) {}
    int64_t nowMs() const;
    int64_t nowSeconds() const { return nowMs() / 1000; }
    void setOffsetSeconds(double seconds) { m_offsetMs = static_cast<int64_t>(seconds * 1000.0); }
    double offsetSeconds() const { return static_cast<double>(m_offsetMs.load()) / 1000.0; }

private:
    std::atomic<int64_t> m_offsetMs;
};

// Calendar days in the process's time zone (set once from --tz through TZ).
struct LocalDate
{
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const LocalDate &o) const { return year == o.year && month == o.month && day == o.day; }
    bool operator<(const LocalDate &o) const;
};

namespace zone {

// Selects the zone for every later call; an empty name keeps the machine's zone.
void use(const std::string &name);
LocalDate dateOf(time_t t);
LocalDate addDays(const LocalDate &date, int days);
int daysBetween(const LocalDate &from, const LocalDate &to);
// The instant of a local wall time; a time skipped by a daylight-saving change moves to the
// next wall time that exists.
time_t at(const LocalDate &date, int hour, int minute);
time_t midnight(const LocalDate &date);
// strftime in the zone.
std::string format(time_t t, const char *pattern);
// "yyyy/MM/dd" as it appears in addresses; false when the text is not a date.
bool parseDate(const std::string &text, LocalDate &date);

} // namespace zone

} // namespace devservice
