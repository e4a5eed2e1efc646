/*
 * Answers questions about history, favourites and downloads by asking the factory for the matching
 * item on each call; nothing is cached here. A null factory or a missing item gives an empty
 * string, nullopt, an empty list or false, so callers need no check beforehand.
 */
#include "OrvaBusinessData/playlistadvert/playlistuserdata.h"

#include "OrvaBusinessData/usercenter/cusercenterfactory.h"
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <unordered_set>

std::string PlaylistUserData::historyRecord(const std::string &id)
{
    // The play information is built under the history item's own guard.
    CUserCenterBase *history = m_factory ? m_factory->createUsercenterItem(UserCenter_History) : nullptr;
    return history ? history->ToPlayInfo(id) : std::string();
}

std::optional<std::vector<FavoriteData>> PlaylistUserData::favouriteList(int kind)
{
    auto *favourites = dynamic_cast<CUserCenterFavorite *>(
        m_factory ? m_factory->createUsercenterItem(UserCenter_Favorite) : nullptr);
    // Nullopt says the list could not be asked for; an engaged but empty vector is a different
    // answer.
    if (!favourites)
        return std::nullopt;
    if (kind == ColumnFavourites)
        return favourites->columnList();
    if (kind == SetFavourites)
        return favourites->episodeList();
    return std::nullopt;
}

std::vector<std::string> PlaylistUserData::downloadTaskIds()
{
    std::vector<std::string> ids;
    IDownloadLookup *downloads = downloadLookup(m_factory);
    if (!downloads)
        return ids;
    std::unordered_set<std::string> seen;
    std::string id;
    // The walk starts from the empty id and feeds each returned id back in: answers a, b, a yield
    // {a, b}.
    for (;;) {
        id = downloads->GetNextTaskID(id);
        // An id met twice means the enumeration went round: the walk would never end.
        if (id.empty() || !seen.insert(id).second)
            break;
        ids.push_back(id);
    }
    return ids;
}

bool PlaylistUserData::isWaitingDownload(const std::string &videoId)
{
    IDownloadLookup *downloads = downloadLookup(m_factory);
    return downloads && downloads->FindTaskInWaitDownTask(videoId);
}
