#include "tools/devservice/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace devservice {

int64_t Clock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + m_offsetMs.load();
}

bool LocalDate::operator<(const LocalDate &o) const
{
    if (year != o.year)
        return year < o.year;
    if (month != o.month)
        return month < o.month;
    return day < o.day;
}

namespace zone {

namespace {

bool wallTimeExists(const LocalDate &date, int hour, int minute, time_t &out)
{
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const time_t t = mktime(&tm);
    std::tm back{};
    localtime_r(&t, &back);
    out = t;
    return back.tm_year == date.year - 1900 && back.tm_mon == date.month - 1 && back.tm_mday == date.day
        && back.tm_hour == hour && back.tm_min == minute;
}

time_t civilDays(const LocalDate &d)
{
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    return timegm(&tm) / 86400;
}

} // namespace

void use(const std::string &name)
{
    if (!name.empty())
        setenv("TZ", name.c_str(), 1);
    tzset();
}

LocalDate dateOf(time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

LocalDate addDays(const LocalDate &date, int days)
{
    const time_t t = (civilDays(date) + days) * 86400;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int daysBetween(const LocalDate &from, const LocalDate &to)
{
    return static_cast<int>(civilDays(to) - civilDays(from));
}

time_t at(const LocalDate &date, int hour, int minute)
{
    time_t t = 0;
    // A wall time inside a spring-forward gap does not exist; the next minute that does is the
    // moment the clocks change.
    for (int step = 0; step < 24 * 60; ++step) {
        const int total = hour * 60 + minute + step;
        if (total >= 24 * 60)
            return midnight(addDays(date, 1));
        if (wallTimeExists(date, total / 60, total % 60, t)) {
            // A wall time that occurs twice (autumn) means its first occurrence.
            std::tm earlier{};
            const time_t candidate = t - 3600;
            localtime_r(&candidate, &earlier);
            if (earlier.tm_hour == total / 60 && earlier.tm_min == total % 60 && earlier.tm_mday == date.day)
                return candidate;
            return t;
        }
    }
    return t;
}

time_t midnight(const LocalDate &date)
{
    return at(date, 0, 0);
}

std::string format(time_t t, const char *pattern)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[64];
    const size_t n = strftime(buffer, sizeof buffer, pattern, &tm);
    return std::string(buffer, n);
}

bool parseDate(const std::string &text, LocalDate &date)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d/%2d/%2d%c", &y, &m, &d, &tail) != 3)
        return false;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    date = {y, m, d};
    return addDays(date, 0) == date;
}

} // namespace zone

} // namespace devservice
