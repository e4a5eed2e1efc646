// A column's month lists and the test for a video's neighbours, which walks into other months.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"

using namespace playlisttest;

namespace {

// Builds the video lists a column holds, so that each case can place a video first, last or in the
// middle.
class ColumnMonths : public PlaylistTest
{
protected:
    // Each entry has a videoId and nothing else, and the order of the arguments is the order of
    // the list. That order decides which video counts as first or last.
    static std::string listOf(std::initializer_list<const char *> ids)
    {
        QJsonArray items;
        for (const char *id : ids)
            items.append(QJsonObject{{"videoId", id}});
        return rewritten(items);
    }
};

// The two answers that steer the walk through other months: an empty page makes it go on to a
// further month, and a page with one video ends it with a neighbour found.
const QByteArray kEmptyPage = R"({"data":{"list":[]}})";
const QByteArray kOnePage = R"({"data":{"list":[{"guid":"V9"}]}})";

} // namespace

// 2000 is divisible by 400 and so has a 29 February, while 1900 is divisible by 100 only and has
// not. Months outside 1 to 12, here 0 and 13, give 31 rather than an error.
TEST(ColumnMonthDays, FollowTheGregorianCalendar)
{
    const struct
    {
        int year;
        int month;
        int days;
    } cases[] = {{2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2023, 4, 30},
                 {2023, 12, 31}, {2023, 13, 31}, {2023, 0, 31}, {2023, 1, 31}, {2023, 11, 30}};
    for (const auto &c : cases)
        EXPECT_EQ(CVideoOnPlayListColumn::GetDaysOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(ColumnMonths, MonthListsAreTheFirstPageOfTheColumn)
{
    serve(kSetListPath, kOnePage);
    CVideoOnPlayListColumn column;
    // A month text shorter than six characters gives "" and must not cost a request, which the
    // count after the loop confirms.
    for (const char *month : {"", "2", "201", "20190"}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(column.GetMonthVideoData("C1", month, 0), "");
    }
    EXPECT_EQ(server.requestCount(), 0);

    // The month is only a precondition: the query sent carries the column id with page 1 and size
    // 25, but no month. That is why the result equals the plain column call on the next line, and
    // page and size texts that are not numbers give the same list too.
    const std::string list = column.GetMonthVideoData("C1", "201905", 1);
    EXPECT_EQ(list, column.GetColumnVideoData("C1", 1, 25, 1));
    EXPECT_EQ(column.GetColumnVideoData("C1", "x", "y", 1, "z"), list);
    EXPECT_EQ(QString::fromLatin1(server.request(0).rawQuery), "id=C1&n=25&p=1&serviceId=roveda");
    EXPECT_EQ(parsedList(list).at(0).toObject().value("videoPosition"), QJsonValue(1));
}

TEST_F(ColumnMonths, NeighboursAreFoundInTheListOrInOtherMonths)
{
    // The lists run from newest to oldest, so "pre" looks towards later months and "next" towards
    // earlier ones. Only a video at an end of the month's list starts a walk; one in the middle is
    // answered from the list with no request.
    const struct
    {
        const char *name;
        std::string videos;
        std::string extra;
        std::string month;
        std::string newest;
        std::string oldest;
        // Served for every month the walk asks about, so a case has either videos in all other
        // months or in none.
        QByteArray reply;
        const char *videoId;
        bool result;
        int hasPre; // -1: left as the caller set it
        int hasNext;
        int requests;
        std::string preMonth;
        // A walk leaves the month it stopped at here, even one that does not exist. From December
        // the step up gives 201913 and from January the step down gives 201900, and neither is
        // asked for. With the newest date in June and a video of May, the walk ends at 201907, one
        // month past the bound.
        std::string nextMonth;
    } cases[] = {
        {"no list", "", "", "201905", "", "", kEmptyPage, "V1", true, 0, 1, 0, "", ""},
        {"in the middle", listOf({"V1", "V2", "V3", "V4", "V5"}), "", "201905", "", "", kEmptyPage, "V3", true, 1, 1, 0,
         "", ""},
        {"first in December", listOf({"V1", "V2"}), "", "201912", "", "", kEmptyPage, "V1", true, 0, 1, 0, "201913", ""},
        {"last in January", listOf({"V1", "V2"}), "", "201901", "", "", kEmptyPage, "V2", true, 1, 0, 0, "", "201900"},
        {"first in May, newest in June", listOf({"V1", "V2"}), "", "201905", "20190615", "", kEmptyPage, "V1", true, 0,
         1, 4, "201907", ""},
        {"first, the next month has videos", listOf({"V1", "V2"}), "", "201905", "", "", kOnePage, "V1", true, 1, 1, 1,
         "201906", ""},
        {"last in May, oldest in April", listOf({"V1", "V2"}), "", "201905", "", "20190410", kEmptyPage, "V2", true, 1,
         0, 4, "", "201903"},
        {"only video of December with no bounds", listOf({"V1"}), "", "201912", "", "", kEmptyPage, "V1", true, 0, 0,
         22, "201913", "201900"},
        {"month of four digits", listOf({"V1", "V2"}), "", "2019", "", "", kOnePage, "V1", false, -1, -1, 0, "", ""},
        {"month thirteen", listOf({"V1", "V2"}), "", "201913", "", "", kOnePage, "V1", false, -1, -1, 0, "", ""},
        {"no month", listOf({"V1", "V2"}), "", "", "", "", kOnePage, "V2", false, -1, -1, 0, "", ""},
        {"first of the extra list", listOf({"V1"}), listOf({"X1", "X2", "X3"}), "", "", "", kOnePage, "X1", true, 0, 1,
         0, "", ""},
        {"in neither list", listOf({"V1"}), listOf({"X1"}), "", "", "", kOnePage, "Z", true, -1, -1, 0, "", ""},
        {"no extra list", listOf({"V1"}), "", "", "", "", kOnePage, "Z", false, -1, -1, 0, "", ""},
        {"list is an object", R"({"videoId":"V1"})", "", "201905", "", "", kOnePage, "V1", false, -1, -1, 0, "", ""},
    };
    // The request counts fit two requests for each empty month. The lone December video is first
    // and last at once: upwards there is no month left, downwards November to January make eleven
    // months and 22 requests. May with its newest date in June covers June and July, hence 4. A
    // month with a video takes one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        serve(kSetListPath, c.reply);
        // A new column for each case, so that preMonth, nextMonth and preListText start without
        // anything from an earlier walk.
        CVideoOnPlayListColumn column;
        column.columnId = "C1";
        column.videoListText = c.videos;
        column.extraListText = c.extra;
        column.currentMonth = c.month;
        column.newestDate = c.newest;
        column.oldestDate = c.oldest;
        // Values a test would never expect, so that "left alone" shows.
        bool hasPre = true;
        bool hasNext = false;
        // A -1 in the table means the call must not write the flag, so it is compared with its
        // starting value instead of with 0 or 1. That happens in the cases that return false and
        // also when the video is in neither list, which returns true.
        const bool preSet = c.hasPre >= 0;
        const bool nextSet = c.hasNext >= 0;
        EXPECT_EQ(column.havePreOrNextVideo(c.videoId, hasPre, hasNext), c.result);
        EXPECT_EQ(hasPre, preSet ? c.hasPre == 1 : true);
        EXPECT_EQ(hasNext, nextSet ? c.hasNext == 1 : false);
        EXPECT_EQ(server.requestCount(), c.requests);
        EXPECT_EQ(column.preMonth, c.preMonth);
        EXPECT_EQ(column.nextMonth, c.nextMonth);
        // The text is kept only if the walk towards later months took place and found videos. With
        // a one-video reply but no such walk it stays empty.
        EXPECT_EQ(column.preListText.empty(), c.reply == kEmptyPage || c.preMonth.empty());
    }
}

TEST_F(ColumnMonths, BrokenListsAreLogged)
{
    CVideoOnPlayListColumn column;
    // Two ways to fail are tried on the same column: the video is not in the list and there is no
    // extra list to fall back on, then an element lacks its videoId. Each returns false and writes
    // one line, which makes the 2 below.
    column.videoListText = listOf({"V1"});
    bool hasPre = false;
    bool hasNext = false;
    LogCapture log;
    EXPECT_FALSE(column.havePreOrNextVideo("Z", hasPre, hasNext));
    column.videoListText = R"([{"title":"no id"}])";
    EXPECT_FALSE(column.havePreOrNextVideo("Z", hasPre, hasNext));
    EXPECT_EQ(log.countContaining("CVideoOnPlayListColumn::havePreOrNextVideo Poco::Exception error: "), 2);
}
