/*
 * Carries out the history commands against an in-memory list, its database table and, for a
 * logged-in user, the record service. handleMessage picks a handler, the handler checks the
 * parameters and calls one public operation, and that operation changes table and list under
 * m_mutex before it queues an order for the worker. The public operations take the mutex
 * themselves and it is not recursive, so a handler must not hold it when it calls them. Methods
 * ending in Locked expect the caller to hold it.
 */
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"

#include "Common/base/swallowed.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>
#include <algorithm>

namespace {

// Passed to updateOneHistoryData together with a changed copy of the entry, to tell which of its
// values were changed.
constexpr SqlUpdateType kUpdateTitleAndPlayTime = 5;
constexpr SqlUpdateType kUpdatePosition = 6;
constexpr SqlUpdateType kUpdateDuration = 11;

// An integer parameter: absent, or a number or numeric text; anything else is not one.
enum class IntParam { Absent, Invalid, Present };

// The value is assigned only when the conversion succeeds, so for Absent and Invalid the caller's
// variable keeps what it held.
IntParam integerParam(const InputMessage &message, const char *key, std::int64_t &value)
{
    if (!message.params.contains(key))
        return IntParam::Absent;
    try {
        value = message.params[key].convert<Poco::Int64>();
        return IntParam::Present;
    } catch (...) {
        logSwallowed("integerParam");
        return IntParam::Invalid;
    }
}

} // namespace

CUserCenterHistory::CUserCenterHistory(IComDataBase *database, const UserCenterContext *context)
    : CUserCenterBase(database, context)
{
    if (m_database)
        m_database->createHistoryTable();
    // GetHistoryListJSON divides the groups at this second; onList sets it anew, so that the
    // groups move on after midnight.
    m_dayStart = dayStartOf(now());
    // A constructor may run on the UI thread: a due fetch goes to the worker, last, once the
    // item is whole.
    LoadData(FetchMode::Queued);
}

CUserCenterHistory::~CUserCenterHistory()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CUserCenterHistory" << "]";
}

std::int64_t CUserCenterHistory::dayStartOf(std::int64_t serviceTime)
{
    return ComTool::getOneDayStartTimeSecond(serviceTime);
}

// A command that is not listed here returns 1 as well and leaves the result untouched.
int CUserCenterHistory::handleMessage(InputMessage &message, CommandResult &result)
{
    switch (message.cmd) {
    case cmd::HistoryList:
        return onList(message, result);
    case cmd::HistoryItem:
        return onItem(message, result);
    case cmd::HistoryAdd:
        return onAdd(message, result);
    case cmd::HistoryUpdate:
        return onUpdate(message, result);
    case cmd::HistoryDelete:
        return onDelete(message, result);
    case cmd::HistoryDeleteAll:
        return onDeleteAll(message, result);
    case cmd::CancelLoginHandler: {
        // The fetch state is shared with fetchRows, which sets m_netFetched under this mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        ResetNetState();
        return 1;
    }
    default:
        return 1;
    }
}

int CUserCenterHistory::onList(InputMessage &message, CommandResult &result)
{
    {
        // The lock ends with this block because GetHistoryListJSON locks the same mutex further
        // down.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dayStart = dayStartOf(now());
    }
    std::int64_t group = 0;
    // Type 0, 1 or 2 asks for one group and -1 for all three; a missing, non-numeric or other
    // value fails before anything is loaded.
    if (integerParam(message, "type", group) != IntParam::Present || group < -1 || group > 2)
        return answer(result, false);
    LoadData(FetchMode::Inline);
    // The reply has all three keys whatever was asked. With type 1 and two entries from yesterday,
    // data_yesterday holds an array of two and the other keys hold empty text; an asked group
    // without entries is empty text too, not "[]".
    const char *keys[] = {"data_today", "data_yesterday", "data_longAgo"};
    for (int g = 0; g < 3; ++g) {
        std::string text;
        if (group == -1 || group == g) {
            text = GetHistoryListJSON(g);
            if (text == "[]")
                text.clear();
        }
        result->set(keys[g], text);
    }
    return answer(result, true);
}

int CUserCenterHistory::onAdd(InputMessage &message, CommandResult &result)
{
    std::string text;
    if (!messageparams::text(message, "record", text))
        return answer(result, false);
    HistoryData record;
    // Reading the record may wait for the video-information service, so it is finished before
    // AddOneRecord takes the mutex.
    if (!JsonToHistoryDataUI(text, record) || !AddOneRecord(record))
        return answer(result, false);
    // The entry is read back from the list, so the reply shows what was kept, such as the position
    // of an earlier play.
    result->set("record", GetHistoryItemJSON(record.id));
    return answer(result, true);
}

int CUserCenterHistory::onUpdate(InputMessage &message, CommandResult &result)
{
    std::string id;
    std::int64_t time = 0;
    std::int64_t total = 0;
    if (!messageparams::text(message, "id", id) || integerParam(message, "time", time) != IntParam::Present
        || integerParam(message, "updatetotaltime", total) != IntParam::Present)
        return answer(result, false);
    // Id and time are echoed as they were sent, before the update, so a failed reply names its
    // entry too.
    result->set("id", message.params["id"]);
    result->set("time", message.params["time"]);
    // Milliseconds become whole seconds: 90500 gives 90. A total below 1000 gives 0, which
    // UpdateOneRecord takes as no new duration.
    return answer(result, UpdateOneRecord(id, time / 1000, total / 1000));
}

int CUserCenterHistory::onDelete(InputMessage &message, CommandResult &result)
{
    std::string id;
    if (!messageparams::text(message, "id", id))
        return answer(result, false);
    result->set("id", message.params["id"]);
    return answer(result, DeleteOneRecord(id));
}

int CUserCenterHistory::onDeleteAll(InputMessage &, CommandResult &result)
{
    return answer(result, DeleteAllData());
}

bool CUserCenterHistory::LoadData(FetchMode mode)
{
    // The name must equal the one given to registerFetchOrder. The true returned below says
    // nothing about whether a fetch succeeded.
    loadWithFetch(mode, "CUserCenterHistory::GetNetData");
    return true;
}

// Builds the list anew from the table, so without a database it ends up empty. A row lacking id,
// title or recordId, or repeating an id already listed, is not listed and is handed to the
// database for deletion; of equal ids the first row read is the one listed.
void CUserCenterHistory::readTableLocked()
{
    m_list.clear();
    if (m_database) {
        std::vector<std::shared_ptr<HistoryData>> rows;
        m_database->selectAllHistoryData(rows);
        for (const auto &row : rows) {
            if (!row)
                continue;
            if (!row->id.empty() && !row->title.empty() && !row->recordId.empty()
                && !findLocked(row->id))
                m_list.push_back(*row);
            else
                m_database->deleteOneHistoryData(*row);
        }
    }
}

void CUserCenterHistory::sortLocked()
{
    // lessTime puts the later play first: times 100, 300, 200 become 300, 200, 100. Entries of the
    // same second keep their order.
    std::stable_sort(m_list.begin(), m_list.end(), lessTime);
}

bool CUserCenterHistory::loggedIn() const
{
    return account()->IsLogged();
}

// The pointer leads into m_list and holds only until the vector is next changed or the mutex is
// released.
HistoryData *CUserCenterHistory::findLocked(const std::string &id)
{
    auto it = std::find_if(m_list.begin(), m_list.end(), [&](const HistoryData &e) { return e.id == id; });
    return it == m_list.end() ? nullptr : &*it;
}

std::vector<HistoryData> CUserCenterHistory::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_list;
}

bool CUserCenterHistory::AddOneRecord(const HistoryData &record)
{
    // readTableLocked asks for the same three fields, so a record without them would not outlast
    // the next load.
    if (record.id.empty() || record.title.empty() || record.recordId.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    loadLocalLocked();
    HistoryData *existing = findLocked(record.id);
    if (existing && existing->type == 0) {
        // A channel played again: its entry moves in time, nothing goes to the service.
        HistoryData updated = *existing;
        updated.playTime = now();
        updated.title = record.title;
        if (m_database)
            m_database->updateOneHistoryData(updated, kUpdateTitleAndPlayTime);
        *existing = updated;
        return true;
    }
    HistoryData added = record;
    // Kept as a flag because the erase below ends the use of the pointer, while the choice between
    // replace and insert comes later.
    const bool replacing = existing != nullptr;
    if (existing) {
        // A listed entry that is not of type 0 gives way only to a record of type 2; for another
        // type the call fails with list and table unchanged.
        if (record.type != 2)
            return false;
        // A play announces itself without a position: until it reports one, the entry keeps how
        // far the video was watched, so that a play that fails or is killed erases nothing.
        if (added.startPosition <= 0)
            added.startPosition = existing->startPosition;
        // The length is kept in the same way: an entry at 1200 of 3600 seconds, replaced by a
        // record with 0 and 0, stays at 1200 of 3600.
        if (added.duration <= 0)
            added.duration = existing->duration;
        m_list.erase(m_list.begin() + (existing - m_list.data()));
    }
    // The row is replaced in one step and before the service hears of the play: a kill between a
    // delete and an insert lost the entry of a video watched before. A store that refuses the row
    // has told the user so; the play is listed and reaches the service all the same.
    if (m_database) {
        if (replacing)
            m_database->replaceOneHistoryData(added);
        else
            m_database->insertOneHistoryData(added);
    }
    m_list.push_back(added);
    sortLocked();
    // The user id travels with the order, so that the worker can compare it with the user logged
    // in when the order runs.
    if (loggedIn())
        ExecFunctionInThread("CUserCenterHistory::AddOneDataToNet", added, account()->GetUserId());
    return true;
}

// Changes the position and perhaps the duration in table and list only; no order goes to the
// service. The play time stays, so the list needs no sorting.
bool CUserCenterHistory::UpdateOneRecord(const std::string &id, std::int64_t position, std::int64_t duration)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    HistoryData *entry = findLocked(id);
    if (!entry) {
        setErrMsg(kRecordNotFound);
        return false;
    }
    HistoryData updated = *entry;
    updated.startPosition = position;
    // With position 90 and duration 0, or the duration already stored, only the position is
    // written.
    const bool newDuration = duration > 0 && duration != entry->duration;
    if (newDuration)
        updated.duration = duration;
    if (m_database) {
        if (newDuration)
            m_database->updateOneHistoryData(updated, kUpdateDuration);
        m_database->updateOneHistoryData(updated, kUpdatePosition);
    }
    *entry = updated;
    return true;
}

bool CUserCenterHistory::DeleteOneRecord(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The service knows a history entry by its video id.
    return deleteOneLocked(m_list, id, &IComDataBase::deleteOneHistoryData, "CUserCenterHistory::DeleteOneNetRecord",
                           [](const HistoryData &entry) { return entry.id; });
}

bool CUserCenterHistory::DeleteAllData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_database)
        m_database->deleteAllHistoryData();
    m_list.clear();
    if (loggedIn())
        ExecFunctionInThread("CUserCenterHistory::DeleteAllNetData", account()->GetUserId());
    return true;
}
