// The month operations of a column: month lists and the neighbours of a video.
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"

#include "Common/base/swallowed.h"
#include "OrvaBusinessData/playlistadvert/playlistfetch.h"
#include "OrvaBusinessData/playlistadvert/playlistvalues.h"

#include <Poco/JSON/Parser.h>
#include <cstdlib>

namespace {

constexpr int kMonthPageSize = 25;
// A walk stays within one year: at most the twelve months of it.
constexpr int kMaxProbes = 12;

// Six digits without a leading zero, the last two a month from 01 to 12.
bool isMonth(const std::string &text)
{
    if (text.size() != 6 || text[0] == '0')
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    const int month = std::atoi(text.c_str() + 4);
    return month >= 1 && month <= 12;
}

// Where `videoId` stands in a list text of episode records; -1 when it is not there.
int indexOf(const std::string &listText, const std::string &videoId, int &count)
{
    Poco::JSON::Parser parser;
    const Poco::JSON::Array::Ptr items = parser.parse(listText).extract<Poco::JSON::Array::Ptr>();
    if (!items)
        throw Poco::BadCastException("not an array");
    count = static_cast<int>(items->size());
    for (int i = 0; i < count; ++i) {
        const Poco::JSON::Object::Ptr item = playlistvalues::object(items->get(static_cast<unsigned>(i)));
        if (playlistvalues::text(item, "videoId") == videoId)
            return i;
    }
    return -1;
}

} // namespace

std::string CVideoOnPlayListColumn::GetColumnVideoData(const std::string &id, const std::string &, const std::string &,
                                                       int position, const std::string &)
{
    return GetColumnVideoData(id, 1, kMonthPageSize, position);
}

std::string CVideoOnPlayListColumn::GetMonthVideoData(const std::string &id, const std::string &month, int position)
{
    // The month names no range of the request; a text too short to hold one asks for nothing.
    if (month.size() < 6)
        return std::string();
    return GetColumnVideoData(id, 1, kMonthPageSize, position);
}

int CVideoOnPlayListColumn::GetDaysOfMonth(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        if (year % 400 == 0)
            return 29;
        if (year % 100 == 0)
            return 28;
        return year % 4 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

bool CVideoOnPlayListColumn::havePreOrNextVideo(const std::string &videoId, bool &hasPre, bool &hasNext)
{
    if (videoListText.empty()) {
        hasPre = false;
        hasNext = true;
        return true;
    }
    try {
        int count = 0;
        const int at = indexOf(videoListText, videoId, count);
        if (at >= 0) {
            const bool walks = at == 0 || at == count - 1;
            // A month that is not one would walk without end; it ends the test instead.
            if (walks && !isMonth(currentMonth))
                return false;
            hasPre = at == 0 ? walkMonths(+1, preListText, preMonth) : true;
            hasNext = at == count - 1 ? walkMonths(-1, nextListText, nextMonth) : true;
            return true;
        }
        const int extraAt = indexOf(extraListText, videoId, count);
        if (extraAt >= 0) {
            hasPre = extraAt != 0;
            hasNext = extraAt != count - 1;
        }
        return true;
    } catch (const Poco::Exception &error) {
        PlaylistFetch::log("havePreOrNextVideo", __LINE__,
                           std::string("CVideoOnPlayListColumn::havePreOrNextVideo Poco::Exception error: ") +
                               error.what());
    } catch (...) {
        logSwallowed("CVideoOnPlayListColumn::havePreOrNextVideo");
    }
    return false;
}

bool CVideoOnPlayListColumn::walkMonths(int step, std::string &found, std::string &lastMonth)
{
    const std::string &bound = step > 0 ? newestDate : oldestDate;
    const char *end = step > 0 ? "13" : "00";
    const int start = std::atoi(currentMonth.c_str());
    std::string result;
    std::string probe;
    for (int n = 1; n <= kMaxProbes; ++n) {
        probe = std::to_string(start + step * n);
        if (probe.compare(4, 2, end) == 0)
            break;
        result = GetMonthVideoData(columnId, probe, 1);
        if (!result.empty())
            break;
        if (bound.size() == 8) {
            const std::string boundMonth = bound.substr(0, 6);
            if (step > 0 ? boundMonth < probe : probe < boundMonth)
                break;
        }
    }
    found = result;
    lastMonth = probe;
    return !result.empty();
}
