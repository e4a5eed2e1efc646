#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/usercentertest.h"
#include "OrvaBusinessData/usercenter/cusercenterschedule.h"
#include "TestKit/scopedtimezone.h"

namespace usercentertest {

constexpr char kSchedulePath[] = "/openapi/v2/subscribe/records";
constexpr char kScheduleOnePath[] = "/openapi/v2/subscribe/record";
// 2026-05-04 20:00 UTC+8.
constexpr std::int64_t kEvening = 1777896000;

// The subscription item of a fresh factory, in the service's zone, at 20:00 on 4 May.
class ScheduleTest : public UserCenterTest
{
protected:
    void SetUp() override
    {
        UserCenterTest::SetUp();
        clock = kEvening;
        serveSchedules(QJsonArray());
    }

    CUserCenterSchedule &schedule()
    {
        if (!factory)
            makeFactory();
        return *static_cast<CUserCenterSchedule *>(factory->createUsercenterItem(UserCenter_Schedule));
    }
    CommandResult runSchedule(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        InputMessage message(cmd, params, InputMessage::UserCenter);
        CommandResult result(new Poco::JSON::Object());
        schedule().handleMessage(message, result);
        return result;
    }
    // A booking as the programme guides send it.
    static std::string booking(std::int64_t start, const QString &channel = QStringLiteral("ketu1"),
                               const QString &programme = QStringLiteral("News"))
    {
        const QJsonObject record{{"st", double(start)}, {"et", double(start + 1800)}, {"channel", channel},
                                 {"program", programme}, {"title", "Channel One"}, {"url", "live://x"}};
        return QJsonDocument(record).toJson(QJsonDocument::Compact).toStdString();
    }
    CommandResult book(const std::string &record)
    {
        Poco::DynamicStruct params;
        params.insert("record", record);
        return runSchedule(cmd::OnAddSchedule, params);
    }
    static std::string idOf(std::int64_t start, const std::string &channel = "ketu1")
    {
        return CUserCenterSchedule::bookingId(start, channel);
    }
    void serveSchedules(const QJsonArray &rows, int delayMs = 0)
    {
        QJsonObject reply{{"code", "0"}, {"message", ""}, {"data", QJsonObject{{"rows", rows}}}};
        server.on("GET", kSchedulePath,
                  testkit::FixtureReply::json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact))
                      .withDelay(delayMs));
    }
    // Waits until the worker has nothing queued or running for the subscriptions.
    bool settleSchedule(int requests = -1)
    {
        if (requests >= 0 && !server.waitForRequests(requests, 12000))
            return false;
        return testkit::waitUntil(
            [&] { return factory->worker().idle() && !schedule().fetchRunning(); }, 12000);
    }
    std::vector<std::string> scheduleIds()
    {
        std::vector<std::string> ids;
        for (const ScheduleData &entry : schedule().entries())
            ids.push_back(entry.id);
        return ids;
    }

    // Booking ids and the service's time texts follow the machine's zone.
    testkit::ScopedTimeZone zone{"Asia/Shanghai"};
};

} // namespace usercentertest
