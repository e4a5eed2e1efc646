#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playerinfotest.h"

#include <QStringList>

namespace {

// One served programme as the EPG service writes it.
QByteArray programme(const char *title, long long start, long long end)
{
    return QStringLiteral(R"({"title":"%1","startTime":"%2","endTime":"%3"})")
        .arg(QString::fromUtf8(title))
        .arg(start)
        .arg(end)
        .toUtf8();
}

QByteArray day(const QList<QByteArray> &programmes)
{
    QByteArray list;
    for (const QByteArray &p : programmes)
        list += (list.isEmpty() ? "" : ",") + p;
    return R"({"code":200,"EPG":[)" + list + "]}";
}

Poco::DynamicStruct guide(const std::string &channel, const std::string &date)
{
    Poco::DynamicStruct params;
    params["channeldata"] = channel;
    params["channelnamedata"] = std::string("name");
    params["dateinfo"] = date;
    return params;
}

} // namespace

TEST_F(PlayerInfoTest, GuideLabelsFollowTheClockSubscriptionsAndWhatPlays)
{
    const long long now = clock;
    const struct
    {
        const char *channel;
        long long start;
        long long end;
        bool subscribed;
        const char *playing; // "id" stands for the programme's own id
        const char *status;
        const char *book;
    } cases[] = {
        {"c1", now + 1, now + 100, true, "", "已预约", "1"},
        {"c1", now + 1, now + 100, false, "", "预约", "0"},
        {"c1", now - 100, now - 1, false, "id", "正在回看", "0"},
        {"c1", now - 100, now - 1, true, "c1", "回看", "0"},
        {"c2", now - 100, now - 1, false, "id", "", "0"},
        {"c1", now - 100, now, false, "c1", "正在直播", "0"},
        {"c1", now, now + 100, false, "id", "正在直播", "0"},
        {"c1", now - 100, now, false, "", "直播", "0"},
        {"c1", now - 10, now + 10, true, "other", "直播", "0"},
    };
    for (const auto &c : cases) {
        const std::string id =
            QDateTime::fromSecsSinceEpoch(c.start).toString("yyyyMMddhhmm").toStdString() + c.channel;
        object->setSubscriptionTest([&](const std::string &asked) { return c.subscribed && asked == id; });
        object->setCurrentPlayIdSource(
            [&] { return std::string(c.playing) == "id" ? id : std::string(c.playing); });
        serveJson(day({programme("t", c.start, c.end)}));
        const CommandResult result = runOne(cmd::LoadChannelEPGINF, guide(c.channel, "20240501"));
        ASSERT_EQ(result->getValue<int>("SUCCESS"), 1) << text(result);
        const QJsonObject record = array(result, "epgprogramfirthday").at(0).toObject();
        EXPECT_EQ(record.value("programStatus").toString(), QString::fromUtf8(c.status)) << c.start - now << " " << c.end - now;
        EXPECT_EQ(record.value("programIsBook").toString(), QString::fromUtf8(c.book)) << c.start - now;
        EXPECT_EQ(record.value("programId").toString().toStdString(), id);
    }
}

TEST_F(PlayerInfoTest, GuideRecordCarriesTheProgrammeIdDecodedTitleAndServedTimes)
{
    serveJson(R"({"code":200,"EPG":[{"title":"%E6%96%B0%E9%97%BB","startTime":"1714563000","endTime":"1714564800",)"
              R"("bindVideoid":"v9","bindMid":"m9"}]})");
    const CommandResult result = runOne(cmd::LoadChannelEPGINF, guide("c1", "20240501"));
    ASSERT_EQ(result->getValue<int>("SUCCESS"), 1) << text(result);
    EXPECT_EQ(result->getValue<std::string>("epgdate"), "20240501");
    EXPECT_EQ(server.request(0).target, "/api/getEPG/c1/2024/05/01");
    const QJsonObject record = array(result, "epgprogramfirthday").at(0).toObject();
    EXPECT_EQ(record.value("programId").toString(), "202405011930c1");
    EXPECT_EQ(record.value("programName").toString(), QString::fromUtf8("新闻"));
    EXPECT_EQ(record.value("programStatTime").toString(), "1714563000");
    EXPECT_EQ(record.value("programEndTime").toString(), "1714564800");
    EXPECT_EQ(record.value("programShowTime").toString(), "19:30");
    EXPECT_EQ(record.value("vid").toString(), "v9");
    EXPECT_EQ(record.value("mid").toString(), "m9");
    EXPECT_EQ(record.value("vsid").toString(), "");
}

TEST_F(PlayerInfoTest, GuideFillsTwoColumnsAndMarksTheLastServedProgramme)
{
    const struct
    {
        int n;
        QStringList order;
    } cases[] = {
        {5, {"p0", "p3", "p1", "p4", "p2"}},
        {4, {"p0", "p2", "p1", "p3"}},
        {1, {"p0"}},
    };
    for (const auto &c : cases) {
        QList<QByteArray> programmes;
        for (int i = 0; i < c.n; ++i)
            programmes << programme(QString("p%1").arg(i).toUtf8().constData(), clock + 60 * i, clock + 60 * i + 60);
        serveJson(day(programmes));
        const QJsonArray records = array(runOne(cmd::LoadChannelEPGINF, guide("c1", "20240501")), "epgprogramfirthday");
        QStringList order;
        for (const QJsonValue &record : records) {
            order << record.toObject().value("programName").toString();
            EXPECT_EQ(record.toObject().value("programLastLookBack").toBool(), order.last() == QString("p%1").arg(c.n - 1))
                << order.last().toStdString();
        }
        EXPECT_EQ(order, c.order) << c.n;
    }
}

TEST_F(PlayerInfoTest, GuideRepliesThatAreNoListFailAndAnEmptyDayIsAnEmptyList)
{
    serveJson(R"({"code":204})");
    CommandResult result = runOne(cmd::LoadChannelEPGINF, guide("c1", "20240501"));
    EXPECT_EQ(result->getValue<int>("SUCCESS"), 1);
    EXPECT_EQ(result->getValue<std::string>("epgprogramfirthday"), "[]");
    for (const QByteArray &body : {QByteArray(R"({"code":200})"), QByteArray(R"({"code":500})"), QByteArray("<html>")}) {
        serveJson(body);
        EXPECT_EQ(text(runOne(cmd::LoadChannelEPGINF, guide("c1", "20240501"))), R"({"SUCCESS":0})")
            << body.constData();
    }
    serve(testkit::FixtureReply::notFound());
    EXPECT_EQ(text(runOne(cmd::LoadChannelEPGINF, guide("c1", "20240501"))), R"({"SUCCESS":0})");
}

TEST_F(PlayerInfoTest, GuideAddressesTheRequestedDayAsPathSegments)
{
    const struct
    {
        std::string channel;
        std::string date;
        long long now;
        QByteArray target;
        std::string epgdate;
    } cases[] = {
        {"c1", "-1", 1714579205, "/api/getEPG/c1/2024/05/02", "20240502"},
        {"c1", "-1", 1714579195, "/api/getEPG/c1/2024/05/01", "20240501"},
        {"a/b c", "20240501", 1714563600, "/api/getEPG/a%2Fb%20c/2024/05/01", "20240501"},
        {"c1", "20241301", 1714563600, "/api/getEPG/c1/", "20241301"},
        {"c1", "2024051", 1714563600, "/api/getEPG/c1/", "2024051"},
    };
    serveJson(R"({"code":204})");
    for (const auto &c : cases) {
        server.clearRequests();
        clock = c.now;
        const CommandResult result = runOne(cmd::LoadChannelEPGINF, guide(c.channel, c.date));
        ASSERT_EQ(server.requestCount(), 1) << c.date;
        EXPECT_EQ(server.request(0).target, c.target) << c.date;
        EXPECT_EQ(result->getValue<std::string>("epgdate"), c.epgdate);
    }
}

TEST_F(PlayerInfoTest, GuideWithoutChannelOrDaySendsNothing)
{
    Poco::DynamicStruct noDay;
    noDay["channeldata"] = std::string("c1");
    Poco::DynamicStruct noChannel;
    noChannel["dateinfo"] = std::string("-1");
    for (const auto &params : {noDay, noChannel, guide("", "20240501")})
        EXPECT_EQ(text(runOne(cmd::LoadChannelEPGINF, params)), R"({"SUCCESS":0})");
    EXPECT_EQ(server.requestCount(), 0);
}
