/*
 * Turns a channel's daily slot template into dated programmes and picks out those around an
 * instant. starts() puts one date's slots on the clock without end times, day() joins them with
 * the last programme of the date before and fills in the ends, and around() strings three such
 * days together for itself and programmeAt(). Rights gaps take a separate path, from minute pairs
 * on the channel to instants. Nothing is cached: each call rebuilds its lists, and every
 * programme's slot points into the data store, which must therefore outlive the results.
 */
#include "tools/devservice/epg.h"

namespace devservice {

std::vector<Programme> Epg::starts(const std::string &channel, const LocalDate &date) const
{
    std::vector<Programme> out;
    auto it = m_data.epg.find(channel);
    if (it == m_data.epg.end())
        return out;
    for (const EpgSlot &slot : it->second) {
        Programme p;
        // Slot minutes count from local midnight: 1170 becomes 19:30 on the date.
        p.start = zone::at(date, slot.minute / 60, slot.minute % 60);
        p.slot = &slot;
        // A programme swallowed by a spring-forward gap lands on the same instant as the
        // next one; the later slot is the one that really starts then.
        if (!out.empty() && p.start <= out.back().start)
            out.back() = p;
        else
            out.push_back(p);
    }
    return out;
}

std::vector<Programme> Epg::day(const std::string &channel, const LocalDate &date) const
{
    std::vector<Programme> list;
    const std::vector<Programme> own = starts(channel, date);
    const std::vector<Programme> before = starts(channel, zone::addDays(date, -1));
    // The day before's last programme belongs here too only while it runs past midnight: one
    // that ends there is the day before's alone, and listing it twice shows it on both days.
    if (!before.empty() && (own.empty() || own.front().start > zone::midnight(date)))
        list.push_back(before.back());
    for (const Programme &p : own) {
        if (!list.empty() && p.start <= list.back().start)
            list.back() = p;
        else
            list.push_back(p);
    }
    // Starts at 19:00, 19:30 and 23:00 get the ends 19:30, 23:00 and the next midnight. That
    // midnight comes from the next date, not from adding 86400 s, because a day with a clock
    // change lasts 23 or 25 hours.
    for (size_t i = 0; i < list.size(); ++i)
        list[i].end = i + 1 < list.size() ? list[i + 1].start : zone::midnight(zone::addDays(date, 1));
    return list;
}

bool Epg::served(const LocalDate &date, const LocalDate &today)
{
    const int offset = zone::daysBetween(today, date);
    return offset >= -kDaysBack && offset <= kDaysAhead;
}

std::vector<Programme> Epg::around(const std::string &channel, time_t t, int preNum, int sufNum) const
{
    const LocalDate today = zone::dateOf(t);
    std::vector<Programme> all;
    for (int d = -1; d <= 1; ++d)
        for (const Programme &p : day(channel, zone::addDays(today, d)))
            if (all.empty() || p.start > all.back().start)
                all.push_back(p);
    std::vector<Programme> out;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].start <= t && t < all[i].end) {
            // The comparison guards an unsigned subtraction: with i = 1 and preNum = 2 the list
            // starts at 0 instead of wrapping round.
            const size_t from = i >= static_cast<size_t>(preNum) ? i - preNum : 0;
            const size_t to = std::min(all.size(), i + 1 + static_cast<size_t>(sufNum));
            out.assign(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to));
            break;
        }
    }
    return out;
}

bool Epg::programmeAt(const std::string &channel, time_t t, Programme &out) const
{
    // With both counts 0 the list holds one programme at most; when it is empty, out is left
    // untouched.
    const std::vector<Programme> list = around(channel, t, 0, 0);
    if (list.empty())
        return false;
    out = list.front();
    return true;
}

std::vector<std::pair<time_t, time_t>> Epg::gaps(const Channel &channel, const LocalDate &date) const
{
    std::vector<std::pair<time_t, time_t>> out;
    // An end of 1440 or more has no hour on this date, so it becomes the next midnight: 1320 to
    // 1440 is 22:00 until midnight.
    for (const auto &gap : channel.rightsGaps)
        out.emplace_back(zone::at(date, gap.first / 60, gap.first % 60),
                         gap.second >= 24 * 60 ? zone::midnight(zone::addDays(date, 1))
                                               : zone::at(date, gap.second / 60, gap.second % 60));
    return out;
}

bool Epg::inGap(const Channel &channel, time_t t) const
{
    // gaps() lets no end pass the next midnight, so t's own date is the only one to look at. The
    // end itself is outside the gap.
    for (const auto &gap : gaps(channel, zone::dateOf(t)))
        if (gap.first <= t && t < gap.second)
            return true;
    return false;
}

} // namespace devservice
