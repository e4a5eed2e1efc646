/*
 * Tests the download side of the play list model. A test starts an item with play(), calls the
 * model or delivers a stored reply, and compares the recorded signals or the commands in the hub.
 * Replies are told apart by their kind number, and the episode tabs come from the video count of
 * the current item.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

namespace {

using namespace playlisttest;

using DownloadListTest = PlayListModelTest;

TEST_F(DownloadListTest, TheDialogOpensOnlyOnline)
{
    play(2, mediadatatest::vodInfo()); // a series: download kind 5
    recorder.clear();
    model->reqShowDownLoadPage();
    // Offline, the request turns into the media object's no-network signal and the dialog signal
    // stays away.
    online = false;
    model->reqShowDownLoadPage();
    EXPECT_EQ(recorder.emissions, (QStringList{"sigShowDownLoadPage(5)", "media.sigHaveNoNetworkOnReqData()"}));
}

TEST_F(DownloadListTest, TheListIsAskedForTheCurrentSet)
{
    play(2, mediadatatest::vodInfo());
    model->reqDownloadlistInfo();
    play(0, mediadatatest::liveInfo());
    model->reqDownloadlistInfo();
    ASSERT_EQ(sentIds(), (std::vector<unsigned long>{cmd::GetDownLoadListData, cmd::GetDownLoadListData}));
    EXPECT_EQ(param(hub.sent[0], "vsetId"), "VS7");
    // The live item has no set, so the request carries an empty id and not the VS7 of the item
    // before.
    EXPECT_EQ(param(hub.sent[1], "vsetId"), "");
}

TEST_F(DownloadListTest, RepliesByKind)
{
    struct Case
    {
        const char *reply;
        const char *signal;
    } cases[] = {
        {R"({"SUCCESS":1,"reqdownloadlisttype":2,"reqdownloadlistdata":"[]"})", "sigGetDownloadError()"},
        {R"({"SUCCESS":1,"reqdownloadlisttype":3,"reqdownloadlistdata":"[3]"})", "sigGetDownloadSignleInfo(1,[3])"},
        {R"({"SUCCESS":1,"reqdownloadlisttype":4,"reqdownloadlistdata":"[4]","videoListCount":44})",
         "sigGetDownloadListInfo(1,[4],44)"},
        {R"({"reqdownloadlisttype":5,"reqdownloadlistdata":"[{\"videoTitle\":\"&#31532;&#34;5&#34;\"}]"})",
         R"(sigGetDownloadEpisodeInfo(1,[{"videoTitle":"第\"5\""}]))"},
        {R"({"SUCCESS":1,"reqdownloadlisttype":6,"reqdownloadlistdata":"[6]","videoListCount":30})",
         "sigGetDownloadListInfo(1,[6],30)"},
        {R"({"SUCCESS":0,"reqdownloadlisttype":3})", "sigGetDownloadError()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        recorder.clear();
        deliver(cmd::GetDownLoadListData, c.reply);
        EXPECT_EQ(recorder.emissions, QStringList{QString::fromUtf8(c.signal)});
    }
    // The decoded episode list still parses.
    recorder.clear();
    // Index 3 is the kind 5 row, so it has to follow if the table is reordered.
    deliver(cmd::GetDownLoadListData, cases[3].reply);
    // The recorded text looks like name(1,[...]). Taking what follows the first comma and cutting
    // the closing bracket leaves the list alone.
    const QString list = recorder.emissions.value(0).section(',', 1).chopped(1);
    EXPECT_EQ(QJsonDocument::fromJson(list.toUtf8()).array().at(0).toObject().value("videoTitle").toString(),
              QString::fromUtf8("第\"5\""));
}

TEST_F(DownloadListTest, EpisodeTabs)
{
    // Tabs hold 30 videos and the last one ends at the count: 65 gives 1-30, 31-60 and 61-65. The
    // counts around 30 and 60 show that a full tab does not bring an empty one after it, and that
    // one video more opens a tab such as 31-31.
    const std::pair<int, const char *> cases[] = {
        {0, "[]"},
        {1, R"([{"videotab":"1-1"}])"},
        {29, R"([{"videotab":"1-29"}])"},
        {30, R"([{"videotab":"1-30"}])"},
        {31, R"([{"videotab":"1-30"},{"videotab":"31-31"}])"},
        {60, R"([{"videotab":"1-30"},{"videotab":"31-60"}])"},
        {61, R"([{"videotab":"1-30"},{"videotab":"31-60"},{"videotab":"61-61"}])"},
        {65, R"([{"videotab":"1-30"},{"videotab":"31-60"},{"videotab":"61-65"}])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        QJsonObject info = mediadatatest::vodInfo();
        info.insert("vodVideoListCount", c.first);
        play(2, info);
        // Confirms first that the count arrived in the media object, so that a failure below
        // points at the tab calculation.
        ASSERT_EQ(media.getDownLoadVideoCount(), c.first);
        EXPECT_EQ(model->reqEpisodeTabModel(), c.second);
    }
    EXPECT_EQ(model->reqUpdateMonths(2024), "");
}

} // namespace
