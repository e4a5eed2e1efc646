#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

// A column (a programme series) as a playlist: its header as a video-set record and its videos
// page by page as episode records. One instance belongs to the playlist coordinator and is
// used from the group-0 worker only.
// Members defined beyond cvideoonplaylistcolumn.cpp: cvideoonplaylistcolumn_month.cpp (the month
// operations of a column: month lists and the neighbours of a video).
class ORVABUSINESSDATA_EXPORT CVideoOnPlayListColumn
{
public:
    static constexpr int kDefaultPageSize = 30;
    static constexpr int kMaxPageSize = 500;

    CVideoOnPlayListColumn() = default;
    virtual ~CVideoOnPlayListColumn();
    CVideoOnPlayListColumn(const CVideoOnPlayListColumn &) = delete;
    CVideoOnPlayListColumn &operator=(const CVideoOnPlayListColumn &) = delete;

    // Selects the column and fetches its header into setText (empty when that fails). The
    // second text is not used. Always true.
    bool SetColumnPlayListData(const std::string &id, const std::string &unused);
    // The header as a video-set record; false with `setText` untouched on any failure.
    static bool GetColumnSetData(const std::string &id, std::string &setText);
    // One page of the column's videos as episode records; "" when there are none.
    std::string GetColumnVideoData(const std::string &id, int page, int pageSize, int position);
    // The first page of a month list; the texts are not used.
    std::string GetColumnVideoData(const std::string &id, const std::string &, const std::string &, int position,
                                   const std::string &);
    // The column's first page; "" with no request for a month text shorter than six digits.
    std::string GetMonthVideoData(const std::string &id, const std::string &month, int position);
    static int GetDaysOfMonth(int year, int month);
    // Whether the video has a neighbour before and after it, looking into later and earlier
    // months of the same year when it stands at an edge of the month's list. False when the
    // lists cannot be read or the current month is no month.
    bool havePreOrNextVideo(const std::string &videoId, bool &hasPre, bool &hasNext);

    std::string columnId;
    std::string extraListText;
    std::string setText;
    std::string newestDate;
    std::string oldestDate;
    std::string currentMonth;
    std::string videoListText;
    std::string preListText;
    std::string nextListText;
    std::string preMonth;
    std::string nextMonth;
    std::string advertId;
    std::string requestedMonth;

private:
    // Probes month after month (step +1 later, -1 earlier) for a list; true when one is found.
    bool walkMonths(int step, std::string &found, std::string &lastMonth);
};
