#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/videorecord/recordlookups.h"

#include <QJsonObject>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The favourites (kind 2): four lists, oldest first, mirrored in the Favorites table and, while
// someone is logged in, following the account's favourites on the record service. The table is
// written first: a change the table refuses is not made at all.
//
// Guarding: m_mutex (the base's) covers the lists and is never held across a network exchange;
// m_writeMutex orders the changes (commands and the fetch's merge) and is held across an add's
// service exchange, so the play side never waits for the network.
// Members defined beyond cusercenterfavorite.cpp: cusercenterfavoritejson.cpp (the favourites as
// the user interface reads them, and its add request as a record); cusercenterfavoritenet.cpp (the
// favourites' exchanges with the user-center record service).
class ORVABUSINESSDATA_EXPORT CUserCenterFavorite : public CUserCenterBase, public IFavouriteLookup
{
public:
    // The list types of the user-center page's four tabs.
    enum ListType { LiveList = 0, ColumnList = 1, ProgrammeList = 2, EpisodeList = 3 };
    static constexpr int kListCount = 4;
    // The add reply counts pages of 8 in every list.
    static constexpr int kAddPageSize = 8;
    static constexpr int kFetchPageSize = 1000;

    // The paging values of a delete reply. Positions count newest first, as the pages show them.
    struct DeletePaging
    {
        int pagesLeft = 0;
        bool previousPage = false;
        int previousPageNum = 0;
        int removedPage = 0;
        bool oneRecord = false;
        // Counted from the oldest; meaningful only with oneRecord.
        int oneRecordPosition = 0;
    };
    // After removing the record at `removed` (from the oldest) leaving `remaining` records.
    static DeletePaging deletePaging(int removed, int remaining, int pageSize);

    // What a successful delete answers beside "totalPageNum".
    struct DeleteReply
    {
        DeletePaging paging;
        std::string oneRecordJson;
    };

    explicit CUserCenterFavorite(IComDataBase *database, const UserCenterContext *context = nullptr);
    ~CUserCenterFavorite() override;

    // The orders this kind sends, for the worker's name table.
    static void registerOrders(CUserCenterThread &worker);
    // The list of a favourite by its kind; -1 when it belongs to none.
    static int listTypeOf(std::int64_t type, std::int32_t vodType);
    static int defaultPageSize(int listType);

    int handleMessage(InputMessage &message, CommandResult &result) override;
    std::string ToPlayInfo(const std::string &id) override;
    bool HasId(const std::string &id) const override;
    bool HasVSetId(const std::string &setId) const override;
    // The same answers, as the video records ask.
    bool HasId(const std::string &id) override;
    bool HasVSetId(const std::string &setId) override;

    // Copies for the play-list handlers, taken under the guard.
    std::vector<FavoriteData> columnList() const { return list(ColumnList); }
    std::vector<FavoriteData> episodeList() const { return list(EpisodeList); }
    std::vector<FavoriteData> list(int listType) const;

    bool LoadData(FetchMode mode = FetchMode::Inline);
    // Files a new favourite: table, service (which may give its recordId), list.
    bool AddOneRecord(FavoriteData &record, int &listType, int &pageCount);
    // `listType` may be rewritten by the set's album kind.
    bool DeleteOneRecord(const std::string &id, const std::string &setId, int &listType, DeleteReply &reply);
    bool DeleteAllData();

    // Leaves the outputs untouched for a list type outside 0 to 3.
    void GetFavorListJSON(int listType, int page, int pageSize, std::string &json, int &count,
                          int &totalPages) const;
    static std::string FavoriteData2JsonUI(const FavoriteData &record);
    std::string GetFavorItemJSON(const std::string &id) const;
    // Reads the page's add request; may ask the album or video-information service. On success
    // the text becomes the request as the reply carries it back.
    bool JsonToFavoriteDataUI(std::string &text, FavoriteData &record);

    // One service row; a set row's album kind is looked up. True unless the conversion failed.
    bool JsonToFavoriteData(const QJsonObject &row, FavoriteData &record);
    bool NewAddOneDataToNet(FavoriteData &record);
    bool NewDeleteOneNetRecord(const std::string &recordId);
    // False when any of the six requests failed; all six are sent.
    bool NewDeleteAllNetData();

    // For tests: the new-favourites count.
    std::size_t newCount() const;

private:
    // The album kind ("cs") of a set; false when the album service gave no usable answer.
    static bool lookUpAlbum(const std::string &setId, std::string &kind, std::string *answer = nullptr);
    // As lookUpAlbum, asked at most once per set for the item's load and fetches, so a set whose
    // album cannot be had costs one time-out, not one per favourite.
    bool itemAlbumKind(const std::string &setId, std::string &kind);
    // "0" a series, "1" a column, anything else a single video.
    static std::int32_t vodTypeOfAlbumKind(const std::string &kind);

    std::string itemJson(const std::string &id) override { return GetFavorItemJSON(id); }
    void readTableLocked() override;
    bool fetchRows(int pageSize, int pageNo, const FetchTicket &ticket) override;
    int fetchPageSize() const override { return kFetchPageSize; }
    // The first favourite matching the key, searched live, programme, column, episode.
    const FavoriteData *findLocked(const std::string &key) const;
    bool inSetListsLocked(const std::string &key) const;
    // The same favourite as the fetch tells it: by id, or by set in the set lists.
    FavoriteData *sameFavouriteLocked(int listType, const FavoriteData &record);
    std::vector<FavoriteData> &listRef(int listType) { return m_lists[std::size_t(listType)]; }
    const std::vector<FavoriteData> &listRef(int listType) const { return m_lists[std::size_t(listType)]; }

    int onList(InputMessage &message, CommandResult &result);
    int onAdd(InputMessage &message, CommandResult &result);
    int onDelete(InputMessage &message, CommandResult &result);
    int onDeleteAll(InputMessage &message, CommandResult &result);
    int onLiveImage(InputMessage &message, CommandResult &result);

    // Indexed by list type.
    std::array<std::vector<FavoriteData>, kListCount> m_lists;
    std::set<std::string> m_newIds;
    std::mutex m_writeMutex;
    std::mutex m_albumLock;
    // Set id -> (answered, kind).
    std::map<std::string, std::pair<bool, std::string>> m_albumKinds;
};
