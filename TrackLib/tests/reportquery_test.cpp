/*
 * Checks the exact text of the report addresses, then the small values that go with them: time
 * zone, random number and CPU model. Two address forms collect pairs in a CDealHttpData and encode
 * them as one block, while the lifecycle form encodes value by value in a LifecycleBlock. Whole
 * strings are compared, so parameter order and empty parameters count too.
 */
#include "Common/net/cdealhttpdata.h"
#include "TestKit/scopedtimezone.h"
#include "TrackLib/reportquery.h"
#include "TrackLib/usersysinfo.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

CDealHttpData withPairs(const std::vector<std::pair<std::string, std::string>> &pairs)
{
    CDealHttpData data("http://collector.example/play.1.2", 1);
    for (const auto &pair : pairs)
        data.putData(pair.first, pair.second);
    return data;
}

} // namespace

// Pairs are joined first and the result is encoded as a whole: b=2 and a=1 become a=1&b=2, then
// a%3D1%26b%3D2. The visitor id is encoded on its own.
TEST(ReportQuery, GokeyForm)
{
    const struct {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string query;
    } cases[] = {
        {{{"b", "2"}, {"a", "1"}}, "gokey=a%3D1%26b%3D2&logtype=2&cna=visitor01"},
        {{}, "gokey=&logtype=2&cna=visitor01"},
        // Ascending byte order: upper-case keys first; a key put twice keeps its last value.
        {{{"b", "x"}, {"app_ver", "1"}, {"P2PStyle", "T"}, {"b", "y"}},
         "gokey=P2PStyle%3DT%26app_ver%3D1%26b%3Dy&logtype=2&cna=visitor01"},
        // A value can never open a parameter of the outer query.
        {{{"title", "a&b=c"}}, "gokey=title%3Da%26b%3Dc&logtype=2&cna=visitor01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reportquery::gokeyAddress(withPairs(c.pairs), "visitor01"),
                  "http://collector.example/play.1.2?" + c.query);
    EXPECT_EQ(reportquery::gokeyAddress(withPairs({}), "v&x=1"),
              "http://collector.example/play.1.2?gokey=&logtype=2&cna=v%26x%3D1");
}

// Pairs are sorted here as well, so item precedes path although it was put second; a space becomes
// %20, not a plus sign.
TEST(ReportQuery, ClickForm)
{
    EXPECT_EQ(reportquery::clickAddress(withPairs({{"path", "a-b-"}, {"item", "x y"}})),
              "http://collector.example/play.1.2?gmkey=&gokey=item%3Dx%20y%26path%3Da-b-");
}

TEST(ReportQuery, LifecycleFormEncodesEveryValueAndKeepsTheLayout)
{
    // The block keeps call order and its separators stay bare, so each value must be encoded as it
    // is added: left raw, "1&act=x" would open an act parameter. An empty word still leaves its
    // place, hence the double &.
    reportquery::LifecycleBlock block;
    block.pair("playScene", "orvapc").pair("scr", "1x2").words({"aplus", ""}).pair("p", "1");
    block.pair("app_ver", "1&act=x").words({"lver"}).pair("appkey", "k=1");
    EXPECT_EQ(block.text(), "playScene=orvapc&scr=1x2&aplus&&p=1&app_ver=1%26act%3Dx&lver&appkey=k%3D1");
    EXPECT_EQ(reportquery::lifecycleAddress("http://c/v.gif", "vis", "a.b", "", "", block),
              "http://c/v.gif?gmkey=EXP&logtype=1&cna=vis&spm-cnt=a.b&pre=&title=&gokey=" + block.text());
    EXPECT_EQ(reportquery::lifecycleAddress("http://c/v.gif", "v&1", "p=2", "from&x", "t=1", reportquery::LifecycleBlock()),
              "http://c/v.gif?gmkey=EXP&logtype=1&cna=v%261&spm-cnt=p%3D2&pre=from%26x&title=t%3D1&gokey=");
}

// Half hours are cut toward zero, not rounded down: +5:30 gives 5 and -3:30 gives -3. Etc/GMT
// names carry the reversed sign, so Etc/GMT+4 is -4.
TEST(ReportQuery, TimeZoneInWholeHoursTowardZero)
{
    const std::pair<const char *, const char *> cases[] = {
        {"UTC", "0"}, {"Asia/Shanghai", "8"}, {"Asia/Kolkata", "5"}, {"America/St_Johns", "-3"}, {"Etc/GMT+4", "-4"}};
    for (const auto &c : cases) {
        testkit::ScopedTimeZone zone(c.first);
        // St. John's keeps -3:30 only outside summer time; the case stands for a half-hour zone.
        if (std::string(c.first) == "America/St_Johns" && QDateTime::currentDateTime().isDaylightTime())
            continue;
        EXPECT_EQ(reportquery::timeZoneHours(), c.second) << c.first;
    }
}

TEST(ReportQuery, RandomNumberIsAnUnsigned32BitValue)
{
    std::set<uint64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        // Held in 64 bits so that a result above the 32-bit range reaches the check untruncated.
        const uint64_t value = CreateRandomNumber();
        ASSERT_LE(value, 4294967295ull);
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 1900u);
}

// The "model" line comes before "model name" in the sample, so matching on the shorter prefix
// would return 85.
TEST(UserSysInfo, CpuModelIsTheFirstModelNameLine)
{
    const QByteArray cpuinfo = "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
                               "model name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\nprocessor\t: 1\n"
                               "model name\t: Second\n";
    EXPECT_EQ(UserSysInfo::cpuModelFrom(cpuinfo), "Intel(R) Xeon(R) CPU @ 2.00GHz");
    EXPECT_EQ(UserSysInfo::cpuModelFrom("processor\t: 0\nmodel\t\t: 85\n"), QString());
    EXPECT_EQ(UserSysInfo::cpuModelFrom(""), QString());
    UserSysInfo info;
    EXPECT_EQ(info.getMemInfo(), QString());
    EXPECT_EQ(info.getSysMinorVersion(), QString());
}
