/*
 * Keeps the programme bookings in memory under one mutex, in step with a database table, and
 * answers the schedule commands from them. An add or delete goes to the table and the list under
 * the guard. The service is told afterwards, directly for an add and through orders to the worker
 * for deletes. Methods ending in Locked expect the caller to hold m_mutex, which is not recursive,
 * so they must not call the public methods that take it.
 */
#include "OrvaBusinessData/usercenter/cusercenterschedule.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>
#include <algorithm>

namespace {

bool earlierStart(const ScheduleData &a, const ScheduleData &b)
{
    return a.startTime < b.startTime;
}

} // namespace

CUserCenterSchedule::CUserCenterSchedule(IComDataBase *database, const UserCenterContext *context)
    : CUserCenterBase(database, context)
{
    // The table must exist before LoadData, which may read it. With a null database the object
    // works from memory alone.
    if (m_database)
        m_database->createScheduleTable();
    // A constructor may run on the UI thread (IsHaveSheduleNotShow, GetOneSheduleStr): a due fetch goes to the worker.
    LoadData(FetchMode::Queued);
}

CUserCenterSchedule::~CUserCenterSchedule() = default;

int CUserCenterSchedule::handleMessage(InputMessage &message, CommandResult &result)
{
    switch (message.cmd) {
    case cmd::OnReqSchedule:
        return onList(result);
    case cmd::OnAddSchedule:
        return onAdd(message, result);
    case cmd::OnDelOneSchedule:
        return onDeleteOne(message, result);
    case cmd::OnDelAllSchedule:
        return onDeleteAll(result);
    case cmd::OnSchedulePlay:
        return onDue(result);
    case cmd::CancelLoginHandler: {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The guard is taken here because the fetch state is read and written under the same mutex
        // by fetches that may run on the worker.
        ResetNetState();
        return 1;
    }
    default:
        return 1;
    }
}

int CUserCenterSchedule::onList(CommandResult &result)
{
    LoadData(FetchMode::Inline);
    const std::string text = GetScheduleListJSON();
    // An empty list is answered as a failure, with no data field set. The list can also come out
    // empty while bookings are held, because GetScheduleListJSON leaves out programmes that have
    // begun.
    if (text.empty() || text == "[]")
        return answer(result, false);
    result->set("data", text);
    return answer(result, true);
}

int CUserCenterSchedule::onAdd(InputMessage &message, CommandResult &result)
{
    std::string text;
    ScheduleData record;
    // The order of the chain matters: AddOneRecord needs the id that JsonToScheduleDataUI builds.
    // A missing parameter, unreadable text or a booking already present gives the same failed
    // answer.
    if (!messageparams::text(message, "record", text) || !JsonToScheduleDataUI(text, record)
        || !AddOneRecord(record))
        return answer(result, false);
    result->set("record", ScheduleDataToJSON(record));
    return answer(result, true);
}

int CUserCenterSchedule::onDeleteOne(InputMessage &message, CommandResult &result)
{
    std::string id;
    if (!messageparams::text(message, "id", id))
        return answer(result, false);
    result->set("id", message.params["id"]);
    return answer(result, DeleteOneRecord(id));
}

int CUserCenterSchedule::onDeleteAll(CommandResult &result)
{
    return answer(result, DeleteAllData());
}

int CUserCenterSchedule::onDue(CommandResult &result)
{
    std::string id;
    std::string json;
    if (!GetRecordPlayInOneMinute(id, json))
        return answer(result, false);
    result->set("id", id);
    result->set("data", json);
    return answer(result, true);
}

bool CUserCenterSchedule::LoadData(FetchMode mode)
{
    loadWithFetch(mode, "CUserCenterSchedule::GetNetData");
    return true;
}

void CUserCenterSchedule::readTableLocked()
{
    // The list is rebuilt from nothing, so bookings held only in memory are lost here. Rows that
    // have begun or repeat an id already taken are deleted from the table in the same pass.
    m_list.clear();
    if (m_database) {
        std::vector<std::shared_ptr<ScheduleData>> rows;
        m_database->selectAllScheduleData(rows);
        const std::int64_t current = now();
        for (const auto &row : rows) {
            if (!row)
                continue;
            // A programme that has begun is no longer a booking.
            if (current <= row->startTime && !findLocked(row->id)) {
                ScheduleData entry = *row;
                entry.type = 0;
                entry.shown = false;
                // The record id is not trusted from the table. It comes back when a fetched row
                // with the same booking id replaces this entry in fetchRows.
                entry.recordId.clear();
                m_list.push_back(entry);
            } else {
                m_database->deleteOneScheduleData(*row);
            }
        }
    }
}

void CUserCenterSchedule::sortLocked()
{
    // A stable sort keeps bookings with the same start in the order they were added.
    std::stable_sort(m_list.begin(), m_list.end(), earlierStart);
}

ScheduleData *CUserCenterSchedule::findLocked(const std::string &id)
{
    // The returned pointer goes into the vector, so it holds only while m_mutex is held and until
    // m_list is next appended to, sorted or cleared.
    auto it = std::find_if(m_list.begin(), m_list.end(), [&](const ScheduleData &e) { return e.id == id; });
    return it == m_list.end() ? nullptr : &*it;
}

const ScheduleData *CUserCenterSchedule::findLocked(const std::string &id) const
{
    auto it = std::find_if(m_list.begin(), m_list.end(), [&](const ScheduleData &e) { return e.id == id; });
    return it == m_list.end() ? nullptr : &*it;
}

std::vector<ScheduleData> CUserCenterSchedule::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_list;
}

bool CUserCenterSchedule::AddOneRecord(ScheduleData &record)
{
    if (record.id.empty())
        return false;
    bool logged = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The local rows must be in the list before the duplicate check, or a booking known only
        // to the table would be added twice.
        loadLocalLocked();
        if (findLocked(record.id))
            return false;
        record.shown = false;
        record.recordId.clear();
        if (m_database)
            m_database->insertOneScheduleData(record);
        m_list.push_back(record);
        sortLocked();
        logged = account()->IsLogged();
    }
    // The service add runs on this thread, but never under the guard: the table and the list
    // already hold the booking, and the record id joins it when the service gives one.
    if (logged && NewAddOneDataToNet(record)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The guard was released during the service call, so the booking is looked up again: it
        // may have moved or been deleted. A failed service add still returns true, and the booking
        // stays without a record id.
        if (ScheduleData *entry = findLocked(record.id))
            entry->recordId = record.recordId;
    }
    return true;
}

bool CUserCenterSchedule::DeleteOneRecord(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The order name must match the row in registerOrders letter for letter, since the worker
    // finds the function by that text. The lambda picks the id the service knows, not the local
    // booking id.
    return deleteOneLocked(m_list, id, &IComDataBase::deleteOneScheduleData, "CUserCenterSchedule::DeleteOneNetRecord",
                           [](const ScheduleData &entry) { return entry.recordId; });
}

bool CUserCenterSchedule::DeleteAllData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_database)
        m_database->deleteAllScheduleeData();
    m_list.clear();
    // One snapshot gives both the login flag and the user id, so the two belong together. The id
    // travels with the order, and the runner compares it with the user logged in when the order
    // runs.
    const AccountSnapshot login = account()->GetSnapshot();
    if (login.logged)
        ExecFunctionInThread("CUserCenterSchedule::DeleteAllNetData", login.userId);
    return true;
}

bool CUserCenterSchedule::GetRecordPlayInOneMinute(std::string &id, std::string &json)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::int64_t current = now();
    for (ScheduleData &entry : m_list) {
        // With current at 1000, a start of 1060 is due and 1061 is not. There is no lower bound,
        // so a booking not yet shown whose start has passed is also returned.
        if (entry.shown || entry.startTime > current + kLeadSeconds)
            continue;
        id = entry.id;
        json = messageparams::compact(bookingObject(entry, current));
        // Marking the entry makes the next call move on to the next due booking. One call reports
        // one booking, so several with the same start need several calls.
        entry.shown = true;
        return true;
    }
    return false;
}

bool CUserCenterSchedule::HasId(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findLocked(id) != nullptr;
}

bool CUserCenterSchedule::IsHaveSheduleNotShow()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_list.begin(), m_list.end(), [](const ScheduleData &e) { return !e.shown; });
}
