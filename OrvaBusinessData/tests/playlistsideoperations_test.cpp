// The coordinator's side operations and the play-list side's text helpers.
#include "OrvaBusinessData/tests/playlisttest.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylist.h"
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistcolumn.h"
#include "OrvaBusinessData/playlistadvert/orvaplaylistadvertdata.h"
#include "OrvaBusinessData/playlistadvert/playlisttextutils.h"
#include "TestKit/testfiles.h"

#include <QDir>

using namespace playlisttest;

namespace {

// Exercises the coordinator's operations on media text, settings, stored playlists, column months
// and live comments, and then the text helpers that need no coordinator. SetUp initialises the
// coordinator after the server and the main configuration are in place. It keeps its state between
// calls within a test, so the playlist tests load that state with setPlaylistStateForTest before
// every operation they check. Operations that use the network are checked twice over, by their
// result and by the number of requests the server saw.
class PlaylistSideOperations : public PlaylistTest
{
protected:
    // The base SetUp starts the server and loads the main configuration, so it has to run before
    // Init. If Init fails, the fatal assertion makes gtest skip the test body.
    void SetUp() override
    {
        PlaylistTest::SetUp();
        ASSERT_TRUE(coordinator.Init());
    }

    CVideoOnPlayList coordinator;
};

} // namespace

TEST_F(PlaylistSideOperations, CdnCodeAndPlayParametersComeFromTheMediaText)
{
    // Numbers and text are both accepted: "1200" and 800 give a bitrate, and columnId 7 comes out
    // as "7". Text that is no JSON object gives empty results. A bitrate such as "fast" discards
    // the whole record, so the cdncode and play_channel beside it are lost too.
    const struct
    {
        const char *media;
        const char *code;
        int bitrate;
        const char *channel;
        const char *column;
    } cases[] = {
        {R"({"bitrate":"1200","cdncode":"x"})", "x", 1200, "", ""},
        {R"({"bitrate":800,"play_channel":"pc","columnId":7,"cdncode":"y"})", "y", 800, "pc", "7"},
        {"{}", "", 0, "", ""},
        {"not json", "", 0, "", ""},
        {R"(["x"])", "", 0, "", ""},
        {R"({"bitrate":"fast","cdncode":"x","play_channel":"pc"})", "", 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.media);
        // The outputs start with values no case expects, which shows that they are reset even when
        // the media text cannot be read.
        int bitrate = -1;
        std::string channel = "old";
        std::string column = "old";
        EXPECT_EQ(coordinator.GetCdncode(c.media, bitrate, channel, column), c.code);
        EXPECT_EQ(bitrate, c.bitrate);
        EXPECT_EQ(channel, c.channel);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(PlaylistSideOperations, DebugSettingIsFilledOnlyWhenEmpty)
{
    // The path is put together without a separator, so it relies on the directory text ending in
    // one.
    const QString settings = ComConfig::instance()->getUserDataDir() + "config/setting.ini";
    EXPECT_TRUE(coordinator.SetMultiChannelIni());
    EXPECT_EQ(ComFile::getSettingContent(settings, "Debug/debug"), "0");
    // The second half guards the user's value: a SetMultiChannelIni that wrote "0" on each call
    // would pass the first check and fail after this one.
    ComFile::writeSettingContent(settings, "Debug/debug", ComConfig::debugAccessCode());
    EXPECT_TRUE(coordinator.SetMultiChannelIni());
    EXPECT_EQ(ComFile::getSettingContent(settings, "Debug/debug"), ComConfig::debugAccessCode());
}

TEST_F(PlaylistSideOperations, StoredPlaylistIsEmptiedOrSummedUpByKind)
{
    // The doubled backslash stands inside JSON, so the first title decodes to a single backslash
    // between a and b.
    const std::string list = R"([{"videoId":"V1","videoTitle":"a \\ b"},{"videoId":"V2","videoTitle":"c"}])";
    const struct
    {
        int kind;
        // The sort id serves as a probe of the stored episode list. V2 is second, so 2 means the
        // list survived; 0 means V2 can no longer be found in it, as for kinds 1, 3 and 9.
        int sortOfV2; // after SetAllPlaylistData
    } cases[] = {{1, 0}, {3, 0}, {2, 2}, {7, 2}, {8, 2}, {4, 2}, {9, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        coordinator.setPlaylistStateForTest(c.kind, list, list);
        coordinator.SetAllPlaylistData();
        EXPECT_EQ(coordinator.GetVideoSortId("V2"), c.sortOfV2);
    }
    // The third argument is the episode list that GetVideoSortId searches. It is empty here, so
    // the summary of kind 9 must come from the first item of the second argument.
    coordinator.setPlaylistStateForTest(9, list, "");
    coordinator.SetAllPlaylistData();
    const QJsonObject first = parsedObject(coordinator.firstItemText());
    EXPECT_EQ(first, (QJsonObject{{"videoId", "V1"}, {"videoTitle", "a \\ b"}, {"videoIndex", 1}, {"nextOrPrev", ""},
                                  {"listOrJinxuan", ""}}));

    // With no list at all the summary still has its five keys, and videoIndex stays 1. Here the
    // text itself is compared, so the key order counts too.
    coordinator.setPlaylistStateForTest(9, "", "");
    coordinator.SetAllPlaylistData();
    EXPECT_EQ(coordinator.firstItemText(),
              R"({"listOrJinxuan":"","nextOrPrev":"","videoId":"","videoIndex":1,"videoTitle":""})");
}

TEST_F(PlaylistSideOperations, SortIdIsThePositionInTheEpisodeList)
{
    // Positions count from 1 and 0 means not found, so V3 in third place gives 3. An empty id
    // gives 1 even without a list. A numeric videoId 2 matches the text "2". An element without
    // videoId ends the search with an error: V1 stands behind one and still gives 0.
    const struct
    {
        const char *name;
        std::string episodes;
        const char *videoId;
        int sortId;
        // An id that is absent is a normal result and logs nothing; only a list of the wrong shape
        // costs one error message.
        int logged;
    } cases[] = {
        {"no id", "", "", 1, 0},
        {"no list", "", "V3", 0, 0},
        {"third", R"([{"videoId":"V1"},{"videoId":2},{"videoId":"V3"}])", "V3", 3, 0},
        {"numeric id", R"([{"videoId":"V1"},{"videoId":2}])", "2", 2, 0},
        {"absent", R"([{"videoId":"V1"}])", "V9", 0, 0},
        {"not an array", R"({"videoId":"V1"})", "V1", 0, 1},
        {"element without id", R"([{"title":"t"},{"videoId":"V1"}])", "V1", 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        coordinator.setPlaylistStateForTest(0, "", c.episodes);
        // The capture is made anew for each case, so a message from an earlier case is not counted
        // again.
        LogCapture log;
        EXPECT_EQ(coordinator.GetVideoSortId(c.videoId), c.sortId);
        EXPECT_EQ(log.countContaining("CVideoOnPlayList::GetVideoSortId Poco::Exception error: "), c.logged);
    }
}

TEST_F(PlaylistSideOperations, ColumnMonthsUseTheSelectedColumn)
{
    serve(kSetListPath, R"({"data":{"list":[{"guid":"V1"}]}})");
    // GetDownloadColumnMonthData receives only a month, so the column has to come from this stored
    // id.
    coordinator.columnPart()->columnId = "C7";
    EXPECT_NE(coordinator.GetDownloadColumnMonthData("201905"), "");
    EXPECT_EQ(server.request(0).queryValue("id"), "C7");
    // "2019" lacks the month and is refused before a request is made, which is why the count stays
    // at 1.
    EXPECT_EQ(coordinator.GetDownloadColumnMonthData("2019"), "");
    EXPECT_EQ(server.requestCount(), 1);

    // This call names its own column, C8, instead of the stored C7, and it also records the month
    // as the current one.
    const std::string list = coordinator.GetColumnMonthVideoData("C8", "201906", 5);
    EXPECT_EQ(coordinator.columnPart()->currentMonth, "201906");
    EXPECT_EQ(server.request(1).queryValue("id"), "C8");
    EXPECT_EQ(parsedList(list).at(0).toObject().value("videoPosition"), QJsonValue(0));
    coordinator.setCurrentMonth("202001");
    EXPECT_EQ(coordinator.columnPart()->currentMonth, "202001");
}

TEST_F(PlaylistSideOperations, LiveCommentsFollowTheChannelsInteractType)
{
    // Configurations merge, so this adds the channel address and keeps the video-list address from
    // SetUp.
    useMain({{"ravo_epg_channel_info", server.url("/epg/channelinfo")}});
    // What opens the comments is a non-empty text under data, whatever it says: "0" opens them
    // just as "1" does. The number 1, an empty text, a type outside data and a 404 with a good
    // body all leave them closed.
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
        const char *open;
    } cases[] = {
        {"type 1", 200, R"({"data":{"interactType":"1"}})", "1"},
        {"type 0", 200, R"({"data":{"interactType":"0"}})", "1"},
        {"type a number", 200, R"({"data":{"interactType":1}})", "0"},
        {"type empty", 200, R"({"data":{"interactType":""}})", "0"},
        {"no data", 200, R"({"interactType":"1"})", "0"},
        {"not found", 404, R"({"data":{"interactType":"1"}})", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.on("GET", "/epg/channelinfo", testkit::FixtureReply::json(c.status, c.body));
        EXPECT_EQ(coordinator.SetLiveChannelTalkStatus("cctv 1&x"), c.open);
        EXPECT_EQ(coordinator.SetTalkStatus("cctv 1&x", false), c.open);
        // With chat_enable not configured, SetTalkStatus asks the service as well. Each of the two
        // calls makes its own request, so the first answer is not reused.
        ASSERT_EQ(server.requestCount(), 2);
        EXPECT_EQ(server.request(0).queryValue("id"), "cctv 1&x");
        EXPECT_TRUE(server.request(0).rawQuery.contains("id=cctv%201%26x")) << server.request(0).rawQuery.toStdString();
        EXPECT_EQ(server.request(0).queryValue("serviceId"), "roveda");
    }

    server.clearRequests();
    // The second argument of SetTalkStatus selects the setting: false reads chat_enable, true
    // reads mobile_chat_enable. Each decides without a request, and a mobile value of "no" closes
    // the comments.
    useMain({{"chat_enable", "false"}, {"mobile_chat_enable", "true"}});
    EXPECT_EQ(coordinator.SetTalkStatus("c", false), "0");
    EXPECT_EQ(coordinator.SetTalkStatus("c", true), "1");
    useMain({{"mobile_chat_enable", "no"}});
    EXPECT_EQ(coordinator.SetTalkStatus("c", true), "0");
    EXPECT_EQ(server.requestCount(), 0);

    // The channel route still holds the 404 of the last case, which would give "0". Both calls
    // answer "1" without asking it.
    putSetting("Debug/debug", ComConfig::debugAccessCode());
    useMain({{"chat_enable", "true"}});
    EXPECT_EQ(coordinator.SetLiveChannelTalkStatus("c"), "1");
    EXPECT_EQ(coordinator.SetTalkStatus("c", false), "1");
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(PlaylistSideOperations, TextHelpersConvertRecords)
{
    EXPECT_EQ(JsonToString(QJsonObject{{"b", 1}, {"a", "x"}}), R"({"a":"x","b":1})");
    // An array and broken text both come back as an empty object, so a caller cannot tell them
    // from a real {}.
    EXPECT_EQ(StringToJson(R"(["x"])"), QJsonObject());
    EXPECT_EQ(StringToJson("{broken"), QJsonObject());
    EXPECT_EQ(StringToJson(R"({"a":1})"), (QJsonObject{{"a", 1}}));

    // The title is replaced only if its key exists and holds an empty text or something that is no
    // text, such as 5. If the source has no title, the empty key is dropped. An old title stays,
    // but the record is still written anew: the space after its comma is gone. A broken record
    // becomes {}.
    const struct
    {
        const char *record;
        const char *source;
        const char *result;
    } cases[] = {
        {R"({"id":"V","title":""})", R"({"title":"New"})", R"({"id":"V","title":"New"})"},
        {R"({"id":"V","title":5})", R"({"title":"New"})", R"({"id":"V","title":"New"})"},
        {R"({"id":"V","title":""})", R"({"name":"x"})", R"({"id":"V"})"},
        {R"({"id":"V", "title":"Old"})", R"({"title":"New"})", R"({"id":"V","title":"Old"})"},
        {R"({"id":"V"})", R"({"title":"New"})", R"({"id":"V"})"},
        {"broken", R"({"title":"New"})", "{}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(UpdateVideoTitle(c.record, c.source), c.result);
    }
}

TEST_F(PlaylistSideOperations, BusinessObjectTextHelpers)
{
    const QString folder = ComConfig::instance()->getUserDataDir();
    // The length 5 is needed because a QByteArray made from the bare literal would end at the zero
    // byte. The file holds all five bytes, and the reader returns the two before the zero.
    ASSERT_TRUE(testkit::writeFile(folder + "cut.txt", QByteArray("ab\0cd", 5)));
    ASSERT_TRUE(testkit::writeFile(folder + "plain.txt", "line\r\nnext"));
    ASSERT_TRUE(QDir(folder).mkpath("adir"));
    // A missing file and a directory read as empty text. /dev/zero has no end, so a reader that
    // tried to read all of it would never return.
    const struct
    {
        std::string path;
        std::string text;
    } files[] = {
        {(folder + "cut.txt").toStdString(), "ab"},
        {(folder + "plain.txt").toStdString(), "line\r\nnext"},
        {(folder + "missing.txt").toStdString(), ""},
        {(folder + "adir").toStdString(), ""},
        {"/dev/zero", ""},
    };
    for (const auto &f : files)
        EXPECT_EQ(OrvaPlayListAdvertData::GetLocalTextFile(f.path), f.text) << f.path;

    const std::string record = R"({"videoId":"V1","videoType":2,"title":"T"})";
    // A key that is present gives its own value and leaves the type alone. Otherwise the result
    // falls back to videoId and the type is filled in. A type given as text "2" becomes 0, and a
    // numeric videoId without a type gives an empty id.
    const struct
    {
        const char *name;
        std::string text;
        std::string key;
        std::string result;
        int type;
    } ids[] = {
        {"key present", record, "title", "T", -1},
        {"no key", record, "", "V1", 2},
        {"key absent", record, "other", "V1", 2},
        {"array", R"(["V1"])", "", "", -1},
        {"not json", "{", "", "", -1},
        {"type a text", R"({"videoId":"V1","videoType":"2"})", "", "V1", 0},
        {"no type", R"({"videoId":5})", "", "", -1},
    };
    for (const auto &c : ids) {
        SCOPED_TRACE(c.name);
        // No record here has type -1, so finding it afterwards proves that the call did not write
        // the type.
        int type = -1;
        EXPECT_EQ(OrvaPlayListAdvertData::GetVideoId(c.text, type, c.key), c.result);
        EXPECT_EQ(type, c.type);
    }

    EXPECT_EQ(OrvaPlayListAdvertData::PostionToString(6), "APP_前后推荐");
    EXPECT_EQ(OrvaPlayListAdvertData::PostionToString(1), "APP_播放列表");
    // The values 0 and 7 lie directly beside the named positions 1 and 6, and they give empty text
    // instead of a neighbour's name.
    for (int position : {0, -1, 7})
        EXPECT_EQ(OrvaPlayListAdvertData::PostionToString(position), "") << position;
}
