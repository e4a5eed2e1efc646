/*
 * Drives the play-list model through its command table, its construction and its advert entry
 * points. Results are stored in a recording hub and announced to the model by id, and the checks
 * read the signals, the captured log or the requests that come out. Two tests build a second model
 * on a hub of their own, because the fixture clears its hub once its own model has been
 * constructed.
 */
#include "Common/base/common_global.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"
#include "TestKit/logcapture.h"

#include <QElapsedTimer>

namespace {

using namespace playlisttest;

using PlayListFrameTest = PlayListModelTest;

TEST_F(PlayListFrameTest, RegistersTheThirtySixHandlersInTableOrder)
{
    // The list has to change together with the model's table: adding, dropping or moving a handler
    // fails the first comparison below, while a mere move leaves the second, which expects
    // ascending ids, unaffected.
    const std::vector<int> order{cmd::GetPopAdInfo,
                                 cmd::GetStartPageAdInfo,
                                 cmd::GetPauseAdInfo,
                                 cmd::GetAfterAdInfo,
                                 cmd::GetBannerAdInfo,
                                 cmd::GetIconAdInfo,
                                 cmd::GetPlayListBannerAdInfo,
                                 cmd::GetVodTextAdInfo,
                                 cmd::LoadPlaylistFromOrvaService,
                                 cmd::LoadPlaylistFromUserCenture,
                                 cmd::LoadPlatlistFromListInner,
                                 cmd::LoadPlaylistFromWeb,
                                 cmd::LoadPlaylistFromEPG,
                                 cmd::LoadMoreVsetList,
                                 cmd::GetPlaylistTableData,
                                 cmd::OnGetVSetList,
                                 cmd::GetDownLoadListData,
                                 cmd::PlayLoadingNotice,
                                 cmd::LoadPlayerVTypeInfo,
                                 cmd::addMediaSubscription,
                                 cmd::getMediaSubscriptionInfo,
                                 cmd::delMediaSubscription,
                                 cmd::addLikeVideo,
                                 cmd::delLikeVideo,
                                 cmd::reqMediaVideoInfo,
                                 cmd::reqMediaVideoLikedInfos,
                                 cmd::reqCancelCard,
                                 cmd::reqCheckPaymentStatus,
                                 cmd::refreshPlayerMatchInfo,
                                 cmd::LoadInterestListByItemId,
                                 cmd::LoginFirstNotice,
                                 cmd::PaymentDialogNotice,
                                 cmd::UserAuthNotice,
                                 cmd::PreparePaymentNotice,
                                 cmd::SkipAdvertNotice,
                                 cmd::PlayMediaReply};
    EXPECT_EQ(model->registrationOrder(), order);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(model->handledCommands(), sorted);

    // Results of ids without a handler reach nothing here.
    for (unsigned long id : {2337ul, 1944ul}) {
        recorder.clear();
        // As a reply to GetPlaylistTableData this same object raises sigPlaylistExpandInfo(0,), so
        // an id wired to that handler by mistake would be noticed.
        deliver(id, R"({"SUCCESS":0,"reqtablplaylisttype":4})");
        EXPECT_TRUE(recorder.emissions.isEmpty()) << id;
    }
}

// No handler throws: a throwing handler would leave its result at the head of the queue.
TEST_F(PlayListFrameTest, NoHandlerThrowsOnMissingOrMistypedMembers)
{
    // Members that handlers read, given an unexpected type: SUCCESS is an array, data an object,
    // playervideotype text instead of a number.
    const std::string mistyped = R"({"SUCCESS":[1],"data":{},"playSessionKey":[],"playervideotype":"x",)"
                                 R"("playervideodata":7,"errInfo":{},"vtype":[],"lastTimestamp":{},"validTimestamp":1,)"
                                 R"("reqtablplaylisttype":{},"playlisttabledata":[],"reqdownloadlisttype":"q",)"
                                 R"("vodaliloadingdata":{},"errMsg":3,"subscriptionInfo":1,"videoData":[]})";
    LogCapture capture;
    // Walking the model's own table covers a newly added handler without touching this test. Each
    // id gets three inputs: no result, mistyped members and an empty object.
    for (int id : model->registrationOrder()) {
        SCOPED_TRACE(id);
        model->acceptMsg(id); // nothing stored: a null result
        deliver(static_cast<unsigned long>(id), mistyped);
        deliver(static_cast<unsigned long>(id), "{}");
    }
    EXPECT_EQ(capture.countContaining("threw"), 0) << capture.lines().filter("threw").join('\n').toStdString();
    // The failures that the pages wait for still come.
    EXPECT_EQ(recorder.of("sigPlaylistTableInfo(0,)").size(), 2);
    // Exact counts over the whole walk, so a failure that is lost or announced twice is caught as
    // well.
    EXPECT_EQ(recorder.of("sigGetDownloadError()").size(), 3);
}

TEST_F(PlayListFrameTest, SendsTheBackgroundInitialisationOnceAndAgainOnRequest)
{
    FakeTaskHub fresh;
    OrvaPlayListAdvertModel other(&fresh, nullptr);
    ASSERT_EQ(fresh.sent.size(), 1u);
    // The literal fixes the number itself; the count of 2 below, which includes this first
    // request, ties it to cmd::AsyncInitData.
    EXPECT_EQ(fresh.sent[0].cmd, 2647u);
    EXPECT_EQ(fresh.sent[0].params.size(), 0u);
    other.asyncInitData();
    EXPECT_EQ(fresh.sentOf(cmd::AsyncInitData).size(), 2u);
}

// The two construction timers, shortened: which requests they send, by the CMS flag and the
// quitting flag.
TEST_F(PlayListFrameTest, ConstructionTimersSendTheirRequests)
{
    struct Case
    {
        const char *name;
        bool cmsFlag;
        bool quitting;
        bool popSent;
        bool cmsSent;
    } cases[] = {
        {"running with the CMS advert", true, false, true, true},
        {"CMS advert switched off", false, false, true, false},
        {"quitting", true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before construction, since the timers start with the model.
        OrvaPlayListAdvertModel::setTimerIntervals(5, 5);
        media.setHasCmsAd(c.cmsFlag);
        g_exit = c.quitting;
        FakeTaskHub fresh;
        {
            OrvaPlayListAdvertModel other(&fresh, nullptr);
            // The timers fire from the event loop, so attaching the media data here is still in
            // time for its CMS flag to be read.
            other.setComMediaData(&media);
            QElapsedTimer waited;
            waited.start();
            // Runs for the full 300 ms instead of stopping at the first request, so that an
            // unwanted one would also arrive.
            while (waited.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // g_exit is global; left true, it would suppress GetPopAdInfo in whatever runs next.
        g_exit = false;
        EXPECT_EQ(fresh.sentOf(cmd::GetPopAdInfo).size(), c.popSent ? 1u : 0u);
        EXPECT_EQ(fresh.sentOf(cmd::SaveCmsImage).size(), c.cmsSent ? 1u : 0u);
    }
}

TEST_F(PlayListFrameTest, IconAdvertAndCloseAdvert)
{
    // Four results but one emission: the first has the number 1 in SUCCESS and non-empty data.
    // Empty data, SUCCESS 0 and SUCCESS given as the text "1" each leave the signal out.
    deliver(cmd::GetIconAdInfo, R"({"SUCCESS":1,"data":"{\"imgurl\":\"i\"}"})");
    deliver(cmd::GetIconAdInfo, R"({"data":""})");
    deliver(cmd::GetIconAdInfo, R"({"SUCCESS":0,"data":"x"})");
    deliver(cmd::GetIconAdInfo, R"({"SUCCESS":"1","data":"y"})");
    model->closeAdvert(104);
    model->closeAdvert(108);
    EXPECT_EQ(recorder.emissions, (QStringList{R"(sigSetIconAdData({"imgurl":"i"}))", "sigCloseAd(104)",
                                               "sigCloseAd(108)"}));
}

} // namespace
