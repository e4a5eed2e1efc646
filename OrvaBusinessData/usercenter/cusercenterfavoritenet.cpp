// The favourites' exchanges with the user-center record service.
#include "OrvaBusinessData/usercenter/cusercenterfavorite.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "OrvaBusinessData/usercenter/recordrequest.h"
#include "OrvaComData/icomdatabase.h"

#include <QDebug>
#include <QJsonArray>

namespace {

CUserCenterFavorite *favouritesOf(CUserCenterBase &object)
{
    return dynamic_cast<CUserCenterFavorite *>(&object);
}

const std::string *textOf(const OrderPayload &payload)
{
    return std::get_if<std::string>(&payload);
}

// "source_type" as a number; -1 when it is missing, 0 when it is not a number.
int sourceTypeOf(const QJsonObject &row)
{
    if (!row.contains(QLatin1String("source_type")))
        return -1;
    const QJsonValue value = row.value(QLatin1String("source_type"));
    return value.isDouble() ? int(value.toDouble()) : 0;
}

// Sets `field` only when the row has the key.
void takeText(const QJsonObject &row, const char *key, std::string &field)
{
    if (row.contains(QLatin1String(key)))
        field = comjson::text(row, key);
}

} // namespace

void CUserCenterFavorite::registerOrders(CUserCenterThread &worker)
{
    // A write belongs to the user who made the change: after a logout or a change of user it
    // is not sent under someone else's cookie.
    auto sameUser = [](CUserCenterFavorite &favourites, const std::string *user) {
        return user && favourites.account()->GetSnapshot().userId == *user;
    };
    // The contract's order table has this row, but nothing queues it: an add calls the service itself (onAdd).
    worker.addRow("CUserCenterFavorite::AddOneDataToNet", [sameUser](CUserCenterBase &object, OrderPayload &arg1,
                                                                     OrderPayload &arg2) {
        CUserCenterFavorite *favourites = favouritesOf(object);
        FavoriteData *record = std::get_if<FavoriteData>(&arg1);
        if (favourites && record && sameUser(*favourites, textOf(arg2)))
            favourites->NewAddOneDataToNet(*record);
    });
    worker.addRow("CUserCenterFavorite::DeleteOneNetRecord", [sameUser](CUserCenterBase &object,
                                                                        OrderPayload &arg1, OrderPayload &arg2) {
        CUserCenterFavorite *favourites = favouritesOf(object);
        const std::string *recordId = textOf(arg1);
        if (favourites && recordId && sameUser(*favourites, textOf(arg2)))
            favourites->NewDeleteOneNetRecord(*recordId);
    });
    worker.addRow("CUserCenterFavorite::DeleteAllNetData", [sameUser](CUserCenterBase &object, OrderPayload &arg1,
                                                                      OrderPayload &) {
        CUserCenterFavorite *favourites = favouritesOf(object);
        if (favourites && sameUser(*favourites, textOf(arg1)))
            favourites->NewDeleteAllNetData();
    });
    registerFetchOrder(worker, "CUserCenterFavorite::GetNetData");
}

bool CUserCenterFavorite::fetchRows(int pageSize, int pageNo, const FetchTicket &ticket)
{
    // The configured address is used whole: a query it carries stays in it.
    RecordRequest request(UrlManager::USER_CENTER_GET_RECORDS, 0, now());
    request.put("source_type", "1,2,3,4,5,6");
    const RecordReply judged = fetchList(request, pageSize, pageNo, ticket, RecordRequest::SuccessCode::TextOrNumber);
    // A refusal is not the user's error here: the list stays as it is, without a message.
    if (!judged.accepted)
        return false;
    // Converted before the merge: set rows wait for their album look-ups, and the lists must
    // not wait with them.
    std::vector<FavoriteData> fetched;
    for (const QJsonValue &value : judged.rows) {
        if (!value.isObject())
            continue;
        const QJsonObject row = value.toObject();
        const int sourceType = sourceTypeOf(row);
        // Other kinds (look-back programmes among them) are not shown here and stay at the service.
        if (sourceType < 1 || sourceType > 3)
            continue;
        FavoriteData record;
        JsonToFavoriteData(row, record);
        // A row without id or title is skipped, never deleted: it is the user's record.
        if (record.id.empty() || record.title.empty())
            continue;
        fetched.push_back(record);
    }

    std::lock_guard<std::mutex> write(m_writeMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!listTakenLocked(ticket, judged))
        return false;
    loadLocalLocked();
    for (const FavoriteData &record : fetched) {
        const int listType = listTypeOf(record.type, record.vodType);
        if (listType < 0)
            continue;
        if (FavoriteData *same = sameFavouriteLocked(listType, record)) {
            // The service's fields in memory; the stored row keeps its own.
            *same = record;
            continue;
        }
        if (m_database)
            m_database->insertOneFavoriteData(record);
        listRef(listType).push_back(record);
    }
    m_netFetched = true;
    return true;
}

bool CUserCenterFavorite::JsonToFavoriteData(const QJsonObject &row, FavoriteData &record)
{
    try {
        takeText(row, "id", record.recordId);
        const int sourceType = sourceTypeOf(row);
        std::string candidate;
        if (sourceType == 1 || sourceType == 3) {
            candidate = comjson::text(row, "source_id");
        } else if (sourceType == 2) {
            record.setId = comjson::text(row, "source_id");
            candidate = comjson::text(row, "source_video_id");
        }
        // A set saved without one of its videos is listed under its set id.
        record.id = candidate.empty() ? record.setId : candidate;
        takeText(row, "source_url", record.playAddress);
        takeText(row, "source_logo", record.imgUrl);
        takeText(row, "source_title", record.title);
        if (sourceType == 1 || (sourceType == 2 && record.setId.empty())) {
            // A set row without a set id names a single video.
            record.type = 2;
            record.vodType = 2;
            record.setId.clear();
        } else if (sourceType == 3) {
            record.type = 0;
            record.vodType = 0;
            record.setId.clear();
        } else if (sourceType == 2) {
            record.type = 2;
            std::string kind;
            if (itemAlbumKind(record.setId, kind))
                record.vodType = vodTypeOfAlbumKind(kind);
        }
        return true;
    } catch (const std::exception &error) {
        qDebug() << "[OrvaBusinessdata]" << "JsonToFavoriteData" << " line: " << __LINE__
                 << "CUserCenterFavorite::JsonToFavoriteData std::exception error: " << error.what();
        return false;
    }
}

bool CUserCenterFavorite::NewAddOneDataToNet(FavoriteData &record)
{
    if (record.objectType != 1)
        return false;
    try {
        int sourceType = 3;
        if (record.type == 2)
            sourceType = record.vodType != 2 && !record.setId.empty() ? 2 : 1;
        else if (record.type == 1)
            sourceType = 4;
        RecordRequest request(UrlManager::USER_CENTER_ADD_RECORD, 1, now());
        if (sourceType == 1 || sourceType == 3) {
            request.put("source_id", record.id);
            request.put("source_video_id", std::string());
        } else if (sourceType == 2) {
            request.put("source_id", record.setId);
            request.put("source_video_id", record.id);
        }
        request.put("source_title", record.title);
        request.put("source_logo", record.imgUrl);
        request.put("source_url", record.playAddress);
        request.put("source_type", std::to_string(sourceType));
        const std::string reply = request.sendWrite("PUT", account()->GetSnapshot().verifyCode);
        const RecordReply judged = RecordRequest::judgeWriteReply(reply);
        if (!judged.accepted) {
            qDebug() << "NewAddOneDataToNet" << "line:" << __LINE__ << QString::fromStdString(reply);
            return false;
        }
        record.recordId = judged.data.value(QLatin1String("id")).toString().toStdString();
        return true;
    } catch (...) {
        logSwallowed("CUserCenterFavorite::NewAddOneDataToNet");
        return false;
    }
}

bool CUserCenterFavorite::NewDeleteOneNetRecord(const std::string &recordId)
{
    // Without a record id the service would be asked to delete nothing in particular.
    if (recordId.empty())
        return false;
    try {
        RecordRequest request(UrlManager::USER_CENTER_DEL_ONE_RECORD, 1, now());
        request.put("id", recordId);
        const std::string reply = request.sendWrite("DELETE", account()->GetSnapshot().verifyCode);
        if (RecordRequest::judgeWrite(reply))
            return true;
        qDebug() << "NewDeleteOneNetRecord" << "line:" << __LINE__ << QString::fromStdString(reply);
        return false;
    } catch (...) {
        logSwallowed("CUserCenterFavorite::NewDeleteOneNetRecord");
        return false;
    }
}

bool CUserCenterFavorite::NewDeleteAllNetData()
{
    bool allDone = true;
    try {
        const std::string verifyCode = account()->GetSnapshot().verifyCode;
        for (const char *sourceType : {"1", "2", "3", "4", "5", "6"}) {
            RecordRequest request(UrlManager::USER_CENTER_DEL_ALL_RECORD, 1, now());
            request.put("source_type", sourceType);
            const std::string reply = request.sendWrite("DELETE", verifyCode);
            if (RecordRequest::judgeWrite(reply))
                continue;
            allDone = false;
            qDebug() << "NewDeleteAllNetData" << "line:" << __LINE__ << "postData:"
                     << QString::fromStdString(request.loggableParams()) << "source_type=" << sourceType
                     << " result:" << QString::fromStdString(reply);
        }
    } catch (...) {
        logSwallowed("CUserCenterFavorite::NewDeleteAllNetData");
        return false;
    }
    return allDone;
}
