/*
 * Checks the favourites part of the model from both sides: replies delivered by command id must
 * come out as exact signal texts, and model calls must reach the hub as exact commands. The table
 * tests clear the records before each row, deliver one result and compare everything emitted, so
 * order and surplus signals count too. The save-button tests first load a medium into the media
 * data model, then read the record built from it or the command that saving or removing it sends.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/ucrecordsfixture.h"

namespace {

using FavouriteTest = uctest::UcRecordsTest;

// Two kinds of failure differ in what they keep. Without a non-zero status the reply is reported
// with zeros for type and pages, while a good status without items still reports the reply's own
// type and pages.
TEST_F(FavouriteTest, ListReplyNeedsANonZeroStatusAndItems)
{
    struct Case
    {
        const char *name;
        std::string json;
        QString expected;
    };
    // The signal's arguments are status, text, type, current page, total pages and items. In the
    // last row type 2, page 3 of 5 gives (1,成功,2,3,5,...); with data_size 0 the same numbers stay,
    // but the status is 0 and the items are empty although data held "[1]".
    const std::vector<Case> cases = {
        {"status 0", R"({"SUCCESS": 0, "type": 2, "currentPageNum": 3, "data": "[1]", "data_size": 1})",
         "sigSetFavorInfo(0,失败,0,0,0,)"},
        {"no status", R"({"type": 2, "currentPageNum": 3, "data": "[1]", "data_size": 1})",
         "sigSetFavorInfo(0,失败,0,0,0,)"},
        {"size 0 with data",
         R"({"SUCCESS": 1, "type": 2, "currentPageNum": 3, "data": "[1]", "data_size": 0, "data_totalPageNum": 5})",
         "sigSetFavorInfo(0,失败,2,3,5,)"},
        {"items without data",
         R"({"SUCCESS": 1, "type": 1, "currentPageNum": 1, "data": "", "data_size": 4, "data_totalPageNum": 2})",
         "sigSetFavorInfo(0,失败,1,1,2,)"},
        {"a page",
         R"({"SUCCESS": 1, "type": 2, "currentPageNum": 3, "data": "[{\"vid\":\"a\"}]", "data_size": 1, "data_totalPageNum": 5})",
         "sigSetFavorInfo(1,成功,2,3,5,[{\"vid\":\"a\"}])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous row recorded, because the comparison below takes the whole list
        // of emissions.
        clearAll();
        deliver(cmd::OnReqFavor, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, QStringList{c.expected});
    }
}

// A successful removal emits in a fixed order: the new count, the removed item, the panel notice,
// and only then whatever refills the page. A failed one skips the count, blanks the id and ignores
// prevPageData.
TEST_F(FavouriteTest, RemovalReplyReportsThenRefillsThePage)
{
    struct Case
    {
        const char *name;
        std::string json;
        QStringList emitted;
        // Commands the reply must cause; an empty list demands that none is sent.
        QStringList sent;
    };
    const QString removed = "sigShowSavePannel(删除收藏成功)";
    // prevPageData asks for a whole page again: 2 becomes currentPageNum=2 with the reply's type
    // and a page size of 0. returnOneData instead hands over the one item directly, with type 3,
    // page 4 and total 6 taken from the reply. When both are present only the page request
    // happens, so the item is not added twice.
    const std::vector<Case> cases = {
        {"neither follow-up, no vsetId",
         R"({"SUCCESS": true, "id": "v1", "type": 2, "newDataNum": 3, "totalPageNum": 6})",
         {"sigUserCenterAddSaveItem(3)", "sigSetDelOneFavorInfo(1,成功,v1,2,true,)", removed},
         {}},
        {"previous page",
         R"({"SUCCESS": true, "id": "v1", "vsetId": "VS", "type": 2, "newDataNum": 3, "totalPageNum": 6, "prevPageData": 2})",
         {"sigUserCenterAddSaveItem(3)", "sigSetDelOneFavorInfo(1,成功,v1,2,true,VS)", removed},
         {"OnReqFavor{currentPageNum=2,currentPageSize=0,type=2}"}},
        {"one item moves up",
         R"({"SUCCESS": true, "id": "v1", "type": 3, "newDataNum": 0, "totalPageNum": 6, "currentPageNum": 4, "returnOneData": "{\"vid\":\"b\"}"})",
         {"sigUserCenterAddSaveItem(0)", "sigSetDelOneFavorInfo(1,成功,v1,3,true,)", removed,
          "sigSetAddOneFavorInfo(1,成功,3,4,6,{\"vid\":\"b\"},true)"},
         {}},
        {"both: the page wins",
         R"({"SUCCESS": true, "id": "v1", "type": 1, "newDataNum": 1, "totalPageNum": 6, "currentPageNum": 4, "prevPageData": 5, "returnOneData": "{}"})",
         {"sigUserCenterAddSaveItem(1)", "sigSetDelOneFavorInfo(1,成功,v1,1,true,)", removed},
         {"OnReqFavor{currentPageNum=5,currentPageSize=0,type=1}"}},
        {"failure",
         R"({"SUCCESS": false, "id": "v1", "type": 2, "prevPageData": 2})",
         {"sigSetDelOneFavorInfo(0,失败,,0,false,)", "sigShowSavePannel(删除收藏失败)"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        deliver(cmd::OnDelOneFavor, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.emitted);
        EXPECT_EQ(sentText(), c.sent);
    }
}

// A detail reply without SUCCESS counts as a success here, unlike the list reply, where a missing
// status is a failure. A failed reply loses its id, record and numbers even when the JSON carries
// them.
TEST_F(FavouriteTest, OtherReplies)
{
    struct Case
    {
        unsigned long id;
        std::string json;
        QStringList expected;
    };
    // For an added item totalPageNum fills both page arguments, hence 0,7,7. The live image reply
    // emits nothing, but its result must still be taken off the hub.
    const std::vector<Case> cases = {
        {cmd::OnAddFavor,
         R"({"SUCCESS": true, "record": "{\"vid\":\"a\"}", "type": 0, "totalPageNum": 7, "newDataNum": 5})",
         {"sigUserCenterAddSaveItem(5)", "sigSetAddOneFavorInfo(1,成功,0,7,7,{\"vid\":\"a\"},true)",
          "sigShowSavePannel(添加收藏成功)"}},
        {cmd::OnAddFavor,
         R"({"SUCCESS": false, "record": "x", "type": 0, "totalPageNum": 7, "newDataNum": 5})",
         {"sigSetAddOneFavorInfo(0,失败,0,0,0,,false)", "sigShowSavePannel(添加收藏失败)"}},
        {cmd::OnFavorDetail, R"({"id": "v1", "data": "{}"})", {"sigGetOneFavInfo(1,成功,v1,{})"}},
        {cmd::OnFavorDetail, R"({"SUCCESS": false, "id": "v1", "data": "{}"})", {"sigGetOneFavInfo(0,失败,,)"}},
        {cmd::OnDelAllFavor,
         R"({"SUCCESS": true})",
         {"sigSetDelAllInfo(1,成功,true)", "sigShowSavePannel(取消收藏成功)"}},
        {cmd::OnDelAllFavor,
         R"({"SUCCESS": false})",
         {"sigSetDelAllInfo(0,失败,false)", "sigShowSavePannel(取消收藏失败)"}},
        {cmd::OnGetLiveVideoImg, R"({"SUCCESS": true, "id": "ketu1", "data": "http://img"})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        clearAll();
        deliver(c.id, uctest::result(c.json));
        EXPECT_EQ(recorder.emissions, c.expected);
        // The model must delete each result after reading it. The hub serves the front of a queue
        // per command, so one left behind would be read again in place of the next reply.
        EXPECT_TRUE(hub.stored[c.id].empty());
    }
}

// Nine calls give seven commands: the list request with type -1 and reqSavePageClearSaveNum send
// nothing.
TEST_F(FavouriteTest, RequestsCarryTheirKeys)
{
    model->reqGetFavData(-1, 1, 10);
    model->reqGetFavData(1, 2, 12);
    model->reqGetOneFavData("v1");
    model->reqAddFavData("{\"vid\":\"v1\"}");
    // Calls by name through the meta-object, which proves that a two-argument form is invokable;
    // vsetId then goes out as an empty text. A failed lookup returns false and ends the test here.
    ASSERT_TRUE(QMetaObject::invokeMethod(model, "reqDeleteOneFavData", Q_ARG(QString, "v2"), Q_ARG(int, 2)));
    model->reqDeleteOneFavData("v3", 3, "VS3");
    model->reqDeleteAllFavDate();
    model->reqGetFavLiveMediaImage("ketu1");
    model->reqSavePageClearSaveNum();
    EXPECT_EQ(sentText(),
              (QStringList{"OnReqFavor{currentPageNum=2,currentPageSize=12,type=1}", "OnFavorDetail{id=\"v1\"}",
                           "OnAddFavor{record=\"{\"vid\":\"v1\"}\"}", "OnDelOneFavor{id=\"v2\",type=2,vsetId=\"\"}",
                           "OnDelOneFavor{id=\"v3\",type=3,vsetId=\"VS3\"}", "OnDelAllFavor{}",
                           "OnGetLiveVideoImg{id=\"ketu1\"}"}));
}

// The play information of the media data model, applied as the play-list model does.
class SaveButtonTest : public uctest::UcRecordsTest
{
protected:
    // Loads one medium from a clean state. The records are cleared last, so that signals and
    // commands caused by the loading itself do not count in the test that follows.
    void play(int type, const QJsonObject &info)
    {
        media->clearMediaData();
        media->setMediaType(type);
        media->setMediaInfoData(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact)));
        clearAll();
    }
    // The length is a number here and a text in vod(); the record carries it as a text in both
    // cases.
    static QJsonObject live() { return {{"videoId", "ketu1"}, {"title", "Ketu-1"}, {"videoLength", 3600}}; }
    // The programme has its own videoId, and its channel is in videoVsid. End minus begin is
    // 1699923600 - 1699920000 = 3600 seconds, the same as videoLength.
    static QJsonObject lookBack()
    {
        return {{"videoId", "202311140800ketu1"}, {"videoVsid", "ketu1"},           {"title", "Ketu-1"},
                {"videoLength", 3600},            {"lookBackBeginTime", 1699920000}, {"lookBackEndTime", 1699923600},
                {"videoUrl", "http://x/back.m3u8"}};
    }
    // The set's image and title are present for every vodVideoType, so their absence from a record
    // is the model's decision and not a gap in the input.
    static QJsonObject vod(int vodVideoType)
    {
        return {{"videoId", "V1"},          {"videoVsid", "VS1"},      {"title", "Ep 1"},
                {"videoLength", "1500"},    {"videoUrl", "http://x/v1.m3u8"}, {"vodVideoType", vodVideoType},
                {"videoSetType", 3},        {"videoSetImg", "http://img/s.png"}, {"videoSetTitle", "Set"},
                {"vodVideoCid", "C9"}};
    }
};

// The record is compared as text, so key order, compact form and the type of each value are all
// part of the expectation.
TEST_F(SaveButtonTest, RecordOfThePlayingMedium)
{
    play(0, live());
    EXPECT_EQ(model->toJsonStr(),
              R"({"favoriteObjectType":1,"imgUrl":"","length":"3600","playTime":"","playUrl":"","position":0,)"
              R"("title":"Ketu-1","type":0,"vid":"ketu1","vodVideoCid":"","vsId":""})");

    play(1, lookBack());
    // A look-back record does not keep videoUrl: playUrl holds the begin and end times instead.
    const std::string lookBackWithout =
        R"({"favoriteObjectType":1,"imgUrl":"","length":"3600","playTime":"",)"
        R"("playUrl":"startTime=1699920000,endTime=1699923600","position":0,"title":"Ketu-1","type":1,)"
        R"("vid":"202311140800ketu1","vodVideoCid":"","vsId":"ketu1"})";
    EXPECT_EQ(model->toJsonStr(), lookBackWithout);
    // The programme joins the channel title after a semicolon; while none is set, the title has no
    // trailing semicolon.
    media->setEpgProgramTitle("Morning News");
    EXPECT_EQ(model->toJsonStr(),
              R"({"favoriteObjectType":1,"imgUrl":"","length":"3600","playTime":"",)"
              R"("playUrl":"startTime=1699920000,endTime=1699923600","position":0,"title":"Ketu-1;Morning News",)"
              R"("type":1,"vid":"202311140800ketu1","vodVideoCid":"","vsId":"ketu1"})");

    // Only a look-back title carries the programme.
    play(2, vod(1));
    // With vodVideoType 1 the record also carries the set's image and title.
    EXPECT_EQ(model->toJsonStr(),
              R"({"favoriteObjectType":3,"imgUrl":"","length":"1500","playTime":"","playUrl":"http://x/v1.m3u8",)"
              R"("position":0,"title":"Ep 1","type":2,"vSetImgUrl":"http://img/s.png","vSetTitle":"Set",)"
              R"("vid":"V1","vodVideoCid":"C9","vodVideoType":1,"vsId":"VS1"})");
    play(2, vod(2));
    // With vodVideoType 2 those two keys are left out altogether, not written as empty texts.
    EXPECT_EQ(model->toJsonStr(),
              R"({"favoriteObjectType":3,"imgUrl":"","length":"1500","playTime":"","playUrl":"http://x/v1.m3u8",)"
              R"("position":0,"title":"Ep 1","type":2,"vid":"V1","vodVideoCid":"C9","vodVideoType":2,"vsId":"VS1"})");
}

// Saving gives warning 17 and removing gives 18. Neither the hub nor the player may hear of the
// attempt.
TEST_F(SaveButtonTest, LoggedOutOnlyWarns)
{
    play(0, live());
    model->reqTopbarSaveMedia(true);
    model->reqTopbarSaveMedia(false);
    EXPECT_EQ(recorder.emissions, (QStringList{"sigLoadWarning(17)", "sigLoadWarning(18)"}));
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_TRUE(playerActions.isEmpty());
}

TEST_F(SaveButtonTest, SaveAndRemovalOfWhatPlays)
{
    // Needed before any request, since a logged-out user only gets a warning.
    state->setIsLogined(true);
    struct Case
    {
        const char *name;
        int playType;
        QJsonObject info;
        int mediaType; // as the page sets it after the play
        QString sent;
    };
    // The type in the removal command is not the media type: look-back 1 goes out as 2 and on
    // demand 2 as 3, while live 0 and time shift 3 both go out as 0 with the channel's id.
    const std::vector<Case> cases = {
        {"live", 0, live(), 0, "OnDelOneFavor{id=\"ketu1\",type=0,vsetId=\"\"}"},
        {"time shift, by its channel", 0, live(), 3, "OnDelOneFavor{id=\"ketu1\",type=0,vsetId=\"\"}"},
        {"look-back", 1, lookBack(), 1, "OnDelOneFavor{id=\"202311140800ketu1\",type=2,vsetId=\"ketu1\"}"},
        {"on demand", 2, vod(3), 2, "OnDelOneFavor{id=\"V1\",type=3,vsetId=\"VS1\"}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        play(c.playType, c.info);
        media->setMediaType(c.mediaType);
        // Clears again, because changing the media type comes after the clearing inside play().
        clearAll();
        model->reqTopbarSaveMedia(false);
        EXPECT_EQ(sentText(), QStringList{c.sent});
        EXPECT_EQ(playerActions, QStringList{"{\"isSave\":false,\"type\":\"saveVideo\"}"});
    }

    play(2, vod(2));
    // Taken before saving, so the command can be compared with exactly the record the model builds
    // for this medium.
    const std::string record = model->toJsonStr();
    model->reqTopbarSaveMedia(true);
    EXPECT_EQ(sentText(), QStringList{"OnAddFavor{record=\"" + QString::fromStdString(record) + "\"}"});
    EXPECT_EQ(playerActions, QStringList{"{\"isSave\":true,\"type\":\"saveVideo\"}"});
    EXPECT_EQ(recorder.of("sigLoadWarning"), QStringList());
}

} // namespace
