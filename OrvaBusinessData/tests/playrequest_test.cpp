/*
 * Drives whole play requests and checks the events they emit, the requests they send and the
 * advert fetch they start. A play ends in a single notice or failure reply, or in a loading notice
 * followed by the media reply. The account script, the event store, the server and the advert
 * double are shared by all plays of a test, so loops reset them or compare with earlier counts.
 * The advert fetch runs beside the stream request, so tests that read or block it have to wait for
 * it and release it.
 */
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/tests/playrequestfixture.h"

#include <functional>

using playtest::AdvertDouble;
using playtest::PlayRequestTest;
using playtest::ScriptedAccount;

namespace {

// This is an unfinished object that ends in a comma; vod() appends the flag and the closing brace.
// Its length of ten minutes is checked later as 600.
const std::string kVod = R"({"videoType":2,"videoId":"V1","fc":"F","sc":"S","sharedUrl":"u","length":"00:10:00",)";

// The extra text follows the flag directly, so it must begin with a comma, as in the isLocalVideo
// case.
std::string vod(int vipFlag, const char *extra = "")
{
    return kVod + R"("vipFlag":)" + std::to_string(vipFlag) + extra + "}";
}

const char kLive[] = R"({"videoType":0,"channel":"ketu1","vipFlag":0,"liveType":"sat"})";
constexpr qint64 kNow = 1700000000;
// The programme runs for 3600 seconds and ends 6400 seconds before kNow, so it counts as past.
const char kLookback[] = R"({"videoType":1,"channel":"ketu1","vipFlag":0,"startTime":"1699990000","endTime":"1699993600"})";

class PlayRequest : public PlayRequestTest
{
protected:
    // The fixed clock keeps kLookback in the past by the same distance on whatever day the tests
    // run.
    void SetUp() override
    {
        PlayRequestTest::SetUp();
        setNow(kNow);
    }

    // On-demand and live streams have different paths, so both are added up. The rights request to
    // /api2/liveTimeshift.do is left out on purpose of this count, which covers stream requests
    // alone.
    int streamRequests() const { return countOf("/api/getHttpVideoInfo.do") + countOf("/api2/live.do"); }

    // The reply carries the player data as JSON text inside a string field, so it needs a second
    // parse. It reads the last event and is therefore only useful right after a playable reply.
    QJsonObject playerVideoData()
    {
        return object(store.last().text("playervideodata"));
    }
};

} // namespace

TEST_F(PlayRequest, OutcomesFollowRecordAccountAndFlag)
{
    struct Case
    {
        const char *name;
        std::string media;
        // The function changes a freshly made account, so a case names only what differs from the
        // default, logged-out one.
        std::function<void(ScriptedAccount &)> account;
        std::vector<unsigned long long> events;
        // The login and payment notices report success 1 although nothing plays. In this table 0
        // appears only in a media reply that carries an error code.
        int success;
        std::string errCode;
        int streamRequests;
        bool advertAsked;
        int videoType; // of a playable reply; -1 none
    };
    const auto loggedOut = [](ScriptedAccount &) {};
    const auto loggedIn = [](ScriptedAccount &a) { a.logged = true; };
    const auto authorised = [](ScriptedAccount &a) {
        a.logged = true;
        a.authorises = true;
        a.token = "pt";
    };
    // Flag 0 plays for everybody, 3 asks for a login, and 1 or 2 asks for payment unless the
    // account authorises the video; flag 1 does so even while logged out. A missing flag gives
    // M-4011, a record that cannot be used or an account that throws gives M-4008. The video type
    // "2" as text is taken as 0, a live channel. A local video passes flag 3 and needs neither
    // stream nor advert.
    const Case cases[] = {
        {"free video", vod(0), loggedOut, {cmd::PlayLoadingNotice, cmd::PlayMediaReply}, 1, "", 1, true, 2},
        {"live channel", kLive, loggedOut, {cmd::PlayLoadingNotice, cmd::PlayMediaReply}, 1, "", 1, true, 0},
        {"past programme", kLookback, loggedOut, {cmd::PlayLoadingNotice, cmd::PlayMediaReply}, 1, "", 1, true, 1},
        {"video type as text is live",
         R"({"videoType":"2","channel":"ketu1","vipFlag":0,"liveType":"sat"})",
         loggedOut,
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         1,
         "",
         1,
         true,
         0},
        {"log in first", vod(3), loggedOut, {cmd::LoginFirstNotice}, 1, "", 0, false, -1},
        {"pay first while logged out", vod(1), loggedOut, {cmd::PaymentDialogNotice}, 1, "", 0, false, -1},
        {"pay first when not authorised", vod(2), loggedIn, {cmd::PaymentDialogNotice}, 1, "", 0, false, -1},
        {"authorised paid video", vod(1), authorised, {cmd::PlayLoadingNotice, cmd::PlayMediaReply}, 1, "", 1, true, 2},
        {"downloaded video skips the gate",
         vod(3, R"(,"isLocalVideo":true)"),
         loggedOut,
         {cmd::PlayLoadingNotice, cmd::PlayMediaReply},
         1,
         "",
         0,
         false,
         2},
        {"unknown flag",
         R"({"videoType":0,"liveType":"sat"})",
         loggedOut,
         {cmd::PlayMediaReply},
         0,
         "M-4011",
         0,
         false,
         -1},
        {"media that does not parse", "{oops", loggedOut, {cmd::PlayMediaReply}, 0, "M-4008", 0, false, -1},
        {"video type out of range",
         R"({"videoType":3,"videoId":"V1"})",
         loggedOut,
         {cmd::PlayMediaReply},
         0,
         "M-4008",
         0,
         false,
         -1},
        {"account that throws",
         vod(1),
         [](ScriptedAccount &a) { a.throws = true; },
         {cmd::PlayMediaReply},
         0,
         "M-4008",
         0,
         false,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings such as throws or logged would otherwise carry over from the case before and
        // change its outcome.
        scripted = ScriptedAccount();
        c.account(scripted);
        store.clear();
        server.clearRequests();
        // The double counts over the whole test, so only the growth during this play tells whether
        // an advert was asked for.
        const int advertsBefore = advert->started();
        play(c.media, "s1");
        EXPECT_EQ(store.ids(), c.events);
        const playtest::RecordingStore::Event reply = store.last();
        EXPECT_TRUE(reply.result->get("SUCCESS").isInteger());
        EXPECT_EQ(reply.success(), c.success);
        EXPECT_EQ(reply.text("playSessionKey"), "s1");
        EXPECT_EQ(reply.errCode(), c.errCode);
        EXPECT_EQ(streamRequests(), c.streamRequests);
        EXPECT_EQ(advert->started() > advertsBefore, c.advertAsked);
        if (c.videoType >= 0) {
            // The type is checked by itself because getValue<int> would also convert the text "2"
            // and hide a field of the wrong type.
            EXPECT_TRUE(reply.result->get("playervideotype").isInteger());
            EXPECT_EQ(reply.result->getValue<int>("playervideotype"), c.videoType);
            EXPECT_TRUE(reply.result->get("playervideodata").isString());
            EXPECT_FALSE(playerVideoData().isEmpty());
        }
        if (c.events.front() == cmd::LoginFirstNotice) {
            EXPECT_EQ(reply.text("sessionId"), "s1");
        }
        if (c.events.front() == cmd::PaymentDialogNotice) {
            EXPECT_EQ(object(reply.text("data")).value("guid").toString(), "V1");
        }
    }
}

TEST_F(PlayRequest, PaidPlaysCarryTokenAndPaidUserFlag)
{
    struct Case
    {
        const char *name;
        int vipFlag;
        bool member;
        const char *vtoken; // null: no header
    };
    // The token belongs to the paid video: the member has one too, but the free video is requested
    // without it. The paid-user flag for the advert is true in both cases, once through the
    // authorised video and once through membership.
    const Case cases[] = {
        {"authorised paid video", 1, false, "pt"},
        {"member watching a free video", 0, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted.logged = true;
        scripted.authorises = true;
        scripted.token = "pt";
        scripted.member = c.member;
        server.clearRequests();
        // The fetch runs on its own, so the test waits for one start more than before. In the
        // second case the count is 1 and it waits for 2; reading the keys at once could return the
        // first case's key.
        const size_t keysBefore = advert->keysSeen().size();
        play(vod(c.vipFlag));
        const QList<testkit::RecordedRequest> stream = requestsTo("/api/getHttpVideoInfo.do");
        ASSERT_EQ(stream.size(), 1);
        if (c.vtoken) {
            EXPECT_EQ(stream.first().header("vtoken"), c.vtoken);
        } else {
            EXPECT_TRUE(stream.first().header("vtoken").isEmpty());
        }
        ASSERT_TRUE(advert->waitStarted(static_cast<int>(keysBefore) + 1));
        EXPECT_TRUE(object(advert->keysSeen().back()).value("bPaymentUser").toBool(false));
    }
    // The advert rules read the video's length, set before the task starts.
    EXPECT_EQ(advert->lengths.back(), 600);
}

TEST_F(PlayRequest, LoadingNoticeDescribesThePlay)
{
    // The type is set on the object before the play, and the loading notice repeats it.
    data->setPlaySessionType("epgvideodata");
    const std::string media = vod(0);
    play(media, "s7");
    const std::vector<playtest::RecordingStore::Event> events = store.events();
    ASSERT_EQ(events.size(), 2u);
    const playtest::RecordingStore::Event &loading = events.front();
    // The number is written out, so a changed constant fails here; tests that compare with
    // cmd::PlayLoadingNotice would follow the change.
    EXPECT_EQ(loading.cmd, 2538u);
    EXPECT_EQ(loading.success(), 1);
    EXPECT_EQ(loading.text("playSessionKey"), "s7");
    EXPECT_EQ(loading.text("playSessionBrief"), media);
    EXPECT_EQ(loading.text("playSessionType"), "epgvideodata");
    EXPECT_NE(loading.text("playSessionVdnRequestUrl").find("/api/getHttpVideoInfo.do?"), std::string::npos);
    // The video type is turned into text, and the title that the record lacks becomes an empty
    // one.
    EXPECT_EQ(object(loading.text("vodaliloadingdata")),
              (QJsonObject{{"videoType", "2"}, {"title", ""}, {"videoId", "V1"}}));
}

// The session's start is what a login's replay sends again. A page that names a set alone leaves
// the episode to the set's list; the start names the one that plays.
TEST_F(PlayRequest, TheSessionStartNamesTheEpisodeASetRequestPlays)
{
    answer(recordtest::routes::kSets,
           R"({"data":{"cs":"0","list":[{"guid":"G1","title":"E1","fc":"F","sc":"S","url":"u"}]}})");
    const struct
    {
        const char *name;
        std::string media;
        // The set's first episode G1 goes into the first item key the record has. If it has none,
        // szItemId is added. In the third case the empty videoId is filled although szItemId names
        // X9, and X9 stays. A request that already names its item keeps its text.
        QJsonObject started; // empty: the request's text unchanged
    } cases[] = {
        {"the item's key empty",
         R"({"videoType":2,"szItemId":"","videoSetId":"S1","vipFlag":"0"})",
         {{"videoType", 2}, {"szItemId", "G1"}, {"videoSetId", "S1"}, {"vipFlag", "0"}}},
        {"no item key",
         R"({"videoType":2,"videoSetId":"S1","vipFlag":"0"})",
         {{"videoType", 2}, {"szItemId", "G1"}, {"videoSetId", "S1"}, {"vipFlag", "0"}}},
        {"the first key that names items empty, a later one not",
         R"({"videoType":2,"videoId":"","szItemId":"X9","videoSetId":"S1","vipFlag":"0"})",
         {{"videoType", 2}, {"videoId", "G1"}, {"szItemId", "X9"}, {"videoSetId", "S1"}, {"vipFlag", "0"}}},
        {"an item named", R"({"videoType":2,"szItemId":"V7","videoSetId":"S1","vipFlag":"0"})", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        play(c.media, "s3");
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
        const std::string started = store.events().front().text("playSessionBrief");
        // A changed record is written compactly with sorted keys, so the expected text is made by
        // the same Qt writer.
        const std::string expected =
            c.started.isEmpty() ? c.media : QJsonDocument(c.started).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(started, expected);
    }
}

TEST_F(PlayRequest, RefusedRightsAnswerWithoutStreamOrAdvert)
{
    // This rights reply refuses the programme. The loading notice still goes out, but with an
    // empty stream address; a login or payment refusal sends no loading notice at all.
    answer("/api2/liveTimeshift.do", R"({"ack":"yes","status":"1","public":"0"})");
    play(kLookback);
    const std::vector<playtest::RecordingStore::Event> events = store.events();
    ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
    EXPECT_EQ(events.front().text("playSessionVdnRequestUrl"), "");
    EXPECT_EQ(events.back().success(), 0);
    EXPECT_EQ(events.back().errCode(), "M-4005");
    EXPECT_EQ(advert->started(), 0);
    EXPECT_EQ(countOf("/api2/live.do"), 0);
}

TEST_F(PlayRequest, FailedStreamIsAnsweredWhileTheAdvertStillRuns)
{
    // A blocked fetch stays unfinished until release(), so a play that waited for it after the
    // failed stream could not have replied with finished() still at 0.
    advert->mode = AdvertDouble::Mode::Block;
    server.on("GET", "/api/getHttpVideoInfo.do", testkit::FixtureReply::text(503, ""));
    play(vod(0));
    ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
    EXPECT_EQ(store.last().success(), 0);
    EXPECT_FALSE(store.last().errCode().empty());
    EXPECT_EQ(advert->finished(), 0);
    // The fetch has to be let go and awaited, or it would still be blocked when the test's objects
    // are destroyed.
    advert->release();
    EXPECT_TRUE(advert->waitFinished(1));
}

TEST_F(PlayRequest, AdvertJoinsOnlyWhenReadyByTheDeadline)
{
    struct Case
    {
        const char *name;
        AdvertDouble::Mode mode;
        int delayMs;
        // An advert that is late or fails costs the play nothing: the reply still succeeds and its
        // advert text is empty.
        bool attached;
    };
    // The deadline is 400 ms after the stream information.
    const Case cases[] = {
        {"ready at a quarter of the deadline", AdvertDouble::Mode::Answer, 100, true},
        {"still running at the deadline", AdvertDouble::Mode::Block, 0, false},
        {"fetch that throws", AdvertDouble::Mode::Throw, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        advert = std::make_shared<AdvertDouble>();
        advert->mode = c.mode;
        advert->delay = std::chrono::milliseconds(c.delayMs);
        // An object keeps the fetcher it received when it was set up, so it is rebuilt after the
        // double is replaced. The old one would go on using the previous double.
        data = std::make_unique<playtest::ProbePlayListAdvertData>(&store);
        ASSERT_TRUE(data->Init());
        data->setAdvertDeadline(std::chrono::milliseconds(400));
        store.clear();
        play(vod(0));
        ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
        EXPECT_EQ(store.last().success(), 1);
        EXPECT_EQ(playerVideoData().value("advert").toString().toStdString(), c.attached ? advert->text : "");
        // A blocked advert has not returned although the reply is out.
        if (c.mode == AdvertDouble::Mode::Block) {
            EXPECT_EQ(advert->finished(), 0);
        }
        // Without the release the fetch of the second case would stay blocked after its loop step.
        advert->release();
    }
}

TEST_F(PlayRequest, LateAdvertOutlivesTheObject)
{
    advert->mode = AdvertDouble::Mode::Block;
    // The short deadline lets the reply go out without the advert, while the fetch is still held.
    data->setAdvertDeadline(std::chrono::milliseconds(50));
    play(vod(0));
    ASSERT_EQ(store.ids(), (std::vector<unsigned long long>{cmd::PlayLoadingNotice, cmd::PlayMediaReply}));
    // The fetch must really be running before the object goes, otherwise the test would not cover
    // a task that outlives it.
    ASSERT_TRUE(advert->waitStarted(1));
    // Destroying the object must not wait for the task: release() comes only afterwards, so a
    // destructor that joined it would hang here. The task in turn must not touch the object any
    // more.
    data.reset();
    advert->release();
    EXPECT_TRUE(advert->waitFinished(1));
}

TEST_F(PlayRequest, AdvertTaskAnswersEmptyForNoKeyAndForFailures)
{
    // An empty key is answered before the fetcher is called, whereas "{}" is enough to start a
    // fetch.
    EXPECT_EQ(data->ThreadGetAdvertInfo(""), "");
    EXPECT_EQ(advert->started(), 0);
    EXPECT_EQ(data->ThreadGetAdvertInfo("{}"), advert->text);
    // The exception ends inside the call and becomes an empty text, so a caller cannot tell a
    // failed fetch from a missing key.
    advert->mode = AdvertDouble::Mode::Throw;
    EXPECT_EQ(data->ThreadGetAdvertInfo("{}"), "");

    // Without a fetcher there is no advert at all.
    setAdvertFetcherMaker(nullptr);
    // This object is made after the maker is gone and so has no fetcher, yet Init still succeeds.
    // The earlier data object keeps its own and can still answer "start".
    playtest::ProbePlayListAdvertData bare(&store);
    ASSERT_TRUE(bare.Init());
    EXPECT_EQ(bare.ThreadGetAdvertInfo("{}"), "");
    EXPECT_EQ(bare.GetStartPageAdInfo(), "");
    EXPECT_EQ(data->GetStartPageAdInfo(), "start");
}
