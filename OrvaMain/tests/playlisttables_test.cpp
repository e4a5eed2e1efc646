/*
 * Delivers stored results for table pages, video sets and web-page rejections and compares the
 * resulting signals, written out as text, with the expected list. The same tests call the matching
 * request methods and read the parameters from the recording hub. The last test plays a video
 * first and then asks for its detail address, because that address is derived from the current
 * play data.
 */
#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/playlistmodelfixture.h"

namespace {

using namespace playlisttest;

using PlaylistTest = PlayListModelTest;

TEST_F(PlaylistTest, TablePagesGoToTheirSignal)
{
    // The request type picks the signal: 5 or no type goes to sigPlaylistTableInfo, 4 and 6 go to
    // sigPlaylistExpandInfo, and 3 raises nothing. The first argument is 0 for SUCCESS 0 and 1
    // otherwise, so the row without SUCCESS still gives (1,[4]).
    struct Case
    {
        const char *reply;
        const char *signal; // null: none
    } cases[] = {
        {R"({"SUCCESS":0})", "sigPlaylistTableInfo(0,)"},
        {R"({"SUCCESS":1,"reqtablplaylisttype":5,"playlisttabledata":"[{\"videoTitle\":\"&#31532;1集\"}]"})",
         R"(sigPlaylistTableInfo(1,[{"videoTitle":"第1集"}]))"},
        {R"({"SUCCESS":0,"reqtablplaylisttype":4})", "sigPlaylistExpandInfo(0,)"},
        {R"({"reqtablplaylisttype":4,"playlisttabledata":"[4]"})", "sigPlaylistExpandInfo(1,[4])"},
        {R"({"SUCCESS":1,"reqtablplaylisttype":6,"playlisttabledata":"[6]"})", "sigPlaylistExpandInfo(1,[6])"},
        {R"({"SUCCESS":1,"reqtablplaylisttype":3,"playlisttabledata":"[3]"})", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        recorder.clear();
        deliver(cmd::GetPlaylistTableData, c.reply);
        // The reference &#31532; in the second row has to arrive decoded, as 第.
        EXPECT_EQ(recorder.emissions, c.signal ? QStringList{QString::fromUtf8(c.signal)} : QStringList());
    }
    model->reqGetPlaylistTableInfo("VSET1", 2);
    ASSERT_EQ(hub.sent.size(), 1u);
    EXPECT_EQ(param(hub.sent[0], "playlisttablesetid"), "VSET1");
    EXPECT_EQ(hub.sent[0].params["playlisttablepage"].convert<int>(), 2);
    // The page size is not an argument of the call; the model supplies 50 itself.
    EXPECT_EQ(hub.sent[0].params["count"].convert<int>(), 50);
}

TEST_F(PlaylistTest, MoreOfAVideoSet)
{
    // The first text lacks validTimestamp and the second is not JSON, so neither may produce a
    // request.
    model->reqMoreVsetList(R"({"p":"1","n":"20","vsetId":"S"})");
    model->reqMoreVsetList("nope");
    EXPECT_TRUE(hub.sent.empty());
    const QString full = R"({"p":"1","n":"20","vsetId":"S","validTimestamp":"99"})";
    model->reqMoreVsetList(full);
    ASSERT_EQ(sentIds(), std::vector<unsigned long>{cmd::LoadMoreVsetList});
    EXPECT_EQ(param(hub.sent[0], "data"), full.toStdString());

    // A result without validTimestamp and one with SUCCESS 0 are ignored; the third passes
    // although it has no SUCCESS. Its &#20013; stays undecoded here, unlike in the table pages.
    deliver(cmd::LoadMoreVsetList, R"({"SUCCESS":1,"data":"{\"data\":{\"list\":[]}}"})");
    deliver(cmd::LoadMoreVsetList, R"({"SUCCESS":0,"validTimestamp":"99","data":"x"})");
    deliver(cmd::LoadMoreVsetList, R"({"validTimestamp":"99","data":"&#20013;"})");
    EXPECT_EQ(recorder.emissions, QStringList{"sigMoreVSetList(99,&#20013;)"});
}

TEST_F(PlaylistTest, FavouriteSetPages)
{
    deliver(cmd::OnGetVSetList,
            R"({"SUCCESS":1,"vsetiddata":"S1","vsetreqtype":3,"vsetdata":"{}","vsetlist":"[]","vsetcolumndate":"c"})");
    deliver(cmd::OnGetVSetList, R"({"SUCCESS":0})");
    // An offline request sends nothing and answers with the failure signal at once, which accounts
    // for the second failure in the expected list.
    online = false;
    model->reqSavePageMediaSetList("S1", 1, 1, 25);
    EXPECT_TRUE(hub.sent.empty());
    online = true;
    model->reqSavePageMediaSetList("S1", 1, 1, 25);
    ASSERT_EQ(sentIds(), std::vector<unsigned long>{cmd::OnGetVSetList});
    EXPECT_EQ(param(hub.sent[0], "vsetid"), "S1");
    EXPECT_EQ(hub.sent[0].params["vsettype"].convert<int>(), 1);
    EXPECT_EQ(hub.sent[0].params["requestColumnStartPage"].convert<int>(), 1);
    EXPECT_EQ(hub.sent[0].params["requestColumnVideoNumPerPage"].convert<int>(), 25);
    EXPECT_EQ(recorder.emissions, (QStringList{"sigSavePageMediaSetList(1,成功,S1,3,{},[],c)",
                                               "sigSavePageMediaSetList(0,失败,,0,,,)",
                                               "sigSavePageMediaSetList(0,失败,,0,,,)"}));
}

TEST_F(PlaylistTest, OnlyTheWebPageRejectionShowsItsCode)
{
    // The code is read from the JSON text inside errMsg; without errMsg the state 21 is still
    // reported, with an empty code.
    deliver(cmd::LoadPlaylistFromWeb, R"({"SUCCESS":0,"errMsg":"{\"errCode\":\"E1\"}"})");
    deliver(cmd::LoadPlaylistFromWeb, R"({"SUCCESS":0})");
    for (unsigned long id : {2338ul, 2344ul, 2345ul, 2346ul})
        deliver(id, R"({"SUCCESS":0,"errMsg":"{\"errCode\":\"E2\"}"})");
    EXPECT_EQ(recorder.emissions, (QStringList{"media.sigLoadingDataState(21,E1)", "media.sigLoadingDataState(21,)"}));
}

TEST_F(PlaylistTest, DetailAddressOfTheCurrentVideo)
{
    // Builds the expected address from the same URL table as the model, so no host is written
    // here. The value is passed already percent-encoded.
    const auto with = [](UrlManager::URL_TYPE type, const char *key, const char *value) {
        CDealHttpData address = UrlManager::instance()->getMainUrl(type, 1);
        address.putData(key, value);
        return QString::fromStdString(address.getMainUrlAndData());
    };
    const auto album = UrlManager::PLAYLIST_DETAILS_QVR_URL;
    const auto plain = UrlManager::PLAYLIST_DETAILS_URL;
    const std::string longId(36, 'a');
    // The 36-character video id leads to the album address and the short id to the plain one. The
    // album id counts when an "&" follows it: "x?albumid=AL9&y=1" gives AL9, while "x?albumid=AL9"
    // gives no address. A set id that is itself an http address becomes an empty vsid, but the
    // address is still built.
    struct Case
    {
        std::string videoId;
        std::string setId;
        QString address;
    } cases[] = {
        {longId, "x?albumid=AL9&y=1", with(album, "albumid", "AL9")},
        {longId, "x?albumid=AL9", ""},
        {longId, "no album", ""},
        {"V1", "VSET7", with(plain, "vsid", "VSET7")},
        {"V1", "http://host/set", with(plain, "vsid", "")},
        {"V1", "a b&c", with(plain, "vsid", "a%20b%26c")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setId);
        QJsonObject info = mediadatatest::vodInfo();
        info.insert("videoId", QString::fromStdString(c.videoId));
        info.insert("videoVsid", QString::fromStdString(c.setId));
        play(2, info);
        // Separates a play that did not store the set id from a wrongly built address.
        ASSERT_EQ(media.mediaPlayerData().videoVsid, c.setId);
        EXPECT_EQ(model->loadDetailUrl(), c.address);
    }
}

} // namespace
