#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <string>

class CVideoLibraryData;
class CVideoOnPlayListColumn;
class CVideoOnPlayListEPG;
class CVideoOnPlayListLive;
class CVideoOnPlayListVod;

// The playlist coordinator of the group-0 object: for a saved video set or column it fetches
// the video-set record and the episode list from the source the saved entry names. Used from
// the group-0 worker only.
// Members defined beyond cvideoonplaylist.cpp: cvideoonplaylist_side.cpp (`GetCdncode`,
// `SetMultiChannelIni`, `GetDownloadColumnMonthData`, `GetColumnMonthVideoData`, ...).
class ORVABUSINESSDATA_EXPORT CVideoOnPlayList
{
public:
    // Saved entry kinds and the set types of video sets.
    enum Kind { KindColumn = 1, KindVideoSet = 3 };
    enum SetType { SetVms = 1, SetCms = 2, SetQvr = 3, Set23 = 23, Set24 = 24 };
    static constexpr int kColumnPageSize = 30;

    CVideoOnPlayList() = default;
    virtual ~CVideoOnPlayList();
    CVideoOnPlayList(const CVideoOnPlayList &) = delete;
    CVideoOnPlayList &operator=(const CVideoOnPlayList &) = delete;

    // Makes the parts; false, after the out-of-memory message, when one is missing.
    bool Init();
    // Always true; the texts are left as the sources leave them.
    bool GetVSetListData(const std::string &setId, const std::string &categoryId, int kind, int setType,
                         std::string &setText, std::string &listText);
    // False, with the texts untouched, unless the kind is a column.
    bool GetColumnVSetListData(const std::string &columnId, const std::string &categoryId, int kind, int setType,
                               int startPage, int pageSize, std::string &setText, std::string &listText);

    // Play parameters of a media text; "" and empty outputs when it cannot be read.
    std::string GetCdncode(const std::string &mediaText, int &bitrate, std::string &playChannel,
                           std::string &columnId);
    // Makes sure the settings hold a debug value.
    bool SetMultiChannelIni();
    std::string GetDownloadColumnMonthData(const std::string &month);
    std::string GetColumnMonthVideoData(const std::string &columnId, const std::string &month, int unused);
    void setCurrentMonth(const std::string &month);
    // Empties the stored lists, or sums up the first item, as the playlist kind says.
    void SetAllPlaylistData();
    // 1-based position of the video in the episode list; 0 when absent, 1 for no video.
    int GetVideoSortId(const std::string &videoId);
    // "1" when live comments are open for the channel.
    std::string SetTalkStatus(const std::string &channelId, bool mobile);
    std::string SetLiveChannelTalkStatus(const std::string &channelId);

    const std::string &firstItemText() const { return m_firstItemText; }
    // Nothing in the program fills the stored playlist; tests do.
    void setPlaylistStateForTest(int kind, const std::string &playlistText, const std::string &episodeListText);

    CVideoOnPlayListLive *livePart() const { return m_live; }
    CVideoOnPlayListVod *vodPart() const { return m_vod; }
    CVideoOnPlayListColumn *columnPart() const { return m_column; }
    CVideoOnPlayListEPG *epgPart() const { return m_epg; }
    CVideoLibraryData *libraryPart() const { return m_library; }

private:
    // The column's header into the set text, then one page of its videos into the list text.
    void readColumn(const std::string &columnId, int startPage, int pageSize, std::string &setText,
                    std::string &listText);

    CVideoOnPlayListLive *m_live = nullptr;
    CVideoOnPlayListVod *m_vod = nullptr;
    CVideoOnPlayListColumn *m_column = nullptr;
    CVideoOnPlayListEPG *m_epg = nullptr;
    CVideoLibraryData *m_library = nullptr;
    int m_playlistKind = 0;
    std::string m_playlistText;
    std::string m_episodeListText;
    std::string m_firstItemText;
};
