/*
 * Does the history's talking to the record service: it names the orders the worker can run, merges
 * fetched rows into the list and sends single changes. The list operations queue an order by name
 * with its payload, and the matching row here checks the payload and the user before it sends. The
 * sending methods work from their arguments and leave the list alone, while fetchRows changes list
 * and table under m_mutex.
 */
#include "OrvaBusinessData/usercenter/cusercenterhistory.h"

#include "OrvaBusinessData/usercenter/recordrequest.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>

namespace {

CUserCenterHistory *historyOf(CUserCenterBase &object)
{
    // Gives null for an object of another kind, and the order then does nothing.
    return dynamic_cast<CUserCenterHistory *>(&object);
}

const std::string *textOf(const OrderPayload &payload)
{
    // Gives null when the payload holds something other than text, which drops the order as well.
    return std::get_if<std::string>(&payload);
}

} // namespace

// Each name must equal the one used where the order is queued. The orders ignore the result of a
// send, so a local change stands even if the service does not accept it.
void CUserCenterHistory::registerOrders(CUserCenterThread &worker)
{
    // A write belongs to the user who made the change: after a logout or a change of user it
    // is not sent under someone else's cookie.
    worker.addRow("CUserCenterHistory::AddOneDataToNet", [](CUserCenterBase &object, OrderPayload &arg1,
                                                            OrderPayload &arg2) {
        CUserCenterHistory *history = historyOf(object);
        const HistoryData *entry = std::get_if<HistoryData>(&arg1);
        const std::string *user = textOf(arg2);
        if (history && entry && user && history->account()->GetSnapshot().userId == *user)
            history->NewAddOneDataToNet(*entry);
    });
    worker.addRow("CUserCenterHistory::DeleteOneNetRecord", [](CUserCenterBase &object, OrderPayload &arg1,
                                                               OrderPayload &arg2) {
        CUserCenterHistory *history = historyOf(object);
        const std::string *id = textOf(arg1);
        const std::string *user = textOf(arg2);
        if (history && id && user && history->account()->GetSnapshot().userId == *user)
            history->NewDeleteOneNetRecord(*id);
    });
    worker.addRow("CUserCenterHistory::DeleteAllNetData", [](CUserCenterBase &object, OrderPayload &arg1,
                                                             OrderPayload &) {
        CUserCenterHistory *history = historyOf(object);
        // This order has no entry to name, so the user id comes as the first argument, not the
        // second.
        const std::string *user = textOf(arg1);
        if (history && user && history->account()->GetSnapshot().userId == *user)
            history->NewDeleteAllNetData();
    });
    registerFetchOrder(worker, "CUserCenterHistory::GetNetData");
}

bool CUserCenterHistory::fetchRows(int pageSize, int pageNo, const FetchTicket &ticket)
{
    RecordRequest request(UrlManager::USER_CENTER_GET_HISTORY, 1, now());
    // The reply is obtained before the mutex is taken, so the list can be used during the request.
    const RecordReply judged = fetchList(request, pageSize, pageNo, ticket);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A reply not taken leaves list, table and m_netFetched as they are.
    if (!listTakenLocked(ticket, judged))
        return false;
    loadLocalLocked();
    for (const QJsonValue &value : judged.rows) {
        HistoryData entry;
        JsonToHistoryData(value.toObject(), entry);
        // An id already listed is skipped, so the local entry keeps its own position and play
        // time. A value that is no object yields an empty entry and is skipped too.
        if (entry.id.empty() || entry.title.empty() || entry.recordId.empty() || findLocked(entry.id))
            continue;
        if (m_database)
            m_database->insertOneHistoryData(entry);
        m_list.push_back(entry);
    }
    m_netFetched = true;
    return true;
}

bool CUserCenterHistory::NewAddOneDataToNet(const HistoryData &entry)
{
    // AddOneRecord queues an order for other types too; they end here and stay local.
    if (entry.type != 2) {
        qDebug() << "NewAddOneDataToNet" << "line:" << __LINE__ << "video type: " << entry.type;
        return false;
    }
    RecordRequest request(UrlManager::USER_CENTER_ADD_ONE_HISTORY, 1, now());
    // Position and play time are sent as decimal text, the form in which JsonToHistoryData reads
    // them.
    request.put("play_position", std::to_string(entry.startPosition));
    request.put("play_time", std::to_string(entry.playTime));
    request.put("video_id", entry.id);
    request.put("video_page_url", std::string());
    request.put("video_set_id", entry.setId);
    return request.sendWriteJudged("POST", account()->GetSnapshot().verifyCode, "NewAddOneDataToNet").accepted;
}

bool CUserCenterHistory::NewDeleteOneNetRecord(const std::string &id)
{
    RecordRequest request(UrlManager::USER_CENTER_DEL_ONE_HISTORY, 0, now());
    // This is the video id, not the recordId of the entry.
    request.put("video_id", id);
    return request.sendWriteJudged("DELETE", account()->GetSnapshot().verifyCode, "NewDeleteOneNetRecord").accepted;
}

bool CUserCenterHistory::NewDeleteAllNetData()
{
    RecordRequest request(UrlManager::USER_CENTER_DEL_ALL_HISTORY, 1, now());
    return request.sendWriteJudged("DELETE", account()->GetSnapshot().verifyCode, "NewDeleteAllNetData", true)
        .accepted;
}
