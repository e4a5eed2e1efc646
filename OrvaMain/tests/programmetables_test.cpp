// The EPG, time-shift and rights tables of the media data model, its date helpers and the
// red-packet windows.
#include "OrvaMain/tests/mediadatafixture.h"
#include "TestKit/signalwait.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace {

using namespace mediadatatest;

// 2023-11-14 00:00 UTC, the day of the fixture's clock; the zone is UTC.
constexpr qint64 kDay = 1699920000;

// The static outlives each test, so a time set by one test would reach the next; SetUp() puts it
// back. Handing out a reference lets a test move the clock by plain assignment.
qint64 &clockSeconds()
{
    static qint64 seconds = kNowSeconds;
    return seconds;
}
// The clock hook gets a plain function pointer, which can carry no state of its own, so the time
// comes from clockSeconds(). Seconds become milliseconds here.
qint64 movableClock()
{
    return clockSeconds() * 1000;
}

QString programmes(const QJsonArray &list)
{
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
// Start and end are seconds counted from the midnight of the list's day, not epoch seconds: 84600
// is 23:30. An end above 86400 runs into the next day, and a negative start lies in the day
// before.
QJsonObject programme(const char *title, int start, int end)
{
    return QJsonObject{{"programTitle", title}, {"programStartTime", start}, {"programEndTime", end}};
}
// The day's midnight follows the channel name with no separator, so ketu1 on kDay is stored under
// ketu11699920000.
std::string key(const char *channel, qint64 day)
{
    return std::string(channel) + std::to_string(day);
}

class ProgrammeTablesTest : public MediaDataTest
{
protected:
    // The current channel matters because getProgramTimeInfo() is given only the day; the lists
    // stored below are found under ketu1 plus that day.
    void SetUp() override
    {
        MediaDataTest::SetUp();
        clockSeconds() = kNowSeconds;
        comnettool_testing::setLocalClock(&movableClock);
        media.setCurrentChannel("ketu1");
    }
    void store(qint64 day, const QJsonArray &list)
    {
        media.setTimeShiftData(key("ketu1", day), programmes(list).toStdString());
    }
    // QMap walks its keys in order, and a pair compares its first number before its second, so the
    // strings come out by start and then by end.
    static QStringList titles(const QMap<QPair<int, int>, QString> &table)
    {
        QStringList found;
        for (auto it = table.begin(); it != table.end(); ++it)
            found << QString("%1-%2 %3").arg(it.key().first).arg(it.key().second).arg(it.value());
        return found;
    }
};

TEST_F(ProgrammeTablesTest, UnknownDayGivesAnEmptyTable)
{
    EXPECT_TRUE(media.getProgramTimeInfo(std::to_string(kDay)).isEmpty());
    // A stored text that is not JSON gives the same empty table as a day with nothing stored.
    media.setTimeShiftData(key("ketu1", kDay), "not json");
    EXPECT_TRUE(media.getProgramTimeInfo(std::to_string(kDay)).isEmpty());
}

TEST_F(ProgrammeTablesTest, TableIsBuiltInOrderFromCompleteEntries)
{
    // The entries go in out of order. Short and Early both start at 0, so their ends, 1800 and
    // 3600, decide between them; the entry without an end is left out.
    store(kDay, {programme("Late", 80000, 86400), programme("Early", 0, 3600), programme("Short", 0, 1800),
                 QJsonObject{{"programTitle", "No end"}, {"programStartTime", 5}}});
    EXPECT_EQ(titles(media.getProgramTimeInfo(std::to_string(kDay))),
              (QStringList{"0-1800 Short", "0-3600 Early", "80000-86400 Late"}));
}

TEST_F(ProgrammeTablesTest, AnotherDayGivesThatDaysTable)
{
    store(kDay, {programme("Today", 0, 3600)});
    store(kDay + 86400, {programme("Tomorrow", 0, 3600)});
    EXPECT_EQ(titles(media.getProgramTimeInfo(std::to_string(kDay))), QStringList{"0-3600 Today"});
    EXPECT_EQ(titles(media.getProgramTimeInfo(std::to_string(kDay + 86400))), QStringList{"0-3600 Tomorrow"});
    // The same day again is not rebuilt, even when its stored list changed meanwhile.
    store(kDay + 86400, {programme("Changed", 0, 3600)});
    EXPECT_EQ(titles(media.getProgramTimeInfo(std::to_string(kDay + 86400))), QStringList{"0-3600 Tomorrow"});
    // Clearing the built table leaves the stored list alone, so the next lookup reads it again and
    // finds Changed.
    media.clearProgramTimeInfo();
    EXPECT_EQ(titles(media.getProgramTimeInfo(std::to_string(kDay + 86400))), QStringList{"0-3600 Changed"});
    // The reset goes further than the clear: the built table and the stored texts of both days are
    // gone.
    media.resetTimeShiftData();
    EXPECT_TRUE(media.getProgramTimeInfo(std::to_string(kDay + 86400)).isEmpty());
    EXPECT_EQ(media.getTimeShiftData(QString::fromStdString(key("ketu1", kDay))), "");
}

// A programme that crosses midnight stands in two lists. Night starts at 84600 and ends at 88200;
// less 86400, that is -1800 to 1800 in the next day's list, where Spill has those times. The next
// day's own Night starts a whole day later than the booked time and stays unmarked.
TEST_F(ProgrammeTablesTest, BookingAtHalfPastElevenMarksBothDaysLists)
{
    store(kDay, {programme("Morning", 3600, 7200), programme("Night", 84600, 88200)});
    store(kDay + 86400, {programme("Spill", -1800, 1800), programme("Night", 84600, 88200)});
    media.refreshLiveBookStatus(QString::number(kDay + 84600), "ketu1", true);
    // QJsonObject writes its keys in alphabetical order, which puts isBook first and makes a
    // comparison of the whole text possible.
    EXPECT_EQ(media.getTimeShiftData(QString::fromStdString(key("ketu1", kDay))),
              R"([{"programEndTime":7200,"programStartTime":3600,"programTitle":"Morning"},)"
              R"({"isBook":"1","programEndTime":88200,"programStartTime":84600,"programTitle":"Night"}])");
    EXPECT_EQ(media.getTimeShiftData(QString::fromStdString(key("ketu1", kDay + 86400))),
              R"([{"isBook":"1","programEndTime":1800,"programStartTime":-1800,"programTitle":"Spill"},)"
              R"({"programEndTime":88200,"programStartTime":84600,"programTitle":"Night"}])");
    // Cancelling writes isBook as "0"; the field is not removed.
    media.refreshLiveBookStatus(QString::number(kDay + 84600), "ketu1", false);
    EXPECT_TRUE(media.getTimeShiftData(QString::fromStdString(key("ketu1", kDay + 86400))).contains(R"("isBook":"0")"));
}

// The next day's list is readable and holds a matching entry, yet it stays unmarked, because the
// booked day's own list has to parse first.
TEST_F(ProgrammeTablesTest, UnreadableFirstDayStopsTheBooking)
{
    media.setTimeShiftData(key("ketu1", kDay), "[broken");
    store(kDay + 86400, {programme("Spill", -1800, 1800)});
    media.refreshLiveBookStatus(QString::number(kDay + 84600), "ketu1", true);
    EXPECT_FALSE(media.getTimeShiftData(QString::fromStdString(key("ketu1", kDay + 86400))).contains("isBook"));
}

TEST_F(ProgrammeTablesTest, SmallTables)
{
    // The first text stored for a channel is kept, and a later one does not replace it.
    media.setChannelWeekInfo("ketu1", "first");
    media.setChannelWeekInfo("ketu1", "second");
    EXPECT_EQ(media.getChannelWeekInfo("ketu1"), "first");
    EXPECT_EQ(media.getChannelWeekInfo("ketu2"), "");

    // -1 means that no flag is known for the channel. An empty channel name is not stored, so it
    // still reads -1 after the call.
    EXPECT_EQ(media.getChannelVipFlag("ketu1"), -1);
    media.setChannelVipFlat("ketu1", 1);
    media.setChannelVipFlat("", 1);
    EXPECT_EQ(media.getChannelVipFlag("ketu1"), 1);
    EXPECT_EQ(media.getChannelVipFlag(""), -1);

    // An empty flag is turned into "0", so readers get a number in text form.
    media.setCurrMediaVipFlag("");
    EXPECT_EQ(media.getCurrMediaVipFlag(), "0");
    media.setCurrMediaVipFlag("2");
    EXPECT_EQ(media.getCurrMediaVipFlag(), "2");

    media.setTimeCheckCopyright("", QJsonArray{1});
    media.setTimeCheckCopyright("ketu1", QJsonArray{1, 2});
    EXPECT_EQ(media.getTimeCheckCopyright("ketu1").size(), 2);
    EXPECT_TRUE(media.getTimeCheckCopyright("").isEmpty());
    media.clearTimeCheckCopyright();
    EXPECT_TRUE(media.getTimeCheckCopyright("ketu1").isEmpty());

    media.setTimeShiftData("", "x");
    media.setTimeShiftData("k", "");
    EXPECT_EQ(media.getTimeShiftData("k"), "");
}

// 2208988800 is above 2147483647, the largest signed 32-bit value, so a step through a 32-bit int
// would change these results.
TEST_F(ProgrammeTablesTest, DatesAndTimesPast2038StayWhole)
{
    constexpr qint64 k2040 = 2208988800; // 2040-01-01 00:00 UTC
    EXPECT_EQ(media.getOneDayZeroSecond(k2040 + 3600), k2040);
    media.setCurrentProgramBeginEndTime(k2040, k2040 + 1800);
    EXPECT_EQ(media.getCurrentProgramBeginTime(), k2040);
    EXPECT_EQ(media.getCurrentProgramEndTime(), k2040 + 1800);
    EXPECT_EQ(media.getCurrentDateOfSeconds(), kDay);
    EXPECT_EQ(media.getMonthAndDay(1709640000), "3月5日"); // 2024-03-05
    EXPECT_EQ(media.getMonthAndDay(1702468800), "12月13日");
    EXPECT_EQ(media.stringTimeToSecsSinceEpoch("2023-11-14 22:13:20", "yyyy-MM-dd hh:mm:ss"), "1700000000");
    // Text that does not match the format gives 4294967295, which is 2^32 - 1, and not an empty
    // string or "0".
    EXPECT_EQ(media.stringTimeToSecsSinceEpoch("yesterday", "yyyy-MM-dd"), "4294967295");
    EXPECT_EQ(media.getLookBackTimeInfo(), "startTime=0,endTime=0");
}

// The start time set here is announced from the event loop, together with the current channel, so
// the count is still 0 right after the request. The live start time needs no wait: its entry is
// read straight after the call and carries the clock's seconds.
TEST_F(ProgrammeTablesTest, ItemAnnouncements)
{
    QSignalSpy item(&media, &ComMediaData::sigVideoItemIdChanged);
    QSignalSpy status(&media, &ComMediaData::sigRefreshProgramItemStatus);
    media.reqCurPlayingItemId();
    media.setEpgVideoStartTime("1699999200");
    media.reqCurrentEpgVideoStartTime();
    EXPECT_EQ(status.count(), 0) << "announced after the current event";
    ASSERT_TRUE(testkit::waitForSignal(status, 1, 2000));
    EXPECT_EQ(status.at(0), (QList<QVariant>{"1699999200", "ketu1"}));
    media.reqLiveStartTime();
    EXPECT_EQ(status.at(1), (QList<QVariant>{QString::number(kNowSeconds), "ketu1"}));
    ASSERT_EQ(item.count(), 1);
    media.setCurrentChannel("");
    media.reqCurPlayingItemId();
    EXPECT_EQ(item.count(), 1);
}

// --- Red-packet windows ---

class RedPacketTest : public ProgrammeTablesTest
{
protected:
    // The setting holds two whole windows, an empty entry and an entry with a start but no end.
    // The 22:00 window is expected as number 2 below, so the empty entry takes no number.
    void SetUp() override
    {
        ProgrammeTablesTest::SetUp();
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document(
            {{"red_packet", "2023/11/14/20:00,2023/11/14/21:00;;2023/11/14/22:00,2023/11/14/23:00;2023/11/15/01:00"}})));
    }
    // The 59 seconds put the clock at the end of the minute. at(21, 0) is 21:00:59 and still
    // counts as inside the window that ends at 21:00, so the last minute belongs to it whole.
    void at(int hour, int minute) { clockSeconds() = kDay + hour * 3600 + minute * 60 + 59; }
    void allPopped(ComConfig *config)
    {
        for (auto set : {&ComConfig::setRedpacket_ketu1, &ComConfig::setRedpacket_ketu3,
                         &ComConfig::setRedpacket_ketu4y, &ComConfig::setRedpacket_ketu4o,
                         &ComConfig::setRedpacket_ketu4m})
            (config->*set)(true);
    }
    // Adding the five flags gives the number that are set: 5 after allPopped(), 0 once they are
    // cleared.
    static int poppedFlags(ComConfig *config)
    {
        return config->m_redpacketKetu1 + config->m_redpacketKetu3 + config->m_redpacketKetu4y
               + config->m_redpacketKetu4o + config->m_redpacketKetu4m;
    }
    // Whether a packet pops depends on the title, which names the channel, and on the media type,
    // so both are set anew for each channel.
    void playLive(ComMediaData &target, const char *title)
    {
        QJsonObject info = liveInfo();
        info.insert("title", QString::fromUtf8(title));
        target.clearMediaData();
        target.setMediaType(MediaVideoType_Live);
        target.setMediaInfoData(compact(info));
    }
};

// A quantum is the number of the window the clock is in, counted from 1, or 0 outside the windows.
// The flags are expected to clear when this number changes, whether a window is entered or left.
struct WindowCase
{
    int hour, minute, quantumBefore;
    bool inWindow;
    int quantumAfter;
    bool flagsCleared;
};

TEST_F(RedPacketTest, WindowsSetTheQuantumAndClearTheFlagsOnAChange)
{
    // At 22:00 a stored 0 becomes 2 and the flags clear, while a stored 2 stays and all five flags
    // remain. At 21:30 a stored 2 falls to 0, which clears them too.
    const std::vector<WindowCase> cases = {
        {22, 0, 0, true, 2, true},   {22, 0, 2, true, 2, false}, {21, 30, 2, false, 0, true},
        {20, 0, 0, true, 1, true},   {21, 0, 1, true, 1, false}, {23, 1, 1, false, 0, true},
    };
    ComConfig *config = ComConfig::instance();
    for (const WindowCase &c : cases) {
        SCOPED_TRACE(QString("%1:%2 from %3").arg(c.hour).arg(c.minute).arg(c.quantumBefore).toStdString());
        at(c.hour, c.minute);
        config->setCurrentTimequantum(c.quantumBefore);
        // All flags are set again before the check, so a sum of 0 can only come from the call
        // under test.
        allPopped(config);
        EXPECT_EQ(media.isPopRedPacketInTime(), c.inWindow);
        EXPECT_EQ(config->m_currentTimequantum, c.quantumAfter);
        EXPECT_EQ(poppedFlags(config), c.flagsCleared ? 0 : 5);
    }
}

TEST_F(RedPacketTest, EachChannelPopsOncePerWindowAcrossRestarts)
{
    const char *titles[] = {"Ketu-1 综合", "Ketu-3 综艺", "Ketu-4 中文国际(亚)", "Ketu-4 中文国际(欧)",
                            "Ketu-4 中文国际(美)"};
    at(22, 10);
    for (const char *title : titles) {
        playLive(media, title);
        // The first call answers true and marks the channel as popped, which is why the same
        // question two lines on gets false.
        EXPECT_TRUE(media.isPopRedPacket()) << title;
        EXPECT_TRUE(media.getPopRedPacketType());
        EXPECT_FALSE(media.isPopRedPacket()) << title;
    }
    playLive(media, "Ketu-2 财经");
    EXPECT_FALSE(media.isPopRedPacket()) << "not one of the five";

    // A new model object still finds the five channels popped, so the marks are not kept in
    // ComMediaData itself.
    restart();
    ComMediaData again;
    for (const char *title : titles) {
        playLive(again, title);
        EXPECT_FALSE(again.isPopRedPacket()) << title;
    }
    at(20, 5); // another window: all five pop again
    playLive(again, titles[0]);
    EXPECT_TRUE(again.isPopRedPacket());
}

// At 22:00 a look at the windows would move the number from 1 to 2. That it stays 1 shows the
// media type is tested before the windows are.
TEST_F(RedPacketTest, LookBackNeverPopsAndLeavesTheWindowsUnread)
{
    at(22, 0);
    ComConfig::instance()->setCurrentTimequantum(1);
    playLive(media, "Ketu-1 综合");
    media.setMediaType(MediaVideoType_LookBack);
    EXPECT_FALSE(media.isPopRedPacket());
    EXPECT_EQ(ComConfig::instance()->m_currentTimequantum, 1);
}

TEST_F(RedPacketTest, NoWindowsConfiguredChangesNothing)
{
    // This replaces the windows from SetUp(). With none configured the stored 2 stays, whereas a
    // time outside configured windows would reset it to 0.
    configtest::freshServerConfig();
    ComConfig::instance()->setCurrentTimequantum(2);
    EXPECT_FALSE(media.isPopRedPacketInTime());
    EXPECT_EQ(ComConfig::instance()->m_currentTimequantum, 2);
}

} // namespace
