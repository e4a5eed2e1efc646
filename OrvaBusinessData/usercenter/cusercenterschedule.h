#pragma once

#include "Common/base/userdatarecords.h"
#include "OrvaBusinessData/usercenter/cusercenterbase.h"
#include "OrvaBusinessData/videorecord/playaccount.h"

#include <QJsonObject>
#include <cstdint>
#include <string>
#include <vector>

// The programme subscriptions (kind 3): bookings of coming live programmes in start order,
// mirrored in the Schedule table and, while someone is logged in, following the account's
// subscriptions on the record service. Each booking is announced once, a minute before it
// starts. The table is written first: a change the table refuses is not made at all.
// Members defined beyond cusercenterschedule.cpp: cusercenterschedulejson.cpp (`bookingId`,
// `serviceTimeText`, `serviceTimeOf`, `SecondToUITime`, ...); cusercenterschedulenet.cpp
// (`registerOrders`, `JsonToScheduleData`, `fetchRows`, `NewAddOneDataToNet`, ...).
class ORVABUSINESSDATA_EXPORT CUserCenterSchedule : public CUserCenterBase
{
public:
    static constexpr int kPageSize = 1000;
    // A booking is due this many seconds before its start.
    static constexpr std::int64_t kLeadSeconds = 60;

    explicit CUserCenterSchedule(IComDataBase *database, const UserCenterContext *context = nullptr);
    ~CUserCenterSchedule() override;

    // The orders this kind sends, for the worker's name table.
    static void registerOrders(CUserCenterThread &worker);

    int handleMessage(InputMessage &message, CommandResult &result) override;
    bool HasId(const std::string &id) const override;
    bool IsHaveSheduleNotShow() override;
    std::string GetOneSheduleStr(const std::string &id) override;
    std::string ToPlayInfo(const std::string &id) override;

    bool LoadData(FetchMode mode = FetchMode::Inline);
    bool AddOneRecord(ScheduleData &record);
    bool DeleteOneRecord(const std::string &id);
    bool DeleteAllData();
    bool GetRecordPlayInOneMinute(std::string &id, std::string &json);

    std::string ScheduleDataToJSON(const ScheduleData &record) const;
    std::string GetScheduleListJSON() const;
    // The start as the user reads it, in the machine's zone as the guide shows it: a day word or
    // a date, then the time of day.
    std::string SecondToUITime(std::int64_t seconds) const;
    static std::string SecondToUITime(std::int64_t seconds, std::int64_t now);
    bool JsonToScheduleDataUI(const std::string &text, ScheduleData &record) const;
    // A fetched row; false for a row that names no booking or whose programme times do not read.
    static bool JsonToScheduleData(const QJsonObject &row, ScheduleData &record);
    // The booking id of a programme: its start minute in local time, then the channel key.
    static std::string bookingId(std::int64_t start, const std::string &channel);
    // The service's time texts, "yyyy-MM-dd hh:mm:ss" in local time.
    static std::string serviceTimeText(std::int64_t seconds);
    static bool serviceTimeOf(const std::string &text, std::int64_t &seconds);

    // Sends a new booking; on success its record id is written into it.
    bool NewAddOneDataToNet(ScheduleData &record);
    bool NewDeleteOneNetRecord(const std::string &recordId);
    bool NewDeleteAllNetData();

    // For tests: a copy of the list.
    std::vector<ScheduleData> entries() const;

protected:
    bool fetchRows(int pageSize, int pageNo, const FetchTicket &ticket) override;
    int fetchPageSize() const override { return kPageSize; }

private:
    void readTableLocked() override;
    void sortLocked() override;
    ScheduleData *findLocked(const std::string &id);
    const ScheduleData *findLocked(const std::string &id) const;
    QJsonObject bookingObject(const ScheduleData &record, std::int64_t now) const;

    int onList(CommandResult &result);
    int onAdd(InputMessage &message, CommandResult &result);
    int onDeleteOne(InputMessage &message, CommandResult &result);
    int onDeleteAll(CommandResult &result);
    int onDue(CommandResult &result);

    std::vector<ScheduleData> m_list;
};
