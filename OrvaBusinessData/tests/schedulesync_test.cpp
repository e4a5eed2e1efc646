#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/scheduletest.h"

#include <map>

using namespace usercentertest;

namespace {

class ScheduleSyncTest : public ScheduleTest
{
protected:
    static std::string ts() { return std::to_string(kEvening); }
    static QString at(std::int64_t seconds)
    {
        return QString::fromStdString(CUserCenterSchedule::serviceTimeText(seconds));
    }
    // A service row of a booking on `channel` starting at `start`.
    static QJsonObject row(const QString &id, std::int64_t start, const QString &recordId = QStringLiteral("S1"))
    {
        return QJsonObject{{"id", recordId},
                           {"channel_id", id},
                           {"channel_name", "Channel"},
                           {"item_name", "Programme"},
                           {"subscribe_url", "play"},
                           {"live_url", "http://live/ch/ketu9"},
                           {"item_begin_time", at(start)},
                           {"item_end_time", at(start + 600)},
                           {"subscribe_time", at(start - 60)}};
    }
    void serveReply(const QJsonObject &reply)
    {
        server.on("GET", kSchedulePath,
                  testkit::FixtureReply::json(200, QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    }
    std::vector<std::shared_ptr<ScheduleData>> tableRows()
    {
        std::vector<std::shared_ptr<ScheduleData>> rows;
        EXPECT_TRUE(real->selectAllScheduleData(rows));
        return rows;
    }
    // Loads the list inline, as the list command does, and waits for the queued first fetch.
    void loadAfterStart()
    {
        schedule();
        ASSERT_TRUE(settleSchedule(1));
    }
};

} // namespace

TEST_F(ScheduleSyncTest, TheListRequestIsExact)
{
    loadAfterStart();
    const testkit::RecordedRequest request = requestsTo(kSchedulePath).value(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.rawQuery.toStdString(), "appid=TestApp&page_no=1&page_size=1000&timestamp=" + ts());
    EXPECT_EQ(request.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(ScheduleSyncTest, ListReplyCases)
{
    auto envelope = [](const QJsonValue &code, const QJsonValue &rows) {
        return QJsonObject{{"code", code}, {"message", "no"}, {"data", QJsonObject{{"rows", rows}}}};
    };
    const QJsonArray one{row("200001010000a", kEvening + 60)};
    struct Case
    {
        const char *name;
        QJsonObject reply;
        bool fetched;
        std::size_t listed;
        std::string error;
    } cases[] = {
        {"merged", envelope("0", one), true, 1, ""},
        {"code as number", envelope(0, one), false, 0, "no"},
        {"rows not an array", envelope("0", QJsonObject{{"x", 1}}), true, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        factory.reset();
        serveReply(c.reply);
        server.clearRequests();
        loadAfterStart();
        EXPECT_EQ(schedule().entries().size(), c.listed);
        EXPECT_EQ(schedule().GetErrMsg(), c.error);
        runSchedule(cmd::OnReqSchedule);
        EXPECT_EQ(requestsTo(kSchedulePath).size(), c.fetched ? 1 : 2);
        ASSERT_TRUE(real->deleteAllScheduleeData());
    }
}

TEST_F(ScheduleSyncTest, RowsAreMergedByTheirStartAndId)
{
    account.logout();
    const std::string kept = idOf(kEvening + 400);
    ASSERT_EQ(success(book(booking(kEvening + 400))), 1);
    ASSERT_EQ(success(book(booking(kEvening + 300, "announced"))), 1);
    const std::string announced = idOf(kEvening + 300, "announced");
    std::string dueId;
    std::string json;
    clock = kEvening + 240;
    ASSERT_TRUE(schedule().GetRecordPlayInOneMinute(dueId, json));
    clock = kEvening;
    ASSERT_EQ(dueId, announced);

    QJsonObject badBegin = row("badbegin", kEvening + 60);
    badBegin.insert("item_begin_time", "soon");
    QJsonObject badSubscribe = row("badsub", kEvening + 60);
    badSubscribe.insert("subscribe_time", "");
    QJsonObject noChannel = row("", kEvening + 60);
    QJsonObject plainLive = row("plain", kEvening + 60);
    plainLive.insert("live_url", "ketu7");
    serveSchedules(QJsonArray{
        row(QString::fromStdString(kept), kEvening - 1, "old"),        // begun: the entry stays as it was
        row(QString::fromStdString(announced), kEvening + 300, "S2"), // replaces in memory
        row("twice", kEvening + 60, "first"),
        row("twice", kEvening + 60, "second"),
        row("now", kEvening, "exact"),
        badBegin, badSubscribe, noChannel, plainLive,
    });
    account.login(kUser, kCookie);
    runSchedule(cmd::OnReqSchedule);

    std::map<std::string, ScheduleData> byId;
    for (const ScheduleData &entry : schedule().entries())
        byId[entry.id] = entry;
    EXPECT_EQ(byId.count("badbegin"), 0u);
    EXPECT_EQ(byId.count(""), 0u);
    EXPECT_FALSE(schedule().HasId(""));
    EXPECT_EQ(byId.count("now"), 1u);
    EXPECT_EQ(byId[kept].recordId, "");
    EXPECT_EQ(byId[kept].startTime, kEvening + 400);
    EXPECT_EQ(byId[announced].recordId, "S2");
    EXPECT_FALSE(byId[announced].shown);
    EXPECT_EQ(byId[announced].title, "Programme");
    EXPECT_EQ(byId["twice"].recordId, "second");
    EXPECT_EQ(byId["badsub"].startPosition, 0);
    EXPECT_EQ(byId["now"].startPosition, kEvening - 60);
    EXPECT_EQ(byId["plain"].setId, "ketu7");
    EXPECT_EQ(byId["now"].setId, "ketu9");

    int twiceRows = 0;
    for (const auto &r : tableRows()) {
        twiceRows += r->id == "twice";
        if (r->id == announced) {
            EXPECT_EQ(r->title, "News");
        }
    }
    EXPECT_EQ(twiceRows, 1);
}

TEST_F(ScheduleSyncTest, WritesAreExact)
{
    loadAfterStart();
    server.clearRequests();
    server.on("PUT", kScheduleOnePath,
              testkit::FixtureReply::json(200, R"({"code":"0","data":{"number":"S2"}})"));
    const std::int64_t start = 1777910220; // 23:57 on 4 May
    ASSERT_EQ(success(book(booking(start, "ketu1", "A&B = 中"))), 1);
    const std::string id = idOf(start);
    EXPECT_EQ(schedule().entries().at(0).recordId, "S2");
    Poco::DynamicStruct one;
    one.insert("id", id);
    ASSERT_EQ(success(runSchedule(cmd::OnDelOneSchedule, one)), 1);
    ASSERT_TRUE(settleSchedule(2));
    ASSERT_EQ(success(book(booking(start + 3600))), 1);
    ASSERT_EQ(success(runSchedule(cmd::OnDelAllSchedule)), 1);
    ASSERT_TRUE(settleSchedule(4));

    const QList<testkit::RecordedRequest> writes = requestsTo(kScheduleOnePath) + requestsTo(kSchedulePath);
    ASSERT_EQ(writes.size(), 4);
    EXPECT_EQ(writes[0].method, "PUT");
    EXPECT_EQ(writes[0].body.toStdString(),
              "appid=TestApp&channel_id=202605042357ketu1&channel_name=Channel%20One"
              "&item_begin_time=2026-05-04%2023%3A57%3A00&item_end_time=2026-05-05%2000%3A27%3A00"
              "&item_name=A%26B%20%3D%20%E4%B8%AD&subscribe_time=2026-05-04%2023%3A57%3A00"
              "&subscribe_url=ketu1&timestamp=" + ts());
    EXPECT_EQ(writes[1].method, "DELETE");
    EXPECT_EQ(writes[1].body.toStdString(), "appid=TestApp&id=S2&timestamp=" + ts());
    EXPECT_EQ(writes[2].method, "PUT");
    EXPECT_EQ(writes[3].method, "DELETE");
    EXPECT_EQ(writes[3].path, kSchedulePath);
    EXPECT_EQ(writes[3].body.toStdString(), "appid=TestApp&timestamp=" + ts());
    for (const auto &w : writes)
        EXPECT_EQ(w.header("Cookie").toStdString(), std::string("verifycode=") + kCookie);
}

TEST_F(ScheduleSyncTest, ABookingMadeLoggedOutIsNotDeletedAtTheService)
{
    account.logout();
    ASSERT_EQ(success(book(booking(kEvening + 600))), 1);
    account.login(kUser, kCookie);
    Poco::DynamicStruct one;
    one.insert("id", idOf(kEvening + 600));
    ASSERT_EQ(success(runSchedule(cmd::OnDelOneSchedule, one)), 1);
    EXPECT_EQ(factory->worker().pendingCount(), 0);
    ASSERT_TRUE(settleSchedule());
    EXPECT_TRUE(requestsTo(kScheduleOnePath).isEmpty());
}
