#include "Common/config/liveconfig.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/tests/scheduletest.h"
#include "TaskHub/orvataskfactory.h"

#include <map>

using namespace usercentertest;

namespace {

class ScheduleJsonTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        account.logout();
    }
    static QJsonObject parsed(const std::string &text)
    {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
        return object;
    }
};

// 23:57 on 4 May 2026, UTC+8.
constexpr std::int64_t kLateNews = 1777910220;

} // namespace

TEST_F(ScheduleJsonTest, BookingsOfTheUserInterface)
{
    struct Case
    {
        const char *name;
        std::string record;
        bool accepted;
        std::string id;
        std::int64_t start;
    } cases[] = {
        {"start as a number",
         R"({"st":1777910220,"et":1777912000,"channel":"ketu1","program":"P","title":"C","url":"u"})", true,
         "202605042357ketu1", kLateNews},
        {"start as a text",
         R"({"st":" 1777910220x","et":"1777912000","channel":"ketu1","program":"P","title":"C","url":"u"})", true,
         "202605042357ketu1", kLateNews},
        {"empty url", R"({"st":1777910220,"et":1777912000,"channel":"ketu1","program":"P","title":"C","url":""})", true,
         "202605042357ketu1", kLateNews},
        {"no url", R"({"st":1777910220,"et":1777912000,"channel":"ketu1","program":"P","title":"C"})", false, "", 0},
        {"null program", R"({"st":1777910220,"et":1777912000,"channel":"ketu1","program":null,"title":"C","url":""})",
         false, "", 0},
        {"start without digits", R"({"st":"abc","et":1777912000,"channel":"ketu1","program":"P","title":"C","url":""})",
         false, "", 0},
        {"end without digits", R"({"st":1777910220,"et":"","channel":"ketu1","program":"P","title":"C","url":""})",
         false, "", 0},
        {"not an object", "[]", false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleData record;
        EXPECT_EQ(schedule().JsonToScheduleDataUI(c.record, record), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(record.id, c.id);
        EXPECT_EQ(record.startTime, c.start);
        EXPECT_EQ(record.setId, "ketu1");
        EXPECT_EQ(record.playAddress, "ketu1");
        EXPECT_EQ(record.title, "P");
        EXPECT_EQ(record.channel, "C");
    }
    EXPECT_EQ(success(book("{}")), 0);
    EXPECT_TRUE(schedule().entries().empty());
}

// The guide shows a programme in the machine's zone; its booking reads the same hour and day.
TEST_F(ScheduleJsonTest, DisplayTimesReadInTheMachineZone)
{
    struct Case
    {
        const char *zone;
        const char *name;
        std::int64_t now;
        std::int64_t start;
        const char *shown;
    } cases[] = {
        {"Asia/Shanghai", "later that evening", kEvening, kLateNews, "今天 23:57"},
        {"Asia/Shanghai", "next morning", kEvening, 1777939500, "明天 8:05"},
        {"Asia/Shanghai", "two days later", kEvening, 1778067000, "后天 19:30"},
        {"Asia/Shanghai", "three days on: the date", kEvening, 1778083200, "5月07日 0:00"},
        {"Asia/Shanghai", "earlier that day", kEvening, 1777856400, "今天 9:00"},
        {"Asia/Shanghai", "01:00 and 03:00 the same morning", 1777827600, 1777834800, "今天 3:00"},
        {"UTC", "the guide's 14:00 at noon", kEvening, 1777903200, "今天 14:00"},
        {"UTC", "later that day", kEvening, kLateNews, "今天 15:57"},
        {"UTC", "just after midnight", kEvening, 1777939500, "明天 0:05"},
        {"UTC", "two days later", kEvening, 1778083200, "后天 16:00"},
        {"UTC", "17:00 and 19:00 the same day", 1777827600, 1777834800, "今天 19:00"},
        {"America/New_York", "two days later", kEvening, 1778083200, "后天 12:00"},
        {"America/New_York", "three days on: the date", kEvening, 1778169600, "5月07日 12:00"},
    };
    for (const Case &c : cases) {
        testkit::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(CUserCenterSchedule::SecondToUITime(c.start, c.now), c.shown) << c.zone << ": " << c.name;
    }
}

TEST_F(ScheduleJsonTest, BookingObjectsAndTheirTitles)
{
    QJsonObject ui{{"st", double(kLateNews)},
                   {"et", double(kLateNews + 600)},
                   {"channel", "ketu1"},
                   {"title", "News/update"},
                   {"url", ""}};
    std::string record = QJsonDocument(ui).toJson(QJsonDocument::Compact).toStdString();
    // The programme title as the user interface escapes it.
    record.insert(record.find('{') + 1, R"("program":"\u4e2d\u6587",)");
    CommandResult added = book(record);
    ASSERT_EQ(success(added), 1);
    const QJsonObject object = parsed(text(added, "record"));
    EXPECT_EQ(object.keys().size(), 9);
    EXPECT_EQ(object.value("scheduleId").toString(), "202605042357ketu1");
    EXPECT_EQ(object.value("scheduleTitle").toString(), QStringLiteral("中文"));
    EXPECT_EQ(object.value("scheduleChannel").toString(), "News/update");
    EXPECT_EQ(object.value("schedulePlayUrl").toString(), "ketu1");
    EXPECT_TRUE(object.value("scheduleType").isDouble());
    EXPECT_EQ(object.value("scheduleLogoUrl").toString("absent"), "");
    EXPECT_EQ(object.value("scheduleStartTime").toString(), QString::number(kLateNews));
    EXPECT_EQ(object.value("scheduleEndTime").toString(), QString::number(kLateNews + 600));
    EXPECT_EQ(object.value("scheduleUITime").toString(), QStringLiteral("今天 23:57"));
    // Stored as it came.
    EXPECT_EQ(schedule().entries().at(0).title, "/u4e2d/u6587");

    const QJsonObject info = parsed(schedule().ToPlayInfo("202605042357ketu1"));
    EXPECT_EQ(info, (QJsonObject{{"videoType", 0},
                                 {"videoId", "ketu1"},
                                 {"videoVsid", "ketu1"},
                                 {"videoTitle", "News/update"},
                                 {"videoStartTime", 0},
                                 {"videoPosition", 7},
                                 {"videoCid", ""},
                                 {"videoUrl", "ketu1"}}));
    EXPECT_EQ(schedule().ToPlayInfo("nobody"), "");
    EXPECT_EQ(schedule().GetErrMsg(), "can not find id: nobody");

    // Once every programme has begun, nothing is listed.
    CommandResult list = runSchedule(cmd::OnReqSchedule);
    ASSERT_EQ(success(list), 1);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(text(list, "data"))).array().size(), 1);
    clock = kLateNews + 1;
    EXPECT_EQ(schedule().GetScheduleListJSON(), "[]");
    EXPECT_EQ(success(runSchedule(cmd::OnReqSchedule)), 0);
}

TEST_F(ScheduleJsonTest, WebPageAnswerThroughTheTaskFactory)
{
    RecordingStore results;
    OrvaTaskFactory tasks(&results);
    ASSERT_TRUE(tasks.Init());
    tasks.usercenterFactory()->setPlayAccount(&account);
    tasks.usercenterFactory()->setClock([this] { return clock.load(); });
    auto *item =
        static_cast<CUserCenterSchedule *>(tasks.usercenterFactory()->createUsercenterItem(UserCenter_Schedule));
    ScheduleData record;
    ASSERT_TRUE(item->JsonToScheduleDataUI(booking(kLateNews, "ketu1", "Late /u4e2d"), record));
    ASSERT_TRUE(item->AddOneRecord(record));

    auto ask = [&](const char *id) {
        Poco::DynamicStruct params;
        params.insert("webepgfrogramsheduleid", id);
        return tasks.getBusinessData(cmd::GetOneSheduleStr, &params)->getValue<std::string>("reqepgwebepgshuduledata");
    };
    EXPECT_EQ(ask("unknown"), "{ \"itemId\": \"\", \"columnId\": \"\",\"columnName\": \"\"}");
    const QJsonObject answer = parsed(ask("202605042357ketu1"));
    EXPECT_EQ(answer.value("itemId").toString(), "202605042357ketu1");
    EXPECT_EQ(answer.value("columnId").toString(), "202605042357ketu1");
    EXPECT_EQ(answer.value("playtime").toString(), "0");
    EXPECT_EQ(answer.value("Name").toString(), QStringLiteral("Late 中"));
    EXPECT_EQ(answer.value("endTime").toString(), QString::number(kLateNews + 1800));

    Poco::DynamicStruct none;
    EXPECT_TRUE(tasks.getBusinessData(cmd::IsHaveSheduleNotShow, &none)->getValue<bool>("reqishavescheduledata"));

    // The programme guides of the play list mark the booked programme.
    OrvaPlayListAdvertData *playList = tasks.createPlayListAdvertDataTask();
    ASSERT_NE(playList, nullptr);
    const QJsonObject guide = parsed(
        playList->addScheduleStatusFromEPG("ketu1", R"({"ketu1":{"program":[{"st":1777910220},{"st":1777910280}]}})"));
    const QJsonArray programmes = guide.value("ketu1").toObject().value("program").toArray();
    ASSERT_EQ(programmes.size(), 2);
    EXPECT_EQ(programmes[0].toObject().value("isBook").toString(), "1");
    EXPECT_EQ(programmes[1].toObject().value("isBook").toString(), "0");
}

TEST_F(ScheduleJsonTest, PlayerGuideMarksTheBookingAndWhatPlaysThroughTheTaskFactory)
{
    server.onPrefix("GET", "/api/getEPG/", [](const testkit::RecordedRequest &) {
        const QString programme = QStringLiteral(R"({"title":"%1","startTime":"%2","endTime":"%3"})");
        const QString body = QStringLiteral(R"({"code":200,"EPG":[%1,%2,%3]})")
                                 .arg(programme.arg("Earlier").arg(kEvening - 3600).arg(kEvening - 1800))
                                 .arg(programme.arg("Late").arg(kLateNews).arg(kLateNews + 1800))
                                 .arg(programme.arg("Night").arg(kLateNews + 1800).arg(kLateNews + 3600));
        return testkit::FixtureReply::json(200, body.toUtf8());
    });
    configureMain(QJsonObject{{"default_protocol", "http"}, {"one_day_epg", server.url("/api/getEPG")}});
    ASSERT_TRUE(
        LiveConfig::instance()->ParseChannels(QStringLiteral(R"({"channel_info":[{"channel":"ketu1","lb":"1"}]})")));
    OrvaDispatchTask::instance()->init_task_fun();
    RecordingStore results;
    OrvaTaskFactory tasks(&results);
    ASSERT_TRUE(tasks.Init());
    tasks.usercenterFactory()->setPlayAccount(&account);
    tasks.usercenterFactory()->setClock([this] { return clock.load(); });
    auto *item =
        static_cast<CUserCenterSchedule *>(tasks.usercenterFactory()->createUsercenterItem(UserCenter_Schedule));
    ScheduleData record;
    ASSERT_TRUE(item->JsonToScheduleDataUI(booking(kLateNews), record));
    ASSERT_TRUE(item->AddOneRecord(record));
    CBusinessBufferData::instance()->setCurrentPlayId(idOf(kEvening - 3600));

    auto *guide = static_cast<OrvaPlayerOtherInfoData *>(tasks.createPlayerOtherInfoDataTask());
    ASSERT_NE(guide, nullptr);
    guide->setClock([this] { return clock.load(); });
    Poco::DynamicStruct params;
    params["channeldata"] = std::string("ketu1");
    params["channelnamedata"] = std::string("name");
    params["dateinfo"] = std::string("20260504");
    InputMessage message(cmd::LoadChannelEPGINF, params, InputMessage::PlayerOtherInfo);
    guide->dispatchTask(message);
    CBusinessBufferData::instance()->setCurrentPlayId(std::string());
    LiveConfig::freeinstance();

    ASSERT_EQ(results.posted.size(), 1u);
    const CommandResult result = results.posted.front().result;
    ASSERT_EQ(success(result), 1);
    std::map<std::string, QJsonObject> byId;
    for (const QJsonValue &value :
         QJsonDocument::fromJson(QByteArray::fromStdString(text(result, "epgprogramfirthday"))).array())
        byId[value.toObject().value("programId").toString().toStdString()] = value.toObject();
    ASSERT_EQ(byId.size(), 3u);
    EXPECT_EQ(byId[idOf(kLateNews)].value("programIsBook").toString(), "1");
    EXPECT_EQ(byId[idOf(kLateNews + 1800)].value("programIsBook").toString(), "0");
    // The programme whose play was set up last is the one being watched back.
    EXPECT_EQ(byId[idOf(kEvening - 3600)].value("programStatus").toString(), QStringLiteral("正在回看"));
}
