/*
 * Checks the history part of the model: replies are delivered by command id and compared as signal
 * texts, and requests are compared as the commands the hub recorded. The first-page list takes
 * another path: the model asks the hub synchronously and returns the converted text, with no
 * command sent and no signal awaited.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/ucrecordsfixture.h"

namespace {

using HistoryTest = uctest::UcRecordsTest;

// One successful reply gives three signals, in the order yesterday (1), long ago (2), today (0).
// Each group has its own status, so an empty group reports a failure beside groups that loaded.
TEST_F(HistoryTest, ListReplyReportsEachGroupInThePagesOrder)
{
    struct Case
    {
        const char *name;
        std::string json;
        QStringList expected;
    };
    // In the third row only today has entries: groups 1 and 2 report status 0 and group 0 reports
    // 1. A failed reply gives a single signal for group 0, and the entries it carries are dropped.
    const std::vector<Case> cases = {
        {"three groups",
         R"({"SUCCESS": true, "data_today": "[\"t\"]", "data_yesterday": "[\"y\"]", "data_longAgo": "[\"l\"]"})",
         {"sigSetHistoryInfo(1,加载成功！,1,[\"y\"])", "sigSetHistoryInfo(1,加载成功！,2,[\"l\"])",
          "sigSetHistoryInfo(1,加载成功！,0,[\"t\"])"}},
        {"all empty",
         R"({"SUCCESS": true, "data_today": "", "data_yesterday": "", "data_longAgo": ""})",
         {"sigSetHistoryInfo(0,加载失败！,1,)", "sigSetHistoryInfo(0,加载失败！,2,)",
          "sigSetHistoryInfo(0,加载失败！,0,)"}},
        {"no SUCCESS is a success, a missing group an empty one",
         R"({"data_today": "[\"t\"]"})",
         {"sigSetHistoryInfo(0,加载失败！,1,)", "sigSetHistoryInfo(0,加载失败！,2,)",
          "sigSetHistoryInfo(1,加载成功！,0,[\"t\"])"}},
        {"failure", R"({"SUCCESS": false, "data_today": "[\"t\"]"})", {"sigSetHistoryInfo(0,加载失败！,0,)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        deliver(cmd::HistoryList, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
    }
}

// Each reply gives exactly one signal. As with the list, a missing SUCCESS is a success, which the
// first HistoryAdd row shows; a failure blanks the id, record and time.
TEST_F(HistoryTest, RepliesOfOneEntry)
{
    struct Case
    {
        unsigned long id;
        std::string json;
        QString expected;
    };
    // The long time value is 2^53 + 1; passed through a double it would end in 992 instead of 993.
    const std::vector<Case> cases = {
        {cmd::HistoryItem, R"({"SUCCESS": true, "id": "v1", "data": "{\"vid\":\"v1\"}"})",
         "sigGetOneHistoryInfo(1,加载成功！,v1,{\"vid\":\"v1\"})"},
        {cmd::HistoryItem, R"({"SUCCESS": false, "id": "v1"})", "sigGetOneHistoryInfo(0,加载失败！,,)"},
        {cmd::HistoryAdd, R"({"record": "{\"vid\":\"v2\"}"})",
         "sigSetAddHistoryInfo(1,加载成功！,{\"vid\":\"v2\"},true)"},
        {cmd::HistoryAdd, R"({"SUCCESS": false, "record": "x"})", "sigSetAddHistoryInfo(0,加载失败！,,false)"},
        // Beyond a double's exact integers: the digits must come through as they are.
        {cmd::HistoryUpdate, R"({"SUCCESS": true, "id": "v3", "time": 9007199254740993})",
         "sigSetUpdateHistoryInfo(1,加载成功！,v3,9007199254740993,true)"},
        {cmd::HistoryUpdate, R"({"SUCCESS": false, "id": "v3", "time": 5})",
         "sigSetUpdateHistoryInfo(0,加载失败！,,,false)"},
        {cmd::HistoryDelete, R"({"SUCCESS": true, "id": "v4"})", "sigSetDeleteHistoryInfo(1,加载成功！,v4,true)"},
        {cmd::HistoryDelete, R"({"SUCCESS": false, "id": "v4"})", "sigSetDeleteHistoryInfo(0,加载失败！,,false)"},
        {cmd::HistoryDeleteAll, R"({"SUCCESS": true})", "sigSetDeleteAllHistoryInfo(1,加载成功！,true)"},
        {cmd::HistoryDeleteAll, R"({"SUCCESS": false})", "sigSetDeleteAllHistoryInfo(0,加载失败！,false)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        clearAll();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, QStringList{c.expected});
    }
}

// The entity &#20013; is decimal for U+4E2D, so the text must arrive as 中. The two lists differ in
// their success texts, and a failure drops its data even when there is some.
TEST_F(HistoryTest, HomeListsArriveDecoded)
{
    deliver(cmd::OnHomeFirst, uctest::result(R"({"SUCCESS": true, "data": "[\"&#20013;\"]"})"));
    deliver(cmd::OnHomeNext, uctest::result(R"({"SUCCESS": true, "data": "[\"&#20013;\"]"})"));
    deliver(cmd::OnHomeFirst, uctest::result(R"({"SUCCESS": false, "data": "[1]"})"));
    deliver(cmd::OnHomeNext, uctest::result(R"({"SUCCESS": false, "data": "[1]"})"));
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigSetAllHomeData(1,加载完成！,[\"中\"])", "sigSetNextHomeData(1,加载成功！,[\"中\"])",
                           "sigSetAllHomeData(0,加载失败！,)", "sigSetNextHomeData(0,加载失败！,)"}));
}

// Every call here sends one command, including the list request with type -1. The times arrive as
// texts and leave as integers: "abc" becomes 0, "-12" keeps its sign, and the value above 2^53
// keeps all its digits.
TEST_F(HistoryTest, RequestsCarryTheirKeys)
{
    model->reqGetHistoryData(-1);
    model->reqGetOneHistoryInfo("v1");
    model->reqAddHistoryData("{\"vid\":\"v1\"}");
    model->reqAddCurrentMediaInfo("v", "abc", "5000");
    model->reqAddCurrentMediaInfo("ketu1", "-12", "9007199254740993");
    model->reqDeleteHistoryData("v2");
    model->reqDeleteAllHistoryData();
    model->reqGetAllHomeData();
    model->reqGetNextHomeData();
    EXPECT_EQ(sentText(),
              (QStringList{"HistoryList{type=-1}", "HistoryItem{id=\"v1\"}", "HistoryAdd{record=\"{\"vid\":\"v1\"}\"}",
                           "HistoryUpdate{id=\"v\",time=0,updatetotaltime=5000}",
                           "HistoryUpdate{id=\"ketu1\",time=-12,updatetotaltime=9007199254740993}",
                           "HistoryDelete{id=\"v2\"}", "HistoryDeleteAll{}", "OnHomeFirst{}", "OnHomeNext{}"}));
}

// The entries come back as compact JSON with a fixed set of keys, whatever the records hold.
TEST_F(HistoryTest, FirstPageEntriesAreCopiedFromTheRecords)
{
    std::string served;
    int asked = 0;
    // The handler refers to the local texts, so each row changes the answer by assigning served.
    // It counts its calls to show how often the model asks.
    hub.business[cmd::OnGetFirstpage8History] = [&](const Poco::DynamicStruct &params) {
        ++asked;
        EXPECT_TRUE(params.empty());
        CommandResult answer(new Poco::JSON::Object());
        answer->set("reqfirstpage8history", served);
        return answer;
    };
    struct Case
    {
        const char *name;
        std::string served;
        QString expected;
    };
    // A title is cut at its semicolon: "A;B" gives "A" and ";B" gives an empty title, while one
    // without a semicolon stays whole. Numeric texts become numbers, and "x" or a missing key
    // becomes 0. An empty array, an object and broken JSON all give an empty text, not "[]".
    const std::vector<Case> cases = {
        {"entries in order, keys sorted, texts and numbers as integers",
         R"([{"videoType": 2, "videoTitle": "A;B", "mediaId": "m1", "videoPlayTime": "1700000000", "videoLength": 3600},)"
         R"({"mediaId": "m2", "videoTitle": ";B", "videoType": "0", "videoLength": "12", "videoPlayTime": 7}])",
         R"([{"mediaId":"m1","videoLength":3600,"videoPlayTime":1700000000,"videoTitle":"A","videoType":2},)"
         R"({"mediaId":"m2","videoLength":12,"videoPlayTime":7,"videoTitle":"","videoType":0}])"},
        {"missing keys and texts that are no numbers", R"([{"videoTitle": "Whole title", "videoType": "x"}])",
         R"([{"mediaId":"","videoLength":0,"videoPlayTime":0,"videoTitle":"Whole title","videoType":0}])"},
        {"none", "[]", ""},
        {"not an array", R"({"mediaId": "m1"})", ""},
        {"not JSON", "[{", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        served = c.served;
        EXPECT_EQ(model->reqFirstPage8History(), c.expected);
    }
    // One question for each call: nothing is kept from an earlier answer.
    EXPECT_EQ(asked, static_cast<int>(cases.size()));
    EXPECT_TRUE(hub.sent.empty());

    // Eight as the records cap them: all of them, in their order.
    QJsonArray eight;
    for (int i = 0; i < 8; ++i)
        eight.append(QJsonObject{{"mediaId", QString("m%1").arg(i)}});
    // Eight entries must all survive, in their order; the ids m0 to m7 make a lost or moved one
    // visible.
    served = QJsonDocument(eight).toJson().toStdString();
    const QJsonArray copied = QJsonDocument::fromJson(model->reqFirstPage8History().toUtf8()).array();
    ASSERT_EQ(copied.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(copied.at(i).toObject().value("mediaId").toString(), QString("m%1").arg(i));

    // Without a handler the hub answers with a null result, which the model must turn into an
    // empty text.
    hub.business.erase(cmd::OnGetFirstpage8History);
    EXPECT_EQ(model->reqFirstPage8History(), "");
}

} // namespace
