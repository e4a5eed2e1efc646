/*
 * Drives the playback-rights commands of the player side information against the loopback fixture,
 * covering a check of one moment and the rights document of a whole day. Each case first sets the
 * reply that the routes will give, then runs a command through the fixture class and compares both
 * the posted result and the requests the server recorded. The request counts matter as much as the
 * answers: input that cannot be used has to fail before anything is sent.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playerinfotest.h"

namespace {

// The type is a Var rather than an int so that a case can also pass text that is no number.
Poco::DynamicStruct pointCheck(const Poco::Dynamic::Var &videoType, const std::string &data)
{
    Poco::DynamicStruct params;
    params["videoType"] = videoType;
    params["data"] = data;
    return params;
}

Poco::DynamicStruct dayList(const std::string &channel, const std::string &programData)
{
    Poco::DynamicStruct params;
    params["channel"] = channel;
    params["programData"] = programData;
    return params;
}

const testkit::FixtureReply kNoAnswer = testkit::FixtureReply::drop();

} // namespace

// Live checks (type 0) and time shift checks (types 1 and 3) fail in opposite ways. A live check
// without a usable "public" member reports SUCCESS 0, while a time shift check with a dropped or
// unreadable answer still reports SUCCESS 1 with public true.
TEST_F(PlayerInfoTest, PointChecksDecideOnlyOnAValidAnswer)
{
    const std::string live = R"({"channelId":"c1","startTime":"0"})";
    const std::string shift = R"({"channelId":"c1","startTime":"1714560000"})";
    const struct
    {
        int videoType;
        std::string data;
        testkit::FixtureReply reply;
        // Zero marks input refused before the network. Those rows are still served a reply, so a
        // request sent by mistake would show in the count.
        int requests;
        // The expected videoType is -1 in every row, whatever type was asked for, so it is not an
        // echo of the request.
        const char *answer;
    } cases[] = {
        {2, live, testkit::FixtureReply::json(200, R"({"public":"1"})"), 0, R"({"SUCCESS":0,"videoType":-1})"},
        {0, "not json", testkit::FixtureReply::json(200, R"({"public":"1"})"), 0, R"({"SUCCESS":0,"videoType":-1})"},
        {0, R"({"channelId":""})", testkit::FixtureReply::json(200, R"({"public":"1"})"), 0, R"({"SUCCESS":0,"videoType":-1})"},
        {0, R"({"channelId":5})", testkit::FixtureReply::json(200, R"({"public":"1"})"), 0, R"({"SUCCESS":0,"videoType":-1})"},
        {0, live, testkit::FixtureReply::json(200, R"({"public":"1"})"), 1, R"({"SUCCESS":1,"public":true,"videoType":-1})"},
        {0, R"({"channelId":"c1"})", testkit::FixtureReply::json(200, R"({"public":"1"})"), 1, R"({"SUCCESS":1,"public":true,"videoType":-1})"},
        {0, live, testkit::FixtureReply::json(200, R"({"public":"0"})"), 1, R"({"SUCCESS":1,"public":false,"videoType":-1})"},
        {0, live, testkit::FixtureReply::json(200, R"({"public":1})"), 1, R"({"SUCCESS":1,"public":false,"videoType":-1})"},
        {0, live, testkit::FixtureReply::json(200, R"({})"), 1, R"({"SUCCESS":0,"videoType":-1})"},
        {0, live, testkit::FixtureReply::text(200, "<html>"), 1, R"({"SUCCESS":0,"videoType":-1})"},
        {0, live, testkit::FixtureReply::notFound(), 1, R"({"SUCCESS":0,"videoType":-1})"},
        {3, R"({"channelId":"c1","startTime":""})", testkit::FixtureReply::json(200, "{}"), 0, R"({"SUCCESS":0,"videoType":-1})"},
        {3, shift, kNoAnswer, 1, R"({"SUCCESS":1,"public":true,"videoType":-1})"},
        {1, shift, testkit::FixtureReply::text(200, "garbage"), 1, R"({"SUCCESS":1,"public":true,"videoType":-1})"},
        {3, shift, testkit::FixtureReply::json(200, R"({"status":"1","ack":"YES","public":"0"})"), 1,
         R"({"SUCCESS":1,"public":false,"videoType":-1})"},
        {1, shift, testkit::FixtureReply::json(200, R"({"status":"0","ack":"YES","public":"0"})"), 1,
         R"({"SUCCESS":1,"public":true,"videoType":-1})"},
        {1, shift, testkit::FixtureReply::json(200, R"({"status":"1","ack":"yes","public":"1"})"), 1,
         R"({"SUCCESS":1,"public":true,"videoType":-1})"},
    };
    // The reply is set before the command runs because the routes read it when a request arrives.
    // Clearing the recorded requests makes the count belong to this row alone. In the table,
    // public given as the number 1 yields false for a live check; only the text "1" yields true. A
    // time shift refusal needs status "1" as well: status "0" with public "0" still gives true.
    for (const auto &c : cases) {
        server.clearRequests();
        serve(c.reply);
        const CommandResult result = runOne(cmd::OnCheckVideoCopyright, pointCheck(c.videoType, c.data));
        EXPECT_EQ(text(result), c.answer) << c.videoType << " " << c.data << " " << c.reply.body.constData();
        EXPECT_EQ(server.requestCount(), c.requests) << c.videoType << " " << c.data;
    }
    // These two inputs do not fit the int and string columns of the table: a type that is no
    // number, and a missing data key. One clear covers both, so the final count of 0 proves that
    // neither sent a request.
    server.clearRequests();
    serve(testkit::FixtureReply::json(200, R"({"public":"1"})"));
    EXPECT_EQ(text(runOne(cmd::OnCheckVideoCopyright, pointCheck(std::string("x"), live))),
              R"({"SUCCESS":0,"videoType":-1})");
    Poco::DynamicStruct noData;
    noData["videoType"] = 0;
    EXPECT_EQ(text(runOne(cmd::OnCheckVideoCopyright, noData)), R"({"SUCCESS":0,"videoType":-1})");
    EXPECT_EQ(server.requestCount(), 0);
}

// The start time inside the data text must reach the time shift route as starttime. The count is
// asserted first because the lines after it index the first request.
TEST_F(PlayerInfoTest, TimeShiftCheckAsksForTheMomentChecked)
{
    serve(testkit::FixtureReply::json(200, R"({"status":"1","ack":"yes","public":"1"})"));
    runOne(cmd::OnCheckVideoCopyright, pointCheck(3, R"({"channelId":"c1","startTime":"1714560000"})"));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).path, "/api2/liveTimeshift.do");
    EXPECT_TRUE(server.request(0).hasQueryItem("starttime"));
    EXPECT_NE(server.request(0).rawQuery.indexOf("starttime=1714560000"), -1) << server.request(0).rawQuery.constData();
}

TEST_F(PlayerInfoTest, DayListAsksForTheLocalDayAndEchoesTheDocument)
{
    // The line break and blanks after the closing brace are deliberate. The reply has to return
    // the text exactly as received, and a document that was parsed and printed again would lose
    // them.
    const QByteArray document = "{\"c\":\"c1\",\"ct\":[{\"startTime\":1,\"endTime\":2}]}\n  ";
    serve(testkit::FixtureReply::text(200, document));
    const struct
    {
        const char *zone;
        std::string programData;
        // The same instant falls on different days: 1714582800 is 17:00 on 1 May 2024 in UTC but
        // 01:00 on 2 May in Shanghai, so the path changes from 05/01 to 05/02. In the last row the
        // leading blank and the trailing letters do not stop the number from being read, yet
        // programData comes back unchanged.
        QByteArray target;
    } cases[] = {
        {"Asia/Shanghai", "1714582800", "/epg/ctlist/2024/05/02/c1.json"},
        {"UTC", "1714582800", "/epg/ctlist/2024/05/01/c1.json"},
        {"UTC", " 1714582800xyz", "/epg/ctlist/2024/05/01/c1.json"},
    };
    for (const auto &c : cases) {
        setZone(c.zone);
        server.clearRequests();
        const CommandResult result = runOne(cmd::OnVideoCopyrightOneDay, dayList("c1", c.programData));
        ASSERT_EQ(result->getValue<int>("SUCCESS"), 1) << c.zone;
        EXPECT_EQ(server.request(0).target, c.target) << c.zone;
        EXPECT_EQ(result->getValue<std::string>("data"), document.toStdString());
        EXPECT_EQ(result->getValue<std::string>("programData"), c.programData);
    }
}

// The document path goes in front of the configured query, not behind it. The slash in the channel
// "a/b" becomes %2F, so the channel stays one path segment.
TEST_F(PlayerInfoTest, DayListKeepsAConfiguredQueryAfterTheDocumentPath)
{
    useMain(mainConfiguration("?k=v"));
    serveJson("{}");
    setZone("UTC");
    runOne(cmd::OnVideoCopyrightOneDay, dayList("a/b", "1714582800"));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.request(0).target, "/epg/ctlist/2024/05/01/a%2Fb.json?k=v");
}

TEST_F(PlayerInfoTest, DayListFailsWithoutADayOrAnAnswer)
{
    serveJson("{}");
    // Zero, a negative number and text without a number all give no day.
    for (const char *programData : {"0", "-5", "abc"})
        EXPECT_EQ(text(runOne(cmd::OnVideoCopyrightOneDay, dayList("c1", programData))), R"({"SUCCESS":0})")
            << programData;
    EXPECT_EQ(text(runOne(cmd::OnVideoCopyrightOneDay, dayList("", "1714582800"))), R"({"SUCCESS":0})");
    Poco::DynamicStruct noDay;
    noDay["channel"] = std::string("c1");
    EXPECT_EQ(text(runOne(cmd::OnVideoCopyrightOneDay, noDay)), R"({"SUCCESS":0})");
    // This has to stand before the 404 case below, which does send a request. It covers the three
    // bad days, the empty channel and the missing programData together.
    EXPECT_EQ(server.requestCount(), 0);
    serve(testkit::FixtureReply::notFound());
    EXPECT_EQ(text(runOne(cmd::OnVideoCopyrightOneDay, dayList("c1", "1714582800"))), R"({"SUCCESS":0})");
}
