#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QJsonObject>
#include <cstdint>
#include <string>
#include <vector>

// The play history (kind 1): a list newest first, mirrored in the History table and, while
// someone is logged in, following the account's history on the record service. The table is
// written first: a change the table refuses is not made at all.
// Members defined beyond cusercenterhistory.cpp: cusercenterhistoryjson.cpp (`findNotingLocked`,
// `GetHistoryListJSON`, `GetHistoryItemJSON`, `itemJsonLocked`, ...); cusercenterhistorynet.cpp
// (`registerOrders`, `fetchRows`, `NewAddOneDataToNet`, `NewDeleteOneNetRecord`, ...).
class ORVABUSINESSDATA_EXPORT CUserCenterHistory : public CUserCenterBase
{
public:
    static constexpr int kListLimit = 100;
    static constexpr int kFirstPageCount = 8;

    explicit CUserCenterHistory(IComDataBase *database, const UserCenterContext *context = nullptr);
    ~CUserCenterHistory() override;

    // The orders this kind sends, for the worker's name table.
    static void registerOrders(CUserCenterThread &worker);

    int handleMessage(InputMessage &message, CommandResult &result) override;
    std::string ToPlayInfo(const std::string &id) override;
    std::string OnGetFirstpage8History() override;

    bool LoadData(FetchMode mode = FetchMode::Inline);
    bool AddOneRecord(const HistoryData &record);
    bool UpdateOneRecord(const std::string &id, std::int64_t position, std::int64_t duration);
    bool DeleteOneRecord(const std::string &id);
    bool DeleteAllData();

    std::string GetHistoryListJSON(int group);
    std::string GetHistoryItemJSON(const std::string &id);
    // Reads the user interface's entry; may ask the video-information service for its picture.
    bool JsonToHistoryDataUI(const std::string &text, HistoryData &record);
    static bool JsonToHistoryData(const QJsonObject &row, HistoryData &entry);
    static void getLookBackTimeInfo(const std::string &address, std::string &start, std::string &end);
    static bool lessTime(const HistoryData &a, const HistoryData &b) { return a.playTime > b.playTime; }
    // The first second of the day in the machine's zone, where the viewer's today begins.
    static std::int64_t dayStartOf(std::int64_t serviceTime);

    bool NewAddOneDataToNet(const HistoryData &entry);
    bool NewDeleteOneNetRecord(const std::string &id);
    bool NewDeleteAllNetData();

    // For tests: a copy of the list.
    std::vector<HistoryData> entries() const;

protected:
    std::string itemJson(const std::string &id) override { return GetHistoryItemJSON(id); }
    bool fetchRows(int pageSize, int pageNo, const FetchTicket &ticket) override;
    int fetchPageSize() const override { return 50; }

private:
    void readTableLocked() override;
    void sortLocked() override;
    bool loggedIn() const;
    HistoryData *findLocked(const std::string &id);
    // As findLocked; a missing id is noted as the error text.
    const HistoryData *findNotingLocked(const std::string &id);

    int onList(InputMessage &message, CommandResult &result);
    int onAdd(InputMessage &message, CommandResult &result);
    int onUpdate(InputMessage &message, CommandResult &result);
    int onDelete(InputMessage &message, CommandResult &result);
    int onDeleteAll(InputMessage &message, CommandResult &result);

    std::string itemJsonLocked(const std::string &id);

    std::vector<HistoryData> m_list;
    std::int64_t m_dayStart = 0;
};
