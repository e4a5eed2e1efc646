/*
 * Routes a saved entry to the part that can read it and hands back two texts, the set record and
 * the episode list. Init makes the parts and has to run before a column can be read;
 * GetVSetListData then chooses by kind and, for video sets, by set type. Columns go through the
 * column part, which remembers the selected column between calls, while video sets use static
 * readers that need no instance. The destructor frees what Init made.
 */
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"

#include "Common/base/swallowed.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistepg.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistlive.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistvod.h"
#include "OrvaBusinessData/videolibrary/cvideolibrarydata.h"

#include <QDebug>
#include <functional>
#include <new>

namespace {

// Takes the pointer by reference so the member itself becomes null. Deleting null does nothing, so
// the destructor also works when Init was not called or made just some of the parts.
template <typename T>
void release(T *&part)
{
    delete part;
    part = nullptr;
}

template <typename T>
T *make()
{
    // A part that cannot be made counts as missing; Init reports it.
    try {
        return new T;
    } catch (const std::bad_alloc &) {
        logSwallowed("CVideoOnPlayList::make");
        return nullptr;
    }
}

} // namespace

CVideoOnPlayList::~CVideoOnPlayList()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayList" << "]";
    release(m_live);
    release(m_vod);
    release(m_column);
    release(m_epg);
    release(m_library);
}

bool CVideoOnPlayList::Init()
{
    m_live = make<CVideoOnPlayListLive>();
    m_vod = make<CVideoOnPlayListVod>();
    m_column = make<CVideoOnPlayListColumn>();
    m_epg = make<CVideoOnPlayListEPG>();
    m_library = make<CVideoLibraryData>();
    // The library part is left out of this test: Init succeeds without it, so users of
    // libraryPart() must expect null. After a false return the parts that were made stay in place
    // until the destructor runs.
    if (!m_live || !m_vod || !m_column || !m_epg) {
        ComTool::handleOutOfMemory(true);
        return false;
    }
    return true;
}

bool CVideoOnPlayList::GetVSetListData(const std::string &setId, const std::string &categoryId, int kind,
                                       int setType, std::string &setText, std::string &listText)
{
    // With no column part a column entry drops to the next test and returns true, both texts still
    // as the caller passed them.
    if (kind == KindColumn && m_column) {
        readColumn(setId, 1, kColumnPageSize, setText, listText);
        return true;
    }
    if (kind != KindVideoSet)
        return true;
    // Chosen in the switch and called after it, so four set types share one retry. The lambdas
    // capture by reference, which holds because they run before this method returns.
    std::function<bool()> readList;
    switch (setType) {
    case SetVms: {
        int total = 0;
        CVideoOnPlayListVod::GetVMSVideoSetData(setId, setText, total);
        // The VMS reader already retries an empty list itself.
        CVideoOnPlayListVod::GetVMSVideoListStr(setId, listText, 0, categoryId, 0, std::string());
        return true;
    }
    case SetCms:
        CVideoOnPlayListVod::GetCMSVideoSetData(setId, setText);
        readList = [&] {
            return CVideoOnPlayListVod::GetCMSVideoListStr(setId, listText, 0, categoryId, std::string(), std::string());
        };
        break;
    case SetQvr:
        CVideoOnPlayListVod::GetQVRVideoSetData(setId, setText);
        readList = [&] { return CVideoOnPlayListVod::GetQVRVideoListStr(setId, listText, 0, categoryId, std::string()); };
        break;
    case Set23:
        CVideoOnPlayListVod::Get23VideoSetData(setId, setText);
        readList = [&] { return CVideoOnPlayListVod::Get23VideoListData(setId, listText, 0, categoryId, std::string()); };
        break;
    case Set24:
        CVideoOnPlayListVod::Get24VideoSetData(setId, setText);
        readList = [&] { return CVideoOnPlayListVod::Get24VideoListData(setId, listText, 0, categoryId, std::string()); };
        break;
    // An unknown set type has to return here: readList is still empty, and calling an empty
    // std::function throws.
    default:
        return true;
    }
    // A missing reply may be passing; one more try at once.
    if (!readList())
        readList();
    return true;
}

bool CVideoOnPlayList::GetColumnVSetListData(const std::string &columnId, const std::string &, int kind, int,
                                             int startPage, int pageSize, std::string &setText,
                                             std::string &listText)
{
    if (kind != KindColumn || !m_column)
        return false;
    readColumn(columnId, startPage, pageSize, setText, listText);
    return true;
}

void CVideoOnPlayList::readColumn(const std::string &columnId, int startPage, int pageSize, std::string &setText,
                                  std::string &listText)
{
    // This call has to come first, as it fills the part's setText that is copied next. If the
    // header cannot be read, setText ends up empty, yet the video page is still requested.
    m_column->SetColumnPlayListData(columnId, std::string());
    setText = m_column->setText;
    listText = m_column->GetColumnVideoData(columnId, startPage, pageSize, 0);
}
