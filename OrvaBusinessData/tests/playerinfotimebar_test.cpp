#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playerinfotest.h"

namespace {

Poco::DynamicStruct timeBar(const std::string &channel, const std::string &date)
{
    Poco::DynamicStruct params;
    params["channel"] = channel;
    params["date"] = date;
    return params;
}

QByteArray oneProgramme(long long start, long long end)
{
    return QStringLiteral(R"({"code":200,"EPG":[{"title":"t","startTime":"%1","endTime":"%2"}]})")
        .arg(start)
        .arg(end)
        .toUtf8();
}

} // namespace

// Offsets count elapsed seconds from the first local time of the day, so "date" plus an
// offset is the served instant also on days of 23 and 25 hours.
TEST_F(PlayerInfoTest, TimeBarOffsetsCountFromTheStartOfTheLocalDay)
{
    const struct
    {
        const char *zone;
        long long dayStart;
        long long start;
        long long end;
        qint64 startOffset;
        qint64 endOffset;
    } cases[] = {
        {"Asia/Shanghai", 1714492800, 1714492800 - 1800, 1714492800 + 88200, -1800, 88200},
        {"Europe/Berlin", 1711839600, 1711918800, 1711924200, 79200, 84600},
        {"Europe/Berlin", 1729980000, 1730066400, 1730068200, 86400, 88200},
    };
    for (const auto &c : cases) {
        setZone(c.zone);
        serveJson(oneProgramme(c.start, c.end));
        const CommandResult result = runOne(cmd::OnMediaPlayerOneEPG, timeBar("c1", std::to_string(c.dayStart)));
        ASSERT_EQ(result->getValue<int>("SUCCESS"), 1) << c.zone << " " << text(result);
        const QJsonObject record = array(result, "data").at(0).toObject();
        EXPECT_EQ(record.value("programStartTime").toVariant().toLongLong(), c.startOffset) << c.zone;
        EXPECT_EQ(record.value("programEndTime").toVariant().toLongLong(), c.endOffset) << c.zone;
    }
}

TEST_F(PlayerInfoTest, TimeBarKeepsServedOrderDecodesTitlesAndMarksEverySubscribedProgramme)
{
    const long long dayStart = 1714492800;
    serveJson(R"({"code":200,"EPG":[)"
              R"({"title":"%E6%96%B0","startTime":"1714500000","endTime":"1714503600","bindVideoid":"v1","bindMid":"m1","bindVsetid":"s1"},)"
              R"({"title":"early","startTime":"1714496400","endTime":"1714500000"}]})");
    // The later-served programme has ended long before the clock: a subscription still shows.
    object->setSubscriptionTest([](const std::string &id) { return id == "202405010100c1"; });
    const std::string noon = std::to_string(1714539600);
    const CommandResult result = runOne(cmd::OnMediaPlayerOneEPG, timeBar("c1", noon));
    ASSERT_EQ(result->getValue<int>("SUCCESS"), 1) << text(result);
    EXPECT_EQ(result->getValue<std::string>("date"), noon);
    EXPECT_EQ(result->getValue<std::string>("channel"), "c1");
    EXPECT_EQ(server.request(0).target, "/api/getEPG/c1/2024/05/01");
    const QJsonArray records = array(result, "data");
    ASSERT_EQ(records.size(), 2);
    const QJsonObject first = records.at(0).toObject();
    EXPECT_EQ(first.value("programTitle").toString(), QString::fromUtf8("新"));
    EXPECT_EQ(first.value("programStartTime").toVariant().toLongLong(), 1714500000 - dayStart);
    EXPECT_EQ(first.value("vid").toString(), "v1");
    EXPECT_EQ(first.value("mid").toString(), "m1");
    EXPECT_EQ(first.value("vsid").toString(), "s1");
    EXPECT_EQ(first.value("isBook").toString(), "0");
    const QJsonObject second = records.at(1).toObject();
    EXPECT_EQ(second.value("programTitle").toString(), "early");
    EXPECT_EQ(second.value("isBook").toString(), "1");
    EXPECT_EQ(second.value("vid").toString(), "");
}

TEST_F(PlayerInfoTest, TimeBarFailsOnAnEmptyDayAndSendsNothingForADayThatIsNoInstant)
{
    serveJson(R"({"code":204})");
    EXPECT_EQ(text(runOne(cmd::OnMediaPlayerOneEPG, timeBar("c1", "1714492800"))), R"({"SUCCESS":0})");
    server.clearRequests();
    for (const char *date : {"abc", "0", "-5"})
        EXPECT_EQ(text(runOne(cmd::OnMediaPlayerOneEPG, timeBar("c1", date))), R"({"SUCCESS":0})") << date;
    EXPECT_EQ(text(runOne(cmd::OnMediaPlayerOneEPG, timeBar("", "1714492800"))), R"({"SUCCESS":0})");
    EXPECT_EQ(server.requestCount(), 0);
}
