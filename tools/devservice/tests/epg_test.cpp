// Programme days and rights periods in different zones, daylight-saving days included.
#include "tools/devservice/epg.h"
#include "tools/devservice/tests/testservice.h"

#include <gtest/gtest.h>

using namespace devservice;

namespace {

// Switches the zone of the whole process for one scope. The destructor puts it back even when a
// failed ASSERT leaves the test early, so later tests do not run in the wrong zone.
class ZoneGuard
{
public:
    explicit ZoneGuard(const char *name)
    {
        const char *old = getenv("TZ");
        // An unset TZ and an empty one mean different things to the C library, so m_had remembers
        // which it was. The value is copied because getenv()'s pointer may not outlast a change of
        // the environment.
        m_had = old != nullptr;
        m_old = old ? old : "";
        zone::use(name);
    }
    ~ZoneGuard()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read the restored TZ again.
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

class EpgTest : public devtest::ServiceTest
{
};

// Month and day are padded to two digits, as in "/api/getEPG/ketu1/2026/06/01".
std::string dayPath(const char *channel, const LocalDate &d)
{
    char text[64];
    std::snprintf(text, sizeof text, "/api/getEPG/%s/%04d/%02d/%02d", channel, d.year, d.month, d.day);
    return text;
}

TEST_F(EpgTest, ServesSevenDaysBackAndOneAheadAndStartsWithTheProgrammeOnAirAtMidnight)
{
    const LocalDate today = zone::dateOf(static_cast<time_t>(service->clock.nowSeconds()));
    // The range is probed on both sides of each end: -7 and 1 are served, -8 and 2 are not. ketu3
    // has rows of its own because its titles are written differently.
    const struct
    {
        int offset;
        const char *channel;
        int code;
    } cases[] = {{-7, "ketu1", 200}, {0, "ketu1", 200}, {1, "ketu5", 200}, {-8, "ketu1", 204}, {2, "ketu1", 204},
                 {0, "ketu3", 200}, {-8, "ketu3", 204}};
    for (const auto &c : cases) {
        const LocalDate day = zone::addDays(today, c.offset);
        SCOPED_TRACE(dayPath(c.channel, day));
        const devtest::Response r = devtest::get(port(), dayPath(c.channel, day));
        // A day out of range is still HTTP 200; the refusal is the 204 in the body's code, and the
        // EPG list is then left out.
        ASSERT_EQ(r.status, 200);
        const JObject o = r.object();
        ASSERT_TRUE(o->get("code").isInteger());
        EXPECT_EQ(o->getValue<int>("code"), c.code);
        if (c.code != 200) {
            EXPECT_FALSE(o->has("EPG"));
            continue;
        }
        const JArray list = o->getArray("EPG");
        ASSERT_GT(list->size(), 0u);
        const JObject first = list->getObject(0);
        // The times are sent as JSON strings, so they go through std::stoll() before they are
        // compared.
        ASSERT_TRUE(first->get("startTime").isString());
        ASSERT_TRUE(first->get("endTime").isString());
        // The programme on air at midnight opens the day.
        EXPECT_LE(std::stoll(first->getValue<std::string>("startTime")), zone::midnight(day));
        EXPECT_GT(std::stoll(first->getValue<std::string>("endTime")), zone::midnight(day));
        const std::string title = first->getValue<std::string>("title");
        // ketu3's titles may hold nothing but upper-case hex digits and "%", so one unencoded
        // letter such as "k" fails. The other channels send plain titles.
        if (std::string(c.channel) == "ketu3")
            EXPECT_EQ(title.find_first_not_of("ABCDEF0123456789%"), std::string::npos) << title;
        else
            EXPECT_EQ(title.find('%'), std::string::npos) << title;
    }
}

TEST_F(EpgTest, DaylightSavingDaysTileFromTheProgrammeOnAirAtMidnightToTheNextMidnight)
{
    ZoneGuard zoneGuard("Europe/Berlin");
    // Without its 00:00 programme, Ketu-1's day opens with the day before's 23:00 one, which
    // then runs until 01:00.
    DataStore lateStart = service->data;
    // lateStart is a copy, so the data of the running service keeps its first programme. The erase
    // has to come before lateEpg is built.
    lateStart.epg["ketu1"].erase(lateStart.epg["ketu1"].begin());
    const Epg lateEpg(lateStart);
    // ketu1 has a programme each hour and ketu3 one each half hour. The missing spring hour leaves
    // 24 - 1 = 23 and 48 - 2 = 46; the repeated autumn hour changes no count. In the late-start
    // rows one programme carried over joins the 23 left after the erase.
    const struct
    {
        const Epg *epg;
        LocalDate day;
        const char *channel;
        size_t programmes;
        bool fromTheDayBefore;
    } cases[] = {
        {&service->epg, {2026, 3, 29}, "ketu1", 23, false}, // 02:00 does not exist: that programme starts at 03:00 and replaces nothing
        {&service->epg, {2026, 3, 29}, "ketu3", 46, false}, // 02:00 and 02:30 are swallowed by the 03:00 programme
        {&service->epg, {2026, 10, 25}, "ketu1", 24, false},
        {&service->epg, {2026, 10, 25}, "ketu3", 48, false},
        {&service->epg, {2026, 6, 1}, "ketu5", 24, false},
        {&lateEpg, {2026, 6, 1}, "ketu1", 1 + 23, true},
        {&lateEpg, {2026, 10, 25}, "ketu1", 1 + 23, true}, // the hour repeated at 02:00 adds no programme
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.day.month) + "/" + std::to_string(c.day.day)
                     + (c.fromTheDayBefore ? " late start" : ""));
        const std::vector<Programme> list = c.epg->day(c.channel, c.day);
        ASSERT_EQ(list.size(), c.programmes);
        if (c.fromTheDayBefore) {
            // The carried-over programme keeps its real start at 23:00; it is not cut to midnight.
            EXPECT_EQ(list.front().start, zone::at(zone::addDays(c.day, -1), 23, 0));
            EXPECT_EQ(list.front().end, zone::at(c.day, 1, 0));
        } else {
            EXPECT_EQ(list.front().start, zone::midnight(c.day));
        }
        // Strictly rising starts, with each end equal to the next start, rule out gaps, overlaps
        // and programmes of no length. Two programmes moved to the same 03:00 would fail here.
        for (size_t i = 1; i < list.size(); ++i) {
            EXPECT_GT(list[i].start, list[i - 1].start) << i;
            EXPECT_EQ(list[i - 1].end, list[i].start) << i;
        }
        EXPECT_EQ(list.back().end, zone::midnight(zone::addDays(c.day, 1)));
    }
    // The spring day is 23 hours long, the autumn day 25.
    EXPECT_EQ(zone::midnight({2026, 3, 30}) - zone::midnight({2026, 3, 29}), 23 * 3600);
    EXPECT_EQ(zone::midnight({2026, 10, 26}) - zone::midnight({2026, 10, 25}), 25 * 3600);
    // A time inside the skipped hour becomes the first moment after the jump: 02:30 gives 03:00,
    // not 03:30.
    EXPECT_EQ(zone::at({2026, 3, 29}, 2, 30), zone::at({2026, 3, 29}, 3, 0));
}

TEST_F(EpgTest, RightsPeriodsListTheDailyGapOfKetu5Only)
{
    const LocalDate today = zone::dateOf(static_cast<time_t>(service->clock.nowSeconds()));
    char path[64];
    std::snprintf(path, sizeof path, "/epg/ctlist/%04d/%02d/%02d/", today.year, today.month, today.day);
    const JObject ketu5 = devtest::get(port(), std::string(path) + "ketu5.json").object();
    EXPECT_EQ(ketu5->getValue<std::string>("c"), "ketu5");
    const JArray ct = ketu5->getArray("ct");
    ASSERT_EQ(ct->size(), 1u);
    // The times are JSON numbers here, unlike the strings of the programme list.
    ASSERT_TRUE(ct->getObject(0)->get("startTime").isInteger());
    ASSERT_TRUE(ct->getObject(0)->get("endTime").isInteger());
    EXPECT_EQ(ct->getObject(0)->getValue<int64_t>("startTime"), zone::at(today, 20, 0));
    EXPECT_EQ(ct->getObject(0)->getValue<int64_t>("endTime"), zone::at(today, 22, 0));
    // A channel without a gap gets an empty list, while an unknown channel gets 404.
    EXPECT_EQ(devtest::get(port(), std::string(path) + "ketu1.json").object()->getArray("ct")->size(), 0u);
    EXPECT_EQ(devtest::get(port(), std::string(path) + "nochannel.json").status, 404);
}

TEST_F(EpgTest, ScopeGuideHoldsTheProgrammeOnAirAndItsNeighbours)
{
    const JObject o = devtest::get(port(), "/epg/getScopeEpg?c=ketu1&preNum=2&sufNum=2&serviceId=roveda").object();
    EXPECT_EQ(o->getValue<int>("code"), 200);
    const JArray list = o->getArray("EPG");
    // Two before, the one on air and two after make five, so the one on air is at index 2. The
    // count must hold at any hour, so close to midnight the neighbours come from the adjoining
    // day.
    ASSERT_EQ(list->size(), 5u);
    const int64_t now = service->clock.nowSeconds();
    const JObject onAir = list->getObject(2);
    EXPECT_LE(std::stoll(onAir->getValue<std::string>("startTime")), now);
    EXPECT_GT(std::stoll(onAir->getValue<std::string>("endTime")), now);
}

} // namespace
