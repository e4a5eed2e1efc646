#pragma once

#include "orvabusinessdata_global.h"

#include <string>

class CVideoLibraryData;
class CVideoOnPlayListColumn;
class CVideoOnPlayListEPG;
class CVideoOnPlayListLive;
class CVideoOnPlayListVod;

// The playlist coordinator of the group-0 object: for a saved video set or column it fetches
// the video-set record and the episode list from the source the saved entry names. Used from
// the group-0 worker only.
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
};
