// The side-information model's programme guide, search words, share, update check, feedback
// and statistics: what each request sends and what each reply gives the pages.
#include "Common/net/comversioninfo.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/sideinfofixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace sideinfotest;
using Sent = std::map<std::string, std::string>;

// Kept in a function-local static so that the clock lambda below, which captures nothing, reads
// the value the test sets, in milliseconds since 1970 UTC.
qint64 &serverNow()
{
    static qint64 ms = 0;
    return ms;
}

class SideInfo : public SideInfoTest
{
protected:
    void SetUp() override
    {
        // The base set-up builds the model and links it to media; the channel id set next is the
        // videoId the share test expects.
        SideInfoTest::SetUp();
        media.setCurrentChannel("ketu1");
    }
};

// --- Programme guide ---

TEST_F(SideInfo, DateStripIsTheServersWeekCutByTheLocalZone)
{
    // 2024-02-29 20:00 UTC is already 2024-03-01 in Shanghai.
    testkit::ScopedTimeZone shanghai("Asia/Shanghai");
    // 1709236800000 ms is 20:00 UTC on 29 February, which is 04:00 on 1 March at UTC+8. The strip
    // must therefore run from 25 February to 2 March, over the leap day, with 今天 on 20240301; a
    // cut by UTC would put it on 20240229.
    serverNow() = 1709236800000LL;
    comnettool_testing::setLocalClock([] { return serverNow(); });
    model->reqEPGDataInfo();
    EXPECT_EQ(recorder.emissions,
              QStringList{QString::fromUtf8(
                  "sigEPGDataInfo([{\"showDate\":\"2月25日\",\"reqDate\":\"20240225\"},"
                  "{\"showDate\":\"2月26日\",\"reqDate\":\"20240226\"},{\"showDate\":\"2月27日\",\"reqDate\":\"20240227\"},"
                  "{\"showDate\":\"2月28日\",\"reqDate\":\"20240228\"},{\"showDate\":\"2月29日\",\"reqDate\":\"20240229\"},"
                  "{\"showDate\":\"今天\",\"reqDate\":\"20240301\"},{\"showDate\":\"3月2日\",\"reqDate\":\"20240302\"}])")});
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(SideInfo, ProgrammeListRequestStoresTheChannelAndSends)
{
    // No date is passed, and the request then carries -1 for it. The url is only stored, not sent.
    model->reqShowEPGListByChannelInfo(R"({"itemId":"ketu3","itemUrl":"http://x/k3","itemName":"K3"})");
    EXPECT_EQ(onlySent(cmd::LoadChannelEPGINF),
              (Sent{{"channeldata", "str:ketu3"}, {"channelnamedata", "str:K3"}, {"dateinfo", "int:-1"}}));
    EXPECT_EQ(media.getEpgProgramID(), "ketu3");
    EXPECT_EQ(media.getEpgChannelURL(), "http://x/k3");
    EXPECT_EQ(media.getEpgProgramTitle(), "K3");
}

TEST_F(SideInfo, ProgrammeListRequestThatDoesNotParseIsStillSent)
{
    // A stored id that a failed parse must leave alone: the request still goes out, with empty
    // names and the date given, but the media data keeps its old value.
    media.setEpgProgramID("kept");
    model->reqShowEPGListByChannelInfo("{not json", 20240301);
    EXPECT_EQ(onlySent(cmd::LoadChannelEPGINF),
              (Sent{{"channeldata", "str:"}, {"channelnamedata", "str:"}, {"dateinfo", "int:20240301"}}));
    EXPECT_EQ(media.getEpgProgramID(), "kept");
}

TEST_F(SideInfo, ProgrammeListRepliesKeepReferencesAsSent)
{
    // Three replies make two signals: only one of the first two, the default-built result and the
    // failed one, is announced, and "[1]" must not get through. A reply without SUCCESS counts as
    // good. Its reference &#20013; stays as it is, unlike in the word lists, where it becomes 中.
    reply(cmd::LoadChannelEPGINF, CommandResult());
    reply(cmd::LoadChannelEPGINF, result(0, {{"epgprogramfirthday", std::string("[1]")}}));
    reply(cmd::LoadChannelEPGINF, result(-1, {{"epgprogramfirthday", std::string("[\"&#20013;\"]")}}));
    EXPECT_EQ(recorder.emissions, (QStringList{"sigEPGInfo()", "sigEPGInfo([\"&#20013;\"])"}));
}

// --- Search words ---

TEST_F(SideInfo, WordsAreAskedForOnlyOnlineAndNotForNothing)
{
    networkUp = false;
    model->reqShowHotWordInfo();
    model->reqShowAssociationalWordInfo("news");
    EXPECT_TRUE(hub.sent.empty());
    networkUp = true;
    model->reqShowAssociationalWordInfo("");
    EXPECT_TRUE(hub.sent.empty());
    model->reqShowHotWordInfo();
    model->reqShowAssociationalWordInfo(QString::fromUtf8("新闻 n"));
    // onlySent() expects exactly one request per command, which also shows that the calls made
    // offline were dropped and not queued.
    EXPECT_EQ(onlySent(cmd::LoadHotWord), Sent{});
    EXPECT_EQ(onlySent(cmd::LoadAssociationalWord), (Sent{{"associationalword", "str:\xe6\x96\xb0\xe9\x97\xbb n"}}));
}

TEST_F(SideInfo, WordRepliesSaySucceededOrFailed)
{
    // The loop variable hides the namespace cmd, yet cmd::LoadHotWord still resolves: a name
    // before :: is looked up among namespaces and types only. The expected order needs 2342 to be
    // the hot word command.
    for (unsigned long cmd : {2342ul, 2343ul}) {
        const char *key = cmd == cmd::LoadHotWord ? "hotword" : "associationalword";
        reply(cmd, CommandResult());
        reply(cmd, result(0, {{key, std::string("[]")}}));
        // On success the numeric reference is decoded: 20013 is U+4E2D, 中. A failure passes 失败 and
        // an empty list, and the two bad replies above give one such signal between them.
        reply(cmd, result(1, {{key, std::string("[{\"title\":\"&#20013;\"}]")}}));
    }
    EXPECT_EQ(recorder.emissions,
              (QStringList{QString::fromUtf8("sigHotWordList(失败,)"),
                           QString::fromUtf8("sigHotWordList(成功,[{\"title\":\"中\"}])"),
                           QString::fromUtf8("sigAssociationalWordList(失败,)"),
                           QString::fromUtf8("sigAssociationalWordList(成功,[{\"title\":\"中\"}])")}));
}

TEST_F(SideInfo, ChannelConfigurationIsAskedAndRead)
{
    model->reqPlayerChannelConfig("ketu1");
    EXPECT_EQ(onlySent(cmd::OnLiveStrategy), (Sent{{"channel", "str:ketu1"}}));
    // 1 << 40 is 1099511627776, beyond 32 bits, so the value must stay 64-bit all the way to the
    // signal. The cast comes before the shift because a 32-bit int cannot be shifted by 40. The -1
    // leaves SUCCESS out, and that still reads as OK.
    reply(cmd::OnLiveStrategy, result(-1, {{"data", Poco::Int64(1) << 40}}));
    reply(cmd::OnLiveStrategy, result(0, {}));
    EXPECT_EQ(recorder.emissions,
              (QStringList{"sigPlayerChannelConfig(1,OK,1099511627776)", "sigPlayerChannelConfig(0,FAILED,0)"}));
}

// --- Share ---

TEST_F(SideInfo, ShareOpensTheServicesPageAndCountsTheAction)
{
    media.setMediaTitleInfo("Evening News");
    QStringList actions;
    QObject::connect(&media, &ComMediaData::sigPlayerAction, [&](QJsonObject a) { actions << mediadatatest::compact(a); });
    model->reqShareCurrentMedia(2);
    EXPECT_EQ(onlySent(cmd::OnShare),
              (Sent{{"shareType", "int:2"}, {"videoTitle", "str:Evening News"}, {"videoId", "str:ketu1"}}));
    // Neither the request nor a failed or empty reply may open the browser or count an action;
    // both wait for a successful reply.
    reply(cmd::OnShare, result(0, {{"videoshare", std::string("https://share.example/fail")}}));
    reply(cmd::OnShare, CommandResult());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(actions.isEmpty());
    reply(cmd::OnShare, result(1, {{"videoshare", std::string("https://share.example/?u=a&b=1")}}));
    EXPECT_EQ(opened, QStringList{"https://share.example/?u=a&b=1"});
    EXPECT_EQ(actions, QStringList{"{\"type\":\"shareMedia\"}"});
}

// --- Update check ---

struct UpdateCase
{
    const char *name;
    bool automatic;
    int success;
    bool update;
    // What compareVersionUpdateDate() must return before the request; false is reached through
    // setWaitUpdateDate().
    bool promptDue;
    QStringList emitted;
};

class UpdateCheck : public SideInfo, public ::testing::WithParamInterface<UpdateCase>
{
protected:
    void TearDown() override
    {
        // ComVersionInfo is a singleton, so an updateType left by one case would carry over into
        // the next tests.
        ComVersionInfo::instance()->updateType = -1;
        SideInfo::TearDown();
    }
};

TEST_P(UpdateCheck, OpensTheDialogBeforeTheOutcome)
{
    const UpdateCase &c = GetParam();
    ComVersionInfo *version = ComVersionInfo::instance();
    version->updateType = -1;
    // Clearing the last-run store removes a postponement left by an earlier test;
    // setWaitUpdateDate() then sets one where the case needs it, and the assertion confirms the
    // starting state before the request.
    ComConfig::instance()->m_lastRun.clear();
    if (!c.promptDue)
        version->setWaitUpdateDate();
    ASSERT_EQ(version->compareVersionUpdateDate(), c.promptDue);
    model->reqOrvaIsNeedUpdate(c.automatic);
    // The request carries no parameters, so the model itself must remember until the reply whether
    // the check was automatic.
    EXPECT_EQ(onlySent(cmd::GetIsNeedUpdate), Sent{});
    reply(cmd::GetIsNeedUpdate, result(c.success, {{"reqisupsdate", c.update},
                                                   {"requpdatetype", 3},
                                                   {"requpdatemessage", std::string("&#26032; features")},
                                                   {"requpdateurl", std::string("https://dl.example/o.deb")}}));
    EXPECT_EQ(recorder.emissions, c.emitted);
}

const QString kOutcomeNone = QString::fromUtf8("sigOrvaIsNeedUpdate(false,3,新 features,https://dl.example/o.deb)");
const QString kOutcomeUpdate = QString::fromUtf8("sigOrvaIsNeedUpdate(true,3,新 features,https://dl.example/o.deb)");
const QString kDialog = "sigMenuShowVersionCheckDialog()";

// After a good reply, an asked check opens the dialog in every case, an automatic one only if
// there is an update and the prompt is due. AutoUpdatePostponedToday still announces the outcome,
// while an automatic check that finds nothing stays silent. A failed reply gives only the outcome,
// with type 1 and its own text. Case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateCheck,
    ::testing::Values(UpdateCase{"AutoNoneDue", true, 1, false, true, {}},
                      UpdateCase{"AutoNoneNotDue", true, 1, false, false, {}},
                      UpdateCase{"AutoUpdateDue", true, 1, true, true, {kDialog, kOutcomeUpdate}},
                      UpdateCase{"AutoUpdatePostponedToday", true, 1, true, false, {kOutcomeUpdate}},
                      UpdateCase{"AskedNone", false, 1, false, true, {kDialog, kOutcomeNone}},
                      UpdateCase{"AskedNoneNotDue", false, 1, false, false, {kDialog, kOutcomeNone}},
                      UpdateCase{"AskedUpdateDue", false, 1, true, true, {kDialog, kOutcomeUpdate}},
                      UpdateCase{"AskedUpdatePostponedToday", false, 1, true, false, {kDialog, kOutcomeUpdate}},
                      UpdateCase{"FailedAuto", true, 0, true, true,
                                 {QString::fromUtf8("sigOrvaIsNeedUpdate(false,1,获取版本信息失败,)")}},
                      UpdateCase{"FailedAsked", false, 0, true, false,
                                 {QString::fromUtf8("sigOrvaIsNeedUpdate(false,1,获取版本信息失败,)")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SideInfo, ForcedUpdateIsPromptedEvenWhenPostponed)
{
    ComVersionInfo *version = ComVersionInfo::instance();
    version->setWaitUpdateDate();
    version->updateType = 2;
    model->reqOrvaIsNeedUpdate();
    reply(cmd::GetIsNeedUpdate, result(1, {{"reqisupsdate", true}, {"requpdatetype", 2}}));
    // Put back before the check: UpdateCheck::TearDown() does not run for this fixture, and the
    // singleton outlives the test.
    version->updateType = -1;
    EXPECT_EQ(recorder.emissions.first(), "sigMenuShowVersionCheckDialog()");
}

// --- Feedback ---

TEST_F(SideInfo, EmailCheckWantsAnAtSignAfterTheFirstCharacter)
{
    // "@a@b" is false although its second @ is well placed: the first one decides. In "a@b" it
    // sits at index 1, the lowest that passes.
    const std::vector<std::pair<QString, bool>> table{
        {"a@b", true}, {"@a", false}, {"@a@b", false}, {"", false}, {"ab", false}, {QString::fromUtf8("中@b"), true}};
    for (const auto &row : table)
        EXPECT_EQ(model->reqCheckEmail(row.first), row.second) << row.first.toStdString();
}

TEST_F(SideInfo, TickedIdsAreJoinedInTickOrder)
{
    // Ticking 44 twice and clearing it once must still leave one 44, and clearing 60, which was
    // not ticked, changes nothing.
    const std::vector<std::pair<std::vector<std::pair<QString, bool>>, std::string>> table{
        {{{"44", true}, {"44", true}, {"44", false}}, "44"},
        {{{"44", true}, {"60", true}}, "44,60"},
        {{{"44", true}, {"60", false}}, "44"},
        {{}, ""},
    };
    for (const auto &row : table) {
        hub.sent.clear();
        // A successful feedback reply empties the ticked ids, so each row starts with none;
        // without it, ids from the row before would be joined in.
        reply(cmd::GetFeedbackInfo, result(1, {{"data", std::string("[]")}}));
        for (const auto &tick : row.first)
            model->reqSaveFeedbackId(tick.first, tick.second);
        model->reqSetFeedbackInfo("content", "a@b", "", "");
        EXPECT_EQ(onlySent(cmd::SetFeedbackInfo)["feedbackid"], "str:" + row.second);
    }
}

TEST_F(SideInfo, FeedbackFormIsSentWhole)
{
    model->reqSaveFeedbackId("7", true);
    EXPECT_EQ(model->reqGetFeedCheckedCount(), 1);
    model->reqSetFeedbackInfo("works", "a@b", "123", R"({"picture":["file:///tmp/a.png"]})");
    Sent sent = onlySent(cmd::SetFeedbackInfo);
    // The address is checked only for its start, then taken out so that the other fields can be
    // compared as a whole. rfind with position 0 is a starts-with test.
    const std::string url = sent["new_feedback_loginpost_url"];
    EXPECT_EQ(url.rfind("str:http", 0), 0u) << url;
    sent.erase("new_feedback_loginpost_url");
    EXPECT_EQ(sent, (Sent{{"feedbackid", "str:7"},
                          {"feedbackcontent", "str:works"},
                          {"feedbackemail", "str:a@b"},
                          {"osver", "str:" + ComVersionInfo::instance()->getOSDisplayString(OS_INFO_DEFAULT).toStdString()},
                          {"appver", "str:" + ComVersionInfo::instance()->getOrvaFileVersion().toStdString()},
                          {"feedbacktel", "str:123"},
                          {"feedback_picture", "str:{\"picture\":[\"file:///tmp/a.png\"]}"}}));
    model->reqGetFeedbackInfo();
    EXPECT_EQ(onlySent(cmd::GetFeedbackInfo)["new_feedback_list_url"].rfind("str:http", 0), 0u);
}

TEST_F(SideInfo, FeedbackTextIsCutAt500WithoutSplittingACharacter)
{
    // One character but two UTF-16 units, and the limit counts units. After 499 letters a cut at
    // 500 would keep half of it, so 499 remain; after 498 it fits exactly, 498 + 2 = 500.
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80");
    const std::vector<std::pair<QString, int>> table{
        {QString(600, 'a'), 500},
        {QString(499, 'a') + smile + "tail", 499},
        {QString(498, 'a') + smile + "tail", 500},
        {QString(500, 'a'), 500},
    };
    for (const auto &row : table) {
        hub.sent.clear();
        model->reqSetFeedbackInfo(row.first, "a@b", "", "");
        const QString sent = QString::fromStdString(onlySent(cmd::SetFeedbackInfo)["feedbackcontent"]).mid(4);
        EXPECT_EQ(sent, row.first.left(row.second));
        EXPECT_FALSE(sent.isEmpty() || sent.back().isHighSurrogate());
    }
}

TEST_F(SideInfo, FeedbackRepliesFollowTheReplyRule)
{
    model->reqSaveFeedbackId("5", true);
    // A failed reply is announced with an empty list and leaves the ticks alone; the good one
    // below brings a new list and resets the count to 0.
    reply(cmd::GetFeedbackInfo, result(0, {{"data", std::string("[1]")}}));
    EXPECT_EQ(model->reqGetFeedCheckedCount(), 1);
    reply(cmd::GetFeedbackInfo, result(1, {{"data", std::string("[{\"id\":1,\"type\":\"&#21345;\"}]")}}));
    EXPECT_EQ(model->reqGetFeedCheckedCount(), 0);
    reply(cmd::SetFeedbackInfo, result(1, {{"code", std::string("0")}, {"desc", std::string("success")}}));
    reply(cmd::SetFeedbackInfo, CommandResult());
    model->reqShowPannel();
    EXPECT_EQ(recorder.emissions, (QStringList{"sigFeedbackInfo()", QString::fromUtf8("sigFeedbackInfo([{\"id\":1,\"type\":\"卡\"}])"),
                                               "sigFeedbackResult(0,success)", "sigFeedbackResult(,)", "sigShowPannel()"}));
}

TEST_F(SideInfo, FileInfoDescribesOnlyLocalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("p q.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Closing flushes the five bytes, so that the size read from disk is 5.
    file.close();
    const QString fileUrl = QUrl::fromLocalFile(file.fileName()).toString();
    const QString folderUrl = QUrl::fromLocalFile(dir.path()).toString();
    EXPECT_EQ(model->reqFileInfo("not json"), "[]");
    EXPECT_EQ(model->reqFileInfo(R"({"data":[]})"), "[]");
    // The web address and the empty entry must be left out of the answer; the folder stays in,
    // with isFile false.
    const QString request = QString(R"({"data":["%1","http://example.org/x.png","%2",""]})").arg(fileUrl, folderUrl);
    EXPECT_EQ(model->reqFileInfo(request),
              QString(R"([{"isFile":true,"isReadable":true,"size":5,"url":"%1"},)"
                      R"({"isFile":false,"isReadable":true,"size":%3,"url":"%2"}])")
                  .arg(fileUrl, folderUrl)
                  .arg(QFileInfo(dir.path()).size()));
}

// --- Statistics ---

TEST_F(SideInfo, StatisticsSendOnlyGroupsThatHoldSomething)
{
    TrackStruct empty;
    model->reqStatisticsInfo(empty);
    EXPECT_EQ(onlySent(cmd::receiveStatisticsInfo), Sent{});

    hub.sent.clear();
    TrackStruct some;
    some.label = "menu";
    some.stallCount = "2";
    model->reqStatisticsInfo(some);
    // One filled field brings its whole group: label adds the empty action name and category,
    // stallCount the ten empty keys beside statisticscatonnum. Empty fields of such a group are
    // sent as empty text, not omitted.
    Sent expected{{"statisticsactionName", "str:"}, {"statisticscategory", "str:"}, {"statisticslabel", "str:menu"}};
    for (const char *key : {"statisticsliveplaytime", "statisticslivevideoid", "statisticslivevideotitle",
                            "statisticslivevideourl", "statisticsloadtime", "statisticsloadsucceed",
                            "statisticsuseractivitytime", "statisticscatontime", "statisticshttperror",
                            "statisticscndcode"})
        expected[key] = "str:";
    expected["statisticscatonnum"] = "str:2";
    EXPECT_EQ(onlySent(cmd::receiveStatisticsInfo), expected);
}

TEST_F(SideInfo, ModelAnswersItsTenCommands)
{
    // Vectors compare element by element, so the order counts as well. receiveStatisticsInfo is
    // sent by the model but is not in this list of handled replies.
    EXPECT_EQ(model->handledCommands(),
              (std::vector<int>{cmd::LoadChannelEPGINF, cmd::LoadHotWord, cmd::LoadAssociationalWord,
                                cmd::GetIsNeedUpdate, cmd::OnLiveStrategy, cmd::OnShare, cmd::GetLiveTalkInfo,
                                cmd::ReqreqTalkInfo, cmd::GetFeedbackInfo, cmd::SetFeedbackInfo}));
}

} // namespace
