/*
 * Keeps the user's favourites in one in-memory list per list type, backed by the local table and
 * the account's service. Commands enter through handleMessage and become loads, adds or deletes;
 * listTypeOf assigns records to lists, with an album look-up deciding the kind of a set. Adds and
 * deletes take m_writeMutex first and m_mutex second, so that an add can release the lists during
 * its service exchange while other changes still wait. Service deletes are queued on the worker
 * instead. Adds append, so a list runs from oldest to newest, which the paging after a delete
 * relies on.
 */
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"

#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/videorecord/cvodvideodata.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>
#include <algorithm>

namespace {

bool isSetList(int listType)
{
    return listType == CUserCenterFavorite::ColumnList || listType == CUserCenterFavorite::EpisodeList;
}

} // namespace

CUserCenterFavorite::CUserCenterFavorite(IComDataBase *database, const UserCenterContext *context)
    : CUserCenterBase(database, context)
{
    // The table has to exist before LoadData reads it. Virtual calls made during construction
    // reach this class's overrides, not those of a class derived from it.
    if (m_database)
        m_database->createFavoriteTable();
    // The album look-ups of the first load run here, on the creating thread; a due fetch goes to
    // the worker, last, once the item is whole.
    LoadData(FetchMode::Queued);
}

CUserCenterFavorite::~CUserCenterFavorite()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterFavorite" << "]";
}

// Type 0 and type 1 decide alone; type 2 is split by vodType, so (2, 3) gives EpisodeList but (1,
// 3) gives ProgrammeList. A result of -1 means no list: AddOneRecord refuses such a record and
// readTableLocked skips it.
int CUserCenterFavorite::listTypeOf(std::int64_t type, std::int32_t vodType)
{
    if (type == 0)
        return LiveList;
    if (type == 1)
        return ProgrammeList;
    if (type != 2)
        return -1;
    switch (vodType) {
    case 1:
        return ColumnList;
    case 2:
        return ProgrammeList;
    case 3:
        return EpisodeList;
    default:
        return -1;
    }
}

int CUserCenterFavorite::defaultPageSize(int listType)
{
    return listType == LiveList ? 12 : 8;
}

// Works on the list after the erase, whose index 0 is the oldest record while pages count from the
// newest. With 10 records, page size 8 and the newest (index 9) removed, n is 9 and q is 0: page 1
// lost a record, nextPageStart is 8, and index 1 is the record that now fills its last place.
// pageSize must not be zero.
CUserCenterFavorite::DeletePaging CUserCenterFavorite::deletePaging(int removed, int remaining, int pageSize)
{
    DeletePaging paging;
    const int n = remaining;
    const int S = pageSize;
    // The removed record's position counted from the newest.
    const int q = n - removed;
    paging.pagesLeft = n == 0 ? 0 : (n - 1) / S + 1;
    // The oldest record was alone on the last page: that page is gone.
    paging.previousPage = q == n && q >= S && q % S == 0;
    // With 9 records, page size 8 and the oldest removed, n and q are both 8: one page is left,
    // previousPage holds and its number is 1. When previousPage holds, oneRecord cannot, because
    // nextPageStart is always greater than q.
    paging.previousPageNum = q / S;
    paging.removedPage = q / S + 1;
    // The first record of the next page moves up into the removed record's page.
    const int nextPageStart = (q / S + 1) * S;
    paging.oneRecord = n >= nextPageStart;
    paging.oneRecordPosition = n - nextPageStart;
    return paging;
}

bool CUserCenterFavorite::lookUpAlbum(const std::string &setId, std::string &kind, std::string *answerText)
{
    CVodVideoData video(nullptr);
    const std::string text = video.getAlbumInfoByVmsId(setId);
    if (text.empty())
        return false;
    // The kind comes from the object that made the request, so it is read only after a non-empty
    // answer; otherwise the caller's string is left as it was.
    kind = video.getVSetType();
    if (answerText)
        *answerText = text;
    return true;
}

// Remembers each look-up, failed ones included, so a set that gave no answer is not asked again
// while its entry stands. The lock is dropped during the look-up; two threads may then ask for the
// same set, and the later result overwrites the earlier. readTableLocked calls this with m_mutex
// held, so nothing may take m_mutex while holding m_albumLock.
bool CUserCenterFavorite::itemAlbumKind(const std::string &setId, std::string &kind)
{
    {
        std::lock_guard<std::mutex> lock(m_albumLock);
        const auto it = m_albumKinds.find(setId);
        if (it != m_albumKinds.end()) {
            kind = it->second.second;
            return it->second.first;
        }
    }
    const bool answered = lookUpAlbum(setId, kind);
    std::lock_guard<std::mutex> lock(m_albumLock);
    m_albumKinds[setId] = {answered, kind};
    return answered;
}

// The result feeds listTypeOf under type 2: kind "0" becomes 3 and so EpisodeList, "1" becomes 1
// and so ColumnList, and anything else, an empty kind included, ends in ProgrammeList.
std::int32_t CUserCenterFavorite::vodTypeOfAlbumKind(const std::string &kind)
{
    if (kind == "0")
        return 3;
    if (kind == "1")
        return 1;
    return 2;
}

int CUserCenterFavorite::handleMessage(InputMessage &message, CommandResult &result)
{
    switch (message.cmd) {
    case cmd::OnReqFavor:
        return onList(message, result);
    case cmd::OnFavorDetail:
        return onItem(message, result);
    case cmd::OnAddFavor:
        return onAdd(message, result);
    case cmd::OnDelOneFavor:
        return onDelete(message, result);
    case cmd::OnDelAllFavor:
        return onDeleteAll(message, result);
    case cmd::OnGetLiveVideoImg:
        return onLiveImage(message, result);
    // OnClearNewDataNum and OnGetNewAddDataNum belong to the command contract: answered, though nothing here sends
    // them.
    case cmd::OnClearNewDataNum: {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_newIds.clear();
        return 1;
    }
    case cmd::OnGetNewAddDataNum: {
        std::lock_guard<std::mutex> lock(m_mutex);
        setSuccess(result, true);
        result->set("reqnewfavornumber", Poco::UInt64(m_newIds.size()));
        return 1;
    }
    case cmd::CancelLoginHandler: {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The lists stay as they are; the raised epoch lets a fetch still running see that its
        // login has ended.
        ResetNetState();
        return 1;
    }
    default:
        return 1;
    }
}

int CUserCenterFavorite::onList(InputMessage &message, CommandResult &result)
{
    int type = 0;
    int page = 0;
    int pageSize = 0;
    if (!messageparams::integer(message, "type", type) || !messageparams::integer(message, "currentPageNum", page)
        || !messageparams::integer(message, "currentPageSize", pageSize))
        return answer(result, false);
    result->set("type", type);
    result->set("currentPageNum", page);
    result->set("currentPageSize", pageSize);
    // May block: it runs a due fetch on this thread, or waits for one under way, so that the page
    // built below can include what the service sent.
    LoadData(FetchMode::Inline);
    std::string json;
    int count = 0;
    int total = 0;
    GetFavorListJSON(type, page, pageSize, json, count, total);
    if (json.empty())
        return answer(result, false);
    result->set("data", json);
    result->set("data_size", count);
    result->set("data_totalPageNum", total);
    return answer(result, true);
}

int CUserCenterFavorite::onAdd(InputMessage &message, CommandResult &result)
{
    std::string text;
    if (!messageparams::text(message, "record", text))
        return answer(result, false);
    FavoriteData record;
    int listType = 0;
    int pageCount = 0;
    if (!JsonToFavoriteDataUI(text, record) || !AddOneRecord(record, listType, pageCount))
        return answer(result, false);
    std::size_t newCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_newIds.insert(record.id);
        newCount = m_newIds.size();
    }
    result->set("record", text);
    result->set("newDataNum", Poco::UInt64(newCount));
    result->set("type", listType);
    result->set("totalPageNum", pageCount);
    return answer(result, true);
}

int CUserCenterFavorite::onDelete(InputMessage &message, CommandResult &result)
{
    std::string id;
    std::string setId;
    int listType = 0;
    if (!messageparams::text(message, "id", id) || !messageparams::text(message, "vsetId", setId)
        || !messageparams::integer(message, "type", listType))
        return answer(result, false);
    result->set("id", message.params["id"]);
    result->set("vsetId", message.params["vsetId"]);
    DeleteReply reply;
    if (!DeleteOneRecord(id, setId, listType, reply))
        return answer(result, false);
    result->set("totalPageNum", reply.paging.pagesLeft);
    if (reply.paging.previousPage) {
        result->set("prevPageData", reply.paging.previousPageNum);
    } else if (reply.paging.oneRecord) {
        result->set("returnOneData", reply.oneRecordJson);
        result->set("currentPageNum", reply.paging.removedPage);
    }
    std::size_t newCount = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_newIds.erase(id);
        newCount = m_newIds.size();
    }
    result->set("newDataNum", Poco::UInt64(newCount));
    answer(result, true);
    // Set after the delete because DeleteOneRecord may have replaced the requested type with the
    // list it found through the album.
    result->set("type", listType);
    return 1;
}

int CUserCenterFavorite::onDeleteAll(InputMessage &, CommandResult &result)
{
    return answer(result, DeleteAllData());
}

int CUserCenterFavorite::onLiveImage(InputMessage &message, CommandResult &result)
{
    std::string id;
    if (!messageparams::text(message, "id", id))
        return answer(result, false);
    result->set("id", message.params["id"]);
    const std::string address = ComNetTool::GetLiveVideoImg(id);
    if (address.empty())
        return answer(result, false);
    result->set("data", address);
    return answer(result, true);
}

bool CUserCenterFavorite::LoadData(FetchMode mode)
{
    loadWithFetch(mode, "CUserCenterFavorite::GetNetData");
    return true;
}

void CUserCenterFavorite::readTableLocked()
{
    for (auto &list : m_lists)
        list.clear();
    if (m_database) {
        std::vector<std::shared_ptr<FavoriteData>> rows;
        m_database->selectAllFavoriteData(rows);
        for (const auto &row : rows) {
            if (!row)
                continue;
            // Adjusted in memory only: the row stays as it was stored.
            FavoriteData record = *row;
            if (!record.setId.empty())
                record.objectType = 1;
            // Live rows and single programmes drop their set id, so later set matching cannot
            // catch them; the type test comes first because a live row is live whatever its
            // vodType.
            if (record.type == 0) {
                record.setId.clear();
                record.vodType = 2;
            } else if (record.vodType == 2) {
                record.setId.clear();
            } else if (!record.setId.empty()) {
                std::string kind;
                if (itemAlbumKind(record.setId, kind))
                    record.vodType = vodTypeOfAlbumKind(kind);
                // Type 2 is what makes listTypeOf look at vodType: a stored (1, 3) row whose set
                // answers kind "1" becomes (2, 1) and lands in ColumnList. If the look-up fails,
                // the stored vodType decides.
                record.type = 2;
            }
            const int listType = listTypeOf(record.type, record.vodType);
            if (listType >= 0)
                listRef(listType).push_back(record);
        }
    }
}

std::size_t CUserCenterFavorite::newCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_newIds.size();
}

// The pointer leads into a list's vector, so it is valid only while m_mutex is held and that list
// is not changed.
const FavoriteData *CUserCenterFavorite::findLocked(const std::string &key) const
{
    const FindFavor matches{key};
    for (int listType : {LiveList, ProgrammeList, ColumnList, EpisodeList}) {
        const auto &list = listRef(listType);
        const auto it = std::find_if(list.begin(), list.end(), matches);
        if (it != list.end())
            return &*it;
    }
    return nullptr;
}

bool CUserCenterFavorite::inSetListsLocked(const std::string &key) const
{
    const FindFavor matches{key};
    for (int listType : {ColumnList, EpisodeList}) {
        const auto &list = listRef(listType);
        if (std::any_of(list.begin(), list.end(), matches))
            return true;
    }
    return false;
}

FavoriteData *CUserCenterFavorite::sameFavouriteLocked(int listType, const FavoriteData &record)
{
    auto &list = listRef(listType);
    const bool bySet = isSetList(listType);
    const auto it = std::find_if(list.begin(), list.end(), [&](const FavoriteData &listed) {
        return bySet ? (!record.setId.empty() && listed.setId == record.setId) : listed.id == record.id;
    });
    return it == list.end() ? nullptr : &*it;
}

bool CUserCenterFavorite::HasId(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findLocked(id) != nullptr;
}

bool CUserCenterFavorite::HasVSetId(const std::string &setId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return inSetListsLocked(setId);
}

bool CUserCenterFavorite::HasId(const std::string &id)
{
    // The cast picks the const overload; without it this method would call itself without end.
    return static_cast<const CUserCenterFavorite *>(this)->HasId(id);
}

bool CUserCenterFavorite::HasVSetId(const std::string &setId)
{
    return static_cast<const CUserCenterFavorite *>(this)->HasVSetId(setId);
}

std::vector<FavoriteData> CUserCenterFavorite::list(int listType) const
{
    if (listType < 0 || listType >= kListCount)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    return listRef(listType);
}

bool CUserCenterFavorite::AddOneRecord(FavoriteData &record, int &listType, int &pageCount)
{
    if (record.id.empty() || record.title.empty())
        return false;
    const int target = listTypeOf(record.type, record.vodType);
    if (target < 0)
        return false;
    // Held to the end, so no other add or delete can slip in between the duplicate test and the
    // push, although m_mutex is released in between.
    std::lock_guard<std::mutex> write(m_writeMutex);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        loadLocalLocked();
        const auto &list = listRef(target);
        // A set is one favourite, whichever of its videos saved it.
        const bool bySet = isSetList(target) && !record.setId.empty();
        const bool listed = std::any_of(list.begin(), list.end(), [&](const FavoriteData &e) {
            return e.id == record.id || (bySet && e.setId == record.setId);
        });
        // The table keys favourites by id: one id is one favourite, whatever its kind.
        const bool idTaken = std::any_of(m_lists.begin(), m_lists.end(), [&](const auto &other) {
            return std::any_of(other.begin(), other.end(), [&](const FavoriteData &e) { return e.id == record.id; });
        });
        if (listed || idTaken)
            return false;
        // A store that refuses the row has told the user so; the favourite stands for the run.
        if (m_database)
            m_database->insertOneFavoriteData(record);
    }
    // The list is not held across the exchange; m_writeMutex keeps every other change out.
    if (account()->IsLogged())
        NewAddOneDataToNet(record);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto &list = listRef(target);
    list.push_back(record);
    listType = target;
    // The list holds at least the record just pushed, so size - 1 cannot wrap below zero.
    pageCount = int((list.size() - 1) / kAddPageSize + 1);
    return true;
}

bool CUserCenterFavorite::DeleteOneRecord(const std::string &id, const std::string &setId, int &listType,
                                          DeleteReply &reply)
{
    // A set id sent with ProgrammeList or 4 does not settle which list holds the favourite, so the
    // album's kind decides: "0" gives vodType 3 and EpisodeList. The look-up runs before the locks
    // are taken, so it does not hold up other threads.
    if (!setId.empty() && (listType == ProgrammeList || listType == 4)) {
        std::string kind;
        if (!lookUpAlbum(setId, kind)) {
            qDebug() << "DeleteOneRecord" << "line:" << __LINE__;
            return false;
        }
        const std::int32_t vodType = vodTypeOfAlbumKind(kind);
        listType = vodType == 3 ? EpisodeList : vodType == 1 ? ColumnList : ProgrammeList;
    }
    if (listType < 0 || listType >= kListCount)
        return false;
    std::lock_guard<std::mutex> write(m_writeMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto &list = listRef(listType);
    const bool bySet = isSetList(listType) && !setId.empty();
    const auto it = std::find_if(list.begin(), list.end(), [&](const FavoriteData &e) {
        // Empty keys match nothing, and a set matches by its set id whichever of its videos the
        // request names.
        return (!id.empty() && e.id == id) || (bySet && e.setId == setId);
    });
    if (it == list.end()) {
        setErrMsg(kRecordNotFound);
        return false;
    }
    // Only this favourite's rows: other favourites of its set keep theirs.
    FavoriteData rows;
    rows.id = it->id;
    if (isSetList(listType))
        rows.setId = it->setId;
    if (m_database)
        m_database->deleteOneFavoriteData(rows);
    // Everything needed from the entry is read before the erase, which invalidates the iterator.
    const std::string recordId = it->recordId;
    const int removed = int(it - list.begin());
    list.erase(it);
    // A favourite without a record id has nothing to name to the service. The user id is taken
    // now, so the queued order carries the account current at the delete.
    if (!recordId.empty() && account()->IsLogged())
        ExecFunctionInThread("CUserCenterFavorite::DeleteOneNetRecord", recordId, account()->GetUserId());
    // Reckoned with the default page size, 12 for live and 8 otherwise, and with the list already
    // shortened, as deletePaging expects.
    reply.paging = deletePaging(removed, int(list.size()), defaultPageSize(listType));
    if (!reply.paging.previousPage && reply.paging.oneRecord)
        reply.oneRecordJson = FavoriteData2JsonUI(list[std::size_t(reply.paging.oneRecordPosition)]);
    return true;
}

bool CUserCenterFavorite::DeleteAllData()
{
    std::lock_guard<std::mutex> write(m_writeMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_database)
        m_database->deleteAllFavoriteData();
    if (account()->IsLogged())
        ExecFunctionInThread("CUserCenterFavorite::DeleteAllNetData", account()->GetUserId());
    // m_localLoaded is not reset, so once the table has been read a later load keeps the emptied
    // lists instead of reading it again.
    for (auto &list : m_lists)
        list.clear();
    return true;
}
