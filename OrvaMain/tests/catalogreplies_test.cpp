#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/sentparams.h"
#include "OrvaMain/tests/signalrecorder.h"
#include "TestKit/logcapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CatalogModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = std::make_unique<OrvaVideoLibraryModel>(&hub, nullptr);
        recorder.watch(model.get());
    }

    void reply(unsigned long cmd, CommandResult result)
    {
        hub.store(cmd, std::move(result));
        model->acceptMsg(static_cast<int>(cmd));
        hub.delTaskData(cmd);
    }

    FakeTaskHub hub;
    std::unique_ptr<OrvaVideoLibraryModel> model;
    SignalRecorder recorder;
};

TEST_F(CatalogModelTest, RequestsCarryTheTreeArgumentsAsText)
{
    model->reqGetMediaLibRootData();
    model->reqGetMediaLibNodeData(QStringLiteral("{\"vid\":\"频道\"}"));
    model->reqGetCatalogStr_VMSSet(QStringLiteral("V9"), 3, 5);

    ASSERT_EQ(hub.sent.size(), 3u);
    EXPECT_EQ(hub.sent[0].cmd, 1637u);
    EXPECT_TRUE(describe(hub.sent[0].params).empty());
    EXPECT_EQ(hub.sent[1].cmd, 1638u);
    EXPECT_EQ(describe(hub.sent[1].params),
              (std::map<std::string, std::string>{{"id", "str:{\"vid\":\"频道\"}"}}));
    EXPECT_EQ(hub.sent[2].cmd, 1639u);
    EXPECT_EQ(describe(hub.sent[2].params),
              (std::map<std::string, std::string>{
                      {"vid", "str:V9"}, {"pageindex", "str:3"}, {"videolibtype", "str:5"}}));
}

// What each command's reply makes of one result form; "" means no signal at all.
struct ReplyCase
{
    const char *name;
    unsigned long cmd;
    int success; // -1: no "SUCCESS" member
    bool nullResult;
    const char *data; // nullptr: no "data" member
    QString expected;
};

class CatalogReplyTable : public CatalogModelTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(CatalogReplyTable, EmitsTheStatusMessageAndTexts)
{
    const ReplyCase &c = GetParam();
    CommandResult result;
    if (!c.nullResult) {
        result = CommandResult(new Poco::JSON::Object());
        if (c.success >= 0)
            result->set("SUCCESS", c.success == 1);
        if (c.data)
            result->set("data", std::string(c.data));
        result->set("id", std::string("N1"));
    }
    reply(c.cmd, result);
    EXPECT_EQ(recorder.emissions, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
}

const char kNodes[] = "[{\"vid\":\"a\"}]";

INSTANTIATE_TEST_SUITE_P(
    Replies, CatalogReplyTable,
    ::testing::Values(
        ReplyCase{"RootNull", cmd::LoadCatalogList, 1, true, kNodes, ""},
        ReplyCase{"RootAbsent", cmd::LoadCatalogList, -1, false, kNodes,
                  "sigSetMediaLibRootData(1,加载成功！,[{\"vid\":\"a\"}])"},
        ReplyCase{"RootTrue", cmd::LoadCatalogList, 1, false, kNodes,
                  "sigSetMediaLibRootData(1,加载成功！,[{\"vid\":\"a\"}])"},
        ReplyCase{"RootFalse", cmd::LoadCatalogList, 0, false, kNodes, "sigSetMediaLibRootData(0,加载失败！,)"},
        ReplyCase{"RootEmpty", cmd::LoadCatalogList, 1, false, "", "sigSetMediaLibRootData(1,加载成功！,)"},
        ReplyCase{"NodeNull", cmd::LoadCatalogSecondList, 1, true, kNodes, ""},
        ReplyCase{"NodeAbsent", cmd::LoadCatalogSecondList, -1, false, kNodes,
                  "sigSetMediaLibNodeData(1,加载成功！,N1,[{\"vid\":\"a\"}])"},
        ReplyCase{"NodeTrue", cmd::LoadCatalogSecondList, 1, false, kNodes,
                  "sigSetMediaLibNodeData(1,加载成功！,N1,[{\"vid\":\"a\"}])"},
        ReplyCase{"NodeFalse", cmd::LoadCatalogSecondList, 0, false, kNodes, "sigSetMediaLibNodeData(0,加载失败！,,)"},
        // An empty list still answers the folder, so it stops loading.
        ReplyCase{"NodeEmpty", cmd::LoadCatalogSecondList, 1, false, "", "sigSetMediaLibNodeData(1,加载成功！,N1,[])"},
        ReplyCase{"NodeNoData", cmd::LoadCatalogSecondList, 1, false, nullptr,
                  "sigSetMediaLibNodeData(1,加载成功！,N1,[])"},
        ReplyCase{"PageNull", cmd::LoadCatalogMorePage, 1, true, kNodes, ""},
        ReplyCase{"PageAbsent", cmd::LoadCatalogMorePage, -1, false, kNodes,
                  "sigSetVideoLibPageData(1,加载成功！,N1,[{\"vid\":\"a\"}])"},
        ReplyCase{"PageTrue", cmd::LoadCatalogMorePage, 1, false, kNodes,
                  "sigSetVideoLibPageData(1,加载成功！,N1,[{\"vid\":\"a\"}])"},
        ReplyCase{"PageFalse", cmd::LoadCatalogMorePage, 0, false, kNodes, "sigSetVideoLibPageData(0,加载失败！,,)"},
        ReplyCase{"PageEmpty", cmd::LoadCatalogMorePage, 1, false, "", "sigSetVideoLibPageData(1,加载成功！,N1,)"}),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST_F(CatalogModelTest, CharacterReferencesArriveAsCharactersAndStillParse)
{
    CommandResult result(new Poco::JSON::Object());
    result->set("SUCCESS", true);
    result->set("id", std::string("&#20013;1"));
    result->set("data", std::string("[{\"catalogname\":\"&#20013;&#34;\"}]"));
    reply(cmd::LoadCatalogSecondList, result);
    EXPECT_EQ(recorder.emissions,
              QStringList{QStringLiteral("sigSetMediaLibNodeData(1,加载成功！,中1,[{\"catalogname\":\"中\\\"\"}])")});
}

TEST_F(CatalogModelTest, DestructionIsLogged)
{
    LogCapture log;
    model.reset();
    EXPECT_EQ(log.count("OrvaMain Destruct [ ~OrvaVideoLibraryModel ]"), 1) << log.lines().join("\n").toStdString();
}

} // namespace
