/*
 * Drives six page-specific play requests of the playlist model and checks which hub commands
 * leave, in what order and with which parameters, and when a request is refused. A call goes into
 * the model; its effects are read back from the hub's sent list, the recorded signals, the media
 * data and the session id. The tests steer the shared online flag and timeOfDay clock, so a test
 * that goes offline switches back before the next request. Commands and signals accumulate, which
 * is why the loops clear them before a request whose output they compare as a whole.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

#include <functional>

namespace {

using namespace playlisttest;

using PlayRequestTest = PlayListModelTest;

// One row per request method: the command it must send, the parameter key that carries the item's
// JSON text, and a lambda, because each page has its own method on the model.
struct Page
{
    const char *request;
    unsigned long cmd;
    const char *key;
    // When set, LoadPlayerVTypeInfo precedes the play command, which moves the play command from
    // index 0 to index 1 in hub.sent.
    bool tabViewFirst;
    std::function<void(OrvaPlayListAdvertModel &, const QString &)> call;
};

const std::vector<Page> &pages()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // new page method is covered by adding a row here.
    static const std::vector<Page> list{
        {"video library", cmd::LoadPlaylistFromCatalog, "videocatalogdata", true,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayVideoLibraryMedia(i); }},
        {"detail page", cmd::LoadPlatlistFromListInner, "playlistinnerdata", true,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayDetailPageMedia(i); }},
        {"web page", cmd::LoadPlaylistFromWeb, "playlistwebdata", false,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayWebPageMedia(i); }},
        {"EPG page", cmd::LoadPlaylistFromEPG, "epgvideodata", false,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayEPGPageMedia(i); }},
        {"service page", cmd::LoadPlaylistFromOrvaService, "orvaservicedata", true,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayOrvaServiceMedia(i); }},
        {"user center", cmd::LoadPlaylistFromUserCenture, "usercenturedata", true,
         [](OrvaPlayListAdvertModel &m, const QString &i) { m.reqPlayUserCenterMedia(i); }},
    };
    return list;
}

TEST_F(PlayRequestTest, EachPageSendsItsCommandWithTheSessionAndTheMediaAdverts)
{
    int n = 0;
    for (const Page &page : pages()) {
        SCOPED_TRACE(page.request);
        // The counter makes each page's text differ (V1 with T1, then V2 with T2). With equal
        // texts the duplicate gate could refuse the second page's request.
        const QString info = QStringLiteral(R"({"szItemId":"V%1","videoType":2,"title":"T%1"})").arg(++n);
        hub.sent.clear();
        recorder.clear();
        // Seeds a stale value, so the empty banner data checked below can come from nothing but
        // the request.
        media.setPlayListBannerData("old banner");
        page.call(*model, info);

        std::vector<unsigned long> expected{page.cmd, cmd::GetPlayListBannerAdInfo, cmd::GetIconAdInfo};
        if (page.tabViewFirst)
            expected.insert(expected.begin(), cmd::LoadPlayerVTypeInfo);
        // Fatal on mismatch, because the next line indexes hub.sent on the strength of this
        // length: four commands with the tab view, three without.
        ASSERT_EQ(sentIds(), expected);
        const auto &play = hub.sent[page.tabViewFirst ? 1 : 0];
        EXPECT_EQ(play.params.size(), 2u);
        EXPECT_EQ(param(play, page.key), info.toStdString());
        EXPECT_EQ(param(play, "sessionId"), model->getPlaySessionId().toStdString());
        EXPECT_EQ(model->getPlaySessionId().size(), 13);
        EXPECT_EQ(hub.sent.back().params.size(), 0u);
        EXPECT_EQ(media.getPlayListBannerData(), "");
        // The new media is announced before the command leaves.
        EXPECT_TRUE(recorder.emissions.contains("media.sigLoadingDataState(11,)"));

        // Offline, the pages that ask for the tab view first still do.
        hub.sent.clear();
        online = false;
        // The extra space keeps the JSON valid but makes the text new, so the missing play command
        // is due to being offline and not to the duplicate gate.
        page.call(*model, info + " ");
        online = true;
        EXPECT_EQ(sentIds(), page.tabViewFirst ? std::vector<unsigned long>{cmd::LoadPlayerVTypeInfo}
                                               : std::vector<unsigned long>{});
    }
}

TEST_F(PlayRequestTest, UserCenterPlaysReportTheirClickPath)
{
    // userPageType selects the middle part of the path: 5, 3 and 2 are reported, while 1 or a
    // missing type is not. It may be a number or text, as "3" shows. An empty videoTitle falls
    // back to mediaId, so the third row reports M9.
    struct Case
    {
        const char *info;
        const char *path; // empty: no report
        const char *item;
    } cases[] = {
        {R"({"userPageType":5,"videoTitle":"片A","videoType":2,"szItemId":"1"})", "用户中心-我的下载-片A", "片A"},
        {R"({"userPageType":"3","videoTitle":"片B","videoType":2,"szItemId":"2"})", "用户中心-我的收藏-片B", "片B"},
        {R"({"userPageType":2,"videoTitle":"","mediaId":"M9","videoType":2,"szItemId":"3"})",
         "用户中心-观看历史-M9", "M9"},
        {R"({"userPageType":1,"videoTitle":"片C","videoType":2,"szItemId":"4"})", "", ""},
        {R"({"videoTitle":"片D","videoType":2,"szItemId":"5"})", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.info);
        QStringList clicks;
        // Connected per case and cut again below, since the lambda holds a reference to a list
        // that dies with this iteration.
        auto connection = QObject::connect(&media, &ComMediaData::sigClickEvent, [&](QString e) { clicks << e; });
        model->reqPlayUserCenterMedia(QString::fromUtf8(c.info));
        QObject::disconnect(connection);
        if (QByteArray(c.path).isEmpty()) {
            EXPECT_TRUE(clicks.isEmpty());
            continue;
        }
        ASSERT_EQ(clicks.size(), 1);
        const QJsonObject event = QJsonDocument::fromJson(clicks[0].toUtf8()).object();
        EXPECT_EQ(event.value("path").toString(), QString::fromUtf8(c.path));
        EXPECT_EQ(event.value("item").toString(), QString::fromUtf8(c.item));
    }
}

TEST_F(PlayRequestTest, ValidityOfARequest)
{
    // The rows use different item ids so that the duplicate gate stays out of the results. A
    // videoType of -1 becomes 2 when videoVsid is present and stays -1 without it; videoType as
    // text reads as 0. For vipFlag it is the other way round: text "2" is kept, while the number 1
    // gives "0".
    struct Case
    {
        const char *name;
        bool online;
        bool isDownFile;
        const char *info;
        bool sent;
        // The marker is -2 because -1 is itself an expected type in one row.
        int mediaType;      // after the call; -2: not checked
        const char *vipFlag; // after the call; null: not checked
    } cases[] = {
        {"offline", false, false, R"({"videoType":2,"szItemId":"a"})", false, -2, nullptr},
        {"offline downloaded file", false, true, R"({"videoType":2,"szItemId":"b"})", true, 2, nullptr},
        {"not JSON", true, false, "videoType=2", false, -2, nullptr},
        {"type -1 with a set id", true, false, R"({"videoType":-1,"videoVsid":"V","szItemId":"c"})", true, 2, nullptr},
        {"type -1 without a set id", true, false, R"({"videoType":-1,"szItemId":"d"})", true, -1, nullptr},
        {"type as text", true, false, R"({"videoType":"2","szItemId":"e"})", true, 0, nullptr},
        {"vipFlag as a number", true, false, R"({"videoType":2,"vipFlag":1,"szItemId":"f"})", true, 2, "0"},
        {"vipFlag as text", true, false, R"({"videoType":2,"vipFlag":"2","szItemId":"g"})", true, 2, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 7 is none of the expected types, so setting the expected one is a real change and shows
        // up as a signal.
        media.setMediaType(7);
        hub.sent.clear();
        recorder.clear();
        // Without an empty start, an id left by the previous row would look like one made by this
        // call.
        model->cleanSessionId();
        online = c.online;
        model->reqPlayUserCenterMedia(QString::fromUtf8(c.info), c.isDownFile);
        online = true;
        EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromUserCenture).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(model->getPlaySessionId().isEmpty(), !c.sent);
        // Text that is not JSON is refused without this signal; it belongs to the offline case,
        // and a downloaded file is exempt from it.
        EXPECT_EQ(recorder.of("media.sigHaveNoNetworkOnReqData").size(), !c.online && !c.isDownFile ? 1 : 0);
        // The check sets the type first; the announcement of the new media may set it again.
        if (c.mediaType != -2) {
            const QStringList types = recorder.of("media.mediaTypeChanged(");
            ASSERT_FALSE(types.isEmpty());
            EXPECT_EQ(types.first(), QStringLiteral("media.mediaTypeChanged(%1)").arg(c.mediaType));
        }
        if (c.vipFlag) {
            EXPECT_EQ(media.getCurrMediaVipFlag(), c.vipFlag);
        }
    }
}

TEST_F(PlayRequestTest, DuplicateGateHoldsTheSameItemForTwoSeconds)
{
    const QString item = R"({"videoType":2,"szItemId":"a","vipFlag":"1"})";
    const QString other = R"({"videoType":0,"szItemId":"b"})";
    const int start = 23 * 3600 * 1000 + 59 * 60 * 1000 + 59 * 1000; // 23:59:59.000

    timeOfDay = start;
    model->reqPlayWebPageMedia(item);
    const QString firstId = model->getPlaySessionId();
    EXPECT_EQ(model->reqGetParams(), "");

    // A refused repeat still sets the type and the membership flag.
    media.setMediaType(-1);
    media.setCurrMediaVipFlag("3");
    timeOfDay = start + 1999;
    model->reqPlayWebPageMedia(item);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 1u);
    EXPECT_EQ(model->getPlaySessionId(), firstId);
    EXPECT_EQ(media.getMediaType(), 2);
    EXPECT_EQ(media.getCurrMediaVipFlag(), "1");

    // Another item goes at once; within the same millisecond it still gets a new, higher id.
    model->reqPlayWebPageMedia(other);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 2u);
    EXPECT_GT(model->getPlaySessionId().toLongLong(), firstId.toLongLong());
    const QString secondId = model->getPlaySessionId();

    timeOfDay = start + 1999;
    // The same text was accepted 1999 ms ago, yet it passes because the other item was accepted in
    // between. The clock has not moved, so the id is the previous one plus 1.
    model->reqPlayWebPageMedia(item);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 3u) << "the gate remembers only the last accepted text";
    EXPECT_EQ(model->getPlaySessionId().toLongLong(), secondId.toLongLong() + 1);

    // The two seconds count from the last accepted request, at start + 1999. At 1999 ms the repeat
    // is refused, at 2000 ms it passes. The refusal in between does not restart the wait, or the
    // next call, 1 ms later, would fail too.
    timeOfDay = start + 1999 + 1999;
    model->reqPlayWebPageMedia(item);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 3u);
    timeOfDay = start + 1999 + 2000;
    model->reqPlayWebPageMedia(item);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 4u);

    // After midnight the clock reads less than before: a new request.
    timeOfDay = 100;
    // The difference to the last accepted time is negative here (100 - 86402999), so a bare "less
    // than 2000" test would wrongly hold the request back.
    model->reqPlayWebPageMedia(item);
    EXPECT_EQ(hub.sentOf(cmd::LoadPlaylistFromWeb).size(), 5u);
}

TEST_F(PlayRequestTest, ParamsOfTheAcceptedRequestAreKept)
{
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"a","params":"tab-3"})");
    EXPECT_EQ(model->reqGetParams(), "tab-3");
    // A request without params overwrites the stored value with an empty one; the text of the
    // previous request must not leak into this one.
    model->reqPlayWebPageMedia(R"({"videoType":2,"szItemId":"b"})");
    EXPECT_EQ(model->reqGetParams(), "");
}

} // namespace
