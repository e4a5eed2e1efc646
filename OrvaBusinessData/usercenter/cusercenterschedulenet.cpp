/*
 * Connects the bookings to the record service: it registers the worker's orders, merges fetched
 * rows into the list and the table, and sends adds and deletes. A delete queued by the list code
 * comes back here by name and is sent only if the same user is still logged in. The send methods
 * take no guard, so a slow request does not block readers of the list. The local booking id
 * travels as channel_id, which is how a fetched row finds its local entry.
 */
#include "OrvaBusinessData/usercenter/cusercenterschedule.h"

#include "Common/base/comjson.h"
#include "OrvaBusinessData/usercenter/recordrequest.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>

namespace {

CUserCenterSchedule *scheduleOf(CUserCenterBase &object)
{
    // Gives null when the object is of another kind, so a misdirected order is skipped by the
    // checks in the runners.
    return dynamic_cast<CUserCenterSchedule *>(&object);
}

const std::string *textOf(const OrderPayload &payload)
{
    // Gives null, not an exception, when the payload holds another type.
    return std::get_if<std::string>(&payload);
}

} // namespace

void CUserCenterSchedule::registerOrders(CUserCenterThread &worker)
{
    // A delete belongs to the user who made it: after a logout or a change of user it is not
    // sent under someone else's cookie.
    worker.addRow("CUserCenterSchedule::DeleteOneNetRecord", [](CUserCenterBase &object, OrderPayload &arg1,
                                                                OrderPayload &arg2) {
        CUserCenterSchedule *schedule = scheduleOf(object);
        const std::string *recordId = textOf(arg1);
        const std::string *user = textOf(arg2);
        // The payload order is fixed by the sender: the record id first, the user id second. An
        // order that fails a check is dropped without a retry, so the service keeps that record.
        if (schedule && recordId && user && schedule->account()->GetSnapshot().userId == *user)
            schedule->NewDeleteOneNetRecord(*recordId);
    });
    worker.addRow("CUserCenterSchedule::DeleteAllNetData", [](CUserCenterBase &object, OrderPayload &arg1,
                                                              OrderPayload &) {
        CUserCenterSchedule *schedule = scheduleOf(object);
        const std::string *user = textOf(arg1);
        if (schedule && user && schedule->account()->GetSnapshot().userId == *user)
            schedule->NewDeleteAllNetData();
    });
    // The contract's order table has this row, but nothing queues it: an add calls the service itself.
    worker.addRow("CUserCenterSchedule::AddOneDataToNet", [](CUserCenterBase &object, OrderPayload &arg1,
                                                             OrderPayload &) {
        CUserCenterSchedule *schedule = scheduleOf(object);
        if (ScheduleData *record = std::get_if<ScheduleData>(&arg1); schedule && record)
            schedule->NewAddOneDataToNet(*record);
    });
    registerFetchOrder(worker, "CUserCenterSchedule::GetNetData");
}

bool CUserCenterSchedule::JsonToScheduleData(const QJsonObject &row, ScheduleData &record)
{
    // Fields are written as they are read, so a false return can leave the record partly filled.
    // Callers must drop it then, as fetchRows does.
    record.id = comjson::text(row, "channel_id");
    // Without its channel id a row names no booking.
    if (record.id.empty())
        return false;
    record.channel = comjson::text(row, "channel_name");
    record.title = comjson::text(row, "item_name");
    record.playAddress = comjson::text(row, "subscribe_url");
    record.recordId = comjson::text(row, "id");
    const std::string liveUrl = comjson::text(row, "live_url");
    const std::size_t slash = liveUrl.rfind('/');
    // The part after the last slash becomes the set id: "live/abc" gives "abc", and a text without
    // a slash is taken whole.
    record.setId = slash == std::string::npos ? liveUrl : liveUrl.substr(slash + 1);
    // A programme whose times do not read would never be due and never leave the list.
    if (!serviceTimeOf(comjson::text(row, "item_begin_time"), record.startTime)
        || !serviceTimeOf(comjson::text(row, "item_end_time"), record.endTime))
        return false;
    // Unlike the programme's own times, this one may fail to read: the row is kept and the
    // position becomes 0.
    if (!serviceTimeOf(comjson::text(row, "subscribe_time"), record.startPosition))
        record.startPosition = 0;
    record.type = 0;
    record.shown = false;
    return true;
}

bool CUserCenterSchedule::fetchRows(int pageSize, int pageNo, const FetchTicket &ticket)
{
    RecordRequest request(UrlManager::USER_CENTER_GET_SCHEDULE, 1, now());
    // The request is made before the guard is taken, so the list stays usable while the service
    // answers. By then the login may have changed, which is why the ticket is checked again under
    // the guard.
    const RecordReply judged = fetchList(request, pageSize, pageNo, ticket);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!listTakenLocked(ticket, judged))
        return false;
    // The table's rows must be in the list before the merge. Otherwise fetched bookings would look
    // new and be inserted into the table a second time.
    loadLocalLocked();
    const std::int64_t current = now();
    for (const QJsonValue &value : judged.rows) {
        ScheduleData record;
        if (!JsonToScheduleData(value.toObject(), record) || current > record.startTime)
            continue;
        // Matching is by booking id, and the replacement brings the record id that a later delete
        // needs. Local bookings absent from the reply are left alone.
        if (ScheduleData *entry = findLocked(record.id)) {
            // The service's booking replaces the entry in memory; the table row stays.
            *entry = record;
            continue;
        }
        if (m_database)
            m_database->insertOneScheduleData(record);
        m_list.push_back(record);
    }
    // Set only after the rows are merged and under the same guard, so no other thread sees the
    // flag with a half-merged list.
    m_netFetched = true;
    return true;
}

bool CUserCenterSchedule::NewAddOneDataToNet(ScheduleData &record)
{
    RecordRequest request(UrlManager::USER_CENTER_ADD_ONE_SCHEDULE, 0, now());
    const std::string start = serviceTimeText(record.startTime);
    request.put("channel_id", record.id);
    request.put("channel_name", record.channel);
    request.put("item_begin_time", start);
    request.put("item_end_time", serviceTimeText(record.endTime));
    request.put("item_name", record.title);
    // The start is sent as the subscribe time as well. JsonToScheduleData reads that field back
    // into startPosition.
    request.put("subscribe_time", start);
    request.put("subscribe_url", record.playAddress);
    const RecordReply judged =
        request.sendWriteJudged("PUT", account()->GetSnapshot().verifyCode, "NewAddOneDataToNet");
    if (!judged.accepted)
        return false;
    // Written only on an accepted reply. If the value is missing or is not a JSON string, toString
    // gives an empty text and the add still counts as done.
    record.recordId = judged.data.value(QLatin1String("number")).toString().toStdString();
    return true;
}

bool CUserCenterSchedule::NewDeleteOneNetRecord(const std::string &recordId)
{
    RecordRequest request(UrlManager::USER_CENTER_DEL_ONE_SCHEDULE, 0, now());
    request.put("id", recordId);
    return request.sendWriteJudged("DELETE", account()->GetSnapshot().verifyCode, "NewDeleteOneNetRecord").accepted;
}

bool CUserCenterSchedule::NewDeleteAllNetData()
{
    RecordRequest request(UrlManager::USER_CENTER_DEL_ALL_SCHEDULE, 0, now());
    return request.sendWriteJudged("DELETE", account()->GetSnapshot().verifyCode, "NewDeleteAllNetData", true)
        .accepted;
}
